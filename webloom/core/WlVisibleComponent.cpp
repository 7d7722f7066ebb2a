// WlVisibleComponent: the base of every element that writes HTML.
#include "webloom/core/WlVisibleComponent.h"

#include "webloom/vcl/Properties.h"

namespace webloom {

// While the constructor runs, the virtual KeepsPositionInside resolves to this class's version, so
// the clamp applies even to classes that override it.
TWlVisibleComponent::TWlVisibleComponent() {
  // Through the bounds rule, so a new element starts at left 1, top 1.
  TWlVisibleComponent::SetBounds(Left(), Top(), 300, 300);
}

const vcl::TPropList& TWlVisibleComponent::Properties() {
  using P = vcl::TPublished<TWlVisibleComponent>;
  using C = TWlVisibleComponent;
  static const vcl::TPropList list(
      TWlVisibleComponent::kClassName, &vcl::TControl::Properties(),
      {P::Color("BackGroundColor", &C::GetBackGroundColor, &C::SetBackGroundColor),
       P::Strings("HTMLBefore", &C::FHTMLBefore, &C::SetHTMLBefore),
       P::Strings("HTMLAfter", &C::FHTMLAfter, &C::SetHTMLAfter),
       P::Strings("HTMLInside", &C::FHTMLInside, &C::SetHTMLInside)});
  return list;
}

vcl::TColor TWlVisibleComponent::GetBackGroundColor() const {
  // The lookup climbs the parents one by one and stops at the first own colour, or at a parent
  // that is not a visible component.
  if (FBackGroundColor != vcl::clNone) return FBackGroundColor;
  if (auto* parent = dynamic_cast<const TWlVisibleComponent*>(Parent()))
    return parent->GetBackGroundColor();
  return vcl::clNone;
}

void TWlVisibleComponent::SetBackGroundColor(vcl::TColor colour) {
  FBackGroundColor = colour;
  invalidate();
  // Children that inherit the colour read it through GetBackGroundColor, so they are asked to
  // redraw too; only direct children are asked.
  InvalidateChildren();
}

void TWlVisibleComponent::SetAlign(t_WlTextAlign value) {
  FAlign = value;
  invalidate();
}

void TWlVisibleComponent::SetBounds(int left, int top, int width, int height) {
  // Only left and top are clamped; width and height pass through unchanged.
  if (KeepsPositionInside()) {
    if (left < 1) left = 1;
    if (top < 1) top = 1;
  }
  TWlComponent::SetBounds(left, top, width, height);
}

std::unique_ptr<TWlJavascriptlist> TWlVisibleComponent::ScriptList() {
  return std::make_unique<TWlJavascriptlist>();
}

// Even though nothing is appended, both events still fire, so handlers run for an element without
// HTML of its own.
void TWlVisibleComponent::putTo(std::string&, TWlCustomOptimizer*) {
  ActivateBeforePutEvent();
  ActivateAfterPutEvent();
}

std::string TWlVisibleComponent::put(TWlCustomOptimizer* optimizer) {
  std::string html;
  putTo(html, optimizer);
  return html;
}

void TWlVisibleComponent::validateInsert(vcl::TComponent* component) {
  TWlComponent::validateInsert(component);
}

void TWlVisibleComponent::invalidate() {
  // Outside design time a redraw request is dropped.
  if (IsDesigning()) TWlComponent::invalidate();
}

void TWlVisibleComponent::InvalidateChildren() {
  for (int i = 0; i < ControlCount(); ++i) Controls(i)->invalidate();
}

void TWlVisibleComponent::HasChanged() {
  // The handler runs before the redraw request, so it sees the element before any repaint.
  if (OnChanged) OnChanged(this);
  invalidate();
}

void TWlVisibleComponent::updateSelf(vcl::TObject*) { invalidate(); }

void TWlVisibleComponent::StyleChanged(vcl::TObject*) {}

void TWlVisibleComponent::CMDesignTimeUpdate(vcl::TMessage& message) {
  invalidate();
  DefaultHandler(message);
}

void TWlVisibleComponent::Dispatch(vcl::TMessage& message) {
  // This message is handled here and not passed on to the base class's Dispatch.
  if (message.Msg == CM_DESIGNTIMEUPDATE) {
    CMDesignTimeUpdate(message);
    return;
  }
  TWlComponent::Dispatch(message);
}

}  // namespace webloom
