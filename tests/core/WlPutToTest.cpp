// putTo appends each element's HTML to whatever the caller's string already holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WlLayoutFixtures.h"
#include "webloom/content/WlText.h"
#include "webloom/core/WlPage.h"
#include "webloom/core/WlPanel.h"
#include "webloom/forms/WlInputForm.h"
#include "webloom/forms/WlTextInputField.h"
#include "webloom/style/WlOptimizer.h"
#include "webloom/vcl/Form.h"

namespace webloom {
namespace {

using wltest::Place;

// A page holding a panel with a linked text, and a form with a field: every element that
// writes around its children's HTML, with snippets before and after each.
class WlPutToTest : public ::testing::Test {
 protected:
  WlPutToTest() {
    page = vcl::Create<TWlPage>(&form);
    page->SetParent(&form);
    panel = vcl::Create<TWlPanel>(&form);
    Place(*panel, *page, 10, 10, 200, 100);
    text = vcl::Create<TWlText>(&form);
    Place(*text, *panel, 5, 5, 100, 20);
    text->WriteText(vcl::TStringList({"Hello", "world"}));
    text->SetLink("next.html");
    inputForm = vcl::Create<TWlInputForm>(&form);
    Place(*inputForm, *page, 10, 150, 300, 100);
    field = vcl::Create<TWlTextInputField>(&form);
    Place(*field, *inputForm, 5, 5, 100, 20);
    for (TWlVisibleComponent* element : Elements()) {
      element->SetHTMLBefore(vcl::TStringList({"<!--before-->"}));
      element->SetHTMLAfter(vcl::TStringList({"<!--after-->"}));
    }
  }
  std::vector<TWlVisibleComponent*> Elements() { return {page, panel, text, inputForm, field}; }

  vcl::TForm form;
  TWlPage* page;
  TWlPanel* panel;
  TWlText* text;
  TWlInputForm* inputForm;
  TWlTextInputField* field;
};

TEST_F(WlPutToTest, AppendsAfterWhatTheStringHolds) {
  const std::string prefix = "<!-- written earlier -->";
  for (const bool styled : {false, true}) {
    const std::vector<TWlVisibleComponent*> elements = Elements();
    for (size_t i = 0; i < elements.size(); ++i) {
      TWlVisibleComponent* element = elements[i];
      // A fresh optimizer for each put, so both hand out the same class names.
      TWlOptimizer first, second;
      const std::string alone = element->put(styled ? &first : nullptr);
      std::string out = prefix;
      element->putTo(out, styled ? &second : nullptr);
      EXPECT_EQ(out, prefix + alone) << "element " << i << (styled ? " with styles" : "");
    }
  }
}

TEST_F(WlPutToTest, StyledChildGetsItsClassInItsOwnCell) {
  TWlOptimizer optimizer;
  const std::string html = panel->put(&optimizer);
  // The class goes into the text's cell, ahead of the anchor that encloses its snippets.
  EXPECT_NE(html.find("<TD HEIGHT=20 ></TD><TD  HEIGHT=20    class=\"T0\" ><A HREF=\"next.html\""
                      "   ><font color=#000000> <!--before-->Hello<br>world<br> <!--after-->"
                      "</font></A></TD></TR>"),
            std::string::npos)
      << html;
}

}  // namespace
}  // namespace webloom
