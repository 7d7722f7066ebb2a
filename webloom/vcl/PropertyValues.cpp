// PropertyValues: one conversion per property kind between a value as written and the
// value its property's setter takes.
#include "webloom/vcl/PropertyValues.h"

#include <cstdint>
#include <utility>

#include "webloom/vcl/Graphics.h"
#include "webloom/vcl/StrUtils.h"

namespace vcl {

namespace {

// Wraps the text, as Abbreviated returns it, in single quotes; used for names and values in
// refusal messages.
std::string Quote(std::string_view text) { return "'" + Abbreviated(text) + "'"; }

// The underscore counts as a letter, so a name may begin with one.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The number a whole text spells after its sign: decimal digits or "$" and hexadecimal
// digits; none when anything else is in it.
std::optional<TValueWord> NumberWord(std::string_view digits, bool negative) {
  // A leading "$" switches to hexadecimal; "$" alone or an empty text is not a number.
  const bool hex = !digits.empty() && digits.front() == '$';
  if (hex) digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  const unsigned base = hex ? 16 : 10;
  std::uint64_t magnitude = 0;
  bool overflow = false;
  for (const char c : digits) {
    const int digit = hex ? HexDigitValue(c) : (IsDigit(c) ? c - '0' : -1);
    // One bad character makes the whole text not a number, even after an overflow, because
    // scanning continues.
    if (digit < 0) return std::nullopt;
    // magnitude * base + digit exceeds UINT64_MAX exactly when magnitude > (UINT64_MAX - digit) /
    // base. Once overflow is set, magnitude stops growing, and NumberValue later refuses it as out
    // of range.
    if (magnitude > (UINT64_MAX - static_cast<unsigned>(digit)) / base)
      overflow = true;
    else
      magnitude = magnitude * base + static_cast<unsigned>(digit);
  }
  return TValueWord::Number(negative, magnitude, hex, overflow);
}

// A number for a property of range min..max ("an integer", "a colour" in refusals).
std::int64_t NumberValue(const TValueWord& word, std::int64_t min, std::int64_t max,
                         const std::string& path, const char* what) {
  // After the shape check, only a property of the full 32-bit range takes an unsigned hexadecimal
  // word as a bit pattern: $80000000 gives INT32_MIN. Any other range reads hexadecimal as a plain
  // magnitude, and a negative hexadecimal such as -$10 is simply -16.
  if (word.Shape != TValueWord::TShape::Number)
    throw EPropertyValue(std::string("expected ") + what + " for " + Quote(path) + ", found " +
                         word.Found());
  // A 32-bit value may be written in hexadecimal as its bit pattern ($FFFFFFFF is -1).
  if (word.Hex && !word.Negative && !word.Overflow && min == INT32_MIN && max == INT32_MAX &&
      word.Magnitude <= 0xFFFFFFFFu)
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(word.Magnitude));
  // The magnitude is checked before it becomes signed: -9223372036854775808 fits, its
  // positive counterpart does not, and nothing is negated out of range.
  const std::uint64_t limit = static_cast<std::uint64_t>(INT64_MAX) + (word.Negative ? 1 : 0);
  // The limit lets a negative word reach one further: magnitude 9223372036854775808 fits only with
  // a minus sign.
  const bool fits = !word.Overflow && word.Magnitude <= limit;
  std::int64_t value = 0;
  if (fits)
    value = word.Negative ? static_cast<std::int64_t>(0 - word.Magnitude)  // two's complement
                          : static_cast<std::int64_t>(word.Magnitude);
  // Overflow and values outside the property's own range share one message. For a property of
  // range 0..255, 300 is refused with "from 0 to 255".
  if (!fits || value < min || value > max)
    throw EPropertyValue("number out of range for " + Quote(path) + "; expected " + what +
                         " from " + std::to_string(min) + " to " + std::to_string(max));
  return value;
}

// A name must be one of the table's names. A number goes through the full 32-bit range, so $FF0000
// gives 16711680, the value of clBlue.
std::int64_t ColorValue(const TValueWord& word, const std::string& path) {
  if (word.Shape != TValueWord::TShape::Name)
    return NumberValue(word, INT32_MIN, INT32_MAX, path, "a colour");
  TColor colour = 0;
  if (!IdentToColor(word.Text, colour))
    throw EPropertyValue("expected a colour for " + Quote(path) + " (a number or one of " +
                         ColorNames() + "), found " + word.Found());
  return colour;
}

// Only the names True and False are accepted, in any case; a number such as 1 is refused.
std::int64_t BooleanValue(const TValueWord& word, const std::string& path) {
  const bool name = word.Shape == TValueWord::TShape::Name;
  if (name && SameText(word.Text, "True")) return 1;
  if (name && SameText(word.Text, "False")) return 0;
  throw EPropertyValue("expected True or False for " + Quote(path) + ", found " + word.Found());
}

// The ordinal is the index of the first name that matches without regard to case. Numbers are
// always refused, and the message lists every name.
std::int64_t EnumerationValue(const TPropInfo& info, const TValueWord& word,
                              const std::string& path) {
  if (word.Shape == TValueWord::TShape::Name)
    for (size_t i = 0; i < info.EnumNames.size(); ++i)
      if (SameText(info.EnumNames[i], word.Text)) return static_cast<std::int64_t>(i);
  const std::string names = JoinNames(info.EnumNames, [](const std::string& name) { return name; });
  throw EPropertyValue("expected one of " + names + " for " + Quote(path) + ", found " +
                       word.Found());
}

}  // namespace

TValueWord TValueWord::Name(std::string name) {
  TValueWord word;
  word.Shape = TShape::Name;
  word.Text = std::move(name);
  return word;
}

TValueWord TValueWord::Number(bool negative, std::uint64_t magnitude, bool hex, bool overflow) {
  TValueWord word;
  word.Shape = TShape::Number;
  word.Negative = negative;
  word.Magnitude = magnitude;
  word.Hex = hex;
  word.Overflow = overflow;
  return word;
}

// The text is kept as given, because Found returns it unchanged for this shape; callers pass it
// already quoted or as a word such as "nothing".
TValueWord TValueWord::Other(std::string found) {
  TValueWord word;
  word.Text = std::move(found);
  return word;
}

// Names come back quoted, numbers only as "a number" without their digits, and anything else as
// stored.
std::string TValueWord::Found() const {
  switch (Shape) {
    case TShape::Name:
      return Quote(Text);
    case TShape::Number:
      return "a number";
    case TShape::Other:
      break;
  }
  return Text;
}

// The name test comes first, so "True" or "clRed" is a name, while "1abc" or "a-b" falls through
// to the number test and then becomes Other. Blanks after a sign are trimmed, so "- 5" reads as -5
// and "+$1F" as 31.
TValueWord ParseValueWord(std::string_view text) {
  const std::string_view word = Trimmed(text);
  if (word.empty()) return TValueWord::Other("nothing");
  if (IsLetter(word.front())) {
    bool name = true;
    for (const char c : word) name = name && (IsLetter(c) || IsDigit(c));
    if (name) return TValueWord::Name(std::string(word));
  }
  const bool hasSign = word.front() == '-' || word.front() == '+';
  if (auto number = NumberWord(Trimmed(word.substr(hasSign ? 1 : 0)), word.front() == '-'))
    return *number;
  return TValueWord::Other(Quote(word));
}

bool TakesNumber(TPropKind kind) {
  return kind == TPropKind::pkInteger || kind == TPropKind::pkColor;
}

// Only the four ordinal kinds convert. Strings, objects, collections and references raise, naming
// the property path.
std::int64_t OrdinalValue(const TPropInfo& info, const TValueWord& word, const std::string& path) {
  switch (info.Kind) {
    case TPropKind::pkInteger:
      return NumberValue(word, info.Min, info.Max, path, "an integer");
    case TPropKind::pkColor:
      return ColorValue(word, path);
    case TPropKind::pkBoolean:
      return BooleanValue(word, path);
    case TPropKind::pkEnumeration:
      return EnumerationValue(info, word, path);
    default:
      break;
  }
  throw EPropertyValue(Quote(path) + " holds no single-word value");
}

// False only for an enumeration ordinal outside EnumNames. Any nonzero boolean writes True, and
// integers and any unlisted kind go to AppendInt.
bool AppendOrdinal(std::string& out, const TPropInfo& info, std::int64_t ordinal) {
  switch (info.Kind) {
    case TPropKind::pkColor:
      AppendColor(out, static_cast<TColor>(ordinal));
      return true;
    case TPropKind::pkBoolean:
      out += ordinal ? "True" : "False";
      return true;
    case TPropKind::pkEnumeration:
      if (ordinal < 0 || ordinal >= static_cast<std::int64_t>(info.EnumNames.size())) return false;
      out += info.EnumNames[static_cast<size_t>(ordinal)];
      return true;
    default:
      AppendInt(out, ordinal);
      return true;
  }
}

// Printable ASCII 32..126 goes into quoted runs with each quote doubled; every other byte is
// written as #code outside quotes. For example, "it's" becomes 'it''s' and "a", tab, "b" becomes
// 'a'#9'b'. A byte above 126 is written as its own #code.
void AppendFormString(std::string& out, const std::string& value) {
  if (value.empty()) {
    out += "''";
    return;
  }
  bool quoted = false;
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte <= 126) {
      if (!quoted) out += '\'';
      quoted = true;
      out += c;
      if (c == '\'') out += '\'';
    } else {
      if (quoted) out += '\'';
      quoted = false;
      out += '#';
      AppendInt(out, byte);
    }
  }
  if (quoted) out += '\'';
}

// Only a name is accepted. "nil" in any case always means no component, so it never names a
// component.
std::optional<std::string> ReferenceName(const TValueWord& word, const std::string& path) {
  if (word.Shape != TValueWord::TShape::Name)
    throw EPropertyValue("expected a component name or nil for " + Quote(path) + ", found " +
                         word.Found());
  if (SameText(word.Text, "nil")) return std::nullopt;
  return word.Text;
}

// The checks run in order: the name must belong to the form, then Accepts must take the
// component's class, then the optional Refusal must return empty. A class-mismatch message gives
// the registered class name, or "component" when the type is not registered.
TComponent* ReferenceTarget(const TPropInfo& info, const TPersistent& holder, const TForm& form,
                            const TClassRegistry& classes, const std::string& name,
                            const std::string& path, const std::string& who) {
  TComponent* component = form.FindComponent(name);
  if (!component)
    throw EPropertyValue("unknown component " + Quote(name) + " in " + Quote(path) + " of " + who +
                         "; expected the name of a " + info.RefClassName + " of this form, or nil");
  if (!info.Accepts(component)) {
    const TClassInfo* actual = classes.ClassOf(*component);
    throw EPropertyValue(Quote(name) + " is a " + (actual ? actual->Name : "component") + "; " +
                         Quote(path) + " of " + who + " expects a " + info.RefClassName);
  }
  if (info.Refusal) {
    const std::string why = info.Refusal(holder, component);
    if (!why.empty()) throw EPropertyValue(ReferenceRefusal(path, who, *component, why));
  }
  return component;
}

std::string ReferenceRefusal(const std::string& path, const std::string& who,
                             const TComponent& target, const std::string& why) {
  return "cannot set " + Quote(path) + " of " + who + " to " + Abbreviated(target.Name()) + ": " +
         why;
}

// A null target is written as nil; otherwise the component's name is written as it stands, with no
// quoting.
void AppendReference(std::string& out, const TComponent* target) {
  out += target ? target->Name() : std::string("nil");
}

}  // namespace vcl
