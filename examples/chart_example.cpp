// chart_example: a CGI program that draws a bar chart and shows it on its page.
//
// The values come from the query string ("values=3,7,2,9", each 0 to 100, at most twelve;
// a fixed set without it). The chart is drawn on a bitmap, written as a GIF file into the
// server's image folder with WlGenerateServerImage, and placed on the page through a
// TWlImage. Under a web server the folder is "images/" in the document root (DOCUMENT_ROOT),
// addressed as "/images/"; charts older than ten minutes are deleted on each request. When
// the chart cannot be written, the page says why (without the server's paths) and the
// details go to standard error, the server's log.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "webloom/content/WlImage.h"
#include "webloom/content/WlText.h"
#include "webloom/core/WlPage.h"
#include "webloom/server/WlCGI.h"
#include "webloom/server/WlServerImages.h"
#include "webloom/text/WlMiscTools.h"
#include "webloom/vcl/Exception.h"
#include "webloom/vcl/Form.h"
#include "webloom/vcl/graphics/Bitmap.h"

using namespace webloom;

namespace {

constexpr int kChartWidth = 200, kChartHeight = 100;

/// The numbers 0 to 100 of a comma-separated list; anything else is left out.
std::vector<int> ParseValues(const std::string& text) {
  std::vector<int> values;
  std::size_t start = 0;
  while (start <= text.size() && values.size() < 12) {
    const std::size_t end = std::min(text.find(',', start), text.size());
    int value = 0;
    const auto result = std::from_chars(text.data() + start, text.data() + end, value);
    if (result.ec == std::errc() && result.ptr == text.data() + end && value >= 0 && value <= 100)
      values.push_back(value);
    start = end + 1;
  }
  return values;
}

/// Bars on a white ground between two axes, each with its value above it.
void DrawChart(vcl::TCanvas& canvas, const std::vector<int>& values) {
  static constexpr vcl::TColor kBars[] = {0x00CC6633, 0x003399FF, 0x0033CC66, 0x00CC3399};
  canvas.Brush().Color = vcl::clWhite;
  canvas.FillRect({0, 0, kChartWidth, kChartHeight});
  canvas.Font().Name = "ARIAL";
  canvas.Font().Height = 12;
  const int baseline = kChartHeight - 6, top = 16, left = 8;
  const int slot = values.empty() ? 0 : (kChartWidth - left - 4) / static_cast<int>(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int x = left + static_cast<int>(i) * slot + 2;
    const int y = baseline - values[i] * (baseline - top) / 100;
    canvas.Brush().Color = kBars[i % 4];
    canvas.Rectangle(x, y, x + slot - 4, baseline + 1);
    const std::string label = std::to_string(values[i]);
    canvas.Brush().Style = vcl::bsClear;
    canvas.TextOut(x + (slot - 4 - canvas.TextWidth(label)) / 2, y - 13, label);
    canvas.Brush().Style = vcl::bsSolid;
  }
  canvas.MoveTo(left, top - 4);
  canvas.LineTo(left, baseline);
  canvas.LineTo(kChartWidth - 2, baseline);
}

}  // namespace

int main() {
  TWlCGI cgi;
  try {
    if (const char* root = std::getenv("DOCUMENT_ROOT"); root && *root) {
      WlSetInternalImagePath(std::string(root) + "/images/");
      WlSetExternalImagePath("/images/");
      WlCleanupTempResources(10, 100);
    }
    std::vector<int> values = ParseValues(cgi.FormVar("values", ""));
    if (values.empty()) values = {35, 80, 55, 20, 95};

    vcl::TBitmap chart(kChartWidth, kChartHeight);
    DrawChart(chart.Canvas(), values);
    // The visitor learns why a chart is missing; where the server keeps its files goes to
    // the server's log only.
    std::string address, failure;
    try {
      address = WlWriteServerImage(chart, 0, 0, false);
    } catch (const EServerImageError& e) {
      std::fprintf(stderr, "chart_example: %s\n", e.Message().c_str());
      failure = e.Reason();
    }

    vcl::TForm form;
    auto* page = vcl::Create<TWlPage>(&form);
    page->SetParent(&form);
    page->SetBounds(0, 0, 240, 160);
    page->SetPageTitle("Chart");
    auto* caption = vcl::Create<TWlText>(&form);
    caption->SetBounds(20, 10, 200, 20);
    caption->SetParent(page);
    if (address.empty()) {
      caption->WriteText(
          vcl::TStringList({"The chart could not be drawn: " + WlEscapeHTML(failure) + "."}));
    } else {
      caption->WriteText(
          vcl::TStringList({"Chart of " + std::to_string(values.size()) + " values"}));
      auto* image = vcl::Create<TWlImage>(&form);
      image->SetBounds(20, 40, kChartWidth, kChartHeight);
      image->SetParent(page);
      image->SetImagePath(address);
    }
    cgi.Send(page->put(nullptr));
  } catch (const vcl::Exception& e) {
    std::fprintf(stderr, "chart_example: %s\n", e.Message().c_str());
    return 1;
  }
  return 0;
}
