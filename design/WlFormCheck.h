// WlFormCheck: finds layout and script faults in a form before it goes live.
//
// The checks look for what the page would write wrongly or not at all: siblings that
// overlap (the later one overwrites the shared table cells), children reaching past their
// container, controls of width or height 0 or less, invokers whose script declares no
// function (their calls come out empty), and text whose lines cannot fit the element's
// designed height.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "webloom/vcl/Form.h"

namespace webloom {

/// The height in pixels of one line of text of FONT SIZE size (1 to 6) with the
/// Arial-metric fonts of the previews: 11, 15, 18, 21, 28, 37.
std::int32_t WlTextLineHeight(std::int32_t size);

/// Receives one finding (one line, without its line end).
using TWlFindingSink = std::function<void(const std::string&)>;

/// Hands every finding to report as it is made, in the form's component order, each
/// naming its components. Overlapping siblings are reported once per overwriting child
/// (the earliest sibling it overwrites and how many more), so the number of findings
/// stays within a few per component.
void WlCheckForm(const vcl::TForm& form, const TWlFindingSink& report);

/// Every finding, as WlCheckForm reports them.
std::vector<std::string> WlCheckForm(const vcl::TForm& form);

}  // namespace webloom
