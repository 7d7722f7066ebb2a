// Control: components with a rectangle on a parent, child lists in z-order, and messages.
#include "webloom/vcl/Control.h"

#include "webloom/vcl/Exception.h"
#include "webloom/vcl/Form.h"
#include "webloom/vcl/Properties.h"

namespace vcl {

TWinControl* TParentLink::Parent() const { return static_cast<TWinControl*>(Target()); }

void TParentLink::SetParent(TWinControl* parent) {
  if (TWinControl* old = Parent()) old->FControls.Remove(this);
  Set(parent);
  if (TWinControl* now = Parent()) now->FControls.Add(this);
}

void TParentLink::TargetDestroyed(TComponent* target) {
  // The dying parent is still whole: its list loses this control.
  static_cast<TWinControl*>(target)->FControls.Remove(this);
}

TControlList::~TControlList() {
  // A parent that was not deleted (its teardown runs after this list is gone) lets go of
  // its children here.
  for (TParentLink* link : FLinks)
    if (link) link->Set(nullptr);
}

int TControlList::Count() const { return static_cast<int>(FLinks.size() - FHoles); }

TControl* TControlList::Item(int index) const {
  if (FHoles) Compact();
  if (index < 0 || index >= Count()) ListIndexError(index);
  return FLinks[static_cast<std::size_t>(index)]->Control();
}

void TControlList::Add(TParentLink* link) {
  link->FSlot = FLinks.size();
  FLinks.push_back(link);
}

void TControlList::Remove(TParentLink* link) {
  FLinks[link->FSlot] = nullptr;
  ++FHoles;
  // The last entries are dropped at once: a form frees its controls last first.
  while (!FLinks.empty() && !FLinks.back()) {
    FLinks.pop_back();
    --FHoles;
  }
}

void TControlList::Compact() const {
  std::size_t kept = 0;
  for (TParentLink* link : FLinks) {
    if (!link) continue;
    link->FSlot = kept;
    FLinks[kept++] = link;
  }
  FLinks.resize(kept);
  FHoles = 0;
}

const TPropList& TControl::Properties() {
  using P = TPublished<TControl>;
  static const TPropList list("TControl", &TComponent::Properties(),
                              {P::Integer("Left", &TControl::Left, &TControl::SetLeft),
                               P::Integer("Top", &TControl::Top, &TControl::SetTop),
                               P::Integer("Width", &TControl::Width, &TControl::SetWidth),
                               P::Integer("Height", &TControl::Height, &TControl::SetHeight)});
  return list;
}

void TControl::Unlink() {
  FParent.SetParent(nullptr);
  TComponent::Unlink();
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == Parent()) return;
  if (parent) {
    if (auto* self = dynamic_cast<TWinControl*>(this); self && self->Contains(parent))
      throw Exception("A control cannot have itself or its child as its parent");
    parent->validateInsert(this);
  }
  FParent.SetParent(parent);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
}

void TControl::invalidate() {
  ++FRedrawRequests;
  // Only a designed control is repainted, by the designer of the form it stands on.
  if (!IsDesigning()) return;
  const TControl* root = this;
  while (root->Parent()) root = root->Parent();
  if (auto* form = dynamic_cast<const TForm*>(root); form && form->Designer())
    form->Designer()->Invalidated(*this);
}

std::intptr_t TControl::Perform(unsigned msg, std::intptr_t wparam, std::intptr_t lparam) {
  TMessage message{msg, wparam, lparam, 0};
  Dispatch(message);
  return message.Result;
}

void TControl::Dispatch(TMessage& message) { DefaultHandler(message); }

void TControl::DefaultHandler(TMessage&) { ++FDefaultHandled; }

TControl* TWinControl::Controls(int index) const { return FControls.Item(index); }

bool TWinControl::Contains(const TControl* control) const {
  for (const TControl* c = control; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

}  // namespace vcl
