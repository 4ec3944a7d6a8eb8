// Reads any bytes as a form description into a fresh form on the headless backend. The read
// either succeeds or throws the library's Exception with a message "<file>:<line>: <problem>"
// whose line lies within the text; the form, and with it every component read, is freed after
// each input, so AddressSanitizer sees any leak or use after free.
//
// The root object picks the form class: TFuzzFieldForm publishes the fields Button1 (TButton)
// and Panel1 (TPanel) that the main form's description also has; any other class name is read
// into a TFuzzForm, which publishes one handler per event signature.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "EmbeddedForms.h"
#include "HeadlessBackend.h"
#include "controls/Button.h"
#include "controls/Form.h"
#include "controls/Panel.h"
#include "core/PublishedField.h"
#include "core/PublishedMethod.h"
#include "core/Resources.h"
#include "reader/FormDescriptionParser.h"
#include "reader/FormReader.h"
#include "rtl/Exception.h"
#include "runtime/ApplicationScope.h"

namespace formlib {
namespace {

constexpr std::string_view kFileName = "Fuzz.form";

class TFuzzForm : public TForm {
  FORMLIB_CLASS_INFO
  FORMLIB_PUBLISHED_METHODS(TFuzzForm)

 public:
  using TForm::TForm;

  FORMLIB_METHOD(Notify, TObject*);
  FORMLIB_METHOD(Mouse, TObject*, TMouseButton, TShiftState, int, int);
  FORMLIB_METHOD(MouseMove, TObject*, TShiftState, int, int);
  FORMLIB_METHOD(Close, TObject*, TCloseAction&);
};

void TFuzzForm::Notify(TObject*) {}
void TFuzzForm::Mouse(TObject*, TMouseButton, TShiftState, int, int) {}
void TFuzzForm::MouseMove(TObject*, TShiftState, int, int) {}
void TFuzzForm::Close(TObject*, TCloseAction&) {}

const ClassInfo& TFuzzForm::StaticClassType() {
  static const ClassInfo info("TFuzzForm", &TForm::StaticClassType(), {}, &PublishedMethods());
  return info;
}

class TFuzzFieldForm : public TFuzzForm {
  FORMLIB_CLASS_INFO
  FORMLIB_PUBLISHED_FIELDS(TFuzzFieldForm)

 public:
  using TFuzzForm::TFuzzForm;

  FORMLIB_FIELD(TButton, Button1);
  FORMLIB_FIELD(TPanel, Panel1);
};

const ClassInfo& TFuzzFieldForm::StaticClassType() {
  static const ClassInfo info("TFuzzFieldForm", &TFuzzForm::StaticClassType(), {}, {}, nullptr,
                              &PublishedFields());
  return info;
}

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

// Whether message is "<kFileName>:<line>: <problem>" with a line from 1 to the text's last.
bool NamesFileAndLine(std::string_view message, std::string_view text) {
  const std::string prefix = std::string(kFileName) + ":";
  if (!message.starts_with(prefix)) return false;
  message.remove_prefix(prefix.size());
  const std::size_t digits = message.find_first_not_of("0123456789");
  if (digits == 0 || digits == std::string_view::npos || digits > 9) return false;
  if (message.substr(digits, 2) != ": " || message.size() == digits + 2) return false;
  const long line = std::stol(std::string(message.substr(0, digits)));
  const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
  return line >= 1 && line <= lines;
}

// A form of the class the description's root object names; throws what parsing throws.
std::unique_ptr<TFuzzForm> NewForm(std::string_view text) {
  const std::vector<FormStatement> statements = ParseFormDescription(text, kFileName);
  if (std::get<ObjectBegin>(statements.front().content).class_name == "TFuzzFieldForm") {
    return std::make_unique<TFuzzFieldForm>(Application);
  }
  return std::make_unique<TFuzzForm>(Application);
}

}  // namespace
}  // namespace formlib

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static formlib::ApplicationScope scope(std::make_unique<formlib::headless::HeadlessBackend>(),
                                         "/fuzz/formtweak");
  formlib::SetResourceLookup(&formtweak::FindEmbeddedFile);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const std::unique_ptr<formlib::TFuzzForm> form = formlib::NewForm(text);
    formlib::ReadFormDescription(*form, text, formlib::kFileName);
  } catch (const formlib::Exception& error) {
    formlib::Require(formlib::NamesFileAndLine(error.Message(), text),
                     "a failed read names the file and a line of the text");
  }
  return 0;
}
