#pragma once

// The panels the editor draws for the eye alone: hollow handles, snapping guides, the pick
// outline and the tags. Each is made without an owner, so that no form lists it among its
// components and neither the catalogue nor the layout and language files ever see it; it is
// flat, of one colour, and decorative, so that assistive technology leaves it out and a pick
// looks through it.

#include <memory>

#include "controls/Panel.h"

std::unique_ptr<formlib::TPanel> MakeMarkPanel(formlib::TColor color);
