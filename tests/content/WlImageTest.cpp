// Tests of the image element and its image-map areas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "webloom/content/WlImage.h"
#include "webloom/content/WlImageMap.h"
#include "webloom/vcl/Exception.h"
#include "webloom/vcl/Form.h"

namespace webloom {
namespace {

using wltest::Destroy;
using wltest::MakeScript;

// Each test gets a fresh form that owns an image parented to it, with the path pic.gif, so
// expected outputs start from that image.
class WlImageTest : public ::testing::Test {
 protected:
  WlImageTest() {
    image = vcl::Create<TWlImage>(&form);
    image->SetParent(&form);
    image->SetImagePath("pic.gif");
  }

  // An area is owned by the form but parented to the image. Areas enter the map in the order they
  // are added.
  TWlImageMap* AddArea(int left, int top, int width, int height, const std::string& link = "",
                       const std::string& alt = "") {
    auto* area = vcl::Create<TWlImageMap>(&form);
    area->SetBounds(left, top, width, height);
    area->setLink(link);
    area->SetAltText(alt);
    area->SetParent(image);
    return area;
  }

  /// The map name between MAP NAME=" and the next quote.
  static std::string MapName(const std::string& html) {
    const std::string key = "<MAP NAME=\"";
    const auto start = html.find(key);
    // A page without a map gives an empty name, which fails the "MAP" prefix assertions that
    // follow.
    if (start == std::string::npos) return "";
    return html.substr(start + key.size(), html.find('"', start + key.size()) - start - key.size());
  }

  vcl::TForm form;
  TWlImage* image;
};

// Each element type has its own defaults. An image is 100 by 100 and a container, a custom image
// is 300 wide and no container, and an area is 50 by 25 and not opaque, with its click invoker
// owned by the area.
TEST_F(WlImageTest, ConstructorValues) {
  EXPECT_EQ(image->Width(), 100);
  EXPECT_EQ(image->Height(), 100);
  EXPECT_TRUE(image->GetContainer());
  EXPECT_EQ(image->getLink(), "");
  EXPECT_FALSE(image->Stretch());

  TWlCustomImage custom;
  EXPECT_EQ(custom.Width(), 300);
  EXPECT_FALSE(custom.GetContainer());
  EXPECT_EQ(custom.ImagePath(), "");

  TWlImageMap area;
  EXPECT_EQ(area.Width(), 50);
  EXPECT_EQ(area.Height(), 25);
  EXPECT_EQ(area.ControlStyle() & vcl::csOpaque, 0u);
  EXPECT_EQ(area.HyperLink().JSOnClick().OwningComponent(), &area);
}

TEST_F(WlImageTest, ImageWithoutAreas) {
  TWlJavascript* ready = MakeScript(&form, "ready");
  struct Case {
    const char* label;
    bool stretch;
    std::string link;
    bool onLoad;
    std::string expected;
  };
  // The blanks in the expected tags matter: empty attribute slots still leave their blanks.
  // Stretch adds WIDTH and HEIGHT from the 100 by 100 size, and a link wraps the tag in an anchor.
  for (const Case& c : std::vector<Case>{
           {"nothing else", false, "", false, R"(<IMG SRC="pic.gif"    BORDER=0 >)"},
           {"Stretch", true, "", false,
            R"(<IMG SRC="pic.gif" WIDTH =100 HEIGHT =100    BORDER=0 >)"},
           {"Link", false, "a.html", false,
            R"(<A HREF="a.html"   ><IMG SRC="pic.gif"    BORDER=0 ></A>)"},
           {"JSOnLoad", false, "", true, R"x(<IMG SRC="pic.gif"   onLoad="ready()" BORDER=0 >)x"},
       }) {
    image->setStretch(c.stretch);
    image->setLink(c.link);
    image->JSOnLoad().setScript(c.onLoad ? ready : nullptr);
    EXPECT_EQ(image->put(nullptr), c.expected) << c.label;
  }
}

// An empty path still writes SRC="". The parameter list fills the call's parentheses,
// "ready(this)". HTMLBefore and HTMLAfter are set apart from the tag by blanks, and HTMLInside
// goes after BORDER=0.
TEST_F(WlImageTest, EmptyPathEventsAndSnippets) {
  TWlJavascript* stop = MakeScript(&form, "stop");
  TWlJavascript* ready = MakeScript(&form, "ready");
  image->SetImagePath("");
  image->JSOnAbort().setScript(stop);
  image->JSOnLoad().setScript(ready);
  image->JSOnLoad().setParameterlist(vcl::TStringList({"this"}));
  image->SetHTMLBefore(vcl::TStringList({"<P>"}));
  image->SetHTMLInside(vcl::TStringList({"ALT=\"x\""}));
  image->SetHTMLAfter(vcl::TStringList({"</P>"}));
  image->setLink("a.html");
  EXPECT_EQ(
      image->put(nullptr),
      R"x( <P><A HREF="a.html"   ><IMG SRC=""  onAbort="stop()" onLoad="ready(this)" BORDER=0  ALT="x"></A> </P>)x");
}

// Map names come from a count kept for the whole process, so the exact name MAP0 can only be
// checked in a new child process. The child exits with 0 only when the output matches. COORDS are
// left, top, left plus width and top plus height: 10, 20, 60, 45.
TEST_F(WlImageTest, AreaExampleIsTheFirstMapOfTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        AddArea(10, 20, 50, 25, "home.html", "Home");
        bool ok =
            image->put(nullptr) ==
            R"(<MAP NAME="MAP0"><AREA SHAPE="RECT" COORDS="10,20,60,45" HREF="home.html"    ALT="Home"> </MAP><IMG SRC="pic.gif"    BORDER=0 USEMAP="#MAP0" >)";
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// With areas present, the image's own link is not written. The second area has no link, so it
// writes HREF="", followed by its mouse-over call and its target.
TEST_F(WlImageTest, ImageWithAreas) {
  TWlJavascript* over = MakeScript(&form, "over");
  AddArea(100, 5, 10, 10, "b.html", "B");  // child order, not position order
  TWlImageMap* second = AddArea(1, 1, 50, 25);
  second->HyperLink().JSOnMouseOver().setScript(over);
  second->HyperLink().SetTarget("main");
  image->setLink("never.html");  // no anchor around an image with areas
  image->setStretch(true);
  image->SetHTMLBefore(vcl::TStringList({"<P>"}));
  image->SetHTMLInside(vcl::TStringList({"ALT=\"x\""}));
  image->SetHTMLAfter(vcl::TStringList({"</P>"}));

  const std::string html = image->put(nullptr);
  const std::string n = MapName(html);
  // The test stops here when no map name was found, since the comparison below is built from it.
  ASSERT_EQ(n.rfind("MAP", 0), 0u) << html;
  EXPECT_EQ(
      html,
      " <P><MAP NAME=\"" + n +
          R"x("><AREA SHAPE="RECT" COORDS="100,5,110,15" HREF="b.html"    ALT="B"> )x"
          R"x(<AREA SHAPE="RECT" COORDS="1,1,51,26" HREF="" onMouseOver="over()"   target="main" ALT=""> )x"
          R"x(</MAP><IMG SRC="pic.gif" WIDTH =100 HEIGHT =100    BORDER=0 USEMAP="#)x" +
          n + R"x("  ALT="x"> </P>)x");
  EXPECT_EQ(html.find("never.html"), std::string::npos);
}

// An area with neither link text nor events writes an empty HREF, then three blanks before ALT.
TEST_F(WlImageTest, AreaWithoutLinkWritesEmptyHREFAndThreeBlanks) {
  AddArea(1, 1, 50, 25);
  EXPECT_NE(image->put(nullptr).find(R"(COORDS="1,1,51,26" HREF=""    ALT=""> </MAP>)"),
            std::string::npos);
}

// Each put takes a new map name, and each output's USEMAP refers to its own map.
TEST_F(WlImageTest, EveryOutputTakesANewMapName) {
  AddArea(10, 10, 20, 20);
  const std::string first = image->put(nullptr), second = image->put(nullptr);
  const std::string n1 = MapName(first), n2 = MapName(second);
  EXPECT_NE(n1, n2);
  for (const auto& [html, name] : {std::pair{first, n1}, std::pair{second, n2}})
    EXPECT_NE(html.find("USEMAP=\"#" + name + "\""), std::string::npos) << html;
}

// OnBeforePut runs before the tag is composed, so the path set in the handler shows in the same
// output; OnAfterPut runs once afterwards.
TEST_F(WlImageTest, BeforePutHandlerChangesTheSameOutput) {
  std::vector<std::string> events;
  image->OnBeforePut = [&](vcl::TObject*) {
    events.push_back("before");
    image->SetImagePath("late.gif");
  };
  image->OnAfterPut = [&](vcl::TObject*) { events.push_back("after"); };
  EXPECT_EQ(image->put(nullptr), R"(<IMG SRC="late.gif"    BORDER=0 >)");
  EXPECT_EQ(events, (std::vector<std::string>{"before", "after"}));
}

// The link and the hyperlink's URL are one stored value, read and written both ways, for images
// and areas alike.
TEST_F(WlImageTest, LinkAndHyperlinkURLAreOneValue) {
  image->setLink("a.html");
  EXPECT_EQ(image->Hyperlink().URL(), "a.html");
  image->Hyperlink().SetURL("b.html");
  EXPECT_EQ(image->getLink(), "b.html");

  TWlImageMap* area = AddArea(1, 1, 5, 5);
  area->setLink("c.html");
  EXPECT_EQ(area->HyperLink().URL(), "c.html");
  area->HyperLink().SetURL("d.html");
  EXPECT_EQ(area->getLink(), "d.html");
}

// The order follows the image's own events (load before abort, although abort was set first), then
// its hyperlink's click, then the areas in child order. load, reused by the second area, is listed
// once.
TEST_F(WlImageTest, ScriptListOrder) {
  TWlJavascript* abort = MakeScript(&form, "abort");
  TWlJavascript* load = MakeScript(&form, "load");
  TWlJavascript* click = MakeScript(&form, "click");
  TWlJavascript* area1 = MakeScript(&form, "area1");
  TWlJavascript* area2 = MakeScript(&form, "area2");
  image->JSOnAbort().setScript(abort);
  image->JSOnLoad().setScript(load);
  image->Hyperlink().JSOnClick().setScript(click);
  AddArea(50, 50, 5, 5)->HyperLink().JSOnClick().setScript(area1);
  TWlImageMap* second = AddArea(1, 1, 5, 5);
  second->HyperLink().JSOnMouseOut().setScript(area2);
  second->HyperLink().JSOnClick().setScript(load);  // already listed

  auto list = image->ScriptList();
  std::vector<TWlJavascript*> scripts;
  for (int i = 0; i < list->numberOfScripts(); ++i) scripts.push_back(list->GetScript(i));
  EXPECT_EQ(scripts, (std::vector<TWlJavascript*>{load, abort, click, area1, area2}));
}

// Each rejected SetParent raises its message and leaves the child's parent as it was; the case
// with an empty message must be accepted.
TEST_F(WlImageTest, InsertionRules) {
  auto* area = vcl::Create<TWlImageMap>(&form);
  auto* other = vcl::Create<TWlImage>(&form);
  vcl::TGraphicControl plain;
  TWlVisibleComponent container;
  container.SetContainer(true);
  struct Case {
    const char* label;
    vcl::TControl* child;
    vcl::TWinControl* parent;
    std::string message;  // empty: accepted
  };
  for (const Case& c : std::vector<Case>{
           {"image on image", other, image, "Only imagemaps can be put on images"},
           {"plain control on image", &plain, image, "Only imagemaps can be put on images"},
           {"area on a container", area, &container, "Imagemaps can only be put on images"},
           {"area on image", area, image, ""},
       }) {
    vcl::TWinControl* before = c.child->Parent();
    if (c.message.empty()) {
      c.child->SetParent(c.parent);
      EXPECT_EQ(c.child->Parent(), c.parent) << c.label;
      continue;
    }
    try {
      c.child->SetParent(c.parent);
      ADD_FAILURE() << c.label << ": accepted";
    } catch (const vcl::Exception& e) {
      EXPECT_EQ(e.Message(), c.message) << c.label;
    }
    EXPECT_EQ(c.child->Parent(), before) << c.label;
  }
}

// While the form is designing, one setter call adds exactly one redraw request to the element it
// changes.
TEST_F(WlImageTest, SettersAskForARedrawWhileDesigning) {
  TWlImageMap* area = AddArea(1, 1, 5, 5);
  form.SetDesigning(true);
  const int imageRequests = image->RedrawRequests(), areaRequests = area->RedrawRequests();
  image->setStretch(true);
  area->setLink("x.html");
  EXPECT_EQ(image->RedrawRequests(), imageRequests + 1);
  EXPECT_EQ(area->RedrawRequests(), areaRequests + 1);
}

// The invoker and link are destroyed at the end of the block, yet the image still writes their
// values, and its invoker stays owned by the image.
TEST_F(WlImageTest, CopyingSettersNeverTakeTheCallersObject) {
  TWlJavascript* load = MakeScript(&form, "load");
  {
    TWlScriptInvoker invoker(&form);
    invoker.setScript(load);
    TWlLink link(&form);
    link.SetURL("a.html");
    image->SetJSOnLoad(invoker);
    image->SetHyperlink(link);
  }
  EXPECT_EQ(image->JSOnLoad().OwningComponent(), image);
  EXPECT_EQ(image->put(nullptr),
            R"x(<A HREF="a.html"   ><IMG SRC="pic.gif"   onLoad="load()" BORDER=0 ></A>)x");
}

// The script belongs to another form. Destroying it clears every reference from the image, its
// hyperlink and its area, so the script list is empty and no call is written.
TEST_F(WlImageTest, DestroyedScriptsAreNoLongerUsed) {
  vcl::TForm scriptForm;
  TWlJavascript* go = MakeScript(&scriptForm, "go");
  image->JSOnLoad().setScript(go);
  image->JSOnAbort().setScript(go);
  image->Hyperlink().JSOnClick().setScript(go);
  TWlImageMap* area = AddArea(1, 1, 5, 5);
  area->HyperLink().JSOnClick().setScript(go);
  Destroy(go);

  EXPECT_EQ(image->ScriptList()->numberOfScripts(), 0);
  const std::string html = image->put(nullptr);
  EXPECT_EQ(html.find("go()"), std::string::npos) << html;
  Destroy(image);
}

// The image is destroyed first, while the script still refers to it through its events. Changing
// and then destroying the script afterwards must work without touching the image.
TEST_F(WlImageTest, ScriptOutlivingTheImage) {
  vcl::TForm scriptForm;
  TWlJavascript* go = MakeScript(&scriptForm, "go");
  image->JSOnAbort().setScript(go);
  AddArea(1, 1, 5, 5)->HyperLink().JSOnClick().setScript(go);
  Destroy(image);
  go->script().Add("// still usable");
  Destroy(go);  // must not reach the destroyed image
}

// A destroyed area leaves the image's controls, so the output goes back to a plain image with no
// map.
TEST_F(WlImageTest, DestroyedAreaLeavesTheMap) {
  TWlImageMap* area = AddArea(1, 1, 5, 5);
  Destroy(area);
  EXPECT_EQ(image->ControlCount(), 0);
  EXPECT_EQ(image->put(nullptr), R"(<IMG SRC="pic.gif"    BORDER=0 >)");
}

}  // namespace
}  // namespace webloom
