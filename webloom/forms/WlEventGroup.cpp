// WlEventGroup: a set of events that several inputs share, declared once.
#include "webloom/forms/WlEventGroup.h"

namespace webloom {

std::vector<vcl::TPropInfo> WlJoinProperties(
    std::initializer_list<std::vector<vcl::TPropInfo>> parts) {
  std::vector<vcl::TPropInfo> table;
  for (const auto& part : parts) table.insert(table.end(), part.begin(), part.end());
  return table;
}

}  // namespace webloom
