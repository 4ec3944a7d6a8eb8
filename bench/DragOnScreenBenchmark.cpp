// Drag steps as a user feels them: the whole program on an X server (Qt's xcb platform), every
// press, move and key handed to its windows through Qt's own delivery (ScreenInput.h), and
// every step ending when its repaint has reached the server. Form1 holds its own controls,
// 100 small labels in view and 10 or 10,000 more out of view (OnScreenProgram.h); the
// selections are made as a user makes them, in pick mode.
//
// Cases, each on both forms:
//   GroupStep         a step of a drag of the 100 labels in view, all selected, pressed on the
//                     first of them (focused)
//   GroupUndo         Ctrl+Z after a drag of those labels by a pixel, then Ctrl+Y, Ctrl+Z,
//                     Ctrl+Shift+Z, in turn
//   SingleStepButton  a step of a drag of Button2 (a windowed control), selected alone
//   SingleStepLabel   a step of a drag of the first label in view, selected alone
//   HandleStep        a step of a drag of Button2's bottom-right black grab handle
//   PickHover         in pick mode, a move of the pointer from one label in view to another,
//                     Button2 selected
// A step moves the pointer a pixel down and right of the press, the next one back.
//
// Each case but PickHover has a floor: the same input given to a plain QWidget window of Form1's
// client size that holds only plain copies of what the step moves (100 QLabels, one QPushButton
// or one QLabel) and moves them with move() (OnScreenFloor.h). HandleStep's floor is Button2's
// copy moved by a pixel. The program's turns and the floor's run in the same process, one after
// the other (program, floor, program, floor...), so that the machine's load falls on both
// alike; a turn is one drag (or one series of keys) of 4 steps, pressed before and released
// after, and only its steps are timed, in processor time of this process.
//
// Under `valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no` the steps' own
// instructions are counted (InstructionCount.h): the program's in the first half of a case's
// turns, the floor's in the second, each written as "<case>/<labels>/<side> units=<steps>";
// scripts/bench-drag-screen.sh --instructions prints their ratios.
//
// Every case runs once per round, five rounds unless --rounds=N says otherwise, the two forms
// in turn first (a program is started for each change of form), and the summary takes the
// median of the rounds. A round of a case runs turns until the program's steps have taken half
// a second, unless --turns=N fixes their number.

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "GoalReport.h"
#include "InstructionCount.h"
#include "OnScreenFloor.h"
#include "OnScreenProgram.h"
#include "ScreenInput.h"
#include "WidgetPeer.h"
#include "editor/readout/Readout.h"

namespace {

constexpr int kSmallerForm = 10;
constexpr int kLargerForm = 10000;
constexpr int kFormSizes[] = {kSmallerForm, kLargerForm};
constexpr int kFormSizesReversed[] = {kLargerForm, kSmallerForm};
// A multiple of four, so that every turn ends where it began; short, so that the program's
// turns and the floor's alternate often enough for a change of load to fall on both.
constexpr int kStepsPerTurn = 4;
constexpr int kDefaultRounds = 5;
constexpr double kGoalAgainstFloor = 2.0;
constexpr double kGoalLargerAgainstSmaller = 1.2;

// A round of a case runs turns until the program's steps have taken this much processor time in
// all, unless --turns fixes the count.
constexpr double kProgramSecondsPerRound = 0.5;
int turns_per_round = 0;
int rounds = kDefaultRounds;

enum class Case { PickHover, SingleStepButton, HandleStep, SingleStepLabel, GroupStep, GroupUndo };

struct CaseName {
  Case kind;
  const char* name;
};
// In the order they run on each form.
constexpr CaseName kCases[] = {
    {Case::PickHover, "PickHover"},   {Case::SingleStepButton, "SingleStepButton"},
    {Case::HandleStep, "HandleStep"}, {Case::SingleStepLabel, "SingleStepLabel"},
    {Case::GroupStep, "GroupStep"},   {Case::GroupUndo, "GroupUndo"},
};

// One program at a time (the form library has one application); a case on the other form
// replaces it.
std::unique_ptr<OnScreenProgram> running_program;

OnScreenProgram& ProgramWith(int labels_out_of_view) {
  if (!running_program || running_program->LabelsOutOfView() != labels_out_of_view) {
    running_program.reset();
    running_program = std::make_unique<OnScreenProgram>(labels_out_of_view);
  }
  return *running_program;
}

double ProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// What a user does in a window, turn by turn: what starts a turn, each step, what ends it.
struct Gesture {
  QWindow* window = nullptr;
  std::function<void()> begin = [] {};
  std::function<void(int step)> step;
  std::function<void()> end = [] {};
};

constexpr QPoint kStepWay{1, 1};

// Pressed at `grip` (in the window), then a pixel down and right and back, step by step.
Gesture DragGesture(QWindow& window, QPoint grip) {
  return {&window, [&window, grip] { screen_input::Press(window, grip); },
          [&window, grip](int step) {
            screen_input::Move(window, step % 2 == 0 ? grip + kStepWay : grip);
          },
          [&window, grip] { screen_input::Release(window, grip); }};
}

// No button held: from `from` to `to` and back, step by step.
Gesture HoverGesture(QWindow& window, QPoint from, QPoint to) {
  return {&window, [&window, from] { screen_input::Move(window, from); },
          [&window, from, to](int step) { screen_input::Move(window, step % 2 == 0 ? to : from); },
          [] {}};
}

// Undo, redo, undo, redo with the other key, in turn.
Gesture UndoGesture(QWindow& window) {
  return {&window, [] {},
          [&window](int step) {
            switch (step % 4) {
              case 0:
              case 2:
                screen_input::Key(window, Qt::Key_Z, Qt::ControlModifier);
                break;
              case 1:
                screen_input::Key(window, Qt::Key_Y, Qt::ControlModifier);
                break;
              default:
                screen_input::Key(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            }
          },
          [] {}};
}

// A drag of a pixel down and right that ends there: the step Ctrl+Z takes back.
void DragByAPixel(QWindow& window, QPoint grip) {
  screen_input::Press(window, grip);
  screen_input::Move(window, grip + kStepWay);
  screen_input::Release(window, grip + kStepWay);
  screen_input::Settle();
}

// Whether what a side shows after `steps` steps of a turn is what it must be.
using ShowsSteps = std::function<bool(int steps)>;

// The places of `rectangles` after `steps` steps that each move them by kStepWay and back,
// starting `first_way` out (0: at rest, 1: moved).
bool MovedBy(const std::vector<QRect>& now, const std::vector<QRect>& at_rest, int steps,
             int first_way = 0) {
  const int out = (first_way + steps) % 2;
  for (size_t i = 0; i < now.size(); ++i) {
    if (now[i] != at_rest[i].translated(kStepWay * out)) return false;
  }
  return now.size() == at_rest.size();
}

// Starts a turn and takes three steps; checks after each that `shows` holds and that the
// window's pixels on the server change with every step and come back with every second one.
// Each look waits for the readout, which a drag refreshes once a frame, to show the step.
void CheckTurn(const Gesture& gesture, const ShowsSteps& shows, const std::string& what) {
  gesture.begin();
  screen_input::Settle();
  std::vector<QImage> shown;
  for (int step = 0; step < 3; ++step) {
    gesture.step(step);
    QTest::qWait(2 * Readout::kFrameMs);
    screen_input::Settle();
    if (!shows(step + 1)) {
      gesture.end();
      screen_input::Settle();
      throw std::runtime_error(what + ": step " + std::to_string(step + 1) + " moved wrongly");
    }
    shown.push_back(screen_input::Shown(*gesture.window));
  }
  gesture.step(3);
  gesture.end();
  screen_input::Settle();
  if (shown[0] == shown[1]) throw std::runtime_error(what + ": a step changed no pixel");
  if (shown[0] != shown[2]) throw std::runtime_error(what + ": two steps changed the pixels");
}

// Selects `controls` of Form1 as a user does: pick mode (Ctrl+Shift+C), a plain click on the
// last one, which selects it alone and ends pick mode; for more, pick mode again, a Ctrl+click
// on each other one from the last but one to the first, which is then focused, and Escape.
void SelectThroughUserInterface(const std::vector<const formlib::TControl*>& controls) {
  QWindow& window = OnScreenProgram::Form1Window();
  const auto pick_mode = [&window] {
    screen_input::Key(window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    screen_input::Settle();
  };
  pick_mode();
  screen_input::Click(window, OnScreenProgram::CentreInWindow(*controls.back()));
  if (controls.size() == 1) return;
  pick_mode();
  for (size_t i = controls.size() - 1; i-- > 0;) {
    screen_input::Click(window, OnScreenProgram::CentreInWindow(*controls[i]), Qt::ControlModifier);
  }
  screen_input::Key(window, Qt::Key_Escape);
  screen_input::Settle();
}

// The widget of the black grab handle at `control`'s bottom-right corner: the 4x4 child of
// Form1's client area named BR that the editor places there.
QWidget& BottomRightHandle(const formlib::TControl& control) {
  const QRect bounds = OnScreenProgram::BoundsOf(control);
  const QRect handle(bounds.left() + bounds.width() - 2, bounds.top() + bounds.height() - 2, 4, 4);
  for (QWidget* child :
       OnScreenProgram::Form1Client().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const formlib::TControl* owner = formlib::qt::WidgetPeer::ControlOf(child);
    if (child->isVisible() && child->geometry() == handle && owner && owner->Name() == "BR") {
      return *child;
    }
  }
  throw std::runtime_error("no black grab handle at the bottom-right corner of " + control.Name());
}

// Where a floor window of `size` goes: beside the program's windows, covering none of them.
QPoint FloorPlace(QSize size) {
  QRect taken = OnScreenProgram::Form1Window().frameGeometry();
  for (const QWindow* window : OnScreenProgram::OtherWindows()) taken |= window->frameGeometry();
  const QRect screen = OnScreenProgram::Form1Window().screen()->geometry();
  for (const QPoint place :
       {QPoint(taken.right() + 9, screen.top()), QPoint(screen.left(), taken.bottom() + 9)}) {
    if (screen.contains(QRect(place, size))) return place;
  }
  throw std::runtime_error("the screen has no room for the floor beside the program's windows");
}

// A case's two sides, checked, and what puts the program back as the next case expects.
struct Comparison {
  Gesture program;
  std::unique_ptr<OnScreenFloor> floor;  // none for PickHover
  Gesture floor_gesture;
  std::function<void()> finish = [] {};
};

std::unique_ptr<OnScreenFloor> NewFloor() {
  QWidget& client = OnScreenProgram::Form1Client();
  return std::make_unique<OnScreenFloor>(client.size(), FloorPlace(client.size()), client.font());
}

std::vector<QRect> BoundsOf(const std::vector<const formlib::TControl*>& controls) {
  std::vector<QRect> bounds;
  for (const formlib::TControl* control : controls) {
    bounds.push_back(OnScreenProgram::BoundsOf(*control));
  }
  return bounds;
}

std::vector<QRect> PlacesOf(const OnScreenFloor& floor, int count) {
  std::vector<QRect> places;
  for (int i = 0; i < count; ++i) places.push_back(floor.PlaceOf(i));
  return places;
}

// The floor's side of a drag of its widgets, gripped where the program's side is, checked.
Gesture CheckedFloorDrag(OnScreenFloor& floor, QPoint client_grip, int widgets,
                         const std::string& what) {
  floor.ShowOnScreen();
  const std::vector<QRect> at_rest = PlacesOf(floor, widgets);
  Gesture gesture = DragGesture(floor.Window(), client_grip);
  CheckTurn(
      gesture, [&](int steps) { return MovedBy(PlacesOf(floor, widgets), at_rest, steps); },
      what + " (floor)");
  return gesture;
}

// The program's side of a drag of `moved` pressed at `grip` in Form1's window, checked.
Gesture CheckedProgramDrag(QPoint grip, const std::vector<const formlib::TControl*>& moved,
                           const std::string& what) {
  const std::vector<QRect> at_rest = BoundsOf(moved);
  Gesture gesture = DragGesture(OnScreenProgram::Form1Window(), grip);
  CheckTurn(
      gesture, [&](int steps) { return MovedBy(BoundsOf(moved), at_rest, steps); }, what);
  return gesture;
}

std::vector<const formlib::TControl*> LabelsInView(const OnScreenProgram& program) {
  std::vector<const formlib::TControl*> labels;
  for (int i = 0; i < OnScreenProgram::kLabelsInView; ++i) {
    labels.push_back(&program.LabelInView(i));
  }
  return labels;
}

Comparison PrepareGroup(OnScreenProgram& program, bool undo, const std::string& what) {
  const std::vector<const formlib::TControl*> labels = LabelsInView(program);
  SelectThroughUserInterface(labels);
  const QPoint grip = OnScreenProgram::BoundsOf(*labels.front()).center();
  Comparison comparison;
  comparison.floor = NewFloor();
  for (const formlib::TControl* label : labels) {
    comparison.floor->AddLabel(OnScreenProgram::BoundsOf(*label),
                               QString::fromStdString(label->Caption()));
  }
  const int count = static_cast<int>(labels.size());
  if (!undo) {
    comparison.program = CheckedProgramDrag(OnScreenProgram::InWindow(grip), labels, what);
    comparison.floor_gesture = CheckedFloorDrag(*comparison.floor, grip, count, what);
    return comparison;
  }
  QWindow& window = OnScreenProgram::Form1Window();
  const std::vector<QRect> at_rest = BoundsOf(labels);
  DragByAPixel(window, OnScreenProgram::InWindow(grip));
  comparison.program = UndoGesture(window);
  CheckTurn(
      comparison.program, [&](int steps) { return MovedBy(BoundsOf(labels), at_rest, steps, 1); },
      what);
  OnScreenFloor& floor = *comparison.floor;
  floor.ShowOnScreen();
  const std::vector<QRect> floor_at_rest = PlacesOf(floor, count);
  DragByAPixel(floor.Window(), grip);
  comparison.floor_gesture = UndoGesture(floor.Window());
  CheckTurn(
      comparison.floor_gesture,
      [&](int steps) { return MovedBy(PlacesOf(floor, count), floor_at_rest, steps, 1); },
      what + " (floor)");
  // The labels home again, for the next case.
  comparison.finish = [labels, at_rest, &window, what] {
    screen_input::Key(window, Qt::Key_Z, Qt::ControlModifier);
    screen_input::Settle();
    if (BoundsOf(labels) != at_rest) throw std::runtime_error(what + ": the last undo failed");
  };
  return comparison;
}

Comparison PrepareSingle(const formlib::TControl& control, bool handle, const std::string& what) {
  SelectThroughUserInterface({&control});
  const QRect bounds = OnScreenProgram::BoundsOf(control);
  Comparison comparison;
  if (handle) {
    QWidget& grabbed = BottomRightHandle(control);
    // The pointer becomes the control's corner: pressed on the corner itself, each step out
    // grows the control by a pixel each way.
    const QPoint grip = grabbed.geometry().topLeft() + QPoint(2, 2);
    const QRect at_rest = bounds;
    comparison.program =
        DragGesture(OnScreenProgram::Form1Window(), OnScreenProgram::InWindow(grip));
    CheckTurn(
        comparison.program,
        [&](int steps) {
          const QPoint way = kStepWay * (steps % 2);
          return OnScreenProgram::BoundsOf(control) ==
                 QRect(at_rest.topLeft(), at_rest.size() + QSize(way.x(), way.y()));
        },
        what);
  } else {
    comparison.program =
        CheckedProgramDrag(OnScreenProgram::InWindow(bounds.center()), {&control}, what);
  }
  comparison.floor = NewFloor();
  const QString caption = QString::fromStdString(control.Caption());
  if (dynamic_cast<const formlib::TLabel*>(&control)) {
    comparison.floor->AddLabel(bounds, caption);
  } else {
    comparison.floor->AddButton(bounds, caption);
  }
  comparison.floor_gesture = CheckedFloorDrag(*comparison.floor, bounds.center(), 1, what);
  return comparison;
}

Comparison PreparePickHover(OnScreenProgram& program, const std::string& what) {
  // The same selection every time: the marks of a larger one are painted with each move.
  SelectThroughUserInterface({Form1->Button2});
  QWindow& window = OnScreenProgram::Form1Window();
  screen_input::Key(window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  screen_input::Settle();
  Comparison comparison;
  comparison.program = HoverGesture(window, OnScreenProgram::CentreInWindow(program.LabelInView(0)),
                                    OnScreenProgram::CentreInWindow(program.LabelInView(1)));
  comparison.finish = [&window] {
    screen_input::Key(window, Qt::Key_Escape);
    screen_input::Settle();
  };
  CheckTurn(
      comparison.program, [](int) { return true; }, what);
  return comparison;
}

Comparison Prepare(OnScreenProgram& program, Case kind, const std::string& what) {
  switch (kind) {
    case Case::PickHover:
      return PreparePickHover(program, what);
    case Case::SingleStepButton:
      return PrepareSingle(*Form1->Button2, false, what);
    case Case::HandleStep:
      return PrepareSingle(*Form1->Button2, true, what);
    case Case::SingleStepLabel:
      return PrepareSingle(program.LabelInView(0), false, what);
    case Case::GroupStep:
      return PrepareGroup(program, false, what);
    case Case::GroupUndo:
      return PrepareGroup(program, true, what);
  }
  throw std::logic_error("an unknown case");
}

// One turn of `gesture`: its start, kStepsPerTurn steps each settled, its end; returns the
// processor seconds of the steps alone, which `count`, if any, counts.
double TimedTurn(const Gesture& gesture, InstructionCount* count) {
  gesture.begin();
  screen_input::Settle();
  const double started = ProcessorSeconds();
  {
    const InstructionCount::Scope counted(count, kStepsPerTurn);
    for (int step = 0; step < kStepsPerTurn; ++step) {
      gesture.step(step);
      screen_input::Settle();
    }
  }
  const double spent = ProcessorSeconds() - started;
  gesture.end();
  screen_input::Settle();
  return spent;
}

// An iteration is a turn of the program and then, where the case has one, a turn of the floor;
// its time is the program's per step.
void RunCase(benchmark::State& state, Case kind, const std::string& name) {
  try {
    const int labels = static_cast<int>(state.range(0));
    const std::string what = name + "/" + std::to_string(labels);
    OnScreenProgram& program = ProgramWith(labels);
    Comparison comparison = Prepare(program, kind, what);
    // Warm: the first turn of each side after the set-up pays for its caches.
    TimedTurn(comparison.program, nullptr);
    if (comparison.floor) TimedTurn(comparison.floor_gesture, nullptr);

    std::optional<InstructionCount> count;
    count.emplace(what + "/program");
    double program_seconds = 0;
    double floor_seconds = 0;
    int64_t turns = 0;
    for (auto _ : state) {
      const bool floor_counted = comparison.floor && turns >= state.max_iterations / 2;
      if (floor_counted && turns == state.max_iterations / 2) {
        count.reset();
        count.emplace(what + "/floor");
      }
      const double program_turn = TimedTurn(comparison.program, floor_counted ? nullptr : &*count);
      program_seconds += program_turn;
      if (comparison.floor) {
        floor_seconds += TimedTurn(comparison.floor_gesture, floor_counted ? &*count : nullptr);
      }
      ++turns;
      state.SetIterationTime(program_turn / kStepsPerTurn);
    }
    count.reset();
    comparison.floor.reset();
    comparison.finish();
    program.ThrowOnBox(what);
    if (floor_seconds > 0) {
      state.counters["floor_us"] = floor_seconds * 1e6 / static_cast<double>(turns * kStepsPerTurn);
      state.counters["ratio"] = program_seconds / floor_seconds;
    }
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

// Every case once per round, on one form and then the other, the forms in turn first, so that
// a change of the machine's load over the run falls on both forms alike.
void RegisterCases() {
  for (int round = 0; round < rounds; ++round) {
    for (const int size : round % 2 == 0 ? kFormSizes : kFormSizesReversed) {
      for (const CaseName& named : kCases) {
        benchmark::internal::Benchmark* registered =
            benchmark::RegisterBenchmark(named.name, RunCase, named.kind, std::string(named.name))
                ->Arg(size)
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond);
        // An iteration's time is per step, a sixteenth of its turn's.
        if (turns_per_round > 0) {
          registered->Iterations(turns_per_round);
        } else {
          registered->MinTime(kProgramSecondsPerRound / kStepsPerTurn);
        }
      }
    }
  }
}

// The console table, then one line per goal.
class GoalReporter : public benchmark::ConsoleReporter {
 public:
  GoalReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const Key key{run.run_name.function_name, std::stoi(run.run_name.args)};
      Figures& figures = figures_[key];
      figures.program.push_back(run.GetAdjustedRealTime());
      if (const auto floor = run.counters.find("floor_us"); floor != run.counters.end()) {
        figures.floor.push_back(floor->second.value);
        figures.ratio.push_back(run.counters.at("ratio").value);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    std::ostream& out = GetOutputStream();
    out << "\nProcessor time per step (microseconds), the median of the rounds; the ratio is "
           "the median of each round's program against floor.\n"
        << Printed("%-18s %7s %10s %10s %7s\n", "case", "labels", "program", "floor", "ratio");
    for (const CaseName& named : kCases) {
      for (const int size : kFormSizes) {
        const auto found = figures_.find({named.name, size});
        if (found == figures_.end()) continue;
        const Figures& figures = found->second;
        out << Printed(
            "%-18s %7d %10.1f %10s %7s\n", named.name, size, MedianOf(figures.program),
            figures.floor.empty() ? "-" : Printed("%.1f", MedianOf(figures.floor)).c_str(),
            figures.ratio.empty() ? "-" : Printed("%.2f", MedianOf(figures.ratio)).c_str());
      }
    }
    out << "\nGoals (processor time):\n";
    for (const CaseName& named : kCases) {
      for (const int size : kFormSizes) {
        const auto found = figures_.find({named.name, size});
        if (found == figures_.end() || found->second.ratio.empty()) continue;
        PrintGoal(out, Printed("%s/%d against its floor", named.name, size),
                  MedianOf(found->second.ratio), kGoalAgainstFloor);
      }
      const auto smaller = figures_.find({named.name, kSmallerForm});
      const auto larger = figures_.find({named.name, kLargerForm});
      if (smaller == figures_.end() || larger == figures_.end()) continue;
      PrintGoal(out, Printed("%s/%d against /%d", named.name, kLargerForm, kSmallerForm),
                MedianOf(larger->second.program) / MedianOf(smaller->second.program),
                kGoalLargerAgainstSmaller);
      // The floors are the same on both forms: their ratios compare the forms under the load
      // each met.
      if (!smaller->second.ratio.empty() && !larger->second.ratio.empty()) {
        out << Printed("  %-40s %8.2fx  (for comparison: the ratios to the floors)\n", "",
                       MedianOf(larger->second.ratio) / MedianOf(smaller->second.ratio));
      }
    }
    out << "\nThe same goals in instructions: scripts/bench-drag-screen.sh --instructions\n";
    out.flush();
  }

 private:
  using Key = std::pair<std::string, int>;
  struct Figures {
    std::vector<double> program;
    std::vector<double> floor;
    std::vector<double> ratio;
  };

  static void PrintGoal(std::ostream& out, const std::string& what, double ratio, double goal) {
    out << Printed("  %-40s %8.2fx  goal <= %.1fx  %s\n", what.c_str(), ratio, goal,
                   PassOrFail(ratio, goal));
  }

  std::map<Key, Figures> figures_;
};

// Takes --turns=N and --rounds=N out of the arguments.
std::vector<char*> BenchmarkArguments(int argc, char** argv) {
  std::vector<char*> arguments{argv[0]};
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.rfind("--turns=", 0) == 0) {
      turns_per_round = std::stoi(argument.substr(8));
      if (turns_per_round < 2) throw std::invalid_argument("--turns must be at least 2");
    } else if (argument.rfind("--rounds=", 0) == 0) {
      rounds = std::stoi(argument.substr(9));
      if (rounds < 1) throw std::invalid_argument("--rounds must be at least 1");
    } else {
      arguments.push_back(argv[i]);
    }
  }
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  // The bench measures what a user feels on an X server: Qt's xcb platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication qt_application(argc, argv);
  if (QGuiApplication::platformName() != "xcb") {
    std::fprintf(stderr, "bench_drag_screen: needs an X server (QT_QPA_PLATFORM=xcb)\n");
    return 1;
  }
  std::vector<char*> arguments = BenchmarkArguments(argc, argv);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  RegisterCases();
  GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  running_program.reset();
  return 0;
}
