// Persistent: the root of every object that can be stored with a form or copied by Assign.
#include "webloom/vcl/Persistent.h"

#include <typeinfo>

#include "webloom/vcl/Exception.h"

namespace vcl {

void TPersistent::Assign(const TPersistent& source) { source.AssignTo(*this); }

void TPersistent::AssignTo(TPersistent& dest) const {
  throw Exception(std::string("Cannot assign a ") + typeid(*this).name() + " to a " +
                  typeid(dest).name());
}

}  // namespace vcl
