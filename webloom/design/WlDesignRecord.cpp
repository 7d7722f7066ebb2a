// WlDesignRecord: what the designer knows of each component class at design time.
#include "webloom/design/WlDesignRecord.h"

#include <type_traits>
#include <vector>

#include "webloom/design/WlBasePreview.h"
#include "webloom/design/WlBrowserCheck.h"
#include "webloom/design/WlContentPreview.h"
#include "webloom/design/WlInputPreview.h"
#include "webloom/design/WlPreview.h"
#include "webloom/forms/WlSubmitButton.h"
#include "webloom/vcl/Form.h"

namespace webloom {

namespace {

void PaintForm(vcl::TCanvas& canvas, const vcl::TForm& form) {
  canvas.Brush().Color = kWlFormColor;
  canvas.FillRect({0, 0, form.Width(), form.Height()});
}

/// The number of property lists on T's chain: T's own and its bases'.
template <class T>
int DepthOf() {
  int depth = 0;
  for (const vcl::TPropList* list = &T::Properties(); list; list = list->Base()) ++depth;
  return depth;
}

/// The record of class T with its typed preview and check (either may be nullptr): the
/// record's untyped entries reach them through T. A missing one is told apart by its type,
/// since a sanitized build cannot compare function addresses at compile time.
template <class T, auto Paint, auto Check>
TWlDesignRecord Record() {
  TWlDesignRecord record{
      T::kClassName, DepthOf<T>(),
      [](const vcl::TComponent& c) { return dynamic_cast<const T*>(&c) != nullptr; }, nullptr,
      nullptr};
  if constexpr (!std::is_null_pointer_v<decltype(Paint)>)
    record.Paint = [](vcl::TCanvas& canvas, const vcl::TControl& control) {
      Paint(canvas, dynamic_cast<const T&>(control));
    };
  if constexpr (!std::is_null_pointer_v<decltype(Check)>)
    record.Check = [](const vcl::TComponent& component, const TWlFitContext& context) {
      Check(dynamic_cast<const T&>(component), context);
    };
  return record;
}

const std::vector<TWlDesignRecord>& Records() {
  static const std::vector<TWlDesignRecord> records{
      Record<vcl::TForm, PaintForm, nullptr>(),
      Record<TWlVisibleComponent, PaintStandardPreview, nullptr>(),
      Record<TWlCustomText, PaintTextPreview, nullptr>(),
      Record<TWlText, nullptr, WlCheckTextFit>(),
      Record<TWlCustomImage, nullptr, WlCheckImageFit>(),
      Record<TWlImageMap, PaintAreaPreview, nullptr>(),
      Record<TWlCustomInputComponent, PaintInputPreview, nullptr>(),
      Record<TWlTextInputField, PaintTextFieldPreview, WlCheckTextInputFit>(),
      Record<TWlTextArea, PaintTextAreaPreview, WlCheckTextAreaFit>(),
      Record<TWlListBox, PaintListBoxPreview, WlCheckListBoxFit>(),
      Record<TWlDropDownlist, PaintDropDownPreview, WlCheckDropDownFit>(),
      Record<TWlCheckBox, PaintCheckBoxPreview, WlCheckCheckBoxFit>(),
      Record<TWlRadioButton, PaintRadioButtonPreview, WlCheckRadioButtonFit>(),
      Record<TWlSubmitButton, nullptr, WlCheckSubmitFit>(),
  };
  return records;
}

/// The deepest record of component's chain whose entry has is set.
template <class Entry>
const TWlDesignRecord* MostSpecialised(const vcl::TComponent& component, Entry entry) {
  const TWlDesignRecord* best = nullptr;
  for (const TWlDesignRecord& record : Records())
    if (record.*entry && (!best || record.Depth > best->Depth) && record.Is(component))
      best = &record;
  return best;
}

}  // namespace

std::span<const TWlDesignRecord> WlDesignRecords() { return Records(); }

const TWlDesignRecord* WlPreviewRecordOf(const vcl::TComponent& component) {
  return MostSpecialised(component, &TWlDesignRecord::Paint);
}

const TWlDesignRecord* WlCheckRecordOf(const vcl::TComponent& component) {
  return MostSpecialised(component, &TWlDesignRecord::Check);
}

}  // namespace webloom
