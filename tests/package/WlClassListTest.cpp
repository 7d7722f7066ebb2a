// WlClassListTest: every class of the package stores and loads through the class list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "webloom/content/WlImage.h"
#include "webloom/content/WlText.h"
#include "webloom/core/WlPage.h"
#include "webloom/forms/WlDropDownlist.h"
#include "webloom/forms/WlListBox.h"
#include "webloom/package/WlClassList.h"
#include "webloom/style/WlFont.h"
#include "webloom/vcl/Dialogs.h"
#include "webloom/vcl/FormReader.h"
#include "webloom/vcl/FormWriter.h"
#include "webloom/vcl/Properties.h"

namespace {

using namespace webloom;

// Parses form text against the package class list. "p.wlf" is the file name that prefixes reader
// errors, as in "p.wlf:3:3:".
std::unique_ptr<vcl::TForm> Read(const std::string& text) {
  return vcl::ReadForm(text, WlClassList(), "p.wlf");
}

// Skips TForm and builds each other class with its constructor values inside a fresh form. The
// test then writes the form, reads it back, writes it again and demands identical text, so any
// property the reader loses or alters shows up as a textual difference.
TEST(WlClassList, EveryClassRoundTripsItsConstructorValues) {
  for (const vcl::TClassInfo& info : WlClassList().Classes()) {
    if (info.Name == "TForm") continue;
    SCOPED_TRACE(info.Name);
    vcl::TForm form;
    form.SetName("F");
    std::unique_ptr<vcl::TComponent> component = info.Create();
    component->SetName("C");
    vcl::TComponent* raw = component.get();
    // The form takes ownership here, and raw stays valid because the form keeps the component
    // alive.
    form.InsertComponent(std::move(component));
    if (info.Name == "TWlImageMap") continue;  // stands only on images; covered by the home form
    // Components that are not controls, such as scripts, are only owned by the form and get no
    // parent.
    if (auto* control = dynamic_cast<vcl::TControl*>(raw)) control->SetParent(&form);
    const std::string written = vcl::WriteForm(form, WlClassList());
    EXPECT_EQ(vcl::WriteForm(*Read(written), WlClassList()), written);
  }
}

// Gives every published property of an object, nested objects and collection items
// included, a value other than the one it holds, through its setter, and records each
// property whose getter does not report the change.
class TNonDefaults {
 public:
  explicit TNonDefaults(vcl::TForm& form) : FForm(form) {}

  // Paths of the properties whose getters still reported the old value after every candidate, for
  // example "Font.Size" or "DependList[0].script".
  std::vector<std::string> Unchanged;

  // Builds each path by appending the property name to the prefix passed in, so nesting adds "."
  // or "[0]." from SetOne.
  void Set(vcl::TPersistent& object, const vcl::TPropList& props, const std::string& path) {
    props.ForEach([&](const vcl::TPropInfo& info) { SetOne(object, info, path + info.Name); });
  }

 private:
  // Tries candidate values in turn and returns as soon as the getter reports something other than
  // the old value. A property that no candidate changes falls through to the push into Unchanged.
  // Objects recurse into their own properties, a collection gets one new item that is filled
  // recursively, and a reference is pointed at a fresh component from Target.
  void SetOne(vcl::TPersistent& object, const vcl::TPropInfo& info, const std::string& path) {
    using K = vcl::TPropKind;
    switch (info.Kind) {
      case K::pkInteger:
      case K::pkColor:
      case K::pkBoolean:
      case K::pkEnumeration: {
        // Integer, color, boolean and enumeration properties all share the same int64 ordinal get
        // and set.
        const std::int64_t old = info.GetOrdinal(object);
        for (const std::int64_t value : Candidates(info, old)) {
          info.SetOrdinal(object, value);
          if (info.GetOrdinal(object) != old) return;
        }
        break;
      }
      case K::pkString: {
        const std::string old = info.GetString(object);
        // A second string is tried in case the setter keeps the old value for the first.
        for (const char* value : {"value7", "page7.html"}) {
          info.SetString(object, value);
          if (info.GetString(object) != old) return;
        }
        break;
      }
      case K::pkStrings: {
        const std::vector<std::string> old = info.GetStrings(object).Lines();
        // Uses one list holding a key=value line and a plain line, which is enough to differ from
        // any default list.
        info.SetStrings(object, vcl::TStringList({"first=1", "second line"}));
        if (info.GetStrings(object).Lines() != old) return;
        break;
      }
      case K::pkObject:
        Set(info.GetObject(object), *info.ObjectProps, path + ".");
        return;
      case K::pkCollection: {
        // The reference form of dynamic_cast throws std::bad_cast if the object is not a
        // TCollection.
        auto& collection = dynamic_cast<vcl::TCollection&>(info.GetObject(object));
        Set(*collection.Add(), *info.ObjectProps, path + "[0].");
        return;
      }
      case K::pkComponent: {
        vcl::TComponent* old = info.GetComponent(object);
        vcl::TComponent* target = Target(info, object);
        // If no class in the list is accepted, target is null, nothing is set, and the unchanged
        // reference is recorded.
        if (target) info.SetComponent(object, target);
        if (info.GetComponent(object) != old) return;
        break;
      }
    }
    Unchanged.push_back(path);
  }

  // A boolean flips, a color tries two fixed values, and an enumeration steps forward modulo its
  // name count, so old 2 of 3 names gives 0 then 1. Integers try old+1, old+3, old-1, 2 and 7,
  // filtered to the Min..Max range, so old 3 with range 1..3 leaves only {2, 2}.
  static std::vector<std::int64_t> Candidates(const vcl::TPropInfo& info, std::int64_t old) {
    using K = vcl::TPropKind;
    if (info.Kind == K::pkBoolean) return {old == 0 ? 1 : 0};
    if (info.Kind == K::pkColor) return {0x123456, 0x00FF00};
    if (info.Kind == K::pkEnumeration) {
      const auto count = static_cast<std::int64_t>(info.EnumNames.size());
      return {(old + 1) % count, (old + 2) % count};
    }
    std::vector<std::int64_t> values;
    for (const std::int64_t value : {old + 1, old + 3, old - 1, std::int64_t{2}, std::int64_t{7}})
      if (value >= info.Min && value <= info.Max) values.push_back(value);
    return values;
  }

  // A new component of the form that the reference accepts.
  vcl::TComponent* Target(const vcl::TPropInfo& info, const vcl::TPersistent& holder) {
    // Walks the class list in order and takes the first new component that both Accepts admits and
    // Refusal, if present, does not refuse with a message. Rejected candidates are destroyed when
    // the loop iteration ends.
    for (const vcl::TClassInfo& candidate : WlClassList().Classes()) {
      std::unique_ptr<vcl::TComponent> component = candidate.Create();
      if (!info.Accepts(component.get())) continue;
      if (info.Refusal && !info.Refusal(holder, component.get()).empty()) continue;
      // The counter yields Target1, Target2 and so on, keeping names unique within the form.
      component->SetName("Target" + std::to_string(++FTargets));
      vcl::TComponent* target = component.get();
      // Inserting the target into the form means the written form also carries the referenced
      // component, so the reference can be resolved on reading.
      FForm.InsertComponent(std::move(component));
      return target;
    }
    return nullptr;
  }

  // The form that owns every created target, and the number of targets made so far.
  vcl::TForm& FForm;
  int FTargets = 0;
};

// Same round trip as the constructor-value test, but only after TNonDefaults has changed every
// published property. It also fails when any setter keeps the old value.
TEST(WlClassList, EveryClassRoundTripsValuesOtherThanItsDefaults) {
  for (const vcl::TClassInfo& info : WlClassList().Classes()) {
    if (info.Name == "TForm") continue;
    SCOPED_TRACE(info.Name);
    vcl::TForm form;
    form.SetName("F");
    vcl::TWinControl* parent = &form;
    if (info.Name == "TWlImageMap") {  // an area stands only on an image
      auto* image = vcl::Create<TWlImage>(&form);
      image->SetName("Image");
      image->SetParent(&form);
      parent = image;
    }
    std::unique_ptr<vcl::TComponent> component = info.Create();
    component->SetName("C");
    vcl::TComponent* raw = component.get();
    form.InsertComponent(std::move(component));
    if (auto* control = dynamic_cast<vcl::TControl*>(raw)) control->SetParent(parent);

    TNonDefaults values(form);
    // An empty prefix leaves top-level paths as bare property names.
    values.Set(*raw, *info.Props, "");
    EXPECT_TRUE(values.Unchanged.empty())
        << "setters that keep the old value: " << ::testing::PrintToString(values.Unchanged);
    const std::string written = vcl::WriteForm(form, WlClassList());
    EXPECT_EQ(vcl::WriteForm(*Read(written), WlClassList()), written);
  }
}

// Reading applies stored values through the setters, so the loaded values are the ones the setters
// keep rather than the raw text. Left -5 and Top 0 come back as 1, ListSize 0 as 1, and Selected
// -3 as 0.
TEST(WlClassList, StoredValuesGoThroughTheSetters) {
  const auto form = Read(
      "object F: TForm\n object T: TWlText\n  Left = -5\n  Top = 0\n  Font.Size = 9\n end\n"
      " object L: TWlListBox\n  ListSize = 0\n end\n object D: TWlDropDownlist\n  Selected = -3\n "
      "end\nend\n");
  const auto& text = dynamic_cast<TWlText&>(*form->FindComponent("T"));
  EXPECT_EQ(text.Left(), 1);
  EXPECT_EQ(text.Top(), 1);
  EXPECT_EQ(text.GetFont().GetFontSize(), 6);
  EXPECT_EQ(dynamic_cast<TWlListBox&>(*form->FindComponent("L")).ListSize(), 1);
  EXPECT_EQ(dynamic_cast<TWlDropDownlist&>(*form->FindComponent("D")).Selected(), 0);
}

std::string ScriptNamed(int i) { return "S" + std::to_string(i); }

TEST(WlClassList, DependencyGraphsLoadAndRenderInLinearTime) {
  // Each script needs the next two (2^60 paths from the first to the last), and the
  // page's onLoad calls the first; a walk per path or a call frame per link would hang or
  // overflow.
  constexpr int kScripts = 62;
  // The page's onLoad references S0, which makes the page output pull in the whole graph of
  // scripts.
  std::string text = "object F: TForm\n object P: TWlPage\n  JSOnLoad.Script = S0\n end\n";
  for (int i = 0; i < kScripts; ++i) {
    // Script i depends on scripts i+1 and i+2, skipping any index past 61, so S60 has one
    // dependency and S61 has none.
    text += " object " + ScriptNamed(i) + ": TWlJavascript\n  DependList = <";
    for (int next : {i + 1, i + 2})
      if (next < kScripts) text += " item script = " + ScriptNamed(next) + " end";
    // Each script's body is f<i>();, which lets the expected output show exactly which scripts
    // were emitted and in what order.
    text += ">\n  script.Strings = ('f" + std::to_string(i) + "();')\n end\n";
  }
  const auto form = Read(text + "end\n");
  const std::string html = dynamic_cast<TWlPage&>(*form->FindComponent("P")).put(nullptr);
  std::string block = "<script language=\"JavaScript\">\r\n";
  // Expects each script exactly once, dependencies before their dependents: f61 first, f0 last,
  // each line ending in CR LF.
  for (int i = kScripts; i-- > 0;) block += "f" + std::to_string(i) + "();\r\n";
  // On failure only the first 2000 characters of the page are printed.
  EXPECT_NE(html.find(block + "</script>"), std::string::npos) << html.substr(0, 2000);
}

// Every text must make Read throw EFormError whose message is file:line:column plus the reason.
// For example, the nested "  object B" line gives 3:3, with columns counted from 1. The cases
// cover placing a control on a non-container, image maps on and off images, a reference of the
// wrong class, and dependency cycles of length one, two and four.
TEST(WlClassList, RefusedInsertionsAndReferencesAreErrors) {
  struct Case {
    const char* text;
    const char* message;
  };
  std::vector<Case> cases = {
      {"object F: TForm\n object A: TWlText\n  object B: TWlText\n  end\n end\nend\n",
       "p.wlf:3:3: cannot place B (TWlText) in A: Cannot place component in a non-container"},
      {"object F: TForm\n object P: TWlPanel\n  object M: TWlImageMap\n  end\n end\nend\n",
       "p.wlf:3:3: cannot place M (TWlImageMap) in P: Imagemaps can only be put on images"},
      {"object F: TForm\n object I: TWlImage\n  object T: TWlText\n  end\n end\nend\n",
       "p.wlf:3:3: cannot place T (TWlText) in I: Only imagemaps can be put on images"},
      {"object F: TForm\n object P: TWlPage\n  JSOnLoad.Script = P\n end\nend\n",
       "p.wlf:3:21: 'P' is a TWlPage; 'JSOnLoad.Script' of P expects a TWlJavascript"},
      {"object F: TForm\n object A: TWlJavascript\n  DependList = <item script = B end>\n end\n"
       " object B: TWlJavascript\n  DependList = <item script = A end>\n end\nend\n",
       "p.wlf:6:31: cannot set 'script' of B.DependList[0] to A: Circular dependency detected. "
       "Cannot select "
       "script."},
      {"object F: TForm\n object A: TWlJavascript\n  DependList = <item script = A end>\n "
       "end\nend\n",
       "p.wlf:3:31: cannot set 'script' of A.DependList[0] to A: Circular dependency detected. "
       "Cannot select "
       "script."},
  };
  cases.push_back(
      {"object F: TForm\n object A: TWlJavascript\n  DependList = <item script = B end>\n end\n"
       " object B: TWlJavascript\n  DependList = <item script = C end>\n end\n"
       " object C: TWlJavascript\n  DependList = <item script = D end item script = A end>\n"
       " end\n object D: TWlJavascript\n  DependList = <item script = A end>\n end\nend\n",
       // Named: the first reference in file order that closes a cycle.
       "p.wlf:9:51: cannot set 'script' of C.DependList[1] to A: Circular dependency detected. "
       "Cannot select script."});
  int dialogs = 0;
  // Swaps in a dialog handler that counts calls and answers OK, so any dialog raised during
  // reading is detected rather than shown. The previous handler is restored afterwards.
  const vcl::TMessageDlgHandler previous =
      vcl::SetMessageDlgHandler([&](const std::string&, vcl::TMsgDlgType, unsigned, long) {
        ++dialogs;
        return vcl::TModalResult::mrOk;
      });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      Read(c.text);
      // Reached only when Read returns normally instead of throwing.
      ADD_FAILURE() << "no error";
    } catch (const vcl::EFormError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
  vcl::SetMessageDlgHandler(previous);
  EXPECT_EQ(dialogs, 0);  // a stored form never opens the designer's dialog
}

}  // namespace
