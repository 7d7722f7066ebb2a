// layout_bench: speed and memory of a container's table layout.
//
// Three layouts on one panel: (a) 2,000 children on an aligned 50 x 40 grid, (b) 2,000
// and (c) 10,000 children at scattered, non-overlapping positions, each in a row band
// and a column band of its own (about 4,000 and 20,000 bands on each axis). Reports
// bytes of HTML per second and the process's peak resident memory.
//
// Each layout has a floor beside it (BM_Floor...): the same bytes appended into one string
// from a precomputed list of rows and cells (text, and attribute values written in decimal
// as the layout writes them), with no layout decision left. A layout's time
// divided by its floor's is the figure that carries between machines.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "webloom/core/WlPanel.h"
#include "webloom/vcl/StrUtils.h"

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

// One piece of a cell: text, then (when HasNumber) an attribute value written in decimal.
struct TPiece {
  std::string Text;
  long long Number = 0;
  bool HasNumber = false;
};
using TCell = std::vector<TPiece>;
using TRow = std::vector<TCell>;

// A cell's HTML as pieces: each "=" followed by digits ends a piece with that number.
TCell Pieces(const std::string& html) {
  TCell cell(1);
  for (size_t i = 0; i < html.size(); ++i) {
    cell.back().Text += html[i];
    if (html[i] != '=' || i + 1 >= html.size() || html[i + 1] < '0' || html[i + 1] > '9') continue;
    long long number = 0;
    while (i + 1 < html.size() && html[i + 1] >= '0' && html[i + 1] <= '9')
      number = number * 10 + (html[++i] - '0');
    cell.back().Number = number;
    cell.back().HasNumber = true;
    cell.emplace_back();
  }
  return cell;
}

// The layout's HTML as rows of cells: cut before each "<TR" and "<TD".
std::vector<TRow> RowsAndCells(const std::string& html) {
  std::vector<TRow> rows(1);
  size_t start = 0;
  for (size_t at = html.find('<', 1); at != std::string::npos; at = html.find('<', at + 1)) {
    const bool row = html.compare(at, 3, "<TR") == 0, cell = html.compare(at, 3, "<TD") == 0;
    if (!row && !cell) continue;
    rows.back().push_back(Pieces(html.substr(start, at - start)));
    if (row) rows.emplace_back();
    start = at;
  }
  rows.back().push_back(Pieces(html.substr(start)));
  return rows;
}

// Writes the rows into html as a layout writes its table, without deciding anything.
void AppendRows(std::string& html, const std::vector<TRow>& rows) {
  for (const TRow& row : rows)
    for (const TCell& cell : row)
      for (const TPiece& piece : cell) {
        html += piece.Text;
        if (piece.HasNumber) vcl::AppendInt(html, piece.Number);
      }
}

void RunFloor(benchmark::State& state, Layout& layout) {
  const std::string expected = layout.panel.put(nullptr);
  const std::vector<TRow> rows = RowsAndCells(expected);
  std::string check;
  AppendRows(check, rows);
  if (check != expected) {
    std::fprintf(stderr, "layout_bench: the floor writes other bytes than the layout\n");
    std::abort();
  }
  for (auto _ : state) {
    std::string html;
    AppendRows(html, rows);
    benchmark::DoNotOptimize(html.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(expected.size()) * state.iterations());
  state.counters["html_bytes"] = static_cast<double>(expected.size());
}

void BM_AlignedGrid2000(benchmark::State& state) {
  auto layout = AlignedGrid(50, 40);
  RunLayout(state, *layout);
}
BENCHMARK(BM_AlignedGrid2000)->Unit(benchmark::kMillisecond);

void BM_FloorAlignedGrid2000(benchmark::State& state) {
  auto layout = AlignedGrid(50, 40);
  RunFloor(state, *layout);
}
BENCHMARK(BM_FloorAlignedGrid2000)->Unit(benchmark::kMillisecond);

void BM_Scattered2000(benchmark::State& state) {
  auto layout = Scattered(2000);
  RunLayout(state, *layout);
}
BENCHMARK(BM_Scattered2000)->Unit(benchmark::kMillisecond);

void BM_FloorScattered2000(benchmark::State& state) {
  auto layout = Scattered(2000);
  RunFloor(state, *layout);
}
BENCHMARK(BM_FloorScattered2000)->Unit(benchmark::kMillisecond);

void BM_Scattered10000(benchmark::State& state) {
  auto layout = Scattered(10000);
  RunLayout(state, *layout);
}
BENCHMARK(BM_Scattered10000)->Unit(benchmark::kMillisecond);

void BM_FloorScattered10000(benchmark::State& state) {
  auto layout = Scattered(10000);
  RunFloor(state, *layout);
}
BENCHMARK(BM_FloorScattered10000)->Unit(benchmark::kMillisecond);

}  // namespace
