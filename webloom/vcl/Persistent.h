// Persistent: the root of every object that can be stored with a form or copied by Assign.
#pragma once

#include "webloom/vcl/Object.h"

namespace vcl {

class TPropList;

/// Base of storable objects. Assign copies another object's state into this one;
/// a class that cannot take the source raises an Exception naming both classes.
class TPersistent : public TObject {
 public:
  /// Copies source into this object; the default asks source to AssignTo this.
  virtual void Assign(const TPersistent& source);
  /// The object that owns this one for storage purposes, or none.
  virtual TPersistent* GetOwner() const { return nullptr; }

 protected:
  /// Copies this object into dest; the default raises "Cannot assign".
  virtual void AssignTo(TPersistent& dest) const;
};

}  // namespace vcl
