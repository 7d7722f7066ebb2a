// WlInputForm: the HTML form of a page, a container whose table stands inside a FORM element.
//
// The form lays out its children like every container and wraps the table's rows in one
// FORM element with its name, action and method. It writes one hidden INPUT per line of
// HiddenFields and an OnSubmit handler made of the verification calls of the input
// components placed directly in it, so the browser submits only when all return true.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "webloom/core/WlContainer.h"
#include "webloom/scripts/WlScriptInvoker.h"
#include "webloom/vcl/Palette.h"
#include "webloom/vcl/Strings.h"

namespace webloom {

/// How the browser submits the form.
enum T_FormMethodType : std::uint8_t { Post = 0, Get = 1 };

/// A container written as a table inside a FORM element.
class TWlInputForm : public TWlCustomContainer {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlInputForm";
  /// The published properties, the base class's first; the table is in the source.
  static const vcl::TPropList& Properties();

  TWlInputForm();

  T_FormMethodType Method() const { return FMethod; }
  void SetMethod(T_FormMethodType value) { FMethod = value; }
  /// The ACTION address, written unescaped.
  const std::string& Action() const { return FAction; }
  void SetAction(std::string value) { FAction = std::move(value); }
  /// The form's NAME, written unescaped.
  const std::string& FormName() const { return FFormName; }
  void SetFormName(std::string value) { FFormName = std::move(value); }
  /// One hidden input per line "name=value", split at the first "="; a line without "="
  /// is the name of a hidden input with an empty value.
  vcl::TStrings& GetHiddenField() { return FHiddenFields; }
  const vcl::TStrings& GetHiddenField() const { return FHiddenFields; }
  /// Copies the lines; no change notification.
  void SetHiddenField(const vcl::TStrings& lines) { FHiddenFields.Assign(lines); }
  /// Stored with the form; neither the output nor the script list uses it.
  TWlScriptInvoker& JSOnBadVerify() { return FJSOnBadVerify; }
  const TWlScriptInvoker& JSOnBadVerify() const { return FJSOnBadVerify; }

  /// The form's table with the FORM element around its rows.
  void putTo(std::string& out, TWlCustomOptimizer* optimizer) override;

 private:
  /// Appends " OnSubmit=\"return ( f(a.value) && ...)\"" when a direct input child has a
  /// verification script, else nothing.
  void AppendOnSubmit(std::string& html) const;

  T_FormMethodType FMethod = Post;
  std::string FAction;
  std::string FFormName;
  vcl::TStringList FHiddenFields;
  TWlScriptInvoker FJSOnBadVerify{this};
};

namespace WlInputForm {
/// What the unit offers a designer: TWlInputForm on the palette page "WebLoom".
inline constexpr vcl::TRegistration Registration{"WebLoom", &vcl::ClassInfoOf<TWlInputForm>};
/// Puts TWlInputForm on the designer's palette; only a designer loading the package calls it.
void Register();
}  // namespace WlInputForm

}  // namespace webloom
