/*
 * Converts between a function list with its view settings and the binary function-set file, and
 * copies that data between the file and the live screen objects. EncodeFuncSet writes the header
 * and one block per function, with little-endian integers and 10-byte reals from PutExtended.
 * DecodeFuncSet reads the same offsets back through GetExtended: it refuses bad sizes, counts and
 * non-finite reals and clamps the other values. ReadFuncSetFile and WriteFuncSetFile wrap these
 * two around the platform file calls. FuncSetOfView, FunctionOfEntry and ApplyFuncSetHeader copy
 * between a TFuncSet and the objScreen and objFunc objects.
 */
#include "orvanta/workbench/FuncSetFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "orvanta/engine/FunctionUnit.h"
#include "orvanta/workbench/SetFileIo.h"
#include "orvanta/workbench/objScreenUnit.h"
#include "platform/SafeFile.h"

namespace {

// Header offsets.
constexpr std::size_t hXm = 0, hYm = 10, hKoef = 20, hSdvig = 30, hSetkaStep = 40, hOci = 50, hSetka = 51,
                      hBkColor = 52, hOciColor = 56, hLinesColor = 60, hOciWidth = 64, hFuncCount = 68;
// Entry offsets.
constexpr std::size_t eExpression = 0, eFlags = 256, eMinX = 264, eMaxX = 274, eRazryv = 284, eKolvo = 294,
                      eDiametr = 296, eLineWidth = 298, eGraphColor = 300;

// An exponent field of 16383 stands for 2^0.
constexpr int kBias = 16383;
// The top significand bit, set in every normal number: 1.0 is stored as exactly this bit with
// exponent field 16383.
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

using setfile::GetU32;
using setfile::PutU32;
// Low byte first: bytes 0x34 0x12 read as 0x1234.
std::uint16_t GetU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
void PutU16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

// The whole-number settings are up-down positions 1..9: the drawing divides
// by the samples value and sizes its pens by the others.
std::uint16_t ClampSmall(std::int64_t v) { return static_cast<std::uint16_t>(std::clamp<std::int64_t>(v, 1, 9)); }
// Keeps the low three bytes, so 0xFF00FF00 reads as 0x0000FF00.
std::uint32_t Colour(std::uint32_t c) { return c & 0x00FFFFFFu; }

bool Finite(long double v) { return std::isfinite(v); }
// A scale must be finite and strictly above 0: zero, negatives, infinities and NaN fail.
bool GoodScale(long double v) { return Finite(v) && v > 0; }

}  // namespace

void PutExtended(std::uint8_t* p, long double v) {
  std::uint64_t sig = 0;
  int exp = 0;  // biased
  const bool negative = std::signbit(v);
  // Every NaN, whatever its payload, is written as one quiet NaN: all-ones exponent with the
  // integer bit and the top fraction bit set. The sign still comes from signbit.
  if (std::isnan(v)) {
    exp = 0x7FFF;
    sig = kIntegerBit | (kIntegerBit >> 1);
  } else if (std::isinf(v)) {
    // Infinity is the all-ones exponent with only the integer bit set.
    exp = 0x7FFF;
    sig = kIntegerBit;
  } else if (v != 0) {
    int e = 0;
    // frexp gives 0.5 <= m < 1, so written in the 1.x form the exponent of |v| is e - 1.
    const long double m = std::frexp(std::fabs(v), &e);  // |v| = m * 2^e, 0.5 <= m < 1
    exp = e - 1 + kBias;
    if (exp >= 1) {
      // Scaling m by 2^64 moves its leading 1 into bit 63. For v = 1.0: m = 0.5 and e = 1, so exp
      // = 16383 and sig = 2^63.
      sig = static_cast<std::uint64_t>(std::ldexp(m, 64));
    } else {
      // Below the smallest normal: exponent field 0, value = sig * 2^(1 - bias - 63).
      sig = static_cast<std::uint64_t>(std::ldexp(std::fabs(v), kBias - 1 + 63));
      // A zero or negative biased exponent means v is below the smallest normal: the field becomes
      // 0 and the integer bit stays clear.
      exp = 0;
    }
  }
  // Bytes 0..7 hold the significand, least significant byte first.
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(sig >> (8 * i));
  // Bytes 8..9 hold the 15-bit exponent with the sign in bit 15, low byte first.
  const unsigned word = static_cast<unsigned>(exp) | (negative ? 0x8000u : 0u);
  p[8] = static_cast<std::uint8_t>(word);
  p[9] = static_cast<std::uint8_t>(word >> 8);
}

long double GetExtended(const std::uint8_t* p) {
  std::uint64_t sig = 0;
  for (int i = 0; i < 8; ++i) sig |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  const unsigned word = static_cast<unsigned>(p[8]) | (static_cast<unsigned>(p[9]) << 8);
  const bool negative = (word & 0x8000u) != 0;
  const int exp = static_cast<int>(word & 0x7FFFu);
  long double v = 0;
  // With an all-ones exponent, only the integer bit alone reads as infinity; any other significand
  // reads as NaN.
  if (exp == 0x7FFF) {
    v = (sig & ~kIntegerBit) == 0 && (sig & kIntegerBit) != 0 ? HUGE_VALL : NAN;
  } else if (exp == 0) {
    // Exponent field 0 is zero or a subnormal, scaled with the fixed exponent 1 - bias.
    v = std::ldexp(static_cast<long double>(sig), 1 - kBias - 63);
  } else if ((sig & kIntegerBit) == 0) {
    v = NAN;  // an unnormal: no valid operand
  } else {
    // A normal value is sig * 2^(exp - 16383 - 63); sig = 2^63 with exp = 16383 gives 1.
    v = std::ldexp(static_cast<long double>(sig), exp - kBias - 63);
  }
  // The sign is applied last, so a set sign bit over zero gives negative zero.
  return negative ? -v : v;
}

std::string EncodeFuncSet(const TFuncSet& s) {
  const std::size_t n = s.Funcs.size();
  // Sized for the header plus n whole blocks so every entry can be written with its padding. It is
  // zero-filled, so padding and unused text bytes stay 0.
  std::string out(FuncSetHeaderSize + FuncSetBlockSize * n, '\0');
  auto* b = reinterpret_cast<std::uint8_t*>(out.data());
  PutExtended(b + hXm, s.Xm);
  PutExtended(b + hYm, s.Ym);
  PutExtended(b + hKoef, s.Koef);
  PutExtended(b + hSdvig, s.Sdvig);
  PutExtended(b + hSetkaStep, s.SetkaStep);
  b[hOci] = s.Oci ? 1 : 0;
  b[hSetka] = s.Setka ? 1 : 0;
  PutU32(b + hBkColor, s.BkColor);
  PutU32(b + hOciColor, s.OciColor);
  PutU32(b + hLinesColor, s.LinesColor);
  PutU32(b + hOciWidth, static_cast<std::uint32_t>(s.OciWidth));
  PutU32(b + hFuncCount, static_cast<std::uint32_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    const TFuncSetEntry& f = s.Funcs[i];
    std::uint8_t* e = b + FuncSetHeaderSize + FuncSetBlockSize * i;
    // The text is cut to 255 bytes so its length fits the single length byte.
    const std::size_t len = std::min(f.Expression.size(), FuncSetExpressionMax);
    e[eExpression] = static_cast<std::uint8_t>(len);
    std::memcpy(e + eExpression + 1, f.Expression.data(), len);
    // The order matches the six flag bytes at entry offset 256.
    const bool flags[6] = {f.IfMinX, f.IfMaxX, f.IfRazryv, f.IfLines, f.XPolog, f.XCeloe};
    for (int k = 0; k < 6; ++k) e[eFlags + k] = flags[k] ? 1 : 0;
    PutExtended(e + eMinX, f.MinX);
    PutExtended(e + eMaxX, f.MaxX);
    PutExtended(e + eRazryv, f.Razryv);
    PutU16(e + eKolvo, f.Kolvo);
    PutU16(e + eDiametr, f.Diametr);
    PutU16(e + eLineWidth, f.LineWidth);
    PutU32(e + eGraphColor, f.GraphColor);
  }
  // The last entry's padding is not part of the file.
  out.resize(FuncSetBlockSize * n);
  return out;
}

std::vector<std::size_t> LongExpressions(const TFuncSet& s) {
  std::vector<std::size_t> r;
  for (std::size_t i = 0; i < s.Funcs.size(); ++i)
    if (s.Funcs[i].Expression.size() > FuncSetExpressionMax) r.push_back(i);
  return r;
}

bool FuncSetFits(const TFuncSet& s) { return LongExpressions(s).empty(); }

bool DecodeFuncSet(const std::uint8_t* data, std::size_t size, TFuncSet& out) {
  // Only whole blocks are accepted, from 1 to 17: 752 bytes give 2 blocks, while 800 is refused.
  if (data == nullptr || size < FuncSetBlockSize || size > FuncSetMaxFileSize || size % FuncSetBlockSize != 0)
    return false;
  const std::size_t blocks = size / FuncSetBlockSize;
  // Read as signed, so a stored count with its top bit set is negative and refused.
  const auto count = static_cast<std::int32_t>(GetU32(data + hFuncCount));
  // The count may be below the number of blocks but not above it: 3 blocks with a count of 2
  // decode two entries.
  if (count < 1 || count > FuncSetMaxFuncs || static_cast<std::size_t>(count) > blocks) return false;

  // Decoded into a local set, so `out` stays unchanged on every early return.
  TFuncSet s;
  s.Xm = GetExtended(data + hXm);
  s.Ym = GetExtended(data + hYm);
  s.Koef = GetExtended(data + hKoef);
  s.Sdvig = GetExtended(data + hSdvig);
  s.SetkaStep = GetExtended(data + hSetkaStep);
  if (!GoodScale(s.Xm) || !GoodScale(s.Ym) || !Finite(s.Koef) || !Finite(s.Sdvig) || !Finite(s.SetkaStep))
    return false;
  s.Oci = data[hOci] != 0;
  s.Setka = data[hSetka] != 0;
  s.BkColor = Colour(GetU32(data + hBkColor));
  s.OciColor = Colour(GetU32(data + hOciColor));
  s.LinesColor = Colour(GetU32(data + hLinesColor));
  // Read as signed, so a huge stored width is negative and clamps to 1.
  s.OciWidth = ClampSmall(static_cast<std::int32_t>(GetU32(data + hOciWidth)));
  s.Funcs.resize(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < s.Funcs.size(); ++i) {
    const std::uint8_t* e = data + FuncSetHeaderSize + FuncSetBlockSize * i;
    TFuncSetEntry& f = s.Funcs[i];
    // The length byte is at most 255 and the field has 255 bytes after it, so the copy stays
    // inside the entry.
    f.Expression.assign(reinterpret_cast<const char*>(e + eExpression + 1), e[eExpression]);
    f.IfMinX = e[eFlags + 0] != 0;
    f.IfMaxX = e[eFlags + 1] != 0;
    f.IfRazryv = e[eFlags + 2] != 0;
    f.IfLines = e[eFlags + 3] != 0;
    f.XPolog = e[eFlags + 4] != 0;
    f.XCeloe = e[eFlags + 5] != 0;
    f.MinX = GetExtended(e + eMinX);
    f.MaxX = GetExtended(e + eMaxX);
    f.Razryv = GetExtended(e + eRazryv);
    // A single non-finite bound or gap refuses the whole file.
    if (!Finite(f.MinX) || !Finite(f.MaxX) || !Finite(f.Razryv)) return false;
    f.Kolvo = ClampSmall(GetU16(e + eKolvo));
    f.Diametr = ClampSmall(GetU16(e + eDiametr));
    f.LineWidth = ClampSmall(GetU16(e + eLineWidth));
    f.GraphColor = Colour(GetU32(e + eGraphColor));
  }
  out = std::move(s);
  return true;
}

bool ReadFuncSetFile(const std::string& path, TFuncSet& out) {
  std::string bytes;
  // The read limit is one byte above the largest accepted size, so an overlong file arrives with a
  // size DecodeFuncSet refuses.
  if (plat::ReadRegularFile(path, FuncSetMaxFileSize + 1, bytes) != 0) return false;
  return DecodeFuncSet(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), out);
}

int WriteFuncSetFile(const std::string& path, const TFuncSet& s, plat::TargetName name) {
  // Checked before encoding, because EncodeFuncSet would cut a long text without notice.
  if (!FuncSetFits(s)) throw std::length_error("Формула длиннее 255 символов не помещается в файл функций");
  return plat::WriteFileAtomic(path, EncodeFuncSet(s), name);
}

TFuncSet FuncSetOfView(const objScreen& view) {
  TFuncSet s;
  s.Xm = view.Xm;
  s.Ym = view.Ym;
  s.Koef = view.Koef;
  s.Sdvig = view.Sdvig;
  s.SetkaStep = view.SetkaStep;
  s.Oci = view.Oci;
  s.Setka = view.Setka;
  s.BkColor = view.BkColor;
  s.OciColor = view.OciColor;
  s.LinesColor = view.LinesColor;
  s.OciWidth = view.OciWidth;
  // Stops at FuncCount and never passes MaxFuncCount slots. Empty slots are skipped, so the set
  // can hold fewer entries than FuncCount.
  for (int32_t i = 0; i < view.FuncCount && i < MaxFuncCount; ++i) {
    if (!view.Funcs[i]) continue;
    const objFunc& f = *view.Funcs[i];
    TFuncSetEntry e;
    e.Expression = f.Expression;
    e.IfMinX = f.IfMinX;
    e.IfMaxX = f.IfMaxX;
    e.IfRazryv = f.IfRazryv;
    e.IfLines = f.IfLines;
    e.XPolog = f.XPolog;
    e.XCeloe = f.XCeloe;
    e.MinX = f.MinX;
    e.MaxX = f.MaxX;
    e.Razryv = f.Razryv;
    e.Kolvo = f.Kolvo;
    e.Diametr = f.Diametr;
    e.LineWidth = f.LineWidth;
    e.GraphColor = f.GraphColor;
    s.Funcs.push_back(std::move(e));
  }
  return s;
}

std::unique_ptr<objFunc> FunctionOfEntry(const TFuncSetEntry& e) {
  auto f = std::make_unique<objFunc>();
  f->Expression = e.Expression;
  f->IfMinX = e.IfMinX;
  f->IfMaxX = e.IfMaxX;
  f->IfRazryv = e.IfRazryv;
  f->IfLines = e.IfLines;
  f->XPolog = e.XPolog;
  f->XCeloe = e.XCeloe;
  f->MinX = e.MinX;
  f->MaxX = e.MaxX;
  f->Razryv = e.Razryv;
  f->Kolvo = e.Kolvo;
  f->Diametr = e.Diametr;
  f->LineWidth = e.LineWidth;
  f->GraphColor = e.GraphColor;
  // Parse runs only after every field is copied, on the copied text.
  f->Reset();
  f->Parse(f->Expression);
  return f;
}

void ApplyFuncSetHeader(const TFuncSet& s, objScreen& view) {
  view.Xm = s.Xm;
  view.Ym = s.Ym;
  view.Koef = s.Koef;
  view.Sdvig = s.Sdvig;
  view.SetkaStep = s.SetkaStep;
  view.Oci = s.Oci;
  view.Setka = s.Setka;
  view.BkColor = s.BkColor;
  view.OciColor = s.OciColor;
  view.LinesColor = s.LinesColor;
  view.OciWidth = s.OciWidth;
}
