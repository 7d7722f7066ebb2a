// WlScriptInvoker: an element's reference to a script, with the arguments of the call.
#pragma once

#include <memory>
#include <string>

#include "webloom/scripts/WlJavascript.h"
#include "webloom/vcl/Component.h"
#include "webloom/vcl/Strings.h"

namespace webloom {

/// Names a script and the arguments of its call, and writes the call and the event
/// attribute. The script is a reference: when the script is destroyed the invoker is
/// left without one.
class TWlScriptInvoker : public vcl::TPersistent {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlScriptInvoker";
  /// owningComponent is the element that created the invoker.
  explicit TWlScriptInvoker(vcl::TComponent* owningComponent);
  ~TWlScriptInvoker() override;

  TWlJavascript* getScript() const { return FScript.Get(); }
  /// Stores script; a script of another owner also sends the owning component a free
  /// notification when it is destroyed.
  void setScript(TWlJavascript* script);
  vcl::TStrings& getParameterlist() { return FParameterlist; }
  const vcl::TStrings& getParameterlist() const { return FParameterlist; }
  void setParameterlist(const vcl::TStrings& lines);
  vcl::TComponent* OwningComponent() const { return FOwningComponent; }

  /// The call: function name, "(", the parameter lines joined by "," (or, without
  /// parameter lines, fieldName + ".value" when fieldName is not empty), ")".
  /// "" without a script or when the script declares no function.
  std::string GetScriptCall(const std::string& fieldName) const;
  /// Appends GetScriptCall(fieldName) to html.
  void AppendScriptCall(std::string& html, const std::string& fieldName) const;
  /// eventName + "=\"" + the call + "\"", or "" without a script.
  std::string GetEventCall(const std::string& eventName) const;
  /// Appends GetEventCall(eventName) to html.
  void AppendEventCall(std::string& html, const std::string& eventName) const;

  /// The published properties, the base class's first; the table is in the source.
  static const vcl::TPropList& Properties();

  /// Copies another invoker's script and parameter lines.
  void Assign(const vcl::TPersistent& source) override;

 private:
  vcl::TStringList FParameterlist;
  vcl::TComponentRef<TWlJavascript> FScript;
  vcl::TComponent* FOwningComponent;  // a reference, not owned: it owns this invoker
};

}  // namespace webloom
