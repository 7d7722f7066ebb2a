// Strings: ordered lists of single-byte strings, the type of every multi-line property.
#include "webloom/vcl/Strings.h"

#include "webloom/vcl/Exception.h"

namespace vcl {

const std::string& TStrings::Strings(int index) const {
  // Count is the vector size as int, so only 0 .. Count() - 1 pass; any other index goes to
  // ListIndexError before the vector is touched.
  if (index < 0 || index >= Count()) ListIndexError(index);
  return FLines[static_cast<size_t>(index)];
}

void TStrings::SetStrings(int index, std::string value) {
  if (index < 0 || index >= Count()) ListIndexError(index);
  FLines[static_cast<size_t>(index)] = std::move(value);
}

int TStrings::Add(std::string line) {
  FLines.push_back(std::move(line));
  return Count() - 1;
}

void TStrings::Insert(int index, std::string line) {
  // Unlike the accessors and Delete, Insert accepts index == Count(), which appends at the end.
  if (index < 0 || index > Count()) ListIndexError(index);
  FLines.insert(FLines.begin() + index, std::move(line));
}

void TStrings::Delete(int index) {
  if (index < 0 || index >= Count()) ListIndexError(index);
  FLines.erase(FLines.begin() + index);
}

int TStrings::IndexOf(const std::string& value) const {
  // Bytes compare exactly, so case matters; with duplicates the lowest index wins.
  for (int i = 0; i < Count(); ++i)
    if (FLines[static_cast<size_t>(i)] == value) return i;
  return -1;
}

void TStrings::Assign(const TPersistent& source) {
  // A string list source is copied line by line through the non-virtual overload; any other source
  // goes to TPersistent::Assign.
  if (auto* strings = dynamic_cast<const TStrings*>(&source)) {
    Assign(*strings);
    return;
  }
  TPersistent::Assign(source);
}

}  // namespace vcl
