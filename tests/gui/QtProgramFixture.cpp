/*
 * Runs the program inside a test and drives it through Qt with synthetic mouse and key events.
 * StartProgram must come first, since the other helpers look up native widgets of the running
 * program's forms. TearDown then destroys the program and its working directory.
 */
#include "QtProgramFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include "PaintedGraphic.h"
#include "QtBackend.h"
#include "WidgetPeer.h"
#include "program/Unit1.h"

using namespace formlib;

QWidget* NativeOf(const TControl* control) {
  const qt::WidgetPeer* peer = qt::WidgetPeer::Of(control);
  return peer ? peer->Widget() : nullptr;
}

QRect ModelBounds(const TControl& control) {
  return {control.Left(), control.Top(), control.Width(), control.Height()};
}

void QtProgramFixture::TearDown() {
  // QTest leaves Qt believing the modifier keys of the last key it sent are still held, and a
  // later test's mouse input would carry them: let go of them, as a user would.
  if (Form1 && NativeOf(Form1)) {
    QTest::keyRelease(NativeOf(Form1)->windowHandle(), Qt::Key_Control, Qt::NoModifier);
  }
  program_.reset();
  std::filesystem::remove_all(directory_);
}

void QtProgramFixture::StartProgram() {
  std::filesystem::create_directories(directory_);
  program_ = std::make_unique<ProgramScope>(std::make_unique<qt::QtBackend>(),
                                            (directory_ / "formtweak").string());
  // The static cast holds because the scope was just given a QtBackend. Box texts collect in
  // boxes_ for tests to check.
  static_cast<qt::QtBackend&>(program_->GetBackend())
      .SetModalBoxHandler(
          [this](qt::BoxKind, std::string_view text) { boxes_.emplace_back(text); });
  // Queued before Run, so the event loop quits on its first pass and control returns to the test
  // with program_ still alive.
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  program_->Run();
  QCoreApplication::processEvents();
}

void QtProgramFixture::ClickNative(const TControl* control) {
  if (QWidget* widget = NativeOf(control)) {
    return QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }
  // A control with no widget of its own is clicked through its host, at its model position: bounds
  // 10, 20, 100, 30 give the point (59, 34).
  QWidget* host = qt::HostOf(*control);
  ASSERT_NE(host, nullptr) << control->Name();
  QTest::mouseClick(host, Qt::LeftButton, {}, ModelBounds(*control).center());
}

void QtProgramFixture::TypeFormName(const QString& name) {
  auto* combo = qobject_cast<QComboBox*>(NativeOf(Editor().CBFormSelect));
  ASSERT_NE(combo, nullptr);
  // With the old text selected, the first typed key replaces it.
  combo->lineEdit()->selectAll();
  QTest::keyClicks(combo->lineEdit(), name);
}

void QtProgramFixture::SelectComponent(const QString& name) {
  auto* list = qobject_cast<QListWidget*>(NativeOf(Editor().LBComponentSelect));
  ASSERT_NE(list, nullptr);
  const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  // Scroll before taking the rectangle, which is in viewport coordinates and would lie outside the
  // viewport for a hidden row.
  list->scrollToItem(found.front(), QAbstractItemView::PositionAtTop);
  const QPoint centre = list->visualItemRect(found.front()).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
}
