// WlTextInputField: the single-line text input of a form.
//
// Written as one INPUT element of type "text", or "PASSWORD" for a masked input, with
// its size, maximum length, initial value and four event attributes. The HTMLInside lines
// stand inside the start tag as further attributes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "webloom/forms/WlCustomInputComponent.h"
#include "webloom/forms/WlEventGroup.h"
#include "webloom/vcl/Palette.h"

namespace webloom {

/// A single-line text input, 120 by 25 pixels by default; no container.
class TWlTextInputField : public TWlCustomInputComponent, public TWlEditEvents {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlTextInputField";
  /// The published properties, the base class's first; the table is in the source.
  static const vcl::TPropList& Properties();

  TWlTextInputField();
  ~TWlTextInputField() override;

  /// Visible width in characters (the SIZE attribute).
  std::uint16_t Size() const { return FSize; }
  /// Stores the size, then HasChanged.
  void SetSize(std::uint16_t value);
  /// Longest input the browser accepts (the MAXLENGTH attribute).
  std::uint16_t MaxLength() const { return FMaxLength; }
  void SetMaxLength(std::uint16_t value) { FMaxLength = value; }
  /// The initial text (the VALUE attribute).
  const std::string& Value() const { return FValue; }
  /// Stores the value, then HasChanged.
  void SetValue(std::string value);
  /// Whether the input is masked (TYPE "PASSWORD" instead of "text").
  bool PassWord() const { return FPassWord; }
  void SetPassWord(bool value) { FPassWord = value; }

  /// The verification script, then the scripts of onBlur, onFocus, OnChange, OnSelect.
  std::unique_ptr<TWlJavascriptlist> ScriptList() override;
  /// The INPUT element; with defaults it ends in "MAXLENGTH=15", five blanks and ">".
  void putTo(std::string& out, TWlCustomOptimizer* optimizer) override;

 private:
  std::uint16_t FSize = 0;
  std::uint16_t FMaxLength = 0;
  std::string FValue;
  bool FPassWord = false;
};

namespace WlTextInputField {
/// What the unit offers a designer: TWlTextInputField on the palette page "WebLoom".
inline constexpr vcl::TRegistration Registration{"WebLoom", &vcl::ClassInfoOf<TWlTextInputField>};
/// Puts TWlTextInputField on the designer's palette; only a designer loading the package calls it.
void Register();
}  // namespace WlTextInputField

}  // namespace webloom
