// WlJavaApplet: a Java applet on the page.
//
// The element writes one APPLET element with the class file, code base, instance name
// and designer size, and one PARAM element per parameter line "name=value". It holds no
// children, uses no scripts and starts with a silver background.
#pragma once

#include <memory>
#include <string>

#include "webloom/core/WlVisibleComponent.h"
#include "webloom/vcl/Palette.h"
#include "webloom/vcl/Strings.h"

namespace webloom {

/// A Java applet: APPLET with CODE, CODEBASE, NAME, HEIGHT, WIDTH and PARAM elements.
class TWlJavaApplet : public TWlVisibleComponent {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlJavaApplet";
  /// The published properties, the base class's first; the table is in the source.
  static const vcl::TPropList& Properties();

  TWlJavaApplet();

  /// The parameter lines, each split at its first "=" into name and value. A line
  /// without "=" writes no PARAM element.
  vcl::TStrings& GetParamValues() { return FParameters; }
  const vcl::TStrings& GetParamValues() const { return FParameters; }
  /// Copies the lines into the owned parameter lines.
  void SetParamValues(const vcl::TStrings& lines) { FParameters.Assign(lines); }
  /// The applet's class file, value of CODE.
  const std::string& Code() const { return FCode; }
  void SetCode(std::string code) { FCode = std::move(code); }
  /// Base address of the applet's code, value of CODEBASE.
  const std::string& CodeBase() const { return FCodeBase; }
  void SetCodeBase(std::string codeBase) { FCodeBase = std::move(codeBase); }
  /// The applet's name on the page, value of NAME.
  const std::string& InstanceName() const { return FInstanceName; }
  void SetInstanceName(std::string name) { FInstanceName = std::move(name); }

  /// The applet's HTML; the optimizer is not used.
  void putTo(std::string& out, TWlCustomOptimizer* optimizer) override;

 private:
  std::string FCode;
  std::string FCodeBase;
  std::string FInstanceName;
  vcl::TStringList FParameters;
};

namespace WlJavaApplet {
/// What the unit offers a designer: TWlJavaApplet on the palette page "WebLoom".
inline constexpr vcl::TRegistration Registration{"WebLoom", &vcl::ClassInfoOf<TWlJavaApplet>};
/// Puts TWlJavaApplet on the designer's palette; only a designer loading the package calls it.
void Register();
}  // namespace WlJavaApplet

}  // namespace webloom
