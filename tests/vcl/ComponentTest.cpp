#include <gtest/gtest.h>

#include <functional>
#include <memory>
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

/// A component class with a part of its own, to see whether the teardown ran while the
/// object was still whole: the base's teardown would see only a TComponent.
class Derived : public TWinControl {
 public:
  std::string Part = "whole";
};

/// Records, for every component it hears has died, whether it was still a whole Derived.
class Witness : public TComponent {
 public:
  std::vector<std::string> Heard;
  void Notification(TComponent* component, TOperation operation) override {
    if (operation == TOperation::opRemove) {
      auto* derived = dynamic_cast<Derived*>(component);
      Heard.push_back(derived ? derived->Part : "not whole");
    }
    TComponent::Notification(component, operation);
  }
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

TEST(Component, EveryWayOfDeletingRunsTheTeardownWhileTheObjectIsWhole) {
  // No class here calls anything in its destructor; the one path of deletion does it.
  struct Case {
    const char* name;
    std::function<void(std::unique_ptr<TForm>& form, Derived* dying)> destroy;
  };
  using Form = std::unique_ptr<TForm>;
  const std::vector<Case> cases = {
      {"delete through its own type", [](Form&, Derived* d) { delete d; }},
      {"delete through the base", [](Form&, Derived* d) { delete static_cast<TComponent*>(d); }},
      {"unique_ptr taken from the owner",
       [](Form& form, Derived* d) { form->RemoveComponent(d).reset(); }},
      {"owner deleted", [](Form& form, Derived*) { form.reset(); }},
      {"parent and owner deleted",
       [](Form& form, Derived* d) {
         auto* child = Create<TControl>(form.get());
         child->SetParent(d);
         form.reset();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto witness = std::make_unique<Witness>();
    {
      auto form = std::make_unique<TForm>();
      auto* dying = Create<Derived>(form.get());
      dying->FreeNotification(witness.get());
      c.destroy(form, dying);
    }
    EXPECT_EQ(witness->Heard, std::vector<std::string>{"whole"});
  }
}

TEST(Component, ADyingComponentIsNeverReferredToAgain) {
  // A notification handler that points a link at the component being destroyed must not
  // leave it pointing at freed memory.
  class Relinker : public TComponent {
   public:
    TComponentRef<TComponent> Ref;
    void Notification(TComponent* component, TOperation operation) override {
      if (operation == TOperation::opRemove) Ref.Set(component);
      TComponent::Notification(component, operation);
    }
  };
  Relinker relinker;
  auto dying = std::make_unique<TComponent>();
  dying->FreeNotification(&relinker);
  dying.reset();
  EXPECT_EQ(relinker.Ref.Get(), nullptr);
}

TEST(Component, LinksClearInAnyOrderOfDestruction) {
  auto target = std::make_unique<TComponent>();
  std::vector<std::unique_ptr<TComponentRef<TComponent>>> refs;
  for (int i = 0; i < 5; ++i)
    refs.push_back(std::make_unique<TComponentRef<TComponent>>(target.get()));
  refs[2].reset();  // from the middle of the target's list
  refs[0].reset();  // its first
  refs[4].reset();  // its last
  target.reset();
  EXPECT_EQ(refs[1]->Get(), nullptr);
  EXPECT_EQ(refs[3]->Get(), nullptr);
}

TEST(Control, RemovalFromAnyPlaceKeepsTheOrderOfTheOthers) {
  struct Case {
    const char* name;
    std::vector<int> removed;  // indexes into the original five, in removal order
    std::vector<int> left;
  };
  const std::vector<Case> cases = {
      {"middle", {2}, {0, 1, 3, 4}},
      {"first then last", {0, 4}, {1, 2, 3}},
      {"all from the front", {0, 1, 2, 3, 4}, {}},
      {"neighbours", {3, 1, 2}, {0, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm form;
    std::vector<TControl*> controls;
    for (int i = 0; i < 5; ++i) {
      controls.push_back(Create<TControl>(&form));
      controls.back()->SetParent(&form);
    }
    for (size_t k = 0; k < c.removed.size(); ++k) {
      // Alternate destruction and leaving, with a look at the list in between.
      TControl* control = controls[static_cast<size_t>(c.removed[k])];
      if (k % 2)
        delete control;
      else
        control->SetParent(nullptr);
      EXPECT_EQ(form.ControlCount(), 5 - static_cast<int>(k) - 1);
    }
    std::vector<TControl*> expected;
    for (int i : c.left) expected.push_back(controls[static_cast<size_t>(i)]);
    std::vector<TControl*> actual;
    for (int i = 0; i < form.ControlCount(); ++i) actual.push_back(form.Controls(i));
    EXPECT_EQ(actual, expected);
    // A control that comes back joins the end.
    if (!c.left.empty()) {
      TControl* first = expected.front();
      first->SetParent(nullptr);
      first->SetParent(&form);
      EXPECT_EQ(form.Controls(form.ControlCount() - 1), first);
    }
  }
}

TEST(Control, ParentsAndChildrenNotDeletedLeaveEachOtherCleanly) {
  // Objects on the stack are torn down by their destructors alone; the sanitizer build
  // proves no list of a gone parent or child is touched.
  {
    TForm form;  // the parent dies first, its children after it
    auto* child = Create<TWinControl>(&form);
    child->SetParent(&form);
    Create<TControl>(&form)->SetParent(child);
  }
  auto parent = std::make_unique<TWinControl>();
  {
    TControl child;  // the child dies first
    child.SetParent(parent.get());
    EXPECT_EQ(parent->ControlCount(), 1);
  }
  EXPECT_EQ(parent->ControlCount(), 0);
  TControl orphan;
  orphan.SetParent(parent.get());
  parent.reset();
  EXPECT_EQ(orphan.Parent(), nullptr);
}

TEST(Control, MessagesReachTheDefaultHandler) {
  TControl control;
  EXPECT_EQ(control.Perform(1424), 0);
  EXPECT_EQ(control.DefaultHandled(), 1);
}

}  // namespace
}  // namespace vcl
