// WlImageMap: one rectangular area of an image's map.
#pragma once

#include "vcl/Control.h"

namespace webloom {

/// A light graphic control that stands only on images and becomes one AREA of the
/// image's map.
class TWlImageMap : public vcl::TGraphicControl {
 public:
  TWlImageMap();
  ~TWlImageMap() override;
};

}  // namespace webloom
