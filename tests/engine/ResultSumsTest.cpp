// Every value, error code and written-or-untouched result of a broad set of
// formulas at many x, compared with what the evaluator gave before its
// speed-ups: no change to the evaluator may move a single bit of a result.
// Formulas of exact and software operations only are summed and compared
// with recorded sums; those that reach the x87-computed functions of the C
// library are compared with a native version made of the same calls.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "orvanta/engine/EngineCodes.h"
#include "orvanta/engine/FunctionUnit.h"
#include "tests/common/ResultSums.h"

namespace {

using orv_test::Expect;
using orv_test::Here;
using orv_test::Native;
using orv_test::Point;
using orv_test::Sum;

constexpr long double Marker = -12345.678L;  // an untouched result

// Evenly spaced points over the plotting range, the edges of the functions'
// domains and of the integer conversions, and random values of every size.
const std::vector<long double>& Points() {
  static const long double pi = 0xc.90fdaa22168c235p-2L;
  static const std::vector<long double> xs = orv_test::SumPoints(
      {0,     -0.0L,  1,       -1,       0.5L,           -0.5L,      1.5L,     2.5L,      -2.5L,    3,
       1754,  1755,   0x1p63L, -0x1p63L, 0x1p63L - 1024, 1e18L,      1e-4940L, -1e-4940L, 1e4000L,  -1e4000L,
       1e30L, pi / 2, -pi / 2, pi,       2 * pi,         3 * pi / 2, 1e-10L,   0.1L,      1.0L / 3, 7,
       8});
  return xs;
}

// Parsed once, then Reset and Calc per point as the drawing and the table do;
// the result starts as a marker so that an untouched result counts too, and
// the fault flags left behind count as well.
std::uint64_t EngineSum(const char* text) {
  Sum s;
  objFunc f;
  std::string t = text;
  f.Reset();
  f.Parse(t);
  s.Int(f.ErrorCode);
  if (f.ErrorCode != 0) return s.h;
  for (long double x : Points()) {
    std::feclearexcept(FE_ALL_EXCEPT);
    long double r = Marker;
    f.Reset();
    f.Calc(r, x);
    s.Int(f.ErrorCode);
    s.Ext(r);
    s.Int(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO));
  }
  return s.h;
}

// Exact and software operations only (sinl, cosl, sincosl, asinl, sqrtl,
// nearbyintl, truncl and the four operations; ln(0) fails before any call):
// sums recorded with glibc 2.36 (Debian 12), the same on every x86-64 CPU.
const Expect EngineCases[] = {
    {"x", 0x8dedac786ff69ba8ULL},
    {"-x", 0x3241f965d60197a8ULL},
    {"(x^3-2*x^2+3*x-1)/(x^2+1)", 0xb6febcb2f8fde269ULL},
    {"sin(x)*x^2+3*x-1", 0x1676f5d4c337744cULL},
    {"(2+3)*x^2-(10/4)*x+sqrt(16)*(7-5)", 0xfa98b0bad53dec85ULL},
    {"5*x^3-2*x^2+x/3-0.1", 0xe67a07dcbfe8b291ULL},
    {"x^3/x^2", 0x21f8a95afdef66edULL},
    {"1/x", 0x392bfa665b95a2aaULL},
    {"1/(x-1)+5", 0x74a1fcbdefa5f77dULL},
    {"x/0", 0x18c6f1cfc843b990ULL},
    {"1/0+x", 0x6026252200ffcc77ULL},
    {"1/(2-2)*x", 0x6026252200ffcc77ULL},
    {"tg(x)", 0x385a7d4aace171c4ULL},
    {"ctg(x)", 0xe645073075bee3c2ULL},
    {"tg(x*1000)", 0xb33a611c266c4185ULL},
    {"ctg(x/7)", 0x892c84ee3bd7109cULL},
    {"tg(p/2)+x", 0xf7c0102cc54c45b7ULL},
    {"ctg(0)+x", 0xba437e7ea1e3625bULL},
    {"tg(x)*ctg(x)", 0x1b2c3976ddb94e29ULL},
    {"cos(x)^2+sin(x)^2", 0x0a32abebf6a8a6c1ULL},
    {"sqrt(x)", 0x303ee4c5902cbf38ULL},
    {"sqrt(-1)+x", 0x017f09bd7a5f1f78ULL},
    {"ln(0)*x", 0x6326b28a4748d531ULL},
    {"arcsin(x/10)", 0x2399f70442362d37ULL},
    {"0^x", 0x5043a178ed01b196ULL},
    {"(x-x)^(-1)", 0x49dab379e40071c6ULL},
    {"0@x", 0x335b76948f58fff7ULL},
    {"fact(x)", 0x0124fcaa0007fb3dULL},
    {"fact(abs(trunc(x*200)))", 0xa710f46d54cf78fbULL},
    {"fact(3.5)+x", 0x1466f17173909c66ULL},
    {"fact(2000)+x", 0xe4c0f64caab899dfULL},
    {"rnd(x)", 0x8c3130071ea5861eULL},
    {"frac(x*3.3)", 0xec74758d088f1222ULL},
    {"x*x*x*x*x*x*x*x*x*x", 0x7cf5b53b3b36aca5ULL},
    {"2*3*x+4/5-sqrt(2)*x^2", 0x7a83823bdf8a8ef1ULL},
    {"(x+1)*(x-1)*(x+2)/(x-2)", 0xd2b23d85c6953529ULL},
};

TEST(ResultSums, EngineValuesAndErrorCodesStayTheSame) {
  orv_test::CheckSums(EngineCases, EngineSum);
}

// The language's rules on this machine's libm. A failing step throws its
// code: an overflow, an invalid operation or a division by zero by a finite
// operand is a fault.
constexpr int32_t Fault = errOverflow;
[[noreturn]] long double Fails(int32_t code) { throw code; }
long double Ok(long double v) { return std::isfinite(v) ? v : Fails(Fault); }
bool Fractional(long double v) { return std::trunc(v) != v; }
long double Mul(long double a, long double b) { return Ok(a * b); }
long double Add(long double a, long double b) { return Ok(a + b); }
long double Sub(long double a, long double b) { return Ok(a - b); }
long double Ln(long double x) { return x > 0 ? logl(Here(x)) : Fails(errLogNonPositive); }
long double Lg(long double x) { return x > 0 ? log10l(Here(x)) : Fails(errLogNonPositive); }
long double Exp(long double x) { return Ok(expl(Here(x))); }
long double ArcCos(long double x) {
  if (x < -1 || x > 1) Fails(errArcCosArgument);
  return x == -1 ? 0xc.90fdaa22168c235p-2L : x == 1 ? 0 : acosl(Here(x));
}
long double ArcCtg(long double x) {
  const long double piHalf = 0xc.90fdaa22168c235p-3L;
  return x == 0 ? piHalf : piHalf - atanl(Here(x));
}
long double Whole(long double r) {  // through a signed 64-bit integer
  if (!(r >= -0x1p63L && r < 0x1p63L)) Fails(Fault);
  return static_cast<long double>(static_cast<int64_t>(r));
}
// B^E: exact products for E of 2 and 3, powl of |B| otherwise, negated for
// an odd E.
long double Pow(long double b, long double e) {
  if (b < 0 && Fractional(e)) Fails(errNegativeFracPower);
  if (b == 0) return e < 0 ? Fails(errZeroPower) : 0;
  if (e == 2 || e == 3) return Ok(e == 2 ? b * b : b * b * b);
  if (e == 1 || e == 0) return e == 1 ? b : 1;
  const long double r = Ok(powl(Here(std::fabs(b)), Here(e)));
  return b < 0 && Fractional(e / 2) ? -r : r;
}
// N@Y: e^(ln|Y| / N), which must be finite, taken as sqrtl and cbrtl for N
// of 2 and 3; odd roots of a negative Y are negative.
long double Root(long double n, long double y) {
  if (y < 0 && Fractional(n)) Fails(errNegativeFracPower);
  if (y == 0) return n < 0 ? Fails(errZeroPower) : 0;
  if (n == 0) Fails(Fault);
  const long double a = std::fabs(y), t = Ok(logl(Here(a)) * Ok(1 / n));
  const long double r = Ok(n == 1 ? a : n == 2 ? std::sqrt(a) : n == 3 ? std::cbrt(a) : expl(t));
  if (y < 0 && !Fractional(n / 2)) Fails(errNegativeFracPower);
  return y < 0 ? -r : r;
}

// Where the last step fails, the result is 0, except after a fault of an
// operation, which leaves it untouched; a failing earlier step leaves it
// untouched too (only faults fail before the last step here).
template <class F>
Point Outcome(bool functionLast, F f) {
  try {
    return {0, f()};
  } catch (int32_t code) {
    return {code, functionLast || code != Fault ? 0 : Marker};
  }
}
// A formula ending in an operation, and one ending in a function.
#define ORV_OP(text, ...) \
  { text, [](long double x) { return Outcome(false, [x] { return __VA_ARGS__; }); } }
#define ORV_FN(text, ...) \
  { text, [](long double x) { return Outcome(true, [x] { return __VA_ARGS__; }); } }

const Native EngineNatives[] = {
    ORV_FN("ln(x)", Ln(x)),
    ORV_FN("lg(x)", Lg(x)),
    ORV_FN("exp(x*1000)", Exp(Mul(x, 1000))),
    ORV_OP("exp(12000)*x", Mul(Exp(12000), x)),
    ORV_FN("arccos(x)", ArcCos(x)),
    ORV_FN("arctg(x)", atanl(x)),
    ORV_FN("arcctg(x)", ArcCtg(x)),
    ORV_OP("x^x", Pow(x, x)),
    ORV_OP("(-2)^x", Pow(-2, x)),
    ORV_OP("x^0.5", Pow(x, 0.5L)),
    ORV_OP("x^(-1)", Pow(x, -1)),
    ORV_OP("x^(1/3)", Pow(x, 1.0L / 3)),
    ORV_OP("2^(x*2000)", Pow(2, Mul(x, 2000))),
    ORV_OP("x^100000", Pow(x, 100000)),
    ORV_OP("x*10^4000*x", Mul(Mul(x, Pow(10, 4000)), x)),
    ORV_OP("x*10^4000-x*10^4000", Sub(Mul(x, Pow(10, 4000)), Mul(x, Pow(10, 4000)))),
    ORV_FN("sin(x*10^20)", std::sin(Mul(x, Pow(10, 20)))),
    ORV_FN("rnd(x*10^18)", Whole(std::nearbyint(Mul(x, Pow(10, 18))))),
    ORV_FN("trunc(x*10^18)", Whole(std::trunc(Mul(x, Pow(10, 18))))),
    ORV_OP("rnd(10^30)+x", Add(Whole(std::nearbyint(Pow(10, 30))), x)),
    ORV_OP("3@x", Root(3, x)),
    ORV_OP("2@x", Root(2, x)),
    ORV_OP("x@8", Root(x, 8)),
    ORV_OP("(-8)@x", Root(-8, x)),
    ORV_OP("e^x+p*x", Add(Pow(2.718281828L, x), Mul(0xc.90fdaa22168c235p-2L, x))),
    ORV_OP("abs(x)^2.5-x^3*7", Sub(Pow(std::fabs(x), 2.5L), Mul(Pow(x, 3), 7))),
    ORV_OP("sin(cos(tg(x)))+sqrt(abs(x))*exp(-x^2)", Add(std::sin(std::cos(Ok(std::sin(x) / std::cos(x)))),
                                                         Mul(std::sqrt(std::fabs(x)), Exp(-Pow(x, 2))))),
};
#undef ORV_OP
#undef ORV_FN

struct EngineFormula {
  objFunc f;
  explicit EngineFormula(std::string text) {
    f.Reset();
    f.Parse(text);
    EXPECT_EQ(f.ErrorCode, 0) << text;
  }
  Point At(long double x) {
    std::feclearexcept(FE_ALL_EXCEPT);
    long double r = Marker;
    f.Reset();
    f.Calc(r, x);
    return {f.ErrorCode, r, std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO)};
  }
};

TEST(ResultSums, EngineAgreesWithTheLibmOfThisMachine) {
  orv_test::CheckNative<EngineFormula>(EngineNatives, Points());
}

// CalcRow over every point at once gives, bit for bit, what Reset and Calc per
// point give: each value or untouched result, each error code, the fault flags
// left behind and the state of the object afterwards. Rows of one point and
// rows that end on a failing point are taken as well.
TEST(ResultSums, RowGivesWhatCalcPerPointGives) {
  const std::vector<long double>& xs = Points();
  const int n = static_cast<int>(xs.size());
  std::vector<const char*> texts;
  for (const Expect& c : EngineCases) texts.push_back(c.text);
  for (const Native& c : EngineNatives) texts.push_back(c.text);
  for (const char* text : texts) {
    std::string t1 = text, t2 = text;
    objFunc one, row;
    one.Reset();
    one.Parse(t1);
    row.Reset();
    row.Parse(t2);
    std::vector<long double> want(xs.size(), Marker);
    std::vector<int32_t> wantErr(xs.size());
    std::feclearexcept(FE_ALL_EXCEPT);
    for (int i = 0; i < n; ++i) {
      one.Reset();
      one.Calc(want[i], xs[i]);
      wantErr[i] = one.ErrorCode;
    }
    // Inexact and underflow are no part of the engine's promise (the compiler
    // may order the rounding steps differently); the fault flags are.
    constexpr int kFaults = FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO;
    const int wantFlags = std::fetestexcept(kFaults);

    std::vector<long double> got(xs.size(), Marker);
    std::vector<int32_t> gotErr(xs.size(), -7);
    std::feclearexcept(FE_ALL_EXCEPT);
    row.CalcRow(xs.data(), got.data(), gotErr.data(), n);
    EXPECT_EQ(std::fetestexcept(kFaults), wantFlags) << text;
    EXPECT_EQ(row.ErrorCode, one.ErrorCode) << text;
    EXPECT_EQ(row.NodePos, one.NodePos) << text;
    EXPECT_EQ(row.HasX, one.HasX) << text;
    int bad = 0;
    for (int i = 0; i < n && bad < 3; ++i) {
      if (gotErr[i] != wantErr[i] || std::memcmp(&got[i], &want[i], 10) != 0) {
        ADD_FAILURE() << text << " at x = " << static_cast<double>(xs[i]) << ": code " << gotErr[i]
                      << " value " << static_cast<double>(got[i]) << ", per point code " << wantErr[i]
                      << " value " << static_cast<double>(want[i]);
        ++bad;
      }
    }
    // One point at a time, so that the state after a failing last point
    // (code kept, cursor not advanced) is compared too.
    for (int i = 0; i < n; i += 97) {
      long double r = Marker;
      int32_t e = -7;
      row.CalcRow(&xs[i], &r, &e, 1);
      EXPECT_EQ(e, wantErr[i]) << text;
      EXPECT_EQ(row.ErrorCode, wantErr[i]) << text;
      EXPECT_EQ(std::memcmp(&r, &want[i], 10), 0) << text;
      long double r1 = Marker;
      one.Reset();
      one.Calc(r1, xs[i]);
      EXPECT_EQ(row.NodePos, one.NodePos) << text;
    }
  }
}

// A row of an object with nothing parsed fails at every point and writes no
// value, as Calc does.
TEST(ResultSums, RowWithoutAFormulaFailsEveryPoint) {
  objFunc f;
  const long double xs[3] = {0, 1, 2};
  long double ys[3] = {5, 6, 7};
  int32_t errs[3] = {0, 0, 0};
  f.CalcRow(xs, ys, errs, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(errs[i], errIncorrect);
    EXPECT_EQ(ys[i], 5 + i);
  }
  EXPECT_EQ(f.ErrorCode, errIncorrect);
}

}  // namespace
