// PropertyValues: one conversion per property kind between a value as written and the
// value its property's setter takes.
//
// A form file and the designer spell values alike: integers as decimal or "$" hexadecimal
// numbers, colours as numbers or names, booleans as True or False, enumerations by name,
// references by component name or nil, texts in the format's quoted notation. This unit
// is the one place that turns such a spelling into a typed value, with the refusal that
// says what was found for which property and what was expected, and a stored value back
// into its spelling. The form reader and writer, the designer's property panel and its edits
// use it; none of them decides on its own how a kind of value is spelled.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "webloom/vcl/Exception.h"
#include "webloom/vcl/Form.h"
#include "webloom/vcl/Properties.h"

namespace vcl {

/// A value its property cannot take. The message says what was found for which property
/// and what was expected, without a position: the caller knows where the value stood.
class EPropertyValue : public Exception {
 public:
  using Exception::Exception;
};

/// A one-word value as written: a name, a number (perhaps signed), or something else.
struct TValueWord {
  enum class TShape { Name, Number, Other };

  TShape Shape = TShape::Other;
  /// Name: the identifier. Other: how a refusal names what was found ("a string", "'='").
  std::string Text;
  /// Number: the sign, the magnitude, whether it was written in hexadecimal, and whether
  /// it is too large for 64 bits (the magnitude then means nothing).
  bool Negative = false;
  std::uint64_t Magnitude = 0;
  bool Hex = false;
  bool Overflow = false;

  static TValueWord Name(std::string name);
  static TValueWord Number(bool negative, std::uint64_t magnitude, bool hex = false,
                           bool overflow = false);
  static TValueWord Other(std::string found);
  /// What a refusal says was found: the name quoted, "a number", or the Other text.
  std::string Found() const;
};

/// The word a field's text spells ("12", "-$FF", "clRed", "nil"), blanks around it
/// ignored; text that is neither a name nor a number is Other, quoted as it was given.
TValueWord ParseValueWord(std::string_view text);

/// Whether a kind's values may be signed numbers (integers and colours).
bool TakesNumber(TPropKind kind);

/// The ordinal an integer, colour, boolean or enumeration property takes for word; path
/// names the property in refusals. Raises EPropertyValue when the word is no value of the
/// kind or a number is outside the property's range.
std::int64_t OrdinalValue(const TPropInfo& info, const TValueWord& word, const std::string& path);

/// Appends an ordinal value of an integer, colour, boolean or enumeration property as
/// written: a number, a colour's name or number, True or False, an enumeration's name.
/// Returns false, appending nothing, for an enumeration ordinal that has no name.
bool AppendOrdinal(std::string& out, const TPropInfo& info, std::int64_t ordinal);

/// Appends a string value in the format's notation: printable runs in quotes (a quote
/// doubled), every byte below 32 or above 126 as #code; '' for the empty string.
void AppendFormString(std::string& out, const std::string& value);

/// The name a reference value gives, or none for nil. Raises EPropertyValue for a word
/// that is no name.
std::optional<std::string> ReferenceName(const TValueWord& word, const std::string& path);

/// The component of form named name that the reference property info of holder may
/// take; who names the holder in refusals, classes names the class of a component of the
/// wrong one. Raises EPropertyValue when the form has no such component, it is not of the
/// referenced class, or the property's own rule refuses it. Cycles are the caller's to
/// judge, over all of a form's references at once.
TComponent* ReferenceTarget(const TPropInfo& info, const TPersistent& holder, const TForm& form,
                            const TClassRegistry& classes, const std::string& name,
                            const std::string& path, const std::string& who);

/// The refusal of a reference from path of who to target, for the reason why.
std::string ReferenceRefusal(const std::string& path, const std::string& who,
                             const TComponent& target, const std::string& why);

/// Appends a reference value as written: the target's name, or nil for none.
void AppendReference(std::string& out, const TComponent* target);

}  // namespace vcl
