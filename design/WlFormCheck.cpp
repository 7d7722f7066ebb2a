// WlFormCheck: finds layout and script faults in a form before it goes live.
#include "webloom/design/WlFormCheck.h"

#include <algorithm>
#include <memory>

#include "webloom/classes/WlClassList.h"
#include "webloom/core/WlComponent.h"
#include "webloom/design/WlBrowserCheck.h"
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

void CheckSize(const vcl::TControl& control, std::vector<TWlFinding>& findings) {
  const bool noWidth = control.Width() <= 0, noHeight = control.Height() <= 0;
  if (!noWidth && !noHeight) return;
  std::string finding;
  if (noWidth) finding += "width " + Number(control.Width());
  if (noWidth && noHeight) finding += " and ";
  if (noHeight) finding += "height " + Number(control.Height());
  findings.push_back(
      {Named(control), "no-size", finding + "; it takes no space on the page", {}, {}, {}});
}

void CheckInsideParent(const vcl::TControl& control, std::vector<TWlFinding>& findings) {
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
    findings.push_back({Named(control),
                        "outside",
                        "reaches past its container " + Named(*parent) + " (" + past + ")",
                        {},
                        {},
                        {}});
}

void CheckOverlaps(const vcl::TWinControl& parent, std::vector<TWlFinding>& findings) {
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
    findings.push_back({laterName,
                        "overlap",
                        "overlaps " + Named(*parent.Controls(earlier)) + " in " + Named(parent) +
                            "; " + laterName + ", written later, overwrites the shared cells",
                        {},
                        {},
                        {}});
  }
}

// Every invoker reachable through the published nested objects of object.
void CheckInvokers(const vcl::TPersistent& object, const vcl::TPropList& props,
                   const std::string& path, std::vector<TWlFinding>& findings) {
  if (auto* invoker = dynamic_cast<const TWlScriptInvoker*>(&object)) {
    const TWlJavascript* script = invoker->getScript();
    if (script && script->getScriptFunctionName().empty())
      findings.push_back(
          {path,
           "empty-call",
           "calls " + Named(*script) + ", which declares no function; the call is empty",
           {},
           {},
           {}});
    return;
  }
  props.ForEach([&](const vcl::TPropInfo& info) {
    if (info.Kind == vcl::TPropKind::pkObject)
      CheckInvokers(info.GetObject(object), *info.ObjectProps, path + "." + info.Name, findings);
  });
}

}  // namespace

std::vector<TWlFinding> WlCheckForm(const vcl::TForm& form, const TWlCheckOptions& options) {
  std::vector<TWlFinding> findings;
  std::unique_ptr<TWlFontMetrics> installedFonts;
  TWlTextMetrics* metrics = options.Metrics;
  if (!metrics) metrics = (installedFonts = std::make_unique<TWlFontMetrics>()).get();
  for (int i = 0; i < form.ComponentCount(); ++i) {
    const vcl::TComponent* component = form.Components(i);
    if (auto* control = dynamic_cast<const vcl::TControl*>(component)) {
      CheckSize(*control, findings);
      CheckInsideParent(*control, findings);
    }
    if (auto* container = dynamic_cast<const TWlComponent*>(component))
      CheckOverlaps(*container, findings);
    WlCheckBrowserFit(*component, *metrics, options.ImageFolder, findings);
    if (const vcl::TClassInfo* info = WlClassList().ClassOf(*component))
      CheckInvokers(*component, *info->Props, Named(*component), findings);
  }
  return findings;
}

}  // namespace webloom
