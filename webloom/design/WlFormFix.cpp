// WlFormFix: applies the check's fixes to a form.
#include "webloom/design/WlFormFix.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "webloom/core/WlComponent.h"
#include "webloom/design/WlBrowserCheck.h"
#include "webloom/design/WlColumnCheck.h"
#include "webloom/design/WlTextMetrics.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

namespace {

// A growth changes the other dimension at most once (a widened text wraps into fewer
// lines), so two rounds settle every element; the bound only guards against a check that
// never settles.
constexpr int kMaxRounds = 8;

// Whole pixels that hold a measured size: rounded up, as the findings print it.
int Pixels(double measured) {
  const double pixels = std::ceil(measured - 1e-6);
  if (!(pixels < static_cast<double>(INT_MAX))) return INT_MAX;
  return std::max(0, static_cast<int>(pixels));
}

std::string Number(long long value) {
  std::string text;
  vcl::AppendInt(text, value);
  return text;
}

TWlPixelSize SizeOf(const vcl::TControl& control) { return {control.Width(), control.Height()}; }

// A rectangle, edges exclusive on the right and bottom, summed in 64 bits.
struct TArea {
  long long Left, Top, Right, Bottom;

  TArea(const vcl::TControl& control, TWlPixelSize size)
      : Left(control.Left()),
        Top(control.Top()),
        Right(Left + size.Width),
        Bottom(Top + size.Height) {}

  bool Empty() const { return Right <= Left || Bottom <= Top; }
  bool Overlaps(const TArea& other) const {
    return !Empty() && !other.Empty() && Left < other.Right && other.Left < Right &&
           Top < other.Bottom && other.Top < Bottom;
  }
};

// What a control's findings ask of it: its own (what it draws) and, with its siblings,
// its column's.
enum class TFindings { Own, WithColumns };

// The size that every finding of control asks for, from current, in every engine checked.
TWlPixelSize Grown(const vcl::TControl& control, TWlPixelSize current, TWlTextMetrics& metrics,
                   const TWlCheckOptions& options, TFindings which) {
  TWlPixelSize grown = current;
  const TWlFindingSink take = [&](const TWlFinding& finding) {
    if (const std::optional<TWlPixelSize> size = WlGrownSize(finding, current)) {
      grown.Width = std::max(grown.Width, size->Width);
      grown.Height = std::max(grown.Height, size->Height);
    }
  };
  for (const TWlEngine* engine : WlCheckedEngines(options)) {
    WlCheckBrowserFit(control, *engine, metrics, options.ImageFolder, take);
    if (which == TFindings::WithColumns && control.Parent())
      WlCheckColumns(*control.Parent(), *engine, metrics, take, &control);
  }
  return grown;
}

// The metrics of options, or the installed fonts' when it names none.
class TMetricsFor {
 public:
  explicit TMetricsFor(const TWlCheckOptions& options) : FMetrics(options.Metrics) {
    if (!FMetrics) FMetrics = (FInstalled = std::make_unique<TWlFontMetrics>()).get();
  }
  TWlTextMetrics& operator*() const { return *FMetrics; }

 private:
  std::unique_ptr<TWlFontMetrics> FInstalled;
  TWlTextMetrics* FMetrics;
};

}  // namespace

std::optional<TWlPixelSize> WlGrownSize(const TWlFinding& finding, TWlPixelSize current) {
  if (!finding.Measured) return std::nullopt;
  const bool width = finding.Kind != "text-height";
  const bool height = finding.Kind != "text-width" && finding.Kind != "column-width";
  if (finding.Kind != "text-width" && finding.Kind != "text-height" &&
      finding.Kind != "control-size" && finding.Kind != "image-size" &&
      finding.Kind != "column-width")
    return std::nullopt;
  TWlPixelSize grown = current;
  if (width) grown.Width = std::max(current.Width, Pixels(finding.Measured->Width));
  if (height) grown.Height = std::max(current.Height, Pixels(finding.Measured->Height));
  return grown;
}

std::string WlGrowthObstacle(const vcl::TControl& control, TWlPixelSize size) {
  const vcl::TWinControl* parent = control.Parent();
  if (!parent) return {};
  const TArea before(control, SizeOf(control)), after(control, size);
  // A container of the page holds its children inside its own rectangle; the form does
  // not draw one.
  if (dynamic_cast<const TWlComponent*>(parent)) {
    std::string past;
    if (after.Right > parent->Width() && before.Right <= parent->Width())
      past = "right edge " + Number(after.Right) + " > width " + Number(parent->Width());
    if (after.Bottom > parent->Height() && before.Bottom <= parent->Height())
      past += (past.empty() ? "" : ", ") +
              ("bottom edge " + Number(after.Bottom) + " > height " + Number(parent->Height()));
    if (!past.empty())
      return "it would reach past its container " + WlFindingName(*parent) + " (" + past + ")";
  }
  for (int i = 0; i < parent->ControlCount(); ++i) {
    const vcl::TControl* sibling = parent->Controls(i);
    if (sibling == &control || !dynamic_cast<const TWlComponent*>(sibling)) continue;
    const TArea other(*sibling, SizeOf(*sibling));
    if (after.Overlaps(other) && !before.Overlaps(other))
      return "it would overlap " + WlFindingName(*sibling);
  }
  return {};
}

TWlPixelSize WlFittingSize(vcl::TControl& control, const TWlCheckOptions& options) {
  const TMetricsFor metrics(options);
  const TWlPixelSize first = SizeOf(control);
  TWlPixelSize size = first;
  for (int round = 0; round < kMaxRounds; ++round) {
    const TWlPixelSize grown = Grown(control, size, *metrics, options, TFindings::WithColumns);
    if (grown == size) break;
    size = grown;
    control.SetBounds(control.Left(), control.Top(), size.Width, size.Height);
  }
  if (size != first) control.SetBounds(control.Left(), control.Top(), first.Width, first.Height);
  return size;
}

std::vector<TWlFixResult> WlFixForm(vcl::TForm& form, const TWlCheckOptions& options) {
  const TMetricsFor metrics(options);
  std::vector<TWlFixResult> results;
  std::vector<vcl::TControl*> resultControls;  // the control of each result
  std::unordered_map<const vcl::TControl*, size_t> resultOf;
  std::unordered_set<const vcl::TControl*> blocked;
  // Grows control to grown, unless obstacle (WlGrowthObstacle's answer) says why not;
  // whether it grew.
  auto grow = [&](vcl::TControl& control, TWlPixelSize grown, const std::string& obstacle) {
    const TWlPixelSize size = SizeOf(control);
    auto [place, added] = resultOf.try_emplace(&control, results.size());
    if (added) {
      results.push_back({WlFindingName(control), size, size, size, {}});
      resultControls.push_back(&control);
    }
    TWlFixResult& result = results[place->second];
    result.Needed = grown;
    result.Obstacle = obstacle;
    if (!obstacle.empty()) {
      blocked.insert(&control);
      return false;
    }
    control.SetBounds(control.Left(), control.Top(), grown.Width, grown.Height);
    result.To = grown;
    return true;
  };

  // What each control draws depends on its own rectangle alone, so after the first round
  // only the controls grown in the last one are checked again.
  std::vector<vcl::TControl*> pending;
  for (int i = 0; i < form.ComponentCount(); ++i)
    if (auto* control = dynamic_cast<vcl::TControl*>(form.Components(i)))
      pending.push_back(control);
  for (int round = 0; round < kMaxRounds && !pending.empty(); ++round) {
    std::vector<vcl::TControl*> grownNow;
    for (vcl::TControl* control : pending) {
      if (blocked.contains(control)) continue;
      const TWlPixelSize size = SizeOf(*control);
      const TWlPixelSize grown = Grown(*control, size, *metrics, options, TFindings::Own);
      if (grown != size && grow(*control, grown, WlGrowthObstacle(*control, grown)))
        grownNow.push_back(control);
    }
    pending = std::move(grownNow);
  }

  // Columns that an engine sizes by their texts: a column at a time, every text that frees
  // it widened to its line, until the table holds (with one freed column left it does).
  const std::vector<const TWlEngine*> engines = WlCheckedEngines(options);
  TWlOneLines lines;
  std::vector<const TWlComponent*> containers;
  for (int i = 0; i < form.ComponentCount(); ++i) {
    auto* container = dynamic_cast<TWlComponent*>(form.Components(i));
    if (!container || container->ControlCount() < 2) continue;
    containers.push_back(container);
    for (const TWlEngine* engine : engines)
      for (bool grewOne = true; grewOne;) {
        grewOne = false;
        for (const TWlFreedColumn& column : WlFreedColumns(*container, *engine, *metrics, lines)) {
          // Each text widened to its line, and what stands in the way.
          struct TWidening {
            vcl::TControl* Control;
            TWlPixelSize Size;
            std::string Obstacle;
          };
          std::vector<TWidening> widenings;
          bool free = true;
          for (const TWlFreeingText& text : column.Texts) {
            vcl::TControl* control = container->Controls(text.Child);
            const TWlPixelSize size{std::max(control->Width(), Pixels(text.Width)),
                                    control->Height()};
            // One held back already keeps the column as it is.
            const bool held = blocked.contains(control);
            std::string obstacle = held ? std::string() : WlGrowthObstacle(*control, size);
            free = free && !held && obstacle.empty();
            widenings.push_back({control, size, std::move(obstacle)});
          }
          // All of a column's texts or none; those held back are reported as such.
          for (const TWidening& w : widenings)
            if (free || !w.Obstacle.empty()) grow(*w.Control, w.Size, w.Obstacle);
          if (free) {
            grewOne = true;
            break;
          }
        }
      }
  }

  // A text held back by an obstacle may need nothing now that its neighbours grew.
  std::unordered_set<const vcl::TControl*> freeing;
  for (const TWlComponent* container : containers)
    for (const TWlEngine* engine : engines)
      for (const TWlFreedColumn& column : WlFreedColumns(*container, *engine, *metrics, lines))
        for (const TWlFreeingText& text : column.Texts)
          freeing.insert(container->Controls(text.Child));
  for (size_t r = results.size(); r-- > 0;) {
    if (results[r].Obstacle.empty()) continue;
    vcl::TControl& control = *resultControls[r];
    if (freeing.contains(&control) ||
        Grown(control, SizeOf(control), *metrics, options, TFindings::Own) != SizeOf(control))
      continue;
    results[r].Obstacle.clear();
    results[r].Needed = results[r].To;
    if (results[r].To == results[r].From) results.erase(results.begin() + static_cast<long>(r));
  }
  return results;
}

}  // namespace webloom
