// WlJavascriptList: ordered, duplicate-free lists of scripts and the page's script block.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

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
  /// A set of scripts in one open-addressed table: no block per entry, so a list of many
  /// scripts costs a few blocks, not one per script.
  class TPresence {
   public:
    bool Contains(const TWlJavascript* script) const;
    /// Adds script; false when it was present already.
    bool Insert(const TWlJavascript* script);
    /// Empties the set and keeps its table: adding no more than it held allocates nothing.
    void Clear();

   private:
    std::size_t Slot(const TWlJavascript* script) const;
    std::vector<const TWlJavascript*> FSlots;  // empty slots hold none
    std::size_t FCount = 0;
  };

  vcl::TList<TWlJavascript> FScripts;
  TPresence FPresent;  // FScripts, and what AddScript has stacked
};

}  // namespace webloom
