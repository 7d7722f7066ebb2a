// layout_bench: speed and memory of a container's table layout.
//
// Three layouts on one panel: (a) 2,000 children on an aligned 50 x 40 grid, (b) 2,000
// and (c) 10,000 children at scattered, non-overlapping positions, each in a row band
// and a column band of its own (about 4,000 and 20,000 bands on each axis). Reports
// bytes of HTML per second and the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "webloom/core/WlPanel.h"

namespace {

using webloom::TWlPanel;

// An element whose put writes a fixed piece of HTML, as a small text element would.
class TBenchElement : public webloom::TWlVisibleComponent {
 public:
  std::string put(webloom::TWlCustomOptimizer*) override {
    return PutFramed([](std::string& html) {
      html += "<FONT FACE=\"Arial\" SIZE=2 COLOR=\"#000080\">Catalogue item</FONT>";
    });
  }
};

struct Layout {
  TWlPanel panel;
  std::vector<std::unique_ptr<TBenchElement>> children;

  void Add(int left, int top, int width, int height) {
    auto child = std::make_unique<TBenchElement>();
    child->SetBounds(left, top, width, height);
    child->SetParent(&panel);
    children.push_back(std::move(child));
  }
};

// columns x rows children of 16 x 16 pixels on a 20-pixel pitch.
std::unique_ptr<Layout> AlignedGrid(int columns, int rows) {
  auto layout = std::make_unique<Layout>();
  layout->panel.SetBounds(1, 1, 10 + columns * 20, 10 + rows * 20);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) layout->Add(10 + x * 20, 10 + y * 20, 16, 16);
  return layout;
}

// count children of 10 x 10 pixels, child k in column slot k and a shuffled row slot.
std::unique_ptr<Layout> Scattered(int count) {
  auto layout = std::make_unique<Layout>();
  layout->panel.SetBounds(1, 1, 10 + count * 20, 10 + count * 20);
  std::vector<int> rows(static_cast<size_t>(count));
  std::iota(rows.begin(), rows.end(), 0);
  std::shuffle(rows.begin(), rows.end(), std::mt19937(7));
  for (int k = 0; k < count; ++k)
    layout->Add(10 + k * 20, 10 + rows[static_cast<size_t>(k)] * 20, 10, 10);
  return layout;
}

double PeakRssMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

void RunLayout(benchmark::State& state, Layout& layout) {
  size_t bytes = 0;
  for (auto _ : state) {
    std::string html = layout.panel.put(nullptr);
    bytes = html.size();
    benchmark::DoNotOptimize(html.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["html_bytes"] = static_cast<double>(bytes);
  state.counters["peak_rss_MB"] = PeakRssMB();
}

void BM_AlignedGrid2000(benchmark::State& state) {
  auto layout = AlignedGrid(50, 40);
  RunLayout(state, *layout);
}
BENCHMARK(BM_AlignedGrid2000)->Unit(benchmark::kMillisecond);

void BM_Scattered2000(benchmark::State& state) {
  auto layout = Scattered(2000);
  RunLayout(state, *layout);
}
BENCHMARK(BM_Scattered2000)->Unit(benchmark::kMillisecond);

void BM_Scattered10000(benchmark::State& state) {
  auto layout = Scattered(10000);
  RunLayout(state, *layout);
}
BENCHMARK(BM_Scattered10000)->Unit(benchmark::kMillisecond);

}  // namespace
