// WlPanel: the general-purpose container, written as a nested table in its parent's cell.
#pragma once

#include <string>

#include "webloom/core/WlContainer.h"

namespace webloom {

/// A rectangle that groups elements and may carry its own background colour.
class TWlPanel : public TWlCustomContainer {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlPanel";
  /// HTMLBefore, the children's table (HTMLInside right after its opening tag),
  /// HTMLAfter.
  void putTo(std::string& out, TWlCustomOptimizer* optimizer) override;
};

}  // namespace webloom
