// FormReader: builds a form and its components from the text form format.
//
// The root object is a TForm; every object in the file is created through the class
// registry, owned by that form and, when it is a control, parented to the object it is
// nested in (file order is z-order), with the parent's insertion check. Property lines
// go through the published property lists, so setters apply their usual rules; values are
// typed by the one conversion per kind (PropertyValues). Component references are
// resolved after the whole file is read. Any fault raises one EFormError naming file,
// line and column; the partly built form is freed with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "webloom/vcl/Exception.h"
#include "webloom/vcl/Form.h"
#include "webloom/vcl/Properties.h"

namespace vcl {

/// A form file that cannot be read. The message is "FILE:LINE:COLUMN: detail".
class EFormError : public Exception {
 public:
  EFormError(std::string file, int line, int column, std::string detail);
  const std::string& File() const { return FFile; }
  int Line() const { return FLine; }
  int Column() const { return FColumn; }
  /// What went wrong and what was expected, without the position.
  const std::string& Detail() const { return FDetail; }

 private:
  std::string FFile;
  int FLine;
  int FColumn;
  std::string FDetail;
};

/// Reads a form from text; fileName only labels the error messages.
std::unique_ptr<TForm> ReadForm(std::string_view text, const TClassRegistry& classes,
                                const std::string& fileName);

/// Sets one published property of component, which form owns, from a property line as a
/// form file writes it ("Font.Size = 3", "Text.Strings = ('a' 'b')"); a reference names a
/// component of form. The value goes through the same parsing and setters as a file's,
/// and a fault raises the EFormError the reader gives for that line (fileName labels it).
/// The form counts as loading meanwhile, so setters leave checks that span the whole form
/// to the reader, which sees only this line: a reference cycle that the new value closes
/// with the form's other references shows when the form is written and read again. A
/// refused value may leave a collection or list partly set: callers that must keep the
/// old value read the form again.
void ReadProperty(TForm& form, TComponent& component, std::string_view line,
                  const TClassRegistry& classes, const std::string& fileName);

/// Largest form file LoadForm reads unless told otherwise: 16 MiB, a thousand times the
/// size of a full hand-made page, small enough that a wrong path (/dev/zero, a log file)
/// ends in a clear error instead of exhausting memory.
inline constexpr size_t DefaultMaxFormBytes = size_t{16} << 20;

/// Reads the form stored in the file at path. A file that cannot be read, or holds more
/// than maxBytes bytes, raises EInOutError naming the path and the reason.
std::unique_ptr<TForm> LoadForm(const std::string& path, const TClassRegistry& classes,
                                size_t maxBytes = DefaultMaxFormBytes);

/// Deepest nesting of objects the reader accepts.
inline constexpr int MaxFormNesting = 200;

}  // namespace vcl
