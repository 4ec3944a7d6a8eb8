/*
 * Describes the hint window's class, which adds no published properties, and makes each instance
 * start hidden.
 */
#include "controls/HintWindow.h"

#include "core/ClassInfo.h"

namespace formlib {

const ClassInfo& THintWindow::StaticClassType() {
  static const ClassInfo info("THintWindow", &TWinControl::StaticClassType(), {});
  return info;
}

THintWindow::THintWindow(TComponent* owner) : TWinControl(owner) { SetVisible(false); }

}  // namespace formlib
