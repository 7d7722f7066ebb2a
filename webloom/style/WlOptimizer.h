// WlOptimizer: the style optimizer, which turns text styles into shared CSS classes.
//
// While a page body is written, every text asks the optimizer for the class that stands
// for its font, background colour and alignment; equal combinations share one class,
// named "T0", "T1", ... in the order they were first seen. Afterwards the page asks for
// the style sheet, one rule per class. TWlCustomOptimizer holds the logic; TWlOptimizer
// publishes its settings for the designer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "webloom/style/WlFont.h"
#include "webloom/text/WlMiscTools.h"
#include "webloom/vcl/Component.h"
#include "webloom/vcl/Graphics.h"
#include "webloom/vcl/Object.h"
#include "webloom/vcl/Palette.h"

namespace webloom {

/// Browsers; stored, but no output depends on it.
enum t_browser : std::uint8_t {
  brUnknown = 0,
  brNavigator = 1,
  brExplorer = 2,
  brOpera = 3,
  brWebTV = 4
};

/// One CSS class: its name and the style it stands for, with a private copy of the font.
class TClassListItem : public vcl::TObject {
 public:
  TClassListItem(std::unique_ptr<TWlFont> font, vcl::TColor backGroundColor,
                 t_WlTextAlign alignment);

  /// "T" followed by the position in the class list.
  const std::string& ClassName() const { return FClassName; }
  void SetClassName(std::string name) { FClassName = std::move(name); }
  const TWlFont& Font() const { return *FFont; }
  vcl::TColor BackGroundColor() const { return FBackGroundColor; }
  t_WlTextAlign Alignment() const { return FAlignment; }

  /// Same font (TWlFont::isEqual), background colour and alignment; names are ignored.
  bool IsEqual(const TClassListItem& other) const;

 private:
  std::string FClassName;
  std::unique_ptr<TWlFont> FFont;
  vcl::TColor FBackGroundColor;
  t_WlTextAlign FAlignment;
};

/// The optimizer's logic: the class list, the style sheet and the settings.
/// A non-visual component.
class TWlCustomOptimizer : public vcl::TComponent {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlCustomOptimizer";
  /// The published properties, the base class's first; the table is in the source.
  static const vcl::TPropList& Properties();

  TWlCustomOptimizer();
  ~TWlCustomOptimizer() override;

  virtual t_browser getBrowserType() const;
  virtual void setBrowserType(t_browser value);
  /// Whether texts use classes and the page writes a style sheet.
  virtual bool getUseCSS() const;
  virtual void setUseCSS(bool value);
  /// Stored with the form; no output depends on it.
  virtual bool getoptimizeTableDefinitions() const;
  virtual void setoptimizeTableDefinitions(bool value);
  /// Empties the class list; the next class handed out is "T0" again.
  virtual void reset();

  /// Whether getClassDescriptions empties the class list after writing the sheet.
  bool autoReset() const { return FAutoReset; }
  void SetautoReset(bool value) { FAutoReset = value; }

  /// The name of the class for this font, background colour and alignment; a new
  /// combination is appended to the class list under the next free name.
  std::string getClassName(const TWlFont& font, vcl::TColor backGroundColor,
                           t_WlTextAlign alignment);
  /// The style sheet: one rule per class, in list order, without separators, e.g.
  /// `.T0{font :  10pt  ARIAL,SYSTEM;color : #000000;background-color : #FFFFFF;
  /// text-align : Left;}` (one line). Calls reset afterwards when autoReset is on.
  std::string getClassDescriptions();

  /// Number of classes handed out since the last reset.
  int ClassCount() const { return static_cast<int>(FClassList.size()); }
  /// The class at index (0-based); a bad index raises EListError.
  const TClassListItem& ClassItem(int index) const;

 private:
  // The index finds an equal entry without scanning the list; it holds references to the
  // list's entries and is kept in step with the list by getClassName and reset.
  struct ItemHash {
    std::size_t operator()(const TClassListItem* item) const;
  };
  struct ItemEqual {
    bool operator()(const TClassListItem* a, const TClassListItem* b) const {
      return a->IsEqual(*b);
    }
  };

  std::vector<std::unique_ptr<TClassListItem>> FClassList;
  std::unordered_set<const TClassListItem*, ItemHash, ItemEqual> FClassIndex;
  t_browser FBrowserType = brUnknown;
  bool FUseCSS = true;
  bool FAutoReset = true;
  bool FOptimizeTableDefinitions = true;
};

/// The optimizer on the designer's palette: publishes autoReset, CSSuse and
/// CSSoptimizeTableDefinitions.
class TWlOptimizer : public TWlCustomOptimizer {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlOptimizer";
  /// The published properties, the base class's first; the table is in the source.
  static const vcl::TPropList& Properties();

  TWlOptimizer() = default;

  bool CSSuse() const { return getUseCSS(); }
  void SetCSSuse(bool value) { setUseCSS(value); }
  bool CSSoptimizeTableDefinitions() const { return getoptimizeTableDefinitions(); }
  void SetCSSoptimizeTableDefinitions(bool value) { setoptimizeTableDefinitions(value); }
};

namespace WlOptimizer {
/// What the unit offers a designer: TWlOptimizer on the palette page "WebLoom".
inline constexpr vcl::TRegistration Registration{"WebLoom", &vcl::ClassInfoOf<TWlOptimizer>};
/// Puts TWlOptimizer on the designer's palette; only a designer loading the package calls it.
void Register();
}  // namespace WlOptimizer

}  // namespace webloom
