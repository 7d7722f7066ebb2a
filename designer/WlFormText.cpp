// WlFormText: the objects of a form's canonical text, found by their lines.
#include "designer/WlFormText.h"

#include <algorithm>

namespace webloom {

namespace {

// The blanks that start the line [begin, end).
size_t Indentation(std::string_view line) {
  // A line that is empty or holds only blanks counts as all indentation, so its body is empty and
  // it matches neither an "object" line nor "end".
  const size_t first = line.find_first_not_of(' ');
  return first == std::string_view::npos ? line.size() : first;
}

}  // namespace

// The open stack holds the objects whose "end" has not come yet. An "object" line is taken only
// when its blanks are exactly two per open object, so deeper lines such as collection items are
// never mistaken for objects. The returned names and parents are views into text, which must
// outlive them.
std::vector<TWlTextObject> WlTextObjects(std::string_view text) {
  std::vector<TWlTextObject> objects;
  std::vector<size_t> open;  // indexes into objects of the objects not yet ended
  size_t at = 0;
  while (at < text.size()) {
    size_t next = text.find('\n', at);
    // The last line may lack a newline; it then ends at the text's end.
    next = next == std::string_view::npos ? text.size() : next + 1;
    std::string_view line = text.substr(at, next - at);
    if (line.ends_with('\n')) line.remove_suffix(1);
    const size_t blanks = Indentation(line);
    const std::string_view body = line.substr(blanks);
    const int level = static_cast<int>(blanks / 2);
    if (body.starts_with("object ") && blanks == open.size() * 2) {
      // Only the first child sets the parent's OwnEnd; later children find it non-zero and leave
      // it.
      if (!open.empty() && objects[open.back()].OwnEnd == 0) objects[open.back()].OwnEnd = at;
      TWlTextObject object;
      std::string_view header = body.substr(7);
      const size_t colon = header.find(':');
      // The name is everything before the first colon, untrimmed: "object Panel1: TPanel" gives
      // "Panel1".
      object.Name = colon == std::string_view::npos ? std::string_view() : header.substr(0, colon);
      object.Parent = open.empty() ? std::string_view() : objects[open.back()].Name;
      object.Begin = at;
      object.Level = level;
      open.push_back(objects.size());
      objects.push_back(object);
    } else if (body == "end" && !open.empty() && objects[open.back()].Level == level &&
               blanks == static_cast<size_t>(level) * 2) {
      // An odd indentation fails the second test: three blanks give level 1, but 3 differs from 2.
      TWlTextObject& object = objects[open.back()];
      // An object without children ends its own properties where its "end" line starts.
      if (object.OwnEnd == 0) object.OwnEnd = at;
      object.EndLine = at;
      // End takes in the newline, so End - Begin covers the whole object. Objects never closed
      // keep EndLine and End at 0.
      object.End = next;
      open.pop_back();
    }
    at = next;
  }
  return objects;
}

// Each line between Begin and End loses at most Level * 2 leading blanks, so deeper lines keep
// their relative indentation. At level 1, "    Caption = 'x'" becomes "  Caption = 'x'".
std::string WlUnindented(std::string_view text, const TWlTextObject& object) {
  const size_t blanks = static_cast<size_t>(object.Level) * 2;
  std::string out;
  out.reserve(object.End - object.Begin);
  size_t at = object.Begin;
  while (at < object.End) {
    size_t next = text.find('\n', at);
    // Lines are clipped at End so nothing after the object is copied.
    next = next == std::string_view::npos || next >= object.End ? object.End : next + 1;
    const std::string_view line = text.substr(at, next - at);
    out += line.substr(std::min(blanks, Indentation(line)));
    at = next;
  }
  return out;
}

}  // namespace webloom
