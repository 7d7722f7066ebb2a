// WlBrowserCheck: finds elements that the browser draws larger than their rectangles.
#include "webloom/design/WlBrowserCheck.h"

#include <cmath>

#include "webloom/content/WlCustomImage.h"
#include "webloom/content/WlText.h"
#include "webloom/design/WlControlMetrics.h"
#include "webloom/design/WlDesignRecord.h"
#include "webloom/design/WlTextWrap.h"
#include "webloom/forms/WlCheckBox.h"
#include "webloom/forms/WlDropDownlist.h"
#include "webloom/forms/WlListBox.h"
#include "webloom/forms/WlRadioButton.h"
#include "webloom/forms/WlSubmitButton.h"
#include "webloom/forms/WlTextArea.h"
#include "webloom/forms/WlTextInputField.h"
#include "webloom/text/WlMiscTools.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

namespace {

// Gives "1 line" for one and "0 lines" or "3 lines" otherwise.
std::string Lines(long long count) {
  std::string text;
  vcl::AppendInt(text, count);
  return text + (count == 1 ? " line" : " lines");
}

bool Wider(const TWlBoxSize& need, const vcl::TControl& control) {
  return need.Width > control.Width() + WlLayoutUnit;
}
bool Higher(const TWlBoxSize& need, const vcl::TControl& control) {
  return need.Height > control.Height() + WlLayoutUnit;
}
bool TooLarge(const TWlBoxSize& need, const vcl::TControl& control) {
  return Wider(need, control) || Higher(need, control);
}

// "W x H pixels", and how much of the rectangle is missing.
std::string Shortfall(const TWlBoxSize& need, const vcl::TControl& control) {
  // For a 100 x 20 rectangle needing 120.4 x 20 this gives "the rectangle is 100 x 20, 21 too
  // narrow", the shortfall being rounded up like every pixel count.
  std::string text =
      "the rectangle is " + WlPixelsText(control.Width()) + " x " + WlPixelsText(control.Height());
  const bool wider = Wider(need, control), higher = Higher(need, control);
  if (wider) text += ", " + WlPixelsText(need.Width - control.Width()) + " too narrow";
  if (higher)
    text += (wider ? " and " : ", ") + WlPixelsText(need.Height - control.Height()) + " too low";
  return text;
}

void Report(const vcl::TControl& control, const std::string& what, const TWlBoxSize& need,
            const std::string& kind, const std::string& fix, const TWlFindingSink& findings) {
  // The finding carries the name, the kind, the full message, the needed size, the rectangle's
  // size and the fix again on its own.
  findings({WlFindingName(control),
            kind,
            what + " takes " + WlPixelsText(need.Width) + " x " + WlPixelsText(need.Height) +
                " pixels in " + std::string(WlEngineMark) + "; " + Shortfall(need, control) + "; " +
                fix,
            need,
            TWlBoxSize{static_cast<double>(control.Width()), static_cast<double>(control.Height())},
            fix,
            {}});
}

// "make it W pixels wide and H high", for the dimensions that are short.
std::string MakeIt(const TWlBoxSize& need, const vcl::TControl& control) {
  // Both short gives "make it 120 pixels wide and 30 high"; only height short gives "make it 30
  // pixels high", and "pixels" is then written after the height.
  const bool wider = Wider(need, control), higher = Higher(need, control);
  std::string text = "make it ";
  if (wider) text += WlPixelsText(need.Width) + " pixels wide";
  if (wider && higher) text += " and ";
  if (higher) text += WlPixelsText(need.Height) + (wider ? " high" : " pixels high");
  return text;
}

}  // namespace

std::string WlPixelsText(double pixels) {
  std::string text;
  // The small subtraction keeps a value that floating-point error puts just above a whole number
  // from rounding up, so 107.0000001 gives 107 while 106.35 gives 107.
  vcl::AppendInt(text, static_cast<long long>(std::ceil(pixels - 1e-6)));
  return text;
}

TWlTextLayout WlTextLayoutIn(const TWlText& text, const TWlEngine& engine, TWlTextMetrics& metrics,
                             double width) {
  const vcl::TStrings& lines = text.readText();
  const TWlFont& font = text.GetFont();
  TWlTextStyle style{font.PrimaryFont(), WlFontPixelSize(font.GetFontSize()), false, false};
  style.CeilLineMetrics = engine.CeilLineMetrics;
  style.Advances = engine.TextAdvances;
  style.WordsAlone = engine.TextWordsAlone;
  // What put writes inside the FONT tag, the font's own style tags included: a stray </B>
  // in the text ends the font's bold too.
  std::string html = font.Italic() ? "<I>" : "";
  if (font.Bold()) html += "<B>";
  for (int i = 0; i < lines.Count(); ++i) {
    html += lines.Strings(i);
    // Without AutoLineBreak the lines are joined with nothing between them, so the last word of
    // one line and the first of the next become one word.
    if (text.AutoLineBreak()) html += "<br>";
  }
  if (font.Bold()) html += "</B>";
  if (font.Italic()) html += "</I>";
  return WlWrapText(metrics, style, html, width, engine.BreakAfterSlash);
}

void WlCheckTextFit(const TWlText& text, const TWlFitContext& context) {
  const TWlFindingSink& findings = context.Findings;
  const vcl::TStrings& lines = text.readText();
  // Empty text or a rectangle without width produces no finding.
  if (lines.Count() == 0 || text.Width() <= 0) return;
  const TWlFont& font = text.GetFont();
  const TWlTextLayout layout = WlTextLayoutIn(text, context.Engine, context.Metrics, text.Width());
  const std::string name = WlFindingName(text);
  std::string size;
  vcl::AppendInt(size, font.GetFontSize());
  const TWlBoxSize allowed{static_cast<double>(text.Width()), static_cast<double>(text.Height())};

  // A word wider than the cell cannot wrap, so it widens the column whatever the height.
  if (layout.WidestWord > text.Width() + WlLayoutUnit) {
    const std::string fix =
        "make it " + WlPixelsText(layout.WidestWord) + " pixels wide, or break the word";
    findings({name,
              "text-width",
              "the word '" + vcl::Abbreviated(layout.WidestText) + "' of font size " + size +
                  " is " + WlPixelsText(layout.WidestWord) + " pixels wide in " +
                  std::string(WlEngineMark) + "; the width is " + WlPixelsText(text.Width()) +
                  ", so its column widens and the page beside "
                  "it moves; " +
                  fix,
              TWlBoxSize{layout.WidestWord, static_cast<double>(layout.Height)},
              allowed,
              fix,
              {}});
  }
  // The height is compared with no layout-unit tolerance.
  if (layout.Height > text.Height()) {
    std::string what = Lines(layout.Lines);
    if (!text.AutoLineBreak() && lines.Count() > 1) {
      std::string count;
      vcl::AppendInt(count, lines.Count());
      what += " (AutoLineBreak is off, so the " + count + " lines run together)";
    }
    what += " of font size " + size;
    // Each source line ends in a break when AutoLineBreak is on, giving at least lines.Count()
    // lines, and without it the text is one run of at least one line; more lines than that means
    // the text wrapped, e.g. 3 layout lines from 2 source lines.
    if (layout.Lines > (text.AutoLineBreak() ? lines.Count() : 1))
      what += " wrapped at " + WlPixelsText(layout.WrapWidth) + " pixels";
    const std::string fix = "make it " + WlPixelsText(layout.Height) + " pixels high";
    findings({name,
              "text-height",
              what + " need " + WlPixelsText(layout.Height) + " pixels in " +
                  std::string(WlEngineMark) + "; the height is " + WlPixelsText(text.Height()) +
                  "; " + fix,
              TWlBoxSize{layout.WrapWidth, static_cast<double>(layout.Height)},
              allowed,
              fix,
              {}});
  }
}

namespace {

// The file an image path names, relative paths read from folder; "" for addresses that
// are no plain file (with a scheme, or rooted at the web server).
std::string ImageFile(const std::string& path, const std::string& folder) {
  // A leading slash or any colon (a scheme or a drive) means no plain relative file, and nothing
  // is checked.
  if (path.empty() || path[0] == '/' || path.find(':') != std::string::npos) return {};
  // Query and fragment are cut off: "img/a.png?v=2" in folder "site" becomes "site/img/a.png".
  const std::string file = path.substr(0, path.find_first_of("?#"));
  return folder.empty() ? file : folder + "/" + file;
}

void CheckImage(const vcl::TControl& control, const std::string& path, const std::string& what,
                const std::string& folder, const TWlFindingSink& findings) {
  const std::string file = ImageFile(path, folder);
  if (file.empty()) return;
  // When no size is known for the file, no finding is made.
  const std::optional<TWlBoxSize> size = WlImageFileSize(file);
  if (size && TooLarge(*size, control))
    Report(control, what + " '" + vcl::Abbreviated(path) + "'", *size, "image-size",
           MakeIt(*size, control) + (what == "image" ? ", or set Stretch to scale it" : ""),
           findings);
}

}  // namespace

void WlCheckImageFit(const TWlCustomImage& image, const TWlFitContext& context) {
  // A stretched image is scaled to its rectangle, so its file size does not matter.
  if (!image.Stretch())
    CheckImage(image, image.ImagePath(), "image", context.ImageFolder, context.Findings);
}

void WlCheckTextInputFit(const TWlTextInputField& input, const TWlFitContext& context) {
  const TWlBoxSize need = WlTextInputSize(context.Engine, context.Metrics, input.Size());
  if (!TooLarge(need, input)) return;
  std::string fix = MakeIt(need, input);
  // The largest Size that fits the current width, used to offer a setting instead of a resize;
  // with 0 or less no Size is offered.
  const long long fits = WlTextInputSizeFitting(context.Engine, context.Metrics, input.Width());
  if (Wider(need, input) && fits > 0) {
    std::string size;
    vcl::AppendInt(size, fits);
    // The result reads e.g. "set Size to 20 and make it 30 pixels high, or make it 180 pixels wide
    // and 30 high"; the zero width passed to MakeIt keeps the width out of the first clause.
    fix = "set Size to " + size +
          (Higher(need, input) ? " and " + MakeIt({0, need.Height}, input) : "") + ", or " + fix;
  }
  std::string size;
  vcl::AppendInt(size, input.Size());
  Report(input, "a text input of Size " + size, need, "control-size", fix, context.Findings);
}

void WlCheckTextAreaFit(const TWlTextArea& area, const TWlFitContext& context) {
  const TWlBoxSize need =
      WlTextAreaSize(context.Engine, context.Metrics, area.Columns(), area.Rows());
  if (!TooLarge(need, area)) return;
  std::string settings;
  // Column and row counts that fit the current rectangle; each is offered only for a dimension
  // that is short and only when it is positive.
  const long long columns = WlTextAreaColumnsFitting(context.Engine, context.Metrics, area.Width());
  const long long rows = WlTextAreaRowsFitting(context.Engine, context.Metrics, area.Height());
  if (Wider(need, area) && columns > 0) {
    settings += "Columns to ";
    vcl::AppendInt(settings, columns);
  }
  if (Higher(need, area) && rows > 0) {
    settings += settings.empty() ? "Rows to " : " and Rows to ";
    vcl::AppendInt(settings, rows);
  }
  std::string what = "a text area of ";
  vcl::AppendInt(what, area.Columns());
  what += " columns and ";
  vcl::AppendInt(what, area.Rows());
  what += " rows";
  Report(area, what, need, "control-size",
         (settings.empty() ? "" : "set " + settings + ", or ") + MakeIt(need, area),
         context.Findings);
}

void WlCheckListBoxFit(const TWlListBox& list, const TWlFitContext& context) {
  const TWlBoxSize need =
      WlSelectSize(context.Engine, context.Metrics, list.GetOptions(), list.ListSize());
  if (!TooLarge(need, list)) return;
  std::string what = "a list box of ";
  vcl::AppendInt(what, list.ListSize());
  // A list box of size 1 is measured like a drop-down list, and the message says so.
  what += list.ListSize() == 1 ? " line (shown as a drop-down list)" : " lines";
  Report(list, what, need, "control-size",
         MakeIt(need, list) + (Wider(need, list) ? ", or shorten the options" : ""),
         context.Findings);
}

void WlCheckDropDownFit(const TWlDropDownlist& drop, const TWlFitContext& context) {
  // A drop-down list is measured as a select of one line.
  const TWlBoxSize need = WlSelectSize(context.Engine, context.Metrics, drop.GetOptions(), 1);
  if (!TooLarge(need, drop)) return;
  Report(drop, "a drop-down list", need, "control-size",
         MakeIt(need, drop) + (Wider(need, drop) ? ", or shorten the options" : ""),
         context.Findings);
}

void WlCheckSubmitFit(const TWlSubmitButton& submit, const TWlFitContext& context) {
  // An image button is judged by its image file, not by its caption.
  if (!submit.imagepath().empty()) {
    CheckImage(submit, submit.imagepath(), "an image button", context.ImageFolder,
               context.Findings);
    return;
  }
  const TWlBoxSize need = WlSubmitSize(context.Engine, context.Metrics, submit.value());
  if (!TooLarge(need, submit)) return;
  Report(submit, "a submit button", need, "control-size",
         MakeIt(need, submit) + (Wider(need, submit) ? ", or shorten the caption" : ""),
         context.Findings);
}

void WlCheckCheckBoxFit(const TWlCheckBox& box, const TWlFitContext& context) {
  // Check boxes and radio buttons take a fixed size from the engine, whatever they hold.
  const TWlBoxSize need = context.Engine.CheckBox;
  if (TooLarge(need, box))
    Report(box, "a check box", need, "control-size", MakeIt(need, box), context.Findings);
}

void WlCheckRadioButtonFit(const TWlRadioButton& radio, const TWlFitContext& context) {
  const TWlBoxSize need = context.Engine.RadioButton;
  if (TooLarge(need, radio))
    Report(radio, "a radio button", need, "control-size", MakeIt(need, radio), context.Findings);
}

void WlCheckBrowserFit(const vcl::TComponent& component, const TWlEngine& engine,
                       TWlTextMetrics& metrics, const std::string& imageFolder,
                       const TWlFindingSink& findings) {
  // A component without a design-time record, or whose record has no check, gets no findings.
  if (const TWlDesignRecord* record = WlCheckRecordOf(component))
    record->Check(component, {engine, metrics, imageFolder, findings});
}

}  // namespace webloom
