// WlFormCheck: finds layout and script faults in a form before it goes live.
//
// The checks look for what the page would write wrongly or not at all: siblings that
// overlap (the later one overwrites the shared table cells), children reaching past their
// container, controls of width or height 0 or less, invokers whose script declares no
// function (their calls come out empty), and elements that the browser draws larger than
// their rectangles: wrapped text, form controls, unstretched images; and texts that make
// an engine size their table's columns by their length.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "webloom/design/WlControlMetrics.h"
#include "webloom/vcl/Form.h"

namespace webloom {

/// One fault of a form.
struct TWlFinding {
  /// The component, or the path to a nested object of it ("Text1.HyperLink.JSOnClick").
  std::string Element;
  /// What kind of fault: "overlap", "outside", "no-size", "empty-call", "text-height",
  /// "text-width", "control-size", "image-size" or "column-width".
  std::string Kind;
  /// The finding as a sentence, naming the other components involved.
  std::string Text;
  /// For the browser's sizes: what the element takes there, and its rectangle.
  std::optional<TWlBoxSize> Measured, Allowed;
  /// A setting that would make it fit (empty for the other kinds); for the browser's sizes
  /// it holds in every engine the check ran for.
  std::string Fix;
  /// The engines in which the element grows ("chromium", ...; empty for the other kinds).
  std::vector<std::string> Engines;

  /// "ELEMENT: TEXT", the line the check command prints.
  std::string Line() const { return Element + ": " + Text; }
};

/// What the check needs from outside the form.
struct TWlCheckOptions {
  /// Measures text; none: the installed fonts, through TWlFontMetrics.
  TWlTextMetrics* Metrics = nullptr;
  /// The folder that relative image paths are read from ("" for the current one).
  std::string ImageFolder;
  /// The engines whose rules the browser check follows; none: every engine it knows.
  std::vector<const TWlEngine*> Engines;
};

/// A component's name as findings give it: cut to vcl::MaxQuotedBytes as every other piece
/// of the form a finding repeats; "(unnamed)" for a component without one.
std::string WlFindingName(const vcl::TComponent& component);

/// Receives one finding.
using TWlFindingSink = std::function<void(const TWlFinding&)>;

/// Hands every finding to report as it is made, in the form's component order, each
/// naming its components. An element that grows in several engines has one finding for
/// each kind of growth: it names those engines, its Measured size is the largest of
/// theirs in each dimension, and its fix holds in all of them. Overlapping siblings are reported
/// once per overwriting child (the earliest sibling it overwrites and how many more), so the number
/// of findings stays within a few per component.
void WlCheckForm(const vcl::TForm& form, const TWlFindingSink& report,
                 const TWlCheckOptions& options = {});

/// The engines options names, or every engine the check knows when it names none.
std::vector<const TWlEngine*> WlCheckedEngines(const TWlCheckOptions& options);

/// Every finding, as WlCheckForm reports them.
std::vector<TWlFinding> WlCheckForm(const vcl::TForm& form, const TWlCheckOptions& options = {});

}  // namespace webloom
