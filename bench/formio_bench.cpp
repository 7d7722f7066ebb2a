// formio_bench: loading stored forms and rendering their page.
//
// The form is a page holding panels of ten rows of small text elements, written by the
// form writer, so every component carries all its published properties as a designer
// stores them. Load is measured at two sizes to show that it grows linearly with the
// file; load plus render is measured at 10,000 components.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "webloom/content/WlText.h"
#include "webloom/core/WlPage.h"
#include "webloom/core/WlPanel.h"
#include "webloom/package/WlClassList.h"
#include "webloom/vcl/FormReader.h"
#include "webloom/vcl/FormWriter.h"

namespace {

using namespace webloom;

/// The text of a form with about `components` components: one page, panels of 99 texts.
std::string MakeFormText(int components) {
  vcl::TForm form;
  form.SetName("BenchForm");
  auto* page = vcl::Create<TWlPage>(&form);
  page->SetName("Page");
  page->SetParent(&form);
  const int panels = (components - 1) / 100;
  page->SetBounds(0, 0, 620, 10 + panels * 110);
  for (int p = 0; p < panels; ++p) {
    auto* panel = vcl::Create<TWlPanel>(&form);
    panel->SetName("Panel" + std::to_string(p));
    panel->SetParent(page);
    panel->SetBounds(5, 5 + p * 110, 610, 105);
    for (int t = 0; t < 99; ++t) {
      auto* text = vcl::Create<TWlText>(&form);
      text->SetName("Text" + std::to_string(p) + "_" + std::to_string(t));
      text->SetParent(panel);
      text->SetBounds(1 + (t % 10) * 60, 1 + (t / 10) * 10, 58, 9);
      text->GetFont().SetFontSize(1);
      text->readText().Add("Item " + std::to_string(p * 100 + t));
    }
  }
  return vcl::WriteForm(form, WlClassList());
}

void BM_LoadForm(benchmark::State& state) {
  const std::string text = MakeFormText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto form = vcl::ReadForm(text, WlClassList(), "bench.wlf");
    benchmark::DoNotOptimize(form.get());
    state.PauseTiming();
    form.reset();  // freeing is not part of the load
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
  state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadForm)->Arg(1001)->Arg(10001)->Unit(benchmark::kMillisecond);

void BM_LoadAndRenderPage(benchmark::State& state) {
  const std::string text = MakeFormText(static_cast<int>(state.range(0)));
  size_t htmlBytes = 0;
  for (auto _ : state) {
    auto form = vcl::ReadForm(text, WlClassList(), "bench.wlf");
    auto& page = dynamic_cast<TWlPage&>(*form->FindComponent("Page"));
    const std::string html = page.put(nullptr);
    htmlBytes = html.size();
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
  state.counters["html_bytes"] = static_cast<double>(htmlBytes);
}
BENCHMARK(BM_LoadAndRenderPage)->Arg(10001)->Unit(benchmark::kMillisecond);

// Freeing a form whose page holds n texts side by side: linear when each control leaves
// its parent's child list at once; 10 times the children should take about 10 times as
// long, not 100.
void BM_FreeSiblings(benchmark::State& state) {
  const int children = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<vcl::TForm>();
    auto* page = vcl::Create<TWlPage>(form.get());
    page->SetParent(form.get());
    for (int i = 0; i < children; ++i) vcl::Create<TWlText>(form.get())->SetParent(page);
    state.ResumeTiming();
    form.reset();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * children);
}
BENCHMARK(BM_FreeSiblings)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
