// preview_bench: painting a form of 1,001 controls as the designer shows it.
//
// The form is a page of ten containers (five panels, five input forms), each holding 99
// controls: nine rounds of every visible class (text, text field, text area, list box,
// drop-down list, check box, radio button, submit button, applet, image, and an image-map
// area on that image). It is painted onto a bitmap of the form's size, onto the recording
// canvas, and onto a bitmap then encoded as a PNG file. BM_FillFormBitmap is the floor: a
// new bitmap of the same size filled once, with no preview drawn.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "webloom/content/WlImage.h"
#include "webloom/content/WlImageMap.h"
#include "webloom/content/WlJavaApplet.h"
#include "webloom/content/WlText.h"
#include "webloom/core/WlPage.h"
#include "webloom/core/WlPanel.h"
#include "webloom/design/WlFormPainter.h"
#include "webloom/design/WlPngFile.h"
#include "webloom/forms/WlCheckBox.h"
#include "webloom/forms/WlDropDownlist.h"
#include "webloom/forms/WlInputForm.h"
#include "webloom/forms/WlListBox.h"
#include "webloom/forms/WlRadioButton.h"
#include "webloom/forms/WlSubmitButton.h"
#include "webloom/forms/WlTextArea.h"
#include "webloom/forms/WlTextInputField.h"
#include "webloom/vcl/Form.h"
#include "webloom/vcl/graphics/RecordingCanvas.h"

namespace {

using namespace webloom;

constexpr int kFormWidth = 1000;
constexpr int kFormHeight = 1100;

template <class T>
T* Place(vcl::TForm& form, vcl::TWinControl* parent, int left, int top, int width, int height) {
  T* control = vcl::Create<T>(&form);
  control->SetBounds(left, top, width, height);
  control->SetParent(parent);
  return control;
}

// One control of the kind for slot i of a container, 29 x 33 pixels at (left, top).
void PlaceSlot(vcl::TForm& form, vcl::TWinControl* container, int i, int left, int top) {
  const vcl::TStringList options({"a=One", "b=Two", "c=Three"});
  switch (i % 11) {
    case 0: {
      auto* text = Place<TWlText>(form, container, left, top, 29, 33);
      text->readText().Add("<B>Item</B>");
      text->readText().Add("two");
      break;
    }
    case 1:
      Place<TWlTextInputField>(form, container, left, top, 29, 33)->SetValue("value");
      break;
    case 2:
      Place<TWlTextArea>(form, container, left, top, 29, 33)
          ->SetValue(vcl::TStringList({"one", "two", "three"}));
      break;
    case 3:
      Place<TWlListBox>(form, container, left, top, 29, 33)->SetOptions(options);
      break;
    case 4:
      Place<TWlDropDownlist>(form, container, left, top, 29, 33)->SetOptions(options);
      break;
    case 5:
      Place<TWlCheckBox>(form, container, left, top, 29, 33)->SetChecked(true);
      break;
    case 6:
      Place<TWlRadioButton>(form, container, left, top, 29, 33);
      break;
    case 7:
      Place<TWlSubmitButton>(form, container, left, top, 29, 33);
      break;
    case 8:
      Place<TWlJavaApplet>(form, container, left, top, 29, 33);
      break;
    case 9: {
      auto* image = Place<TWlImage>(form, container, left, top, 29, 33);
      Place<TWlImageMap>(form, image, 2, 2, 20, 15);
      break;
    }
    default:
      break;  // slot 10 is the area placed with the image of slot 9
  }
}

/// A form of 1 page + 10 containers + 990 controls = 1,001 controls, 1,000 by 1,100 pixels.
std::unique_ptr<vcl::TForm> MakeForm() {
  auto form = std::make_unique<vcl::TForm>();
  form->SetBounds(0, 0, kFormWidth, kFormHeight);
  auto* page = Place<TWlPage>(*form, form.get(), 0, 0, kFormWidth, kFormHeight);
  page->SetBackGroundColor(vcl::clWhite);
  for (int p = 0; p < 10; ++p) {
    vcl::TWinControl* container = nullptr;
    if (p % 2) {
      auto* panel = Place<TWlPanel>(*form, page, 5, 5 + p * 108, 990, 105);
      panel->SetBackGroundColor(vcl::clSilver);
      container = panel;
    } else {
      container = Place<TWlInputForm>(*form, page, 5, 5 + p * 108, 990, 105);
    }
    // 99 slots in three rows of 33; every eleventh slot is taken by the area of an image.
    for (int i = 0; i < 99; ++i)
      PlaceSlot(*form, container, i, 1 + (i % 33) * 30, 1 + (i / 33) * 34);
  }
  return form;
}

void BM_FillFormBitmap(benchmark::State& state) {
  for (auto _ : state) {
    auto bitmap = std::make_unique<vcl::TBitmap>(kFormWidth, kFormHeight);
    bitmap->Canvas().Brush().Color = vcl::clSilver;
    bitmap->Canvas().FillRect({0, 0, kFormWidth, kFormHeight});
    benchmark::DoNotOptimize(bitmap->ScanLine(0));
  }
}
BENCHMARK(BM_FillFormBitmap)->Unit(benchmark::kMillisecond);

void BM_PaintFormToBitmap(benchmark::State& state) {
  const auto form = MakeForm();
  for (auto _ : state) benchmark::DoNotOptimize(WlPaintBitmap(*form));
}
BENCHMARK(BM_PaintFormToBitmap)->Unit(benchmark::kMillisecond);

void BM_PaintFormToRecording(benchmark::State& state) {
  const auto form = MakeForm();
  std::size_t bytes = 0;
  for (auto _ : state) {
    vcl::TRecordingCanvas canvas;
    TWlFormPainter(canvas).PaintTree(*form);
    bytes = canvas.Lines().size();
    benchmark::DoNotOptimize(canvas.Lines().data());
  }
  state.counters["op_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PaintFormToRecording)->Unit(benchmark::kMillisecond);

void BM_PaintFormToPng(benchmark::State& state) {
  const auto form = MakeForm();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string png = WlEncodePng(*WlPaintBitmap(*form));
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PaintFormToPng)->Unit(benchmark::kMillisecond);

}  // namespace
