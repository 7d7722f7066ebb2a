// WlDesignApiTest: the designer's JSON requests on a stored form, and saving it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "designer/WlDesignApi.h"
#include "support/TempDir.h"
#include "webloom/package/WlClassList.h"
#include "webloom/vcl/Files.h"
#include "webloom/vcl/FormReader.h"

namespace {

using nlohmann::json;
using webloom::EWlEditRefused;
using webloom::TWlDesignApi;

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

std::string Slurp(const std::string& path) { return vcl::ReadFileBytes(path); }

void Put(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

class WlDesignApiTest : public ::testing::Test {
 protected:
  WlDesignApiTest() { Put(FPath, kForm); }

  // The value of a property as the inspector gets it.
  json Value(const std::string& component, const std::string& name) {
    const json answer = FApi->Properties(component);
    for (const json& property : answer["properties"])
      if (property["name"] == name) return property["value"];
    ADD_FAILURE() << "no property " << name;
    return nullptr;
  }

  wltest::TempDir FDir;
  std::string FPath = FDir / "home.wlf";
  std::unique_ptr<TWlDesignApi> FApi = (Put(FPath, kForm), std::make_unique<TWlDesignApi>(FPath));
};

TEST_F(WlDesignApiTest, AppliesEditsGivenAsJson) {
  const json created = FApi->Apply(
      {{"op", "create"}, {"class", "TWlText"}, {"parent", "Page1"}, {"left", 10}, {"top", 20}});
  EXPECT_EQ(created["name"], "Text1");
  FApi->Apply({{"op", "set"}, {"component", "Text1"}, {"property", "Font.Size"}, {"value", 5}});
  FApi->Apply(
      {{"op", "set"}, {"component", "Text1"}, {"property", "Font.Color"}, {"value", "clRed"}});
  FApi->Apply({{"op", "set"}, {"component", "Text1"}, {"property", "Font.Bold"}, {"value", true}});
  FApi->Apply({{"op", "set"},
               {"component", "Text1"},
               {"property", "Text"},
               {"value", {"Caf\u00e9 'quoted'", "line two"}}});
  FApi->Apply({{"op", "set"}, {"component", "Text1"}, {"property", "Link"}, {"value", "a.html"}});
  FApi->Apply({{"op", "set"},
               {"component", "Greet"},
               {"property", "DependList"},
               {"value", {{{"script", "Base"}}}}});
  FApi->Apply(
      {{"op", "set"}, {"component", "Page1"}, {"property", "JSOnLoad.Script"}, {"value", "Greet"}});
  FApi->Apply(
      {{"op", "set"}, {"component", "Page1"}, {"property", "JSOnLoad.Script"}, {"value", nullptr}});
  FApi->Apply({{"op", "place"},
               {"placements",
                {{{"name", "Text1"}, {"left", 30}, {"top", 40}, {"width", 200}, {"height", 50}}}}});
  FApi->Apply({{"op", "rename"}, {"component", "Text1"}, {"name", "Hello"}});

  EXPECT_EQ(Value("Hello", "Font.Size"), 5);
  EXPECT_EQ(Value("Hello", "Font.Color"), "clRed");
  EXPECT_EQ(Value("Hello", "Font.Bold"), true);
  EXPECT_EQ(Value("Hello", "Text"), json({"Caf\u00e9 'quoted'", "line two"}));
  EXPECT_EQ(Value("Hello", "Left"), 30);
  EXPECT_EQ(Value("Greet", "DependList"), json({{{"script", "Base"}}}));
  EXPECT_EQ(Value("Page1", "JSOnLoad.Script"), nullptr);
  const std::string text = FApi->Editor().Text();
  EXPECT_NE(text.find("'Caf'#233' ''quoted'''"), std::string::npos) << text;

  FApi->Apply({{"op", "delete"}, {"components", {"Hello"}}});
  FApi->Apply({{"op", "undo"}});
  EXPECT_EQ(FApi->Editor().Text(), text);
  FApi->Apply({{"op", "redo"}});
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
    ADD_FAILURE() << "a text took a panel";
  } catch (const EWlEditRefused& refused) {
    EXPECT_EQ(refused.Message(), "Cannot place component in a non-container");
  }
  FApi->Apply({{"op", "back"}, {"components", {"Panel2"}}});
  EXPECT_EQ(children(FApi->State()["form"]["children"][0]),
            (std::vector<std::string>{"Panel2", "Panel1"}));
  FApi->Apply({{"op", "front"}, {"components", {"Panel2"}}});
  EXPECT_EQ(children(FApi->State()["form"]["children"][0]),
            (std::vector<std::string>{"Panel1", "Panel2"}));
  for (int i = 0; i < 4; ++i) FApi->Apply({{"op", "undo"}});
  EXPECT_EQ(children(FApi->State()["form"]), (std::vector<std::string>{"Page1", "Text1"}));
}

TEST_F(WlDesignApiTest, TellsWhereTheIconsOfNonVisualComponentsStand) {
  const json components = FApi->State()["components"];
  ASSERT_EQ(components.size(), 2u);
  // A row along the bottom of the 660 x 640 form, 8 pixels in, 40 apart.
  EXPECT_EQ(components[0], json({{"name", "Base"},
                                 {"class", "TWlJavascript"},
                                 {"x", 8},
                                 {"y", 600},
                                 {"width", 32},
                                 {"height", 32}}));
  EXPECT_EQ(components[1]["x"], 48);
}

TEST_F(WlDesignApiTest, DescribesPropertiesForTheInspector) {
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
  EXPECT_EQ(find("JSOnLoad.Script")["choices"], json({"Base", "Greet"}));
  const json depends = FApi->Properties("Greet")["properties"];
  EXPECT_EQ(depends[1]["name"], "DependList");
  EXPECT_EQ(depends[1]["kind"], "collection");
  EXPECT_EQ(depends[1]["itemProps"][0]["kind"], "component");
}

TEST_F(WlDesignApiTest, RefusesMalformedRequestsAndChangesNothing) {
  const std::vector<std::pair<json, std::string>> cases = {
      {json::array(), "the request must be a JSON object"},
      {{{"class", "TWlText"}}, "the request needs 'op' as a string"},
      {{{"op", "paint"}},
       "unknown edit 'paint'; expected create, set, rename, delete, place, reparent, front, "
       "back, move, resize, batch, paste, undo, redo, restore or discard"},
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
  EXPECT_FALSE(FApi->Editor().CanUndo());
}

// A megabyte sent in a request is quoted as its first 64 bytes and "..." in the refusal,
// whichever part of the request holds it.
TEST_F(WlDesignApiTest, RefusalsQuoteLongInputCut) {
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
      EXPECT_LT(refused.Message().size(), 300u) << refused.Message().substr(0, 300);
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
    file.insert(file.find("    Height = 600\n"), "    " + c.Line + "\n");
    std::string expected;
    try {
      vcl::ReadForm(file, webloom::WlClassList(), "home.wlf");
    } catch (const vcl::EFormError& error) {
      expected = error.Detail();
    }
    ASSERT_FALSE(expected.empty()) << c.Line;
    try {
      FApi->Apply(
          {{"op", "set"}, {"component", "Page1"}, {"property", c.Property}, {"value", c.Value}});
      ADD_FAILURE() << "accepted " << c.Line;
    } catch (const EWlEditRefused& refused) {
      EXPECT_EQ(refused.Message(), expected) << c.Line;
    }
  }
  EXPECT_EQ(FApi->Editor().Text(), before);
}

// Names and texts of a request are set through the property table as they are: none of
// them is read as form text, so none can smuggle in more items or properties.
TEST_F(WlDesignApiTest, NeverReadsARequestsNamesOrTextsAsFormText) {
  const std::string before = FApi->Editor().Text();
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
  FApi->Apply({{"op", "set"},
               {"component", "Greet"},
               {"property", "DependList"},
               {"value", {{{"script", "Base"}}}}});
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
  EXPECT_FALSE(FApi->State()["modified"]);
  FApi->Apply({{"op", "set"}, {"component", "Page1"}, {"property", "Width"}, {"value", 500}});
  EXPECT_TRUE(FApi->State()["modified"]);
  EXPECT_EQ(FApi->Save(false)["saved"], true);
  EXPECT_EQ(Slurp(FPath), FApi->Editor().Text());
  EXPECT_FALSE(FApi->State()["modified"]);

  // Someone else writes the file: saving again leaves their text until told to overwrite.
  Put(FPath, kForm);
  FApi->Apply({{"op", "set"}, {"component", "Page1"}, {"property", "Width"}, {"value", 400}});
  const json refused = FApi->Save(false);
  EXPECT_EQ(refused["saved"], false);
  // The message names the action that overwrites: saving again would be refused again.
  EXPECT_EQ(refused["conflict"], FPath +
                                     " changed on disk since it was loaded or saved; nothing "
                                     "was written. Overwrite replaces it with the designer's "
                                     "form");
  EXPECT_EQ(FApi->Save(false)["saved"], false);
  EXPECT_EQ(Slurp(FPath), kForm);
  EXPECT_EQ(FApi->Save(true)["saved"], true);
  EXPECT_EQ(Slurp(FPath), FApi->Editor().Text());
  // No file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FDir.Path()), {}), 1);
}

TEST_F(WlDesignApiTest, StartsAnEmptyFormForAMissingFileAndCreatesItOnSave) {
  const std::string path = FDir / "new.wlf";
  TWlDesignApi api(path);
  EXPECT_EQ(api.State()["form"]["name"], "Form1");
  api.Apply({{"op", "create"}, {"class", "TWlPage"}, {"left", 0}, {"top", 0}});
  EXPECT_EQ(api.Save(false)["saved"], true);
  EXPECT_EQ(Slurp(path), api.Editor().Text());
  EXPECT_NE(api.Html().find("<HTML>"), std::string::npos);
}

TEST_F(WlDesignApiTest, ReportsFindingsWithTheirComponent) {
  FApi->Apply({{"op", "create"}, {"class", "TWlText"}, {"parent", "Page1"}, {"width", 0}});
  FApi->Apply({{"op", "place"},
               {"placements",
                {{{"name", "Text1"}, {"left", 600}, {"top", 0}, {"width", 100}, {"height", 20}}}}});
  bool outside = false;
  for (const json& finding : FApi->Findings())
    outside |= finding["component"] == "Text1" && finding["kind"] == "outside";
  EXPECT_TRUE(outside) << FApi->Findings().dump();
}

TEST_F(WlDesignApiTest, ListsThePaletteWithItsBitmaps) {
  const json palette = TWlDesignApi::Palette();
  ASSERT_FALSE(palette.empty());
  bool text = false;
  for (const json& page : palette)
    for (const json& entry : page["classes"])
      if (entry["name"] == "TWlText")
        text = entry["control"] == true && entry["bitmap"] == "TWLTEXT";
  EXPECT_TRUE(text);
}

}  // namespace
