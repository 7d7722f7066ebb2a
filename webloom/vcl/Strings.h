// Strings: ordered lists of single-byte strings, the type of every multi-line property.
#pragma once

#include <string>
#include <vector>

#include "webloom/vcl/Persistent.h"

namespace vcl {

/// An ordered list of lines. Indices count from 0; a bad index raises EListError.
/// Assign copies the lines of another list: two lists never share storage.
class TStrings : public TPersistent {
 public:
  TStrings() = default;
  explicit TStrings(std::vector<std::string> lines) : FLines(std::move(lines)) {}

  int Count() const { return static_cast<int>(FLines.size()); }
  const std::string& Strings(int index) const;
  const std::string& operator[](int index) const { return Strings(index); }
  void SetStrings(int index, std::string value);

  /// Appends a line and returns its index.
  int Add(std::string line);
  void Insert(int index, std::string line);
  void Delete(int index);
  void Clear() { FLines.clear(); }
  /// Index of the first line equal to value, or -1.
  int IndexOf(const std::string& value) const;

  void Assign(const TPersistent& source) override;
  void Assign(const TStrings& source) { FLines = source.FLines; }

  const std::vector<std::string>& Lines() const { return FLines; }
  bool operator==(const TStrings& other) const { return FLines == other.FLines; }

 private:
  std::vector<std::string> FLines;
};

/// The concrete string list that components own.
class TStringList : public TStrings {
 public:
  using TStrings::TStrings;
};

}  // namespace vcl
