// WlFormEditorTest: the designer's edits on a small form, their refusals, undo and redo.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "designer/WlFormEditor.h"
#include "webloom/content/WlText.h"
#include "webloom/package/WlClassList.h"
#include "webloom/vcl/FormReader.h"

namespace {

using webloom::EWlEditRefused;
using webloom::TWlFormEditor;

// A page with a panel holding a text, and two scripts, the second depending on the first.
// Property lines left out keep their defaults; the editor keeps the form canonical.
const std::string kForm =
    "object Form1: TForm\n"
    "  Width = 660\n"
    "  Height = 640\n"
    "  object Page1: TWlPage\n"
    "    Width = 640\n"
    "    Height = 600\n"
    "    JSOnLoad.Script = Greet\n"
    "    object Box: TWlPanel\n"
    "      Left = 10\n"
    "      Top = 10\n"
    "      Width = 300\n"
    "      Height = 200\n"
    "      object Title: TWlText\n"
    "        Left = 5\n"
    "        Top = 5\n"
    "        Width = 200\n"
    "        Height = 30\n"
    "      end\n"
    "    end\n"
    "  end\n"
    "  object Base: TWlJavascript\n"
    "  end\n"
    "  object Greet: TWlJavascript\n"
    "    DependList = <\n"
    "      item\n"
    "        script = Base\n"
    "      end>\n"
    "  end\n"
    "end\n";

class WlFormEditorTest : public ::testing::Test {
 protected:
  TWlFormEditor FEditor{kForm, webloom::WlClassList(), "home.wlf"};

  const vcl::TControl& Control(const std::string& name) const {
    return dynamic_cast<const vcl::TControl&>(FEditor.Find(name));
  }
  // The refusal of an edit, which must leave the form as it was.
  template <class TEdit>
  std::string Refusal(const TEdit& edit) {
    const std::string before = FEditor.Text();
    const bool couldUndo = FEditor.CanUndo();
    try {
      edit();
    } catch (const EWlEditRefused& refused) {
      EXPECT_EQ(FEditor.Text(), before);
      EXPECT_EQ(FEditor.CanUndo(), couldUndo);
      return refused.Message();
    }
    ADD_FAILURE() << "the edit was not refused";
    return "";
  }
};

TEST_F(WlFormEditorTest, CreatesAControlWithAFreshNameOnItsParent) {
  EXPECT_EQ(FEditor.Create("TWlText", "Box", {20, 50, 100, 0}), "Text1");
  EXPECT_EQ(FEditor.Create("twltext", "Page1", {0, 300, 0, 0}), "Text2");
  const vcl::TControl& text = Control("Text1");
  EXPECT_EQ(text.Parent(), &FEditor.Find("Box"));
  EXPECT_EQ(text.Owner(), &FEditor.Form());
  EXPECT_EQ(text.Left(), 20);
  EXPECT_EQ(text.Width(), 100);
  // A size of 0 keeps the class's default.
  webloom::TWlText defaults;
  EXPECT_EQ(text.Height(), defaults.Height());
  EXPECT_EQ(Control("Text2").Width(), defaults.Width());
  // The new state is the canonical text, and it loads.
  EXPECT_NE(FEditor.Text().find("    object Box: TWlPanel"), std::string::npos);
  EXPECT_NE(FEditor.Text().find("      object Text1: TWlText\n"), std::string::npos);
  EXPECT_NO_THROW(vcl::ReadForm(FEditor.Text(), webloom::WlClassList(), "again.wlf"));
}

TEST_F(WlFormEditorTest, CreatesANonVisualComponentInTheForm) {
  EXPECT_EQ(FEditor.Create("TWlJavascript", "", {}), "Javascript1");
  EXPECT_EQ(FEditor.Find("Javascript1").Owner(), &FEditor.Form());
}

TEST_F(WlFormEditorTest, RefusesInsertionsTheComponentModelRefuses) {
  struct TCase {
    std::string Class, Parent, Message;
  };
  const std::vector<TCase> cases = {
      {"TWlNothing", "Page1", "unknown class 'TWlNothing'"},
      {"TForm", "", "a TForm can only be the root object"},
      {"TWlText", "Nowhere", "no component named 'Nowhere' in the form"},
      {"TWlText", "Base", "cannot place Text1 in Base: Base cannot hold controls"},
      {"TWlJavascript", "Page1",
       "Javascript1 (TWlJavascript) is not a control; non-visual components stand directly in "
       "the form"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Refusal([&] {
                FEditor.Create(c.Class, c.Parent, {1, 1, 10, 10});
              }),
              c.Message)
        << c.Class << " in " << c.Parent;
  // A text holds no controls: the text's own insertion check refuses, in its words.
  EXPECT_FALSE(Refusal([&] { FEditor.Create("TWlPanel", "Title", {}); }).empty());
}

TEST_F(WlFormEditorTest, SetsPropertiesThroughThePropertyTables) {
  FEditor.SetProperty("Title", "Font.Size = 4");
  FEditor.SetProperty("Title", "Font.Color = clRed");
  FEditor.SetProperty("Title", "Text.Strings = ('Caf'#233 'two')");
  FEditor.SetProperty("Greet", "DependList = < >");
  FEditor.SetProperty("Page1", "JSOnLoad.Script = Base");
  EXPECT_NE(FEditor.Text().find("JSOnLoad.Script = Base\n"), std::string::npos);
  EXPECT_NE(FEditor.Text().find("Font.Size = 4\n"), std::string::npos);
  EXPECT_NE(FEditor.Text().find("Font.Color = clRed\n"), std::string::npos);
  EXPECT_NE(FEditor.Text().find("'Caf'#233\n"), std::string::npos);
  // The form itself is named by its name or by nothing.
  FEditor.SetProperty("", "Width = 700");
  EXPECT_EQ(FEditor.Form().Width(), 700);
}

// A bad value is refused with the words the reader uses for the same line in a file.
TEST_F(WlFormEditorTest, RefusesBadValuesWithTheReadersMessage) {
  const std::vector<std::string> lines = {
      "Font.Size = abc",
      "Font.Size = 99999999999",
      "Font.Color = reddish",
      "Align = taMiddle",
      "Font.Bold = maybe",
      "Nothing = 1",
      "Text.Strings = 'one'",
      "Font = 3",
      "HyperLink.JSOnClick.Script = Nobody",
      "HyperLink.JSOnClick.Script = Box",
  };
  for (const std::string& line : lines) {
    std::string file = kForm;
    file.insert(file.find("        Left = 5\n"), "        " + line + "\n");
    std::string expected;
    try {
      vcl::ReadForm(file, webloom::WlClassList(), "home.wlf");
    } catch (const vcl::EFormError& error) {
      expected = error.Detail();
    }
    ASSERT_FALSE(expected.empty()) << line;
    EXPECT_EQ(Refusal([&] { FEditor.SetProperty("Title", line); }), expected) << line;
  }
  // More than one value, and a second line, are no property line.
  EXPECT_EQ(Refusal([&] { FEditor.SetProperty("Title", "Font.Size = 3 Left = 4"); }),
            "expected the end of the value, found 'Left'");
}

TEST_F(WlFormEditorTest, RefusesAScriptDependencyCycleAndKeepsTheOldList) {
  const std::string message =
      Refusal([&] { FEditor.SetProperty("Base", "DependList = < item script = Greet end >"); });
  EXPECT_NE(message.find("cannot set"), std::string::npos) << message;
  EXPECT_NE(FEditor.Text().find("object Base: TWlJavascript\n    Tag = 0\n    DependList = <>\n"),
            std::string::npos);
}

TEST_F(WlFormEditorTest, DeletesContainersWithTheirControlsAndClearsReferences) {
  FEditor.Delete({"Box", "Greet"});
  EXPECT_THROW(FEditor.Find("Box"), EWlEditRefused);
  EXPECT_THROW(FEditor.Find("Title"), EWlEditRefused);
  EXPECT_THROW(FEditor.Find("Greet"), EWlEditRefused);
  EXPECT_NE(FEditor.Text().find("JSOnLoad.Script = nil"), std::string::npos);
  EXPECT_EQ(Refusal([&] { FEditor.Delete({"Form1"}); }), "the form itself cannot be deleted");
  EXPECT_EQ(Refusal([&] {
              FEditor.Delete({"Page1", "Ghost"});
            }),
            "no component named 'Ghost' in the form");
}

TEST_F(WlFormEditorTest, PlacesSeveralControlsInOneEdit) {
  FEditor.Place({{"Box", {20, 30, 310, 210}}, {"Title", {6, 7, 150, 40}}});
  EXPECT_EQ(Control("Box").Left(), 20);
  EXPECT_EQ(Control("Title").Height(), 40);
  ASSERT_TRUE(FEditor.Undo());
  EXPECT_EQ(Control("Box").Left(), 10);
  EXPECT_EQ(Control("Title").Height(), 30);
  EXPECT_EQ(Refusal([&] {
              FEditor.Place({{"Box", {0, 0, 1, 1}}, {"Base", {0, 0, 1, 1}}});
            }),
            "Base is not a control; it has no bounds");
}

// The names of a container's controls in z-order (the order the form writes them).
std::vector<std::string> ChildNames(const vcl::TComponent& container) {
  std::vector<std::string> names;
  const auto& parent = dynamic_cast<const vcl::TWinControl&>(container);
  for (int i = 0; i < parent.ControlCount(); ++i) names.push_back(parent.Controls(i)->Name());
  return names;
}

TEST_F(WlFormEditorTest, ReparentsKeepingThePlaceOnTheForm) {
  FEditor.Create("TWlText", "Page1", {400, 300, 100, 20});  // Text1
  // Dragged 10 pixels left on the page, then dropped on the panel at (10, 10).
  FEditor.Reparent({{"Text1", {390, 300, 100, 20}}}, "Box");
  const vcl::TControl& text = Control("Text1");
  EXPECT_EQ(text.Parent(), &FEditor.Find("Box"));
  EXPECT_EQ(text.Left(), 380);
  EXPECT_EQ(text.Top(), 290);
  EXPECT_EQ(text.Width(), 100);
  EXPECT_EQ(ChildNames(FEditor.Find("Box")), (std::vector<std::string>{"Title", "Text1"}));
  // Out again, onto the form itself (empty name): the page lies at (0, 0).
  FEditor.Reparent({{"Title", {5, 5, 200, 30}}}, "");
  EXPECT_EQ(Control("Title").Parent(), &FEditor.Form());
  EXPECT_EQ(Control("Title").Left(), 15);
  ASSERT_TRUE(FEditor.Undo());
  ASSERT_TRUE(FEditor.Undo());
  EXPECT_EQ(Control("Text1").Parent(), &FEditor.Find("Page1"));
  EXPECT_EQ(Control("Text1").Left(), 400);
  EXPECT_EQ(ChildNames(FEditor.Find("Box")), (std::vector<std::string>{"Title"}));
}

TEST_F(WlFormEditorTest, RefusesMovesTheInsertionRulesRefuse) {
  FEditor.Create("TWlImage", "Page1", {320, 80, 200, 100});  // Image1
  FEditor.Create("TWlImageMap", "Image1", {1, 1, 50, 50});   // ImageMap1
  FEditor.Create("TWlText", "Page1", {0, 300, 100, 20});     // Text1
  const std::vector<std::pair<std::function<void()>, std::string>> refusals = {
      {[&] {
         FEditor.Reparent({{"Title", {5, 5, 200, 30}}}, "Image1");
       },
       "Only imagemaps can be put on images"},
      {[&] {
         FEditor.Reparent({{"ImageMap1", {1, 1, 50, 50}}}, "Box");
       },
       "Imagemaps can only be put on images"},
      {[&] {
         FEditor.Reparent({{"Title", {5, 5, 200, 30}}}, "Text1");
       },
       "Cannot place component in a non-container"},
      {[&] {
         FEditor.Reparent({{"Text1", {0, 300, 100, 20}}}, "ImageMap1");
       },
       "cannot move Text1 into ImageMap1: ImageMap1 cannot hold controls"},
      {[&] {
         FEditor.Reparent({{"Page1", {0, 0, 640, 600}}}, "Box");
       },
       "A control cannot have itself or its child as its parent"},
      {[&] {
         FEditor.Reparent({{"Base", {0, 0, 1, 1}}}, "Box");
       },
       "Base is not a control; it has no bounds"},
      {[&] {
         FEditor.Reparent({{"Form1", {0, 0, 1, 1}}}, "Box");
       },
       "the form itself has no parent"},
      {[&] {
         FEditor.Reparent({{"Title", {5, 5, 200, 30}}}, "Ghost");
       },
       "no component named 'Ghost' in the form"},
  };
  for (const auto& [edit, message] : refusals) EXPECT_EQ(Refusal(edit), message);
  // A refusal part way leaves the controls moved before it where they were, too.
  EXPECT_EQ(
      Refusal([&] {
        FEditor.Reparent({{"Title", {5, 5, 200, 30}}, {"ImageMap1", {1, 1, 50, 50}}}, "Page1");
      }),
      "Imagemaps can only be put on images");
  EXPECT_EQ(Control("Title").Parent(), &FEditor.Find("Box"));
}

TEST_F(WlFormEditorTest, BringsToFrontAndSendsToBackAmongSiblings) {
  for (int i = 0; i < 3; ++i) FEditor.Create("TWlText", "Page1", {0, 300 + 30 * i, 100, 20});
  using Names = std::vector<std::string>;
  // Every edit reads the form anew, so the page is looked up after each.
  const auto page = [&] { return ChildNames(FEditor.Find("Page1")); };
  EXPECT_EQ(page(), (Names{"Box", "Text1", "Text2", "Text3"}));
  FEditor.BringToFront({"Text1", "Box"});
  EXPECT_EQ(page(), (Names{"Text2", "Text3", "Box", "Text1"}));
  FEditor.SendToBack({"Text3", "Text1"});
  EXPECT_EQ(page(), (Names{"Text3", "Text1", "Text2", "Box"}));
  // The form writes them in that order; the texts keep their places and parents.
  const std::string text = FEditor.Text();
  EXPECT_LT(text.find("object Text3"), text.find("object Text1"));
  EXPECT_LT(text.find("object Text2"), text.find("object Box"));
  EXPECT_EQ(Control("Text3").Top(), 360);
  // Siblings on different parents move within their own parents.
  FEditor.SendToBack({"Title", "Text2"});
  EXPECT_EQ(page(), (Names{"Text2", "Text3", "Text1", "Box"}));
  EXPECT_EQ(ChildNames(FEditor.Find("Box")), (Names{"Title"}));
  // Already in front: no change, no step to undo.
  const std::string before = FEditor.Text();
  FEditor.BringToFront({"Box"});
  EXPECT_EQ(FEditor.Text(), before);
  ASSERT_TRUE(FEditor.Undo());
  ASSERT_TRUE(FEditor.Undo());
  EXPECT_EQ(page(), (Names{"Text2", "Text3", "Box", "Text1"}));
  EXPECT_EQ(Refusal([&] { FEditor.BringToFront({"Base"}); }),
            "Base is not a control; it has no bounds");
  EXPECT_EQ(Refusal([&] { FEditor.SendToBack({"Form1"}); }), "the form itself has no siblings");
}

TEST_F(WlFormEditorTest, RenamesUnderTheComponentModelsRules) {
  FEditor.Rename("Title", "Heading");
  EXPECT_EQ(FEditor.Find("Heading").Name(), "Heading");
  EXPECT_FALSE(Refusal([&] { FEditor.Rename("Heading", "Box"); }).empty());
  EXPECT_FALSE(Refusal([&] { FEditor.Rename("Heading", "9lives"); }).empty());
  EXPECT_EQ(Refusal([&] { FEditor.Rename("Heading", ""); }), "a component needs a name");
}

TEST_F(WlFormEditorTest, UndoesAndRedoesEveryEdit) {
  const std::string start = FEditor.Text();
  EXPECT_FALSE(FEditor.Undo());
  FEditor.Create("TWlText", "Page1", {0, 300, 100, 20});
  const std::string created = FEditor.Text();
  FEditor.SetProperty("Text1", "Font.Size = 5");
  const std::string sized = FEditor.Text();
  // An edit that changes nothing is no step of its own.
  FEditor.SetProperty("Text1", "Font.Size = 5");
  ASSERT_TRUE(FEditor.Undo());
  EXPECT_EQ(FEditor.Text(), created);
  ASSERT_TRUE(FEditor.Undo());
  EXPECT_EQ(FEditor.Text(), start);
  EXPECT_FALSE(FEditor.CanUndo());
  ASSERT_TRUE(FEditor.Redo());
  ASSERT_TRUE(FEditor.Redo());
  EXPECT_EQ(FEditor.Text(), sized);
  EXPECT_FALSE(FEditor.Redo());
  // A new edit after an undo drops what could have been redone.
  FEditor.Undo();
  FEditor.Delete({"Text1"});
  EXPECT_FALSE(FEditor.CanRedo());
  FEditor.Undo();
  EXPECT_EQ(FEditor.Text(), created);
}

TEST_F(WlFormEditorTest, KeepsABoundedHistory) {
  for (size_t i = 0; i < TWlFormEditor::kHistoryLimit + 5; ++i)
    FEditor.SetProperty("Title", "Tag = " + std::to_string(i + 1));
  size_t undone = 0;
  while (FEditor.Undo()) ++undone;
  EXPECT_EQ(undone, TWlFormEditor::kHistoryLimit - 1);
}

}  // namespace
