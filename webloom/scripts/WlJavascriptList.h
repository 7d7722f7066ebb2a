// WlJavascriptList: ordered, duplicate-free lists of scripts and the page's script block.
#pragma once

#include <string>

#include "webloom/vcl/AddressTable.h"
#include "webloom/vcl/List.h"
#include "webloom/vcl/Object.h"

namespace webloom {

class TWlJavascript;

/// Scripts in an order where each stands after every script it depends on; no script
/// twice. The list refers to scripts, it does not own them; whoever receives a list
/// from a ScriptList operation owns the list and frees it.
class TWlJavascriptlist : public vcl::TObject {
 public:
  TWlJavascriptlist() = default;

  /// Adds script after its dependencies, unless it is none or already present.
  void AddScript(TWlJavascript* script);
  /// AddScript for every script of other, in order; other is unchanged.
  void AddList(const TWlJavascriptlist& other);
  int numberOfScripts() const { return FScripts.Count(); }
  /// The script at index; an index out of range raises EListError.
  TWlJavascript* GetScript(int index) const { return FScripts.Items(index); }
  /// The script block: <script language="JavaScript">, CR LF, every line of every
  /// script followed by CR LF, </script>.
  std::string Put() const;

 private:
  vcl::TList<TWlJavascript> FScripts;
  vcl::TAddressSet<const TWlJavascript*> FPresent;  // FScripts, and what AddScript has stacked
};

}  // namespace webloom
