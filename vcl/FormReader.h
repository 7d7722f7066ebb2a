// FormReader: builds a form and its components from the text form format.
//
// The root object is a TForm; every object in the file is created through the class
// registry, owned by that form and, when it is a control, parented to the object it is
// nested in (file order is z-order), with the parent's insertion check. Property lines
// go through the published property lists, so setters apply their usual rules.
// Component references are resolved after the whole file is read. Any fault raises one
// EFormError naming file, line and column; the partly built form is freed with it.
#pragma once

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

/// Reads the form stored in the file at path. A file that cannot be read raises
/// EInOutError naming the path and the reason.
std::unique_ptr<TForm> LoadForm(const std::string& path, const TClassRegistry& classes);

/// The whole content of a file; EInOutError when it cannot be read.
std::string ReadFileBytes(const std::string& path);

/// Deepest nesting of objects the reader accepts.
inline constexpr int MaxFormNesting = 200;

}  // namespace vcl
