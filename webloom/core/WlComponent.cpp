// WlComponent: the control every page element derives from.
#include "webloom/core/WlComponent.h"

#include "webloom/vcl/Exception.h"

namespace webloom {

bool TWlComponent::GetContainer() const { return (ControlStyle() & vcl::csAcceptsControls) != 0; }

void TWlComponent::SetContainer(bool value) {
  if (value)
    SetControlStyle(ControlStyle() | vcl::csAcceptsControls);
  else
    SetControlStyle(ControlStyle() & ~static_cast<unsigned>(vcl::csAcceptsControls));
}

void TWlComponent::ActivateBeforePutEvent() {
  if (OnBeforePut) OnBeforePut(this);
}

void TWlComponent::ActivateAfterPutEvent() {
  if (OnAfterPut) OnAfterPut(this);
}

void TWlComponent::validateInsert(vcl::TComponent* component) {
  // Only page elements are held to the container flag; other components pass this check.
  if (dynamic_cast<TWlComponent*>(component) && !GetContainer())
    throw vcl::Exception("Cannot place component in a non-container");
  // Areas are refused here for every element, and TWlCustomImage overrides this rule to accept
  // them.
  if (dynamic_cast<TWlImageArea*>(component))
    throw vcl::Exception("Imagemaps can only be put on images");
}

}  // namespace webloom
