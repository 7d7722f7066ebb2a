// WlComponent: the control every page element derives from.
//
// It carries the put events, the four grid fields that the parent container's layout
// writes, and the insertion rule that decides which elements may hold children.
#pragma once

#include <cstdint>
#include <functional>

#include "webloom/vcl/Control.h"

namespace webloom {

/// Fired at the start of every put, with the element as Sender.
using TWlBeforePutEvent = std::function<void(vcl::TObject* Sender)>;
/// Fired at the end of every put, with the element as Sender.
using TWlAfterPutEvent = std::function<void(vcl::TObject* Sender)>;

/// A control that stands only on images (an area of an image map). Page elements ask
/// for this mark and refuse such a control; the image accepts it.
class TWlImageArea {
 public:
  virtual ~TWlImageArea() = default;
};

/// Base of all page elements: a custom control with put events and grid fields.
class TWlComponent : public vcl::TCustomControl {
 public:
  TWlBeforePutEvent OnBeforePut;
  TWlAfterPutEvent OnAfterPut;
  /// Band indices of the element's edges in its parent's last layout (1-based,
  /// 0 before the first layout).
  std::int32_t GridTop = 0;
  std::int32_t GridBottom = 0;
  std::int32_t GridLeft = 0;
  std::int32_t GridRight = 0;

  std::int32_t CalcRowSpan() const { return GridBottom - GridTop; }
  std::int32_t CalcColSpan() const { return GridRight - GridLeft; }
  /// Whether the element accepts children (the accepts-controls flag).
  bool GetContainer() const;
  void SetContainer(bool value);
  void ActivateBeforePutEvent();
  void ActivateAfterPutEvent();

  /// Refuses page elements unless this element is a container, and image maps
  /// anywhere but on images.
  void validateInsert(vcl::TComponent* component) override;
  void paint() override {}
};

}  // namespace webloom
