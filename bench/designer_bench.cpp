// designer_bench: what one change costs the designer on examples/home.wlf (20 controls).
//
// After each edit the page fetches a picture of the form: one PNG of the whole form, or one
// PNG per control (each control painted alone, without its children). And each edit writes
// the form in canonical form and reads it back, which is also what keeps the undo history.
//
// Then the server's time per edit on a generated form of 2,000 components (a page of 40
// panels of 49 texts): a move, a property edit and an undo, each answered with what it
// changed, as the page asks for them; beside them, as the floor, reading that form once,
// and what answering with the whole state used to add.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "designer/WlDesignApi.h"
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

// A page of 40 panels, each with 49 texts: 1,961 controls, the form and 38 scripts
// beside them make 2,000 components.
std::string BigForm() {
  std::string text = "object Form1: TForm\n  Width = 2000\n  Height = 2000\n";
  text += "  object Page1: TWlPage\n    Width = 1990\n    Height = 1990\n";
  for (int panel = 0; panel < 40; ++panel) {
    const std::string p = std::to_string(panel);
    text += "    object Panel" + p + ": TWlPanel\n      Left = " + std::to_string(panel % 8 * 240) +
            "\n      Top = " + std::to_string(panel / 8 * 390) +
            "\n      Width = 230\n      Height = 380\n";
    for (int item = 0; item < 49; ++item)
      text += "      object Text" + p + "_" + std::to_string(item) +
              ": TWlText\n        Left = 4\n        Top = " + std::to_string(item * 7) +
              "\n        Width = 200\n        Height = 6\n      end\n";
    text += "    end\n";
  }
  text += "  end\n";
  for (int script = 0; script < 38; ++script)
    text += "  object Script" + std::to_string(script) + ": TWlJavascript\n  end\n";
  return text + "end\n";
}

// The big form in a file of its own, for a designer's API to open.
class TBigFormFile {
 public:
  TBigFormFile()
      : FPath(std::filesystem::temp_directory_path() /
              ("designer_bench_" + std::to_string(::getpid()) + ".wlf")) {
    vcl::ReplaceFile(FPath, BigForm());
  }
  ~TBigFormFile() { std::filesystem::remove(FPath); }
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

// The floor: reading the form's canonical text once, as every edit's check that the
// result loads does.
void BM_BigFormRead(benchmark::State& state) {
  const std::string text =
      vcl::WriteForm(*vcl::ReadForm(BigForm(), WlClassList(), "big.wlf"), WlClassList());
  state.counters["bytes"] = static_cast<double>(text.size());
  for (auto _ : state) benchmark::DoNotOptimize(vcl::ReadForm(text, WlClassList(), "big.wlf"));
}
BENCHMARK(BM_BigFormRead)->Unit(benchmark::kMillisecond);

void BM_BigFormMove(benchmark::State& state) {
  const TBigFormFile file;
  TWlDesignApi api(file.Path());
  int dx = 1;
  size_t bytes = 0;
  for (auto _ : state) {
    dx = -dx;
    bytes = api.Apply({{"op", "move"},
                       {"components", {"Text7_3"}},
                       {"dx", dx},
                       {"dy", 0},
                       {"delta", true}})
                .dump()
                .size();
  }
  state.counters["answer"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BigFormMove)->Unit(benchmark::kMillisecond);

void BM_BigFormSetProperty(benchmark::State& state) {
  const TBigFormFile file;
  TWlDesignApi api(file.Path());
  int size = 2;
  for (auto _ : state) {
    size = size == 2 ? 3 : 2;
    benchmark::DoNotOptimize(api.Apply({{"op", "set"},
                                        {"component", "Text20_9"},
                                        {"property", "Font.Size"},
                                        {"value", size},
                                        {"delta", true}})
                                 .dump());
  }
}
BENCHMARK(BM_BigFormSetProperty)->Unit(benchmark::kMillisecond);

// Undo and redo in turn, each a step of the history read back.
void BM_BigFormUndo(benchmark::State& state) {
  const TBigFormFile file;
  TWlDesignApi api(file.Path());
  api.Apply({{"op", "move"}, {"components", {"Panel3"}}, {"dx", 5}, {"dy", 5}});
  bool undo = true;
  for (auto _ : state) {
    benchmark::DoNotOptimize(api.Apply({{"op", undo ? "undo" : "redo"}, {"delta", true}}).dump());
    undo = !undo;
  }
}
BENCHMARK(BM_BigFormUndo)->Unit(benchmark::kMillisecond);

// What each edit's answer cost when it carried the whole state.
void BM_BigFormWholeState(benchmark::State& state) {
  const TBigFormFile file;
  const TWlDesignApi api(file.Path());
  size_t bytes = 0;
  for (auto _ : state) bytes = api.State().dump().size();
  state.counters["answer"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BigFormWholeState)->Unit(benchmark::kMillisecond);

// The picture of the whole form against one of the area an edit touched (a panel).
void BM_BigFormPicture(benchmark::State& state) {
  const TBigFormFile file;
  const TWlDesignApi api(file.Path());
  const std::optional<TWlArea> area =
      state.range(0) ? std::optional<TWlArea>(TWlArea{240, 0, 230, 380}) : std::nullopt;
  for (auto _ : state) benchmark::DoNotOptimize(api.Picture(area));
}
BENCHMARK(BM_BigFormPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
