// FormReader: builds a form and its components from the text form format.
#include "webloom/vcl/FormReader.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "webloom/vcl/AddressTable.h"
#include "webloom/vcl/Files.h"
#include "webloom/vcl/PropertyValues.h"
#include "webloom/vcl/ReferenceGraph.h"

namespace vcl {

EFormError::EFormError(std::string file, int line, int column, std::string detail)
    : Exception(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + detail),
      FFile(std::move(file)),
      FLine(line),
      FColumn(column),
      FDetail(std::move(detail)) {}

namespace {

enum class TTokenKind { tkIdent, tkNumber, tkQuoted, tkCharCode, tkSymbol, tkEnd };

// One lexical token. Start and End let ReadString tell whether two string parts touch with no
// blank between them.
struct TToken {
  TTokenKind Kind = TTokenKind::tkEnd;
  std::string Text;          // identifier, quoted part, character of a code, or symbol
  std::uint64_t Number = 0;  // number: magnitude
  bool Hex = false;          // number written with "$"
  // Digits are still consumed after the flag is set; the conversions decide what an overflowing
  // number means, except after '#', where it is refused at once.
  bool Overflow = false;     // number too large for 64 bits
  int Line = 1;
  int Column = 1;
  size_t Start = 0;  // byte offsets of the token in the text
  size_t End = 0;
};

std::string Quote(const std::string& text) { return "'" + Abbreviated(text) + "'"; }

// Gives the "found ..." part of messages: identifiers and symbols are quoted, numbers and strings
// are named only by kind, and tkEnd falls through to "end of file".
std::string Describe(const TToken& token) {
  switch (token.Kind) {
    case TTokenKind::tkIdent:
      return Quote(token.Text);
    case TTokenKind::tkNumber:
      return "a number";
    case TTokenKind::tkQuoted:
    case TTokenKind::tkCharCode:
      return "a string";
    case TTokenKind::tkSymbol:
      return Quote(token.Text);
    case TTokenKind::tkEnd:
      break;
  }
  return "end of file";
}

// Only ASCII letters and underscore count, so a byte of 128 or more is never part of a name and
// ends in the "unexpected byte" error.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// Splits the text into tokens, one token of lookahead.
class TLexer {
 public:
  // Both the text view and the file name are held by reference, so their owners must outlive the
  // lexer; the parser that holds it lives for a single call.
  TLexer(std::string_view text, const std::string& file) : FText(text), FFile(file) {}

  // Scans at most once per token. The returned reference goes stale at the next Next(), which
  // moves the cached token out.
  const TToken& Peek() {
    if (!FPeeked) FPeeked = Scan();
    return *FPeeked;
  }
  TToken Next() {
    TToken token = FPeeked ? std::move(*FPeeked) : Scan();
    FPeeked.reset();
    return token;
  }

  // Raises the EFormError; being [[noreturn]], callers need no return path after a failure.
  [[noreturn]] void Fail(int line, int column, std::string detail) const {
    throw EFormError(FFile, line, column, std::move(detail));
  }
  [[noreturn]] void Fail(const TToken& at, std::string detail) const {
    Fail(at.Line, at.Column, std::move(detail));
  }

 private:
  // 1-based byte column: with FPos 10 and FLineStart 6 the column is 5. A tab counts as one
  // column.
  int Column() const { return static_cast<int>(FPos - FLineStart) + 1; }

  // Blanks are space, tab, CR and LF; each LF advances the line and records where the next line
  // starts. The format has no comment syntax.
  void SkipBlanks() {
    while (FPos < FText.size()) {
      const char c = FText[FPos];
      if (c == '\n') {
        ++FLine;
        FLineStart = FPos + 1;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        return;
      }
      ++FPos;
    }
  }

  // Digits of a decimal or "$" hexadecimal number starting at FPos.
  void ScanNumber(TToken& token) {
    int base = 10;
    if (FText[FPos] == '$') {
      base = 16;
      token.Hex = true;
      ++FPos;
    }
    const size_t digitsStart = FPos;
    while (FPos < FText.size()) {
      const int digit =
          base == 16 ? HexDigitValue(FText[FPos]) : (IsDigit(FText[FPos]) ? FText[FPos] - '0' : -1);
      if (digit < 0) break;
      // The product Number*base+digit fits exactly when Number ≤ (UINT64_MAX−digit)/base. For base
      // 10 and digit 6 that bound is 1844674407370955160; the next larger Number sets Overflow
      // instead.
      if (token.Number > (UINT64_MAX - static_cast<unsigned>(digit)) / static_cast<unsigned>(base))
        token.Overflow = true;
      else
        token.Number = token.Number * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
      ++FPos;
    }
    // Only a bare '$' can reach this, because a decimal number starts on a digit.
    if (FPos == digitsStart) Fail(FLine, Column(), "expected hexadecimal digits after '$'");
    // A letter glued to a number, as in "12px", is refused rather than split into a number and a
    // name. Hex letters A–F were already taken as digits.
    if (FPos < FText.size() && IsLetter(FText[FPos]))
      Fail(FLine, Column(), "unexpected " + Quote(std::string(1, FText[FPos])) + " in a number");
  }

  TToken Scan() {
    SkipBlanks();
    TToken token;
    token.Line = FLine;
    token.Column = Column();
    token.Start = FPos;
    // At the end of the text every further Scan returns tkEnd with Start equal to End, so repeated
    // Peek/Next calls are harmless.
    if (FPos >= FText.size()) {
      token.End = FPos;
      return token;
    }
    const char c = FText[FPos];
    if (IsLetter(c)) {
      token.Kind = TTokenKind::tkIdent;
      const size_t start = FPos;
      while (FPos < FText.size() && (IsLetter(FText[FPos]) || IsDigit(FText[FPos]))) ++FPos;
      token.Text.assign(FText.substr(start, FPos - start));
    } else if (IsDigit(c) || c == '$') {
      token.Kind = TTokenKind::tkNumber;
      ScanNumber(token);
    } else if (c == '\'') {
      // The Text holds the content without the quotes. Two quotes inside stand for one, so 'it''s'
      // gives it's. The string must close on its own line.
      token.Kind = TTokenKind::tkQuoted;
      ++FPos;
      for (;;) {
        if (FPos >= FText.size() || FText[FPos] == '\n' || FText[FPos] == '\r')
          Fail(token, "unterminated string; expected a closing quote before the end of the line");
        if (FText[FPos] == '\'') {
          if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
            token.Text += '\'';
            FPos += 2;
            continue;
          }
          ++FPos;
          break;
        }
        token.Text += FText[FPos++];
      }
    } else if (c == '#') {
      // One byte given by its decimal or "$" hexadecimal code, so #65 and #$41 give the same
      // character. Codes above 255 are refused at the '#'.
      token.Kind = TTokenKind::tkCharCode;
      ++FPos;
      if (FPos >= FText.size() || (!IsDigit(FText[FPos]) && FText[FPos] != '$'))
        Fail(token, "expected a character code after '#'");
      TToken code;
      ScanNumber(code);
      if (code.Overflow || code.Number > 255)
        Fail(token, "character code out of range; expected 0 to 255");
      token.Text.assign(1, static_cast<char>(code.Number));
    } else if (std::strchr("=:.()<>+-", c) && c != '\0') {
      token.Kind = TTokenKind::tkSymbol;
      token.Text.assign(1, c);
      ++FPos;
    } else {
      // Printable ASCII is shown as the character itself, any other byte in hex: byte 200 gives
      // 200>>4 = 12 and 200&15 = 8, so "0xC8".
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 33 && byte <= 126)
        Fail(token, "unexpected character " + Quote(std::string(1, c)));
      static constexpr char kHex[] = "0123456789ABCDEF";
      Fail(token, std::string("unexpected byte 0x") + kHex[byte >> 4] + kHex[byte & 15]);
    }
    token.End = FPos;
    return token;
  }

  std::string_view FText;
  const std::string& FFile;
  size_t FPos = 0;
  int FLine = 1;
  size_t FLineStart = 0;
  std::optional<TToken> FPeeked;
};

// Keywords such as object, end and item are matched without regard to case.
bool IsKeyword(const TToken& token, std::string_view word) {
  return token.Kind == TTokenKind::tkIdent && SameText(token.Text, word);
}
bool IsSymbol(const TToken& token, char symbol) {
  // A symbol token always holds exactly one character, so Text[0] exists.
  return token.Kind == TTokenKind::tkSymbol && token.Text[0] == symbol;
}
bool IsStringPart(const TToken& token) {
  return token.Kind == TTokenKind::tkQuoted || token.Kind == TTokenKind::tkCharCode;
}

/// One read of one form: the parser over the lexer, with the references to resolve.
class TFormParser {
 public:
  TFormParser(std::string_view text, const TClassRegistry& classes, const std::string& file)
      : FLexer(text, file), FClasses(classes) {}

  // One property line onto a component of an existing form; references name the form's
  // components.
  void ReadLine(TForm& form, TComponent& component, const TPropList& props) {
    // A reference in the line is resolved against this form. FCurrent becomes the graph owner of
    // any reference read.
    FRoot = &form;
    FCurrent = &component;
    const TToken& first = FLexer.Peek();
    if (first.Kind != TTokenKind::tkIdent)
      FLexer.Fail(first, "expected a property name, found " + Describe(first));
    const std::string who =
        Abbreviated(component.Name().empty() ? props.ClassName() : component.Name());
    // As while a file is read, setters leave checks that span the form to the reader.
    struct TLoading {
      TForm& Form;
      ~TLoading() { Form.SetLoading(false); }
    } loading{form};
    form.SetLoading(true);
    ReadPropertyLine(component, props, who);
    // The whole line must be one property: trailing tokens are refused.
    const TToken after = FLexer.Next();
    if (after.Kind != TTokenKind::tkEnd)
      FLexer.Fail(after, "expected the end of the value, found " + Describe(after));
    // Only this line's references are in FReferences, so the cycle check sees only edges from this
    // line.
    ResolveReferences();
  }

  // On any throw the unique_ptr frees the root, and the form frees every component already
  // inserted into it.
  std::unique_ptr<TForm> Read() {
    const TToken start = FLexer.Next();
    if (!IsKeyword(start, "object"))
      FLexer.Fail(start, "expected 'object' at the start of a form, found " + Describe(start));
    const THeader header = ReadHeader();
    const TClassInfo* info = FindClass(header.Class);
    std::unique_ptr<TComponent> created = info->Create();
    // The class is checked before the static_cast that follows, so the cast is only reached for a
    // TForm.
    if (!dynamic_cast<TForm*>(created.get()))
      FLexer.Fail(header.Class, "the root object must be a TForm, found " + info->Name);
    std::unique_ptr<TForm> root(static_cast<TForm*>(created.release()));
    FRoot = root.get();
    root->SetName(header.Name.Text);
    // Kept for LineOfName, because the root is not among the components recorded in FLines.
    FRootLine = header.Name.Line;
    root->SetLoading(true);
    ReadBody(*root, *info->Props, Who(header), start.Line, 0);
    const TToken after = FLexer.Next();
    if (after.Kind != TTokenKind::tkEnd)
      FLexer.Fail(after,
                  "expected end of file after the form's last 'end', found " + Describe(after));
    // Resolution waits for the whole body, so a property can name a component declared later in
    // the file.
    ResolveReferences();
    root->SetLoading(false);
    return root;
  }

 private:
  // Both "object Name: Class" and "object Class". For an unnamed object the Name token keeps the
  // class's position but has empty text.
  struct THeader {
    TToken Name;  // empty text for an unnamed object
    TToken Class;
  };
  // A component reference read but not yet resolved. Owner is the component being read when the
  // line appeared and becomes the source of a cycle-graph edge.
  struct TReference {
    TComponent* Owner;  // the component whose stored object holds the reference
    TPersistent* Holder;
    const TPropInfo* Info;
    TToken Name;
    std::string Path;
    std::string Who;
  };

  static std::string Who(const THeader& header) {
    return Abbreviated(header.Name.Text.empty() ? header.Class.Text : header.Name.Text);
  }

  TToken ExpectIdent(const std::string& what) {
    TToken token = FLexer.Next();
    if (token.Kind != TTokenKind::tkIdent)
      FLexer.Fail(token, "expected " + what + ", found " + Describe(token));
    return token;
  }

  THeader ReadHeader() {
    THeader header;
    TToken first = ExpectIdent("a component name after 'object'");
    // One token of lookahead decides between the named and the unnamed header.
    if (IsSymbol(FLexer.Peek(), ':')) {
      FLexer.Next();
      header.Name = std::move(first);
      header.Class = ExpectIdent("a class name after ':'");
    } else {
      // The copy keeps the line and column for position-bearing uses such as FRootLine before the
      // text is cleared.
      header.Name = first;
      header.Name.Text.clear();
      header.Class = std::move(first);
    }
    return header;
  }

  const TClassInfo* FindClass(const TToken& name) {
    const TClassInfo* info = FClasses.Find(name.Text);
    if (!info) {
      // An unknown class is reported together with every registered class name.
      const std::string names =
          JoinNames(FClasses.Classes(), [](const TClassInfo& known) { return known.Name; });
      FLexer.Fail(name, "unknown class " + Quote(name.Text) + "; expected one of " + names);
    }
    return info;
  }

  // Property lines, then nested objects, then "end".
  void ReadBody(TComponent& component, const TPropList& props, const std::string& who, int openLine,
                int depth) {
    // Property lines must come before nested objects, because ReadChild changes FCurrent to each
    // child; once the first object is seen, no more property lines are read here.
    FCurrent = &component;
    for (;;) {
      const TToken& next = FLexer.Peek();
      // A non-identifier ends the loop too, and it is then reported by the 'end' check below.
      if (next.Kind != TTokenKind::tkIdent || IsKeyword(next, "object") || IsKeyword(next, "end"))
        break;
      ReadPropertyLine(component, props, who);
    }
    bool nested = false;
    while (IsKeyword(FLexer.Peek(), "object")) {
      ReadChild(component, who, depth + 1);
      nested = true;
    }
    const TToken end = FLexer.Next();
    if (end.Kind == TTokenKind::tkEnd)
      FLexer.Fail(end, "unexpected end of file; expected 'end' of object " + who + " (line " +
                           std::to_string(openLine) + ")");
    if (!IsKeyword(end, "end")) {
      std::string detail =
          "expected 'object' or 'end' in object " + who + ", found " + Describe(end);
      // An identifier after nested objects is most likely a misplaced property line, hence the
      // hint.
      if (nested && end.Kind == TTokenKind::tkIdent)
        detail += " (property lines come before nested objects)";
      FLexer.Fail(end, detail);
    }
  }

  void ReadChild(TComponent& enclosing, const std::string& enclosingWho, int depth) {
    const TToken object = FLexer.Next();
    // The root's children arrive with depth 1, so with MaxFormNesting 200 the 201st level of
    // nesting fails, at its 'object' keyword.
    if (depth > MaxFormNesting)
      FLexer.Fail(object,
                  "objects nested deeper than " + std::to_string(MaxFormNesting) + " levels");
    const THeader header = ReadHeader();
    const TClassInfo* info = FindClass(header.Class);
    const std::string who = Who(header);
    std::unique_ptr<TComponent> component = info->Create();
    if (dynamic_cast<TForm*>(component.get()))
      FLexer.Fail(header.Class, "a " + info->Name + " can only be the root object");
    if (!header.Name.Text.empty()) {
      // Names clash without regard to case, against the root and the named objects read so far.
      // LineOfName's 0 means no clash.
      if (const int first = LineOfName(header.Name.Text))
        FLexer.Fail(header.Name, "duplicate component name " + Quote(header.Name.Text) +
                                     " (first used at line " + std::to_string(first) + ")");
      component->SetName(header.Name.Text);
    }
    auto* control = dynamic_cast<TControl*>(component.get());
    TWinControl* parent = nullptr;
    // A control needs an enclosing TWinControl as its parent. A non-visual component may stand
    // only directly under the root.
    if (control) {
      parent = dynamic_cast<TWinControl*>(&enclosing);
      if (!parent)
        FLexer.Fail(object, "cannot place " + who + " in " + enclosingWho + ": " + enclosingWho +
                                " cannot hold controls");
    } else if (&enclosing != FRoot) {
      FLexer.Fail(object,
                  who + " (" + info->Name +
                      ") is not a control; non-visual components stand directly in the form");
    }
    // Ownership passes to the form on the next line; raw stays valid because the form now owns the
    // component.
    TComponent* raw = component.get();
    try {
      FRoot->InsertComponent(std::move(component));
      if (!header.Name.Text.empty()) FLines.Insert(raw, header.Name.Line);
    } catch (const EFormError&) {
      throw;
    } catch (const Exception& e) {
      FLexer.Fail(object, "cannot add " + who + " to the form: " + e.Message());
    }
    if (control) {
      try {
        // Parenting happens only after the form owns the component, so a refused parent still
        // leaves it freed with the form.
        control->SetParent(parent);
      } catch (const Exception& e) {
        FLexer.Fail(object, "cannot place " + who + " (" + info->Name + ") in " + enclosingWho +
                                ": " + e.Message());
      }
    }
    ReadBody(*raw, *info->Props, who, object.Line, depth);
  }

  // NAME[.NAME...] = value
  void ReadPropertyLine(TPersistent& object, const TPropList& props, const std::string& who) {
    // The first token is an identifier, because every caller peeked one before calling. For
    // "Font.Size = 3", Font is pkObject, so target becomes the font object, list becomes its
    // properties and path becomes "Font.Size".
    const TToken first = FLexer.Next();
    TPersistent* target = &object;
    const TPropList* list = &props;
    std::string path = first.Text;
    TToken segment = first;
    const TPropInfo* info = nullptr;
    bool stringsSuffix = false;
    for (;;) {
      info = list->Find(segment.Text);
      if (!info)
        FLexer.Fail(segment, "unknown property " + Quote(path) + " of " + who +
                                 "; expected one of " + list->Names());
      if (!IsSymbol(FLexer.Peek(), '.')) break;
      const TToken dot = FLexer.Next();
      if (info->Kind == TPropKind::pkObject) {
        target = &info->GetObject(*target);
        list = info->ObjectProps;
        segment = ExpectIdent("a property name after " + Quote(path + "."));
        path += "." + segment.Text;
        continue;
      }
      // A string list takes only ".Strings" after the dot; a dot after any other kind is refused
      // at the dot.
      if (info->Kind == TPropKind::pkStrings) {
        const TToken suffix = ExpectIdent("'Strings' after " + Quote(path + "."));
        if (!SameText(suffix.Text, "Strings"))
          FLexer.Fail(suffix, "expected 'Strings' after " + Quote(path + ".") + ", found " +
                                  Describe(suffix));
        path += ".Strings";
        stringsSuffix = true;
        break;
      }
      FLexer.Fail(dot, "expected '=' after " + Quote(path) + ", found '.'");
    }
    const TToken equals = FLexer.Next();
    if (!IsSymbol(equals, '='))
      FLexer.Fail(equals, "expected '=' after " + Quote(path) + ", found " + Describe(equals));
    if (info->Kind == TPropKind::pkStrings && !stringsSuffix)
      FLexer.Fail(
          first, Quote(path) + " is a string list; expected " + Quote(path + ".Strings = ( ... )"));
    if (info->Kind == TPropKind::pkObject)
      FLexer.Fail(first, Quote(path) + " is a nested object; expected its properties as " +
                             Quote(path + ".NAME = value"));
    // The set is keyed by (object, property), so giving "Font.Size" twice for one component is
    // refused, while the same property on different components or collection items is accepted.
    if (!FAssigned.Insert({target, info}))
      FLexer.Fail(first, "property " + Quote(path) + " of " + who + " is given twice");
    ReadValue(*target, *info, path, who);
  }

  void ReadValue(TPersistent& target, const TPropInfo& info, const std::string& path,
                 const std::string& who) {
    switch (info.Kind) {
      case TPropKind::pkInteger:
      case TPropKind::pkColor:
      case TPropKind::pkBoolean:
      case TPropKind::pkEnumeration:
        ReadOrdinal(target, info, path);
        return;
      case TPropKind::pkString:
        info.SetString(target, ReadString(path));
        return;
      // Each string expression is one line, and "()" gives an empty list. "('a' 'b')" gives two
      // lines, while "('a'#13'b')" gives one line, because its parts touch.
      case TPropKind::pkStrings: {
        const TToken open = FLexer.Next();
        if (!IsSymbol(open, '('))
          FLexer.Fail(open, "expected '(' to open the lines of " + Quote(path) + ", found " +
                                Describe(open));
        TStringList lines;
        for (;;) {
          const TToken& next = FLexer.Peek();
          if (IsSymbol(next, ')')) break;
          if (!IsStringPart(next))
            FLexer.Fail(next, "expected a string or ')' in the lines of " + Quote(path) +
                                  ", found " + Describe(next));
          lines.Add(ReadString(path));
        }
        // Consumes the ')' that the loop stopped on.
        FLexer.Next();
        info.SetStrings(target, lines);
        return;
      }
      case TPropKind::pkCollection:
        ReadCollection(static_cast<TCollection&>(info.GetObject(target)), info, path, who);
        return;
      case TPropKind::pkComponent: {
        const TToken name = FLexer.Next();
        std::optional<std::string> referenced;
        try {
          // An empty optional sets the reference to none at once; any other name is kept until
          // ResolveReferences. A refusal is reported at the name token.
          referenced = ReferenceName(WordOf(name), path);
        } catch (const EPropertyValue& refused) {
          FLexer.Fail(name, refused.Message());
        }
        if (!referenced)
          info.SetComponent(target, nullptr);
        else
          FReferences.push_back(TReference{FCurrent, &target, &info, name, path, who});
        return;
      }
      case TPropKind::pkObject:
        break;  // refused by ReadPropertyLine
    }
  }

  void ReadCollection(TCollection& collection, const TPropInfo& info, const std::string& path,
                      const std::string& who) {
    const TToken open = FLexer.Next();
    if (!IsSymbol(open, '<'))
      FLexer.Fail(open,
                  "expected '<' to open the items of " + Quote(path) + ", found " + Describe(open));
    // The file's items replace any the collection already holds.
    collection.Clear();
    for (;;) {
      const TToken next = FLexer.Next();
      if (IsSymbol(next, '>')) return;
      if (!IsKeyword(next, "item"))
        FLexer.Fail(next, "expected 'item' or '>' in the items of " + Quote(path) + ", found " +
                              Describe(next));
      TCollectionItem* item = collection.Add();
      // The new item's index is Count()−1. Who "Grid1", path "Columns" and a second item give
      // "Grid1.Columns[1]".
      const std::string itemWho =
          who + "." + path + "[" + std::to_string(collection.Count() - 1) + "]";
      for (;;) {
        const TToken& line = FLexer.Peek();
        if (line.Kind != TTokenKind::tkIdent || IsKeyword(line, "end") || IsKeyword(line, "object"))
          break;
        ReadPropertyLine(*item, *info.ObjectProps, itemWho);
      }
      const TToken end = FLexer.Next();
      // An item containing a nested 'object' stops the property loop and is refused here, since
      // items hold only property lines.
      if (!IsKeyword(end, "end"))
        FLexer.Fail(end, "expected 'end' of an item of " + Quote(path) + " (line " +
                             std::to_string(next.Line) + "), found " + Describe(end));
    }
  }

  // A string: quoted parts and #codes, adjacent or joined by "+".
  std::string ReadString(const std::string& path) {
    // Parts join when they touch (next.Start equals part.End) or when they are linked by '+'.
    // 'ab'#33 and 'ab' + 'cd' are single values, while 'ab' 'cd' stops after 'ab'.
    TToken part = FLexer.Next();
    if (!IsStringPart(part))
      FLexer.Fail(part, "expected a string for " + Quote(path) + ", found " + Describe(part));
    std::string value = part.Text;
    for (;;) {
      const TToken& next = FLexer.Peek();
      if (IsStringPart(next) && next.Start == part.End) {
        part = FLexer.Next();
      } else if (IsSymbol(next, '+')) {
        FLexer.Next();
        part = FLexer.Next();
        if (!IsStringPart(part))
          FLexer.Fail(
              part, "expected a string after '+' in " + Quote(path) + ", found " + Describe(part));
      } else {
        return value;
      }
      value += part.Text;
    }
  }

  // A word as the value conversions take it; after a sign only a number is one.
  static TValueWord WordOf(const TToken& token, bool afterSign = false, bool negative = false) {
    if (token.Kind == TTokenKind::tkNumber)
      return TValueWord::Number(negative, token.Number, token.Hex, token.Overflow);
    if (token.Kind == TTokenKind::tkIdent && !afterSign) return TValueWord::Name(token.Text);
    return TValueWord::Other(Describe(token));
  }

  // An integer, colour, boolean or enumeration value: one word, a number perhaps signed.
  // A number's refusal stands at its sign, any other at the word.
  void ReadOrdinal(TPersistent& target, const TPropInfo& info, const std::string& path) {
    // A sign is consumed only for kinds that take numbers. For "-5", start is '-', at is 5, and
    // the word is negative; a refused "-$FF" is reported at the '-'.
    const TToken start = FLexer.Next();
    TToken at = start;
    TValueWord word;
    if (TakesNumber(info.Kind) && (IsSymbol(start, '-') || IsSymbol(start, '+'))) {
      at = FLexer.Next();
      word = WordOf(at, true, IsSymbol(start, '-'));
    } else {
      word = WordOf(at);
    }
    std::int64_t value = 0;
    try {
      value = OrdinalValue(info, word, path);
    } catch (const EPropertyValue& refused) {
      FLexer.Fail(word.Shape == TValueWord::TShape::Number ? start : at, refused.Message());
    }
    info.SetOrdinal(target, value);
  }

  // References are resolved in file order and each one is set as it is resolved. Only properties
  // with a non-empty CycleRefusal join the graph: if references 0 and 2 do, edges is {0, 2}, and a
  // closing edge 1 reports FReferences[2].
  void ResolveReferences() {
    TReferenceGraph graph;      // references that must not close a cycle, in file order
    std::vector<size_t> edges;  // the index in FReferences of each of the graph's edges
    for (size_t i = 0; i < FReferences.size(); ++i) {
      const TReference& reference = FReferences[i];
      TComponent* component = nullptr;
      try {
        component = ReferenceTarget(*reference.Info, *reference.Holder, *FRoot, FClasses,
                                    reference.Name.Text, reference.Path, reference.Who);
      } catch (const EPropertyValue& refused) {
        FLexer.Fail(reference.Name, refused.Message());
      }
      if (!reference.Info->CycleRefusal.empty()) {
        graph.Add(reference.Owner, component);
        edges.push_back(i);
      }
      reference.Info->SetComponent(*reference.Holder, component);
    }
    const size_t closing = graph.FirstClosingEdge();
    if (closing != TReferenceGraph::NoCycle) {
      const TReference& reference = FReferences[edges[closing]];
      FLexer.Fail(reference.Name, ReferenceRefusal(reference.Path, reference.Who,
                                                   *FRoot->FindComponent(reference.Name.Text),
                                                   reference.Info->CycleRefusal));
    }
  }

  // The line of the object already read under name (compared without regard to case), or
  // 0 when no object has that name.
  int LineOfName(const std::string& name) const {
    // The root is checked by name first, since it is not recorded in FLines.
    if (SameText(name, FRoot->Name())) return FRootLine;
    const int* line = FLines.Find(FRoot->FindComponent(name));
    return line ? *line : 0;
  }

  TLexer FLexer;
  const TClassRegistry& FClasses;
  TForm* FRoot = nullptr;                        // a reference; Read's caller owns the form
  TComponent* FCurrent = nullptr;                // the component whose properties are read
  int FRootLine = 0;                             // the line of the form's name
  TAddressTable<const TComponent*, int> FLines;  // the line of each named component read
  // Holds addresses of the target object and of the property info.
  TAddressSet<std::pair<const void*, const void*>> FAssigned;  // (object, property) set
  std::vector<TReference> FReferences;
};

}  // namespace

std::unique_ptr<TForm> ReadForm(std::string_view text, const TClassRegistry& classes,
                                const std::string& fileName) {
  return TFormParser(text, classes, fileName).Read();
}

// The component's class is found from the object itself. The line is parsed as a whole text, so
// positions count from the line's start.
void ReadProperty(TForm& form, TComponent& component, std::string_view line,
                  const TClassRegistry& classes, const std::string& fileName) {
  const TClassInfo* info = classes.ClassOf(component);
  if (!info)
    throw EFormError(fileName, 1, 1,
                     "the class of " + Abbreviated(component.Name()) + " is not registered");
  TFormParser(line, classes, fileName).ReadLine(form, component, *info->Props);
}

// The path doubles as the file label in EFormError messages.
std::unique_ptr<TForm> LoadForm(const std::string& path, const TClassRegistry& classes,
                                size_t maxBytes) {
  return ReadForm(ReadFileBytes(path, maxBytes), classes, path);
}

}  // namespace vcl
