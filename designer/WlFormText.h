// WlFormText: the objects of a form's canonical text, found by their lines.
//
// The form writer puts every object on lines of its own: "object NAME: CLASS" at two
// blanks per level, its property lines one level deeper, then its nested objects, then
// "end" at the object's own indentation. No property line starts with "object " or is a
// bare "end" at an object's indentation (values are quoted, collection items sit two
// levels deeper), so one pass over the lines finds every object's text, its own
// properties and its children without parsing values. Only canonical text is split this
// way: text from elsewhere goes through the form reader first.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace webloom {

/// One object of a canonical form text: byte offsets into the text.
struct TWlTextObject {
  std::string_view Name;    // empty for an unnamed object
  std::string_view Parent;  // the enclosing object's name; empty for the root
  size_t Begin = 0;         // the start of its "object" line
  size_t OwnEnd = 0;        // the end of its property lines (where children or "end" start)
  size_t EndLine = 0;       // the start of its "end" line
  size_t End = 0;           // just after its "end" line
  int Level = 0;            // nesting depth: 0 for the root
};

/// Every object of the canonical text in the order written, the root first.
std::vector<TWlTextObject> WlTextObjects(std::string_view text);

/// The object's lines with its level's indentation taken off, so it stands at the top.
std::string WlUnindented(std::string_view text, const TWlTextObject& object);

}  // namespace webloom
