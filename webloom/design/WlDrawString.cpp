// WlDrawString: one line of text drawn the way a web font roughly looks in a browser.
#include "webloom/design/WlDrawString.h"

#include <algorithm>
#include <array>

namespace webloom {

namespace {

using vcl::ClampToInt;

// Changes one style bit and leaves the canvas font's other styles as they were.
void SetStyle(vcl::TFont& font, vcl::TFontStyle style, bool on) {
  if (on)
    font.Style |= style;
  else
    font.Style &= ~static_cast<vcl::TFontStyles>(style);
}

}  // namespace

int WlFontSizeHeight(std::int32_t size) {
  static constexpr std::array<int, 6> kHeights{13, 16, 18, 21, 27, 36};
  // Sizes outside 1 to 6, such as 0 or 7, get the fallback height of 8.
  if (size < 1 || size > 6) return 8;
  return kHeights[static_cast<std::size_t>(size - 1)];
}

std::int32_t WlDrawString(const std::string& text, const TWlFont& font, vcl::TCanvas& canvas,
                          const vcl::TRect& rect, vcl::TColor background, t_WlTextAlign align) {
  canvas.Brush().Color = background;
  canvas.FillRect(rect);

  vcl::TFont& canvasFont = canvas.Font();
  canvasFont.Name = font.PrimaryFont();
  SetStyle(canvasFont, vcl::fsBold, font.Bold());
  SetStyle(canvasFont, vcl::fsItalic, font.Italic());
  SetStyle(canvasFont, vcl::fsUnderline, font.Underline());
  SetStyle(canvasFont, vcl::fsStrikeOut, font.Strikeout());
  canvasFont.Height = WlFontSizeHeight(font.GetFontSize());
  canvasFont.Color = font.Color();

  // The width and the position are computed in 64 bits so that extreme rectangle edges cannot
  // overflow; ClampToInt brings the final x back into int range.
  const std::int64_t width = std::int64_t{rect.Right} - rect.Left;
  const std::int64_t textWidth = canvas.TextWidth(text);
  std::int64_t x = rect.Left;
  if (align == taCenter)
    x = rect.Left + width / 2 - textWidth / 2;
  else if (align == taRight)
    x = rect.Left + width - textWidth;
  x = std::max<std::int64_t>(x, rect.Left);

  canvas.TextRect(rect, ClampToInt(x), ClampToInt(std::int64_t{rect.Top} + 1), text);
  // Appending "W" means an empty line still returns a real line height.
  return canvas.TextHeight(text + "W");
}

}  // namespace webloom
