// Control: components with a rectangle on a parent, child lists in z-order, and messages.
//
// A control's parent is a reference, not ownership: ownership stays with the component
// owner. Setting a parent runs the new parent's insertion check first. The parent is held
// by a component link that also holds the control's place in the parent's child list, so
// a destroyed control leaves its parent's list and a destroyed parent clears the parent
// of its children through the one link mechanism, each in constant time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "webloom/vcl/Component.h"

namespace vcl {

class TControl;
class TWinControl;

/// A control's link to its parent, which also marks the control's place in the parent's
/// child list. Clearing it, destroying it or the parent's death takes the control out of
/// the list.
class TParentLink : public TComponentLink {
 public:
  explicit TParentLink(TControl* control) : FControl(control) {}
  TParentLink(const TParentLink&) = delete;
  TParentLink& operator=(const TParentLink&) = delete;
  ~TParentLink() override { SetParent(nullptr); }

  TWinControl* Parent() const;
  TControl* Control() const { return FControl; }
  /// Leaves the old parent's list (if any) and joins the end of the new one's.
  void SetParent(TWinControl* parent);

 protected:
  void TargetDestroyed(TComponent* target) override;

 private:
  friend class TControlList;
  TControl* FControl;     // a reference, not owned: the control that holds this link
  std::size_t FSlot = 0;  // the place in the parent's list
};

/// The child list of a windowed control, in z-order (index 0 first). Removal leaves a
/// hole that the next indexed access closes, so taking any control out is constant time
/// and the order of the others never changes. Destroying the list clears the parent of
/// every control still in it.
class TControlList {
 public:
  TControlList() = default;
  TControlList(const TControlList&) = delete;
  TControlList& operator=(const TControlList&) = delete;
  ~TControlList();

  int Count() const;
  /// The control at index, counting only controls still in the list.
  TControl* Item(int index) const;

 private:
  friend class TParentLink;
  void Add(TParentLink* link);
  void Remove(TParentLink* link);
  /// Closes the holes, keeping the order, and renumbers the places.
  void Compact() const;

  mutable std::vector<TParentLink*> FLinks;  // references: the controls' own links
  mutable std::size_t FHoles = 0;            // removed entries, left as none
};

/// Control style flags.
enum TControlStyleFlag : unsigned {
  csAcceptsControls = 1u << 0,
  csOpaque = 1u << 1,
};

/// A message sent to a control by number.
struct TMessage {
  unsigned Msg = 0;
  std::intptr_t WParam = 0;
  std::intptr_t LParam = 0;
  std::intptr_t Result = 0;
};

/// A component with bounds, a parent and a control style.
class TControl : public TComponent {
 public:
  TControl() = default;

  TWinControl* Parent() const { return FParent.Parent(); }
  /// Moves the control to parent (or none) after parent's insertion check accepted it.
  /// A refusal raises and leaves the control where it was.
  virtual void SetParent(TWinControl* parent);

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
  void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
  void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
  void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
  /// Every change of position or size goes through here.
  virtual void SetBounds(int left, int top, int width, int height);
  /// The published properties, the base class's first; the table is in the source.
  static const TPropList& Properties();

  unsigned ControlStyle() const { return FControlStyle; }
  void SetControlStyle(unsigned style) { FControlStyle = style; }

  /// Asks for a redraw; the base counts the request and, while the control is being
  /// designed, passes it to the designer of the form the control stands on.
  virtual void invalidate();
  /// Number of redraw requests that reached the control base.
  int RedrawRequests() const { return FRedrawRequests; }
  /// Draws the control on its canvas; the base draws nothing.
  virtual void paint() {}

  /// Sends a message to the control and returns its result.
  std::intptr_t Perform(unsigned msg, std::intptr_t wparam = 0, std::intptr_t lparam = 0);
  /// Routes a message to its handler; unhandled messages reach DefaultHandler.
  virtual void Dispatch(TMessage& message);
  /// Handles what no handler took; the base counts the messages it received.
  virtual void DefaultHandler(TMessage& message);
  int DefaultHandled() const { return FDefaultHandled; }

 protected:
  void Unlink() override;

 private:
  TParentLink FParent{this};  // a reference to the parent, not owned
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  unsigned FControlStyle = 0;
  int FRedrawRequests = 0;
  int FDefaultHandled = 0;
};

/// A control that may hold child controls, kept in z-order (index 0 first).
class TWinControl : public TControl {
 public:
  TWinControl() = default;

  int ControlCount() const { return FControls.Count(); }
  TControl* Controls(int index) const;
  /// Whether control is this control or lies anywhere below it.
  bool Contains(const TControl* control) const;

 private:
  friend class TParentLink;
  TControlList FControls;
};

/// A windowed control with a canvas of its own.
class TCustomControl : public TWinControl {};

/// A control without a window of its own, drawn on its parent.
class TGraphicControl : public TControl {};

}  // namespace vcl
