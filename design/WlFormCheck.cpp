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

std::string Named(const vcl::TComponent& component) {
  return component.Name().empty() ? std::string("(unnamed)") : component.Name();
}

std::string Number(long long value) {
  std::string text;
  vcl::AppendInt(text, value);
  return text;
}

void CheckSize(const vcl::TControl& control, std::vector<std::string>& findings) {
  const bool noWidth = control.Width() <= 0, noHeight = control.Height() <= 0;
  if (!noWidth && !noHeight) return;
  std::string finding = Named(control) + ": ";
  if (noWidth) finding += "width " + Number(control.Width());
  if (noWidth && noHeight) finding += " and ";
  if (noHeight) finding += "height " + Number(control.Height());
  findings.push_back(finding + "; it takes no space on the page");
}

void CheckInsideParent(const vcl::TControl& control, std::vector<std::string>& findings) {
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
    findings.push_back(Named(control) + ": reaches past its container " + Named(*parent) + " (" +
                       past + ")");
}

void CheckOverlaps(const vcl::TWinControl& parent, std::vector<std::string>& findings) {
  struct Child {
    int Index;
    const vcl::TControl* Control;
  };
  std::vector<Child> children;
  for (int i = 0; i < parent.ControlCount(); ++i) {
    const vcl::TControl* child = parent.Controls(i);
    if (dynamic_cast<const TWlComponent*>(child) && child->Width() > 0 && child->Height() > 0)
      children.push_back({i, child});
  }
  std::sort(children.begin(), children.end(),
            [](const Child& a, const Child& b) { return a.Control->Left() < b.Control->Left(); });
  std::vector<std::pair<int, int>> pairs;  // z-order indices, earlier first
  for (size_t i = 0; i < children.size(); ++i) {
    const vcl::TControl& a = *children[i].Control;
    const long long right = static_cast<long long>(a.Left()) + a.Width();
    for (size_t j = i + 1; j < children.size() && children[j].Control->Left() < right; ++j) {
      const vcl::TControl& b = *children[j].Control;
      if (b.Top() < static_cast<long long>(a.Top()) + a.Height() &&
          a.Top() < static_cast<long long>(b.Top()) + b.Height())
        pairs.emplace_back(std::min(children[i].Index, children[j].Index),
                           std::max(children[i].Index, children[j].Index));
    }
  }
  std::sort(pairs.begin(), pairs.end());
  for (const auto& [earlier, later] : pairs) {
    const std::string laterName = Named(*parent.Controls(later));
    findings.push_back(laterName + ": overlaps " + Named(*parent.Controls(earlier)) + " in " +
                       Named(parent) + "; " + laterName +
                       ", written later, overwrites the shared cells");
  }
}

void CheckTextFits(const TWlText& text, std::vector<std::string>& findings) {
  const int lines = text.readText().Count();
  if (lines == 0) return;
  const int size = text.GetFont().GetFontSize();
  const int shown = text.AutoLineBreak() ? lines : 1;
  const long long need = static_cast<long long>(shown) * WlTextLineHeight(size);
  if (need <= text.Height()) return;
  std::string finding = Named(text) + ": " + Number(shown) + (shown == 1 ? " line" : " lines");
  if (!text.AutoLineBreak() && lines > 1)
    finding += " (AutoLineBreak is off, so the " + Number(lines) + " lines run together)";
  findings.push_back(finding + " of font size " + Number(size) + " need " + Number(need) +
                     " pixels; the height is " + Number(text.Height()));
}

// Every invoker reachable through the published nested objects of object.
void CheckInvokers(const vcl::TPersistent& object, const vcl::TPropList& props,
                   const std::string& path, std::vector<std::string>& findings) {
  if (auto* invoker = dynamic_cast<const TWlScriptInvoker*>(&object)) {
    const TWlJavascript* script = invoker->getScript();
    if (script && script->getScriptFunctionName().empty())
      findings.push_back(path + ": calls " + Named(*script) +
                         ", which declares no function; the call is empty");
    return;
  }
  props.ForEach([&](const vcl::TPropInfo& info) {
    if (info.Kind == vcl::TPropKind::pkObject)
      CheckInvokers(info.GetObject(object), *info.ObjectProps, path + "." + info.Name, findings);
  });
}

}  // namespace

std::int32_t WlTextLineHeight(std::int32_t size) {
  static constexpr std::int32_t kHeights[] = {11, 15, 18, 21, 28, 37};
  return kHeights[std::clamp(size, 1, 6) - 1];
}

std::vector<std::string> WlCheckForm(const vcl::TForm& form) {
  std::vector<std::string> findings;
  for (int i = 0; i < form.ComponentCount(); ++i) {
    const vcl::TComponent* component = form.Components(i);
    if (auto* control = dynamic_cast<const vcl::TControl*>(component)) {
      CheckSize(*control, findings);
      CheckInsideParent(*control, findings);
    }
    if (auto* container = dynamic_cast<const TWlComponent*>(component))
      CheckOverlaps(*container, findings);
    if (auto* text = dynamic_cast<const TWlText*>(component)) CheckTextFits(*text, findings);
    if (const vcl::TClassInfo* info = WlClassList().ClassOf(*component))
      CheckInvokers(*component, *info->Props, Named(*component), findings);
  }
  return findings;
}

}  // namespace webloom
