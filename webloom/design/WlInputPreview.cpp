// WlInputPreview: rough imitations of the browser controls that the form inputs become.
#include "webloom/design/WlInputPreview.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "webloom/design/WlBasePreview.h"

namespace webloom {

namespace {

constexpr int kLineStep = 14;  // pixels per row of the text area and the list box

using vcl::ClampToInt;

/// The nine steps the text-like previews share: the framed background, the white box
/// framed by a two-pixel pen, the texts drawText draws into the box, and the marks that
/// drawMarks adds (the drop-down's button).
void PaintTextLike(vcl::TCanvas& canvas, const TWlCustomInputComponent& input, const char* fontName,
                   int boxWidth, int boxHeight,
                   const std::function<void(const vcl::TRect& box)>& drawTexts,
                   const std::function<void()>& drawMarks = {}) {
  // Fills the whole control with its background color and frames it with whatever pen the canvas
  // has at this point.
  canvas.Brush().Color = input.GetBackGroundColor();
  canvas.FillRect({0, 0, input.Width(), input.Height()});
  canvas.Rectangle(0, 0, input.Width(), input.Height());
  canvas.Pen().Color = vcl::clBlack;
  // The two-pixel black pen is set here but used only for the box's frame, which is drawn after
  // the texts.
  canvas.Pen().Width = 2;
  // The box starts at the control's corner and takes its size from the caller, not from the
  // control's Width and Height.
  const vcl::TRect box{0, 0, boxWidth, boxHeight};
  canvas.Brush().Color = vcl::clWhite;
  canvas.FillRect(box);
  canvas.Font().Name = fontName;
  canvas.Font().Height = 16;
  canvas.Font().Color = vcl::clBlack;
  drawTexts(box);
  // Drawn after the texts, the frame covers any text pixels that fall on the box's edges.
  canvas.Polyline({{1, 1}, {1, boxHeight}, {boxWidth, boxHeight}, {boxWidth, 1}, {1, 1}});
  if (drawMarks) drawMarks();
  // Only the width is restored; the pen stays black for the caller.
  canvas.Pen().Width = 1;
}

/// Lines 0 to count - 1, line i at (2, 14 i + 1), clipped to the box from 14 i down.
void DrawRows(vcl::TCanvas& canvas, const vcl::TRect& box, int count,
              const std::function<std::string(int)>& line) {
  for (int i = 0; i < count; ++i) {
    // Row i starts 14 i pixels down, computed in 64 bits and clamped. Each row's clip reaches to
    // the box's bottom, so row 2 starts at 28 and draws its text at (2, 29).
    const std::int64_t top = std::int64_t{kLineStep} * i;
    const vcl::TRect row{box.Left, ClampToInt(top), box.Right, box.Bottom};
    canvas.TextRect(row, 2, ClampToInt(top + 1), line(i));
  }
}

/// The length of the longest display text, or 10 when every one is empty.
std::int64_t LongestOption(const TWlCustomSelect& list) {
  // Measures, in bytes, the text that WlOptionDisplayText returns. The fallback of 10 keeps a list
  // of empty options from shrinking to the 15-pixel margin alone.
  std::size_t longest = 0;
  for (const std::string& line : list.GetOptions().Lines())
    longest = std::max(longest, WlOptionDisplayText(line).size());
  return longest == 0 ? 10 : static_cast<std::int64_t>(longest);
}

}  // namespace

std::string WlOptionDisplayText(const std::string& line) {
  // Both value and text start as the whole line, so whatever WlExtractHiddenValues leaves in text
  // is the line itself; value is not used.
  std::string value = line;
  std::string text = line;
  WlExtractHiddenValues(line, value, text);
  return text;
}

void PaintInputPreview(vcl::TCanvas& canvas, const TWlCustomInputComponent& input) {
  // Taken to 64 bits so that width - 1 and width - 2 cannot overflow before they are clamped.
  const std::int64_t width = input.Width();
  const std::int64_t height = input.Height();
  canvas.Brush().Color = vcl::clWhite;
  canvas.FillRect({1, 1, ClampToInt(width - 1), ClampToInt(height - 1)});
  canvas.Rectangle(0, 0, input.Width(), input.Height());
  canvas.Pen().Color = vcl::clBlack;
  const int right = ClampToInt(width - 2), bottom = ClampToInt(height - 2);
  canvas.Polyline({{1, 1}, {1, bottom}, {right, bottom}, {right, 1}, {1, 1}});
}

void PaintTextFieldPreview(vcl::TCanvas& canvas, const TWlTextInputField& field) {
  // Seven pixels per character of Size at a fixed height of 22: a Size of 20 gives a 140 by 22
  // box.
  PaintTextLike(canvas, field, "MS Sans Serif", field.Size() * 7, 22,
                [&](const vcl::TRect& box) { canvas.TextRect(box, 3, 3, field.Value()); });
}

void PaintTextAreaPreview(vcl::TCanvas& canvas, const TWlTextArea& area) {
  const vcl::TStrings& lines = area.GetValue();
  // Eight pixels per column plus 15, and fourteen per row plus 10: 20 columns and 3 rows give a
  // 175 by 52 box. Only as many lines are drawn as both Rows and the value's line count allow.
  PaintTextLike(canvas, area, "COURIER NEW", ClampToInt(std::int64_t{area.Columns()} * 8 + 15),
                ClampToInt(std::int64_t{area.Rows()} * kLineStep + 10), [&](const vcl::TRect& box) {
                  DrawRows(canvas, box, WlMinimum(area.Rows(), lines.Count()),
                           [&](int i) { return lines[i]; });
                });
}

void PaintListBoxPreview(vcl::TCanvas& canvas, const TWlListBox& list) {
  const vcl::TStrings& options = list.GetOptions();
  // Sized from the longest option at seven pixels a character, plus 15: a longest option of 5
  // gives 50, and an all-empty list gives 85.
  PaintTextLike(canvas, list, "MS Sans Serif", ClampToInt(LongestOption(list) * 7 + 15),
                ClampToInt(std::int64_t{list.ListSize()} * kLineStep + 10),
                [&](const vcl::TRect& box) {
                  DrawRows(canvas, box, WlMinimum(list.ListSize(), options.Count()),
                           [&](int i) { return WlOptionDisplayText(options[i]); });
                });
}

void PaintDropDownPreview(vcl::TCanvas& canvas, const TWlDropDownlist& list) {
  const vcl::TStrings& options = list.GetOptions();
  // The button line, the mark and the box width are all offsets from the text width. A longest
  // option of 6 gives 42: the button line at x 47, the mark from 54 to 56, and a box 62 wide.
  const std::int64_t textWidth = LongestOption(list) * 7;
  const int button = ClampToInt(textWidth + 5);
  const int mark = ClampToInt(textWidth + 12);
  PaintTextLike(
      canvas, list, "MS Sans Serif", ClampToInt(textWidth + 20), 22,
      [&](const vcl::TRect& box) {
        // A Selected past the options (or below them) shows an empty box.
        const int selected = list.Selected();
        if (selected >= 0 && selected < options.Count())
          canvas.TextRect(box, 3, 3, WlOptionDisplayText(options[selected]));
      },
      [&] {
        canvas.MoveTo(button, 1);
        canvas.LineTo(button, 22);
        canvas.Rectangle(mark, 11, ClampToInt(textWidth + 14), 13);
      });
}

void PaintCheckBoxPreview(vcl::TCanvas& canvas, const TWlCheckBox& box) {
  canvas.Brush().Color = box.GetBackGroundColor();
  canvas.FillRect({0, 0, box.Width(), box.Height()});
  canvas.Brush().Color = vcl::clWhite;
  // The check square is filled white from (2, 2) to (15, 15); the inside-frame pen keeps its
  // two-pixel line within that square.
  canvas.FillRect({2, 2, 15, 15});
  canvas.Pen().Width = 2;
  canvas.Pen().Color = vcl::clBlack;
  canvas.Pen().Style = vcl::psInsideFrame;
  canvas.Rectangle(2, 2, 15, 15);
  if (box.Checked()) canvas.Polyline({{6, 8}, {8, 11}, {11, 4}});
  // Pen width and style are reset before PaintOutline, so it starts with a one-pixel solid pen.
  canvas.Pen().Width = 1;
  canvas.Pen().Style = vcl::psSolid;
  PaintOutline(canvas, box);
}

void PaintRadioButtonPreview(vcl::TCanvas& canvas, const TWlRadioButton& button) {
  canvas.Brush().Color = button.GetBackGroundColor();
  canvas.FillRect({0, 0, button.Width(), button.Height()});
  canvas.Pen().Width = 2;
  canvas.Pen().Color = vcl::clBlack;
  canvas.Brush().Color = vcl::clWhite;
  canvas.Pen().Style = vcl::psInsideFrame;
  // An outer circle in a 12-pixel square; a checked button adds a 4-pixel dot at the same centre,
  // (8, 8).
  canvas.Ellipse(2, 2, 14, 14);
  if (button.Checked()) canvas.Ellipse(6, 6, 10, 10);
  canvas.Pen().Style = vcl::psSolid;
  canvas.Pen().Width = 1;
  PaintOutline(canvas, button);
}

}  // namespace webloom
