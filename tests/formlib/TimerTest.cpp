/*
 * Tests TTimer against the virtual clock of the headless backend, so no test waits in real time. A
 * timer made by LoggedTimer fires into TickLog, which records its name with the time since a
 * chosen start and may then run an action that disables, frees or fails inside the handler.
 * AdvanceTime runs the firings that fall due, and the tests compare the recorded lines. The last
 * test builds its timers from a form description instead and counts the ticks in the form.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "HeadlessTest.h"
#include "controls/Timer.h"
#include "core/PublishedMethod.h"
#include "reader/FormReader.h"
#include "rtl/Exception.h"

namespace formlib {
namespace {

// Writes "Name@ms" for each firing, with the virtual time since `since`, then runs `then`.
class TickLog : public TObject {
 public:
  void Tick(TObject* sender) {
    const std::int64_t now = headless::HeadlessBackend::Installed().Now();
    // The name is read before `then` runs, because `then` may delete the sender.
    lines.push_back(static_cast<TComponent*>(sender)->Name() + "@" + std::to_string(now - since));
    if (then) then(static_cast<TTimer&>(*sender));
  }

  std::vector<std::string> lines;
  std::int64_t since = 0;
  std::function<void(TTimer&)> then;
};

class TimerTest : public HeadlessTest {
 protected:
  // A timer owned by the application, firing into the log every `interval_ms`.
  TTimer& LoggedTimer(const char* name, int interval_ms) {
    auto* timer = new TTimer(Application);
    timer->SetName(name);
    timer->SetInterval(interval_ms);
    timer->SetOnTimer(TNotifyEvent(&TickLog::Tick, &log_));
    return *timer;
  }

  TickLog log_;
};

using Lines = std::vector<std::string>;

TEST_F(TimerTest, StartsEnabledWithASecondsInterval) {
  TTimer timer(nullptr);
  EXPECT_TRUE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 1000);
}

TEST_F(TimerTest, FiresEveryIntervalInTheOrderOfItsMoments) {
  LoggedTimer("Fast", 30);
  LoggedTimer("Slow", 50);
  // The split at 99 shows that counts carry over between calls and that a firing due exactly at
  // the new time, Slow@100, is included.
  backend_.AdvanceTime(99);
  backend_.AdvanceTime(1);
  EXPECT_EQ(log_.lines, (Lines{"Fast@30", "Slow@50", "Fast@60", "Fast@90", "Slow@100"}));
}

TEST_F(TimerTest, TimersDueAtTheSameMomentFireInTheOrderTheyStarted) {
  TTimer& first = LoggedTimer("First", 100);
  LoggedTimer("Second", 100);
  first.SetEnabled(false);
  first.SetEnabled(true);  // now started after Second
  backend_.AdvanceTime(200);
  EXPECT_EQ(log_.lines, (Lines{"Second@100", "First@100", "Second@200", "First@200"}));
}

TEST_F(TimerTest, DoesNotFireWhileDisabledOrWithoutAPositiveInterval) {
  const struct {
    const char* name;
    std::function<void(TTimer&)> change;
  } cases[] = {
      {"disabled", [](TTimer& t) { t.SetEnabled(false); }},
      {"interval 0", [](TTimer& t) { t.SetInterval(0); }},
      {"negative interval", [](TTimer& t) { t.SetInterval(-100); }},
      {"handler removed", [](TTimer& t) { t.SetOnTimer({}); }},
  };
  for (const auto& c : cases) {
    TTimer& timer = LoggedTimer(c.name, 100);
    c.change(timer);
    backend_.AdvanceTime(1000);
    EXPECT_TRUE(log_.lines.empty()) << c.name;
    delete &timer;
  }
}

TEST_F(TimerTest, EnablingOrChangingTheIntervalStartsTheCountFromThen) {
  const struct {
    const char* name;
    std::function<void(TTimer&)> change;  // at 60 ms
    Lines fired;                          // by 260 ms
  } cases[] = {
      {"re-enabled",
       [](TTimer& t) {
         t.SetEnabled(false);
         t.SetEnabled(true);
       },
       {"Timer@160", "Timer@260"}},
      {"interval changed",
       [](TTimer& t) { t.SetInterval(50); },
       {"Timer@110", "Timer@160", "Timer@210", "Timer@260"}},
      {"same interval", [](TTimer& t) { t.SetInterval(100); }, {"Timer@100", "Timer@200"}},
  };
  for (const auto& c : cases) {
    // The clock runs on from case to case, so each starts with an empty log and its own zero: the
    // second case begins 260 ms after the first.
    log_.lines.clear();
    log_.since = backend_.Now();
    TTimer& timer = LoggedTimer("Timer", 100);
    backend_.AdvanceTime(60);
    // At 60 ms a restart puts the next firing at 60 + 100 = 160, and a new interval of 50 puts it
    // at 110. Setting the interval it already has does not restart the count, so the firings stay
    // at 100 and 200.
    c.change(timer);
    backend_.AdvanceTime(200);
    EXPECT_EQ(log_.lines, c.fired) << c.name;
    // Freed before the next case, since its owner, the application, lives on and the timer would
    // keep firing into the log.
    delete &timer;
  }
}

TEST_F(TimerTest, AHandlerThatDisablesItsTimerFiresOnce) {
  LoggedTimer("Once", 100);
  log_.then = [](TTimer& timer) { timer.SetEnabled(false); };
  backend_.AdvanceTime(1000);
  EXPECT_EQ(log_.lines, (Lines{"Once@100"}));
}

TEST_F(TimerTest, AHandlerMayFreeItsOwnTimerWhileOthersGoOn) {
  LoggedTimer("Other", 100);
  TTimer& doomed = LoggedTimer("Doomed", 100);
  log_.then = [&](TTimer& timer) {
    // Both timers are due at the same moment and Other started first. Doomed is logged before it
    // is deleted, then leaves the application's components, and Other goes on to 300.
    if (&timer == &doomed) delete &timer;
  };
  backend_.AdvanceTime(300);
  EXPECT_EQ(log_.lines, (Lines{"Other@100", "Doomed@100", "Other@200", "Other@300"}));
  EXPECT_EQ(Application->FindComponent("Doomed"), nullptr);
}

TEST_F(TimerTest, AFreedTimerNoLongerFires) {
  delete &LoggedTimer("Freed", 100);
  backend_.AdvanceTime(1000);
  EXPECT_TRUE(log_.lines.empty());
}

TEST_F(TimerTest, AnExceptionOfTheHandlerIsShownAndTheTimerGoesOn) {
  LoggedTimer("Failing", 100);
  // TickLog writes the line before it calls this, so two firings leave two lines and two error
  // boxes.
  log_.then = [](TTimer&) { throw Exception("The clock broke"); };
  backend_.AdvanceTime(200);
  EXPECT_EQ(log_.lines, (Lines{"Failing@100", "Failing@200"}));
  const headless::ShownBox error{headless::BoxKind::Error, "The clock broke"};
  EXPECT_EQ(backend_.ShownBoxes(), (std::vector<headless::ShownBox>{error, error}));
}

TEST_F(TimerTest, TimeCannotGoBack) { EXPECT_THROW(backend_.AdvanceTime(-1), std::logic_error); }

// A form whose description creates a timer and wires its handler.
class TTimerForm : public TForm {
  FORMLIB_CLASS_INFO
  FORMLIB_PUBLISHED_METHODS(TTimerForm)

 public:
  using TForm::TForm;

  FORMLIB_METHOD(Tick, TObject* sender);

  int ticks = 0;
};

const ClassInfo& TTimerForm::StaticClassType() {
  // The published methods are passed on so that the description can name Tick as a handler.
  static const ClassInfo info("TTimerForm", &TForm::StaticClassType(), {}, &PublishedMethods());
  return info;
}

void TTimerForm::Tick(TObject*) { ++ticks; }

TEST_F(TimerTest, ADescriptionSetsTheIntervalTheHandlerAndEnabled) {
  auto& form = *new TTimerForm(Application);
  ReadFormDescription(form, R"(Main: TTimerForm {
  Running: TTimer {
    Interval = 250
    OnTimer = Tick
  }
  Stopped: TTimer {
    Enabled = false
    OnTimer = Tick
  }
}
)",
                      "Timer.form");
  auto& stopped = static_cast<TTimer&>(*form.FindComponent("Stopped"));
  EXPECT_FALSE(stopped.Enabled());
  backend_.AdvanceTime(1000);
  // Running fires at 250, 500, 750 and 1000. Stopped keeps the default interval of 1000 ms and has
  // the same handler, so it would make the count 5 if Enabled were ignored.
  EXPECT_EQ(form.ticks, 4);
}

}  // namespace
}  // namespace formlib
