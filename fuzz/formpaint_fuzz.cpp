// formpaint_fuzz: paints forms loaded from arbitrary bytes, as `webloom preview` does.
//
// A form that loads is painted as the designer shows it: its drawing operations (what
// `preview --ops` writes) for the whole form and for each control alone, its pixels
// through every canvas operation onto a small bitmap, and its PNG picture when the form
// is small enough to encode quickly. Places and sizes anywhere in the 32-bit range, face
// names of any kind and texts of any bytes must paint without overflow, crash, hang or
// leak; a picture of a size out of range is refused with EInvalidGraphic, nothing else.
//
// Seeds: bin/fuzz starts it, as the other form targets, from fuzz/corpus/forms and every
// form of examples/ as it stands.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "webloom/design/WlFormPainter.h"
#include "webloom/design/WlPngFile.h"
#include "webloom/package/WlClassList.h"
#include "webloom/vcl/FormReader.h"
#include "webloom/vcl/graphics/Bitmap.h"
#include "webloom/vcl/graphics/RecordingCanvas.h"

namespace {

// Controls painted alone, and the largest picture encoded, per input: enough to reach
// every preview, small enough to keep an input well under a second.
constexpr int kMaxControlsAlone = 32;
constexpr std::int64_t kMaxPicturePixels = 256 * 256;

bool SmallEnough(const vcl::TControl& control) {
  return control.Width() > 0 && control.Height() > 0 &&
         std::int64_t{control.Width()} * control.Height() <= kMaxPicturePixels;
}

void PaintOperations(const vcl::TControl& control) {
  vcl::TRecordingCanvas canvas;
  webloom::TWlFormPainter(canvas).PaintDesign(control);
  const std::string& lines = canvas.Lines();
  if (lines.empty() || lines.back() != '\n' || lines.rfind("paint ", 0) != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<vcl::TForm> form;
  try {
    form = vcl::ReadForm(text, webloom::WlClassList(), "fuzz.wlf");
  } catch (const vcl::EFormError&) {
    return 0;
  }

  // The operations of the whole form, then of each control alone (--component).
  PaintOperations(*form);
  int alone = 0;
  for (int i = 0; i < form->ComponentCount() && alone < kMaxControlsAlone; ++i)
    if (auto* control = dynamic_cast<vcl::TControl*>(form->Components(i))) {
      PaintOperations(*control);
      ++alone;
    }

  // Every canvas operation on pixels: the whole form onto a small bitmap, clipped.
  vcl::TBitmap pixels(64, 48);
  webloom::TWlFormPainter(pixels.Canvas()).PaintDesign(*form);

  // The PNG picture, as `preview` writes it, when it is small.
  if (SmallEnough(*form)) {
    const std::string png = webloom::WlEncodePng(*webloom::WlPaintDesignBitmap(*form));
    if (png.compare(0, 8, "\x89PNG\r\n\x1A\n") != 0) __builtin_trap();
  } else {
    try {
      // A size out of range is refused before any pixel is drawn.
      if (form->Width() <= 0 || form->Height() <= 0)
        webloom::WlEncodePng(*webloom::WlPaintDesignBitmap(*form));
    } catch (const vcl::EInvalidGraphic&) {
    }
  }
  return 0;
}
