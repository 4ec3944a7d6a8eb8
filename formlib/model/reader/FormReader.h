#pragma once

// The form-description reader: builds a form from its description (see FormDescriptionParser.h
// for the syntax). Nesting is parenting; `Path = value` sets a published property found by name
// in any letter case, dotted through nested objects (Font.Name); a component property names a
// component of the form, which may come later in the text; an event names a published method of
// the form's class; a component whose name is a published field of the form's class is stored
// in that field as it is created.

#include <string_view>

namespace formlib {

class TForm;

// Reads a form description into `form`, the form being constructed: sets its properties and
// name, creates its components (owned by the form) in description order, parents nested controls,
// wires events to the form's published methods, fills the form's published component fields
// (every one of them must get a component of its class). The form and its new components are
// Loading() while the description is read, so no event runs. Throws Exception "<file>:<line>:
// <problem>".
void ReadFormDescription(TForm& form, std::string_view text, std::string_view file_name);

}  // namespace formlib
