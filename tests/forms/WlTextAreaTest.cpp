/*
 * Checks the multi-line text area: a start tag with name, rows, columns and event slots, then
 * every value line followed by CR LF, then the closing tag. It also checks the size defaults,
 * which setters raise OnChanged, and the order of the script list.
 */
#include <gtest/gtest.h>

#include <functional>

#include "FormsTestSupport.h"
#include "webloom/forms/WlTextArea.h"

namespace webloom {
namespace {

using wltest::MakeScript;
using wltest::ScriptsOf;

TEST(WlTextArea, Put) {
  auto go = MakeScript("go");
  struct Case {
    const char* name;
    std::function<void(TWlTextArea&)> setup;
    std::string expected;
  };
  // Every value line ends in "\r\n", so {"", "x"} yields "\r\nx\r\n". Content is not escaped, and
  // rows and columns are written as given, so -2 and 0 appear unchanged.
  const std::vector<Case> cases = {
      {"defaults", [](TWlTextArea&) {}, R"h(<TEXTAREA NAME="" ROWS=8 COLS=50     ></TEXTAREA>)h"},
      {"two lines, each with CR LF",
       [](TWlTextArea& t) {
         t.SetValue(vcl::TStringList({"one", "two"}));
       },
       "<TEXTAREA NAME=\"\" ROWS=8 COLS=50     >one\r\ntwo\r\n</TEXTAREA>"},
      {"empty line is the pair alone",
       [](TWlTextArea& t) {
         t.SetValue(vcl::TStringList({"", "x"}));
       },
       "<TEXTAREA NAME=\"\" ROWS=8 COLS=50     >\r\nx\r\n</TEXTAREA>"},
      {"content unescaped", [](TWlTextArea& t) { t.SetValue(vcl::TStringList({"</TEXTAREA>"})); },
       "<TEXTAREA NAME=\"\" ROWS=8 COLS=50     ></TEXTAREA>\r\n</TEXTAREA>"},
      {"sizes unbounded",
       [](TWlTextArea& t) {
         t.SetRows(-2);
         t.SetColumns(0);
         t.SetFieldName("msg");
       },
       R"h(<TEXTAREA NAME="msg" ROWS=-2 COLS=0     ></TEXTAREA>)h"},
      {"events and snippets",
       [&](TWlTextArea& t) {
         // Only the blur and select slots are filled here. The empty slots between them still
         // leave their blanks, and the inside line comes after all the slots, just before '>'.
         t.JSOnBlur().setScript(go.get());
         t.JSOnSelect().setScript(go.get());
         t.SetHTMLBefore(vcl::TStringList({"b"}));
         t.SetHTMLInside(vcl::TStringList({"WRAP"}));
         t.SetHTMLAfter(vcl::TStringList({"e"}));
       },
       R"h( b<TEXTAREA NAME="" ROWS=8 COLS=50 onBlur="go()"   OnSelect="go()"  WRAP></TEXTAREA> e)h"},
  };
  for (const Case& c : cases) {
    TWlTextArea area;
    c.setup(area);
    EXPECT_EQ(area.put(nullptr), c.expected) << c.name;
  }
}

// A new area is 425 by 150 with 8 rows and 50 columns. SetRows, SetColumns and SetValue each fire
// OnChanged once, giving 3.
TEST(WlTextArea, DefaultsAndChangeNotification) {
  TWlTextArea area;
  EXPECT_EQ(area.Width(), 425);
  EXPECT_EQ(area.Height(), 150);
  EXPECT_EQ(area.Rows(), 8);
  EXPECT_EQ(area.Columns(), 50);
  int changes = 0;
  area.OnChanged = [&](vcl::TObject*) { ++changes; };
  area.SetRows(1);
  area.SetColumns(2);
  vcl::TStringList lines({"a"});
  area.SetValue(lines);
  // Adding a line to the source list after SetValue leaves the stored value at one line, so
  // SetValue keeps its own copy.
  lines.Add("b");
  EXPECT_EQ(area.GetValue().Count(), 1);
  EXPECT_EQ(changes, 3);
}

// Scripts are assigned as select, focus, verify but listed as verify, focus, select, so the order
// comes from the control and not from the order of assignment.
TEST(WlTextArea, ScriptListOrder) {
  auto verify = MakeScript("verify");
  auto focus = MakeScript("focus");
  auto select = MakeScript("select");
  TWlTextArea area;
  area.JSOnSelect().setScript(select.get());
  area.JSOnFocus().setScript(focus.get());
  area.JSVerifyInput().setScript(verify.get());
  EXPECT_EQ(ScriptsOf(*area.ScriptList()),
            (std::vector<TWlJavascript*>{verify.get(), focus.get(), select.get()}));
}

}  // namespace
}  // namespace webloom
