// Tests of the Java applet element.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "webloom/content/WlImageMap.h"
#include "webloom/content/WlJavaApplet.h"
#include "webloom/vcl/Exception.h"
#include "webloom/vcl/Graphics.h"

namespace webloom {
namespace {

TEST(WlJavaApplet, NewApplet) {
  TWlJavaApplet applet;
  EXPECT_EQ(applet.put(nullptr),
            R"(<APPLET CODE="" CODEBASE="" NAME="" HEIGHT=200 WIDTH=200></APPLET>)");
  EXPECT_FALSE(applet.GetContainer());
  EXPECT_FALSE(applet.IsBackgroundTransparent());
  EXPECT_EQ(applet.GetBackGroundColor(), vcl::clSilver);
  EXPECT_EQ(applet.ScriptList()->numberOfScripts(), 0);
}

TEST(WlJavaApplet, ClockExample) {
  TWlJavaApplet applet;
  applet.SetCode("Clock.class");
  applet.SetCodeBase("classes");
  applet.SetInstanceName("clock1");
  applet.SetParamValues(vcl::TStringList({"color=red", "speed=2"}));
  EXPECT_EQ(applet.put(nullptr),
            R"(<APPLET CODE="Clock.class" CODEBASE="classes" NAME="clock1" HEIGHT=200 WIDTH=200>)"
            R"(<PARAM NAME="color" VALUE="red"><PARAM NAME="speed" VALUE="2"></APPLET>)");
}

TEST(WlJavaApplet, ParameterLinesAreSplitAtTheFirstEquals) {
  struct Case {
    std::vector<std::string> lines;
    std::string params;
  };
  for (const Case& c : std::vector<Case>{
           {{"a=b=c"}, R"(<PARAM NAME="a" VALUE="b=c">)"},
           {{"a="}, R"(<PARAM NAME="a" VALUE="">)"},
           {{"=v"}, R"(<PARAM NAME="" VALUE="v">)"},
           // A line without "=" writes nothing, and repeats nothing of the line before.
           {{"x=1", "debug", "", "y=2"}, R"(<PARAM NAME="x" VALUE="1"><PARAM NAME="y" VALUE="2">)"},
           {{"debug"}, ""},
       }) {
    TWlJavaApplet applet;
    applet.SetParamValues(vcl::TStringList(c.lines));
    EXPECT_EQ(applet.put(nullptr), R"(<APPLET CODE="" CODEBASE="" NAME="" HEIGHT=200 WIDTH=200>)" +
                                       c.params + "</APPLET>")
        << c.lines[0];
  }
}

TEST(WlJavaApplet, SnippetsAndSize) {
  TWlJavaApplet applet;
  applet.SetHTMLBefore(vcl::TStringList({"<P>"}));
  applet.SetHTMLInside(vcl::TStringList({"Sorry, no Java."}));
  applet.SetHTMLAfter(vcl::TStringList({"</P>"}));
  applet.SetParamValues(vcl::TStringList({"a=1"}));
  applet.SetBounds(10, 10, 320, 240);  // a resize in the designer
  EXPECT_EQ(applet.put(nullptr),
            R"( <P><APPLET CODE="" CODEBASE="" NAME="" HEIGHT=240 WIDTH=320> Sorry, no Java.)"
            R"(<PARAM NAME="a" VALUE="1"></APPLET> </P>)");
}

TEST(WlJavaApplet, ParameterSetterCopiesTheLines) {
  TWlJavaApplet applet;
  vcl::TStringList lines({"a=1"});
  applet.SetParamValues(lines);
  lines.Add("b=2");
  EXPECT_EQ(applet.GetParamValues().Count(), 1);
}

TEST(WlJavaApplet, RefusesChildren) {
  TWlJavaApplet applet, other;
  TWlImageMap area;
  struct Case {
    vcl::TControl* child;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{
           {&other, "Cannot place component in a non-container"},
           {&area, "Imagemaps can only be put on images"},
       }) {
    try {
      c.child->SetParent(&applet);
      ADD_FAILURE() << "accepted";
    } catch (const vcl::Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(applet.ControlCount(), 0);
  }
}

}  // namespace
}  // namespace webloom
