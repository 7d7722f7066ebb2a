// designer_bench: what one change costs the designer on examples/home.wlf (20 controls).
//
// After each edit the page fetches a picture of the form: one PNG of the whole form, or one
// PNG per control (each control painted alone, without its children). And each edit writes
// the form in canonical form and reads it back, which is also what keeps the undo history.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "designer/WlFormEditor.h"
#include "designer/WlPropertyJson.h"
#include "webloom/design/WlFormPainter.h"
#include "webloom/design/WlPngFile.h"
#include "webloom/package/WlClassList.h"
#include "webloom/vcl/Files.h"
#include "webloom/vcl/FormReader.h"
#include "webloom/vcl/FormWriter.h"
#include "webloom/vcl/graphics/Bitmap.h"

namespace {

using namespace webloom;

std::unique_ptr<vcl::TForm> HomeForm() {
  return vcl::LoadForm(WL_SOURCE_DIR "/examples/home.wlf", WlClassList());
}

void Controls(const vcl::TControl& control, std::vector<const vcl::TControl*>& out) {
  out.push_back(&control);
  if (const auto* parent = dynamic_cast<const vcl::TWinControl*>(&control))
    for (int i = 0; i < parent->ControlCount(); ++i) Controls(*parent->Controls(i), out);
}

void BM_PictureOfTheForm(benchmark::State& state) {
  const auto form = HomeForm();
  for (auto _ : state) benchmark::DoNotOptimize(WlEncodePng(*WlPaintBitmap(*form)));
}
BENCHMARK(BM_PictureOfTheForm)->Unit(benchmark::kMillisecond);

void BM_PictureOfEachControl(benchmark::State& state) {
  const auto form = HomeForm();
  std::vector<const vcl::TControl*> controls;
  Controls(*form, controls);
  for (auto _ : state) {
    for (const vcl::TControl* control : controls) {
      if (control->Width() <= 0 || control->Height() <= 0) continue;
      vcl::TBitmap bitmap(control->Width(), control->Height());
      const vcl::TPoint at = WlFormPosition(*control);
      TWlFormPainter(bitmap.Canvas(), {-at.X, -at.Y}).PaintControl(*control);
      benchmark::DoNotOptimize(WlEncodePng(bitmap));
    }
  }
  state.counters["controls"] = static_cast<double>(controls.size());
}
BENCHMARK(BM_PictureOfEachControl)->Unit(benchmark::kMillisecond);

void BM_EditWrittenAndReadBack(benchmark::State& state) {
  TWlFormEditor editor(vcl::ReadFileBytes(WL_SOURCE_DIR "/examples/home.wlf"), WlClassList(),
                       "home.wlf");
  int size = 2;
  for (auto _ : state) {
    size = size == 2 ? 3 : 2;
    editor.Assign("Intro", [&](vcl::TForm& form, vcl::TComponent& intro) {
      WlSetPropertyJson(form, intro, WlClassList(), "Font.Size", size);
    });
  }
}
BENCHMARK(BM_EditWrittenAndReadBack)->Unit(benchmark::kMillisecond);

}  // namespace
