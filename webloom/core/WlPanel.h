// WlPanel: the general-purpose container, written as a nested table in its parent's cell.
#pragma once

#include <string>

#include "webloom/core/WlContainer.h"
#include "webloom/vcl/Palette.h"

namespace webloom {

/// A rectangle that groups elements and may carry its own background colour.
class TWlPanel : public TWlCustomContainer {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlPanel";
  /// HTMLBefore, the children's table (HTMLInside right after its opening tag),
  /// HTMLAfter.
  void putTo(std::string& out, TWlCustomOptimizer* optimizer) override;
  /// Published properties: those of TWlVisibleComponent; the panel adds none.
  static const vcl::TPropList& Properties();
};

namespace WlPanel {
/// What the unit offers a designer: TWlPanel on the palette page "WebLoom".
inline constexpr vcl::TRegistration Registration{"WebLoom", &vcl::ClassInfoOf<TWlPanel>};
/// Puts TWlPanel on the designer's palette; only a designer loading the package calls it.
void Register();
}  // namespace WlPanel

}  // namespace webloom
