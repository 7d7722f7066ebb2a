// WlControlMetrics: the sizes a browser gives form controls and pictures.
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

// Measured: a text input is 8 pixels per character of SIZE plus 17 (borders, padding),
// 21 high; a text area's character is 8.0253 pixels (its width rounded up) plus 21
// (borders, padding, scroll bar), a row 15 pixels plus 6.
constexpr double kInputCharWidth = 8, kInputExtra = 17, kInputHeight = 21;
constexpr double kAreaCharWidth = 8.0253, kAreaExtraWidth = 21, kAreaRowHeight = 15,
                 kAreaExtraHeight = 6;
// A drop-down list is its widest label plus 22 (arrow, padding) rounded up, 19 high; a list
// box is its widest label plus 6, 17 pixels a line plus 2, or 2 wide and 16 a line when
// it has no option. A submit button is its caption plus 16, 21 high.
constexpr double kDropDownExtra = 22, kDropDownHeight = 19, kListExtra = 6, kListLine = 17,
                 kEmptyListLine = 16, kListBorder = 2, kSubmitExtra = 16, kSubmitHeight = 21;

const TWlTextStyle& ControlFont() {
  static const TWlTextStyle kFont{"Arial", 40.0 / 3, false, false};
  return kFont;
}

// The browser sizes a drop-down list from its labels measured word by word: each word
// shaped alone, so no kerning reaches across a blank. A list box shows its labels as
// text on the page is shown, shaped as a whole run.
double LabelWidth(TWlTextMetrics& metrics, const std::string& label) {
  double width = 0;
  size_t start = 0;
  for (size_t blank; (blank = label.find(' ', start)) != std::string::npos; start = blank + 1)
    width += metrics.Width(ControlFont(), std::string_view(label).substr(start, blank - start)) +
             metrics.Width(ControlFont(), " ");
  return width + metrics.Width(ControlFont(), std::string_view(label).substr(start));
}

}  // namespace

TWlBoxSize WlTextInputSize(long long size) {
  if (size <= 0) size = 20;
  return {kInputCharWidth * static_cast<double>(size) + kInputExtra, kInputHeight};
}

long long WlTextInputSizeFitting(double width) {
  return std::max(0LL, static_cast<long long>(std::floor((width - kInputExtra) / kInputCharWidth)));
}

TWlBoxSize WlTextAreaSize(long long columns, long long rows) {
  if (columns <= 0) columns = 20;
  if (rows <= 0) rows = 2;
  return {std::ceil(kAreaCharWidth * static_cast<double>(columns)) + kAreaExtraWidth,
          kAreaRowHeight * static_cast<double>(rows) + kAreaExtraHeight};
}

long long WlTextAreaColumnsFitting(double width) {
  long long columns =
      std::max(0LL, static_cast<long long>((width - kAreaExtraWidth) / kAreaCharWidth));
  while (columns > 0 && WlTextAreaSize(columns, 1).Width > width) --columns;
  return columns;
}

long long WlTextAreaRowsFitting(double height) {
  return std::max(0LL,
                  static_cast<long long>(std::floor((height - kAreaExtraHeight) / kAreaRowHeight)));
}

TWlBoxSize WlSelectSize(TWlTextMetrics& metrics, const vcl::TStrings& options, long long listSize) {
  const bool dropDown = listSize <= 1;
  double widest = 0;
  for (int i = 0; i < options.Count(); ++i) {
    std::string value = options.Strings(i), text = options.Strings(i);
    WlExtractHiddenValues(options.Strings(i), value, text);
    const std::string label = WlShownText(text);
    widest = std::max(widest,
                      dropDown ? LabelWidth(metrics, label) : metrics.Width(ControlFont(), label));
  }
  if (dropDown) return {std::ceil(widest + kDropDownExtra - 1e-6), kDropDownHeight};
  const double lines = static_cast<double>(listSize);
  if (options.Count() == 0) return {kListBorder, kEmptyListLine * lines + kListBorder};
  return {widest + kListExtra, kListLine * lines + kListBorder};
}

TWlBoxSize WlSubmitSize(TWlTextMetrics& metrics, std::string_view caption) {
  return {metrics.Width(ControlFont(), caption) + kSubmitExtra, kSubmitHeight};
}

TWlBoxSize WlCheckBoxSize() { return {20, 19}; }
TWlBoxSize WlRadioButtonSize() { return {21, 16}; }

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
