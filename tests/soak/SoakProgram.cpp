#include "SoakProgram.h"

#include <QCoreApplication>
#include <QTimer>
#include <utility>

SoakProgram::SoakProgram(std::filesystem::path directory) : directory_(std::move(directory)) {
  Restart();
}

SoakProgram::~SoakProgram() {
  program_.reset();
  ProcessQtEvents();
}

void SoakProgram::Restart() {
  program_.reset();
  ProcessQtEvents();
  program_ = std::make_unique<ProgramScope>(std::make_unique<formlib::qt::QtBackend>(),
                                            (directory_ / "formtweak").string());
  static_cast<formlib::qt::QtBackend&>(program_->GetBackend())
      .SetModalBoxHandler([this](formlib::qt::BoxKind kind, std::string_view text) {
        boxes_.push_back({kind, std::string(text)});
      });
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  program_->Run();
  ProcessQtEvents();
}

void SoakProgram::ProcessQtEvents() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::vector<ShownBox> SoakProgram::TakeBoxes() { return std::exchange(boxes_, {}); }
