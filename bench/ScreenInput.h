#pragma once

// ScreenInput: a user's input handed to a window through Qt's own delivery, and the wait until
// what it changed is on the X server's screen. The mouse and the keys go through QtTest's
// QWindow overloads, which give them to QWindowSystemInterface as a platform plugin gives a
// user's input; Qt then routes them as it routes real input (to the pressed window, to the
// widget under the pointer or holding the mouse grab, through the application's filters).
// Settle() processes what the input caused (the posted repaints paint into the backing store
// and flush it to the server) and makes a round trip to the server, so that every image put
// has been handled there before it returns.

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QScreen>
#include <QWindow>
#include <QtTest/QTest>
#include <cstdlib>
#include <stdexcept>

namespace screen_input {

// Processes the events the last input posted, then waits for the X server to have handled
// every request sent so far, then processes what the server sent meanwhile.
inline void Settle() {
  QCoreApplication::processEvents();
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) throw std::runtime_error("not on an X server: run with QT_QPA_PLATFORM=xcb");
  xcb_connection_t* connection = x11->connection();
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  QCoreApplication::processEvents();
}

// `point` is in the window's coordinates. The left button is held from Press to Release.
inline void Press(QWindow& window, QPoint point, Qt::KeyboardModifiers keys = {}) {
  QTest::mousePress(&window, Qt::LeftButton, keys, point);
}
inline void Release(QWindow& window, QPoint point, Qt::KeyboardModifiers keys = {}) {
  QTest::mouseRelease(&window, Qt::LeftButton, keys, point);
}
inline void Click(QWindow& window, QPoint point, Qt::KeyboardModifiers keys = {}) {
  QTest::mouseClick(&window, Qt::LeftButton, keys, point);
  Settle();
}
// With whatever buttons Press left held.
inline void Move(QWindow& window, QPoint point) { QTest::mouseMove(&window, point); }
// The modifiers are pressed before the key and released after it, as a user types them.
inline void Key(QWindow& window, Qt::Key key, Qt::KeyboardModifiers keys = {}) {
  QTest::keyClick(&window, key, keys);
}

// The window's pixels as the X server shows them.
inline QImage Shown(QWindow& window) {
  return window.screen()->grabWindow(window.winId()).toImage();
}

// Waits until the server has mapped and exposed `window`.
inline void WaitExposed(QWindow& window) {
  if (!QTest::qWaitForWindowExposed(&window)) {
    throw std::runtime_error("a window was not exposed on the X server");
  }
  Settle();
}

}  // namespace screen_input
