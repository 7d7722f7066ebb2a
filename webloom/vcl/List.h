// List: the class library's list of object references, which never owns what it lists.
#pragma once

#include <algorithm>
#include <vector>

#include "webloom/vcl/Exception.h"

namespace vcl {

/// An ordered list of references to T. The list owns only its storage; a bad index
/// raises EListError.
template <class T>
class TList {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  T* Items(int index) const {
    if (index < 0 || index >= Count()) ListIndexError(index);
    return FItems[static_cast<size_t>(index)];
  }
  T* operator[](int index) const { return Items(index); }
  int Add(T* item) {
    FItems.push_back(item);
    return Count() - 1;
  }
  void Delete(int index) {
    if (index < 0 || index >= Count()) ListIndexError(index);
    FItems.erase(FItems.begin() + index);
  }
  int IndexOf(const T* item) const {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
  }
  /// Removes the first occurrence of item and returns its former index, or -1.
  int Remove(const T* item) {
    int index = IndexOf(item);
    if (index >= 0) Delete(index);
    return index;
  }
  void Clear() { FItems.clear(); }
  /// Sorts with compare(a, b) < 0 meaning a before b; not stable.
  template <class Compare>
  void Sort(Compare compare) {
    std::sort(FItems.begin(), FItems.end(), [&](T* a, T* b) { return compare(a, b) < 0; });
  }
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

 private:
  std::vector<T*> FItems;
};

}  // namespace vcl
