#pragma once

// FirstFrameProbe: used by the start-up helpers of bench_startup. It watches one window; once
// the window's first frame is complete (the first paint of the window and of everything in it),
// it writes one line to standard output, "<moment> <processor time>", both in nanoseconds, and
// calls `done`. The moment is on the steady clock, CLOCK_MONOTONIC, shared by all processes, so
// the parent can subtract the moment it started the child; the processor time is what the
// process has used so far, which a busy machine does not inflate as much. Under
// `valgrind --tool=callgrind` it also writes callgrind's count so far as a dump of its own,
// described as "first frame", so that the instructions to the first frame can be read from it.
// A window that never paints ends the process with exit status 2.

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <utility>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define FORMTWEAK_FIRST_FRAME_DUMP CALLGRIND_DUMP_STATS_AT("first frame")
#else
#define FORMTWEAK_FIRST_FRAME_DUMP
#endif

class FirstFrameProbe : public QObject {
 public:
  explicit FirstFrameProbe(std::function<void()> done) : done_(std::move(done)) {
    QTimer::singleShot(kPatience, this, [] {
      std::fputs("the window was never painted\n", stderr);
      std::_Exit(2);
    });
  }

  void Watch(QWidget& window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      watched->removeEventFilter(this);
      // The window is painted before its children, in the same pass; a queued call runs once
      // the whole frame is drawn and flushed.
      QMetaObject::invokeMethod(
          this, [this] { FrameComplete(); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  static constexpr std::chrono::seconds kPatience{30};

  void FrameComplete() {
    FORMTWEAK_FIRST_FRAME_DUMP;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    timespec processor{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &processor);
    std::printf(
        "%lld %lld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
        processor.tv_sec * 1000000000LL + processor.tv_nsec);
    std::fflush(stdout);
    done_();
  }

  std::function<void()> done_;
  bool painted_ = false;
};

#undef FORMTWEAK_FIRST_FRAME_DUMP
