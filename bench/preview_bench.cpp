// preview_bench: painting a form of 1,000 controls as the designer shows it.
//
// The form is a page of ten panels, each holding 99 controls of the kinds a form mixes:
// texts of two lines, text fields, check boxes, list boxes and images. Painted once onto a
// bitmap of the form's size, and once more encoded as a PNG file.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "webloom/content/WlImage.h"
#include "webloom/content/WlText.h"
#include "webloom/core/WlPage.h"
#include "webloom/core/WlPanel.h"
#include "webloom/design/WlFormPainter.h"
#include "webloom/design/WlPngFile.h"
#include "webloom/forms/WlCheckBox.h"
#include "webloom/forms/WlListBox.h"
#include "webloom/forms/WlTextInputField.h"
#include "webloom/vcl/Form.h"

namespace {

using namespace webloom;

template <class T>
T* Place(vcl::TForm& form, vcl::TWinControl* parent, int left, int top, int width, int height) {
  T* control = vcl::Create<T>(&form);
  control->SetBounds(left, top, width, height);
  control->SetParent(parent);
  return control;
}

/// A form of 1 page + 10 panels + 990 controls = 1,001 controls, 1,000 by 1,100 pixels.
std::unique_ptr<vcl::TForm> MakeForm() {
  auto form = std::make_unique<vcl::TForm>();
  form->SetBounds(0, 0, 1000, 1100);
  auto* page = Place<TWlPage>(*form, form.get(), 0, 0, 1000, 1100);
  page->SetBackGroundColor(vcl::clWhite);
  for (int p = 0; p < 10; ++p) {
    auto* panel = Place<TWlPanel>(*form, page, 5, 5 + p * 108, 990, 105);
    panel->SetBackGroundColor(p % 2 ? vcl::clSilver : vcl::clAqua);
    for (int i = 0; i < 99; ++i) {
      const int left = 1 + (i % 33) * 30;
      const int top = 1 + (i / 33) * 34;
      switch (i % 5) {
        case 0: {
          auto* text = Place<TWlText>(*form, panel, left, top, 29, 33);
          text->readText().Add("<B>Item</B>");
          text->readText().Add("two");
          break;
        }
        case 1:
          Place<TWlTextInputField>(*form, panel, left, top, 29, 33)->SetValue("value");
          break;
        case 2:
          Place<TWlCheckBox>(*form, panel, left, top, 29, 33)->SetChecked(true);
          break;
        case 3:
          Place<TWlListBox>(*form, panel, left, top, 29, 33)
              ->GetOptions()
              .Assign(vcl::TStringList({"a=One", "b=Two", "c=Three"}));
          break;
        default:
          Place<TWlImage>(*form, panel, left, top, 29, 33);
      }
    }
  }
  return form;
}

void BM_PaintFormToBitmap(benchmark::State& state) {
  const auto form = MakeForm();
  for (auto _ : state) benchmark::DoNotOptimize(WlPaintBitmap(*form));
}
BENCHMARK(BM_PaintFormToBitmap)->Unit(benchmark::kMillisecond);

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
