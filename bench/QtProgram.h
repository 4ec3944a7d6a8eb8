#pragma once

// QtProgram: the whole program started in-process on the Qt backend (on the platform the
// QApplication was made for), Form1 grown by a number of labels, the editor opened by a click
// on Button2, "Form1" chosen and Button2 selected by a release on its row of the component
// list: the moment before a user drags Button2 or one of its grab handles. Input goes through
// the model's dispatch, as the backend sends it; the list is scrolled through its native
// scroll bar.
//
// The added labels lie below the visible part of Form1's client area, eleven to a row, so that
// a step paints the same pixels on every form and differs only in how many controls the form
// holds.

#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QMetaObject>
#include <QRect>
#include <QScrollBar>
#include <QWidget>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "QtBackend.h"
#include "WidgetPeer.h"
#include "controls/Label.h"
#include "editor/EditorTools.h"
#include "editor/ModifyConponentForm.h"
#include "program/ProgramScope.h"
#include "program/Unit1.h"
#include "rtl/FilePaths.h"
#include "runtime/Input.h"

class QtProgram {
 public:
  explicit QtProgram(int added_labels) : added_labels_(added_labels) {
    auto backend = std::make_unique<formlib::qt::QtBackend>();
    backend->SetModalBoxHandler(
        [this](formlib::qt::BoxKind, std::string_view text) { boxes_.emplace_back(text); });
    program_ = std::make_unique<ProgramScope>(std::move(backend), formlib::CurrentExecutablePath());
    // The start-up shows Form1 and enters the message loop, which this ends at once.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    program_->Run();
    ThrowOnBox("the start-up");
    for (int i = 0; i < added_labels; ++i) AddLabel(i);
    QCoreApplication::processEvents();
    Click(*Form1->Button2);
    ThrowOnBox("opening the editor");
    SelectButton2();
  }

  QtProgram(const QtProgram&) = delete;
  QtProgram& operator=(const QtProgram&) = delete;

  int AddedLabels() const { return added_labels_; }

  // Chooses "Form1" in the editor's form list and releases the mouse over Button2's row of the
  // component list, scrolled into view first.
  void SelectButton2() {
    TModifyConponentForm& editor = *ModifyConponentForm;
    const int form_index = editor.CBFormSelect->Items().IndexOf("Form1");
    if (form_index < 0) throw std::runtime_error("Form1 is not in the editor's form list");
    formlib::DispatchItemChosen(*editor.CBFormSelect, form_index);
    QCoreApplication::processEvents();

    formlib::TListBox& list = *editor.LBComponentSelect;
    const int item = list.Items().IndexOf("Button2");
    auto* native = qobject_cast<QListWidget*>(WidgetOf(list));
    if (item < 0 || !native) throw std::runtime_error("Button2 is not in the component list");
    native->verticalScrollBar()->setValue(item);
    QCoreApplication::processEvents();
    const int row = item - list.TopIndex();
    if (row < 0 || row >= list.ClientHeight() / list.ItemHeight()) {
      throw std::runtime_error("Button2's row did not scroll into view");
    }
    const int y = row * list.ItemHeight() + list.ItemHeight() / 2;
    formlib::DispatchMouse(list, formlib::MouseAction::Down, formlib::mbLeft, formlib::ssLeft, 10,
                           y);
    formlib::DispatchMouse(list, formlib::MouseAction::Up, formlib::mbLeft, 0, 10, y);
    QCoreApplication::processEvents();
    ThrowOnBox("selecting Button2");
    if (FocusComponent != Form1->Button2) throw std::runtime_error("Button2 was not selected");
  }

  formlib::TPanel& GrabHandle(std::string_view name) const {
    for (formlib::TPanel* handle : ModifyConponentForm->GrabHandles) {
      if (handle && handle->Name() == name) return *handle;
    }
    throw std::runtime_error("no grab handle named " + std::string(name));
  }

  // Button2's native widget, then its handles'.
  std::vector<QWidget*> DraggedWidgets() const {
    QWidget* button = WidgetOf(*Form1->Button2);
    if (!button) throw std::runtime_error("Button2 has no native widget");
    std::vector<QWidget*> widgets{button};
    for (QWidget* handle : GrabHandleWidgets()) widgets.push_back(handle);
    return widgets;
  }

  // The grab handles' native widgets, in the order the editor places them.
  std::vector<QWidget*> GrabHandleWidgets() const {
    std::vector<QWidget*> widgets;
    for (const char* name : {"TL", "CL", "BL", "TC", "BC", "TR", "CR", "BR"}) {
      widgets.push_back(WidgetOf(GrabHandle(name)));
      if (!widgets.back()) throw std::runtime_error("a grab handle has no native widget");
    }
    return widgets;
  }

  // Throws when a message box has come up since the last call: the program reported an error.
  void ThrowOnBox(std::string_view during) {
    if (boxes_.empty()) return;
    const std::string text = boxes_.front();
    boxes_.clear();
    throw std::runtime_error("message box during " + std::string(during) + ": " + text);
  }

  // The added labels' bounds in Form1's client area and their captions, in the order added.
  std::vector<QRect> AddedLabelBounds() const {
    std::vector<QRect> bounds;
    for (int i = 0; i < added_labels_; ++i) bounds.push_back(LabelBounds(i));
    return bounds;
  }
  std::vector<std::string> AddedLabelCaptions() const {
    std::vector<std::string> captions;
    for (int i = 0; i < added_labels_; ++i) captions.push_back(LabelName(i));
    return captions;
  }

  // The added label of `index`, counted from 0 in the order added.
  formlib::TLabel& AddedLabel(int index) const { return *added_.at(static_cast<size_t>(index)); }

  // A press and release in the middle of `control`, then the events they caused: the repaints.
  static void Click(formlib::TControl& control) {
    const int x = control.ClientWidth() / 2;
    const int y = control.ClientHeight() / 2;
    formlib::DispatchMouse(control, formlib::MouseAction::Down, formlib::mbLeft, formlib::ssLeft, x,
                           y);
    formlib::DispatchMouse(control, formlib::MouseAction::Up, formlib::mbLeft, 0, x, y);
    QCoreApplication::processEvents();
  }

  static QWidget* WidgetOf(const formlib::TControl& control) {
    const formlib::qt::WidgetPeer* peer = formlib::qt::WidgetPeer::Of(&control);
    return peer ? peer->Widget() : nullptr;
  }

 private:
  static constexpr int kClientHeight = 577;
  static constexpr int kLabelsPerRow = 11;
  static constexpr int kCellWidth = 64;
  static constexpr int kCellHeight = 20;

  static std::string LabelName(int index) { return "AddedLabel" + std::to_string(index + 1); }
  static QRect LabelBounds(int index) {
    return {index % kLabelsPerRow * kCellWidth, kClientHeight + index / kLabelsPerRow * kCellHeight,
            kCellWidth - 4, kCellHeight - 4};
  }

  // Form1 owns the label.
  void AddLabel(int index) {
    auto* label = new formlib::TLabel(Form1);
    added_.push_back(label);
    label->SetName(LabelName(index));
    label->SetCaption(LabelName(index));
    const QRect bounds = LabelBounds(index);
    label->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    label->SetParent(Form1);
  }

  int added_labels_;
  // Owned by Form1, which lives as long as the program.
  std::vector<formlib::TLabel*> added_;
  std::vector<std::string> boxes_;
  std::unique_ptr<ProgramScope> program_;
};
