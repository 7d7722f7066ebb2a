// WlPreview: the preview of any control, chosen by its class.
#include "webloom/design/WlPreview.h"

#include "webloom/design/WlDesignRecord.h"

namespace webloom {

void WlPaintPreview(vcl::TCanvas& canvas, const vcl::TControl& control) {
  if (const TWlDesignRecord* record = WlPreviewRecordOf(control)) record->Paint(canvas, control);
}

}  // namespace webloom
