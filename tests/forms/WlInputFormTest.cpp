/*
 * Checks what TWlInputForm writes: a borderless table around a FORM start tag, the inside lines
 * and hidden fields, then one row per horizontal band laid out from the child positions. The
 * OnSubmit handler is built only from the verification scripts of the form's direct input
 * children, in child order. Destroying such a script drops it from both the handler and the script
 * list. The CompleteForm fixture pins the whole output of a form with inputs, a nested panel and a
 * submit button, down to the cell spans. Further tests check the order of the put events and how
 * the form is written inside an outer panel.
 */
#include <gtest/gtest.h>

#include <functional>

#include "FormsTestSupport.h"
#include "webloom/core/WlPanel.h"
#include "webloom/forms/WlCheckBox.h"
#include "webloom/forms/WlInputForm.h"
#include "webloom/forms/WlListBox.h"
#include "webloom/forms/WlSubmitButton.h"
#include "webloom/forms/WlTextArea.h"
#include "webloom/forms/WlTextInputField.h"
#include "webloom/vcl/Form.h"

namespace webloom {
namespace {

using wltest::MakeScript;
using wltest::ScriptsOf;

// Opening tag of every layout row, in the form and in nested panels alike.
constexpr const char* kRow = R"h(<TR VALIGN="top" ALIGN="left">)h";

// A form of height 0 without children writes no row: its table holds only the form's own
// pieces, so the cases below see them alone.
std::string FlatForm(const std::string& opening) {
  // The table width follows the form's width, 300 in these cases.
  return "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=300>" + opening + "</FORM></TABLE>";
}

// A new form is 300 by 300 and writes one row with a sized cell and an empty trailing cell, even
// with no children.
TEST(WlInputForm, EmptyFormWithDefaults) {
  TWlInputForm form;
  EXPECT_EQ(form.Width(), 300);
  EXPECT_EQ(form.Height(), 300);
  // The form reports itself as a container, which is what lets it lay out children like a panel.
  EXPECT_TRUE(form.GetContainer());
  EXPECT_EQ(form.put(nullptr),
            std::string("<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=300>") +
                R"h(<FORM NAME="" ACTION="" METHOD=POST>)h" + kRow +
                "<TD HEIGHT=300 WIDTH=300 ></TD><TD></TD></TR></FORM></TABLE>");
}

TEST(WlInputForm, OwnPieces) {
  struct Case {
    const char* name;
    std::function<void(TWlInputForm&)> setup;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"defaults", [](TWlInputForm&) {}, FlatForm(R"h(<FORM NAME="" ACTION="" METHOD=POST>)h")},
      {"get, quotes unescaped",
       [](TWlInputForm& f) {
         // Quotes in the name and action are written unescaped inside the quoted attributes.
         f.SetMethod(Get);
         f.SetFormName("a\"b");
         f.SetAction("/cgi-bin/x?q=\"1\"");
       },
       FlatForm(R"h(<FORM NAME="a"b" ACTION="/cgi-bin/x?q="1"" METHOD=GET>)h")},
      {"inside lines stand right after the start tag",
       [](TWlInputForm& f) { f.SetHTMLInside(vcl::TStringList({"<!-- in -->"})); },
       FlatForm(R"h(<FORM NAME="" ACTION="" METHOD=POST> <!-- in -->)h")},
      {"hidden fields after the inside lines",
       [](TWlInputForm& f) {
         f.SetHTMLInside(vcl::TStringList({"i"}));
         // Each line is split at its first "=": "q=a=b" gives name q and value a=b. "empty=" gives
         // an empty value and "=anon" an empty name.
         f.SetHiddenField(vcl::TStringList({"sid=42", "q=a=b", "empty=", "=anon"}));
       },
       FlatForm(R"h(<FORM NAME="" ACTION="" METHOD=POST> i)h"
                "<INPUT TYPE=HIDDEN NAME=sid VALUE=42><INPUT TYPE=HIDDEN NAME=q VALUE=a=b>"
                "<INPUT TYPE=HIDDEN NAME=empty VALUE=><INPUT TYPE=HIDDEN NAME= VALUE=anon>")},
      {"lines without = write nothing, nothing carried over",
       [](TWlInputForm& f) {
         // "flag" and the empty line have no "=" and produce no input. "b=2" still follows "a=1"
         // directly.
         f.SetHiddenField(vcl::TStringList({"a=1", "flag", "", "b=2"}));
       },
       FlatForm(R"h(<FORM NAME="" ACTION="" METHOD=POST>)h"
                "<INPUT TYPE=HIDDEN NAME=a VALUE=1><INPUT TYPE=HIDDEN NAME=b VALUE=2>")},
      {"snippets around the table",
       [](TWlInputForm& f) {
         // Before and after snippets stand outside the table, each with a leading blank.
         f.SetHTMLBefore(vcl::TStringList({"<CENTER>"}));
         f.SetHTMLAfter(vcl::TStringList({"</CENTER>"}));
       },
       " <CENTER>" + FlatForm(R"h(<FORM NAME="" ACTION="" METHOD=POST>)h") + " </CENTER>"},
  };
  for (const Case& c : cases) {
    TWlInputForm form;
    // Height 0 makes the form write no layout row, so FlatForm's shape holds for every case.
    form.SetBounds(1, 1, 300, 0);
    c.setup(form);
    EXPECT_EQ(form.put(nullptr), c.expected) << c.name;
  }
}

// The FORM start tag of html, from "<FORM" to the first ">" after " METHOD=".
std::string FormTag(const std::string& html) {
  // Searching from " METHOD=" skips any ">" inside the unescaped NAME, ACTION or OnSubmit values,
  // since METHOD comes last in the tag.
  const auto start = html.find("<FORM");
  const auto end = html.find('>', html.find(" METHOD=", start));
  return html.substr(start, end + 1 - start);
}

// The handler is "return ( " plus one call per verified input joined by " && ", then ")". Each
// call passes fieldname.value unless the invoker has its own parameters.
TEST(WlInputForm, OnSubmitFromDirectInputChildrenInChildOrder) {
  auto f = MakeScript("f");
  auto g = MakeScript("g");
  auto h = MakeScript("h");
  // Each case builds the form's children; the scripts are shared.
  struct Case {
    const char* name;
    std::function<void(vcl::TForm&, TWlInputForm&)> build;
    std::string expected;
  };
  // Makes a text field owned by owner but parented to parent. Only the parent decides whether it
  // takes part in OnSubmit.
  auto field = [](vcl::TForm& owner, vcl::TWinControl& parent, const char* name,
                  TWlJavascript* verify, int top) {
    auto* input = vcl::Create<TWlTextInputField>(&owner);
    input->SetParent(&parent);
    input->SetBounds(10, top, 120, 25);
    input->SetFieldName(name);
    input->JSVerifyInput().setScript(verify);
    return input;
  };
  const std::vector<Case> cases = {
      {"no verified input",
       [&](vcl::TForm& o, TWlInputForm& form) { field(o, form, "a", nullptr, 10); },
       R"h(<FORM NAME="" ACTION="" METHOD=POST>)h"},
      {"one verified input",
       [&](vcl::TForm& o, TWlInputForm& form) { field(o, form, "a", f.get(), 10); },
       R"h(<FORM NAME="" ACTION="" OnSubmit="return ( f(a.value))" METHOD=POST>)h"},
      {"child order, not position; unverified inputs and buttons skipped",
       [&](vcl::TForm& o, TWlInputForm& form) {
         // Field a sits lower (top 200) than "none" (top 150) but is created first, and f still
         // comes first, so child order wins over position.
         field(o, form, "a", f.get(), 200);
         field(o, form, "none", nullptr, 150);
         auto* button = vcl::Create<TWlSubmitButton>(&o);
         button->SetParent(&form);
         button->SetBounds(200, 10, 70, 20);
         auto* box = vcl::Create<TWlCheckBox>(&o);
         box->SetParent(&form);
         box->SetBounds(10, 10, 25, 25);
         box->SetFieldName("b");
         // The check box is verified too, so the handler holds g(b.value) after f. The button and
         // the unverified field add nothing.
         box->JSVerifyInput().setScript(g.get());
       },
       R"h(<FORM NAME="" ACTION="" OnSubmit="return ( f(a.value) && g(b.value))" METHOD=POST>)h"},
      {"own parameters win over the field name",
       [&](vcl::TForm& o, TWlInputForm& form) {
         // Own parameters are joined by "," with no blank: f(this.form,'x').
         field(o, form, "a", f.get(), 10)
             ->JSVerifyInput()
             .setParameterlist(vcl::TStringList({"this.form", "'x'"}));
       },
       R"h(<FORM NAME="" ACTION="" OnSubmit="return ( f(this.form,'x'))" METHOD=POST>)h"},
      {"inputs of a nested panel take no part",
       [&](vcl::TForm& o, TWlInputForm& form) {
         auto* panel = vcl::Create<TWlPanel>(&o);
         panel->SetParent(&form);
         panel->SetBounds(10, 100, 200, 100);
         // Field c is a child of the panel, not of the form, so h never appears in the handler.
         field(o, *panel, "c", h.get(), 10);
         field(o, form, "a", f.get(), 10);
       },
       R"h(<FORM NAME="" ACTION="" OnSubmit="return ( f(a.value))" METHOD=POST>)h"},
  };
  for (const Case& c : cases) {
    // A fresh owner per case, so children from one case never reach the next one's form.
    vcl::TForm owner;
    auto* form = vcl::Create<TWlInputForm>(&owner);
    c.build(owner, *form);
    EXPECT_EQ(FormTag(form->put(nullptr)), c.expected) << c.name;
  }
}

TEST(WlInputForm, DestroyedVerificationScriptLeavesTheHandler) {
  vcl::TForm owner;
  auto* form = vcl::Create<TWlInputForm>(&owner);
  auto* input = vcl::Create<TWlTextArea>(&owner);
  input->SetParent(form);
  input->SetFieldName("t");
  auto* script = vcl::Create<TWlJavascript>(&owner);
  script->writescript(vcl::TStringList({"function v(x) {", "}"}));
  input->JSVerifyInput().setScript(script);
  EXPECT_EQ(FormTag(form->put(nullptr)),
            R"h(<FORM NAME="" ACTION="" OnSubmit="return ( v(t.value))" METHOD=POST>)h");
  // Deleting the only verification script removes OnSubmit entirely rather than leaving "return (
  // )", and empties the script list.
  delete script;
  EXPECT_EQ(FormTag(form->put(nullptr)), R"h(<FORM NAME="" ACTION="" METHOD=POST>)h");
  EXPECT_EQ(form->ScriptList()->numberOfScripts(), 0);
}

// The bad-verify script is neither written into the tag nor listed, so the output matches the one
// from before it was set.
TEST(WlInputForm, BadVerifyScriptHasNoEffect) {
  auto bad = MakeScript("bad");
  TWlInputForm form;
  const std::string before = form.put(nullptr);
  form.JSOnBadVerify().setScript(bad.get());
  EXPECT_EQ(form.put(nullptr), before);
  EXPECT_EQ(form.ScriptList()->numberOfScripts(), 0);
}

TEST(WlInputForm, DestroyedBadVerifyScriptIsForgotten) {
  vcl::TForm owner, dataModule;
  auto* form = vcl::Create<TWlInputForm>(&owner);
  auto* bad = vcl::Create<TWlJavascript>(&dataModule);
  form->JSOnBadVerify().setScript(bad);
  // The script is owned by another form, so the form learns of its destruction only through
  // notification, and the invoker is cleared.
  delete bad;
  EXPECT_EQ(form->JSOnBadVerify().getScript(), nullptr);
  EXPECT_EQ(FormTag(form->put(nullptr)), R"h(<FORM NAME="" ACTION="" METHOD=POST>)h");
}

TEST(WlInputForm, HiddenFieldsAreCopied) {
  TWlInputForm form;
  vcl::TStringList lines({"a=1"});
  int changes = 0;
  form.OnChanged = [&](vcl::TObject*) { ++changes; };
  // The form keeps its own copy: adding "b=2" to lines afterwards leaves one hidden field. Setting
  // it outside design fires no OnChanged.
  form.SetHiddenField(lines);
  lines.Add("b=2");
  EXPECT_EQ(form.GetHiddenField().Count(), 1);
  EXPECT_EQ(changes, 0);
}

// A complete form: two verified inputs, hidden fields, a nested panel whose verified input
// takes no part in OnSubmit, and a submit button with a click script.
class CompleteForm : public ::testing::Test {
 protected:
  void SetUp() override {
    form = vcl::Create<TWlInputForm>(&owner);
    // 300 wide and 100 high; the column and row bands in PutByteForByte come from this size and
    // the child bounds below.
    form->SetBounds(1, 1, 300, 100);
    form->SetFormName("order");
    form->SetAction("/cgi-bin/order");
    form->SetHiddenField(vcl::TStringList({"sid=42", "mode=edit"}));

    auto script = [&](const char* line) {
      auto* s = vcl::Create<TWlJavascript>(&owner);
      s->writescript(vcl::TStringList({line, "}"}));
      return s;
    };
    f = script("function f(v) {");
    g = script("function g(v) {");
    h = script("function h(v) {");
    k = script("function k() {");

    auto* a = vcl::Create<TWlTextInputField>(&owner);
    a->SetParent(form);
    a->SetBounds(10, 10, 120, 25);
    a->SetFieldName("a");
    a->JSVerifyInput().setScript(f);

    auto* b = vcl::Create<TWlCheckBox>(&owner);
    b->SetParent(form);
    b->SetBounds(150, 10, 25, 25);
    b->SetFieldName("b");
    b->SetValue("yes");
    b->JSVerifyInput().setScript(g);

    // Panel at x 10 to 210 and y 50 to 90; its own field c has verification script h, which the
    // OnSubmit handler must leave out.
    panel = vcl::Create<TWlPanel>(&owner);
    panel->SetParent(form);
    panel->SetBounds(10, 50, 200, 40);
    auto* c = vcl::Create<TWlTextInputField>(&owner);
    c->SetParent(panel);
    c->SetBounds(5, 5, 120, 25);
    c->SetFieldName("c");
    c->JSVerifyInput().setScript(h);

    // Button at x 220 to 290 and y 50 to 70; its click script k only goes into the button's tag
    // and the script list.
    auto* s = vcl::Create<TWlSubmitButton>(&owner);
    s->SetParent(form);
    s->SetBounds(220, 50, 70, 20);
    s->Setvalue("Send");
    s->JSOnClick().setScript(k);
  }

  vcl::TForm owner;
  TWlInputForm* form = nullptr;
  TWlPanel* panel = nullptr;
  TWlJavascript *f = nullptr, *g = nullptr, *h = nullptr, *k = nullptr;
};

TEST_F(CompleteForm, PutByteForByte) {
  // Inside the panel (200 by 40), c at x 5 to 125 gives column widths 5, 120 and 75. Its rows are
  // 5, 25 and 10 high.
  const std::string panelTable =
      std::string("<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=200>") + kRow +
      "<TD HEIGHT=5 WIDTH=5 ></TD><TD HEIGHT=5 WIDTH=120 ></TD><TD HEIGHT=5 WIDTH=75 ></TD>"
      "<TD></TD></TR>" +
      kRow +
      R"h(<TD HEIGHT=25 ></TD><TD  HEIGHT=25    ><INPUT TYPE="text" NAME="c" VALUE="")h"
      " SIZE=15 MAXLENGTH=15     ></TD></TR>" +
      kRow + "<TD HEIGHT=10 ></TD><TD COLSPAN=2></TD></TR></TABLE>";
  // The column edges of all children, 10, 130, 150, 175, 210, 220 and 290 within 300, give widths
  // 10, 120, 20, 25, 35, 10, 70 and 10. The row edges 10, 35, 50, 70 and 90 within 100 give
  // heights 10, 25, 15, 20, 20 and 10. The panel covers columns 10 to 210 (four bands) and rows 50
  // to 90 (two bands), hence COLSPAN=4 and ROWSPAN=2.
  const std::string expected =
      std::string("<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=300>") +
      R"h(<FORM NAME="order" ACTION="/cgi-bin/order")h"
      R"h( OnSubmit="return ( f(a.value) && g(b.value))" METHOD=POST>)h"
      "<INPUT TYPE=HIDDEN NAME=sid VALUE=42><INPUT TYPE=HIDDEN NAME=mode VALUE=edit>" +
      // Row band 0: one sized cell per column band.
      kRow +
      "<TD HEIGHT=10 WIDTH=10 ></TD><TD HEIGHT=10 WIDTH=120 ></TD><TD HEIGHT=10 WIDTH=20 ></TD>"
      "<TD HEIGHT=10 WIDTH=25 ></TD><TD HEIGHT=10 WIDTH=35 ></TD><TD HEIGHT=10 WIDTH=10 ></TD>"
      "<TD HEIGHT=10 WIDTH=70 ></TD><TD HEIGHT=10 WIDTH=10 ></TD><TD></TD></TR>" +
      // Text field and check box.
      kRow +
      R"h(<TD HEIGHT=25 ></TD><TD  HEIGHT=25    ><INPUT TYPE="text" NAME="a" VALUE="")h"
      " SIZE=15 MAXLENGTH=15     ></TD><TD></TD>"
      R"h(<TD  HEIGHT=25    ><INPUT TYPE=CHECKBOX NAME=b value="yes"   ></TD>)h"
      "<TD COLSPAN=4></TD></TR>" +
      kRow + "<TD HEIGHT=15 ></TD><TD COLSPAN=7></TD></TR>" +
      // Panel (two rows, four columns) and submit button.
      kRow + "<TD HEIGHT=20 ></TD><TD  HEIGHT=20 ROWSPAN=2 COLSPAN=4  >" + panelTable +
      "</TD><TD></TD>"
      R"h(<TD  HEIGHT=20    ><INPUT TYPE=SUBMIT VALUE="Send" BORDER=0 onClick="k()"  ></TD>)h"
      "</TR>" +
      kRow + "<TD HEIGHT=20 ></TD><TD COLSPAN=3></TD></TR>" + kRow +
      "<TD HEIGHT=10 ></TD><TD COLSPAN=7></TD></TR>"
      "</FORM></TABLE>";
  // The second put matches the first, so writing does not change the form.
  EXPECT_EQ(form->put(nullptr), expected);
  // Unchanged by a second put.
  EXPECT_EQ(form->put(nullptr), expected);
}

TEST_F(CompleteForm, ScriptListHoldsEveryChildsScriptsInChildOrder) {
  // The list takes in the nested panel's h and the button's k, unlike OnSubmit, and follows child
  // order.
  EXPECT_EQ(ScriptsOf(*form->ScriptList()), (std::vector<TWlJavascript*>{f, g, h, k}));
}

TEST_F(CompleteForm, InsideAPanelTheFormIsTheContentOfItsCell) {
  auto* outer = vcl::Create<TWlPanel>(&owner);
  outer->SetBounds(1, 1, 320, 120);
  form->SetParent(outer);
  form->SetBounds(10, 10, 300, 100);
  const std::string formHtml = form->put(nullptr);
  // Inside an outer panel, the form's whole output becomes the content of a single cell whose
  // height is the form's height.
  const std::string cell = "<TD  HEIGHT=100    >" + formHtml + "</TD>";
  EXPECT_NE(outer->put(nullptr).find(cell), std::string::npos);
}

TEST_F(CompleteForm, EventsFireAroundTheChildren) {
  std::string order;
  form->OnBeforePut = [&](vcl::TObject*) { order += "form-before "; };
  form->OnAfterPut = [&](vcl::TObject*) { order += "form-after"; };
  panel->OnBeforePut = [&](vcl::TObject*) { order += "panel "; };
  form->put(nullptr);
  // The form's before event fires ahead of its children and its after event after them, with the
  // panel's event in between.
  EXPECT_EQ(order, "form-before panel form-after");
}

}  // namespace
}  // namespace webloom
