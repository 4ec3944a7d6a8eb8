#pragma once

// The shapes of the tools' marks, in the client coordinates of the form they are drawn over:
// the hollow handles around a selected control, the frame around the control under the
// pointer, and a tag of text beside a control.

#include <string>
#include <vector>

#include "controls/MarkLayer.h"

// Space between a tag and its control, and around the text inside the tag.
inline constexpr int kTagGap = 4;
inline constexpr int kTagPadding = 3;
// The width of the frame around the control under the pointer.
inline constexpr int kOutlineThickness = 2;

// Eight squares, white inside a 1-pixel black border, at the places of the black grab handles
// of a control at `control`.
std::vector<formlib::Mark> HollowHandleMarks(const formlib::TBounds& control);
// A blue frame just outside `control`: top, bottom, left and right line.
std::vector<formlib::Mark> OutlineMarks(const formlib::TBounds& control);
// A pale yellow tag of `text`, `text_size` big, below `control` or above it where the form's
// client area (`client_width` by `client_height`) ends, and inside that area as far as it fits.
formlib::Mark TagBeside(const formlib::TBounds& control, std::string text, formlib::TSize text_size,
                        int client_width, int client_height);
