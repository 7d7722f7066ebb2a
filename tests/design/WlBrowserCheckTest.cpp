// WlBrowserCheckTest: findings about elements the browser draws larger than designed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "webloom/design/WlFormCheck.h"
#include "webloom/package/WlClassList.h"
#include "webloom/vcl/FormReader.h"

namespace {

using namespace webloom;

// Reads a form F holding a 900 x 900 page P with the given elements inside it, using WlClassList
// to build the classes, and runs WlCheckForm on it. ImageFolder is where relative image paths are
// looked up, and Engines defaults to Chromium alone.
std::vector<TWlFinding> Check(const std::string& elements, const std::string& folder = "",
                              std::vector<const TWlEngine*> engines = {WlEngineNamed("chromium")}) {
  const std::unique_ptr<vcl::TForm> form = vcl::ReadForm(
      "object F: TForm object P: TWlPage Width = 900 Height = 900\n" + elements + "\nend end",
      WlClassList(), "t.wlf");
  TWlCheckOptions options;
  options.ImageFolder = folder;
  options.Engines = std::move(engines);
  return WlCheckForm(*form, options);
}

// Each case gives an element, the kind of finding it yields and the exact line, or empty strings
// when it fits. For example, a text input of Size 15 takes 137 x 21. A 120 x 25 rectangle is
// therefore 137 - 120 = 17 too narrow and high enough, so the line names only the width.
TEST(WlBrowserCheck, OneFindingPerElementThatGrows) {
  struct Case {
    const char* element;
    const char* kind;  // "" when the element fits
    const char* line;
  };
  // An element fits when its measured size is no larger in either dimension, as the 20 x 19 check
  // box is inside 25 x 25. The radio button's 21 x 16 against 15 x 15 falls short both ways, by 6
  // and 1.
  const Case cases[] = {
      {"object T: TWlText Left = 1 Top = 1 Width = 80 Height = 30 "
       "Text.Strings = ('Hello world this is a long text' 'two') end",
       "text-height",
       "T: 4 lines of font size 2 wrapped at 80 pixels need 60 pixels in Chromium; the height is "
       "30; "
       "make it 60 pixels high"},
      {"object T: TWlText Left = 1 Top = 1 Width = 200 Height = 30 "
       "Text.Strings = ('Hello world this is a long text' 'two') end",
       "", ""},
      {"object T: TWlText Left = 1 Top = 1 Width = 100 Height = 15 AutoLineBreak = False "
       "Text.Strings = ('one' 'two') end",
       "", ""},
      {"object T: TWlText Left = 1 Top = 1 Width = 20 Height = 15 AutoLineBreak = False "
       "Text.Strings = ('one' 'two') end",
       "text-width",
       "T: the word 'onetwo' of font size 2 is 42 pixels wide in Chromium; the width is 20, so its "
       "column "
       "widens and the page beside it moves; make it 42 pixels wide, or break the word"},
      {"object E: TWlTextInputField Left = 1 Top = 1 Width = 120 Height = 25 end", "control-size",
       "E: a text input of Size 15 takes 137 x 21 pixels in Chromium; the rectangle is "
       "120 x 25, 17 too narrow; set Size to 12, or make it 137 pixels wide"},
      {"object E: TWlTextInputField Left = 1 Top = 1 Width = 137 Height = 21 end", "", ""},
      {"object A: TWlTextArea Left = 1 Top = 1 Width = 425 Height = 120 end", "control-size",
       "A: a text area of 50 columns and 8 rows takes 423 x 126 pixels in Chromium; the "
       "rectangle is 425 x 120, 6 too low; set Rows to 7, or make it 126 pixels high"},
      {"object D: TWlDropDownlist Left = 1 Top = 1 Width = 50 Height = 25 "
       "OptionValues.Strings = ('1=Hello' '2=a') end",
       "control-size",
       "D: a drop-down list takes 53 x 19 pixels in Chromium; the rectangle is 50 x 25, 3 too "
       "narrow; make it 53 pixels wide, or shorten the options"},
      {"object L: TWlListBox Left = 1 Top = 1 Width = 200 Height = 50 "
       "OptionValues.Strings = ('1=Hello') end",
       "control-size",
       "L: a list box of 3 lines takes 37 x 53 pixels in Chromium; the rectangle is 200 x 50, "
       "3 too low; make it 53 pixels high"},
      {"object S: TWlSubmitButton Left = 1 Top = 1 Width = 70 Height = 20 value = 'Send' end",
       "control-size",
       "S: a submit button takes 48 x 21 pixels in Chromium; the rectangle is 70 x 20, 1 too "
       "low; make it 21 pixels high"},
      {"object C: TWlCheckBox Left = 1 Top = 1 Width = 25 Height = 25 end", "", ""},
      {"object R: TWlRadioButton Left = 1 Top = 1 Width = 15 Height = 15 end", "control-size",
       "R: a radio button takes 21 x 16 pixels in Chromium; the rectangle is 15 x 15, 6 too "
       "narrow and 1 too low; make it 21 pixels wide and 16 high"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    const std::vector<TWlFinding> findings = Check(c.element);
    if (*c.kind == '\0') {
      // The streamed message is evaluated only when the expectation fails, that is when findings
      // is not empty, so front() then has an element to show.
      EXPECT_TRUE(findings.empty()) << findings.front().Line();
      continue;
    }
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Kind, c.kind);
    EXPECT_EQ(findings[0].Line(), c.line);
    // Every finding here carries both Measured and Allowed, and Fix is the suggestion that ends
    // the line.
    ASSERT_TRUE(findings[0].Measured && findings[0].Allowed);
    EXPECT_FALSE(findings[0].Fix.empty());
  }
}

// Writes a GIF header whose size fields read as 120 x 80, as the expected line shows, into a fresh
// folder made by mkdtemp.
TEST(WlBrowserCheck, UnstretchedImagesReadTheirFiles) {
  char folder[] = "/tmp/webloom_imagesXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string gif = std::string(folder) + "/big.gif";
  std::FILE* file = std::fopen(gif.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  const unsigned char header[] = {'G', 'I', 'F', '8', '9', 'a', 120, 0, 80, 0, 0, 0, 0};
  std::fwrite(header, 1, sizeof header, file);
  std::fclose(file);

  const std::vector<TWlFinding> findings = Check(
      "object I: TWlImage Left = 1 Top = 1 Width = 100 Height = 100 ImagePath = 'big.gif' end\n"
      "object J: TWlImage Left = 200 Top = 1 Width = 100 Height = 100 ImagePath = 'big.gif' "
      "Stretch = True end\n"
      "object K: TWlImage Left = 400 Top = 1 Width = 10 Height = 10 ImagePath = 'none.gif' end\n"
      "object M: TWlImage Left = 500 Top = 1 Width = 10 Height = 10 "
      "ImagePath = 'http://example.invalid/big.gif' end\n"
      "object B: TWlSubmitButton Left = 600 Top = 1 Width = 120 Height = 50 "
      "imagepath = 'big.gif?x=1' end",
      folder);
  // The file and folder are removed before the assertions, because a failing ASSERT returns from
  // the test and would leave them behind.
  std::remove(gif.c_str());
  rmdir(folder);
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].Line(),
            "I: image 'big.gif' takes 120 x 80 pixels in Chromium; the rectangle is 100 x 100, "
            "20 too narrow; make it 120 pixels wide, or set Stretch to scale it");
  EXPECT_EQ(findings[0].Kind, "image-size");
  EXPECT_EQ(findings[1].Element, "B");
  EXPECT_EQ(findings[1].Measured->Height, 80);
}

// In every engine at once: one finding per element and kind, naming the engines where it
// grows; its Measured size is the largest in each dimension and its fix holds in all.
TEST(WlBrowserCheck, FindingsOfAllEnginesMerged) {
  struct Case {
    const char* element;
    std::vector<std::string> engines;  // empty when the element fits in every engine
    TWlBoxSize measured;
    const char* fix;
    const char* line;
  };
  const Case cases[] = {
      // Only Firefox's input is wider than 140 (Chromium 137, WebKit 131).
      {"object E: TWlTextInputField Left = 1 Top = 1 Width = 140 Height = 25 end",
       {"firefox"},
       {149, 23},
       "set Size to 14, or make it 149 pixels wide",
       "E: a text input of Size 15 takes 149 x 23 pixels in Firefox; the rectangle is 140 x 25, "
       "9 too narrow; set Size to 14, or make it 149 pixels wide"},
      // Too low in all three, each by its own amount: the fix takes the most.
      {"object A: TWlTextArea Left = 1 Top = 1 Width = 425 Height = 120 end",
       {"chromium", "firefox", "webkit"},
       {423, 128},
       "make it 128 pixels high",
       "A: a text area of 50 columns and 8 rows takes 423 x 126 pixels in Chromium (382 x 128 in "
       "Firefox, 406 x 126 in WebKit); the rectangle is 425 x 120, 6 too low; make it 128 "
       "pixels high"},
      // The same finding in two engines is one line naming both.
      {"object R: TWlRadioButton Left = 1 Top = 1 Width = 15 Height = 17 end",
       {"chromium", "firefox", "webkit"},
       {22, 18},
       "make it 22 pixels wide and 18 high",
       "R: a radio button takes 22 x 17 pixels in Firefox (21 x 16 in Chromium, 16 x 18 in "
       "WebKit); the rectangle is 15 x 17, 7 too narrow; make it 22 pixels wide and 18 high"},
      {"object T: TWlText Left = 1 Top = 1 Width = 20 Height = 15 AutoLineBreak = False "
       "Text.Strings = ('one' 'two') end",
       {"chromium", "firefox", "webkit"},
       {42, 15},
       "make it 42 pixels wide, or break the word",
       "T: the word 'onetwo' of font size 2 is 42 pixels wide in Chromium and Firefox (41 in "
       "WebKit); the width is 20, so its column widens and the page beside it moves; make it 42 "
       "pixels wide, or break the word"},
      {"object C: TWlCheckBox Left = 1 Top = 1 Width = 25 Height = 25 end", {}, {}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    // An empty engine list makes the check cover every engine, and each case expects one merged
    // finding.
    const std::vector<TWlFinding> findings = Check(c.element, "", {});
    if (c.engines.empty()) {
      EXPECT_TRUE(findings.empty()) << findings.front().Line();
      continue;
    }
    ASSERT_EQ(findings.size(), 1u) << findings[1].Line();
    // Engines lists only where the element grows. The input at 140 grows in Firefox, whose 149
    // exceeds it, while Chromium's 137 and WebKit's 131 fit.
    EXPECT_EQ(findings[0].Engines, c.engines);
    // The line gives one engine's size first and the others in parentheses. For the text area, the
    // shortfall of 6 is Chromium's 126 - 120, yet the fix asks for Firefox's 128 so that it holds
    // in all three.
    EXPECT_EQ(findings[0].Line(), c.line);
    EXPECT_EQ(findings[0].Fix, c.fix);
    // Measured is the largest in each dimension over the engines. The text area's widths 423, 382
    // and 406 give 423, and its heights 126, 128 and 126 give 128.
    ASSERT_TRUE(findings[0].Measured);
    // Measured widths can be fractions, so the width is rounded up to whole pixels. Taking 1e-6
    // off first keeps a value a hair above a whole number from gaining a pixel.
    EXPECT_EQ(std::ceil(findings[0].Measured->Width - 1e-6), c.measured.Width);
    EXPECT_EQ(findings[0].Measured->Height, c.measured.Height);
  }
}

}  // namespace
