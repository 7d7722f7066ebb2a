// WlControlMetrics: the sizes a browser gives form controls and pictures.
//
// Form controls are drawn by the browser at sizes of their own, whatever rectangle the
// designer gave them; a control larger than its rectangle grows its table cell and moves
// the page around it. These are the sizes measured in Chromium with Debian's fonts
// (controls in 13.33 px Arial, that is Liberation Sans; text areas in DejaVu Sans Mono),
// as the space each control takes in its cell, margins included.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "webloom/design/WlTextMetrics.h"
#include "webloom/vcl/Strings.h"

namespace webloom {

/// A width and height in pixels.
struct TWlBoxSize {
  double Width = 0;
  double Height = 0;
};

/// A text input of SIZE size (0: the browser's 20): 8 pixels a character plus 17, 21 high.
TWlBoxSize WlTextInputSize(long long size);
/// The SIZE of the widest text input that fits width; 0 when none does.
long long WlTextInputSizeFitting(double width);

/// A text area of columns x rows (0 or less: the browser's 20 and 2).
TWlBoxSize WlTextAreaSize(long long columns, long long rows);
/// The most columns (rows) whose text area fits width (height); 0 when none does.
long long WlTextAreaColumnsFitting(double width);
long long WlTextAreaRowsFitting(double height);

/// A SELECT with these option lines ("value=text"); listSize 1 or less is a drop-down list.
TWlBoxSize WlSelectSize(TWlTextMetrics& metrics, const vcl::TStrings& options, long long listSize);

/// A text submit button with this caption (blanks kept as written).
TWlBoxSize WlSubmitSize(TWlTextMetrics& metrics, std::string_view caption);

/// A check box and a radio button with their margins.
TWlBoxSize WlCheckBoxSize();
TWlBoxSize WlRadioButtonSize();

/// The pixel size of a GIF, PNG or JPEG file; none when it cannot be read or is none of
/// these.
std::optional<TWlBoxSize> WlImageFileSize(const std::string& path);

}  // namespace webloom
