/*
 * Connects the files embedded in the executable to the form library, passing a description's text
 * to the reader and offering the rest through a lookup function.
 */
#include "resources/FormDescriptions.h"

#include <string>

#include "EmbeddedForms.h"
#include "controls/Form.h"
#include "core/Resources.h"
#include "reader/FormReader.h"
#include "rtl/Exception.h"

void LoadFormDescription(formlib::TForm& form, std::string_view file_name) {
  const std::optional<std::string_view> text = formtweak::FindEmbeddedFile(file_name);
  if (!text) throw formlib::Exception("missing form description " + std::string(file_name));
  // file_name goes along so that the reader's errors can name it.
  formlib::ReadFormDescription(form, *text, file_name);
}

void RegisterFormResources() { formlib::SetResourceLookup(&formtweak::FindEmbeddedFile); }
