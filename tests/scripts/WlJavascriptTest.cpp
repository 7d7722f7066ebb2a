/*
 * Tests TWlJavascript: the function name it reads from its script lines, the dependency entries
 * that refuse a script which would close a cycle and warn through MessageDlg, and how dependency
 * lists, script text and destroyed dependencies are handled. DialogCapture puts in a MessageDlg
 * handler that records each warning, so tests can count refusals by counting messages. It puts the
 * previous handler back when it goes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "webloom/scripts/WlJavascript.h"
#include "webloom/vcl/Dialogs.h"
#include "webloom/vcl/Form.h"

namespace webloom {
namespace {

/// Captures MessageDlg calls for the duration of a test.
class DialogCapture {
 public:
  // SetMessageDlgHandler returns the handler it replaces; it is kept so the destructor can restore
  // it.
  DialogCapture() {
    FPrevious = vcl::SetMessageDlgHandler(
        [this](const std::string& m, vcl::TMsgDlgType type, unsigned buttons, long help) {
          Messages.push_back(m);
          LastType = type;
          LastButtons = buttons;
          LastHelp = help;
          // Every dialog is answered mrOk without being shown.
          return vcl::TModalResult::mrOk;
        });
  }
  ~DialogCapture() { vcl::SetMessageDlgHandler(FPrevious); }
  std::vector<std::string> Messages;
  vcl::TMsgDlgType LastType{};
  unsigned LastButtons = 0;
  // -1 marks that no dialog has come yet; the warning test expects 0.
  long LastHelp = -1;

 private:
  vcl::TMessageDlgHandler FPrevious;
};

// Each case gives the script lines and the expected name. The cases show that the keyword is
// matched in any case, that text after // is ignored, and that a tab, no name or no parenthesis
// gives nothing. The spaces between the name and the parenthesis are kept, and a later line can
// give the name when an earlier one has none.
TEST(WlJavascript, FunctionNameRule) {
  struct Case {
    std::vector<std::string> lines;
    std::string name;
  };
  for (const Case& c : std::vector<Case>{
           {{"// function old(x)", "function init(a, b) {"}, "init"},
           {{"function go() // function other("}, "go"},
           {{"x = 1; // function go("}, ""},
           {{"Function Go("}, "Go"},
           {{"var f = 1; FUNCTION go(x)"}, "go"},
           {{"  function  go (x)"}, " go "},
           {{"function go"}, ""},
           {{"function(x) {"}, ""},
           {{"function\tgo(x)"}, ""},
           {{"if (a) function go("}, ""},
           {{"myfunction go("}, "go"},
           {{"function go", "{", "function next(a)"}, "next"},
           {{}, ""},
           {{"function ()"}, ""},
       }) {
    TWlJavascript script;
    for (const auto& line : c.lines) script.script().Add(line);
    // The last line is printed so a failing case can be told apart from the others.
    EXPECT_EQ(script.getScriptFunctionName(), c.name) << (c.lines.empty() ? "" : c.lines.back());
  }
}

TEST(WlJavascript, ChainsOfAnyLengthAreCheckedToTheirEnd) {
  // Chains are followed link by link and longer ones with the full walk: closing a chain
  // into a cycle is refused at every length, and a branch anywhere is followed too.
  DialogCapture dialogs;
  // Each length gets a fresh form and chain, so one length's links never reach into the next.
  for (int length : {1, 2, 63, 64, 65, 66, 200}) {
    vcl::TForm form;
    std::vector<TWlJavascript*> chain;
    for (int i = 0; i < length; ++i) chain.push_back(vcl::Create<TWlJavascript>(&form));
    // Each script depends on the next, so chain.front() reaches chain.back() through length−1
    // links.
    for (int i = 0; i + 1 < length; ++i) chain[i]->DependList().Add()->setScript(chain[i + 1]);
    auto* side = vcl::Create<TWlJavascript>(&form);
    // A side script hangs off the middle of the chain. For length 1 the middle is the only script
    // (1/2 = 0).
    chain[static_cast<size_t>(length / 2)]->DependList().Add()->setScript(side);
    EXPECT_TRUE(chain.front()->IsCyclePresent(chain.back())) << length;
    EXPECT_TRUE(chain.front()->IsCyclePresent(side)) << length;
    // The reverse check holds only for length 1, where front and back are one script and a script
    // counts as reaching itself.
    EXPECT_EQ(chain.back()->IsCyclePresent(chain.front()), length == 1) << length;
    auto* closing = chain.back()->DependList().Add();
    closing->setScript(chain.front());
    // A refused entry is left with no script.
    EXPECT_EQ(closing->getScript(), nullptr) << length;
    auto* sideClosing = side->DependList().Add();
    sideClosing->setScript(chain.front());
    EXPECT_EQ(sideClosing->getScript(), nullptr) << length;
  }
  // Each of the 7 lengths refuses two closings, one warning each: 7 × 2 = 14.
  EXPECT_EQ(dialogs.Messages.size(), 14u);
}

TEST(WlJavascript, CyclesAreRefusedWithTheWarning) {
  DialogCapture dialogs;
  vcl::TForm form;
  auto* a = vcl::Create<TWlJavascript>(&form);
  auto* b = vcl::Create<TWlJavascript>(&form);
  auto* c = vcl::Create<TWlJavascript>(&form);
  a->DependList().Add()->setScript(b);
  b->DependList().Add()->setScript(c);
  ASSERT_TRUE(dialogs.Messages.empty());

  auto* selfEntry = a->DependList().Add();
  selfEntry->setScript(a);
  // Naming itself is a cycle of one script and is refused at once.
  EXPECT_EQ(selfEntry->getScript(), nullptr);
  ASSERT_EQ(dialogs.Messages.size(), 1u);
  EXPECT_EQ(dialogs.Messages[0], "Circular dependency detected. Cannot select script.");
  EXPECT_EQ(dialogs.LastType, vcl::TMsgDlgType::mtWarning);
  EXPECT_EQ(dialogs.LastButtons, vcl::mbOK);
  EXPECT_EQ(dialogs.LastHelp, 0);

  auto* cEntry = c->DependList().Add();
  cEntry->setScript(a);
  // C→A would close A→B→C→A, and C→B would close B→C→B. Both are refused, each with a warning, so
  // the count becomes 3.
  cEntry->setScript(b);
  EXPECT_EQ(cEntry->getScript(), nullptr);
  EXPECT_EQ(dialogs.Messages.size(), 3u);

  selfEntry->setScript(c);  // A already reaches C; a second edge is no cycle
  EXPECT_EQ(selfEntry->getScript(), c);
  // Clearing an entry with null gives no warning.
  selfEntry->setScript(nullptr);
  EXPECT_EQ(selfEntry->getScript(), nullptr);
  EXPECT_EQ(dialogs.Messages.size(), 3u);

  // IsCyclePresent(x) is true when x is the receiver or is reachable from it: C is itself, A
  // reaches C through B, and C reaches nothing.
  EXPECT_TRUE(c->IsCyclePresent(c));
  EXPECT_TRUE(a->IsCyclePresent(c));
  EXPECT_FALSE(c->IsCyclePresent(a));
}

TEST(WlJavascript, CycleCheckVisitsEachScriptOnce) {
  // Each script needs the next two: 2^60 paths lead from the first to the last, which a
  // walk without memory of visited scripts would follow one by one.
  DialogCapture dialogs;
  vcl::TForm form;
  std::vector<TWlJavascript*> scripts;
  for (int i = 0; i < 62; ++i) scripts.push_back(vcl::Create<TWlJavascript>(&form));
  // With 62 scripts, i starts at 60 and the body sees 59 down to 0, so scripts[59] first gets
  // links to 60 and 61.
  for (size_t i = scripts.size() - 2; i-- > 0;) {  // from the end, so each check walks all
    scripts[i]->DependList().Add()->setScript(scripts[i + 1]);
    scripts[i]->DependList().Add()->setScript(scripts[i + 2]);
  }
  EXPECT_TRUE(dialogs.Messages.empty());
  EXPECT_TRUE(scripts.front()->IsCyclePresent(scripts.back()));
  EXPECT_FALSE(scripts.back()->IsCyclePresent(scripts.front()));
  auto* closing = scripts.back()->DependList().Add();
  closing->setScript(scripts.front());
  // The closing link back to the first script is refused with a single warning.
  EXPECT_EQ(closing->getScript(), nullptr);
  EXPECT_EQ(dialogs.Messages.size(), 1u);
}

TEST(WlJavascript, RefusedEntryKeepsItsPreviousScript) {
  DialogCapture dialogs;
  TWlJavascript a, b;
  auto* entry = b.DependList().Add();
  entry->setScript(&a);
  // The entry is added empty and then set through Items(0), which reaches the same entry.
  a.DependList().Add();
  a.DependList().Items(0)->setScript(&b);  // would close the cycle
  EXPECT_EQ(a.DependList().Items(0)->getScript(), nullptr);
  // The refusal in a's list leaves b's entry untouched.
  EXPECT_EQ(entry->getScript(), &a);
}

TEST(WlJavascript, DependListAndScriptAreCopied) {
  TWlJavascript a, b, target;
  a.DependList().Add()->setScript(&target);
  // setDependList copies the entries, and the copy is owned by b, not by a.
  b.setDependList(a.DependList());
  ASSERT_EQ(b.DependList().Count(), 1);
  EXPECT_EQ(b.DependList().Items(0)->getScript(), &target);
  EXPECT_EQ(b.DependList().GetOwner(), &b);
  vcl::TStringList lines({"function f() {", "}"});
  a.writescript(lines);
  // writescript copies the lines, so clearing the source afterwards leaves both lines in a's
  // script.
  lines.Clear();
  EXPECT_EQ(a.script().Count(), 2);
}

TEST(WlJavascript, DestroyedDependencyIsNeverUsedAgain) {
  TWlJavascript a;
  auto b = std::make_unique<TWlJavascript>();
  a.DependList().Add()->setScript(b.get());
  // Destroying b makes a's entry forget it rather than keep a pointer to freed memory.
  b.reset();
  EXPECT_EQ(a.DependList().Items(0)->getScript(), nullptr);
  // A null target is never reported as a cycle.
  EXPECT_FALSE(a.IsCyclePresent(nullptr));
}

// The enumerator values and the one-byte size of d_WlScriptType are fixed here, so reordering or
// widening the enum fails this test.
TEST(WlJavascript, ScriptTypeValues) {
  EXPECT_EQ(static_cast<int>(stInputverifyer), 0);
  EXPECT_EQ(static_cast<int>(stEffect), 1);
  EXPECT_EQ(static_cast<int>(stUserdefined), 2);
  EXPECT_EQ(sizeof(d_WlScriptType), 1u);
}

}  // namespace
}  // namespace webloom
