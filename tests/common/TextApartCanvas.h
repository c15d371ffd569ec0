#pragma once
// A canvas that draws everything but the glyphs of its texts, and keeps each
// text apart with its place and font: a picture test that sums the picture
// and the texts this way gives the same verdict whatever fonts, FreeType and
// Qt the machine has. Texts get fixed metrics (CharWidth per character,
// Height), so the places the drawing works out from them are the same
// everywhere; the cell behind a text is filled with the brush, as TextOut
// does on the screen.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/qt/ImageCanvas.h"
#include "platform/qt/RecordingCanvas.h"

namespace pictest {

class TTextApartCanvas : public plat::TImageCanvas {
 public:
  static constexpr int CharWidth = 6, Height = 14;

  using plat::TImageCanvas::TImageCanvas;

  // One line per TextOut: place, text, font and the brush behind it, as the
  // recording canvas writes such a call.
  std::vector<std::string> Texts;

  void TextOut(int x, int y, const std::string& utf8) override {
    plat::TCanvasCall call;
    call.Op = "TextOut";
    call.Args = {x, y};
    call.Text = utf8;
    call.Brush = Brush;
    call.Font = Font;
    Texts.push_back(call.ToStringWithTools());
    if (utf8.empty() || Brush.Style == plat::TBrushStyle::bsClear) return;
    FillRect({x, y, x + TextWidth(utf8), y + TextHeight(utf8)});
  }
  int TextWidth(const std::string& utf8) override {
    int chars = 0;
    for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;  // UTF-8 lead bytes
    return CharWidth * chars;
  }
  int TextHeight(const std::string&) override { return Height; }
};

// FNV-1a (64 bits) of the texts, continuing `h` (a picture's sum).
inline std::uint64_t MixTexts(std::uint64_t h, const std::vector<std::string>& texts) {
  for (const std::string& t : texts)
    for (unsigned char c : t + '\n') {
      h ^= c;
      h *= 0x100000001b3ull;
    }
  return h;
}

}  // namespace pictest
