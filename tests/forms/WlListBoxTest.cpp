// List box and drop-down list share the SELECT behaviour; the option cases run for both,
// the differences each have their own table.
#include <gtest/gtest.h>

#include <functional>

#include "FormsTestSupport.h"
#include "webloom/forms/WlDropDownlist.h"
#include "webloom/forms/WlListBox.h"

namespace webloom {
namespace {

using wltest::MakeScript;
using wltest::ScriptsOf;

constexpr const char* kListBoxTag = R"h(<SELECT NAME=""  SIZE=3   >)h";
constexpr const char* kDropDownTag = R"h(<SELECT NAME=""    >)h";

TEST(WlListBox, OptionsForBothKinds) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    std::int32_t selected;
    std::string expected;  // the text between the start tag and "</SELECT>"
  };
  const std::vector<Case> cases = {
      {"empty list", {}, 0, ""},
      {"first selected by default",
       {"r=Red", "g=Green"},
       0,
       R"h(<OPTION SELECTED VALUE="r">Red</OPTION><OPTION  VALUE="g">Green</OPTION>)h"},
      {"second selected",
       {"r=Red", "g=Green"},
       1,
       R"h(<OPTION  VALUE="r">Red</OPTION><OPTION SELECTED VALUE="g">Green</OPTION>)h"},
      {"selected past the end marks none", {"r=Red"}, 1, R"h(<OPTION  VALUE="r">Red</OPTION>)h"},
      {"split at the first =", {"a=b=c"}, 5, R"h(<OPTION  VALUE="a">b=c</OPTION>)h"},
      {"leading = gives an empty value", {"=text"}, 5, R"h(<OPTION  VALUE="">text</OPTION>)h"},
      {"trailing = gives an empty text", {"v="}, 5, R"h(<OPTION  VALUE="v"></OPTION>)h"},
      {"line without = is value and text",
       {"Red", "g=Green"},
       5,
       R"h(<OPTION  VALUE="Red">Red</OPTION><OPTION  VALUE="g">Green</OPTION>)h"},
      {"no carry-over from the line before",
       {"a=b", "plain"},
       5,
       R"h(<OPTION  VALUE="a">b</OPTION><OPTION  VALUE="plain">plain</OPTION>)h"},
      {"unescaped", {R"h(<"q">=<b>"</b>)h"}, 5, R"h(<OPTION  VALUE="<"q">"><b>"</b></OPTION>)h"},
  };
  for (const Case& c : cases) {
    TWlListBox list;
    list.SetOptions(vcl::TStringList(c.options));
    list.SetSelected(c.selected);
    EXPECT_EQ(list.put(nullptr), kListBoxTag + c.expected + "</SELECT>") << c.name;
    TWlDropDownlist drop;
    drop.SetOptions(vcl::TStringList(c.options));
    drop.SetSelected(c.selected);
    EXPECT_EQ(drop.put(nullptr), kDropDownTag + c.expected + "</SELECT>") << c.name;
  }
}

TEST(WlListBox, StartTagAndSnippets) {
  auto go = MakeScript("go");
  struct Case {
    const char* name;
    std::function<void(TWlListBox&)> setup;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"defaults", [](TWlListBox&) {}, R"h(<SELECT NAME=""  SIZE=3   ></SELECT>)h"},
      {"multiple and name",
       [](TWlListBox& l) {
         l.SetSelectMultiple(true);
         l.SetFieldName("n");
       },
       R"h(<SELECT NAME="n" MULTIPLE SIZE=3   ></SELECT>)h"},
      {"size 0 is written as 1", [](TWlListBox& l) { l.SetlistSize(0); },
       R"h(<SELECT NAME=""  SIZE=1   ></SELECT>)h"},
      {"negative size is written as 1", [](TWlListBox& l) { l.SetlistSize(-7); },
       R"h(<SELECT NAME=""  SIZE=1   ></SELECT>)h"},
      {"negative selection marks none",
       [](TWlListBox& l) {
         l.SetOptions(vcl::TStringList({"a=A"}));
         l.SetSelected(-1);
       },
       R"h(<SELECT NAME=""  SIZE=3   ><OPTION  VALUE="a">A</OPTION></SELECT>)h"},
      {"events",
       [&](TWlListBox& l) {
         l.JSOnFocus().setScript(go.get());
         l.JSOnChange().setScript(go.get());
       },
       R"h(<SELECT NAME=""  SIZE=3  onFocus="go()" OnChange="go()"></SELECT>)h"},
      {"inside lines after the options",
       [](TWlListBox& l) {
         l.SetOptions(vcl::TStringList({"a=A"}));
         l.SetHTMLBefore(vcl::TStringList({"b"}));
         l.SetHTMLInside(vcl::TStringList({"<OPTION>x"}));
         l.SetHTMLAfter(vcl::TStringList({"e"}));
       },
       R"h( b<SELECT NAME=""  SIZE=3   ><OPTION SELECTED VALUE="a">A</OPTION> <OPTION>x</SELECT> e)h"},
  };
  for (const Case& c : cases) {
    TWlListBox list;
    c.setup(list);
    EXPECT_EQ(list.put(nullptr), c.expected) << c.name;
  }
}

TEST(WlDropDownlist, StartTagAndSelection) {
  auto go = MakeScript("go");
  struct Case {
    const char* name;
    std::function<void(TWlDropDownlist&)> setup;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"defaults", [](TWlDropDownlist&) {}, R"h(<SELECT NAME=""    ></SELECT>)h"},
      {"events",
       [&](TWlDropDownlist& d) {
         d.JSOnBlur().setScript(go.get());
         d.JSOnChange().setScript(go.get());
       },
       R"h(<SELECT NAME="" onBlur="go()"  OnChange="go()" ></SELECT>)h"},
      {"negative selection is stored as 0",
       [](TWlDropDownlist& d) {
         d.SetOptions(vcl::TStringList({"a=A", "b=B"}));
         d.SetSelected(-4);
       },
       R"h(<SELECT NAME=""    ><OPTION SELECTED VALUE="a">A</OPTION><OPTION  VALUE="b">B</OPTION></SELECT>)h"},
  };
  for (const Case& c : cases) {
    TWlDropDownlist drop;
    c.setup(drop);
    EXPECT_EQ(drop.put(nullptr), c.expected) << c.name;
  }
}

TEST(WlListBox, DefaultsAndSetters) {
  TWlListBox list;
  EXPECT_EQ(list.Width(), 200);
  EXPECT_EQ(list.Height(), 75);
  EXPECT_EQ(list.ListSize(), 3);
  EXPECT_EQ(list.Selected(), 0);
  EXPECT_FALSE(list.SelectMultiple());
  int changes = 0;
  list.OnChanged = [&](vcl::TObject*) { ++changes; };
  list.SetSelected(-2);
  list.SetSelectMultiple(true);
  EXPECT_EQ(list.Selected(), -2);
  EXPECT_EQ(changes, 0);
  list.SetlistSize(-3);
  EXPECT_EQ(list.ListSize(), 1);
  vcl::TStringList lines({"a=b"});
  list.SetOptions(lines);
  lines.Add("c=d");
  EXPECT_EQ(list.GetOptions().Count(), 1);
  EXPECT_EQ(changes, 2);

  TWlDropDownlist drop;
  EXPECT_EQ(drop.Width(), 125);
  EXPECT_EQ(drop.Height(), 25);
  drop.OnChanged = [&](vcl::TObject*) { ++changes; };
  drop.SetSelected(-1);
  EXPECT_EQ(drop.Selected(), 0);
  drop.SetSelected(7);
  EXPECT_EQ(drop.Selected(), 7);
  EXPECT_EQ(changes, 4);
}

TEST(WlListBox, ScriptListOrderForBothKinds) {
  auto verify = MakeScript("verify");
  auto blur = MakeScript("blur");
  auto focus = MakeScript("focus");
  auto change = MakeScript("change");
  TWlListBox list;
  TWlDropDownlist drop;
  for (TWlCustomSelect* select : std::initializer_list<TWlCustomSelect*>{&list, &drop}) {
    select->JSOnChange().setScript(change.get());
    select->JSOnFocus().setScript(focus.get());
    select->JSOnBlur().setScript(blur.get());
    select->JSVerifyInput().setScript(verify.get());
    EXPECT_EQ(ScriptsOf(*select->ScriptList()),
              (std::vector<TWlJavascript*>{verify.get(), blur.get(), focus.get(), change.get()}));
  }
}

}  // namespace
}  // namespace webloom
