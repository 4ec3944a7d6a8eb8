// The whole program on the real Qt widgets (offscreen): started as main() starts it, driven by
// native mouse and keyboard input, with the model and the native geometry compared at each step.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "PaintedGraphic.h"
#include "QtProgramFixture.h"
#include "WidgetPeer.h"
#include "editor/ModifyConponentForm.h"
#include "program/Unit1.h"

using namespace formlib;

namespace {

class ProgramOnQtTest : public QtProgramFixture {};

TEST_F(ProgramOnQtTest, Button2OpensTheEditorOnTopWithNativeGeometryAsTheModel) {
  StartProgram();
  QWidget* main_window = NativeOf(Form1);
  ASSERT_NE(main_window, nullptr);
  EXPECT_TRUE(main_window->isVisible());
  EXPECT_EQ(NativeOf(ModifyConponentForm), nullptr) << "the editor is not shown yet";

  QWidget* button1 = NativeOf(Form1->Button1);
  ASSERT_NE(button1, nullptr);
  EXPECT_EQ(button1->geometry(), QRect(41, 41, 73, 24));
  EXPECT_EQ(button1->parentWidget(), NativeOf(Form1->TabSheet1));

  ClickNative(Form1->Button2);
  QWidget* editor = NativeOf(ModifyConponentForm);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_TRUE(editor->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  ASSERT_NE(editor->windowHandle(), nullptr);
  EXPECT_EQ(editor->windowHandle()->transientParent(), nullptr)
      << "only on Wayland is the editor Form1's transient child";
  EXPECT_EQ(editor->windowTitle(), "Modify Component Form");
  EXPECT_EQ(NativeOf(Editor().StatusBar1)->geometry(), QRect(0, 459, 330, 18));

  ClickNative(Form1->Button1);
  EXPECT_EQ(boxes_, std::vector<std::string>{"TTabSheet"});
}

// The editor's widgets are made when it is first shown; what the program changed in its model
// while it was hidden is what they show.
TEST_F(ProgramOnQtTest, WhatChangedInTheHiddenEditorShowsWhenItOpens) {
  StartProgram();
  ASSERT_EQ(NativeOf(ModifyConponentForm), nullptr);
  Editor().SetCaption("Layout editor");
  Editor().btnLoad->SetCaption("Reload");
  Editor().btnLoad->SetBounds(100, 430, 90, 28);
  Editor().btnModifyFormClose->Font().SetStyle(fsBold);
  Editor().GBComponentPos->SetCaption("Move");
  Editor().RBSizeChange->SetChecked(true);
  Editor().edComponentShift->SetText("12");
  Editor().CBSize->SetItemTexts({"9", "11"});

  ClickNative(Form1->Button2);
  ASSERT_NE(NativeOf(ModifyConponentForm), nullptr);
  EXPECT_EQ(NativeOf(ModifyConponentForm)->windowTitle(), "Layout editor");
  auto* load = qobject_cast<QPushButton*>(NativeOf(Editor().btnLoad));
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->text(), "Reload");
  EXPECT_EQ(load->geometry(), QRect(100, 430, 90, 28));
  EXPECT_TRUE(NativeOf(Editor().btnModifyFormClose)->font().bold());
  auto* group = qobject_cast<QGroupBox*>(NativeOf(Editor().GBComponentPos));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->title(), "Move");
  auto* size_change = qobject_cast<QRadioButton*>(NativeOf(Editor().RBSizeChange));
  auto* position_move = qobject_cast<QRadioButton*>(NativeOf(Editor().RBPosMove));
  ASSERT_NE(size_change, nullptr);
  ASSERT_NE(position_move, nullptr);
  EXPECT_TRUE(size_change->isChecked());
  EXPECT_FALSE(position_move->isChecked());
  auto* step_box = qobject_cast<QLineEdit*>(NativeOf(Editor().edComponentShift));
  ASSERT_NE(step_box, nullptr);
  EXPECT_EQ(step_box->text(), "12");
  auto* sizes = qobject_cast<QComboBox*>(NativeOf(Editor().CBSize));
  ASSERT_NE(sizes, nullptr);
  ASSERT_EQ(sizes->count(), 2);
  EXPECT_EQ(sizes->itemText(1), "11");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ProgramOnQtTest, SelectDragAndResizeButton1ThroughItsWidgets) {
  StartProgram();
  ClickNative(Form1->Button2);
  TypeFormName("Form1");
  SelectComponent("Button1");
  ASSERT_EQ(FocusComponent, Form1->Button1);
  EXPECT_EQ(Editor().StatusBar1->SimpleText(), "Button1 is at (41, 41)");

  // Drag the button by 20, 15: the grabbed point stays under the pointer.
  QWidget* button = NativeOf(Form1->Button1);
  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseMove(button, QPoint(30, 25));
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(ModelBounds(*Form1->Button1), QRect(61, 56, 73, 24));
  EXPECT_EQ(button->geometry(), ModelBounds(*Form1->Button1));

  // The bottom-right handle sits at the corner and resizes the button from there.
  TPanel* corner = Editor().GrabHandles[7];
  QWidget* handle = NativeOf(corner);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->parentWidget(), NativeOf(Form1->TabSheet1));
  EXPECT_EQ(handle->geometry(), QRect(61 + 73 - 2, 56 + 24 - 2, 4, 4));
  QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(2, 2));
  QTest::mouseMove(handle, QPoint(12, 8));
  QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(12, 8));
  EXPECT_EQ(ModelBounds(*Form1->Button1), QRect(61, 56, 132 + 12 - 61, 78 + 8 - 56));
  EXPECT_EQ(button->geometry(), ModelBounds(*Form1->Button1));
  EXPECT_EQ(handle->geometry(), ModelBounds(*corner));
  EXPECT_TRUE(boxes_.empty());
}

// Sends a key press or release to the window of `control`, as the window system does.
void SendKey(const TControl* control, QEvent::Type type, Qt::Key key,
             Qt::KeyboardModifiers modifiers) {
  QKeyEvent event(type, key, modifiers);
  QCoreApplication::sendEvent(NativeOf(control)->window()->windowHandle(), &event);
}

// The colour the user sees at `point` of the form's client area.
QColor SeenOn(const TControl& form, QPoint point) {
  return NativeOf(&form)->grab().toImage().pixelColor(point);
}

TEST_F(ProgramOnQtTest, ADragSnapsAndShowsTheGuideOnlyWhileCtrlIsHeld) {
  StartProgram();
  ClickNative(Form1->Button2);
  TypeFormName("Form1");
  SelectComponent("Button1");
  QWidget* button = NativeOf(Form1->Button1);
  const QPoint page = NativeOf(Form1->TabSheet1)->mapTo(NativeOf(Form1), QPoint(0, 0));
  const QPoint on_guide = page + QPoint(176, 10);
  const QColor memo_edge = SeenOn(*Form1, on_guide);

  // Dragged by (60, 39), Button1's right edge comes 2 px short of Memo1's left edge at 176:
  // without Ctrl it stays there.
  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseMove(button, QPoint(70, 49));
  EXPECT_EQ(button->geometry(), QRect(101, 80, 73, 24));
  EXPECT_FALSE(Tools().Drag().Guides().VerticalGuide());

  // Ctrl pressed without a move: the button snaps at once and the guide shows.
  SendKey(Form1, QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
  EXPECT_EQ(button->geometry(), QRect(103, 80, 73, 24));
  EXPECT_EQ(Tools().Drag().Guides().VerticalGuide(), (TBounds{176, 0, 1, 249}));
  EXPECT_EQ(SeenOn(*Form1, on_guide), QColor(255, 0, 255)) << "the guide over Memo1's edge";
  // The grab handles, drawn for the eye alone, are not among the accessible children of the tab
  // sheet they are drawn on, and the guide is no widget at all.
  QAccessibleInterface* sheet = QAccessible::queryAccessibleInterface(NativeOf(Form1->TabSheet1));
  std::vector<QString> names;
  for (int i = 0; i < sheet->childCount(); ++i) {
    names.push_back(sheet->child(i)->text(QAccessible::Name));
  }
  EXPECT_EQ(names, (std::vector<QString>{"Button1", "Memo1"}));

  // Ctrl let go: back where the pointer puts it, at once.
  SendKey(Form1, QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
  EXPECT_EQ(button->geometry(), QRect(101, 80, 73, 24));
  EXPECT_FALSE(Tools().Drag().Guides().VerticalGuide());
  EXPECT_EQ(SeenOn(*Form1, on_guide), memo_edge);

  QTest::mouseMove(button, QPoint(10, 10), -1);
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(ModelBounds(*Form1->Button1), QRect(101, 80, 73, 24));
  EXPECT_THAT(MarksOver(*Form1, MarkGroup::Guides), ::testing::IsEmpty());
  EXPECT_TRUE(boxes_.empty());
}

// The text of the tag of `group` drawn over `form`; "" for none.
std::string TagOn(const TControl& form, MarkGroup group) {
  const std::vector<Mark> tag = QtProgramFixture::MarksOver(form, group);
  return tag.size() == 1 ? tag.front().text : "";
}

TEST_F(ProgramOnQtTest, PickALabelAndAButtonByPointingAtTheirWidgets) {
  StartProgram();
  ClickNative(Form1->Button2);
  SendKey(Form1, QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(Tools().Pick().On());
  // The editor holds the pointer, so that a click anywhere reaches it.
  EXPECT_EQ(QWidget::mouseGrabber(), NativeOf(&Editor()));

  // Label1 has no widget: the panel's widget receives the pointer over it.
  QWidget* panel = NativeOf(Form1->Panel1);
  QTest::mouseMove(panel, ModelBounds(*Form1->Label1).center());
  // Just outside the label, which sizes itself to its caption in the screen's font.
  const QRect label = ModelBounds(*Form1->Label1).translated(440, 64);
  const std::vector<Mark> outline = MarksOver(*Form1, MarkGroup::PickOutline);
  ASSERT_EQ(outline.size(), 4u);
  EXPECT_EQ(outline[0].bounds, (TBounds{label.left() - 2, label.top() - 2, label.width() + 4, 2}));
  EXPECT_EQ(SeenOn(*Form1, label.topLeft() - QPoint(1, 1)), QColor(0x00, 0x78, 0xD7));
  EXPECT_EQ(TagOn(*Form1, MarkGroup::PickTag), QString("Label1: TLabel at (16, 32), %1 x %2")
                                                   .arg(label.width())
                                                   .arg(label.height())
                                                   .toStdString());

  QWidget* button = NativeOf(Form1->Button1);
  QTest::mouseMove(button, QPoint(10, 10));
  EXPECT_EQ(TagOn(*Form1, MarkGroup::PickTag), "Button1: TButton at (41, 41), 73 x 24");
  // The click picks the button; the button itself never sees it.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_FALSE(Tools().Pick().On());
  EXPECT_EQ(FocusComponent, Form1->Button1);
  EXPECT_EQ(Editor().StatusBar1->SimpleText(), "Button1 is at (41, 41)");
  EXPECT_EQ(qobject_cast<QComboBox*>(NativeOf(Editor().CBFormSelect))->currentText(), "Form1");
  auto* list = qobject_cast<QListWidget*>(NativeOf(Editor().LBComponentSelect));
  ASSERT_NE(list->currentItem(), nullptr);
  EXPECT_EQ(list->currentItem()->text(), "Button1");
  EXPECT_THAT(MarksOver(*Form1, MarkGroup::PickOutline), ::testing::IsEmpty());
  EXPECT_EQ(TagOn(*Form1, MarkGroup::PickTag), "");
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_TRUE(boxes_.empty()) << "Button1's own click reports its parent's class";
}

TEST_F(ProgramOnQtTest, APressOutsideEveryWindowEndsPicking) {
  StartProgram();
  ClickNative(Form1->Button2);
  SendKey(Form1, QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(Tools().Pick().On());
  QWidget* editor = NativeOf(&Editor());
  ASSERT_EQ(QWidget::mouseGrabber(), editor);
  // The window system reports a press on the desktop to the window holding the pointer.
  QWidget* screen_corner = QApplication::widgetAt(QPoint(0, 0));
  ASSERT_EQ(screen_corner, nullptr) << "no window of the program covers the screen's corner";
  const QPointF outside(0, 0);
  QMouseEvent press(QEvent::MouseButtonPress, editor->mapFromGlobal(outside), outside,
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(editor, &press);
  EXPECT_FALSE(Tools().Pick().On());
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_FALSE(FocusComponent);
}

TEST_F(ProgramOnQtTest, ARightClickOnTheEditorOpensItsMenuAndAnEntryRuns) {
  StartProgram();
  ClickNative(Form1->Button2);
  QWidget* group = NativeOf(Editor().GBComponentPos);
  QTest::mouseClick(group, Qt::RightButton, {}, QPoint(3, 30));
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QAction* pick = menu->actions().at(0);
  EXPECT_EQ(pick->text(), "Pick a Control\tCtrl+Shift+C");
  EXPECT_FALSE(menu->actions().at(2)->isEnabled()) << "nothing to align";
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(pick).center());
  EXPECT_TRUE(Tools().Pick().On());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ProgramOnQtTest, ReturnInTheListSelectsTheHighlightedControlAndTheListTellsHow) {
  StartProgram();
  ClickNative(Form1->Button2);
  TypeFormName("Form1");
  auto* list = qobject_cast<QListWidget*>(NativeOf(Editor().LBComponentSelect));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->toolTip().contains("Ctrl+Shift+C"));
  EXPECT_EQ(list->toolTip().toStdString(), Editor().LBComponentSelect->Hint());
  list->setFocus();
  const QList<QListWidgetItem*> found = list->findItems("Button1", Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  list->setCurrentItem(found.front());
  QTest::keyClick(list->window()->windowHandle(), Qt::Key_Return);
  EXPECT_EQ(FocusComponent, Form1->Button1);
  EXPECT_EQ(Editor().StatusBar1->SimpleText(), "Button1 is at (41, 41)");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ProgramOnQtTest, TheReadoutShowsDuringADragAndGoesWithTheRelease) {
  StartProgram();
  ClickNative(Form1->Button2);
  TypeFormName("Form1");
  SelectComponent("Button1");
  QWidget* button = NativeOf(Form1->Button1);
  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseMove(button, QPoint(30, 25));
  EXPECT_EQ(TagOn(*Form1, MarkGroup::Readout), "Left 61  Top 56  Width 73  Height 24");
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(TagOn(*Form1, MarkGroup::Readout), "");
  EXPECT_EQ(Editor().StatusBar1->SimpleText(), "Button1 is at (41, 41)");
}

TEST_F(ProgramOnQtTest, TheArrowsCannotMoveATabSheetOffItsPageArea) {
  StartProgram();
  ClickNative(Form1->Button2);
  TypeFormName("Form1");
  SelectComponent("TabSheet1");
  ASSERT_EQ(FocusComponent, Form1->TabSheet1);
  const TControl& pages = *Form1->PageControl1;
  const QRect page_area(4, 28, pages.Width() - 8, pages.Height() - 32);
  QWidget* sheet = NativeOf(Form1->TabSheet1);
  ASSERT_NE(sheet, nullptr);
  QWidget* arrows = NativeOf(Editor().GBComponentPos);
  ASSERT_NE(arrows, nullptr);

  for (TControl* mode : {Editor().RBPosMove, Editor().RBSizeChange}) {
    ClickNative(mode);
    for (TControl* arrow : {Editor().btnComponentUp, Editor().btnComponentLeft,
                            Editor().btnComponentRight, Editor().btnComponentDown}) {
      // A speed button has no widget: its group box receives the click.
      QTest::mouseClick(arrows, Qt::LeftButton, {}, ModelBounds(*arrow).center());
      EXPECT_EQ(ModelBounds(*Form1->TabSheet1), page_area) << arrow->Name();
      EXPECT_EQ(sheet->geometry(), page_area) << arrow->Name();
    }
  }
  EXPECT_EQ(Editor().StatusBar1->SimpleText(), "TabSheet1 is at (4, 28)");
  EXPECT_EQ(ModelBounds(*Editor().GrabHandles[7]),
            QRect(page_area.right() + 1 - 2, page_area.bottom() + 1 - 2, 4, 4));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ProgramOnQtTest, ChoosingAFormShowsItsComponentListFromTheTop) {
  StartProgram();
  ClickNative(Form1->Button2);
  auto* list = qobject_cast<QListWidget*>(NativeOf(Editor().LBComponentSelect));
  ASSERT_NE(list, nullptr);
  for (const QString form : {"Form1", "ModifyConponentForm", "Form1"}) {
    TypeFormName(form);
    QCoreApplication::processEvents();
    EXPECT_EQ(Editor().LBComponentSelect->TopIndex(), 0) << form.toStdString();
    EXPECT_EQ(list->verticalScrollBar()->value(), 0) << form.toStdString();
    EXPECT_EQ(list->indexAt(QPoint(2, 2)).row(), 0) << form.toStdString();
    // The user scrolls down before choosing the next form.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    ASSERT_GT(Editor().LBComponentSelect->TopIndex(), 0) << form.toStdString();
  }
}

TEST_F(ProgramOnQtTest, ALayoutSavedAndLoadedPutsALabelBack) {
  StartProgram();
  ClickNative(Form1->Button2);
  TypeFormName("Form1");
  SelectComponent("Label1");
  // The label's size is its caption's in the font on screen.
  const QSize size(Form1->Label1->Width(), Form1->Label1->Height());
  ClickNative(Editor().btnComponentRight);
  ClickNative(Editor().btnComponentRight);
  ASSERT_EQ(Form1->Label1->Left(), 26);
  ClickNative(Editor().btnSave);
  ASSERT_TRUE(std::filesystem::exists(directory_ / "ComStyle.cs"));

  ClickNative(Editor().btnComponentDown);
  ASSERT_EQ(Form1->Label1->Top(), 37);
  ClickNative(Editor().btnLoad);
  EXPECT_EQ(ModelBounds(*Form1->Label1), QRect(QPoint(26, 32), size));
  const qt::PaintedGraphic painted = qt::PaintOf(*Form1->Label1);
  ASSERT_TRUE(painted.drawn);
  EXPECT_EQ(painted.drawn->bounds, QRect(QPoint(26, 32), size));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ProgramOnQtTest, AJapaneseStartShowsTranslatedTextsInAJapaneseFont) {
  std::filesystem::create_directories(directory_);
  std::ofstream(directory_ / "LanguageJ.ini", std::ios::binary)
      << "[Form1]\r\nButton1.Caption=ボタン１\r\nLabel1.Caption=ラベル\r\n"
         "PageControl1.Page0=ページ\r\n";
  const char* previous = std::getenv("LC_ALL");
  const std::string saved = previous ? previous : "";
  ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
  StartProgram();
  previous ? ::setenv("LC_ALL", saved.c_str(), 1) : ::unsetenv("LC_ALL");

  auto* button = qobject_cast<QPushButton*>(NativeOf(Form1->Button1));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QString::fromUtf8("ボタン１"));
  EXPECT_EQ(Form1->Label1->Caption(), "ラベル");
  EXPECT_EQ(Form1->TabSheet1->Caption(), "ページ");
  EXPECT_EQ(Form1->Button1->Font().Name(), "MS Gothic");
  EXPECT_EQ(Form1->Button1->Font().Charset(), SHIFTJIS_CHARSET);
  // Fontconfig may name the family in Japanese under a Japanese locale: ask what it writes.
  const QString family = QFontInfo(button->font()).family();
  EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese))
      << family.toStdString();
  EXPECT_TRUE(family.contains("Gothic") || family.contains(QString::fromUtf8("ゴシック")))
      << family.toStdString();
  EXPECT_EQ(Form1->Font().Name(), "MS Sans Serif");
  EXPECT_TRUE(boxes_.empty());
}

// Keys pressed in a window of the program, with the focus in the editor's component list or in
// its step box: Ctrl+Down and Alt+Right nudge the selected control in both; Ctrl+Z undoes it
// from the list, while in the step box it stays the box's own undo of the typing.
struct FocusCase {
  const char* focus;
  bool text_field;
};

class EditingKeysOnQtTest : public ProgramOnQtTest,
                            public ::testing::WithParamInterface<FocusCase> {
 protected:
  // Sends a key press and release to the editor's window, as the window system does.
  void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWindow* window = NativeOf(ModifyConponentForm)->windowHandle();
    ASSERT_NE(window, nullptr);
    QTest::keyClick(window, key, modifiers);
  }
};

TEST_P(EditingKeysOnQtTest, NudgeKeysWorkAndCtrlZUndoesOutsideTextFields) {
  StartProgram();
  ClickNative(Form1->Button2);
  TypeFormName("Form1");
  SelectComponent("Button1");
  auto* step_box = qobject_cast<QLineEdit*>(NativeOf(Editor().edComponentShift));
  ASSERT_NE(step_box, nullptr);
  QWidget* focus = GetParam().text_field ? step_box : NativeOf(Editor().LBComponentSelect);
  focus->setFocus();
  ASSERT_EQ(NativeOf(ModifyConponentForm)->window()->focusWidget(), focus);
  step_box->selectAll();
  QTest::keyClicks(step_box, "8");
  ASSERT_EQ(Editor().edComponentShift->Text(), "8");

  PressKey(Qt::Key_Down, Qt::ControlModifier);
  PressKey(Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(ModelBounds(*Form1->Button1), QRect(49, 42, 73, 24));
  EXPECT_EQ(NativeOf(Form1->Button1)->geometry(), QRect(49, 42, 73, 24));

  PressKey(Qt::Key_Z, Qt::ControlModifier);
  if (GetParam().text_field) {
    EXPECT_EQ(ModelBounds(*Form1->Button1), QRect(49, 42, 73, 24));
    EXPECT_EQ(step_box->text(), "5") << "the box's own undo of the typing";
    EXPECT_EQ(Editor().edComponentShift->Text(), "5");
  } else {
    EXPECT_EQ(ModelBounds(*Form1->Button1), QRect(41, 42, 73, 24));
    EXPECT_EQ(NativeOf(Form1->Button1)->geometry(), QRect(41, 42, 73, 24));
    EXPECT_EQ(step_box->text(), "8");
    PressKey(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ModelBounds(*Form1->Button1), QRect(49, 42, 73, 24));
  }
  EXPECT_TRUE(boxes_.empty());
}

INSTANTIATE_TEST_SUITE_P(FocusInTheListOrTheStepBox, EditingKeysOnQtTest,
                         ::testing::Values(FocusCase{"ComponentList", false},
                                           FocusCase{"StepBox", true}),
                         [](const auto& info) { return std::string(info.param.focus); });

// A key that means something in the focused widget stays the widget's; any other editing key
// is the editor's, whatever has the focus. Button1 starts at (41, 41, 73 x 24), the step is 8.
TEST_F(ProgramOnQtTest, AKeyTheFocusedWidgetUsesStaysItsOwn) {
  struct Case {
    const char* what;
    const TControl* focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QRect bounds;
  };
  StartProgram();
  ClickNative(Form1->Button2);
  TypeFormName("Form1");
  SelectComponent("Button1");
  TModifyConponentForm& editor = Editor();
  auto* step_box = qobject_cast<QLineEdit*>(NativeOf(editor.edComponentShift));
  step_box->selectAll();
  QTest::keyClicks(step_box, "8");
  const Case cases[] = {
      {"Ctrl+Right in the list",
       editor.LBComponentSelect,
       Qt::Key_Right,
       Qt::ControlModifier,
       {42, 41, 73, 24}},
      {"Alt+Down in the list",
       editor.LBComponentSelect,
       Qt::Key_Down,
       Qt::AltModifier,
       {41, 49, 73, 24}},
      {"Ctrl+Shift+Left on a style button",
       editor.RBItalic,
       Qt::Key_Left,
       Qt::ControlModifier | Qt::ShiftModifier,
       {41, 41, 72, 24}},
      {"Ctrl+Shift+Right selects a word in the step box",
       editor.edComponentShift,
       Qt::Key_Right,
       Qt::ControlModifier | Qt::ShiftModifier,
       {41, 41, 73, 24}},
      {"Ctrl+Up on a style button",
       editor.RBItalic,
       Qt::Key_Up,
       Qt::ControlModifier,
       {41, 40, 73, 24}},
      {"Ctrl+Right moves the caret by a word in the step box",
       editor.edComponentShift,
       Qt::Key_Right,
       Qt::ControlModifier,
       {41, 41, 73, 24}},
      {"Ctrl+Up in the step box",
       editor.edComponentShift,
       Qt::Key_Up,
       Qt::ControlModifier,
       {41, 40, 73, 24}},
      {"Alt+Down opens the size box's list",
       editor.CBSize,
       Qt::Key_Down,
       Qt::AltModifier,
       {41, 41, 73, 24}},
      {"Alt+Right in the size box",
       editor.CBSize,
       Qt::Key_Right,
       Qt::AltModifier,
       {49, 41, 73, 24}},
      {"Alt+Shift+Right is the desktop's",
       editor.LBComponentSelect,
       Qt::Key_Right,
       Qt::AltModifier | Qt::ShiftModifier,
       {41, 41, 73, 24}},
      {"Ctrl+Alt+Right is the desktop's",
       editor.LBComponentSelect,
       Qt::Key_Right,
       Qt::AltModifier | Qt::ControlModifier,
       {41, 41, 73, 24}},
  };
  for (const Case& c : cases) {
    Form1->Button1->SetBounds(41, 41, 73, 24);
    QWidget* focus = NativeOf(c.focus);
    focus->setFocus();
    ASSERT_EQ(focus->window()->focusWidget(), focus) << c.what;
    QTest::keyClick(focus->window()->windowHandle(), c.key, c.modifiers);
    EXPECT_EQ(ModelBounds(*Form1->Button1), c.bounds) << c.what;
    if (auto* combo = qobject_cast<QComboBox*>(focus)) combo->hidePopup();
  }
  EXPECT_FALSE(editor.RBItalic->Checked()) << "no arrow reached the style buttons";
  EXPECT_EQ(editor.edComponentShift->Text(), "8");
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace

namespace {

// Leaving the form box or the size box is no edit and no choice: it runs no change handler, so
// the component list stays as the user scrolled it and a release selects the item under it.
TEST_F(ProgramOnQtTest, LeavingAComboBoxRunsNoChangeHandler) {
  StartProgram();
  ClickNative(Form1->Button2);
  QWidget* editor = NativeOf(ModifyConponentForm);
  editor->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
  auto* form_box = qobject_cast<QComboBox*>(NativeOf(Editor().CBFormSelect));
  form_box->setFocus();
  TypeFormName("Form1");
  auto* list = qobject_cast<QListWidget*>(NativeOf(Editor().LBComponentSelect));
  const QList<QListWidgetItem*> found = list->findItems("TabSheet1", Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  list->scrollToItem(found.front(), QAbstractItemView::PositionAtTop);
  const int scrolled_to = Editor().LBComponentSelect->TopIndex();
  ASSERT_GT(scrolled_to, 0);

  // The press on the list takes the focus from the form box; the release selects.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(found.front()).center());
  ASSERT_TRUE(list->hasFocus());
  EXPECT_EQ(Editor().LBComponentSelect->TopIndex(), scrolled_to);
  EXPECT_EQ(FocusComponent, Form1->TabSheet1);

  // The same for the size box: typing sets the size once, leaving it sets nothing.
  auto* size_box = qobject_cast<QComboBox*>(NativeOf(Editor().CBSize));
  size_box->setFocus();
  size_box->lineEdit()->selectAll();
  QTest::keyClicks(size_box->lineEdit(), "12");
  ASSERT_EQ(Form1->TabSheet1->Font().Size(), 12);
  Form1->TabSheet1->Font().SetSize(9);
  list->setFocus();
  ASSERT_FALSE(size_box->hasFocus());
  EXPECT_EQ(Form1->TabSheet1->Font().Size(), 9);
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace

namespace {

// The pixels the window system shows of `control`'s window: what its backing store holds.
QImage ShownPixels(const TControl* control) {
  QWidget* window = NativeOf(control)->window();
  return window->screen()->grabWindow(window->winId()).toImage();
}

int GuideColouredPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == qRgb(255, 0, 255);
  }
  return count;
}

// A drag with Ctrl held, in steps of a few pixels, from `from` in `widget` by `travel`, sent to
// its window as the window system sends it. Returns the most guide pixels a step showed.
int DragWithCtrl(QWidget* widget, QPoint from, QPoint travel) {
  QWindow* window = widget->window()->windowHandle();
  const QPoint start = widget->mapTo(widget->window(), from);
  QTest::mousePress(window, Qt::LeftButton, Qt::ControlModifier, start);
  int most_shown = 0;
  constexpr int kSteps = 12;
  for (int step = 1; step <= kSteps; ++step) {
    QTest::mouseEvent(QTest::MouseMove, window, Qt::NoButton, Qt::ControlModifier,
                      start + travel * step / kSteps);
    QCoreApplication::processEvents();
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
    most_shown = std::max(most_shown, GuideColouredPixels(shown));
  }
  // Ctrl let go first, so that no later input sees it held.
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, start + travel);
  QCoreApplication::processEvents();
  return most_shown;
}

// Snapping drags that end over handles, labels and buttons leave no pixel of a guide behind, in
// either window.
TEST_F(ProgramOnQtTest, NoPixelOfAGuideRemainsAfterTheRelease) {
  struct Case {
    const char* what;
    const char* form;
    const char* control;
    const char* handle;  // nullptr: the control itself
    QPoint travel;
  };
  const Case cases[] = {
      {"Label3 80 px right, under Modify Form Close",
       "ModifyConponentForm",
       "Label3",
       nullptr,
       {80, 0}},
      {"Label1's bottom handle onto Label2", "Form1", "Label1", "BC", {0, 22}},
      {"Button1 onto Memo1's left edge", "Form1", "Button1", nullptr, {60, 39}},
      {"Button1's right handle over Memo1", "Form1", "Button1", "CR", {140, 3}},
      {"Label1 over its own handles", "Form1", "Label1", nullptr, {3, 2}},
  };
  StartProgram();
  ClickNative(Form1->Button2);
  for (const Case& c : cases) {
    TypeFormName(c.form);
    SelectComponent(c.control);
    ASSERT_EQ(FocusComponent->Name(), c.control);
    const TControl& target = *FocusComponent;
    QWidget* host = nullptr;
    QPoint from;
    if (c.handle) {
      const TPanel* handle = nullptr;
      for (const TPanel* candidate : Editor().GrabHandles) {
        if (candidate && candidate->Name() == c.handle) handle = candidate;
      }
      ASSERT_NE(handle, nullptr);
      host = NativeOf(handle);
      from = QPoint(2, 2);
    } else if (QWidget* own = NativeOf(&target)) {
      host = own;
      from = QPoint(5, 5);
    } else {
      host = qt::HostOf(target);
      from = QPoint(target.Left() + 5, target.Top() + 5);
    }
    ASSERT_NE(host, nullptr) << c.what;
    EXPECT_GT(DragWithCtrl(host, from, c.travel), 0) << c.what << ": no guide showed";
    EXPECT_EQ(GuideColouredPixels(ShownPixels(Form1)), 0) << c.what << " (Form1)";
    EXPECT_EQ(GuideColouredPixels(ShownPixels(ModifyConponentForm)), 0)
        << c.what << " (the editor)";
  }
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
