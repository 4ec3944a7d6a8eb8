/*
 * Starts and ends the program within the soak's process and collects what it would have shown.
 * Restart hooks modal boxes into boxes_, while Qt's messages go to a variable of this file,
 * because Qt's handler is a plain function with no object. The Take functions empty what they
 * return, so each call covers the time since the last one.
 */
#include "SoakProgram.h"

#include <QCoreApplication>
#include <QTimer>
#include <utility>

namespace {

std::vector<std::string> qt_warnings;

void RecordQtWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  // The offscreen platform can neither raise a window nor grab the keyboard or the mouse, which
  // every popup menu asks of it; on a screen the window system does.
  if (text.startsWith("This plugin does not support")) return;
  qt_warnings.push_back(text.toStdString());
}

}  // namespace

SoakProgram::SoakProgram(std::filesystem::path directory) : directory_(std::move(directory)) {
  // Installed before the first start, so that warnings from starting up are recorded too.
  qInstallMessageHandler(&RecordQtWarning);
  Restart();
}

SoakProgram::~SoakProgram() {
  // The program ends while the handler is still installed, so that its teardown is also listened
  // to.
  program_.reset();
  ProcessQtEvents();
  qInstallMessageHandler(nullptr);
}

void SoakProgram::Restart() {
  // The old program must be gone first: the assignment below builds the new one before it would
  // free the old.
  program_.reset();
  ProcessQtEvents();
  program_ = std::make_unique<ProgramScope>(std::make_unique<formlib::qt::QtBackend>(),
                                            (directory_ / "formtweak").string());
  static_cast<formlib::qt::QtBackend&>(program_->GetBackend())
      .SetModalBoxHandler([this](formlib::qt::BoxKind kind, std::string_view text) {
        // The text is copied, as the view need not outlive the call.
        boxes_.push_back({kind, std::string(text)});
      });
  // Queued before Run, the timer fires once the loop turns and ends it; without it Run would wait
  // for a user.
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  program_->Run();
  ProcessQtEvents();
}

void SoakProgram::ProcessQtEvents() {
  QCoreApplication::processEvents();
  // processEvents() leaves deleteLater() requests waiting, so they are sent explicitly.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::vector<ShownBox> SoakProgram::TakeBoxes() { return std::exchange(boxes_, {}); }

std::vector<std::string> SoakProgram::TakeQtWarnings() { return std::exchange(qt_warnings, {}); }
