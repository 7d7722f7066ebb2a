/*
 * Exercises TWlVisibleComponent and TWlComponent in small scenes built on a vcl::TForm. Box turns
 * the container flag on so that other elements can be parented to it. Probe writes through
 * PutFramed and shows the colour it read at put time. MessageOf turns a thrown vcl::Exception into
 * text, so the refusal cases sit in one table beside their expected messages. Whether a change
 * counts as a redraw request depends on the form's designing mode.
 */
#include <gtest/gtest.h>

#include "webloom/content/WlImageMap.h"
#include "webloom/core/WlVisibleComponent.h"
#include "webloom/vcl/Exception.h"
#include "webloom/vcl/Form.h"

namespace webloom {
namespace {

/// A visible element that accepts children, standing in for a panel.
class Box : public TWlVisibleComponent {
 public:
  // Without this flag, SetParent to it throws "Cannot place component in a non-container", as the
  // refusal test shows for a plain element.
  Box() { SetContainer(true); }
};

/// An element whose put writes its own snippets around a fixed text and the colour it
/// reads at put time.
class Probe : public TWlVisibleComponent {
 public:
  // PutFramed puts the HTMLBefore and HTMLAfter snippets around what the lambda appends. The
  // lambda reads the effective colour only when the put runs, so a handler fired earlier in the
  // same put changes the output.
  void putTo(std::string& out, TWlCustomOptimizer*) override {
    PutFramed(out,
              [&](std::string& html) { html += "[" + WlMakeWebColor(GetBackGroundColor()) + "]"; });
  }
};

// Returns the message of a vcl::Exception thrown by the action, or "(no exception)" when the
// action returns normally. Other exception types are not caught.
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const vcl::Exception& e) {
    return e.Message();
  }
  return "(no exception)";
}

TEST(WlVisibleComponent, ConstructorValues) {
  TWlVisibleComponent element;
  EXPECT_EQ(element.Width(), 300);
  EXPECT_EQ(element.Height(), 300);
  EXPECT_EQ(element.Left(), 1);
  EXPECT_EQ(element.Top(), 1);
  EXPECT_TRUE(element.IsBackgroundTransparent());
  EXPECT_EQ(element.Align(), taLeft);
  EXPECT_EQ(element.CSSClass, "");
  EXPECT_FALSE(element.GetContainer());
}

// An element whose own colour is clNone reports the colour of the nearest ancestor that has one,
// while IsBackgroundTransparent still says true. Here element climbs through the transparent
// middle box to outer's 0x00FF0000.
TEST(WlVisibleComponent, EffectiveColourClimbsTransparentParents) {
  vcl::TForm form;
  auto* outer = vcl::Create<Box>(&form);
  auto* middle = vcl::Create<Box>(&form);
  auto* element = vcl::Create<TWlVisibleComponent>(&form);
  outer->SetParent(&form);
  middle->SetParent(outer);
  element->SetParent(middle);
  outer->SetBackGroundColor(0x00FF0000);
  EXPECT_EQ(element->GetBackGroundColor(), 0x00FF0000);
  EXPECT_TRUE(element->IsBackgroundTransparent());
  EXPECT_EQ(outer->GetBackGroundColor(), 0x00FF0000);

  auto* onForm = vcl::Create<TWlVisibleComponent>(&form);
  onForm->SetParent(&form);
  EXPECT_EQ(onForm->GetBackGroundColor(), vcl::clNone);

  element->SetBackGroundColor(0x123456);
  EXPECT_EQ(element->GetBackGroundColor(), 0x123456);
  element->SetBackGroundColor(vcl::clNone);
  EXPECT_TRUE(element->IsBackgroundTransparent());
  EXPECT_EQ(element->GetBackGroundColor(), 0x00FF0000);
}

// Left and Top below 1 are raised to 1 and Width is kept: SetBounds(-5, 0, 40, 20) gives Left 1
// and Top 1, and SetTop(-3) also gives 1.
TEST(WlVisibleComponent, BoundsRuleKeepsElementsInside) {
  TWlVisibleComponent element;
  element.SetBounds(-5, 0, 40, 20);
  EXPECT_EQ(element.Left(), 1);
  EXPECT_EQ(element.Top(), 1);
  EXPECT_EQ(element.Width(), 40);
  element.SetLeft(7);
  EXPECT_EQ(element.Left(), 7);
  element.SetTop(-3);
  EXPECT_EQ(element.Top(), 1);
}

TEST(WlVisibleComponent, InsertionRefusals) {
  vcl::TForm form;
  auto* plain = vcl::Create<TWlVisibleComponent>(&form);
  auto* other = vcl::Create<TWlVisibleComponent>(&form);
  auto* box = vcl::Create<Box>(&form);
  auto* map = vcl::Create<TWlImageMap>(&form);
  struct Case {
    std::function<void()> action;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{
           {[&] { other->SetParent(plain); }, "Cannot place component in a non-container"},
           {[&] { map->SetParent(box); }, "Imagemaps can only be put on images"},
           {[&] { map->SetParent(plain); }, "Imagemaps can only be put on images"},
           {[&] { vcl::Create<TWlVisibleComponent>(plain); },
            "Cannot place component in a non-container"},
       }) {
    EXPECT_EQ(MessageOf(c.action), c.message);
  }
  // A refused insertion leaves nothing behind. Other stays unparented, and the Create with plain
  // as owner adds neither a control nor a component to plain.
  EXPECT_EQ(other->Parent(), nullptr);
  EXPECT_EQ(plain->ControlCount(), 0);
  EXPECT_EQ(plain->ComponentCount(), 0);
  other->SetParent(box);
  EXPECT_EQ(other->Parent(), box);
  // A plain control that is neither a page element nor an image map passes.
  auto* control = vcl::Create<vcl::TControl>(&form);
  control->SetParent(plain);
  EXPECT_EQ(control->Parent(), plain);
}

// The base class writes no HTML of its own, so the HTMLBefore line never appears. Even so,
// OnBeforePut and OnAfterPut both fire, in that order, with the element as sender.
TEST(WlVisibleComponent, BarePutFiresBothEventsAndWritesNothing) {
  TWlVisibleComponent element;
  element.GetHTMLBefore().Add("<!-- before -->");
  std::string log;
  element.OnBeforePut = [&](vcl::TObject* sender) { log += sender == &element ? "before;" : "?"; };
  element.OnAfterPut = [&](vcl::TObject* sender) { log += sender == &element ? "after;" : "?"; };
  EXPECT_EQ(element.put(nullptr), "");
  EXPECT_EQ(log, "before;after;");
}

TEST(WlVisibleComponent, BeforePutHandlerChangesTheSamePut) {
  Probe probe;
  probe.GetHTMLBefore().Add("<B>");
  probe.GetHTMLAfter().Add("</B>");
  probe.OnBeforePut = [&](vcl::TObject*) { probe.SetBackGroundColor(0x0000FF); };
  // The handler sets 0x0000FF before the put reads the colour, and WlMakeWebColor writes it as
  // FF0000. Each snippet is preceded by a blank.
  EXPECT_EQ(probe.put(nullptr), " <B>[FF0000] </B>");
}

TEST(WlVisibleComponent, SnippetSettersCopyTheLines) {
  TWlVisibleComponent element;
  vcl::TStringList lines({"<HR>"});
  element.SetHTMLBefore(lines);
  element.SetHTMLInside(lines);
  element.SetHTMLAfter(lines);
  // After the source list is changed and grown, all three snippets still hold the single line
  // "<HR>", so each setter copied the lines rather than keeping the list.
  lines.SetStrings(0, "changed");
  lines.Add("more");
  for (vcl::TStrings* list :
       {&element.GetHTMLBefore(), &element.GetHTMLInside(), &element.GetHTMLAfter()}) {
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ((*list)[0], "<HR>");
  }
}

TEST(WlVisibleComponent, RedrawRequestsOnlyWhileDesigning) {
  vcl::TForm form;
  auto* box = vcl::Create<Box>(&form);
  auto* child = vcl::Create<TWlVisibleComponent>(&form);
  child->SetParent(box);
  box->SetBackGroundColor(0x111111);
  box->SetAlign(taRight);
  child->HasChanged();
  EXPECT_EQ(box->RedrawRequests(), 0);
  EXPECT_EQ(child->RedrawRequests(), 0);

  form.SetDesigning(true);
  int changed = 0;
  child->OnChanged = [&](vcl::TObject*) { ++changed; };
  box->SetBackGroundColor(0x222222);  // the box and, for inherited colour, its child
  EXPECT_EQ(box->RedrawRequests(), 1);
  EXPECT_EQ(child->RedrawRequests(), 1);
  child->HasChanged();
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(child->RedrawRequests(), 2);
}

TEST(WlVisibleComponent, DesignTimeUpdateMessageRedrawsAndReachesDefaultHandler) {
  vcl::TForm form;
  auto* element = vcl::Create<TWlVisibleComponent>(&form);
  form.SetDesigning(true);
  // CM_DESIGNTIMEUPDATE both requests a redraw and is passed on to the default handler. Any other
  // message, such as 1000, only reaches the default handler.
  element->Perform(CM_DESIGNTIMEUPDATE);
  EXPECT_EQ(element->RedrawRequests(), 1);
  EXPECT_EQ(element->DefaultHandled(), 1);
  element->Perform(1000);
  EXPECT_EQ(element->RedrawRequests(), 1);
  EXPECT_EQ(element->DefaultHandled(), 2);
}

TEST(WlVisibleComponent, ScriptListOfTheBaseIsEmptyAndOwnedByTheCaller) {
  TWlVisibleComponent element;
  std::unique_ptr<TWlJavascriptlist> list = element.ScriptList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->numberOfScripts(), 0);
}

TEST(WlComponent, SpansAndContainerFlag) {
  TWlComponent component;
  component.GridLeft = 2;
  component.GridRight = 5;
  component.GridTop = 1;
  component.GridBottom = 2;
  // Spans are the differences of the grid edges: 5 - 2 = 3 columns and 2 - 1 = 1 row.
  EXPECT_EQ(component.CalcColSpan(), 3);
  EXPECT_EQ(component.CalcRowSpan(), 1);
  EXPECT_FALSE(component.GetContainer());
  component.SetContainer(true);
  EXPECT_TRUE(component.GetContainer());
  component.SetContainer(false);
  EXPECT_FALSE(component.GetContainer());
}

}  // namespace
}  // namespace webloom
