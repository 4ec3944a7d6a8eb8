#pragma once

namespace formlib::qt {

// Lets Qt make the accessible interfaces of the widgets of forms, panels, group boxes, page
// controls, tab sheets, charts and status bars as AccessibleControl, and of radio buttons as
// AccessibleRadioButton; every other widget keeps the interface Qt gives it. Installing it
// again changes nothing.
void InstallAccessibleFactory();

}  // namespace formlib::qt
