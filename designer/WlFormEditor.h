// WlFormEditor: applies a designer's edits to a form, one at a time, with undo and redo.
//
// Every edit goes through the routines a program uses: components are created through the
// class list, inserted into the form and placed on a parent with both insertion checks,
// properties are set through the property tables and their setters, and bounds through
// SetBounds. An edit is whole or nothing: after it the form is written in
// canonical form and read back, so the form the designer shows is always one that loads;
// a refused edit leaves the form exactly as it was. The history keeps the canonical text
// of each state (a form of a few hundred components is some tens of kilobytes), so undo
// and redo read a state back instead of reversing edits one by one. A batch runs several
// edits on the form and writes and reads it once at the end: one state, one undo step.
//
// The editor also keeps the designer from making what the page cannot handle, though a
// stored form may hold it: a name longer than kMaxNameBytes, and a control whose width or
// height it changes to below 0 (a control with no area left cannot be clicked).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "webloom/design/WlFormCheck.h"
#include "webloom/vcl/Exception.h"
#include "webloom/vcl/Form.h"
#include "webloom/vcl/Properties.h"
#include "webloom/vcl/graphics/Canvas.h"

namespace webloom {

/// An edit the form refused; the message says why, nothing was changed.
class EWlEditRefused : public vcl::Exception {
 public:
  using vcl::Exception::Exception;
};

/// A move or size by an amount.
struct TWlShift {
  int DX = 0, DY = 0;
};

/// A control's place and size on its parent.
struct TWlBounds {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

/// New bounds for one control of the form (or the form itself).
struct TWlPlacement {
  std::string Name;
  TWlBounds Bounds;
};

/// The form being designed: one edit at a time, each whole or nothing, with undo and redo.
class TWlFormEditor {
 public:
  /// Most states kept for undo; the oldest go first.
  static constexpr size_t kHistoryLimit = 500;
  /// Most bytes of text the kept states take together (a form of 2,000 components is
  /// some 2 MB of text); past it the oldest go first, down to the last two states.
  static constexpr size_t kHistoryBytes = size_t{256} << 20;
  /// Longest component name the designer gives or accepts.
  static constexpr size_t kMaxNameBytes = 255;

  /// Edits the form stored as text; fileName labels messages. Raises vcl::EFormError when
  /// the text is not a form.
  TWlFormEditor(const std::string& text, const vcl::TClassRegistry& classes, std::string fileName);
  ~TWlFormEditor();
  TWlFormEditor(const TWlFormEditor&) = delete;
  TWlFormEditor& operator=(const TWlFormEditor&) = delete;

  const vcl::TForm& Form() const { return *FForm; }
  const vcl::TClassRegistry& Classes() const { return FClasses; }
  /// The form in canonical form, as saving writes it.
  const std::string& Text() const { return FHistory[FCurrent]; }
  /// Counts every change of the form, undo and redo included.
  long Version() const { return FVersion; }

  /// Creates a component of the registered class with a fresh name, owned by the form; a
  /// control is placed on parent (empty: the form) with bounds, where a width or height of
  /// 0 keeps the class's default. Returns the new name.
  std::string Create(const std::string& className, const std::string& parent, TWlBounds bounds);
  /// Sets a property of the named component (empty: the form) from a property line as a
  /// form file writes it ("Font.Size = 3"); a bad value is refused with the reader's words.
  void SetProperty(const std::string& component, const std::string& line);
  /// Sets a property of the named component (empty: the form) through its property
  /// table: assign gets the form and the component and sets the value with the setters.
  /// The form counts as loading meanwhile, as while a file is read, so checks that span
  /// the form (a reference cycle) are made by reading the new state back, in the
  /// reader's words.
  void Assign(const std::string& component,
              const std::function<void(vcl::TForm&, vcl::TComponent&)>& assign);
  /// Renames a component; the name must be an identifier no other component has.
  void Rename(const std::string& component, const std::string& name);
  /// Deletes the named components and every control that stands on them.
  void Delete(const std::vector<std::string>& components);
  /// Moves and sizes several controls in one edit.
  void Place(const std::vector<TWlPlacement>& placements);
  /// Moves controls onto another parent (empty: the form) in one edit: each first takes
  /// the bounds its placement gives on its present parent, then joins the new parent at
  /// the front of its z-order, keeping its place on the form (its bounds become relative
  /// to the new parent). The new parent's insertion check judges each control.
  void Reparent(const std::vector<TWlPlacement>& placements, const std::string& parent);
  /// Brings the named controls to the front of their siblings (written last, painted
  /// above the others), keeping their order among themselves.
  void BringToFront(const std::vector<std::string>& controls);
  /// Sends the named controls to the back of their siblings (written first, painted
  /// below the others), keeping their order among themselves.
  void SendToBack(const std::vector<std::string>& controls);
  /// Shifts the named controls' left and top by shift, in one edit.
  void Move(const std::vector<std::string>& controls, TWlShift shift);
  /// Changes the named controls' width and height by shift, in one edit.
  void Resize(const std::vector<std::string>& controls, TWlShift shift);
  /// Replaces the whole form with the one stored as text, in one edit; a text that does
  /// not read is refused with the reader's message (position included).
  void Replace(const std::string& text);
  /// Adds the objects of text (form text: one or more "object" blocks) to the form in one
  /// edit: controls at the top of the text onto parent (empty: the form), their top-left
  /// corner moved to at when given, the others into the form. Names the form already has
  /// get fresh ones; references among the pasted objects lead to the pasted copies, others
  /// to the form's components. Returns the new names in the order of the text.
  std::vector<std::string> Paste(const std::string& text, const std::string& parent,
                                 std::optional<vcl::TPoint> at);
  /// Grows the named control to the size the check's findings of it ask for, round after
  /// round (WlFittingSize), in one edit; refused when it already fits, or when the growth
  /// would overlap a sibling or reach past its container (the message says which).
  void Fit(const std::string& control, const TWlCheckOptions& options);
  /// Runs edits as one: each changes the form in place, and the form is written and read
  /// back once at the end, as one state of the history. A refusal anywhere restores the
  /// form as it was before the batch.
  void Batch(const std::function<void()>& edits);

  bool CanUndo() const { return FCurrent > 0; }
  bool CanRedo() const { return FCurrent + 1 < FHistory.size(); }
  /// Goes back one edit; false when there is none.
  bool Undo();
  /// Goes forward one undone edit; false when there is none.
  bool Redo();

  /// The component of that name in the form (empty: the form itself); EWlEditRefused if
  /// there is none.
  vcl::TComponent& Find(const std::string& name) const;

 private:
  /// Whether an edit's result is read back before it becomes the new state: always, but
  /// for edits of bounds alone, whose result loads whatever the numbers.
  enum class TCheck { ReadBack, BoundsOnly };
  template <class TChange>
  void Edit(const TChange& change, TCheck check = TCheck::ReadBack);
  /// Runs change on the form, then writes it, reads it back (as check says) and makes it
  /// the new state.
  void Commit(const std::function<void()>& change, TCheck check);
  std::unique_ptr<vcl::TForm> Read(const std::string& text) const;
  std::string FreshName(const vcl::TForm& form, const std::string& base) const;
  void Shift(const std::vector<std::string>& controls, TWlShift place, TWlShift size);
  vcl::TControl& FindControl(const std::string& name) const;
  /// Moves to the end of their parents' child lists the siblings of controls that are
  /// (front) or are not (back) among them.
  void Reorder(const std::vector<std::string>& controls, bool front);

  const vcl::TClassRegistry& FClasses;  // a reference to the package's static class list
  std::string FFileName;
  std::unique_ptr<vcl::TForm> FForm;
  std::vector<std::string> FHistory;  // canonical texts, oldest first
  size_t FCurrent = 0;                // the state FForm shows
  long FVersion = 0;
  bool FBatch = false;  // inside Batch: edits change the form, Batch commits once
};

}  // namespace webloom
