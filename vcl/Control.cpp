// Control: components with a rectangle on a parent, child lists in z-order, and messages.
#include "webloom/vcl/Control.h"

#include <algorithm>

#include "webloom/vcl/Exception.h"
#include "webloom/vcl/Form.h"
#include "webloom/vcl/Properties.h"

namespace vcl {

TControl::~TControl() { Teardown(); }

const TPropList& TControl::Properties() {
  using P = TPublished<TControl>;
  static const TPropList list("TControl", &TComponent::Properties(),
                              {P::Integer("Left", &TControl::Left, &TControl::SetLeft),
                               P::Integer("Top", &TControl::Top, &TControl::SetTop),
                               P::Integer("Width", &TControl::Width, &TControl::SetWidth),
                               P::Integer("Height", &TControl::Height, &TControl::SetHeight)});
  return list;
}

void TControl::LeaveParent() {
  if (!FParent) return;
  // From the back: a form frees its controls last first, so each is found at once and
  // the erase moves nothing; tearing down n siblings stays linear.
  auto& siblings = FParent->FControls;
  siblings.erase(std::find(siblings.rbegin(), siblings.rend(), this).base() - 1);
  FParent = nullptr;
}

void TControl::Unlink() {
  LeaveParent();
  TComponent::Unlink();
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == FParent) return;
  if (parent) {
    if (auto* self = dynamic_cast<TWinControl*>(this); self && self->Contains(parent))
      throw Exception("A control cannot have itself or its child as its parent");
    parent->validateInsert(this);
  }
  LeaveParent();
  FParent = parent;
  if (parent) parent->FControls.push_back(this);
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

TWinControl::~TWinControl() { Teardown(); }

TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount()) ListIndexError(index);
  return FControls[static_cast<size_t>(index)];
}

bool TWinControl::Contains(const TControl* control) const {
  for (const TControl* c = control; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

void TWinControl::Unlink() {
  // Children stay alive (their owner frees them) but never refer to this control again.
  for (TControl* child : FControls) child->FParent = nullptr;
  FControls.clear();
  TControl::Unlink();
}

}  // namespace vcl
