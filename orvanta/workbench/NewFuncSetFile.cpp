/*
 * Converts the new-function dialog's defaults to and from the fixed 88-byte record laid out in the
 * header, and reads and writes that record as a file. Encoding clamps the whole numbers and cuts
 * the texts, and decoding clamps again, so a value outside 1..9 never reaches the dialog from
 * either direction. A read succeeds or fails as a whole, leaving the caller's settings untouched
 * on failure. Input/output error codes become the program's messages through IoErrorText.
 */
#include "orvanta/workbench/NewFuncSetFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/SafeFile.h"
#include "orvanta/workbench/SetFileIo.h"

namespace {

// Byte offsets into the record. Each text takes a length byte plus 20 bytes, 21 in all: 6 + 21 =
// 27, 27 + 21 = 48, 48 + 21 = 69, then padding up to 72.
constexpr std::size_t kFlags = 0, kMinX = 6, kMaxX = 27, kRazryv = 48, kDiametr = 72,
                      kWidth = 76, kKolvo = 80, kColor = 84;

using setfile::GetU32;
using setfile::PutU32;
void PutText(std::uint8_t* p, const std::string& s) { setfile::PutText(p, s, NewFuncSetTextMax); }
std::string GetText(const std::uint8_t* p) { return setfile::GetText(p, NewFuncSetTextMax); }

}  // namespace

// Takes 64 bits so that a wide value is clamped before any narrowing. For example, 0 gives 1, 12
// gives 9, and 5 stays 5.
std::int32_t ClampNewFuncInt(std::int64_t v) {
  if (v < NewFuncSetIntMin) return NewFuncSetIntMin;
  if (v > NewFuncSetIntMax) return NewFuncSetIntMax;
  return static_cast<std::int32_t>(v);
}

std::array<std::uint8_t, NewFuncSetSize> EncodeNewFuncSettings(const TNewFuncSettings& s) {
  // Zero-initialised, so the padding and the unused text bytes are written as zeros.
  std::array<std::uint8_t, NewFuncSetSize> r{};
  const bool flags[6] = {s.MinX, s.MaxX, s.XPolog, s.XCeloe, s.IfLines, s.IfRazryv};
  // Each flag is stored as exactly 1 or 0, in the order the header lists them.
  for (int i = 0; i < 6; ++i) r[kFlags + i] = flags[i] ? 1 : 0;
  PutText(&r[kMinX], s.MinXText);
  PutText(&r[kMaxX], s.MaxXText);
  PutText(&r[kRazryv], s.RazryvText);
  PutU32(&r[kDiametr], static_cast<std::uint32_t>(ClampNewFuncInt(s.Diametr)));
  PutU32(&r[kWidth], static_cast<std::uint32_t>(ClampNewFuncInt(s.LineWidth)));
  PutU32(&r[kKolvo], static_cast<std::uint32_t>(ClampNewFuncInt(s.Kolvo)));
  // The colour is written as given, without clamping.
  PutU32(&r[kColor], s.Color);
  return r;
}

bool DecodeNewFuncSettings(const std::uint8_t* data, std::size_t size, TNewFuncSettings& out) {
  if (data == nullptr || size < NewFuncSetSize) return false;
  // Decoded into a local copy, so `out` is assigned only after every field has been read.
  TNewFuncSettings s;
  s.MinX = data[kFlags + 0] != 0;
  s.MaxX = data[kFlags + 1] != 0;
  s.XPolog = data[kFlags + 2] != 0;
  s.XCeloe = data[kFlags + 3] != 0;
  s.IfLines = data[kFlags + 4] != 0;
  s.IfRazryv = data[kFlags + 5] != 0;
  s.MinXText = GetText(data + kMinX);
  s.MaxXText = GetText(data + kMaxX);
  s.RazryvText = GetText(data + kRazryv);
  // The stored bits are read as signed, so 0xFFFFFFFF becomes -1 and then clamps to 1.
  s.Diametr = ClampNewFuncInt(static_cast<std::int32_t>(GetU32(data + kDiametr)));
  s.LineWidth = ClampNewFuncInt(static_cast<std::int32_t>(GetU32(data + kWidth)));
  s.Kolvo = ClampNewFuncInt(static_cast<std::int32_t>(GetU32(data + kKolvo)));
  // The colour is taken as stored, without any check.
  s.Color = GetU32(data + kColor);
  out = s;
  return true;
}

std::string IoErrorText(int err) {
  switch (err) {
    case ENOENT: return "File not found";
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL: return "Invalid filename";
    case EMFILE:
    case ENFILE: return "Too many open files";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return "File access denied";
    case ENOSPC:
    case EDQUOT: return "Disk full";
    // Codes not listed keep their number in the text; for example, 5 gives "I/O error 5".
    default: return "I/O error " + std::to_string(err);
  }
}

bool ReadNewFuncSetFile(const std::string& path, TNewFuncSettings& out, std::string& error) {
  std::uint8_t buf[NewFuncSetSize];
  std::size_t got = 0;
  // A non-zero result is an errno-style code and is shown through IoErrorText. At most one
  // record's worth of bytes is asked for into buf.
  if (const int err = setfile::ReadPrefix(path, buf, NewFuncSetSize, got); err != 0) {
    error = IoErrorText(err);
    return false;
  }
  // Fewer bytes than one record means a truncated file, which is rejected rather than partly
  // decoded.
  if (got < NewFuncSetSize) {
    error = "Read beyond end of file";
    return false;
  }
  return DecodeNewFuncSettings(buf, got, out);
}

bool WriteNewFuncSetFile(const std::string& path, const TNewFuncSettings& s, std::string& error) {
  const auto rec = EncodeNewFuncSettings(s);
  // The error text comes from the platform's own wording for a failed save, not from IoErrorText.
  if (const int err = plat::WriteFileAtomic(path, rec.data(), rec.size(), plat::TargetName::Fixed); err != 0) {
    error = plat::WriteErrorText(path, err);
    return false;
  }
  return true;
}
