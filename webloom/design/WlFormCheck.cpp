// WlFormCheck: finds layout and script faults in a form before it goes live.
#include "webloom/design/WlFormCheck.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

#include "webloom/core/WlComponent.h"
#include "webloom/design/WlBrowserCheck.h"
#include "webloom/design/WlColumnCheck.h"
#include "webloom/package/WlClassList.h"
#include "webloom/scripts/WlScriptInvoker.h"
#include "webloom/vcl/Properties.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

namespace {

std::string Number(long long value) {
  std::string text;
  vcl::AppendInt(text, value);
  return text;
}

void CheckSize(const vcl::TControl& control, const TWlFindingSink& report) {
  const bool noWidth = control.Width() <= 0, noHeight = control.Height() <= 0;
  if (!noWidth && !noHeight) return;
  std::string finding;
  if (noWidth) finding += "width " + Number(control.Width());
  if (noWidth && noHeight) finding += " and ";
  if (noHeight) finding += "height " + Number(control.Height());
  report({WlFindingName(control),
          "no-size",
          finding + "; it takes no space on the page",
          {},
          {},
          {},
          {}});
}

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
    report({WlFindingName(control),
            "outside",
            "reaches past its container " + WlFindingName(*parent) + " (" + past + ")",
            {},
            {},
            {},
            {}});
}

// A sibling's rectangle, edges exclusive on the right and bottom.
struct TBox {
  long long Left, Top, Right, Bottom;
  int Index;  // z-order
};

// How a child overwrites earlier siblings: the earliest of them and how many in all.
struct TOverwritten {
  int First = -1;
  long long Count = 0;
};

// The overlap query over the siblings entered so far: a k-d tree over the boxes' four
// edges, each node holding its subtree's extent, the number of entered boxes in it and
// the earliest of them. A subtree that lies wholly inside the query (a pile of siblings
// on one spot) is answered from its node, one that lies wholly outside is skipped, so a
// query costs about log n steps in the usual layouts and never more than about n^(3/4).
class TOverlapIndex {
 public:
  explicit TOverlapIndex(std::vector<TBox> boxes)
      : FBoxes(std::move(boxes)), FNodes(FBoxes.size()) {
    Build(0, FBoxes.size(), 0);
    FPlace.resize(FBoxes.size());
    for (size_t p = 0; p < FBoxes.size(); ++p) FPlace[p] = p;
    std::sort(FPlace.begin(), FPlace.end(),
              [this](size_t a, size_t b) { return FBoxes[a].Index < FBoxes[b].Index; });
  }

  /// The boxes in z-order, as places in the tree.
  const std::vector<size_t>& InZOrder() const { return FPlace; }
  const TBox& Box(size_t place) const { return FBoxes[place]; }

  /// The entered boxes that overlap box.
  TOverwritten Overlapping(const TBox& box) const {
    TOverwritten found;
    Query(0, FBoxes.size(), box, found);
    return found;
  }

  /// Adds the box at place to the entered ones.
  void Enter(size_t place) {
    size_t low = 0, high = FBoxes.size();
    const int index = FBoxes[place].Index;
    while (low < high) {
      const size_t middle = low + (high - low) / 2;
      TNode& node = FNodes[middle];
      ++node.Entered;
      if (node.First < 0 || index < node.First) node.First = index;
      if (place == middle) {
        node.Own = true;
        return;
      }
      if (place < middle)
        high = middle;
      else
        low = middle + 1;
    }
  }

 private:
  struct TNode {
    long long MaxLeft, MinRight, MaxTop, MinBottom;  // the subtree's extent, as the query needs
    long long MinLeft, MaxRight, MinTop, MaxBottom;
    long long Entered = 0;
    int First = -1;
    bool Own = false;  // the node's own box is entered
  };

  // Median splits on the edges in turn; the node of range [low, high) sits at its middle.
  void Build(size_t low, size_t high, int depth) {
    if (low >= high) return;
    const size_t middle = low + (high - low) / 2;
    auto edge = [depth](const TBox& b) {
      switch (depth % 4) {
        case 0:
          return b.Left;
        case 1:
          return b.Top;
        case 2:
          return b.Right;
        default:
          return b.Bottom;
      }
    };
    std::nth_element(FBoxes.begin() + static_cast<std::ptrdiff_t>(low),
                     FBoxes.begin() + static_cast<std::ptrdiff_t>(middle),
                     FBoxes.begin() + static_cast<std::ptrdiff_t>(high),
                     [&edge](const TBox& a, const TBox& b) { return edge(a) < edge(b); });
    Build(low, middle, depth + 1);
    Build(middle + 1, high, depth + 1);
    TNode& node = FNodes[middle];
    const TBox& own = FBoxes[middle];
    node.MinLeft = node.MaxLeft = own.Left;
    node.MinTop = node.MaxTop = own.Top;
    node.MinRight = node.MaxRight = own.Right;
    node.MinBottom = node.MaxBottom = own.Bottom;
    auto widen = [&node](const TNode& child) {
      node.MinLeft = std::min(node.MinLeft, child.MinLeft);
      node.MaxLeft = std::max(node.MaxLeft, child.MaxLeft);
      node.MinTop = std::min(node.MinTop, child.MinTop);
      node.MaxTop = std::max(node.MaxTop, child.MaxTop);
      node.MinRight = std::min(node.MinRight, child.MinRight);
      node.MaxRight = std::max(node.MaxRight, child.MaxRight);
      node.MinBottom = std::min(node.MinBottom, child.MinBottom);
      node.MaxBottom = std::max(node.MaxBottom, child.MaxBottom);
    };
    if (low < middle) widen(FNodes[low + (middle - low) / 2]);
    if (middle + 1 < high) widen(FNodes[middle + 1 + (high - middle - 1) / 2]);
  }

  static bool Overlap(const TBox& a, const TBox& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
  }

  static void Take(TOverwritten& found, long long count, int first) {
    found.Count += count;
    if (found.First < 0 || first < found.First) found.First = first;
  }

  void Query(size_t low, size_t high, const TBox& box, TOverwritten& found) const {
    if (low >= high) return;
    const size_t middle = low + (high - low) / 2;
    const TNode& node = FNodes[middle];
    if (node.Entered == 0) return;
    if (node.MinLeft >= box.Right || node.MaxRight <= box.Left || node.MinTop >= box.Bottom ||
        node.MaxBottom <= box.Top)
      return;  // wholly outside
    if (node.MaxLeft < box.Right && node.MinRight > box.Left && node.MaxTop < box.Bottom &&
        node.MinBottom > box.Top) {
      Take(found, node.Entered, node.First);  // wholly inside
      return;
    }
    if (node.Own && Overlap(FBoxes[middle], box)) Take(found, 1, FBoxes[middle].Index);
    Query(low, middle, box, found);
    Query(middle + 1, high, box, found);
  }

  std::vector<TBox> FBoxes;  // in tree order
  std::vector<TNode> FNodes;
  std::vector<size_t> FPlace;
};

// Siblings that overlap, each later one (in z-order) reported once, as soon as it is
// found: the earliest sibling it overwrites and how many more. Time follows the number
// of children (times the depth of the index), not the number of overlapping pairs.
void CheckOverlaps(const vcl::TWinControl& parent, const TWlFindingSink& report) {
  std::vector<TBox> boxes;
  for (int i = 0; i < parent.ControlCount(); ++i) {
    const vcl::TControl* child = parent.Controls(i);
    if (dynamic_cast<const TWlComponent*>(child) && child->Width() > 0 && child->Height() > 0)
      boxes.push_back({child->Left(), child->Top(),
                       static_cast<long long>(child->Left()) + child->Width(),
                       static_cast<long long>(child->Top()) + child->Height(), i});
  }
  if (boxes.size() < 2) return;
  TOverlapIndex index(std::move(boxes));
  for (size_t place : index.InZOrder()) {
    const TBox& box = index.Box(place);
    const TOverwritten o = index.Overlapping(box);
    index.Enter(place);
    if (o.First < 0) continue;
    const std::string laterName = WlFindingName(*parent.Controls(box.Index));
    std::string finding = "overlaps " + WlFindingName(*parent.Controls(o.First));
    const long long more = o.Count - 1;
    if (more > 0)
      finding +=
          " and " + Number(more) + (more == 1 ? " more earlier sibling" : " more earlier siblings");
    report({laterName,
            "overlap",
            finding + " in " + WlFindingName(parent) + "; " + laterName +
                ", written later, overwrites the shared cells",
            {},
            {},
            {},
            {}});
  }
}

// Every invoker reachable through the published nested objects of object.
void CheckInvokers(const vcl::TPersistent& object, const vcl::TPropList& props,
                   const std::string& path, const TWlFindingSink& report) {
  if (auto* invoker = dynamic_cast<const TWlScriptInvoker*>(&object)) {
    const TWlJavascript* script = invoker->getScript();
    if (script && script->getScriptFunctionName().empty())
      report({path,
              "empty-call",
              "calls " + WlFindingName(*script) + ", which declares no function; the call is empty",
              {},
              {},
              {},
              {}});
    return;
  }
  props.ForEach([&](const vcl::TPropInfo& info) {
    if (info.Kind == vcl::TPropKind::pkObject)
      CheckInvokers(info.ReadObject(object), *info.ObjectProps, path + "." + info.Name, report);
  });
}

// "Chromium", "Chromium and WebKit", "Chromium, Firefox and WebKit".
std::string EngineList(const std::vector<const TWlEngine*>& engines) {
  std::string list;
  for (size_t i = 0; i < engines.size(); ++i) {
    if (i > 0) list += i + 1 == engines.size() ? " and " : ", ";
    list += engines[i]->Title;
  }
  return list;
}

std::string WithEngines(std::string text, const std::vector<const TWlEngine*>& engines) {
  const size_t mark = text.find(WlEngineMark);
  if (mark != std::string::npos) text.replace(mark, WlEngineMark.size(), EngineList(engines));
  return text;
}

// One engine's finding about an element.
struct TEngineFinding {
  const TWlEngine* Engine;
  TWlFinding Finding;
};

// The findings of one kind about one element, from every engine that made one: one
// finding. Engines that say the same are named together; when they differ, the finding
// gives the largest need in each dimension, what the others need, and a fix that holds
// in all of them.
TWlFinding Merged(const std::vector<const TEngineFinding*>& group) {
  // The engines that gave each distinct text, in the order of the engines.
  std::vector<std::pair<const TWlFinding*, std::vector<const TWlEngine*>>> texts;
  for (const TEngineFinding* one : group) {
    auto same = std::find_if(texts.begin(), texts.end(), [&](const auto& text) {
      return text.first->Text == one->Finding.Text;
    });
    if (same == texts.end())
      texts.push_back({&one->Finding, {one->Engine}});
    else
      same->second.push_back(one->Engine);
  }
  TWlFinding merged = *texts.front().first;
  for (const TEngineFinding* one : group) merged.Engines.emplace_back(one->Engine->Name);
  if (texts.size() == 1) {
    merged.Text = WithEngines(merged.Text, texts.front().second);
    return merged;
  }
  TWlBoxSize largest{};
  bool sameFix = true;
  for (const TEngineFinding* one : group) {
    if (one->Finding.Measured) {
      largest.Width = std::max(largest.Width, one->Finding.Measured->Width);
      largest.Height = std::max(largest.Height, one->Finding.Measured->Height);
    }
    sameFix = sameFix && one->Finding.Fix == merged.Fix;
  }
  // The text of the engine that needs the most, the others' needs after it.
  auto base = std::max_element(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
    const TWlBoxSize x = a.first->Measured.value_or(TWlBoxSize{});
    const TWlBoxSize y = b.first->Measured.value_or(TWlBoxSize{});
    return x.Width + x.Height < y.Width + y.Height;
  });
  const TWlFinding& first = *base->first;
  const TWlBoxSize allowed = first.Allowed.value_or(TWlBoxSize{});
  std::string fix = first.Fix;
  if (!sameFix) {
    const bool wider = merged.Kind != "text-height" && largest.Width > allowed.Width + WlLayoutUnit;
    const bool higher =
        merged.Kind != "text-width" && largest.Height > allowed.Height + WlLayoutUnit;
    fix = "make it ";
    if (wider) fix += WlPixelsText(largest.Width) + " pixels wide";
    if (wider && higher) fix += " and ";
    if (higher) fix += WlPixelsText(largest.Height) + (wider ? " high" : " pixels high");
    // An alternative that names no size ("or shorten the options") holds everywhere.
    for (const char* tail : {", or shorten the", ", or break the word"})
      if (const size_t at = first.Fix.find(tail); at != std::string::npos)
        fix += first.Fix.substr(at);
  }
  // What the other engines need, after the engines of the base text.
  std::string others;
  for (auto other = texts.begin(); other != texts.end(); ++other) {
    if (other == base || !other->first->Measured) continue;
    const TWlBoxSize need = *other->first->Measured;
    others += others.empty() ? " (" : ", ";
    if (merged.Kind == "text-height")
      others += WlPixelsText(need.Height);
    else if (merged.Kind == "text-width")
      others += WlPixelsText(need.Width);
    else
      others += WlPixelsText(need.Width) + " x " + WlPixelsText(need.Height);
    others += " in " + EngineList(other->second);
  }
  std::string text = first.Text;
  if (const size_t mark = text.find(WlEngineMark); mark != std::string::npos)
    text.replace(mark, WlEngineMark.size(),
                 EngineList(base->second) + (others.empty() ? "" : others + ")"));
  if (const std::string end = "; " + first.Fix; text.ends_with(end))
    text.resize(text.size() - end.size());
  merged.Text = text + "; " + fix;
  merged.Measured = largest;
  merged.Allowed = first.Allowed;
  merged.Fix = fix;
  return merged;
}

// The findings of check in each engine, merged: one finding per element and kind, in the
// order the first engine to make it made it.
template <typename TCheck>
void CheckInEngines(const std::vector<const TWlEngine*>& engines, const TWlFindingSink& report,
                    const TCheck& check) {
  std::vector<TEngineFinding> found;
  for (const TWlEngine* engine : engines)
    check(*engine, [&](const TWlFinding& finding) { found.push_back({engine, finding}); });
  std::vector<bool> done(found.size(), false);
  for (size_t i = 0; i < found.size(); ++i) {
    if (done[i]) continue;
    std::vector<const TEngineFinding*> group;
    for (size_t j = i; j < found.size(); ++j)
      if (!done[j] && found[j].Finding.Element == found[i].Finding.Element &&
          found[j].Finding.Kind == found[i].Finding.Kind) {
        group.push_back(&found[j]);
        done[j] = true;
      }
    report(Merged(group));
  }
}

}  // namespace

std::string WlFindingName(const vcl::TComponent& component) {
  return component.Name().empty() ? std::string("(unnamed)") : vcl::Abbreviated(component.Name());
}

void WlCheckForm(const vcl::TForm& form, const TWlFindingSink& report,
                 const TWlCheckOptions& options) {
  std::unique_ptr<TWlFontMetrics> installedFonts;
  TWlTextMetrics* metrics = options.Metrics;
  if (!metrics) metrics = (installedFonts = std::make_unique<TWlFontMetrics>()).get();
  const std::vector<const TWlEngine*> engines = WlCheckedEngines(options);
  for (int i = 0; i < form.ComponentCount(); ++i) {
    const vcl::TComponent* component = form.Components(i);
    if (auto* control = dynamic_cast<const vcl::TControl*>(component)) {
      CheckSize(*control, report);
      CheckInsideParent(*control, report);
    }
    if (auto* container = dynamic_cast<const TWlComponent*>(component))
      CheckOverlaps(*container, report);
    CheckInEngines(engines, report, [&](const TWlEngine& engine, const TWlFindingSink& sink) {
      WlCheckBrowserFit(*component, engine, *metrics, options.ImageFolder, sink);
    });
    // Columns that an engine sizes by their texts: the texts' findings, at their table.
    if (auto* container = dynamic_cast<const TWlComponent*>(component))
      CheckInEngines(engines, report, [&](const TWlEngine& engine, const TWlFindingSink& sink) {
        WlCheckColumns(*container, engine, *metrics, sink);
      });
    if (const vcl::TClassInfo* info = WlClassList().ClassOf(*component))
      CheckInvokers(*component, *info->Props, WlFindingName(*component), report);
  }
}

std::vector<const TWlEngine*> WlCheckedEngines(const TWlCheckOptions& options) {
  std::vector<const TWlEngine*> engines = options.Engines;
  if (engines.empty())
    for (const TWlEngine& engine : WlEngines()) engines.push_back(&engine);
  return engines;
}

std::vector<TWlFinding> WlCheckForm(const vcl::TForm& form, const TWlCheckOptions& options) {
  std::vector<TWlFinding> findings;
  WlCheckForm(
      form, [&findings](const TWlFinding& finding) { findings.push_back(finding); }, options);
  return findings;
}

}  // namespace webloom
