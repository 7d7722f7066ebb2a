// Component: owned, named objects and the references that are cleared when they die.
//
// An owner frees the components it owns when it is destroyed. Every reference to a
// component that must not outlive it is a TComponentLink: the component keeps its links in
// one list and clears each of them when it dies, telling the links that asked for it (free
// notifications, a control's place on its parent). Deleting a component runs its teardown
// while the object is still whole, through the class's own operator delete; no derived
// class has to do anything in its destructor.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "webloom/vcl/Persistent.h"

namespace vcl {

class TComponent;

/// What a notification reports about the named component.
enum class TOperation { opInsert, opRemove };

/// Component state flags.
enum TComponentStateFlag : unsigned {
  csLoading = 1u << 0,
  csReading = 1u << 1,
  csWriting = 1u << 2,
  csDestroying = 1u << 3,
  csDesigning = 1u << 4,
};

/// A reference to a component that is cleared when the component is destroyed: the one
/// way anything refers to a component it does not own. It is not a component itself, so it
/// suits plain objects (invokers, collection items). The component keeps its links in an
/// intrusive list, so setting, clearing and destroying a link take constant time.
class TComponentLink {
 public:
  TComponentLink() = default;
  explicit TComponentLink(TComponent* target) { Set(target); }
  TComponentLink(const TComponentLink& other) { Set(other.FTarget); }
  TComponentLink& operator=(const TComponentLink& other) {
    Set(other.FTarget);
    return *this;
  }
  virtual ~TComponentLink() { Set(nullptr); }

  TComponent* Target() const { return FTarget; }
  /// Points the link at target (or none). A component being destroyed is never
  /// referred to: setting the link to one leaves it cleared.
  void Set(TComponent* target);

 protected:
  /// Called when the target, still whole, is being destroyed, just after it cleared this
  /// link. The base does nothing more.
  virtual void TargetDestroyed(TComponent* target);

 private:
  friend class TComponent;
  TComponent* FTarget = nullptr;  // a reference, not owned; cleared when it dies
  // Neighbours in the target's list of links.
  TComponentLink* FPrev = nullptr;
  TComponentLink* FNext = nullptr;
};

/// A typed TComponentLink.
template <class T>
class TComponentRef {
 public:
  TComponentRef() = default;
  explicit TComponentRef(T* target) : FLink(target) {}
  T* Get() const { return static_cast<T*>(FLink.Target()); }
  void Set(T* target) { FLink.Set(target); }
  explicit operator bool() const { return FLink.Target() != nullptr; }

 private:
  TComponentLink FLink;
};

/// An owned, named object. Components are not copyable; ownership moves with
/// InsertComponent and RemoveComponent, and Create<T>(owner) makes an owned one.
class TComponent : public TPersistent {
 public:
  TComponent() = default;
  /// A safety net for components that are not deleted (on the stack, as members): the
  /// teardown runs here if operator delete did not run it, after the derived parts are
  /// gone. Every derived part cleans up after itself through its members.
  ~TComponent() override;
  /// Every deletion of a component, through any pointer type or unique_ptr, comes here:
  /// the teardown runs while the object is whole, then the destructors, then the memory
  /// is freed.
  void operator delete(TComponent* component, std::destroying_delete_t);
  /// Allocation paired with that deletion, and the release of memory whose construction
  /// failed (there is no object to tear down then).
  static void* operator new(std::size_t size);
  static void operator delete(void* block);

  TComponent* Owner() const { return FOwner; }
  const std::string& Name() const { return FName; }
  /// Renames the component; the name must be empty or an identifier that no other
  /// component of the same owner has (compared without regard to case).
  virtual void SetName(const std::string& name);
  int Tag() const { return FTag; }
  void SetTag(int tag) { FTag = tag; }
  /// The published properties, the base class's first; the table is in the source.
  static const TPropList& Properties();

  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int index) const;
  /// The owned component with that name (case-insensitive), or none.
  TComponent* FindComponent(const std::string& name) const;
  /// Takes ownership of component after this component's insertion check accepted it.
  /// A refusal raises; the component is then freed with the argument.
  void InsertComponent(std::unique_ptr<TComponent> component);
  /// Gives up ownership of an owned component and hands it to the caller.
  std::unique_ptr<TComponent> RemoveComponent(TComponent* component);

  unsigned ComponentState() const { return FState; }
  bool IsDesigning() const { return (FState & csDesigning) != 0; }
  bool IsDestroying() const { return (FState & csDestroying) != 0; }
  /// Sets or clears the designing flag of this component and of all it owns.
  void SetDesigning(bool designing);
  void SetLoading(bool loading);

  /// Asks this component to notify component when it is destroyed, and the other way
  /// round: whichever of the two dies first tells the other. Each side holds a link to
  /// the other that calls its Notification when the other dies.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  /// Told about a component inserted into or removed from this component (as owner), or
  /// destroyed after a FreeNotification. For a removal the base forgets the component's
  /// free notification and passes the news on to every owned component. References are
  /// cleared by their links before this is called; it is news, not a duty.
  virtual void Notification(TComponent* component, TOperation operation);
  /// Insertion check run before a component or control is inserted into this one;
  /// an exception refuses the insertion and leaves everything as it was.
  virtual void validateInsert(TComponent* component);

 protected:
  /// The first step of the teardown, while the object is whole: leaves structures that
  /// are not references (a control leaves its parent). Overrides call the inherited one.
  virtual void Unlink() {}

 private:
  friend class TComponentLink;
  /// A link held by one component (the holder) to another: when the target dies, the
  /// holder forgets the link and hears of it through its Notification.
  class TFreeNotifyLink : public TComponentLink {
   public:
    TFreeNotifyLink(TComponent* holder, TComponent* target);
    TFreeNotifyLink(const TFreeNotifyLink&) = delete;
    TFreeNotifyLink& operator=(const TFreeNotifyLink&) = delete;

   protected:
    void TargetDestroyed(TComponent* target) override;

   private:
    TComponent* FHolder;  // a reference, not owned: the holder owns this link
  };
  using TNameIndex = std::unordered_map<std::string, TComponent*>;
  using TFreeNotifies = std::unordered_map<const TComponent*, std::unique_ptr<TFreeNotifyLink>>;
  /// Runs once: Unlink, clears every link to this component (telling those that asked),
  /// drops this component's own free-notification links, frees the owned components and
  /// leaves the owner.
  void Teardown();
  void DestroyComponents();
  void AddLink(TComponentLink* link);
  void RemoveLink(TComponentLink* link);
  static std::string NameKey(const std::string& name);
  TNameIndex& NameIndex();
  TFreeNotifies& FreeNotifies();
  void Unindex(const TComponent* component);

  TComponent* FOwner = nullptr;  // a reference, not owned: the owner owns this
  std::string FName;
  int FTag = 0;
  unsigned FState = 0;
  std::vector<std::unique_ptr<TComponent>> FComponents;
  // Owned components by upper-case name, so that finding a name (and so inserting a
  // named component) does not scan the list; kept in step by insert, remove and rename.
  // Made with the first named component this one owns: most components own none.
  std::unique_ptr<TNameIndex> FNameIndex;
  // The links this component holds to hear of other components' destruction, by target;
  // made with the first of them.
  std::unique_ptr<TFreeNotifies> FFreeNotifies;
  // The links that point here, in the order they were set; cleared on death.
  TComponentLink* FFirstLink = nullptr;
  TComponentLink* FLastLink = nullptr;
};

/// Creates a T owned by owner (which must not be none) after owner's insertion check.
template <class T, class... Args>
T* Create(TComponent* owner, Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* result = component.get();
  owner->InsertComponent(std::move(component));
  return result;
}

/// Whether name is a valid component name: a letter or "_" followed by letters, digits
/// and "_".
bool IsValidIdent(const std::string& name);

}  // namespace vcl
