#pragma once

#include <exception>
#include <string>

namespace formlib {

// The library's exception: an operation that fails throws it (or a subclass) with the text the
// user reads; the input dispatch boundary catches and shows it.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message);

  const std::string& Message() const;
  const char* what() const noexcept override;

 private:
  std::string message_;
};

// A text that is not a valid number.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// An INI file that cannot be read or written.
class EIniFileException : public Exception {
 public:
  using Exception::Exception;
};

// An index outside a list.
class EListError : public Exception {
 public:
  using Exception::Exception;

  // "List index out of bounds (<index>)".
  static EListError OutOfBounds(int index);
};

}  // namespace formlib
