// Exception: the class library's general exception and the specific errors built on it.
#include "webloom/vcl/Exception.h"

namespace vcl {

void ListIndexError(long index) {
  throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace vcl
