// WlInputPreview: rough imitations of the browser controls that the form inputs become.
//
// They use fixed fonts and estimate text widths at a fixed number of pixels per character.
// The text-like previews (text field, text area, list box, drop-down list) first frame the
// whole control with the pen as their previous paint left it (black, one pixel, solid, copy)
// and restore that pen at their end. Nothing shows MaxLength, PassWord, SelectMultiple or
// the list box's selection.
#pragma once

#include "webloom/forms/WlCheckBox.h"
#include "webloom/forms/WlDropDownlist.h"
#include "webloom/forms/WlListBox.h"
#include "webloom/forms/WlRadioButton.h"
#include "webloom/forms/WlTextArea.h"
#include "webloom/forms/WlTextInputField.h"
#include "webloom/vcl/graphics/Canvas.h"

namespace webloom {

/// The preview of an input class without one of its own: a white box in a black frame.
void PaintInputPreview(vcl::TCanvas& canvas, const TWlCustomInputComponent& input);
/// A box Size x 7 pixels wide showing Value in clear (also for a password).
void PaintTextFieldPreview(vcl::TCanvas& canvas, const TWlTextInputField& field);
/// A box of Columns x Rows characters showing at most Rows lines of Value.
void PaintTextAreaPreview(vcl::TCanvas& canvas, const TWlTextArea& area);
/// A box ListSize rows high showing the first ListSize display texts.
void PaintListBoxPreview(vcl::TCanvas& canvas, const TWlListBox& list);
/// A one-row box showing the selected display text, with a button part at its right end.
void PaintDropDownPreview(vcl::TCanvas& canvas, const TWlDropDownlist& list);
/// A 13-pixel box at (2, 2), ticked when Checked, then the outline.
void PaintCheckBoxPreview(vcl::TCanvas& canvas, const TWlCheckBox& box);
/// A circle at (2, 2), with a dot when Checked, then the outline.
void PaintRadioButtonPreview(vcl::TCanvas& canvas, const TWlRadioButton& button);

/// The option's text as the list shows it: after the first "=", or the whole line when it
/// has none (as the written OPTION shows it).
std::string WlOptionDisplayText(const std::string& line);

}  // namespace webloom
