// WlFormCheck: finds layout and script faults in a form before it goes live.
#include "webloom/design/WlFormCheck.h"

#include <algorithm>

#include "webloom/classes/WlClassList.h"
#include "webloom/content/WlText.h"
#include "webloom/core/WlComponent.h"
#include "webloom/scripts/WlScriptInvoker.h"
#include "webloom/vcl/Properties.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

namespace {

// A component without a name is shown as "(unnamed)", so every finding has something to name.
std::string Named(const vcl::TComponent& component) {
  return component.Name().empty() ? std::string("(unnamed)") : vcl::Abbreviated(component.Name());
}

std::string Number(long long value) {
  std::string text;
  vcl::AppendInt(text, value);
  return text;
}

// Reports only when the width or the height is 0 or less, and puts both faults in one finding:
// width 0 and height -5 give "X: width 0 and height -5; it takes no space on the page".
void CheckSize(const vcl::TControl& control, const TWlFindingSink& report) {
  const bool noWidth = control.Width() <= 0, noHeight = control.Height() <= 0;
  if (!noWidth && !noHeight) return;
  std::string finding = Named(control) + ": ";
  if (noWidth) finding += "width " + Number(control.Width());
  if (noWidth && noHeight) finding += " and ";
  if (noHeight) finding += "height " + Number(control.Height());
  report(finding + "; it takes no space on the page");
}

// Only a parent that is a TWlComponent is compared against. The edges are summed in long long, so
// Left + Width cannot overflow int. Example: Left 600 and Width 100 in a parent 660 wide give
// "right edge 700 > width 660".
void CheckInsideParent(const vcl::TControl& control, const TWlFindingSink& report) {
  const auto* parent = dynamic_cast<const TWlComponent*>(control.Parent());
  if (!parent) return;
  std::string past;
  const long long right = static_cast<long long>(control.Left()) + control.Width();
  const long long bottom = static_cast<long long>(control.Top()) + control.Height();
  if (right > parent->Width())
    past = "right edge " + Number(right) + " > width " + Number(parent->Width());
  if (bottom > parent->Height())
    past += (past.empty() ? "" : ", ") +
            ("bottom edge " + Number(bottom) + " > height " + Number(parent->Height()));
  if (!past.empty())
    report(Named(control) + ": reaches past its container " + Named(*parent) + " (" + past + ")");
}

// Siblings that overlap, each later one (in z-order) reported once: the earliest sibling
// it overwrites and how many more. The sweep runs over the children sorted by left edge
// and holds one count per child, never the pairs, so a pile of n overlapping children
// costs n findings and O(n) memory (the time still grows with the number of pairs).
void CheckOverlaps(const vcl::TWinControl& parent, const TWlFindingSink& report) {
  // The rectangles are copied into one array first, so that the pair loop reads
  // neighbouring memory instead of chasing a pointer per control.
  struct Box {
    long long Left, Top, Right, Bottom;
    int Index;  // z-order
  };
  std::vector<Box> boxes;
  for (int i = 0; i < parent.ControlCount(); ++i) {
    const vcl::TControl* child = parent.Controls(i);
    // Only TWlComponent children of positive size take part. A child of zero or negative size has
    // an empty rectangle, and CheckSize already reports it.
    if (dynamic_cast<const TWlComponent*>(child) && child->Width() > 0 && child->Height() > 0)
      boxes.push_back({child->Left(), child->Top(),
                       static_cast<long long>(child->Left()) + child->Width(),
                       static_cast<long long>(child->Top()) + child->Height(), i});
  }
  // With the boxes sorted by left edge, the inner loop can stop at the first box that starts at or
  // past a.Right, because no box after it in the sort can overlap a horizontally.
  std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.Left < b.Left; });
  struct Overwritten {
    int First = -1;      // z-order index of the earliest sibling overwritten
    long long More = 0;  // further siblings overwritten
  };
  // Indexed by z-order over all controls, including the ones skipped above, so a Box's Index can
  // be used directly. Entries of skipped controls keep First at -1 and produce no finding.
  std::vector<Overwritten> overwrites(static_cast<size_t>(parent.ControlCount()));
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Box& a = boxes[i];
    for (size_t j = i + 1; j < boxes.size() && boxes[j].Left < a.Right; ++j) {
      const Box& b = boxes[j];
      // The edges are half-open: boxes that only touch, such as b.Top == a.Bottom, do not count as
      // overlapping.
      if (b.Top >= a.Bottom || a.Top >= b.Bottom) continue;
      // The overlap is charged to the higher z-order index, which is written later. Example: if
      // children 0, 2 and 5 all overlap each other, 2 gets First 0, and 5 gets First 0 with More
      // 1.
      const int earlier = std::min(a.Index, b.Index);
      Overwritten& later = overwrites[static_cast<size_t>(std::max(a.Index, b.Index))];
      if (later.First < 0) {
        later.First = earlier;
      } else {
        ++later.More;
        later.First = std::min(later.First, earlier);
      }
    }
  }
  // Findings come out in z-order of the overwriting child, one each, whatever order the sweep
  // found the pairs in.
  for (size_t later = 0; later < overwrites.size(); ++later) {
    const Overwritten& o = overwrites[later];
    if (o.First < 0) continue;
    const std::string laterName = Named(*parent.Controls(static_cast<int>(later)));
    std::string finding = laterName + ": overlaps " + Named(*parent.Controls(o.First));
    if (o.More > 0)
      finding += " and " + Number(o.More) +
                 (o.More == 1 ? " more earlier sibling" : " more earlier siblings");
    report(finding + " in " + Named(parent) + "; " + laterName +
           ", written later, overwrites the shared cells");
  }
}

// With AutoLineBreak off, every line runs into one, so only one line's height is needed. Example:
// 3 lines of size 3 with AutoLineBreak on need 3 * 18 = 54 pixels, so a height of 50 is reported.
void CheckTextFits(const TWlText& text, const TWlFindingSink& report) {
  const int lines = text.readText().Count();
  if (lines == 0) return;
  const int size = text.GetFont().GetFontSize();
  const int shown = text.AutoLineBreak() ? lines : 1;
  const long long need = static_cast<long long>(shown) * WlTextLineHeight(size);
  if (need <= text.Height()) return;
  std::string finding = Named(text) + ": " + Number(shown) + (shown == 1 ? " line" : " lines");
  if (!text.AutoLineBreak() && lines > 1)
    finding += " (AutoLineBreak is off, so the " + Number(lines) + " lines run together)";
  report(finding + " of font size " + Number(size) + " need " + Number(need) +
         " pixels; the height is " + Number(text.Height()));
}

// Every invoker reachable through the published nested objects of object.
void CheckInvokers(const vcl::TPersistent& object, const vcl::TPropList& props,
                   const std::string& path, const TWlFindingSink& report) {
  // An invoker ends the descent: its own nested properties are not searched. The path grows by "."
  // and the property name at each level, so a finding shows the chain from the component down to
  // the invoker.
  if (auto* invoker = dynamic_cast<const TWlScriptInvoker*>(&object)) {
    const TWlJavascript* script = invoker->getScript();
    if (script && script->getScriptFunctionName().empty())
      report(path + ": calls " + Named(*script) +
             ", which declares no function; the call is empty");
    return;
  }
  // Only object-kind properties are followed. Other kinds cannot hold an invoker in this walk.
  props.ForEach([&](const vcl::TPropInfo& info) {
    if (info.Kind == vcl::TPropKind::pkObject)
      CheckInvokers(info.GetObject(object), *info.ObjectProps, path + "." + info.Name, report);
  });
}

}  // namespace

// The size is clamped to 1..6 before indexing, so 0 or less reads as 1 and 7 or more as 6. Size 3
// gives 18.
std::int32_t WlTextLineHeight(std::int32_t size) {
  static constexpr std::int32_t kHeights[] = {11, 15, 18, 21, 28, 37};
  return kHeights[std::clamp(size, 1, 6) - 1];
}

// Each component gets every check its type qualifies for, in this order: size and parent bounds
// for controls, overlaps among its children for TWlComponents, line fit for texts, then invokers.
// Findings therefore come grouped by component in the form's component order.
void WlCheckForm(const vcl::TForm& form, const TWlFindingSink& report) {
  for (int i = 0; i < form.ComponentCount(); ++i) {
    const vcl::TComponent* component = form.Components(i);
    if (auto* control = dynamic_cast<const vcl::TControl*>(component)) {
      CheckSize(*control, report);
      CheckInsideParent(*control, report);
    }
    if (auto* container = dynamic_cast<const TWlComponent*>(component))
      CheckOverlaps(*container, report);
    if (auto* text = dynamic_cast<const TWlText*>(component)) CheckTextFits(*text, report);
    // A component whose class is not in WlClassList has no property list to walk, so its invokers
    // are not checked.
    if (const vcl::TClassInfo* info = WlClassList().ClassOf(*component))
      CheckInvokers(*component, *info->Props, Named(*component), report);
  }
}

std::vector<std::string> WlCheckForm(const vcl::TForm& form) {
  std::vector<std::string> findings;
  // Collects every finding through the sink version, in the same order.
  WlCheckForm(form, [&findings](const std::string& finding) { findings.push_back(finding); });
  return findings;
}

}  // namespace webloom
