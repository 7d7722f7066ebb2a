// teardown_bench: taking controls out of a long child list and tearing down a form.
//
// A form owns a panel and n controls that all stand on the panel. Measured: deleting the form
// (it frees the controls last first, the panel after them), deleting it when the z-order
// runs opposite to creation (so the first control in the list goes first), and taking every
// control off the panel from the front of the list. Each takes a constant time per control when
// removal does not depend on the control's place among its siblings.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "webloom/vcl/Control.h"
#include "webloom/vcl/Form.h"

namespace {

/// A form owning a panel and count controls, placed on the panel in creation order or in
/// reverse.
std::unique_ptr<vcl::TForm> MakeForm(int count, bool reversed, std::vector<vcl::TControl*>* made) {
  auto form = std::make_unique<vcl::TForm>();
  auto* panel = vcl::Create<vcl::TWinControl>(form.get());
  panel->SetParent(form.get());
  std::vector<vcl::TControl*> controls;
  controls.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) controls.push_back(vcl::Create<vcl::TControl>(form.get()));
  if (reversed)
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) (*it)->SetParent(panel);
  else
    for (vcl::TControl* control : controls) control->SetParent(panel);
  if (made) *made = std::move(controls);
  return form;
}

void BM_FormTeardown(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto form = MakeForm(static_cast<int>(state.range(0)), false, nullptr);
    state.ResumeTiming();
    form.reset();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FormTeardown)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FormTeardownReversedZOrder(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto form = MakeForm(static_cast<int>(state.range(0)), true, nullptr);
    state.ResumeTiming();
    form.reset();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FormTeardownReversedZOrder)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LeaveParentFromTheFront(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<vcl::TControl*> controls;
    auto form = MakeForm(static_cast<int>(state.range(0)), false, &controls);
    state.ResumeTiming();
    for (vcl::TControl* control : controls) control->SetParent(nullptr);
    benchmark::DoNotOptimize(form->Controls(0));
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LeaveParentFromTheFront)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
