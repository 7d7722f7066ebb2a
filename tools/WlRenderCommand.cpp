// WlRenderCommand: `webloom render` writes the HTML that a component's put returns.
#include "WlRenderCommand.h"

#include "webloom/core/WlPage.h"
#include "webloom/style/WlOptimizer.h"

namespace webloom {

std::string TWlRenderCommand::Summary() const {
  return "Loads the form and writes the HTML that the component's put returns, byte for byte "
         "(no newline is added).";
}

void TWlRenderCommand::DefineOptions(CLI::App& command) {
  AddValueOption(command, "--component", "NAME", FComponent,
                 "the component to render (default: the form's first TWlPage)", TWlValueKind::Word);
  AddValueOption(command, "--optimizer", "NAME", FOptimizer,
                 "the form's TWlOptimizer to hand to put (default: none)", TWlValueKind::Word);
}

int TWlRenderCommand::RunOn(vcl::TForm& form) {
  // With --component the named page element is rendered. Otherwise the first owned component, in
  // owned order, that is a TWlPage is rendered.
  TWlVisibleComponent* component = nullptr;
  if (FComponent) {
    component =
        &WlFindComponentOf<TWlVisibleComponent>(form, *FComponent, FormPath(), "page element");
  } else {
    // The !component condition ends the loop at the first match, so a form with two pages renders
    // the first one.
    for (int i = 0; i < form.ComponentCount() && !component; ++i)
      component = dynamic_cast<TWlPage*>(form.Components(i));
    if (!component)
      throw TWlFailure{FormPath() + ": the form has no TWlPage; name a component with --component"};
  }
  // Without --optimizer this stays null and put receives no optimizer.
  TWlCustomOptimizer* optimizer = nullptr;
  if (FOptimizer)
    optimizer = &WlFindComponentOf<TWlOptimizer>(form, *FOptimizer, FormPath(), "TWlOptimizer");
  // Write outputs put's string unchanged, with no newline added.
  Write(component->put(optimizer));
  return 0;
}

}  // namespace webloom
