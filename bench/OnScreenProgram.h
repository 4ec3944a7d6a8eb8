#pragma once

// OnScreenProgram: the whole program started in-process on the Qt backend on an X server, Form1
// grown by 100 small labels in view and a number of others out of view, and the editor opened
// by a click on Button2: the moment before a user selects and drags.
//
// The labels in view stand in a block of 5 columns and 20 rows in the part of Form1's client
// area that no windowed control and no other window covers, so that a step of them paints
// every one; the others lie below the client area, eleven to a row, so that every form shows
// the same pixels and differs only in how many controls it holds. All input goes through Qt's
// own delivery to the windows (ScreenInput.h).

#include <QApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "QtBackend.h"
#include "ScreenInput.h"
#include "WidgetPeer.h"
#include "controls/Label.h"
#include "program/ProgramScope.h"
#include "program/Unit1.h"
#include "rtl/FilePaths.h"

class OnScreenProgram {
 public:
  static constexpr int kLabelsInView = 100;

  explicit OnScreenProgram(int labels_out_of_view) : labels_out_of_view_(labels_out_of_view) {
    auto backend = std::make_unique<formlib::qt::QtBackend>();
    backend->SetModalBoxHandler(
        [this](formlib::qt::BoxKind, std::string_view text) { boxes_.emplace_back(text); });
    program_ = std::make_unique<ProgramScope>(std::move(backend), formlib::CurrentExecutablePath());
    // The start-up shows Form1 and enters the message loop, which this ends at once.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    program_->Run();
    ThrowOnBox("the start-up");
    for (int i = 0; i < kLabelsInView; ++i) AddLabel(i, InViewBounds(i), "L" + std::to_string(i));
    for (int i = 0; i < labels_out_of_view; ++i) {
      AddLabel(kLabelsInView + i, OutOfViewBounds(i), "O" + std::to_string(i));
    }
    screen_input::WaitExposed(Form1Window());
    screen_input::Click(Form1Window(), CentreInWindow(*Form1->Button2));
    ThrowOnBox("opening the editor");
    if (OtherWindows().empty()) throw std::runtime_error("a click on Button2 showed no editor");
    for (QWindow* window : OtherWindows()) screen_input::WaitExposed(*window);
    CheckLabelsInView();
  }

  OnScreenProgram(const OnScreenProgram&) = delete;
  OnScreenProgram& operator=(const OnScreenProgram&) = delete;

  int LabelsOutOfView() const { return labels_out_of_view_; }

  // A label of the block in view, counted from 0.
  formlib::TLabel& LabelInView(int index) const { return *added_.at(static_cast<size_t>(index)); }

  // Form1's client area, where its controls' widgets live and its labels are painted.
  static QWidget& Form1Client() {
    const formlib::qt::WidgetPeer* peer = formlib::qt::WidgetPeer::Of(Form1);
    if (!peer || !peer->ClientWidget()) throw std::runtime_error("Form1 has no native widget");
    return *peer->ClientWidget();
  }
  static QWindow& Form1Window() {
    QWindow* window = Form1Client().window()->windowHandle();
    if (!window) throw std::runtime_error("Form1 has no native window");
    return *window;
  }
  // A point of Form1's client area in Form1's window.
  static QPoint InWindow(QPoint client_point) {
    QWidget& client = Form1Client();
    return client.mapTo(client.window(), client_point);
  }
  // The bounds of a control of Form1's client area.
  static QRect BoundsOf(const formlib::TControl& control) {
    return {control.Left(), control.Top(), control.Width(), control.Height()};
  }
  static QPoint CentreInWindow(const formlib::TControl& control) {
    return InWindow(BoundsOf(control).center());
  }

  // The program's shown windows other than Form1's: the editor and any it shows.
  static std::vector<QWindow*> OtherWindows() {
    std::vector<QWindow*> windows;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
      if (window->isVisible() && window != &Form1Window()) windows.push_back(window);
    }
    return windows;
  }

  // Throws when a message box has come up since the last call: the program reported an error.
  void ThrowOnBox(std::string_view during) {
    if (boxes_.empty()) return;
    const std::string text = boxes_.front();
    boxes_.clear();
    throw std::runtime_error("message box during " + std::string(during) + ": " + text);
  }

 private:
  static constexpr QPoint kBlockCorner{500, 284};
  static constexpr int kBlockColumns = 5;
  static constexpr int kInViewCellWidth = 40;
  static constexpr int kInViewCellHeight = 14;
  static constexpr int kOutOfViewPerRow = 11;
  static constexpr int kOutOfViewCellWidth = 64;
  static constexpr int kOutOfViewCellHeight = 20;

  static QRect InViewBounds(int index) {
    return {kBlockCorner.x() + index % kBlockColumns * kInViewCellWidth,
            kBlockCorner.y() + index / kBlockColumns * kInViewCellHeight, kInViewCellWidth - 4,
            kInViewCellHeight - 1};
  }
  static QRect OutOfViewBounds(int index) {
    const int client_height = Form1->ClientHeight();
    return {index % kOutOfViewPerRow * kOutOfViewCellWidth,
            client_height + index / kOutOfViewPerRow * kOutOfViewCellHeight,
            kOutOfViewCellWidth - 4, kOutOfViewCellHeight - 4};
  }

  // Form1 owns the label.
  void AddLabel(int index, QRect bounds, const std::string& caption) {
    auto* label = new formlib::TLabel(Form1);
    label->SetName("AddedLabel" + std::to_string(index + 1));
    label->SetCaption(caption);
    label->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    label->SetParent(Form1);
    if (index < kLabelsInView) added_.push_back(label);
  }

  // Each label of the block lies inside the client area, under no windowed control and no
  // other window of the program.
  void CheckLabelsInView() const {
    QWidget& client = Form1Client();
    for (const formlib::TLabel* label : added_) {
      const QRect bounds = BoundsOf(*label);
      if (!client.rect().contains(bounds)) {
        throw std::runtime_error(label->Name() + " lies outside Form1's client area");
      }
      for (const QWidget* child : client.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && child->geometry().intersects(bounds)) {
          throw std::runtime_error(label->Name() + " lies under a windowed control");
        }
      }
      const QRect on_screen(client.mapToGlobal(bounds.topLeft()), bounds.size());
      for (const QWindow* window : OtherWindows()) {
        if (window->frameGeometry().intersects(on_screen)) {
          throw std::runtime_error(label->Name() + " lies under another window of the program");
        }
      }
    }
  }

  int labels_out_of_view_;
  // The block in view; Form1 owns them and lives as long as the program.
  std::vector<formlib::TLabel*> added_;
  std::vector<std::string> boxes_;
  std::unique_ptr<ProgramScope> program_;
};
