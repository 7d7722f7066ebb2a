// optimizer_bench: the style optimizer on a page of many texts.
//
// One iteration writes the classes of one page: 5,000 getClassName calls over a given
// number of distinct styles (each style used by an equal share of the texts, in turn), then
// the style sheet. Fonts are built before the timed loop, as a page's texts hold them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "webloom/style/WlOptimizer.h"

namespace {

using webloom::TWlFont;

std::vector<std::unique_ptr<TWlFont>> MakeStyles(int count) {
  std::vector<std::unique_ptr<TWlFont>> fonts;
  for (int i = 0; i < count; ++i) {
    auto font = std::make_unique<TWlFont>();
    font->SetPrimaryFont(i % 2 ? "ARIAL" : "Verdana");
    font->SetFontSize(i % 6 + 1);
    font->SetColor(static_cast<vcl::TColor>(i * 0x010203));
    font->SetBold(i % 3 == 0);
    fonts.push_back(std::move(font));
  }
  return fonts;
}

void BM_PageOf5000Texts(benchmark::State& state) {
  constexpr int kTexts = 5000;
  const auto fonts = MakeStyles(static_cast<int>(state.range(0)));
  webloom::TWlOptimizer optimizer;
  std::size_t sheetSize = 0;
  for (auto _ : state) {
    for (int i = 0; i < kTexts; ++i) {
      benchmark::DoNotOptimize(optimizer.getClassName(
          *fonts[static_cast<std::size_t>(i) % fonts.size()], vcl::clWhite, webloom::taLeft));
    }
    const std::string sheet = optimizer.getClassDescriptions();  // resets the list
    sheetSize = sheet.size();
    benchmark::DoNotOptimize(sheet.data());
  }
  state.counters["sheet_bytes"] = static_cast<double>(sheetSize);
  state.SetItemsProcessed(state.iterations() * kTexts);
}

}  // namespace

// 50 styles is the typical page; 500 and 5,000 show that the cost grows with the number of
// texts, not with texts times styles.
BENCHMARK(BM_PageOf5000Texts)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);
