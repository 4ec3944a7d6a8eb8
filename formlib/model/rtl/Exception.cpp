/*
 * Keeps one copy of the text; the reference and the C string it hands out stay valid only while
 * the exception lives.
 */
#include "rtl/Exception.h"

#include <utility>

namespace formlib {

Exception::Exception(std::string message) : message_(std::move(message)) {}

const std::string& Exception::Message() const { return message_; }

const char* Exception::what() const noexcept { return message_.c_str(); }

EListError EListError::OutOfBounds(int index) {
  return EListError("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace formlib
