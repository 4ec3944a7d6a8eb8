#pragma once

// Where the eight handles around a control go, black or hollow alike: the top-left corners of
// 4x4 squares in the control's parent, in the slot order TL, CL, BL, TC, BC, TR, CR, BR (first
// letter the row: Top, Centre, Bottom; second the column: Left, Centre, Right).

#include <array>

#include "core/Types.h"

inline constexpr int kHandleCount = 8;
inline constexpr int kHandleSize = 4;

std::array<formlib::TPoint, kHandleCount> HandlePlaces(const formlib::TBounds& control);
