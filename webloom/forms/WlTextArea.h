// WlTextArea: the multi-line text input of a form, a TEXTAREA element.
//
// Its size is given in rows and columns; its initial content is the lines of Value, each
// followed by CR LF, the last one too. Those are the only line breaks it writes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "webloom/forms/WlCustomInputComponent.h"
#include "webloom/forms/WlEventGroup.h"
#include "webloom/vcl/Palette.h"
#include "webloom/vcl/Strings.h"

namespace webloom {

/// A TEXTAREA of 425 by 150 pixels by default, 8 rows of 50 columns.
class TWlTextArea : public TWlCustomInputComponent, public TWlEditEvents {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlTextArea";
  /// The published properties, the base class's first; the table is in the source.
  static const vcl::TPropList& Properties();

  TWlTextArea();

  std::int32_t Columns() const { return FColumns; }
  /// Stores the value as given, without bound, then HasChanged.
  void SetColumns(std::int32_t value);
  std::int32_t Rows() const { return FRows; }
  /// Stores the value as given, without bound, then HasChanged.
  void SetRows(std::int32_t value);
  /// The initial content, one line per line.
  vcl::TStrings& GetValue() { return FValue; }
  const vcl::TStrings& GetValue() const { return FValue; }
  /// Copies the lines, then HasChanged.
  void SetValue(const vcl::TStrings& lines);

  /// The verification script, then the scripts of onBlur, onFocus, OnChange, OnSelect.
  std::unique_ptr<TWlJavascriptlist> ScriptList() override;
  /// The TEXTAREA element; the content starts right after the start tag's ">".
  void putTo(std::string& out, TWlCustomOptimizer* optimizer) override;

 private:
  std::int32_t FColumns = 0;
  std::int32_t FRows = 0;
  vcl::TStringList FValue;
};

namespace WlTextArea {
/// What the unit offers a designer: TWlTextArea on the palette page "WebLoom".
inline constexpr vcl::TRegistration Registration{"WebLoom", &vcl::ClassInfoOf<TWlTextArea>};
/// Puts TWlTextArea on the designer's palette; only a designer loading the package calls it.
void Register();
}  // namespace WlTextArea

}  // namespace webloom
