/*
 * Works out three columns and three rows from the bounds, then pairs them into eight corners,
 * leaving out the centre. The sums are made in long long, so they cannot overflow int before
 * Saturated is applied.
 */
#include "editor/marks/HandlePlaces.h"

#include "rtl/Saturated.h"

using namespace formlib;

std::array<TPoint, kHandleCount> HandlePlaces(const TBounds& control) {
  const long long left = control.left;
  const long long top = control.top;
  const long long width = control.width;
  const long long height = control.height;
  // Halves truncate toward zero; the middle row and column are not shifted by 2.
  const int left_column = Saturated(left - 2);
  // With left 10 and width 41 the columns are 8, 30 and 49.
  const int middle_column = Saturated(left + width / 2);
  const int right_column = Saturated(left + width - 2);
  const int top_row = Saturated(top - 2);
  const int middle_row = Saturated(top + height / 2);
  const int bottom_row = Saturated(top + height - 2);
  return {{{left_column, top_row},
           {left_column, middle_row},
           {left_column, bottom_row},
           {middle_column, top_row},
           {middle_column, bottom_row},
           {right_column, top_row},
           {right_column, middle_row},
           {right_column, bottom_row}}};
}
