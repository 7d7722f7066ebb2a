/*
 * Records each drawing call as one text line appended to FLines, using small writers for numbers,
 * colors, quoted text and the current pen, brush and font. Each override starts its line with a
 * keyword, adds its coordinates through Numbers, appends the state fields it depends on and ends
 * the line. BitmapField ends the draw lines itself. Measuring calls are recorded too, and their
 * results come from the base TCanvas methods.
 */
#include "webloom/vcl/graphics/RecordingCanvas.h"

#include <charconv>

#include "webloom/vcl/graphics/Bitmap.h"

namespace vcl {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

}  // namespace

// 24 characters hold any long in decimal, sign included, so to_chars cannot run out of room and
// result.ptr marks the end of the digits.
void TRecordingCanvas::Number(long value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  FLines.append(buffer, result.ptr);
}

void TRecordingCanvas::Numbers(std::initializer_list<long> values) {
  for (long value : values) {
    FLines += ' ';
    Number(value);
  }
}

void TRecordingCanvas::Color(TColor color) {
  const auto value = static_cast<std::uint32_t>(color);
  // Writes all eight hex digits, most significant first, so 0xFF gives "000000FF".
  for (int shift = 28; shift >= 0; shift -= 4) FLines += kHex[(value >> shift) & 0xF];
}

void TRecordingCanvas::PenField() {
  // Pen().Mode indexes this table directly, so the order of the entries follows the mode's numeric
  // values.
  static constexpr const char* kModes[] = {"copy", "not", "nop", "xor"};
  FLines += " pen=";
  FLines += kModes[Pen().Mode];
  FLines += ',';
  // A style not listed here writes nothing between the two commas.
  switch (Pen().Style) {
    case psSolid:
      FLines += "solid";
      break;
    case psDash:
      FLines += "dash";
      break;
    case psDot:
      FLines += "dot";
      break;
    case psClear:
      FLines += "clear";
      break;
    case psInsideFrame:
      FLines += "insideframe";
      break;
  }
  FLines += ',';
  Number(Pen().Width);
  FLines += ',';
  Color(Pen().Color);
}

void TRecordingCanvas::BrushField() {
  FLines += " brush=";
  // A clear brush is written as "clear", and its color is left out.
  if (Brush().Style == bsClear)
    FLines += "clear";
  else
    Color(Brush().Color);
}

void TRecordingCanvas::FontField() {
  FLines += " font=";
  FLines += Font().Name;
  FLines += ',';
  Number(Font().Height);
  FLines += ',';
  Color(Font().Color);
  FLines += ',';
  const TFontStyles style = Font().Style;
  // "-" stands for no style, so the field is never empty; bold with underline gives "BU".
  if (!(style & (fsBold | fsItalic | fsUnderline | fsStrikeOut))) FLines += '-';
  if (style & fsBold) FLines += 'B';
  if (style & fsItalic) FLines += 'I';
  if (style & fsUnderline) FLines += 'U';
  if (style & fsStrikeOut) FLines += 'S';
}

void TRecordingCanvas::BitmapField(const TBitmap& bitmap) {
  FLines += " bitmap=";
  Number(bitmap.Width());
  FLines += 'x';
  Number(bitmap.Height());
  FLines += '\n';
}

void TRecordingCanvas::Quoted(std::string_view text) {
  FLines += '"';
  // Reading bytes as unsigned char keeps values above 127 positive for the range test and the kHex
  // lookups; a tab (9) becomes \x09.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      FLines += '\\';
      FLines += static_cast<char>(c);
    } else if (c < 32 || c > 126) {
      FLines += "\\x";
      FLines += kHex[c >> 4];
      FLines += kHex[c & 0xF];
    } else {
      FLines += static_cast<char>(c);
    }
  }
  FLines += '"';
}

void TRecordingCanvas::BeginPaint(std::string_view name, std::string_view className, int x, int y,
                                  int width, int height) {
  FLines += "paint ";
  FLines += name;
  FLines += ' ';
  FLines += className;
  Numbers({x, y, width, height});
  FLines += '\n';
}

void TRecordingCanvas::LineTo(int x, int y) {
  // The start is read before MoveTo replaces the pen position, so the line runs from the old
  // position to (x, y).
  const TPoint from = PenPos();
  MoveTo(x, y);
  FLines += "line";
  Numbers({from.X, from.Y, x, y});
  PenField();
  FLines += '\n';
}

void TRecordingCanvas::FillRect(const TRect& rect) {
  FLines += "fill";
  Numbers({rect.Left, rect.Top, rect.Right, rect.Bottom});
  BrushField();
  FLines += '\n';
}

void TRecordingCanvas::Rectangle(int left, int top, int right, int bottom) {
  FLines += "rect";
  Numbers({left, top, right, bottom});
  PenField();
  BrushField();
  FLines += '\n';
}

void TRecordingCanvas::Ellipse(int left, int top, int right, int bottom) {
  FLines += "ellipse";
  Numbers({left, top, right, bottom});
  PenField();
  BrushField();
  FLines += '\n';
}

// Shared by TextOut, which passes no clip and gets "clip=none", and TextRect, which passes its
// rect.
void TRecordingCanvas::Text(int x, int y, const TRect* clip, std::string_view text) {
  FLines += "text";
  Numbers({x, y});
  FLines += " clip=";
  if (clip) {
    Number(clip->Left);
    FLines += ',';
    Number(clip->Top);
    FLines += ',';
    Number(clip->Right);
    FLines += ',';
    Number(clip->Bottom);
  } else {
    FLines += "none";
  }
  FontField();
  BrushField();
  FLines += ' ';
  Quoted(text);
  FLines += '\n';
}

void TRecordingCanvas::TextOut(int x, int y, std::string_view text) {
  Text(x, y, nullptr, text);
  // The base width is used directly, so no measure line is recorded. The sum is taken in long and
  // clamped: x = 2147483600 with width 100 leaves the pen at 2147483647.
  const long end = long{x} + TCanvas::TextWidth(text);
  MoveTo(static_cast<int>(std::min<long>(end, INT32_MAX)), y);
}

void TRecordingCanvas::TextRect(const TRect& rect, int x, int y, std::string_view text) {
  Text(x, y, &rect, text);
}

void TRecordingCanvas::Measure(std::string_view text) {
  const int width = TCanvas::TextWidth(text), height = TCanvas::TextHeight(text);
  FLines += "measure ";
  Quoted(text);
  FontField();
  FLines += " width=";
  Number(width);
  FLines += " height=";
  Number(height);
  FLines += '\n';
}

int TRecordingCanvas::TextWidth(std::string_view text) {
  // Records a measure line, then returns the same base width that the line shows.
  Measure(text);
  return TCanvas::TextWidth(text);
}

int TRecordingCanvas::TextHeight(std::string_view text) {
  Measure(text);
  return TCanvas::TextHeight(text);
}

void TRecordingCanvas::Draw(int x, int y, const TBitmap& bitmap) {
  FLines += "draw";
  // The far corner is summed in long so it cannot overflow int; a 10x5 bitmap at 3,4 gives "draw 3
  // 4 13 9 bitmap=10x5".
  Numbers({x, y, long{x} + bitmap.Width(), long{y} + bitmap.Height()});
  BitmapField(bitmap);
}

void TRecordingCanvas::StretchDraw(const TRect& rect, const TBitmap& bitmap) {
  FLines += "draw";
  // Uses the same keyword as Draw, so a stretch shows only as a rect whose size differs from the
  // bitmap size.
  Numbers({rect.Left, rect.Top, rect.Right, rect.Bottom});
  BitmapField(bitmap);
}

}  // namespace vcl
