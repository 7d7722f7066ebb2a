// WlDesignApiTest: the designer's JSON requests on a stored form, and saving it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "designer/WlDesignApi.h"
#include "support/TempDir.h"
#include "webloom/package/WlClassList.h"
#include "webloom/vcl/Files.h"
#include "webloom/vcl/FormReader.h"
#include "webloom/vcl/FormWriter.h"

namespace {

using nlohmann::json;
using webloom::EWlEditConflict;
using webloom::EWlEditRefused;
using webloom::TWlDesignApi;

// The form every WlDesignApiTest starts from: one page and two non-visual scripts. Base and Greet
// serve as component choices and as dependency targets.
const std::string kForm =
    "object Form1: TForm\n"
    "  Width = 660\n"
    "  Height = 640\n"
    "  object Page1: TWlPage\n"
    "    Width = 640\n"
    "    Height = 600\n"
    "  end\n"
    "  object Base: TWlJavascript\n"
    "  end\n"
    "  object Greet: TWlJavascript\n"
    "  end\n"
    "end\n";

// Reads the whole file back, so a test can compare it byte for byte with the editor's text.
std::string Slurp(const std::string& path) { return vcl::ReadFileBytes(path); }

// The temporary stream closes at the end of the statement, so the file is complete on disk when
// Put returns.
void Put(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Each test gets its own temporary folder, with home.wlf holding kForm and a TWlDesignApi opened
// on it.
class WlDesignApiTest : public ::testing::Test {
 protected:
  // This body runs only after FApi has been built. It writes the same text again, so the file and
  // the loaded form still agree.
  WlDesignApiTest() { Put(FPath, kForm); }

  // The value of a property as the property panel gets it.
  json Value(const std::string& component, const std::string& name) {
    // Properties is asked again on each call, so the value reflects every edit applied so far.
    const json answer = FApi->Properties(component);
    for (const json& property : answer["properties"])
      if (property["name"] == name) return property["value"];
    // A missing property marks the test as failed but returns null, so the remaining checks still
    // run.
    ADD_FAILURE() << "no property " << name;
    return nullptr;
  }

  wltest::TempDir FDir;
  std::string FPath = FDir / "home.wlf";
  // Member initializers run before the constructor body, so the comma expression writes the form
  // before TWlDesignApi opens it. FPath is declared first and already holds the path.
  std::unique_ptr<TWlDesignApi> FApi = (Put(FPath, kForm), std::make_unique<TWlDesignApi>(FPath));
};

TEST_F(WlDesignApiTest, AppliesEditsGivenAsJson) {
  // The answer to a create names the new component; the first TWlText on this form becomes Text1.
  const json created = FApi->Apply(
      {{"op", "create"}, {"class", "TWlText"}, {"parent", "Page1"}, {"left", 10}, {"top", 20}});
  EXPECT_EQ(created["name"], "Text1");
  // A dotted name reaches a property nested inside another, here the Font of the text.
  FApi->Apply({{"op", "set"}, {"component", "Text1"}, {"property", "Font.Size"}, {"value", 5}});
  FApi->Apply(
      {{"op", "set"}, {"component", "Text1"}, {"property", "Font.Color"}, {"value", "clRed"}});
  FApi->Apply({{"op", "set"}, {"component", "Text1"}, {"property", "Font.Bold"}, {"value", true}});
  // A JSON array sets a list of strings. The é lies outside ASCII but inside Latin-1, so it is
  // accepted.
  FApi->Apply({{"op", "set"},
               {"component", "Text1"},
               {"property", "Text"},
               {"value", {"Caf\u00e9 'quoted'", "line two"}}});
  FApi->Apply({{"op", "set"}, {"component", "Text1"}, {"property", "Link"}, {"value", "a.html"}});
  // A collection is set as an array of objects, one per item, each holding that item's properties.
  FApi->Apply({{"op", "set"},
               {"component", "Greet"},
               {"property", "DependList"},
               {"value", {{{"script", "Base"}}}}});
  FApi->Apply(
      {{"op", "set"}, {"component", "Page1"}, {"property", "JSOnLoad.Script"}, {"value", "Greet"}});
  // A null value clears the reference that was set just above; 390 checks that it stays cleared.
  FApi->Apply(
      {{"op", "set"}, {"component", "Page1"}, {"property", "JSOnLoad.Script"}, {"value", nullptr}});
  // One place edit sets left, top, width and height for every control it lists.
  FApi->Apply({{"op", "place"},
               {"placements",
                {{{"name", "Text1"}, {"left", 30}, {"top", 40}, {"width", 200}, {"height", 50}}}}});
  // The rename comes after the other edits. Reading them back under Hello shows that they stay
  // with the component.
  FApi->Apply({{"op", "rename"}, {"component", "Text1"}, {"name", "Hello"}});

  EXPECT_EQ(Value("Hello", "Font.Size"), 5);
  EXPECT_EQ(Value("Hello", "Font.Color"), "clRed");
  EXPECT_EQ(Value("Hello", "Font.Bold"), true);
  EXPECT_EQ(Value("Hello", "Text"), json({"Caf\u00e9 'quoted'", "line two"}));
  EXPECT_EQ(Value("Hello", "Left"), 30);
  EXPECT_EQ(Value("Greet", "DependList"), json({{{"script", "Base"}}}));
  EXPECT_EQ(Value("Page1", "JSOnLoad.Script"), nullptr);
  const std::string text = FApi->Editor().Text();
  // In the form text the é is written as #233 and each single quote inside a quoted string is
  // doubled.
  EXPECT_NE(text.find("'Caf'#233' ''quoted'''"), std::string::npos) << text;

  FApi->Apply({{"op", "delete"}, {"components", {"Hello"}}});
  FApi->Apply({{"op", "undo"}});
  // Undoing the delete brings back exactly the text from before it.
  EXPECT_EQ(FApi->Editor().Text(), text);
  FApi->Apply({{"op", "redo"}});
  // Redo deletes Hello again, which leaves Page1 with no children.
  EXPECT_EQ(FApi->State()["form"]["children"][0]["children"].size(), 0u);
}

TEST_F(WlDesignApiTest, MovesControlsIntoContainersAndAlongTheZOrder) {
  FApi->Apply({{"op", "create"},
               {"class", "TWlPanel"},
               {"parent", "Page1"},
               {"left", 100},
               {"top", 100},
               {"width", 200},
               {"height", 200}});
  // With no parent given, the text lands on the form itself.
  FApi->Apply({{"op", "create"}, {"class", "TWlText"}, {"left", 150}, {"top", 150}});
  const auto children = [&](const json& node) {
    std::vector<std::string> names;
    for (const json& child : node["children"]) names.push_back(child["name"]);
    return names;
  };
  // The text was placed on the form; dropped on the panel, it keeps its place on the form.
  FApi->Apply(
      {{"op", "reparent"},
       {"parent", "Panel1"},
       {"placements",
        {{{"name", "Text1"}, {"left", 160}, {"top", 150}, {"width", 100}, {"height", 20}}}}});
  const json page = FApi->State()["form"]["children"][0];
  ASSERT_EQ(children(page), std::vector<std::string>{"Panel1"});
  const json text = page["children"][0]["children"][0];
  EXPECT_EQ(text["name"], "Text1");
  // Left is relative to Panel1, which stands at 100: 160 - 100 = 60. The form coordinate x stays
  // 160.
  EXPECT_EQ(text["left"], 60);
  EXPECT_EQ(text["x"], 160);
  // A text holds no controls: the model's refusal is the answer, and nothing changes.
  FApi->Apply(
      {{"op", "create"}, {"class", "TWlPanel"}, {"parent", "Page1"}, {"left", 0}, {"top", 400}});
  try {
    FApi->Apply(
        {{"op", "reparent"},
         {"parent", "Text1"},
         {"placements",
          {{{"name", "Panel2"}, {"left", 0}, {"top", 400}, {"width", 50}, {"height", 50}}}}});
    // Reached only if the reparent into a text was accepted.
    ADD_FAILURE() << "a text took a panel";
  } catch (const EWlEditRefused& refused) {
    EXPECT_EQ(refused.Message(), "Cannot place component in a non-container");
  }
  FApi->Apply({{"op", "back"}, {"components", {"Panel2"}}});
  // Children are listed back to front, so after back Panel2 comes first.
  EXPECT_EQ(children(FApi->State()["form"]["children"][0]),
            (std::vector<std::string>{"Panel2", "Panel1"}));
  FApi->Apply({{"op", "front"}, {"components", {"Panel2"}}});
  EXPECT_EQ(children(FApi->State()["form"]["children"][0]),
            (std::vector<std::string>{"Panel1", "Panel2"}));
  // The refused reparent made no undo step. The four undos take back front, back, the create of
  // Panel2 and the reparent, which leaves Panel1 on the page and Text1 on the form.
  for (int i = 0; i < 4; ++i) FApi->Apply({{"op", "undo"}});
  EXPECT_EQ(children(FApi->State()["form"]), (std::vector<std::string>{"Page1", "Text1"}));
}

TEST_F(WlDesignApiTest, TellsWhereTheIconsOfNonVisualComponentsStand) {
  // Only the non-visual components are listed here, with the place of each one's icon.
  const json components = FApi->State()["components"];
  ASSERT_EQ(components.size(), 2u);
  // A row along the bottom of the 660 x 640 form, 8 pixels in, 40 apart.
  EXPECT_EQ(components[0], json({{"name", "Base"},
                                 {"class", "TWlJavascript"},
                                 {"x", 8},
                                 {"y", 600},
                                 {"width", 32},
                                 {"height", 32}}));
  // The second icon stands 40 pixels right of the first: 8 + 40 = 48.
  EXPECT_EQ(components[1]["x"], 48);
}

TEST_F(WlDesignApiTest, DescribesPropertiesForThePropertyPanel) {
  const json properties = FApi->Properties("Page1")["properties"];
  auto find = [&](const std::string& name) {
    for (const json& property : properties)
      if (property["name"] == name) return property;
    return json();
  };
  EXPECT_EQ(find("Width")["kind"], "integer");
  EXPECT_EQ(find("BackGroundColor")["kind"], "color");
  EXPECT_EQ(find("CenterContents")["kind"], "boolean");
  EXPECT_EQ(find("Scripts")["kind"], "strings");
  EXPECT_EQ(find("JSOnLoad.Script")["kind"], "component");
  // The choices for a script reference hold only the TWlJavascript components, not Page1.
  EXPECT_EQ(find("JSOnLoad.Script")["choices"], json({"Base", "Greet"}));
  const json depends = FApi->Properties("Greet")["properties"];
  // A TWlJavascript lists Tag first and DependList second; the refusal messages below name the
  // same order.
  EXPECT_EQ(depends[1]["name"], "DependList");
  EXPECT_EQ(depends[1]["kind"], "collection");
  // The item properties of the collection carry their own kinds, so the panel can edit each item.
  EXPECT_EQ(depends[1]["itemProps"][0]["kind"], "component");
}

TEST_F(WlDesignApiTest, RefusesMalformedRequestsAndChangesNothing) {
  const std::vector<std::pair<json, std::string>> cases = {
      {json::array(), "the request must be a JSON object"},
      {{{"class", "TWlText"}}, "the request needs 'op' as a string"},
      {{{"op", "paint"}},
       "unknown edit 'paint'; expected create, set, rename, delete, place, reparent, front, "
       "back, move, resize, fix, batch, paste, undo, redo, restore or discard"},
      {{{"op", "create"}, {"class", 3}}, "the request needs 'class' as a string"},
      {{{"op", "create"}, {"class", "TWlText"}, {"parent", "Page1"}, {"left", "ten"}},
       "'left' must be a whole number"},
      {{{"op", "create"}, {"class", "TWlText"}, {"parent", "Page1"}, {"left", 1e12}},
       "'left' must be a whole number"},
      {{{"op", "set"}, {"component", "Page1"}, {"property", "Width"}},
       "the request needs a 'value'"},
      {{{"op", "set"}, {"component", "Page1"}, {"property", "PageTitle"}, {"value", 7}},
       "expected a text for 'PageTitle', found 7"},
      {{{"op", "set"}, {"component", "Page1"}, {"property", "Scripts"}, {"value", "x"}},
       "expected a list for 'Scripts', found \"x\""},
      {{{"op", "set"}, {"component", "Page1"}, {"property", "PageTitle"}, {"value", "\u20ac"}},
       "PageTitle holds a character at byte 0 that is not Latin-1; expected characters up to "
       "U+00FF"},
      {{{"op", "set"}, {"component", "Page1"}, {"property", "Width"}, {"value", 1.5}},
       "expected an integer for 'Width', found 1.5"},
      {{{"op", "delete"}, {"components", "Page1"}},
       "the request needs 'components' as a list of names"},
      {{{"op", "place"}, {"placements", {1}}}, "each placement must be an object"},
      {{{"op", "reparent"}, {"parent", "Page1"}},
       "the request needs 'placements' as a list of placements"},
      {{{"op", "front"}, {"components", {"Base"}}}, "Base is not a control; it has no bounds"},
      {{{"op", "back"}}, "the request needs 'components' as a list of names"},
  };
  // Taken before the loop, so 522 can show that none of the refused requests left a trace.
  const std::string before = FApi->Editor().Text();
  for (const auto& [request, message] : cases) {
    try {
      FApi->Apply(request);
      ADD_FAILURE() << "accepted " << request.dump();
    } catch (const EWlEditRefused& refused) {
      EXPECT_EQ(refused.Message(), message) << request.dump();
    }
  }
  EXPECT_EQ(FApi->Editor().Text(), before);
  // Refusals add no undo step either.
  EXPECT_FALSE(FApi->Editor().CanUndo());
}

// A megabyte sent in a request is quoted as its first 64 bytes and "..." in the refusal,
// whichever part of the request holds it.
TEST_F(WlDesignApiTest, RefusalsQuoteLongInputCut) {
  // 1 << 20 is 1048576 bytes, far more than any refusal may quote.
  const std::string big(1 << 20, 'x');
  const std::string cut = std::string(64, 'x') + "...";
  const std::vector<std::pair<json, std::string>> cases = {
      {{{"op", big}}, "unknown edit '" + cut + "'"},
      {{{"op", "set"}, {"component", big}, {"property", "Width"}, {"value", 1}},
       "no component named '" + cut + "' in the form"},
      {{{"op", "create"}, {"class", big}}, "unknown class '" + cut + "'"},
      {{{"op", "front"}, {"components", {big}}}, "no component named '" + cut + "'"},
      {{{"op", "set"}, {"component", "Page1"}, {"property", "PageTitle"}, {"value", {big}}},
       "expected a text for 'PageTitle', found [\"" + std::string(62, 'x') + "..."},
      {{{"op", "set"}, {"component", "Page1"}, {"property", "Width"}, {"value", {{"a", big}}}},
       "expected an integer for 'Width', found {\"a\":\"" + std::string(58, 'x') + "..."},
      {{{"op", "rename"}, {"component", "Page1"}, {"name", big + "!"}},
       "Component name \"" + cut + "\" is not a valid identifier"},
  };
  for (const auto& [request, start] : cases) {
    try {
      FApi->Apply(request);
      ADD_FAILURE() << "accepted " << request.dump().substr(0, 100);
    } catch (const EWlEditRefused& refused) {
      // Staying under 300 bytes shows that the megabyte is never copied whole into the message.
      EXPECT_LT(refused.Message().size(), 300u) << refused.Message().substr(0, 300);
      // Only the start is compared, because the rest of each message is free to vary.
      EXPECT_EQ(refused.Message().substr(0, start.size()), start)
          << refused.Message().substr(0, 300);
    }
  }
}

// An edited value is typed as the reader types the same value in a file, and refused in
// the reader's words.
TEST_F(WlDesignApiTest, RefusesBadValuesWithTheReadersWords) {
  struct TCase {
    std::string Property;
    json Value;
    // The text of a form file that holds the same value, so the reader's own complaint can serve
    // as the expected message.
    std::string Line;  // the same value in a file
  };
  const std::vector<TCase> cases = {
      {"Tag", "abc", "Tag = abc"},
      {"Tag", 99999999999, "Tag = 99999999999"},
      {"Tag", "$100000000", "Tag = $100000000"},
      {"LinkColor", "reddish", "LinkColor = reddish"},
      {"CenterContents", "maybe", "CenterContents = maybe"},
      {"CenterContents", 1, "CenterContents = 1"},
      {"Nothing", 1, "Nothing = 1"},
      {"JSOnLoad.Nothing", 1, "JSOnLoad.Nothing = 1"},
      {"JSOnLoad.Script", "Nobody", "JSOnLoad.Script = Nobody"},
      {"JSOnLoad.Script", "Page1", "JSOnLoad.Script = Page1"},
      {"JSOnLoad.Script", 3, "JSOnLoad.Script = 3"},
  };
  const std::string before = FApi->Editor().Text();
  for (const TCase& c : cases) {
    std::string file = kForm;
    // The line goes into Page1's block just before its Height, where the reader takes it as a
    // property of Page1.
    file.insert(file.find("    Height = 600\n"), "    " + c.Line + "\n");
    std::string expected;
    try {
      vcl::ReadForm(file, webloom::WlClassList(), "home.wlf");
    } catch (const vcl::EFormError& error) {
      expected = error.Detail();
    }
    // Every case must also fail in the reader; otherwise expected would stay empty and the
    // comparison below would prove nothing.
    ASSERT_FALSE(expected.empty()) << c.Line;
    try {
      FApi->Apply(
          {{"op", "set"}, {"component", "Page1"}, {"property", c.Property}, {"value", c.Value}});
      ADD_FAILURE() << "accepted " << c.Line;
    } catch (const EWlEditRefused& refused) {
      EXPECT_EQ(refused.Message(), expected) << c.Line;
    }
  }
  // None of the refused values changed the form.
  EXPECT_EQ(FApi->Editor().Text(), before);
}

// Names and texts of a request are set through the property table as they are: none of
// them is read as form text, so none can smuggle in more items or properties.
TEST_F(WlDesignApiTest, NeverReadsARequestsNamesOrTextsAsFormText) {
  const std::string before = FApi->Editor().Text();
  // Each request tries to slip form notation into a property name or value. The refusal must treat
  // it as a single name or value and quote it as it came.
  const std::vector<std::pair<json, std::string>> cases = {
      {{{"property", "DependList"}, {"value", {{{"script = Greet end item script", "Base"}}}}},
       "unknown property 'DependList[0].script = Greet end item script' of Greet; expected one "
       "of script"},
      {{{"property", "DependList"}, {"value", {{{"script", "Base end item script = Greet"}}}}},
       "expected a component name or nil for 'DependList[0].script', found 'Base end item "
       "script = Greet'"},
      {{{"property", "DependList"}, {"value", {{{"\u20ac", "Base"}}}}},
       "a property name of DependList[0] holds a character at byte 0 that is not Latin-1; "
       "expected characters up to U+00FF"},
      {{{"property", "DependList"}, {"value", {{{"script", "Base"}}, 7}}},
       "expected the items of 'DependList' as objects of properties, found 7"},
      {{{"property", "DependList"}, {"value", {{{"script", "Page1"}}}}},
       "'Page1' is a TWlPage; 'DependList[0].script' of Greet expects a TWlJavascript"},
      {{{"property", "Tag = 3 Tag"}, {"value", 1}},
       "unknown property 'Tag = 3 Tag' of Greet; expected one of Tag, DependList, script"},
  };
  // The pair is copied, so adding op and component does not change the cases.
  for (auto [request, message] : cases) {
    request["op"] = "set";
    request["component"] = "Greet";
    try {
      FApi->Apply(request);
      ADD_FAILURE() << "accepted " << request.dump();
    } catch (const EWlEditRefused& refused) {
      EXPECT_EQ(refused.Message(), message) << request.dump();
    }
  }
  EXPECT_EQ(FApi->Editor().Text(), before);

  // A text is kept byte for byte, whatever notation it contains.
  const std::string text = "' + #65 end\nitem";
  FApi->Apply({{"op", "set"}, {"component", "Page1"}, {"property", "PageTitle"}, {"value", text}});
  // Item property names and component names are matched without regard to case: SCRIPT becomes
  // script and base becomes Base. An empty object becomes an item whose script is nil.
  FApi->Apply({{"op", "set"},
               {"component", "Greet"},
               {"property", "DependList"},
               {"value", {{{"SCRIPT", "base"}}, json::object()}}});
  EXPECT_EQ(Value("Page1", "PageTitle"), text);
  EXPECT_EQ(Value("Greet", "DependList"), json({{{"script", "Base"}}, {{"script", nullptr}}}));
}

// A reference that closes a cycle is refused when the new state is read back, in the
// reader's words, and the old list stays.
TEST_F(WlDesignApiTest, RefusesADependencyCycle) {
  // Greet now depends on Base, so making Base depend on Greet would close a cycle.
  FApi->Apply({{"op", "set"},
               {"component", "Greet"},
               {"property", "DependList"},
               {"value", {{{"script", "Base"}}}}});
  // Taken after the first dependency is set, so 661 shows that the refused second one is gone
  // entirely.
  const std::string before = FApi->Editor().Text();
  try {
    FApi->Apply({{"op", "set"},
                 {"component", "Base"},
                 {"property", "DependList"},
                 {"value", {{{"script", "Greet"}}}}});
    ADD_FAILURE() << "a cycle was accepted";
  } catch (const EWlEditRefused& refused) {
    EXPECT_NE(refused.Message().find("Circular dependency detected"), std::string::npos)
        << refused.Message();
  }
  EXPECT_EQ(FApi->Editor().Text(), before);
}

TEST_F(WlDesignApiTest, SavesCanonicallyAndRefusesToOverwriteAChangedFile) {
  // A freshly loaded form counts as unmodified.
  EXPECT_FALSE(FApi->State()["modified"]);
  FApi->Apply({{"op", "set"}, {"component", "Page1"}, {"property", "Width"}, {"value", 500}});
  EXPECT_TRUE(FApi->State()["modified"]);
  // Saving writes exactly the editor's text and clears the modified flag.
  EXPECT_EQ(FApi->Save(false)["saved"], true);
  EXPECT_EQ(Slurp(FPath), FApi->Editor().Text());
  EXPECT_FALSE(FApi->State()["modified"]);

  // Someone else writes the file: saving again leaves their text until told to overwrite.
  Put(FPath, kForm);
  FApi->Apply({{"op", "set"}, {"component", "Page1"}, {"property", "Width"}, {"value", 400}});
  // The file on disk now differs from what was last loaded or saved, so a save that does not
  // overwrite writes nothing.
  const json refused = FApi->Save(false);
  EXPECT_EQ(refused["saved"], false);
  // The message names the action that overwrites: saving again would be refused again.
  EXPECT_EQ(refused["conflict"], FPath +
                                     " changed on disk since it was loaded or saved; nothing "
                                     "was written. Overwrite replaces it with the designer's "
                                     "form");
  // The refusal repeats for as long as overwrite is not asked for.
  EXPECT_EQ(FApi->Save(false)["saved"], false);
  EXPECT_EQ(Slurp(FPath), kForm);
  // Save(true) replaces the other writer's text with the designer's form.
  EXPECT_EQ(FApi->Save(true)["saved"], true);
  EXPECT_EQ(Slurp(FPath), FApi->Editor().Text());
  // No file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FDir.Path()), {}), 1);
}

TEST_F(WlDesignApiTest, StartsAnEmptyFormForAMissingFileAndCreatesItOnSave) {
  const std::string path = FDir / "new.wlf";
  // The file does not exist yet. The API starts from an empty form named Form1 instead of failing.
  TWlDesignApi api(path);
  EXPECT_EQ(api.State()["form"]["name"], "Form1");
  api.Apply({{"op", "create"}, {"class", "TWlPage"}, {"left", 0}, {"top", 0}});
  EXPECT_EQ(api.Save(false)["saved"], true);
  EXPECT_EQ(Slurp(path), api.Editor().Text());
  // Html renders the form as a page even before it is saved elsewhere.
  EXPECT_NE(api.Html().find("<HTML>"), std::string::npos);
}

TEST_F(WlDesignApiTest, ReportsFindingsWithTheirComponent) {
  FApi->Apply({{"op", "create"}, {"class", "TWlText"}, {"parent", "Page1"}, {"width", 0}});
  // The text reaches from 600 to 700, past the 640-pixel width of Page1, which should give an
  // outside finding tied to Text1.
  FApi->Apply({{"op", "place"},
               {"placements",
                {{{"name", "Text1"}, {"left", 600}, {"top", 0}, {"width", 100}, {"height", 20}}}}});
  bool outside = false;
  // Any finding at all may carry the expected pair; the others are ignored.
  for (const json& finding : FApi->Findings())
    outside |= finding["component"] == "Text1" && finding["kind"] == "outside";
  EXPECT_TRUE(outside) << FApi->Findings().dump();
}

TEST_F(WlDesignApiTest, ListsThePaletteWithItsBitmaps) {
  // Palette is static and needs no open form.
  const json palette = TWlDesignApi::Palette();
  ASSERT_FALSE(palette.empty());
  bool text = false;
  for (const json& page : palette)
    for (const json& entry : page["classes"])
      if (entry["name"] == "TWlText")
        text = entry["control"] == true && entry["bitmap"] == "TWLTEXT";
  EXPECT_TRUE(text);
}

// A form with a container, a control on it that invokes a script, and a script that
// depends on another: what copy and paste must carry over.
const std::string kBoxForm =
    "object Form1: TForm\n"
    "  Width = 660\n"
    "  Height = 640\n"
    "  object Page1: TWlPage\n"
    "    Width = 640\n"
    "    Height = 600\n"
    "    object Box: TWlPanel\n"
    "      Left = 10\n"
    "      Top = 20\n"
    "      Width = 200\n"
    "      Height = 100\n"
    "      object Label: TWlText\n"
    "        Left = 5\n"
    "        Top = 5\n"
    "        Width = 50\n"
    "        Height = 20\n"
    "        HyperLink.JSOnClick.Script = Greet\n"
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

// Same setup as WlDesignApiTest, but on kBoxForm, where Box nests Label and Label refers to Greet.
class WlDesignApiBoxTest : public ::testing::Test {
 protected:
  json Value(const std::string& component, const std::string& name) {
    const json answer = FApi->Properties(component);
    for (const json& property : answer["properties"])
      if (property["name"] == name) return property["value"];
    ADD_FAILURE() << "no property " << name;
    return nullptr;
  }
  // With delta set, the answer lists what changed rather than carrying the whole state.
  json Set(const std::string& component, const std::string& property, const json& value) {
    return FApi->Apply({{"op", "set"},
                        {"component", component},
                        {"property", property},
                        {"value", value},
                        {"delta", true}});
  }
  // The entry of the control named in a change answer, or null.
  static json Listed(const json& answer, const std::string& name) {
    for (const json& entry : answer["controls"])
      if (entry["name"] == name) return entry;
    return nullptr;
  }

  wltest::TempDir FDir;
  std::string FPath = FDir / "box.wlf";
  std::unique_ptr<TWlDesignApi> FApi =
      (Put(FPath, kBoxForm), std::make_unique<TWlDesignApi>(FPath));
};

TEST_F(WlDesignApiBoxTest, AnswersEditsWithWhatChanged) {
  // Every form starts at version 0, and each applied edit adds one.
  EXPECT_EQ(FApi->State()["version"], 0);
  // A move of the box lists the box and its child (whose place on the form moved), not
  // the page; without "delta" the whole state comes too, as pages before expect.
  const json moved = FApi->Apply({{"op", "move"}, {"components", {"Box"}}, {"dx", 7}, {"dy", 0}});
  EXPECT_EQ(moved["version"], 1);
  // Box moved by 7: 10 + 7 = 17.
  EXPECT_EQ(Listed(moved, "Box")["left"], 17);
  EXPECT_EQ(Listed(moved, "Box")["parent"], "Page1");
  // Label's form position follows its box: 17 + 5 = 22.
  EXPECT_EQ(Listed(moved, "Label")["x"], 22);
  EXPECT_EQ(Listed(moved, "Page1"), nullptr);
  EXPECT_EQ(moved["removed"], json::array());
  EXPECT_EQ(moved["orders"], json::object());
  EXPECT_FALSE(moved.contains("components"));
  EXPECT_TRUE(moved.contains("state"));

  const json created =
      FApi->Apply({{"op", "create"}, {"class", "TWlText"}, {"parent", "Box"}, {"delta", true}});
  EXPECT_EQ(created["name"], "Text1");
  EXPECT_EQ(Listed(created, "Text1")["parent"], "Box");
  EXPECT_EQ(created["orders"], json({{"Box", {"Label", "Text1"}}}));
  EXPECT_FALSE(created.contains("state"));

  const json deleted =
      FApi->Apply({{"op", "delete"}, {"components", {"Box", "Base"}}, {"delta", true}});
  // Deleting Box removes its children with it; the names come box first, then its children, then
  // Base.
  EXPECT_EQ(deleted["removed"], json({"Box", "Label", "Text1", "Base"}));
  EXPECT_EQ(deleted["orders"], json({{"Page1", json::array()}}));
  ASSERT_TRUE(deleted.contains("components"));  // the non-visual list changed
  EXPECT_EQ(deleted["components"].size(), 1u);

  // A property that shows in no entry still counts a version, and names what it touched;
  // an unchanged value does not.
  const json tagged = Set("Greet", "Tag", 3);
  // Versions 1 to 3 were the move, the create and the delete; the tag is version 4.
  EXPECT_EQ(tagged["version"], 4);
  EXPECT_EQ(tagged["touched"], json({"Greet"}));
  EXPECT_EQ(tagged["controls"], json::array());
  // Setting the value it already holds applies nothing and counts no version.
  EXPECT_EQ(Set("Greet", "Tag", 3)["version"], 4);

  const json undone = FApi->Apply({{"op", "undo"}, {"delta", true}});
  // An undo is itself a change and counts a version.
  EXPECT_EQ(undone["version"], 5);
  EXPECT_EQ(undone["canRedo"], true);
  // Changes since version 1 name everything touched since, as it is now.
  const json since = FApi->Changes(1);
  EXPECT_EQ(since["version"], 5);
  // Changes since version 1 take in everything touched later. Box, Label and Base come back as
  // removed because the undo only took back the tag.
  EXPECT_EQ(since["removed"], json({"Text1", "Box", "Label", "Base"}));
  // A version beyond the present (a designer started again) gets the whole state.
  EXPECT_TRUE(FApi->Changes(99).contains("state"));
  EXPECT_TRUE(FApi->Changes(-1).contains("state"));
}

TEST_F(WlDesignApiBoxTest, RefusesAbsoluteEditsOnComponentsChangedSinceTheirVersion) {
  // The move touches Box and counts as version 1.
  FApi->Apply({{"op", "move"}, {"components", {"Box"}}, {"dx", 5}, {"dy", 5}});  // version 1
  // The rename touches Base and counts as version 2.
  FApi->Apply({{"op", "rename"}, {"component", "Base"}, {"name", "Core"}});      // version 2
  // What a page that last saw version 0 may no longer set by absolute values.
  const std::vector<json> stale = {
      {{"op", "place"},
       {"placements", {{{"name", "Box"}, {"left", 1}, {"top", 1}, {"width", 9}, {"height", 9}}}}},
      {{"op", "set"}, {"component", "Box"}, {"property", "Width"}, {"value", 5}},
      {{"op", "delete"}, {"components", {"Base"}}},
      {{"op", "front"}, {"components", {"Label", "Box"}}},
      {{"op", "batch"},
       {"edits", {{{"op", "set"}, {"component", "Box"}, {"property", "Tag"}, {"value", 1}}}}},
  };
  // Each stale edit is sent as if the page last saw version 0. Every one of them names Box or
  // Base, both changed since then.
  for (const json& edit : stale) {
    json request = edit;
    request["version"] = 0;
    try {
      FApi->Apply(request);
      ADD_FAILURE() << "accepted " << request.dump();
    } catch (const EWlEditConflict& conflict) {
      // The conflict carries the present version, so the page knows what to catch up to.
      EXPECT_EQ(conflict.Version, 2);
      EXPECT_NE(conflict.Message().find("after version 0 (the form is at version 2)"),
                std::string::npos)
          << conflict.Message();
    }
    // A refused edit counts no version.
    EXPECT_EQ(FApi->Version(), 2) << request.dump();
  }
  // Untouched components, the present version and relative edits are applied.
  const std::vector<json> fine = {
      {{"op", "set"}, {"component", "Label"}, {"property", "Tag"}, {"value", 1}, {"version", 0}},
      {{"op", "set"}, {"component", "Box"}, {"property", "Tag"}, {"value", 1}, {"version", 2}},
      {{"op", "move"}, {"components", {"Box"}}, {"dx", 1}, {"dy", 0}, {"version", 0}},
      {{"op", "resize"}, {"components", {"Box"}}, {"dw", 1}, {"dh", 2}, {"version", 0}},
  };
  // Box ends at 10 + 5 + 1 = 16 left, 200 + 1 = 201 wide and 100 + 2 = 102 high.
  for (const json& edit : fine) EXPECT_NO_THROW(FApi->Apply(edit)) << edit.dump();
  EXPECT_EQ(Value("Box", "Left"), 16);
  EXPECT_EQ(Value("Box", "Width"), 201);
  EXPECT_EQ(Value("Box", "Height"), 102);
}

// Ten nudges sent on the same old version all count.
TEST_F(WlDesignApiBoxTest, CountsEveryRelativeMove) {
  // Box is named twice in each move but moves once: ten moves take left from 10 to 20 and top from
  // 20 to 10.
  for (int i = 0; i < 10; ++i)
    FApi->Apply(
        {{"op", "move"}, {"components", {"Box", "Box"}}, {"dx", 1}, {"dy", -1}, {"version", 0}});
  EXPECT_EQ(Value("Box", "Left"), 20);
  EXPECT_EQ(Value("Box", "Top"), 10);
  // Moves are not read back: the form shown must still be the one its text loads as.
  const std::string text = FApi->Editor().Text();
  // The editor's text must match the form it holds when written out afresh.
  EXPECT_EQ(vcl::WriteForm(FApi->Editor().Form(), webloom::WlClassList()), text);
  // Reading the text and writing it again gives the same text, so no move left a value that only
  // the in-memory form holds.
  EXPECT_EQ(vcl::WriteForm(*vcl::ReadForm(text, webloom::WlClassList(), "box.wlf"),
                           webloom::WlClassList()),
            text);
}

TEST_F(WlDesignApiBoxTest, RefusesSizesBelowZeroButKeepsStoredOnes) {
  // Each case would give a negative size. The Height value "-1" is a string but is still read as a
  // number, and the resize takes Label's width of 50 to 50 - 51 = -1.
  const std::vector<json> refused = {
      {{"op", "set"}, {"component", "Box"}, {"property", "Width"}, {"value", -5}},
      {{"op", "set"}, {"component", "Box"}, {"property", "Height"}, {"value", "-1"}},
      {{"op", "resize"}, {"components", {"Label"}}, {"dw", -51}, {"dh", 0}},
      {{"op", "place"},
       {"placements",
        {{{"name", "Label"}, {"left", 0}, {"top", 0}, {"width", 5}, {"height", -2}}}}},
  };
  for (const json& edit : refused) {
    try {
      FApi->Apply(edit);
      ADD_FAILURE() << "accepted " << edit.dump();
    } catch (const EWlEditRefused& error) {
      EXPECT_NE(error.Message().find("must be 0 or more, found -"), std::string::npos)
          << error.Message();
    }
  }
  // No refused size counted a version.
  EXPECT_EQ(FApi->Version(), 0);
  // Zero is the smallest size allowed.
  EXPECT_NO_THROW(Set("Box", "Width", 0));

  // A stored form with a negative width still loads, and other edits go on.
  std::string text = kBoxForm;
  // The first "Width = 50" in kBoxForm is Label's; the ten characters become "Width = -50".
  text.replace(text.find("Width = 50"), 10, "Width = -50");
  Put(FPath, text);
  TWlDesignApi stored(FPath);
  EXPECT_NO_THROW(stored.Apply({{"op", "move"}, {"components", {"Label"}}, {"dx", 1}, {"dy", 1}}));
  // The path runs form, Page1, Box, Label; the stored -50 stays after the move.
  EXPECT_EQ(stored.State()["form"]["children"][0]["children"][0]["children"][0]["width"], -50);
}

TEST_F(WlDesignApiBoxTest, RefusesNamesLongerThan255Bytes) {
  const std::string longest(255, 'n');
  // A name of 255 bytes is accepted and counts as version 1.
  EXPECT_NO_THROW(FApi->Apply({{"op", "rename"}, {"component", "Label"}, {"name", longest}}));
  try {
    FApi->Apply({{"op", "rename"}, {"component", "Box"}, {"name", longest + "n"}});
    ADD_FAILURE() << "accepted a name of 256 bytes";
  } catch (const EWlEditRefused& error) {
    // The rejected name is quoted by its first 64 bytes, while its full length is given as a
    // number.
    EXPECT_EQ(error.Message(), "the name '" + std::string(64, 'n') +
                                   "...' has 256 bytes; a name may have at most 255");
  }
  EXPECT_EQ(FApi->Version(), 1);
}

TEST_F(WlDesignApiBoxTest, AppliesABatchWholeOrNotAtAllAsOneUndoStep) {
  const json answer =
      FApi->Apply({{"op", "batch"},
                   {"edits",
                    {{{"op", "create"}, {"class", "TWlText"}, {"parent", "Page1"}},
                     {{"op", "move"}, {"components", {"Text1", "Box"}}, {"dx", 3}, {"dy", 4}},
                     {{"op", "set"}, {"component", "Text1"}, {"property", "Tag"}, {"value", 7}}}},
                   {"delta", true}});
  // The whole batch counts as one version.
  EXPECT_EQ(answer["version"], 1);
  // Results hold the answer of each inner edit, in order.
  EXPECT_EQ(answer["results"][0]["name"], "Text1");
  // Box moved by 3: 10 + 3 = 13.
  EXPECT_EQ(Value("Box", "Left"), 13);
  EXPECT_EQ(Value("Text1", "Tag"), 7);
  FApi->Apply({{"op", "undo"}});
  // A fresh API on the unchanged file shows that the one undo took back all three edits.
  EXPECT_EQ(FApi->Editor().Text(), TWlDesignApi(FPath).Editor().Text());
  FApi->Apply({{"op", "redo"}});

  // The third edit is refused: the first two are undone with it.
  const std::string before = FApi->Editor().Text();
  // Each entry is the second of three edits in the batch. The first case is valid, so the failure
  // comes at edit 3 and is numbered from 1. Undo and a nested batch are refused by their kind.
  const std::vector<std::pair<json, std::string>> refused = {
      {{{"op", "move"}, {"components", {"Box"}}, {"dx", 1}},
       "edit 3 of the batch: no component named 'Nowhere' in the form"},
      {{{"op", "undo"}}, "a batch cannot hold 'undo'; expected edits of the form"},
      {{{"op", "batch"}, {"edits", json::array()}},
       "a batch cannot hold 'batch'; expected edits of the form"},
  };
  for (const auto& [second, message] : refused) {
    try {
      FApi->Apply({{"op", "batch"},
                   {"edits",
                    {{{"op", "create"}, {"class", "TWlText"}, {"parent", "Page1"}},
                     second,
                     {{"op", "move"}, {"components", {"Nowhere"}}, {"dx", 1}}}}});
      ADD_FAILURE() << "accepted " << second.dump();
    } catch (const EWlEditRefused& error) {
      EXPECT_EQ(error.Message(), message);
    }
    EXPECT_EQ(FApi->Editor().Text(), before);
    // Version 3 comes from the batch, the undo and the redo; a refused batch adds none.
    EXPECT_EQ(FApi->Version(), 3);
  }
}

TEST_F(WlDesignApiBoxTest, CopiesAndPastesWithReferencesAmongTheCopies) {
  // Label's box is selected too, so Label travels inside Box rather than as a block of its own.
  const json copied = FApi->Copy({{"components", {"Label", "Box", "Greet"}}});
  const std::string text = copied["text"];
  // The label comes with its box, once; the blocks stand at the top, as written.
  EXPECT_EQ(text.rfind("object Box: TWlPanel\n  Tag = 0\n", 0), 0u) << text;
  // The first and last matches coincide, so Label is written only once.
  EXPECT_EQ(text.find("object Label"), text.rfind("object Label"));
  EXPECT_NE(text.find("\nobject Greet: TWlJavascript\n"), std::string::npos) << text;

  const json pasted = FApi->Apply({{"op", "paste"},
                                   {"text", text},
                                   {"parent", "Page1"},
                                   {"left", 300},
                                   {"top", 310},
                                   {"delta", true}});
  // The names are taken on this form, so each copy gets the suffix 1.
  EXPECT_EQ(pasted["names"], json({"Box1", "Label1", "Greet1"}));
  EXPECT_EQ(pasted["version"], 1);
  EXPECT_EQ(Listed(pasted, "Box1")["parent"], "Page1");
  // The pasted top block stands at the point asked for.
  EXPECT_EQ(Listed(pasted, "Box1")["left"], 300);
  // A child keeps its place inside its own container.
  EXPECT_EQ(Listed(pasted, "Label1")["left"], 5);
  // Inside the pasted set references lead to the copies; outside it to the form's own.
  EXPECT_EQ(Value("Label1", "HyperLink.JSOnClick.Script"), "Greet1");
  // Base was not among the copies, so Greet1 still depends on the form's own Base.
  EXPECT_EQ(Value("Greet1", "DependList"), json({{{"script", "Base"}}}));
  EXPECT_EQ(Value("Label", "HyperLink.JSOnClick.Script"), "Greet");
  // Pasting into another form where the names are free keeps them.
  TWlDesignApi other(FDir / "other.wlf");
  other.Apply({{"op", "create"}, {"class", "TWlPage"}});
  other.Apply({{"op", "create"}, {"class", "TWlJavascript"}});
  other.Apply({{"op", "rename"}, {"component", "Javascript1"}, {"name", "Base"}});
  EXPECT_EQ(other.Apply({{"op", "paste"}, {"text", text}, {"parent", "Page1"}})["names"],
            json({"Box", "Label", "Greet"}));
  // One undo step takes the whole paste back.
  FApi->Apply({{"op", "undo"}});
  // After undo the text matches a fresh load of the unchanged file.
  EXPECT_EQ(FApi->Editor().Text(), TWlDesignApi(FPath).Editor().Text());
  // A control pasted into a container stands in it, at the place asked for.
  const json inBox =
      FApi->Apply({{"op", "paste"},
                   {"text", "object Note: TWlText\n  Width = 20\n  Height = 10\nend\n"},
                   {"parent", "Box"},
                   {"left", 4},
                   {"top", 6},
                   {"delta", true}});
  EXPECT_EQ(inBox["names"], json({"Note"}));
  EXPECT_EQ(Listed(inBox, "Note")["parent"], "Box");
  EXPECT_EQ(Listed(inBox, "Note")["left"], 4);
}

TEST_F(WlDesignApiBoxTest, RefusesTextThatDoesNotPasteAndChangesNothing) {
  const std::string before = FApi->Editor().Text();
  // Each text fails in a different step: finding objects, syntax, names, values or joining the
  // form. A TForm cannot be pasted either.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "the pasted text holds no object"},
      {"Width = 3\n", "the pasted text, line 1: expected 'object', found 'Width = 3'"},
      {"object X: TWlText\n", "the pasted text ends inside an object; expected its 'end'"},
      {"object TWlText\nend\n",
       "the pasted text, line 1: the object of class 'TWlText' has no name; expected 'object "
       "NAME: CLASS'"},
      {"object X: TWlText\n  Width = wide\nend\n",
       "the pasted objects cannot join the form: expected an integer for 'Width', found 'wide'"},
      {"object X: TWlText\n  HyperLink.JSOnClick.Script = Nowhere\nend\n",
       "the pasted objects cannot join the form: "},
      {"object X: TWlText\nend\nend\nobject Y: TWlText\nend\n",
       "the pasted text, line 3: 'end' closes no object"},
      {"object F: TForm\nend\n", "the pasted objects cannot join the form: "},
  };
  for (const auto& [text, message] : cases) {
    try {
      FApi->Apply({{"op", "paste"}, {"text", text}, {"parent", "Box"}});
      ADD_FAILURE() << "accepted " << text;
    } catch (const EWlEditRefused& error) {
      // Only the start is compared, because the rest of some messages comes from the reader.
      EXPECT_EQ(error.Message().substr(0, message.size()), message) << text;
    }
    EXPECT_EQ(FApi->Editor().Text(), before);
  }
  // No refused paste counted a version.
  EXPECT_EQ(FApi->Version(), 0);
}

TEST_F(WlDesignApiBoxTest, KeepsUnsavedWorkAndOffersItBack) {
  // Nothing changed: nothing to keep.
  EXPECT_FALSE(FApi->WriteUnsaved());
  EXPECT_FALSE(std::filesystem::exists(FApi->UnsavedPath()));
  Set("Box", "Tag", 9);
  ASSERT_TRUE(FApi->WriteUnsaved());
  // Unsaved work goes beside the form file under the suffix .unsaved.
  EXPECT_EQ(FApi->UnsavedPath(), FPath + ".unsaved");
  EXPECT_EQ(Slurp(FPath + ".unsaved"), FApi->Editor().Text());
  // The form file itself stays as it was.
  EXPECT_EQ(Slurp(FPath), kBoxForm);

  // The next run offers it; restoring is one undoable edit, and saving ends the offer.
  TWlDesignApi next(FPath);
  // Opening the same path again sees the .unsaved file and offers it.
  EXPECT_EQ(next.State()["unsaved"], FPath + ".unsaved");
  const std::string original = next.Editor().Text();
  const json restored = next.Apply({{"op", "restore"}, {"delta", true}});
  // Restoring is a single edit of version 1, and the answer no longer offers unsaved work.
  EXPECT_EQ(restored["version"], 1);
  EXPECT_EQ(restored["unsaved"], nullptr);
  EXPECT_EQ(next.Editor().Text(), FApi->Editor().Text());
  next.Apply({{"op", "undo"}});
  EXPECT_EQ(next.Editor().Text(), original);
  next.Apply({{"op", "redo"}});
  EXPECT_EQ(next.Save(false)["saved"], true);
  // Saving removes the .unsaved file.
  EXPECT_FALSE(std::filesystem::exists(FPath + ".unsaved"));
  // With the offer gone, a second restore is refused.
  EXPECT_THROW(next.Apply({{"op", "restore"}}), EWlEditRefused);

  // Discarding deletes it.
  Set("Box", "Tag", 10);
  ASSERT_TRUE(FApi->WriteUnsaved());
  TWlDesignApi third(FPath);
  EXPECT_TRUE(third.OffersUnsaved());
  third.Apply({{"op", "discard"}});
  EXPECT_FALSE(std::filesystem::exists(FPath + ".unsaved"));
  EXPECT_EQ(third.State()["unsaved"], nullptr);
  // Discarding deletes the file without changing the form, so the version stays 0.
  EXPECT_EQ(third.Version(), 0);
}

TEST(WlDesignApiRequest, RefusesDeepNestingBeforeParsing) {
  // Builds a set request whose value is depth empty arrays nested inside one another.
  const auto nested = [](int depth) {
    return R"({"op":"set","value":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
  };
  // The outer object plus 63 arrays make 64 levels, which is the most allowed.
  EXPECT_NO_THROW(TWlDesignApi::ParseRequest(nested(63)));
  // Brackets inside strings are text, not nesting.
  EXPECT_NO_THROW(TWlDesignApi::ParseRequest(R"({"text":")" + std::string(100, '[') + R"(\""})"));
  // Each body goes past 64 levels: 65, over 100000, unclosed brackets, and a batch holding an
  // object, the edits array, one more object and 70 arrays. The unclosed one shows that depth is
  // checked before the JSON is parsed.
  for (const std::string& body : {nested(64), nested(100000), std::string(100000, '['),
                                  R"({"op":"batch","edits":[)" + nested(70) + "]}"}) {
    try {
      TWlDesignApi::ParseRequest(body);
      ADD_FAILURE() << body.substr(0, 80);
    } catch (const EWlEditRefused& error) {
      EXPECT_EQ(error.Message().rfind("the request nests arrays and objects more than 64 deep", 0),
                0u)
          << error.Message();
    }
  }
}

TEST(WlDesignApiPalette, ShowsOneWebLoomPageWithReadableNames) {
  const json palette = TWlDesignApi::Palette();
  // All the classes sit on a single palette page.
  ASSERT_EQ(palette.size(), 1u) << palette.dump();
  EXPECT_EQ(palette[0]["name"], "WebLoom");
  std::map<std::string, std::string> captions;
  for (const json& entry : palette[0]["classes"]) captions[entry["name"]] = entry["caption"];
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"TWlTextInputField", "Text input field"},
      {"TWlCGI", "CGI"},
      {"TWlJavaApplet", "Java applet"},
      {"TWlText", "Text"},
      {"TWlImageMap", "Image map"},
  };
  for (const auto& [name, caption] : expected) EXPECT_EQ(captions[name], caption) << name;
}

// A finding the check can mend carries the edit that mends it; the edit is one undo step,
// and where growing would make a new fault the finding names it and the edit is refused.
TEST(WlDesignApiFix, FindingsCarryTheirFixAndTheFixIsAnEdit) {
  wltest::TempDir folder;
  const std::string path = folder / "fix.wlf";
  // T holds a long text in a 30 by 10 box, so it can be grown. B ends at 10 + 50 = 60 and C starts
  // at 80 on the same row, so growing B would run into C.
  Put(path,
      "object F: TForm\n  Width = 660\n  Height = 640\n"
      "  object P: TWlPage\n    Width = 600\n    Height = 400\n"
      "    object T: TWlText\n      Left = 10\n      Top = 10\n      Width = 30\n"
      "      Height = 10\n      Text.Strings = ('Hello wonderful world of pixels')\n    end\n"
      "    object B: TWlTextInputField\n      Left = 10\n      Top = 200\n      Width = 50\n"
      "      Height = 10\n    end\n"
      "    object C: TWlText\n      Left = 80\n      Top = 200\n      Width = 50\n"
      "      Height = 20\n    end\n"
      "  end\nend\n");
  TWlDesignApi api(path);
  json fixT, blockedB;
  for (const json& finding : api.Findings()) {
    // A finding that can be mended carries its fix; one that cannot be mended names the obstacle.
    if (finding["element"] == "T" && finding.contains("fix")) fixT = finding["fix"];
    if (finding["element"] == "B" && finding.contains("obstacle")) blockedB = finding["obstacle"];
  }
  ASSERT_TRUE(fixT.is_object()) << api.Findings().dump();
  EXPECT_EQ(fixT["op"], "fix");
  EXPECT_EQ(blockedB, "it would overlap C");

  const std::string before = api.Editor().Text();
  const json fixed = api.Apply({{"op", "fix"}, {"component", "T"}, {"delta", true}});
  ASSERT_EQ(fixed["controls"].size(), 1u);
  // The applied fix makes T at least as large as the finding proposed.
  EXPECT_GE(fixed["controls"][0]["width"], fixT["width"]);
  EXPECT_GE(fixed["controls"][0]["height"], fixT["height"]);
  for (const json& finding : api.Findings()) EXPECT_NE(finding["element"], "T") << finding.dump();
  // Once T fits, nothing is left to fix, and the edit is refused.
  EXPECT_THROW(api.Apply({{"op", "fix"}, {"component", "T"}}), EWlEditRefused);
  try {
    api.Apply({{"op", "fix"}, {"component", "B"}});
    ADD_FAILURE() << "grew B over C";
  } catch (const EWlEditRefused& error) {
    EXPECT_EQ(error.Message().rfind("cannot grow B to ", 0), 0u) << error.Message();
    // The message names the size it tried and ends with the obstacle from the finding.
    EXPECT_TRUE(error.Message().ends_with(": it would overlap C")) << error.Message();
  }
  api.Apply({{"op", "undo"}});
  // The refused fix on B made no step, so one undo takes back T's fix and restores the text.
  EXPECT_EQ(api.Editor().Text(), before);
}

}  // namespace
