// Every value and Draw flag of a broad set of formulas at many x, compared
// with what the library gave before its speed-ups: no change to the
// evaluation may move a single bit. The caller's exception flags after each
// call count too. Formulas of exact and software operations only are summed
// and compared with recorded sums; those that reach the x87-computed
// functions of the C library are compared with a native version made of the
// same calls.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <string>
#include <vector>

#include "korvel/korvel.h"
#include "tests/common/ResultSums.h"

namespace {

using orv_test::Expect;
using orv_test::Here;
using orv_test::Native;
using orv_test::Point;
using orv_test::Sum;

const std::vector<long double>& Points() {
  static const long double pi = 0xc.90fdaa22168c235p-2L;
  static const std::vector<long double> xs = orv_test::SumPoints(
      {0,        -0.0L,   1,        -1,    0.5L,   -0.5L,   2.5L, 3,      1e18L,  1e-4940L, 1e2000L,
       -1e2000L, 1e4000L, -1e4000L, 1e30L, pi / 2, -pi / 2, pi,   2 * pi, 1e-10L, 0.1L});
  return xs;
}

const long double A = 2.5L, B = -3, C = 0.125L;  // the parameters a, b and c

std::uint64_t KorvelSum(const char* text) {
  Sum s;
  std::string t = text;
  Init_Number(1);
  Lex_Analiz_Init();
  const int32_t code = Lexan(t.data());
  s.Int(code);
  if (code != 0) return s.h;
  Init_ABC(A, B, C);
  for (long double x : Points()) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const long double r = Interpret(x);
    s.Int(GetDraw());
    s.Ext(r);
    s.Int(std::fetestexcept(FE_ALL_EXCEPT));
  }
  return s.h;
}

// Exact and software operations only (sinl, cosl, tanl, fsqrt, the four
// operations and the powers by squaring; ln, arcsin, arcctg and 0^-n fail
// before any call): sums recorded with glibc 2.36 (Debian 12), the same on
// every x86-64 CPU.
const Expect KorvelCases[] = {
    {"x", 0x2984591ef2cc0ce2ULL},
    {"-x", 0xecc0fb66a1b97062ULL},
    {"(x^3-2*x^2+3*x-1)/(x^2+1)", 0xe38edc17b4231b13ULL},
    {"sin(x)*x^2+3*x-1", 0xe92bd82f8ecef873ULL},
    {"(2+3)*x^2-(10/4)*x+sqrt(16)*(7-5)", 0x11ff785180b6187eULL},
    {"2*3*x+4/5-sqrt(2)*x^2", 0xcf2c93fb779dcf0aULL},
    {"(1+2)*(3-4)/5^2-x", 0x4a6c217be77edddaULL},
    {"-(2+3)+x", 0x6a186d1395787ae4ULL},
    {"-2^2+x", 0xe4e23047468c0fb5ULL},
    {"2^(-1)+x", 0xee2edbe34eedddc6ULL},
    {"(pi/2)+e*x", 0xf9b18040d6bd44b3ULL},
    {"sin(pi)+cos(1)*x+tg(1)-ctg(2)", 0x6094a23d4dfa8df0ULL},
    {"1/0+x", 0x126753717f440017ULL},
    {"1/(2-2)*x+5", 0xe5786d9832ddac7aULL},
    {"sqrt(-1)+x", 0x126753717f440017ULL},
    {"ln(0)*x+1", 0x602be7e9f060721dULL},
    {"arcsin(2)+x", 0x126753717f440017ULL},
    {"10^5000+x", 0x126753717f440017ULL},
    {"(10^4000)*(10^4000)+x", 0xd38bbe38ff47145bULL},
    {"(10^4000)*(10^4000)*0+x", 0xd38bbe38ff47145bULL},
    {"0^(-1)+x", 0x126753717f440017ULL},
    {"[2-5]*x", 0xf18d56e74eb044daULL},
    {"x^3/x^2", 0x45362fabe7342743ULL},
    {"1/x", 0xbc5d962a9872c754ULL},
    {"1/x+5", 0xbe4ac84540dfb50bULL},
    {"tg(x)", 0xa539b48cbb84b672ULL},
    {"ctg(x)", 0x86d5cfbcf59276bcULL},
    {"tg(x*1000)", 0x835b5a2503d0f370ULL},
    {"sin(x*10^20)", 0xa578794e758c007dULL},
    {"sqrt(x)", 0xb5c547920f7b3914ULL},
    {"x^(-1)", 0xbc5d962a9872c754ULL},
    {"x^7-x^20", 0xb068188fe81db13fULL},
    {"x*10^2000*x*10^2000", 0xe4e2090de01a57f0ULL},
    {"x*10^4000-x*10^4000", 0xb71210ec3a5f25daULL},
    {"sqr(x*10^3000)", 0x20e3e33d10e17b58ULL},
    {"a*x^2+b*x+c", 0xd53b72011f33481dULL},
    {"x*x*x*x*x*x*x*x*x*x", 0x97b3fec3a47a639cULL},
    {"(x+1)*(x-1)*(x+2)/(x-2)", 0x859049a53e0aadc7ULL},
    {"sqr(sin(x))+sqr(cos(x))", 0xfef73815c1e4a2bbULL},
    {"1+x^2+2*(3+x)", 0xeb4fd01c1b4fb71aULL},
    {"sqrt(-4)+x", 0x126753717f440017ULL},
    {"ln(-1)+x", 0x126753717f440017ULL},
    {"arcsin(1.5)*x", 0x96a19e230a3fad5bULL},
    {"1/(3-3)+x", 0x126753717f440017ULL},
    {"sin(10^30)+cos(10^19)+x", 0x5cb436355883fe62ULL},
    {"-(-(2))^3+x", 0x9502d43587fcee7fULL},
    {"[1-3]^2*x", 0xea40d793988583b5ULL},
    {"0^0+x", 0x30db5c5d71c96285ULL},
    {"0^(-2)+x", 0x126753717f440017ULL},
    {"2^32767+x", 0x126753717f440017ULL},
    {"2^(-16000)*x", 0x686784167290e4e1ULL},
    {"(1/3)*3-x", 0x316407c84936d71cULL},
    {"e^2-pi+x", 0xc1c500c97970bc0bULL},
    {"ctg(0)+x", 0x126753717f440017ULL},
    {"arcctg(0)*x", 0x96a19e230a3fad5bULL},
    {"tg(pi/2)+x", 0x664cb5d01b4c05d7ULL},
    {"sqr(10^3000)+x", 0xd38bbe38ff47145bULL},
    {"(10^3000)*(10^3000)*x", 0xd38bbe38ff47145bULL},
    {"x*2*3+sqrt(2)^2", 0x9fd168fe89863fc4ULL},
};

TEST(KorvelResultSums, ValuesAndDrawFlagsStayTheSame) {
  orv_test::CheckSums(KorvelCases, KorvelSum);
}

// The library's rules on this machine's libm, for one point: a failing step
// makes the point undefined and gives 0 to the steps after it; +, -, * and
// sqr without a finite value make the whole result 0.
struct Rules {
  bool draw = true, poisoned = false;
  long double Fail() { return draw = false, 0; }
  long double Checked(long double v) { return std::isfinite(v) ? v : Fail(); }
  long double Unguarded(long double v) { return std::isfinite(v) ? v : (poisoned = true, Fail()); }
  long double Add(long double a, long double b) { return Unguarded(a + b); }
  long double Sub(long double a, long double b) { return Unguarded(a - b); }
  long double Mul(long double a, long double b) { return Unguarded(a * b); }
  long double Div(long double a, long double b) { return b == 0 ? Fail() : Checked(a / b); }
  long double Ln(long double v) { return v <= 0 ? Fail() : logl(Here(v)); }
  long double Exp(long double v) { return Checked(expl(Here(v))); }
  long double Sin(long double v) { return std::fabs(v) >= 0x1p63L ? 0 : std::sin(v); }
  long double Cos(long double v) { return std::fabs(v) >= 0x1p63L ? 0 : std::cos(v); }
  long double Sqrt(long double v) { return v < 0 ? Fail() : std::sqrt(v); }
  // arcsin and arccos through atan2 of the sine and the cosine.
  long double ArcSin(long double v) {
    return std::fabs(v) > 1 ? Fail() : atan2l(Here(v), std::sqrt(1 - v * v));
  }
  long double ArcCos(long double v) {
    return std::fabs(v) > 1 ? Fail() : atan2l(std::sqrt(1 - v * v), Here(v));
  }
  long double ArcCtg(long double v) {  // the arctangent of 1/v, which must be finite
    if (v == 0 || !std::isfinite(1 / v)) return Fail();
    return atanl(Here(1 / v));
  }
  // B^E: whole E up to 32767 by squaring, e^(E ln B) otherwise; a negative B
  // only with a whole E or the reciprocal of an odd one.
  long double Pow(long double b, long double e) {
    const auto positive = [](long double base, long double ex) { return expl(Here(ex) * logl(Here(base))); };
    const auto whole = [](long double v) { return std::fabs(v) >= 0x1p63L || std::nearbyint(v) == v; };
    if (whole(e) && std::fabs(e) <= 32767) {
      if (b == 0) return e < 0 ? Fail() : e == 0 ? 1 : 0;
      long double r = 1, p = b;
      for (auto n = static_cast<uint64_t>(std::fabs(e)); n != 0; n >>= 1) {
        if (n & 1) r *= p;
        if (n > 1) p *= p;
      }
      return Checked(e < 0 ? 1 / r : r);
    }
    if (b == 0) return e > 0 ? 0 : Fail();
    if (b > 0) return Checked(positive(b, e));
    const long double odd = whole(e) ? e : 1 / e;
    if (!whole(odd) || std::fabs(odd) >= 0x1p63L) return Fail();
    const bool negative = static_cast<int64_t>(odd) % 2 != 0;
    if (!whole(e) && !negative) return Fail();
    return Checked(negative ? -positive(-b, e) : positive(-b, e));
  }
  Point Out(long double v) { return {draw, poisoned ? 0 : v}; }
};
#define ORV_NATIVE(text, ...) \
  { text, [](long double x) { Rules k; const long double v = __VA_ARGS__; return k.Out(v); } }

const Native KorvelNatives[] = {
    ORV_NATIVE("ln(x)", k.Ln(x)),
    ORV_NATIVE("exp(x*1000)", k.Exp(k.Mul(x, 1000))),
    ORV_NATIVE("exp(20000)+x", k.Add(k.Exp(20000), x)),
    ORV_NATIVE("exp(11400)+x", k.Add(k.Exp(11400), x)),
    ORV_NATIVE("exp(-11400)+x", k.Add(k.Exp(-11400), x)),
    ORV_NATIVE("arcsin(x/10)", k.ArcSin(k.Div(x, 10))),
    ORV_NATIVE("arccos(x)", k.ArcCos(x)),
    ORV_NATIVE("arccos(-1)+x", k.Add(k.ArcCos(-1), x)),
    ORV_NATIVE("arctg(x)+arcctg(x)", k.Add(atanl(x), k.ArcCtg(x))),
    ORV_NATIVE("x^x", k.Pow(x, x)),
    ORV_NATIVE("(-2)^x", k.Pow(-2, x)),
    ORV_NATIVE("x^0.5", k.Pow(x, 0.5L)),
    ORV_NATIVE("x^(1/3)", k.Pow(x, 1.0L / 3)),
    ORV_NATIVE("(-8)^(1/3)+x", k.Add(k.Pow(-8, 1.0L / 3), x)),
    ORV_NATIVE("(-8)^(1/3)*x", k.Mul(k.Pow(-8, 1.0L / 3), x)),
    ORV_NATIVE("2^0.5*x", k.Mul(k.Pow(2, 0.5L), x)),
    ORV_NATIVE("3*4*x+2^(1/2)", k.Add(k.Mul(12, x), k.Pow(2, 0.5L))),
    ORV_NATIVE("2^40000+x", k.Add(k.Pow(2, 40000), x)),
    ORV_NATIVE("[x]^a-b/c", k.Sub(k.Pow(std::fabs(x), A), k.Div(B, C))),
    ORV_NATIVE("sin(cos(tg(x)))+sqrt(sqrt(sqr(x)))*exp(-x^2)",
               k.Add(k.Sin(k.Cos(k.Checked(std::tan(x)))),
                     k.Mul(k.Sqrt(k.Sqrt(k.Mul(x, x))), k.Exp(-k.Pow(x, 2))))),
};
#undef ORV_NATIVE

// One formula in the library, parsed once, as the plotter uses it.
struct KorvelFormula {
  explicit KorvelFormula(std::string text) {
    Init_Number(1);
    Lex_Analiz_Init();
    EXPECT_EQ(Lexan(text.data()), 0) << text;
    Init_ABC(A, B, C);
  }
  Point At(long double x) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const long double r = Interpret(x);
    return {GetDraw(), r, std::fetestexcept(FE_ALL_EXCEPT)};
  }
};

TEST(KorvelResultSums, AgreesWithTheLibmOfThisMachine) {
  orv_test::CheckNative<KorvelFormula>(KorvelNatives, Points());
}

}  // namespace
