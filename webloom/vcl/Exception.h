// Exception: the class library's general exception and the specific errors built on it.
//
// Every error the package raises is an Exception carrying a fixed message; the
// subclasses let callers tell list-index, input/output and file-creation failures apart.
#pragma once

#include <exception>
#include <string>

namespace vcl {

/// The general exception: carries one message text.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : FMessage(std::move(message)) {}
  const std::string& Message() const noexcept { return FMessage; }
  const char* what() const noexcept override { return FMessage.c_str(); }

 private:
  std::string FMessage;
};

/// An index outside a list's range.
class EListError : public Exception {
 public:
  using Exception::Exception;
};

/// A failed read or write of a file or standard stream.
class EInOutError : public Exception {
 public:
  using Exception::Exception;
};

/// A file or directory that could not be created.
class EFCreateError : public Exception {
 public:
  using Exception::Exception;
};

/// A component operation refused by the component model (duplicate or invalid name).
class EComponentError : public Exception {
 public:
  using Exception::Exception;
};

/// Raises EListError with the class library's wording for index out of range.
[[noreturn]] void ListIndexError(long index);

}  // namespace vcl
