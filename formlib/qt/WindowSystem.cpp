/*
 * Detects Wayland from Qt's platform name.
 */
#include "WindowSystem.h"

#include <QGuiApplication>

namespace formlib::qt {

// The prefix also matches variants such as "wayland-egl".
bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace formlib::qt
