#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "webloom/vcl/Component.h"
#include "webloom/vcl/Control.h"
#include "webloom/vcl/Exception.h"
#include "webloom/vcl/Form.h"

namespace vcl {
namespace {

/// Records every notification it receives.
class Listener : public TComponent {
 public:
  explicit Listener(std::vector<std::string>* log) : FLog(log) {}
  ~Listener() override { Teardown(); }
  void Notification(TComponent* component, TOperation operation) override {
    FLog->push_back(
        Name() +
        (operation == TOperation::opRemove ? " heard removal of " : " heard insertion of ") +
        component->Name());
    TComponent::Notification(component, operation);
  }

 private:
  std::vector<std::string>* FLog;
};

/// Refuses every insertion.
class Refuser : public TWinControl {
 public:
  void validateInsert(TComponent*) override { throw Exception("refused"); }
};

TEST(Component, OwnerFreesOwnedComponentsAndLinksClear) {
  TComponentRef<TComponent> ref;
  {
    TForm form;
    TComponent* child = Create<TComponent>(&form);
    child->SetName("Child");
    ref.Set(child);
    EXPECT_EQ(form.ComponentCount(), 1);
    EXPECT_EQ(form.FindComponent("child"), child);
    EXPECT_EQ(ref.Get(), child);
  }
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST(Component, DestroyedComponentLeavesItsOwner) {
  TForm form;
  auto* a = Create<TComponent>(&form);
  Create<TComponent>(&form);
  delete a;
  EXPECT_EQ(form.ComponentCount(), 1);
}

TEST(Component, FreeNotificationReachesBothSides) {
  std::vector<std::string> log;
  TForm form;
  auto* a = Create<Listener>(&form, &log);
  a->SetName("A");
  auto other = std::make_unique<Listener>(&log);
  other->SetName("B");
  a->FreeNotification(other.get());
  other.reset();  // B dies first: A hears it
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "A heard removal of B");
  auto third = std::make_unique<Listener>(&log);
  third->SetName("C");
  third->FreeNotification(a);
  delete a;  // A dies: C hears it, C no longer points at A afterwards
  EXPECT_EQ(log.back(), "C heard removal of A");
  third.reset();  // must not touch the freed A
}

TEST(Component, ExplicitDestructionNotifiesSiblings) {
  std::vector<std::string> log;
  TForm form;
  auto* a = Create<Listener>(&form, &log);
  a->SetName("A");
  auto* b = Create<TComponent>(&form);
  b->SetName("B");
  log.clear();
  delete b;
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "A heard removal of B");
}

TEST(Component, NamesAreIdentifiersUniqueWithinTheOwner) {
  TForm form;
  auto* a = Create<TComponent>(&form);
  auto* b = Create<TComponent>(&form);
  a->SetName("Text1");
  EXPECT_THROW(b->SetName("TEXT1"), EComponentError);
  EXPECT_THROW(b->SetName("1abc"), EComponentError);
  EXPECT_THROW(b->SetName("a b"), EComponentError);
  b->SetName("_b2");
  EXPECT_EQ(b->Name(), "_b2");
}

TEST(Component, RefusedOwnerInsertionFreesTheComponentAndChangesNothing) {
  TForm form;
  auto* refuser = Create<Refuser>(&form);
  EXPECT_THROW(Create<TComponent>(refuser), Exception);
  EXPECT_EQ(refuser->ComponentCount(), 0);
}

TEST(Component, DesigningFlagReachesOwnedComponents) {
  TForm form;
  auto* a = Create<TComponent>(&form);
  form.SetDesigning(true);
  EXPECT_TRUE(a->IsDesigning());
  auto* b = Create<TComponent>(&form);
  EXPECT_TRUE(b->IsDesigning());
}

TEST(Control, RefusedParentLeavesControlWhereItWas) {
  TForm form;
  auto* panel = Create<TWinControl>(&form);
  auto* refuser = Create<Refuser>(&form);
  auto* control = Create<TControl>(&form);
  control->SetParent(panel);
  EXPECT_THROW(control->SetParent(refuser), Exception);
  EXPECT_EQ(control->Parent(), panel);
  EXPECT_EQ(panel->ControlCount(), 1);
  EXPECT_EQ(refuser->ControlCount(), 0);
}

TEST(Control, ChildOrderAndDestruction) {
  TForm form;
  auto* parent = Create<TWinControl>(&form);
  auto* a = Create<TControl>(&form);
  auto* b = Create<TControl>(&form);
  auto* c = Create<TControl>(&form);
  for (TControl* control : {a, b, c}) control->SetParent(parent);
  EXPECT_EQ(parent->Controls(0), a);
  EXPECT_EQ(parent->Controls(2), c);
  delete b;
  ASSERT_EQ(parent->ControlCount(), 2);
  EXPECT_EQ(parent->Controls(1), c);
  delete parent;  // the children stay, without a parent
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(c->Parent(), nullptr);
  EXPECT_THROW(form.Components(99), EListError);
}

TEST(Control, ParentCannotBeItsOwnDescendant) {
  TForm form;
  auto* outer = Create<TWinControl>(&form);
  auto* inner = Create<TWinControl>(&form);
  inner->SetParent(outer);
  EXPECT_THROW(outer->SetParent(inner), Exception);
  EXPECT_THROW(outer->SetParent(outer), Exception);
}

TEST(Control, FormTeardownWithNestedParentsInAnyOrder) {
  // Children created before and after their parents; the sanitizer build proves no
  // freed parent or child is touched while the form frees them.
  auto form = std::make_unique<TForm>();
  auto* early = Create<TControl>(form.get());
  auto* outer = Create<TWinControl>(form.get());
  auto* inner = Create<TWinControl>(form.get());
  auto* late = Create<TControl>(form.get());
  outer->SetParent(form.get());
  inner->SetParent(outer);
  early->SetParent(inner);
  late->SetParent(inner);
  form.reset();
}

TEST(Control, MessagesReachTheDefaultHandler) {
  TControl control;
  EXPECT_EQ(control.Perform(1424), 0);
  EXPECT_EQ(control.DefaultHandled(), 1);
}

}  // namespace
}  // namespace vcl
