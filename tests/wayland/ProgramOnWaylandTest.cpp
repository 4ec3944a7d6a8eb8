// The whole program on Qt's Wayland platform, as the client of the headless weston that
// with-weston.sh starts for it: its windows reach the compositor, the editor opens as Form1's
// transient child, and a control selected, dragged and resized through Qt's window-system input
// is saved to the layout file. Weston's headless backend has no seat, so the input enters Qt
// where the Wayland plugin hands it over (QWindowSystemInterface, which QTest feeds).

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "QtProgramFixture.h"
#include "program/Unit1.h"

using namespace formlib;

namespace {

class ProgramOnWaylandTest : public QtProgramFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QGuiApplication::platformName().startsWith("wayland"))
        << "run under tests/wayland/with-weston.sh, not on "
        << QGuiApplication::platformName().toStdString();
  }

  // The window of a form once the compositor has shown it.
  static QWindow* ExposedWindowOf(const TForm* form) {
    QWidget* widget = NativeOf(form);
    if (!widget || !QTest::qWaitForWindowExposed(widget)) return nullptr;
    return widget->windowHandle();
  }

  std::string LayoutFile() const {
    std::ifstream file(directory_ / "ComStyle.cs", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
};

TEST_F(ProgramOnWaylandTest, TheEditorOpensAsTheTransientChildOfForm1) {
  StartProgram();
  QWindow* main_window = ExposedWindowOf(Form1);
  ASSERT_NE(main_window, nullptr) << "weston never showed Form1";

  ClickNative(Form1->Button2);
  QWindow* editor = ExposedWindowOf(ModifyConponentForm);
  ASSERT_NE(editor, nullptr) << "weston never showed the editor";
  EXPECT_EQ(editor->transientParent(), main_window);

  // Closed as the compositor closes it, and opened again: a new Wayland surface, with the same
  // parent.
  editor->close();
  ASSERT_FALSE(ModifyConponentForm->Visible());
  ClickNative(Form1->Button2);
  editor = ExposedWindowOf(ModifyConponentForm);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->transientParent(), main_window);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ProgramOnWaylandTest, AControlDraggedAndResizedWithTheMouseIsSaved) {
  StartProgram();
  ASSERT_NE(ExposedWindowOf(Form1), nullptr);
  ClickNative(Form1->Button2);
  ASSERT_NE(ExposedWindowOf(ModifyConponentForm), nullptr);
  TypeFormName("Form1");
  SelectComponent("Button1");
  ASSERT_EQ(FocusComponent, Form1->Button1);

  // Dragged by (20, 15), then its bottom-right grab handle by (10, 6).
  QWidget* button = NativeOf(Form1->Button1);
  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseMove(button, QPoint(30, 25));
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(30, 25));
  EXPECT_EQ(ModelBounds(*Form1->Button1), QRect(61, 56, 73, 24));
  QWidget* handle = NativeOf(Editor().GrabHandles[7]);
  ASSERT_NE(handle, nullptr);
  QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(2, 2));
  QTest::mouseMove(handle, QPoint(12, 8));
  QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(12, 8));
  EXPECT_EQ(ModelBounds(*Form1->Button1), QRect(61, 56, 83, 30));
  EXPECT_EQ(button->geometry(), QRect(61, 56, 83, 30));

  ClickNative(Editor().btnSave);
  EXPECT_NE(LayoutFile().find("Button1=FontStyle,0,FontSize,8,Left,61,Top,56,Width,83,Height,30"),
            std::string::npos)
      << LayoutFile();
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ProgramOnWaylandTest, AControlIsPickedByPointingAtIt) {
  StartProgram();
  ASSERT_NE(ExposedWindowOf(Form1), nullptr);
  ClickNative(Form1->Button2);
  ASSERT_NE(ExposedWindowOf(ModifyConponentForm), nullptr);
  QTest::keyClick(NativeOf(Form1)->windowHandle(), Qt::Key_C,
                  Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(ModifyConponentForm->Tools().Pick().On());

  // Each window keeps its own input: the compositor alone knows where the windows are. A move
  // enters through the window, as the compositor sends it (Wayland lets no client set the
  // cursor's position, which QTest's move over a widget does).
  QWidget* button = NativeOf(Form1->Button1);
  QTest::mouseMove(button->window()->windowHandle(),
                   button->mapTo(button->window(), QPoint(10, 10)));
  const formlib::TControl* picked = ModifyConponentForm->Tools().Pick().Target();
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(picked->Name(), "Button1");
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_FALSE(ModifyConponentForm->Tools().Pick().On());
  EXPECT_EQ(FocusComponent, Form1->Button1);
  EXPECT_EQ(Editor().StatusBar1->SimpleText(), "Button1 is at (41, 41)");
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
