// WlControlMetrics: the sizes browser engines give form controls and pictures.
#include "webloom/design/WlControlMetrics.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "webloom/design/WlTextWrap.h"
#include "webloom/text/WlMiscTools.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

namespace {

// Measured in each engine with tests/browser/measure.js under two monospace faces
// (docs/previews.md tells how): the faces each asks for, its padding, borders and scroll
// bars, and which width of the face sizes a text input or area.
constexpr double kFontSizeOfControls = 40.0 / 3;  // 10 points
const TWlEngine kEngines[] = {
    {.Name = "chromium",
     .Title = "Chromium",
     .CeilLineMetrics = false,
     .TextAdvances = TWlAdvances::Exact,
     .TextWordsAlone = false,
     .BreakAfterSlash = false,
     // Controls in Arial at 13.33 pixels; text areas in the monospace face, whose '0' is
     // measured at 13.33 (8.0253 a column in DejaVu Sans Mono, not 8.0273).
     .Control = {"Arial", kFontSizeOfControls},
     .Area = {"monospace", 13.33},
     // Inputs: 2 padding and 2 border a side, and the face's box less a character.
     .InputChar = TWlCharWidth::Average,
     .InputExtraWidth = 8,
     .InputAddsBoxWidth = true,
     .InputExtraHeight = 6,
     // Areas: 2 padding and 1 border a side, a 15 pixel scroll bar.
     .AreaChar = TWlCharWidth::Average,
     .AreaExtraWidth = 21,
     .AreaProportionalExtra = 0,
     .AreaExtraHeight = 6,
     .LabelsByWord = true,
     .DropExtraWidth = 22,
     .DropExtraHeight = 4,
     .ListExtraWidth = 6,
     .EmptyListWidth = 2,
     .ListLineExtra = 2,
     .EmptyListLineExtra = 1,
     .ListExtraHeight = 2,
     .SubmitExtraWidth = 16,
     .SubmitExtraHeight = 6,
     .CheckBox = {20, 19},
     .RadioButton = {21, 16}},
    {.Name = "firefox",
     .Title = "Firefox",
     .CeilLineMetrics = true,
     .TextAdvances = TWlAdvances::AppUnits,
     .TextWordsAlone = true,
     .BreakAfterSlash = true,
     // Controls in the sans-serif face at 13.33 pixels, text areas in monospace at 12.
     .Control = {"sans-serif", kFontSizeOfControls, false, false, TWlAdvances::AppUnits, true},
     .Area = {"monospace", 12, false, false, TWlAdvances::Exact, true},
     // Inputs: 2 padding and 2 border a side and 13 more; areas 2 and 2, a 12 pixel scroll
     // bar, and 12 more for a face that is not fixed-pitch.
     .InputChar = TWlCharWidth::Zero,
     .InputExtraWidth = 21,
     .InputAddsBoxWidth = false,
     .InputExtraHeight = 6,
     .AreaChar = TWlCharWidth::ZeroOrAverageUp,
     .AreaExtraWidth = 20,
     .AreaProportionalExtra = 12,
     .AreaExtraHeight = 8,
     .LabelsByWord = true,
     .DropExtraWidth = 30,
     .DropExtraHeight = 6,
     .ListExtraWidth = 24,
     .EmptyListWidth = 16,
     .ListLineExtra = 4,
     .EmptyListLineExtra = 0,
     .ListExtraHeight = 6,
     .SubmitExtraWidth = 12,
     .SubmitExtraHeight = 6,
     .CheckBox = {21, 20},
     .RadioButton = {22, 17}},
    {.Name = "webkit",
     .Title = "WebKit",
     .CeilLineMetrics = false,
     .TextAdvances = TWlAdvances::WholePixels,
     .TextWordsAlone = true,
     .BreakAfterSlash = false,
     // Every control in the desktop's face ("Sans") at 13 pixels, advances in whole pixels,
     // as text on the page.
     .Control = {"Sans", 13, false, false, TWlAdvances::WholePixels, false},
     .Area = {"Sans", 13, false, false, TWlAdvances::WholePixels, false},
     .InputChar = TWlCharWidth::ZeroRounded,
     .InputExtraWidth = 11,
     .InputAddsBoxWidth = false,
     .InputExtraHeight = 6,
     // Areas: 2 padding and 1 border a side, no scroll bar until one is needed.
     .AreaChar = TWlCharWidth::ZeroRounded,
     .AreaExtraWidth = 6,
     .AreaProportionalExtra = 0,
     .AreaExtraHeight = 6,
     .LabelsByWord = false,
     .DropExtraWidth = 28,
     .DropExtraHeight = 12,
     .ListExtraWidth = 27,
     .EmptyListWidth = 27,
     .ListLineExtra = 1,
     .EmptyListLineExtra = 1,
     .ListExtraHeight = 1,
     .SubmitExtraWidth = 16,
     .SubmitExtraHeight = 9,
     .CheckBox = {16, 18},
     .RadioButton = {16, 18},
     .WrappedCellFreesColumn = true},
};

double AppUnits(double pixels) { return std::round(pixels * 60) / 60; }

double CharWidth(TWlCharWidth rule, const TWlFaceMetrics& face) {
  switch (rule) {
    case TWlCharWidth::Average:
      // A face whose average is that of wide CJK glyphs is measured by its '0'.
      if (std::abs(face.AverageWidth - face.WideGlyphWidth) < 1e-9) return face.ZeroWidth;
      return std::round(face.AverageWidth);
    case TWlCharWidth::Zero:
      return AppUnits(face.ZeroWidth);
    case TWlCharWidth::ZeroOrAverageUp:
      if (std::abs(face.MaxAdvance - face.ZeroWidth) <= 1)
        return std::ceil(face.ZeroWidth * 60 - 1e-6) / 60;
      return std::ceil(std::max(face.AverageWidth, face.ZeroWidth) - 1e-6);
    case TWlCharWidth::ZeroRounded:
      return std::round(face.ZeroWidth);
  }
  return face.ZeroWidth;
}

// The font of controls with the engine's rounding of line heights.
TWlTextStyle Styled(const TWlTextStyle& style, const TWlEngine& engine) {
  TWlTextStyle styled = style;
  styled.CeilLineMetrics = engine.CeilLineMetrics;
  return styled;
}

double InputCharWidth(const TWlEngine& engine, TWlTextMetrics& metrics) {
  return CharWidth(engine.InputChar, metrics.FaceMetrics(engine.Control));
}

// What an input adds to its characters: borders, padding, and for Chromium the face's box
// less a character.
double InputExtraWidth(const TWlEngine& engine, TWlTextMetrics& metrics) {
  double extra = engine.InputExtraWidth;
  if (engine.InputAddsBoxWidth) {
    const TWlFaceMetrics face = metrics.FaceMetrics(engine.Control);
    const double character = CharWidth(engine.InputChar, face);
    if (std::abs(face.AverageWidth - face.WideGlyphWidth) >= 1e-9)
      extra += std::round(face.BoxWidth) - character;
  }
  return extra;
}

double AreaExtraWidth(const TWlEngine& engine, const TWlFaceMetrics& face) {
  const bool fixedPitch = std::abs(face.MaxAdvance - face.ZeroWidth) <= 1;
  return engine.AreaExtraWidth + (fixedPitch ? 0 : engine.AreaProportionalExtra);
}

// The browser sizes some labels word by word: each word shaped alone, so no kerning
// reaches across a blank. Others shape the label as a whole run.
double LabelWidth(const TWlEngine& engine, TWlTextMetrics& metrics, const std::string& label) {
  TWlTextStyle style = engine.Control;
  style.WordsAlone = engine.LabelsByWord;
  return metrics.Width(style, label);
}

}  // namespace

std::span<const TWlEngine> WlEngines() { return kEngines; }

const TWlEngine* WlEngineNamed(std::string_view name) {
  for (const TWlEngine& engine : kEngines)
    if (engine.Name == name) return &engine;
  return nullptr;
}

TWlBoxSize WlTextInputSize(const TWlEngine& engine, TWlTextMetrics& metrics, long long size) {
  if (size <= 0) size = 20;
  const double character = InputCharWidth(engine, metrics);
  return {
      std::ceil(character * static_cast<double>(size) - 1e-6) + InputExtraWidth(engine, metrics),
      metrics.LineHeight(Styled(engine.Control, engine)) + engine.InputExtraHeight};
}

long long WlTextInputSizeFitting(const TWlEngine& engine, TWlTextMetrics& metrics, double width) {
  const double character = InputCharWidth(engine, metrics);
  if (character <= 0) return 0;
  long long size =
      std::max(0LL, static_cast<long long>((width - InputExtraWidth(engine, metrics)) / character));
  while (size > 0 && WlTextInputSize(engine, metrics, size).Width > width) --size;
  return size;
}

TWlBoxSize WlTextAreaSize(const TWlEngine& engine, TWlTextMetrics& metrics, long long columns,
                          long long rows) {
  if (columns <= 0) columns = 20;
  if (rows <= 0) rows = 2;
  const TWlFaceMetrics face = metrics.FaceMetrics(engine.Area);
  return {std::ceil(CharWidth(engine.AreaChar, face) * static_cast<double>(columns) - 1e-6) +
              AreaExtraWidth(engine, face),
          metrics.LineHeight(Styled(engine.Area, engine)) * static_cast<double>(rows) +
              engine.AreaExtraHeight};
}

long long WlTextAreaColumnsFitting(const TWlEngine& engine, TWlTextMetrics& metrics, double width) {
  const TWlFaceMetrics face = metrics.FaceMetrics(engine.Area);
  const double character = CharWidth(engine.AreaChar, face);
  if (character <= 0) return 0;
  long long columns =
      std::max(0LL, static_cast<long long>((width - AreaExtraWidth(engine, face)) / character));
  while (columns > 0 && WlTextAreaSize(engine, metrics, columns, 1).Width > width) --columns;
  return columns;
}

long long WlTextAreaRowsFitting(const TWlEngine& engine, TWlTextMetrics& metrics, double height) {
  const int line = metrics.LineHeight(Styled(engine.Area, engine));
  if (line <= 0) return 0;
  return std::max(0LL,
                  static_cast<long long>(std::floor((height - engine.AreaExtraHeight) / line)));
}

TWlBoxSize WlSelectSize(const TWlEngine& engine, TWlTextMetrics& metrics,
                        const vcl::TStrings& options, long long listSize) {
  const bool dropDown = listSize <= 1;
  double widest = 0;
  for (int i = 0; i < options.Count(); ++i) {
    std::string value = options.Strings(i), text = options.Strings(i);
    WlExtractHiddenValues(options.Strings(i), value, text);
    const std::string label = WlShownText(text);
    widest = std::max(widest, dropDown ? LabelWidth(engine, metrics, label)
                                       : metrics.Width(engine.Control, label));
  }
  const double line = metrics.LineHeight(Styled(engine.Control, engine));
  if (dropDown)
    return {std::ceil(widest + engine.DropExtraWidth - 1e-6), line + engine.DropExtraHeight};
  const double lines = static_cast<double>(listSize);
  if (options.Count() == 0)
    return {engine.EmptyListWidth,
            (line + engine.EmptyListLineExtra) * lines + engine.ListExtraHeight};
  // An engine that sets labels in whole pixels gives the list box whole pixels too.
  const double width = widest + engine.ListExtraWidth;
  return {engine.Control.Advances == TWlAdvances::WholePixels ? std::ceil(width - 1e-6) : width,
          (line + engine.ListLineExtra) * lines + engine.ListExtraHeight};
}

TWlBoxSize WlSubmitSize(const TWlEngine& engine, TWlTextMetrics& metrics,
                        std::string_view caption) {
  return {metrics.Width(engine.Control, caption) + engine.SubmitExtraWidth,
          metrics.LineHeight(Styled(engine.Control, engine)) + engine.SubmitExtraHeight};
}

std::optional<TWlBoxSize> WlImageFileSize(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<unsigned char> head(64 * 1024);
  file.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(file.gcount()));
  auto u16be = [&](size_t at) { return head[at] << 8 | head[at + 1]; };
  auto u32be = [&](size_t at) {
    return static_cast<unsigned long>(u16be(at)) << 16 | static_cast<unsigned long>(u16be(at + 2));
  };
  const size_t n = head.size();
  if (n >= 10 && head[0] == 'G' && head[1] == 'I' && head[2] == 'F')
    return TWlBoxSize{static_cast<double>(head[6] | head[7] << 8),
                      static_cast<double>(head[8] | head[9] << 8)};
  static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (n >= 24 && std::equal(std::begin(kPng), std::end(kPng), head.begin()) &&
      std::equal(head.begin() + 12, head.begin() + 16, "IHDR"))
    return TWlBoxSize{static_cast<double>(u32be(16)), static_cast<double>(u32be(20))};
  if (n >= 4 && head[0] == 0xFF && head[1] == 0xD8) {
    // JPEG: walk the segments to the first start-of-frame marker.
    for (size_t at = 2; at + 9 < n;) {
      if (head[at] != 0xFF) return std::nullopt;
      const int marker = head[at + 1];
      if (marker == 0xFF) {
        ++at;
        continue;
      }
      const bool frame =
          marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
      if (frame)
        return TWlBoxSize{static_cast<double>(u16be(at + 7)), static_cast<double>(u16be(at + 5))};
      const size_t length = static_cast<size_t>(u16be(at + 2));
      if (length < 2) return std::nullopt;
      at += 2 + length;
    }
  }
  return std::nullopt;
}

}  // namespace webloom
