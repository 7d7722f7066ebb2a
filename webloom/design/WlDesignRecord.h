// WlDesignRecord: what the designer knows of each component class at design time.
//
// One record per class holds its preview (how the designer paints it) and its browser
// check (what the browser makes of it: wrapped text, control sizes, image sizes). A
// component gets each from the most specialised class on its chain that has one: the
// record of the class that stands lowest in the inheritance, whatever the table's order.
// A class that adds neither keeps those of its bases. docs/adding-a-component.md lists
// what a new class needs beside its record.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "webloom/design/WlFormCheck.h"
#include "webloom/design/WlTextMetrics.h"
#include "webloom/vcl/Control.h"
#include "webloom/vcl/graphics/Canvas.h"

namespace webloom {

/// What a browser check works with: the engine whose rules it follows, the text metrics of
/// the installed faces, the folder that relative image paths are read from, and where
/// findings go.
struct TWlFitContext {
  const TWlEngine& Engine;
  TWlTextMetrics& Metrics;
  const std::string& ImageFolder;
  const TWlFindingSink& Findings;
};

/// The design-time record of one class.
struct TWlDesignRecord {
  std::string_view ClassName;
  /// How many classes with their own property list stand above the class: the deeper of
  /// two matching records is the more specialised.
  int Depth;
  /// Whether component is of the class (or derives from it).
  bool (*Is)(const vcl::TComponent& component);
  /// Paints the preview in the control's own coordinates; null when the class adds none.
  void (*Paint)(vcl::TCanvas& canvas, const vcl::TControl& control);
  /// Reports what the browser draws larger than the component's rectangle; null when the
  /// class adds no check.
  void (*Check)(const vcl::TComponent& component, const TWlFitContext& context);
};

/// Every record, in no particular order.
std::span<const TWlDesignRecord> WlDesignRecords();

/// The record with a preview of the most specialised class of component, or null.
const TWlDesignRecord* WlPreviewRecordOf(const vcl::TComponent& component);

/// The record with a browser check of the most specialised class of component, or null.
const TWlDesignRecord* WlCheckRecordOf(const vcl::TComponent& component);

}  // namespace webloom
