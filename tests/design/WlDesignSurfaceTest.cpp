// Redraw in the designer: a property change repaints the right controls, only while designing.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "webloom/content/WlImage.h"
#include "webloom/content/WlImageMap.h"
#include "webloom/content/WlText.h"
#include "webloom/core/WlPanel.h"
#include "webloom/design/WlDesignSurface.h"
#include "webloom/forms/WlTextInputField.h"
#include "webloom/vcl/graphics/RecordingCanvas.h"

namespace webloom {
namespace {

/// The names of the controls the canvas saw painted, in order.
std::vector<std::string> Painted(const vcl::TRecordingCanvas& canvas) {
  std::vector<std::string> names;
  std::istringstream in(canvas.Lines());
  // Each line starting with "paint " gives the token after that six-character prefix, up to the
  // next space; for example, "paint Text TWlText 6 6 80 30" yields "Text".
  for (std::string line; std::getline(in, line);)
    if (line.rfind("paint ", 0) == 0) names.push_back(line.substr(6, line.find(' ', 6) - 6));
  return names;
}

// The form owns every component, and the parents form a separate tree: the panel and the field sit
// on the form, the text and the image on the panel, and the area inside the image.
struct DesignedForm {
  vcl::TForm form;
  TWlPanel* panel = vcl::Create<TWlPanel>(&form);
  TWlText* text = vcl::Create<TWlText>(&form);
  TWlImage* image = vcl::Create<TWlImage>(&form);
  TWlImageMap* area = vcl::Create<TWlImageMap>(&form);
  TWlTextInputField* field = vcl::Create<TWlTextInputField>(&form);

  explicit DesignedForm(bool designing) {
    form.SetBounds(0, 0, 300, 200);
    panel->SetName("Panel");
    panel->SetBounds(1, 1, 200, 150);
    panel->SetParent(&form);
    text->SetName("Text");
    text->SetBounds(5, 5, 80, 30);
    text->SetParent(panel);
    image->SetName("Image");
    image->SetBounds(5, 50, 80, 60);
    image->SetParent(panel);
    area->SetName("Area");
    area->SetParent(image);
    field->SetName("Field");
    field->SetBounds(210, 5, 80, 30);
    field->SetParent(&form);
    // The designing flag is set after the tree is built, and the tests build the same tree with it
    // on or off.
    form.SetDesigning(designing);
  }
};

TEST(DesignSurface, RepaintsTheControlsAChangeConcerns) {
  const struct {
    const char* Change;
    void (*Apply)(DesignedForm&);
    std::vector<std::string> Repainted;
  } cases[] = {
      {"panel colour repaints the panel and its children",
       [](DesignedForm& f) { f.panel->SetBackGroundColor(vcl::clRed); },
       {"Panel", "Text", "Image", "Area"}},
      {"text font repaints the text alone",
       [](DesignedForm& f) { f.text->GetFont().SetBold(true); },
       {"Text"}},
      {"field size repaints the field alone",
       [](DesignedForm& f) { f.field->SetSize(4); },
       {"Field"}},
      {"area link repaints the area alone",
       [](DesignedForm& f) { f.area->setLink("a.html"); },
       {"Area"}},
      {"two changes of one control repaint it once",
       [](DesignedForm& f) {
         // Two changes to one control still give a single "Field" paint, so requests for the same
         // control are merged before Update.
         f.field->SetSize(4);
         f.field->SetSize(5);
       },
       {"Field"}},
  };
  // Each case gets its own form, canvas and surface, so no request is left over from an earlier
  // case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Change);
    DesignedForm f(true);
    vcl::TRecordingCanvas canvas;
    TWlDesignSurface surface(f.form, canvas);
    c.Apply(f);
    surface.Update();
    EXPECT_EQ(Painted(canvas), c.Repainted);
    // The canvas is cleared and Update is called again, and nothing must be painted, so the first
    // Update used up every pending request.
    canvas.Clear();
    surface.Update();
    EXPECT_EQ(canvas.Lines(), "");
  }
}

TEST(DesignSurface, TransparentChildShowsTheNewPanelColour) {
  DesignedForm f(true);
  vcl::TRecordingCanvas canvas;
  TWlDesignSurface surface(f.form, canvas);
  f.panel->SetBackGroundColor(vcl::clRed);
  surface.Update();
  // The text is painted at 6,6 because the panel's 1 and the text's own 5 are added together. The
  // fill that follows uses the panel's new red brush, recorded as "000000FF".
  EXPECT_NE(canvas.Lines().find("paint Text TWlText 6 6 80 30\nfill 0 0 80 30 brush=000000FF"),
            std::string::npos);
}

TEST(DesignSurface, NothingRepaintsAtRunTime) {
  DesignedForm f(false);
  vcl::TRecordingCanvas canvas;
  TWlDesignSurface surface(f.form, canvas);
  f.panel->SetBackGroundColor(vcl::clRed);
  f.area->setLink("a.html");
  f.field->SetSize(3);
  // With designing off, none of the three changes queues a request.
  EXPECT_EQ(surface.Pending(), 0);
  surface.Update();
  EXPECT_EQ(canvas.Lines(), "");
}

TEST(DesignSurface, ControlDestroyedAfterItsRequestIsSkipped) {
  DesignedForm f(true);
  vcl::TRecordingCanvas canvas;
  TWlDesignSurface surface(f.form, canvas);
  f.field->SetSize(4);
  f.text->GetFont().SetBold(true);
  // RemoveComponent hands back the owning pointer, and reset destroys the field after its request
  // was queued; Update then skips it and paints only "Text".
  f.form.RemoveComponent(f.field).reset();
  surface.Update();
  EXPECT_EQ(Painted(canvas), std::vector<std::string>{"Text"});
}

TEST(DesignSurface, SurfaceAndFormMayGoInEitherOrder) {
  vcl::TRecordingCanvas canvas;
  {
    auto f = std::make_unique<DesignedForm>(true);
    TWlDesignSurface surface(f->form, canvas);
    f.reset();  // the form goes first: the surface forgets it
    surface.Update();
  }
  DesignedForm f(true);
  { TWlDesignSurface surface(f.form, canvas); }
  // Destroying the surface clears the form's Designer, so a later property change has no designer
  // to reach.
  EXPECT_EQ(f.form.Designer(), nullptr);
  f.field->SetSize(3);  // no designer any more: nothing to call
}

}  // namespace
}  // namespace webloom
