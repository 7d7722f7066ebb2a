// Test-only page elements for the container tests: fixed output and a put-event log.
#pragma once

#include <string>
#include <vector>

#include "webloom/core/WlVisibleComponent.h"
#include "webloom/vcl/Control.h"

namespace wltest {

using namespace webloom;  // the package under test

/// A visible element whose put writes Text (framed by its snippets) and, when ClassOnPut
/// is set, sets CSSClass to it during the put.
class TFixedElement : public TWlVisibleComponent {
 public:
  explicit TFixedElement(std::string text = "") : Text(std::move(text)) {}

  std::string Text;
  std::string ClassOnPut;

  void putTo(std::string& out, TWlCustomOptimizer*) override {
    PutFramed(out, [&](std::string& html) {
      if (!ClassOnPut.empty()) CSSClass = ClassOnPut;
      html += Text;
    });
  }
};

/// A page element that writes no HTML and keeps whatever bounds it is given.
class TBareElement : public TWlComponent {};

/// Sets the bounds of child, then makes parent its parent.
inline void Place(vcl::TControl& child, vcl::TWinControl& parent, int left, int top, int width,
                  int height) {
  child.SetBounds(left, top, width, height);
  child.SetParent(&parent);
}

/// Makes element record "name<" on OnBeforePut and "name>" on OnAfterPut into log.
inline void LogPuts(TWlComponent& element, std::vector<std::string>& log, const std::string& name) {
  element.OnBeforePut = [&log, name](vcl::TObject*) { log.push_back(name + "<"); };
  element.OnAfterPut = [&log, name](vcl::TObject*) { log.push_back(name + ">"); };
}

}  // namespace wltest
