// Component: owned, named objects that hear about each other's destruction.
#include "webloom/vcl/Component.h"

#include <algorithm>

#include "webloom/vcl/Exception.h"
#include "webloom/vcl/Properties.h"
#include "webloom/vcl/StrUtils.h"

namespace vcl {

// A dying target is treated as null, so no link joins a list that Teardown is draining. The link
// leaves the old target's list before joining the new one, so it sits in at most one list.
void TComponentLink::Set(TComponent* target) {
  if (target && target->IsDestroying()) target = nullptr;
  if (target == FTarget) return;
  if (FTarget) FTarget->RemoveLink(this);
  FTarget = target;
  if (FTarget) FTarget->AddLink(this);
}

// By default a cleared link does nothing more; TFreeNotifyLink overrides this to tell its holder.
void TComponentLink::TargetDestroyed(TComponent*) {}

TComponent::TFreeNotifyLink::TFreeNotifyLink(TComponent* holder, TComponent* target)
    : FHolder(holder) {
  Set(target);
}

void TComponent::TFreeNotifyLink::TargetDestroyed(TComponent* target) {
  // The holder drops this link (kept alive here until the call returns), then hears.
  TComponent* holder = FHolder;
  const auto it = holder->FFreeNotifies->find(target);
  std::unique_ptr<TFreeNotifyLink> self = std::move(it->second);
  holder->FFreeNotifies->erase(it);
  // The entry is already gone, so the base Notification's RemoveFreeNotification finds nothing on
  // the holder's side and only drops the target's entry for the holder.
  holder->Notification(target, TOperation::opRemove);
}

// When the destroying delete has already run Teardown, the csDestroying flag makes this call
// return at once; a component destroyed any other way tears down here.
TComponent::~TComponent() { Teardown(); }

void* TComponent::operator new(std::size_t size) { return ::operator new(size); }

void TComponent::operator delete(void* block) { ::operator delete(block); }

// Teardown runs while the object is still its full derived type, so virtual calls made during it
// reach the overrides. dynamic_cast<void*> finds the start of the allocation, which a TComponent
// base need not share, and that block is freed after the destructor.
void TComponent::operator delete(TComponent* component, std::destroying_delete_t) {
  component->Teardown();
  void* block = dynamic_cast<void*>(component);  // the start of the whole object
  component->~TComponent();
  ::operator delete(block);
}

const TPropList& TComponent::Properties() {
  using P = TPublished<TComponent>;
  // The function-local table is built on the first call; TComponent's table has no parent.
  static const TPropList list("TComponent", nullptr,
                              {P::Integer("Tag", &TComponent::Tag, &TComponent::SetTag)});
  return list;
}

void TComponent::Teardown() {
  // Once set, the flag makes repeat calls return at once and makes TComponentLink::Set and
  // FreeNotification refuse this component.
  if (FState & csDestroying) return;
  FState |= csDestroying;
  Unlink();
  // Every link that points here is cleared, in the order the links were set; a link that
  // asked to hear of it is told at once. Nothing is added meanwhile: a component being
  // destroyed refuses new links.
  while (TComponentLink* link = FFirstLink) {
    // RemoveLink advances FFirstLink, so the loop ends when the list is empty; the target is
    // cleared before TargetDestroyed, so the handler sees a link that is already detached.
    RemoveLink(link);
    link->FTarget = nullptr;
    link->TargetDestroyed(this);
  }
  // Frees the links this component holds towards the partners it asked to hear about.
  if (FFreeNotifies) FFreeNotifies->clear();
  // Owned components go after the links, while this component is still listed with its own owner.
  DestroyComponents();
  if (FOwner) {
    // The owner keeps no pointer to a dying component; then its other components hear.
    TComponent* owner = FOwner;
    // RemoveComponent tells the owner and its other components and hands back the owning pointer;
    // release drops it without deleting, because this object is already being freed.
    owner->RemoveComponent(this).release();
  }
}

void TComponent::DestroyComponents() {
  // Last first; a component freed here leaves without a notification to its siblings,
  // which are all being destroyed too.
  if (FNameIndex) FNameIndex->clear();
  while (!FComponents.empty()) {
    std::unique_ptr<TComponent> component = std::move(FComponents.back());
    FComponents.pop_back();
    // FOwner is cleared before the reset, so the child's own Teardown skips RemoveComponent and
    // never searches this list while it is shrinking.
    component->FOwner = nullptr;
    component.reset();
  }
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) ListIndexError(index);
  return FComponents[static_cast<size_t>(index)].get();
}

// Names are compared without regard to case through an upper-case key, so "Button1" and "BUTTON1"
// collide.
std::string TComponent::NameKey(const std::string& name) { return UpperCase(name); }

TComponent::TNameIndex& TComponent::NameIndex() {
  // Created on first use, so a component with no named children carries only a null pointer.
  if (!FNameIndex) FNameIndex = std::make_unique<TNameIndex>();
  return *FNameIndex;
}

TComponent::TFreeNotifies& TComponent::FreeNotifies() {
  // Created on first use, so a component without free-notify partners carries only a null pointer.
  if (!FFreeNotifies) FFreeNotifies = std::make_unique<TFreeNotifies>();
  return *FFreeNotifies;
}

void TComponent::Unindex(const TComponent* component) {
  if (component->FName.empty() || !FNameIndex) return;
  const auto it = FNameIndex->find(NameKey(component->FName));
  // Erases only an entry that points at this component, so a key now held by another component
  // stays.
  if (it != FNameIndex->end() && it->second == component) FNameIndex->erase(it);
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  if (name.empty() || !FNameIndex) return nullptr;
  const auto it = FNameIndex->find(NameKey(name));
  return it == FNameIndex->end() ? nullptr : it->second;
}

bool IsValidIdent(const std::string& name) {
  if (name.empty()) return false;
  auto alpha = [](unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  };
  // The first character must be an ASCII letter or an underscore, and the rest letters, digits or
  // underscores: "_a1" passes, while "1a", "a-b" and the empty string fail.
  if (!alpha(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin() + 1, name.end(), [&](char c) {
    return alpha(static_cast<unsigned char>(c)) || (c >= '0' && c <= '9');
  });
}

void TComponent::SetName(const std::string& name) {
  if (name == FName) return;
  // An empty name is allowed and never indexed. A non-empty one must be an identifier and free in
  // the owner's index, and both checks run before anything changes, so a raise keeps the old name.
  if (!name.empty() && !IsValidIdent(name))
    throw EComponentError("Component name \"" + Abbreviated(name) + "\" is not a valid identifier");
  if (FOwner && !name.empty()) {
    TComponent* other = FOwner->FindComponent(name);
    if (other && other != this)
      throw EComponentError("A component named " + Abbreviated(name) + " already exists");
  }
  if (FOwner) {
    FOwner->Unindex(this);
    // The old key goes first; renaming "Edit" to "EDIT" passes the clash test because the
    // component found under the key is this one.
    if (!name.empty()) FOwner->NameIndex()[NameKey(name)] = this;
  }
  FName = name;
}

void TComponent::InsertComponent(std::unique_ptr<TComponent> component) {
  // Every check runs before any change: a null pointer is ignored, an owned component or a
  // clashing name raises, and validateInsert may reject it. Only then is ownership taken, and
  // opInsert goes to this component once the child is listed and indexed.
  if (!component) return;
  if (component->FOwner)
    throw EComponentError("Component " + component->FName + " already has an owner");
  validateInsert(component.get());
  if (!component->FName.empty() && FindComponent(component->FName))
    throw EComponentError("A component named " + component->FName + " already exists");
  TComponent* inserted = component.get();
  inserted->FOwner = this;
  if (IsDesigning()) inserted->SetDesigning(true);
  FComponents.push_back(std::move(component));
  if (!inserted->FName.empty()) NameIndex()[NameKey(inserted->FName)] = inserted;
  Notification(inserted, TOperation::opInsert);
}

std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent* component) {
  // Searches from the back; the owning pointer is moved out before erase, so the component
  // survives to be returned. Returns null when the component is not listed here.
  for (auto it = FComponents.end(); it != FComponents.begin();) {
    --it;
    if (it->get() != component) continue;
    std::unique_ptr<TComponent> removed = std::move(*it);
    FComponents.erase(it);
    Unindex(component);
    removed->FOwner = nullptr;
    Notification(component, TOperation::opRemove);
    return removed;
  }
  return nullptr;
}

void TComponent::SetDesigning(bool designing) {
  if (designing)
    FState |= csDesigning;
  else
    FState &= ~static_cast<unsigned>(csDesigning);
  // Recursive, so the flag reaches every descendant.
  for (const auto& component : FComponents) component->SetDesigning(designing);
}

void TComponent::SetLoading(bool loading) {
  if (loading)
    FState |= csLoading;
  else
    FState &= ~static_cast<unsigned>(csLoading);
}

void TComponent::FreeNotification(TComponent* component) {
  // Links each side to the other, so whichever is destroyed first, the survivor hears opRemove.
  // Null, self and a dying partner are ignored, and a pair already linked gets no second link.
  if (!component || component == this || IsDestroying() || component->IsDestroying()) return;
  if (!FreeNotifies().contains(component))
    FFreeNotifies->emplace(component, std::make_unique<TFreeNotifyLink>(this, component));
  if (!component->FreeNotifies().contains(this))
    component->FFreeNotifies->emplace(this, std::make_unique<TFreeNotifyLink>(component, this));
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (!component) return;
  if (FFreeNotifies) FFreeNotifies->erase(component);
  if (component->FFreeNotifies) component->FFreeNotifies->erase(this);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  // Only opRemove acts: the free-notify pair is dropped, then every owned component hears the
  // call, last first.
  if (operation != TOperation::opRemove || !component) return;
  RemoveFreeNotification(component);
  // Index loop: a handler may remove components, which must not derail the walk.
  for (size_t i = FComponents.size(); i-- > 0;) {
    // Re-checks the index because a handler may have shrunk the list by more than one.
    if (i < FComponents.size()) FComponents[i]->Notification(component, operation);
  }
}

void TComponent::validateInsert(TComponent*) {}

// The list is threaded through the links themselves, so adding and removing allocate nothing; a
// new link goes to the tail.
void TComponent::AddLink(TComponentLink* link) {
  link->FPrev = FLastLink;
  link->FNext = nullptr;
  (FLastLink ? FLastLink->FNext : FFirstLink) = link;
  FLastLink = link;
}

// Patches the neighbours or the list ends; the link must be in this component's list.
void TComponent::RemoveLink(TComponentLink* link) {
  (link->FPrev ? link->FPrev->FNext : FFirstLink) = link->FNext;
  (link->FNext ? link->FNext->FPrev : FLastLink) = link->FPrev;
  // Cleared so that a later AddLink starts from an unlinked state.
  link->FPrev = link->FNext = nullptr;
}

}  // namespace vcl
