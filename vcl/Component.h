// Component: owned, named objects that hear about each other's destruction.
//
// An owner frees the components it owns when it is destroyed. A component that dies
// tells every component that asked for a free notification, every TComponentRef that
// points at it, and its owner's other components. Destruction runs one guarded teardown
// (Teardown) while the object is still whole: every destructor in the hierarchy calls it
// first, and only the first call does the work.
#pragma once

#include <memory>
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

/// A reference to a component that is cleared when the component is destroyed.
/// It is not a component itself, so it suits plain objects (invokers, collection items).
class TComponentLink {
 public:
  TComponentLink() = default;
  explicit TComponentLink(TComponent* target) { Set(target); }
  TComponentLink(const TComponentLink& other) { Set(other.FTarget); }
  TComponentLink& operator=(const TComponentLink& other) {
    Set(other.FTarget);
    return *this;
  }
  ~TComponentLink() { Set(nullptr); }

  TComponent* Target() const { return FTarget; }
  void Set(TComponent* target);

 private:
  friend class TComponent;
  TComponent* FTarget = nullptr;  // a reference, not owned; cleared when it dies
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
  ~TComponent() override;

  TComponent* Owner() const { return FOwner; }
  const std::string& Name() const { return FName; }
  /// Renames the component; the name must be empty or an identifier that no other
  /// component of the same owner has (compared without regard to case).
  virtual void SetName(const std::string& name);
  int Tag() const { return FTag; }
  void SetTag(int tag) { FTag = tag; }
  /// The published properties, the base class\'s first; the table is in the source.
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
  /// round: whichever of the two dies first tells the other.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  /// Told about a component inserted into or removed from this component (as owner), or
  /// destroyed after a FreeNotification. For a removal the base forgets the component's
  /// free notification and passes the news on to every owned component.
  virtual void Notification(TComponent* component, TOperation operation);
  /// Insertion check run before a component or control is inserted into this one;
  /// an exception refuses the insertion and leaves everything as it was.
  virtual void validateInsert(TComponent* component);

 protected:
  /// Runs the teardown once, while the object is whole: call it first in destructors.
  void Teardown();
  /// Leaves every structure outside the component model that refers to this object
  /// (parents, child lists); called at the start of the teardown.
  virtual void Unlink() {}

 private:
  friend class TComponentLink;
  void DestroyComponents();
  void AddObserver(TComponentLink* link) { FObservers.push_back(link); }
  void RemoveObserver(TComponentLink* link);
  static void EraseFrom(std::vector<TComponent*>& list, const TComponent* component);
  static std::string NameKey(const std::string& name);
  void Unindex(const TComponent* component);

  TComponent* FOwner = nullptr;  // a reference, not owned: the owner owns this
  std::string FName;
  int FTag = 0;
  unsigned FState = 0;
  std::vector<std::unique_ptr<TComponent>> FComponents;
  // Owned components by upper-case name, so that finding a name (and so inserting a
  // named component) does not scan the list; kept in step by insert, remove and rename.
  std::unordered_map<std::string, TComponent*> FNameIndex;
  std::vector<TComponent*> FFreeNotifies;   // references, kept in step on both sides
  std::vector<TComponentLink*> FObservers;  // links that point here; cleared on death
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
