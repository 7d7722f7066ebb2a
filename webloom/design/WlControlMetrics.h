// WlControlMetrics: the sizes browser engines give form controls and pictures.
//
// Form controls are drawn by the browser at sizes of their own, whatever rectangle the
// designer gave them; a control larger than its rectangle grows its table cell and moves
// the page around it. Each engine has a table of its own rules: the faces it asks
// fontconfig for, the font sizes of its controls, their padding, borders and scroll bars,
// and how it reads a face's average character width. The sizes follow from those rules
// and the metrics of the faces installed, as the space each control takes in its cell,
// margins included.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "webloom/design/WlTextMetrics.h"
#include "webloom/vcl/Strings.h"

namespace webloom {

/// A width and height in pixels.
struct TWlBoxSize {
  double Width = 0;
  double Height = 0;
};

/// How an engine takes the width of "a character" that sizes text inputs and areas.
enum class TWlCharWidth {
  /// The face's average width rounded to a pixel, unless it is the average of wide CJK
  /// glyphs; then the advance of '0' (Chromium).
  Average,
  /// The advance of '0' in 1/60 pixels (Firefox's text inputs).
  Zero,
  /// The advance of '0' in 1/60 pixels for a fixed-pitch face; for any other, the larger of
  /// the average and '0', rounded up to a pixel (Firefox's text areas).
  ZeroOrAverageUp,
  /// The advance of '0' rounded to a pixel (WebKit).
  ZeroRounded,
};

/// One browser engine's rules for sizing controls and setting text. A fourth engine is one
/// more table of these.
struct TWlEngine {
  std::string_view Name;   ///< as --browser and the JSON name it: "chromium"
  std::string_view Title;  ///< as findings name it: "Chromium"
  /// Text on the page: whether line heights round ascent and descent up (and drop the gap),
  /// how glyph advances are rounded, whether words are shaped alone (no kerning across a
  /// blank), whether a line may break after a slash.
  bool CeilLineMetrics;
  TWlAdvances TextAdvances;
  bool TextWordsAlone;
  bool BreakAfterSlash;
  /// The face and size of controls other than text areas, and of text areas.
  TWlTextStyle Control, Area;
  /// Text inputs: the character rule, width beyond SIZE characters, and whether the box
  /// width of the face less a character is added; the height beyond a line.
  TWlCharWidth InputChar;
  double InputExtraWidth;
  bool InputAddsBoxWidth;
  double InputExtraHeight;
  /// Text areas: the character rule, width beyond the columns (borders, padding, scroll
  /// bar), what a face that is not fixed-pitch adds, and the height beyond the rows.
  TWlCharWidth AreaChar;
  double AreaExtraWidth, AreaProportionalExtra, AreaExtraHeight;
  /// Drop-down lists: whether labels are measured word by word (no kerning across a blank),
  /// the width beyond the widest label (arrow, padding) and the height beyond a line.
  bool LabelsByWord;
  double DropExtraWidth, DropExtraHeight;
  /// List boxes: width beyond the widest label, and with no option at all; each line's
  /// height beyond the font's line, with options and without; height beyond the lines.
  double ListExtraWidth, EmptyListWidth, ListLineExtra, EmptyListLineExtra, ListExtraHeight;
  /// Submit buttons: width beyond the caption, height beyond a line.
  double SubmitExtraWidth, SubmitExtraHeight;
  /// Check boxes and radio buttons, margins included.
  TWlBoxSize CheckBox, RadioButton;
  /// Whether a column loses its WIDTH when a cell of that column alone holds more than the
  /// width on one line (a text that wraps), as WebKit's tables do in the quirks mode of
  /// HTML 3.2 pages; such columns then share their width by the length of their content.
  bool WrappedCellFreesColumn = false;
};

/// The engines the check knows, in the order findings name them.
std::span<const TWlEngine> WlEngines();
/// The engine of that name; null when there is none.
const TWlEngine* WlEngineNamed(std::string_view name);

/// A text input of SIZE size (0: the browser's 20).
TWlBoxSize WlTextInputSize(const TWlEngine& engine, TWlTextMetrics& metrics, long long size);
/// The SIZE of the widest text input that fits width; 0 when none does.
long long WlTextInputSizeFitting(const TWlEngine& engine, TWlTextMetrics& metrics, double width);

/// A text area of columns x rows (0 or less: the browser's 20 and 2).
TWlBoxSize WlTextAreaSize(const TWlEngine& engine, TWlTextMetrics& metrics, long long columns,
                          long long rows);
/// The most columns (rows) whose text area fits width (height); 0 when none does.
long long WlTextAreaColumnsFitting(const TWlEngine& engine, TWlTextMetrics& metrics, double width);
long long WlTextAreaRowsFitting(const TWlEngine& engine, TWlTextMetrics& metrics, double height);

/// A SELECT with these option lines ("value=text"); listSize 1 or less is a drop-down list.
TWlBoxSize WlSelectSize(const TWlEngine& engine, TWlTextMetrics& metrics,
                        const vcl::TStrings& options, long long listSize);

/// A text submit button with this caption (blanks kept as written).
TWlBoxSize WlSubmitSize(const TWlEngine& engine, TWlTextMetrics& metrics, std::string_view caption);

/// The pixel size of a GIF, PNG or JPEG file; none when it cannot be read or is none of
/// these.
std::optional<TWlBoxSize> WlImageFileSize(const std::string& path);

}  // namespace webloom
