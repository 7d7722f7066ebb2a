// WlSubmitButton: the button that submits a form, as text or as image.
//
// It writes one INPUT element: an image button when imagepath is set, otherwise a text
// button with value as its caption. It is no input component: it has no field name and
// the form leaves it out of its OnSubmit handler.
#pragma once

#include <memory>
#include <string>

#include "webloom/core/WlVisibleComponent.h"
#include "webloom/scripts/WlScriptInvoker.h"
#include "webloom/vcl/Palette.h"

namespace webloom {

/// A submit button, 70 by 20 pixels by default; no container.
class TWlSubmitButton : public TWlVisibleComponent {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlSubmitButton";
  /// The published properties, the base class's first; the table is in the source.
  static const vcl::TPropList& Properties();

  TWlSubmitButton();

  /// The image of an image button; empty for a text button.
  const std::string& imagepath() const { return Fimagepath; }
  void Setimagepath(std::string path) { Fimagepath = std::move(path); }
  /// The caption of a text button; not written while imagepath is set.
  const std::string& value() const { return Fvalue; }
  void Setvalue(std::string caption) { Fvalue = std::move(caption); }
  TWlScriptInvoker& JSOnClick() { return FJSOnClick; }
  const TWlScriptInvoker& JSOnClick() const { return FJSOnClick; }

  /// The click script.
  std::unique_ptr<TWlJavascriptlist> ScriptList() override;
  /// The INPUT element; a new one is <INPUT TYPE=SUBMIT VALUE="" BORDER=0   >.
  void putTo(std::string& out, TWlCustomOptimizer* optimizer) override;

 private:
  std::string Fimagepath;
  std::string Fvalue;
  TWlScriptInvoker FJSOnClick{this};
};

namespace WlSubmitButton {
/// What the unit offers a designer: TWlSubmitButton on the palette page "WebLoom".
inline constexpr vcl::TRegistration Registration{"WebLoom", &vcl::ClassInfoOf<TWlSubmitButton>};
/// Puts TWlSubmitButton on the designer's palette; only a designer loading the package calls it.
void Register();
}  // namespace WlSubmitButton

}  // namespace webloom
