// WlFormCheck: finds layout and script faults in a form before it goes live.
//
// The checks look for what the page would write wrongly or not at all: siblings that
// overlap (the later one overwrites the shared table cells), children reaching past their
// container, controls of width or height 0 or less, invokers whose script declares no
// function (their calls come out empty), and text whose lines cannot fit the element's
// designed height.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "webloom/vcl/Form.h"

namespace webloom {

/// The height in pixels of one line of text of FONT SIZE size (1 to 6) with the
/// Arial-metric fonts of the previews: 11, 15, 18, 21, 28, 37.
std::int32_t WlTextLineHeight(std::int32_t size);

/// Every finding, in the form's component order, each naming its components.
std::vector<std::string> WlCheckForm(const vcl::TForm& form);

}  // namespace webloom
