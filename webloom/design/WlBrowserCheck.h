// WlBrowserCheck: finds elements that the browser draws larger than their rectangles.
//
// A table cell grows to hold what the browser puts in it, and every row and column it
// shares moves with it. Text is wrapped as the browser wraps it, with the faces the
// browser uses; form controls take the sizes the browser gives them; an unstretched
// image takes the size of its file. Each finding names the element, the pixels it needs
// against those it has, and a setting that would make it fit.
#pragma once

#include <vector>

#include "webloom/content/WlCustomImage.h"
#include "webloom/content/WlText.h"
#include "webloom/design/WlDesignRecord.h"
#include "webloom/design/WlFormCheck.h"
#include "webloom/design/WlTextMetrics.h"
#include "webloom/design/WlTextWrap.h"
#include "webloom/forms/WlCheckBox.h"
#include "webloom/forms/WlDropDownlist.h"
#include "webloom/forms/WlListBox.h"
#include "webloom/forms/WlRadioButton.h"
#include "webloom/forms/WlSubmitButton.h"
#include "webloom/forms/WlTextArea.h"
#include "webloom/forms/WlTextInputField.h"
#include "webloom/vcl/Component.h"

namespace webloom {

/// The browser lays out in 1/64 pixels and lets content overflow by one such unit, which
/// moves nothing that shows.
inline constexpr double WlLayoutUnit = 1.0 / 64;

/// Pixels as findings give them: whole, rounded up ("107" for 106.35).
std::string WlPixelsText(double pixels);

/// Stands in a finding's text for the engines it holds in, until the findings of every
/// engine are merged (WlFormCheck names them then).
inline constexpr std::string_view WlEngineMark = "\x01";

/// Reports the findings about component (any component; only page elements have any) in
/// one engine, through the browser check of its class's design-time record.
void WlCheckBrowserFit(const vcl::TComponent& component, const TWlEngine& engine,
                       TWlTextMetrics& metrics, const std::string& imageFolder,
                       const TWlFindingSink& findings);

/// How engine sets the lines of text in a cell width pixels wide.
TWlTextLayout WlTextLayoutIn(const TWlText& text, const TWlEngine& engine, TWlTextMetrics& metrics,
                             double width);

/// The browser checks of the classes that have one (their design-time records name them).
void WlCheckTextFit(const TWlText& text, const TWlFitContext& context);
void WlCheckImageFit(const TWlCustomImage& image, const TWlFitContext& context);
void WlCheckTextInputFit(const TWlTextInputField& input, const TWlFitContext& context);
void WlCheckTextAreaFit(const TWlTextArea& area, const TWlFitContext& context);
void WlCheckListBoxFit(const TWlListBox& list, const TWlFitContext& context);
void WlCheckDropDownFit(const TWlDropDownlist& drop, const TWlFitContext& context);
void WlCheckSubmitFit(const TWlSubmitButton& submit, const TWlFitContext& context);
void WlCheckCheckBoxFit(const TWlCheckBox& box, const TWlFitContext& context);
void WlCheckRadioButtonFit(const TWlRadioButton& radio, const TWlFitContext& context);

}  // namespace webloom
