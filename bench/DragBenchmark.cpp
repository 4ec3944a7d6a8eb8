// One drag step of a selected control (Button2) and one of its bottom-right grab handle, through
// the program and the real Qt backend, on Form1 grown by 10, 1,000 and 10,000 labels; the same
// steps in plain Qt with one widget per label (PlainQtFloor: a window holding a QLabel per added
// label and copies of the dragged widgets, which take the same geometries with setGeometry); and
// the press that starts a drag, which indexes the lines of the pressed control's siblings for
// the alignment guides, on forms of up to 100,000 labels. The program's labels have no widget:
// their parent paints them. Every step, the program's and the floor's, ends by processing Qt's
// posted events, so that the native work a step causes (the repaint of what moved) is counted.
// A step moves the pointer one pixel down and right of the press, the next one back, so that the
// form does not drift; a benchmark's steps are one drag, pressed before they start and released
// after.
//
// Each case runs on its own: the program's steps are not interleaved with its floor, whose 10,000
// widgets would evict the program's data from the caches and slow its next turn, nor with the
// presses, which walk every sibling. The cost is that cases run seconds apart, under whatever
// load the machine has then; the ratios between them are steadier in instructions, which
// scripts/bench-drag-instructions.sh counts with callgrind (see InstructionCount.h).
//
// A step with the guides on (Ctrl held) is timed beside the same step without, in turns within
// one drag: Button2 is placed with its left edge on PageControl1's right edge and far from every
// other line, so that each step snaps back onto that edge, shows the guide, and moves only down
// and up.
//
// Showing the editor (its catalogue, eight handles and their widgets) is timed on the same forms.
//
// In pick mode, a move of the pointer over Form1 is a Qt mouse event sent to Form1's window,
// which the backend hands to the application's mouse preview: it finds the added label under
// the pointer through Form1's index of its labels, outlines it and tags it. PickHover moves
// between AddedLabel1 and AddedLabel2, so that every move outlines the other label;
// PickHoverSame moves by a pixel on AddedLabel1, so that the outline stays.
//
// GroupStep drags AddedLabel1 with the first 100 added labels selected, AddedLabel1 focused
// (its black handles) and the 99 others with hollow handles: a step moves all 100 labels and
// 800 handles. GroupStepSingle is the same drag with AddedLabel1 alone selected. The press goes
// to Form1, as over a label on a screen, and the label then holds the capture. Both run on forms
// of 100 and 10,000 labels: the form of 10 has too few labels to select 100.
//
// The goals: a step on the largest form at most 1.2 times one on the smallest; on the largest
// form a step at most 0.2 times its floor; a step with the guides on at most 1.5 times one
// without; showing the editor for 10,000 controls at most 12 times showing it for 1,000; a move
// in pick mode on the largest form at most 1.2 times one on the smallest; a group step at most
// 100 times a single label's step on the same form, and a group step on 10,000 labels at most
// 1.2 times one on 100. A summary after the usual table gives the ratios and whether each goal
// is met, on processor time: nothing here waits, so the processor time is the work, and on a
// machine shared with other jobs it is far steadier than the wall time.
//
// In the table, the Time of a step, a move or a press is its processor time, and wall_us its
// wall time; for GuidesStep, plain_cpu_us and cpu_ratio give the step without Ctrl beside it.

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointF>
#include <QRect>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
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
#include "PlainQtFloor.h"
#include "QtProgram.h"

namespace {

constexpr int kFormSizes[] = {10, 1000, 10000};
// The group steps select 100 added labels, which the form of 10 does not have.
constexpr int kSelectedLabels = 100;
constexpr int kGroupFormSizes[] = {100, 10000};
constexpr int kSmallestGroupForm = 100;
// Every form a case runs on, smallest first, so that each is built once.
constexpr int kAllFormSizes[] = {10, 100, 1000, 10000};
// The press indexes every sibling; it is timed on one form larger still, to show how it grows.
constexpr int kLargestPressForm = 100000;
constexpr int kSmallestForm = 10;
constexpr int kLargestForm = 10000;
constexpr int kShowFewer = 1000;
constexpr int kShowMore = 10000;
constexpr double kGoalLargestAgainstSmallest = 1.2;
// On the largest form; the smaller ones' ratios are shown for comparison.
constexpr double kGoalAgainstFloor = 0.2;
constexpr double kGoalGuidesAgainstPlain = 1.5;
constexpr double kGoalShowMoreAgainstFewer = 12.0;
// A step of the selected labels against one of a single selected label, on the same form.
constexpr double kGoalGroupAgainstSingle = kSelectedLabels;
constexpr int kEditorShows = 5;
// Steps per turn: even, so that each turn ends where it began.
constexpr int kStepsPerTurn = 16;
// Before a case is timed, it runs this long untimed, so that it does not pay for the caches the
// case before it left.
constexpr double kWarmUpSeconds = 0.1;

enum class Dragged { Control, Handle };

// No key held: the drag follows the pointer to the pixel. Ctrl held: it snaps.
constexpr formlib::TShiftState kPlain = 0;
constexpr formlib::TShiftState kSnapping = formlib::ssCtrl;

// Where Button2 stands for the steps with the guides on: its left edge on PageControl1's right
// edge (489), every other line of it at least 8 pixels from any line of Form1 and the labels.
constexpr formlib::TPoint kGuidedPlace{489, 340};

// One program at a time (the form library has one application); a benchmark for another form
// size replaces it. The benchmarks are registered form by form, so each form is built once.
std::unique_ptr<QtProgram> running_program;

QtProgram& ProgramWith(int added_labels) {
  if (!running_program || running_program->AddedLabels() != added_labels) {
    running_program.reset();
    running_program = std::make_unique<QtProgram>(added_labels);
  }
  return *running_program;
}

// What receives a drag's input: the dragged control, whose client area follows the pointer, or
// the form a dragged label lies on, as for a label on a screen, which stays where it is.
enum class Receiver { Dragged, Parent };

// A left-button drag through `receiver`, pressed at `grip` (its client coordinates) for the
// drag's lifetime. The pointer goes one pixel down and right of the press and back, step by
// step. Coordinates are the pointer's in the receiver's client area: the way out is grip + 1,
// and the way back grip - 1 where the receiver follows the pointer, grip where it stays. The
// drag ends where it began.
class Drag {
 public:
  Drag(formlib::TControl& receiver, formlib::TPoint grip, Receiver kind = Receiver::Dragged)
      : receiver_(receiver), grip_(grip), way_back_(kind == Receiver::Dragged ? -1 : 0) {
    formlib::DispatchMouse(receiver_, formlib::MouseAction::Down, formlib::mbLeft, formlib::ssLeft,
                           grip_.x, grip_.y);
    QCoreApplication::processEvents();
  }
  ~Drag() {
    if (out_) Step(last_keys_);
    formlib::DispatchMouse(receiver_, formlib::MouseAction::Up, formlib::mbLeft, kPlain, grip_.x,
                           grip_.y);
    QCoreApplication::processEvents();
  }
  Drag(const Drag&) = delete;
  Drag& operator=(const Drag&) = delete;

  // One step, with the keys `keys` held.
  void Step(formlib::TShiftState keys) {
    last_keys_ = keys;
    const int offset = out_ ? way_back_ : 1;
    formlib::DispatchMouse(receiver_, formlib::MouseAction::Move, formlib::mbLeft,
                           keys | formlib::ssLeft, grip_.x + offset, grip_.y + offset);
    out_ = !out_;
  }

 private:
  formlib::TControl& receiver_;
  formlib::TPoint grip_;
  int way_back_;
  bool out_ = false;
  // The way back at the end is taken with them, so that it lands where the last way out began.
  formlib::TShiftState last_keys_ = kPlain;
};

std::unique_ptr<Drag> StartDrag(QtProgram& program, Dragged dragged) {
  if (dragged == Dragged::Control) {
    return std::make_unique<Drag>(*Form1->Button2, formlib::TPoint{10, 10});
  }
  return std::make_unique<Drag>(program.GrabHandle("BR"), formlib::TPoint{2, 2});
}

std::vector<QRect> Geometries(const std::vector<QWidget*>& widgets) {
  std::vector<QRect> geometries;
  geometries.reserve(widgets.size());
  for (const QWidget* widget : widgets) geometries.push_back(widget->geometry());
  return geometries;
}

// The native geometries of Button2 and its handles at rest and after one step out, as the
// program makes them. Checks that the step changes them and that the way back restores them.
struct StepGeometries {
  std::vector<QRect> at_rest;
  std::vector<QRect> stepped_out;
};

StepGeometries GeometriesOfOneStep(QtProgram& program, Dragged dragged, formlib::TShiftState keys) {
  const std::vector<QWidget*> widgets = program.DraggedWidgets();
  StepGeometries geometries{Geometries(widgets), {}};
  {
    const std::unique_ptr<Drag> drag = StartDrag(program, dragged);
    drag->Step(keys);
    QCoreApplication::processEvents();
    geometries.stepped_out = Geometries(widgets);
  }
  program.ThrowOnBox("a drag step");
  if (geometries.stepped_out == geometries.at_rest) {
    throw std::runtime_error("a drag step changed no native geometry");
  }
  if (Geometries(widgets) != geometries.at_rest) {
    throw std::runtime_error("a drag step and its way back did not restore the geometry");
  }
  return geometries;
}

void CheckEndedAtRest(QtProgram& program, const StepGeometries& geometries) {
  program.ThrowOnBox("the drag");
  if (Geometries(program.DraggedWidgets()) != geometries.at_rest) {
    throw std::runtime_error("the drag did not end where it began");
  }
}

// Processor and wall time, in seconds.
struct Cost {
  double processor = 0;
  double wall = 0;

  Cost& operator+=(const Cost& other) {
    processor += other.processor;
    wall += other.wall;
    return *this;
  }
};

class Stopwatch {
 public:
  Stopwatch() : started_(Now()) {}
  Cost Elapsed() const {
    const Cost now = Now();
    return {now.processor - started_.processor, now.wall - started_.wall};
  }

 private:
  static Cost Now() {
    timespec processor{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &processor);
    const auto wall = std::chrono::steady_clock::now().time_since_epoch();
    return {static_cast<double>(processor.tv_sec) + static_cast<double>(processor.tv_nsec) / 1e9,
            std::chrono::duration<double>(wall).count()};
  }

  Cost started_;
};

// kStepsPerTurn calls of `step`, each followed by processing Qt's posted events; `count`, if
// any, counts them.
template <typename Step>
Cost Turn(Step step, InstructionCount* count) {
  const Stopwatch stopwatch;
  {
    const InstructionCount::Scope counted(count, kStepsPerTurn);
    for (int done = 0; done < kStepsPerTurn; ++done) {
      step();
      QCoreApplication::processEvents();
    }
  }
  return stopwatch.Elapsed();
}

// kStepsPerTurn steps of `drag` with `keys` held.
Cost StepTurn(Drag& drag, formlib::TShiftState keys, InstructionCount* count) {
  return Turn([&] { drag.Step(keys); }, count);
}

// The same steps in plain Qt: the floor's copies take the geometries the program gave.
Cost FloorTurn(PlainQtFloor& floor, const StepGeometries& geometries, InstructionCount& count) {
  const Stopwatch stopwatch;
  {
    const InstructionCount::Scope counted(&count, kStepsPerTurn);
    for (int step = 0; step < kStepsPerTurn; ++step) {
      floor.Place(step % 2 ? geometries.at_rest : geometries.stepped_out);
      QCoreApplication::processEvents();
    }
  }
  return stopwatch.Elapsed();
}

// The processor and wall time of the turns of a step and, where one is compared with it, of the
// other step's turns.
struct TurnTotals {
  Cost measured;
  Cost compared;
  int64_t steps = 0;
};

// An iteration is one step of `measured_turn`; it runs a turn of it, and one of `compared_turn`
// if given, every kStepsPerTurn iterations.
TurnTotals TimeTurns(benchmark::State& state, const std::function<Cost()>& measured_turn,
                     const std::function<Cost()>& compared_turn = {}) {
  TurnTotals totals;
  Cost turn;
  for (auto _ : state) {
    if (totals.steps % kStepsPerTurn == 0) {
      turn = measured_turn();
      totals.measured += turn;
      if (compared_turn) totals.compared += compared_turn();
    }
    ++totals.steps;
    state.SetIterationTime(turn.processor / kStepsPerTurn);
  }
  return totals;
}

// Per step, in microseconds: `totals` counted in whole turns, since the last turn counts whole
// even when the benchmark stopped inside it.
double PerStep(const TurnTotals& totals) {
  const int64_t turns = (totals.steps + kStepsPerTurn - 1) / kStepsPerTurn;
  return 1e6 / static_cast<double>(turns * kStepsPerTurn);
}

// The program's steps, one drag with no key held.
void ProgramStep(benchmark::State& state, Dragged dragged, const std::string& name) {
  try {
    QtProgram& program = ProgramWith(static_cast<int>(state.range(0)));
    const StepGeometries geometries = GeometriesOfOneStep(program, dragged, kPlain);
    TurnTotals totals;
    {
      InstructionCount count(name);
      const std::unique_ptr<Drag> drag = StartDrag(program, dragged);
      totals = TimeTurns(state, [&] { return StepTurn(*drag, kPlain, &count); });
    }
    CheckEndedAtRest(program, geometries);
    state.counters["wall_us"] = totals.measured.wall * PerStep(totals);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

// The floor of the program's steps on the same form, with the program's windows idle beside it.
void FloorStep(benchmark::State& state, Dragged dragged, const std::string& name) {
  try {
    QtProgram& program = ProgramWith(static_cast<int>(state.range(0)));
    const StepGeometries geometries = GeometriesOfOneStep(program, dragged, kPlain);
    PlainQtFloor floor(*QtProgram::WidgetOf(*Form1), program.DraggedWidgets(),
                       program.AddedLabelBounds(), program.AddedLabelCaptions());
    QCoreApplication::processEvents();
    InstructionCount count(name);
    const TurnTotals totals = TimeTurns(state, [&] { return FloorTurn(floor, geometries, count); });
    state.counters["wall_us"] = totals.measured.wall * PerStep(totals);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

// Button2 at kGuidedPlace, its handles around it, for the scope's lifetime; then back.
class Button2AtGuidedPlace {
 public:
  Button2AtGuidedPlace() : home_(Place({kGuidedPlace.x, kGuidedPlace.y})) {}
  ~Button2AtGuidedPlace() { Place(home_); }
  Button2AtGuidedPlace(const Button2AtGuidedPlace&) = delete;
  Button2AtGuidedPlace& operator=(const Button2AtGuidedPlace&) = delete;

 private:
  // Puts Button2's top-left corner at `corner` and returns where it was.
  static formlib::TPoint Place(formlib::TPoint corner) {
    formlib::TButton& button = *Form1->Button2;
    const formlib::TPoint was{button.Left(), button.Top()};
    button.SetBounds(corner.x, corner.y, button.Width(), button.Height());
    ModifyConponentForm->PlaceGrabHandles();
    QCoreApplication::processEvents();
    return was;
  }

  formlib::TPoint home_;
};

// Checks that a step with Ctrl held shows the vertical guide and keeps Button2's left edge.
void CheckGuidedStep(QtProgram& program) {
  const std::unique_ptr<Drag> drag = StartDrag(program, Dragged::Control);
  drag->Step(kSnapping);
  if (!ModifyConponentForm->Tools().Drag().Guides().VerticalGuide().has_value() ||
      Form1->Button2->Left() != kGuidedPlace.x) {
    throw std::runtime_error("a step with Ctrl held did not snap to PageControl1");
  }
}

// Control steps with the guides on, in turns with the same steps without, in one drag at the
// same place.
void GuidesStepBesidePlain(benchmark::State& state, const std::string& name) {
  try {
    QtProgram& program = ProgramWith(static_cast<int>(state.range(0)));
    const Button2AtGuidedPlace placed;
    const StepGeometries geometries = GeometriesOfOneStep(program, Dragged::Control, kSnapping);
    CheckGuidedStep(program);
    TurnTotals totals;
    {
      InstructionCount count(name);
      const std::unique_ptr<Drag> drag = StartDrag(program, Dragged::Control);
      totals = TimeTurns(
          state, [&] { return StepTurn(*drag, kSnapping, &count); },
          [&] { return StepTurn(*drag, kPlain, nullptr); });
    }
    CheckEndedAtRest(program, geometries);
    state.counters["plain_cpu_us"] = totals.compared.processor * PerStep(totals);
    state.counters["cpu_ratio"] = totals.measured.processor / totals.compared.processor;
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

// The press that starts a drag, with the events it posts; the release after it is not timed.
void Press(benchmark::State& state, Dragged dragged, const std::string& name) {
  try {
    QtProgram& program = ProgramWith(static_cast<int>(state.range(0)));
    InstructionCount count(name);
    Cost total;
    for (auto _ : state) {
      std::unique_ptr<Drag> drag;
      const Stopwatch stopwatch;
      {
        const InstructionCount::Scope counted(&count, 1);
        drag = StartDrag(program, dragged);
      }
      const Cost press = stopwatch.Elapsed();
      total += press;
      state.SetIterationTime(press.processor);
    }
    program.ThrowOnBox("the presses");
    state.counters["wall_us"] = total.wall * 1e6 / static_cast<double>(state.iterations());
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

// Closing the editor frees its catalogue and handles; showing it (a click on Button2, as a user
// opens it) builds them again, with their widgets, and draws it. Only the show is timed.
void EditorShow(benchmark::State& state) {
  try {
    QtProgram& program = ProgramWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
      state.PauseTiming();
      formlib::DispatchCloseRequest(*ModifyConponentForm);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
      state.ResumeTiming();
      formlib::DispatchClick(*Form1->Button2);
      QCoreApplication::processEvents();
    }
    program.ThrowOnBox("showing the editor");
    program.SelectButton2();
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

// Pick mode on for the scope's lifetime.
class PickModeOn {
 public:
  PickModeOn() { ModifyConponentForm->Tools().Pick().Set(true); }
  ~PickModeOn() {
    ModifyConponentForm->Tools().Pick().Set(false);
    QCoreApplication::processEvents();
  }
  PickModeOn(const PickModeOn&) = delete;
  PickModeOn& operator=(const PickModeOn&) = delete;
};

// A move of the pointer, no button held, to `point` of Form1's client area: a Qt mouse event
// sent to Form1's window, as the platform sends one, which the backend hands to the model.
void MovePointerOverForm1(formlib::TPoint point) {
  QWidget& window = *QtProgram::WidgetOf(*Form1);
  const formlib::TPoint screen = Form1->ClientToScreen(point);
  const QPointF global(screen.x, screen.y);
  QMouseEvent move(QEvent::MouseMove, window.mapFromGlobal(global), global, Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &move);
}

formlib::TPoint CentreOf(const formlib::TControl& control) {
  return {control.Left() + control.Width() / 2, control.Top() + control.Height() / 2};
}

// Where the pointer goes in turn, in Form1's client area, and the labels under it.
struct HoverPoints {
  std::array<formlib::TPoint, 2> points;
  std::array<const formlib::TControl*, 2> under;
};

// On AddedLabel1 and AddedLabel2, which every form has, so that each move outlines the other;
// or twice on AddedLabel1, one pixel apart, so that the outline stays.
HoverPoints HoverPointsOf(QtProgram& program, bool changing) {
  const formlib::TControl& first = program.AddedLabel(0);
  if (!changing) {
    const formlib::TPoint centre = CentreOf(first);
    return {{centre, {centre.x + 1, centre.y + 1}}, {&first, &first}};
  }
  const formlib::TControl& second = program.AddedLabel(1);
  return {{CentreOf(first), CentreOf(second)}, {&first, &second}};
}

// Checks that a move to each point outlines and tags the label under it.
void CheckPicking(QtProgram& program, const HoverPoints& hover) {
  for (size_t index = 0; index < hover.points.size(); ++index) {
    MovePointerOverForm1(hover.points[index]);
    QCoreApplication::processEvents();
    if (ModifyConponentForm->Tools().Pick().Target() != hover.under[index]) {
      throw std::runtime_error("a move in pick mode did not outline " + hover.under[index]->Name());
    }
  }
  program.ThrowOnBox("a move in pick mode");
}

// Pointer moves over Form1's added labels in pick mode, each outlining another label, or all
// on one.
void PickHover(benchmark::State& state, bool changing, const std::string& name) {
  try {
    QtProgram& program = ProgramWith(static_cast<int>(state.range(0)));
    const PickModeOn picking;
    const HoverPoints hover = HoverPointsOf(program, changing);
    CheckPicking(program, hover);
    InstructionCount count(name);
    size_t next = 0;
    const TurnTotals totals = TimeTurns(state, [&] {
      return Turn(
          [&] {
            MovePointerOverForm1(hover.points[next]);
            next = 1 - next;
          },
          &count);
    });
    program.ThrowOnBox("the moves in pick mode");
    state.counters["wall_us"] = totals.measured.wall * PerStep(totals);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

// The first `count` added labels selected, with AddedLabel1 selected last and so focused, for
// the scope's lifetime; Button2 alone after.
class AddedLabelsSelected {
 public:
  AddedLabelsSelected(QtProgram& program, int count) {
    Selection& selection = ModifyConponentForm->Tools().Selected();
    selection.Select(program.AddedLabel(count - 1));
    for (int index = count - 2; index >= 0; --index) {
      selection.ToggleSelected(program.AddedLabel(index));
    }
    QCoreApplication::processEvents();
    program.ThrowOnBox("selecting the labels");
    if (selection.Selected().size() != static_cast<size_t>(count) ||
        FocusComponent != &program.AddedLabel(0)) {
      throw std::runtime_error("the added labels were not selected");
    }
  }
  ~AddedLabelsSelected() {
    ModifyConponentForm->Tools().Selected().Select(*Form1->Button2);
    QCoreApplication::processEvents();
  }
  AddedLabelsSelected(const AddedLabelsSelected&) = delete;
  AddedLabelsSelected& operator=(const AddedLabelsSelected&) = delete;
};

// What a step of the selected labels moves: the labels (painted by Form1, so bounds in the
// model), the native widgets of the black handles and the hollow handles drawn over Form1.
struct GroupPlaces {
  std::vector<QRect> labels;
  std::vector<QRect> handles;
  friend bool operator==(const GroupPlaces&, const GroupPlaces&) = default;
};

GroupPlaces GroupPlacesOf(QtProgram& program, int count) {
  GroupPlaces places;
  for (int index = 0; index < count; ++index) {
    const formlib::TLabel& label = program.AddedLabel(index);
    places.labels.emplace_back(label.Left(), label.Top(), label.Width(), label.Height());
  }
  places.handles = Geometries(program.GrabHandleWidgets());
  const formlib::MarkLayer* layer = ModifyConponentForm->Tools().Marks().LayerOver(*Form1);
  if (!layer) throw std::runtime_error("no hollow handles are drawn over Form1");
  for (const formlib::Mark& square : MarksOf(*layer, MarkGroup::HollowHandles)) {
    places.handles.emplace_back(square.bounds.left, square.bounds.top, square.bounds.width,
                                square.bounds.height);
  }
  return places;
}

GroupPlaces Translated(GroupPlaces places, int by) {
  for (std::vector<QRect>* rectangles : {&places.labels, &places.handles}) {
    for (QRect& rectangle : *rectangles) rectangle.translate(by, by);
  }
  return places;
}

// A drag of AddedLabel1 pressed at its centre, through Form1, as the pointer over a label
// reaches the program.
std::unique_ptr<Drag> StartLabelDrag(QtProgram& program) {
  return std::make_unique<Drag>(*Form1, CentreOf(program.AddedLabel(0)), Receiver::Parent);
}

// Checks that a step moves every selected label and every handle one pixel down and right, and
// that the way back restores them.
void CheckLabelStep(QtProgram& program, int count, const GroupPlaces& at_rest) {
  {
    const std::unique_ptr<Drag> drag = StartLabelDrag(program);
    drag->Step(kPlain);
    QCoreApplication::processEvents();
    if (GroupPlacesOf(program, count) != Translated(at_rest, 1)) {
      throw std::runtime_error("a step did not move every selected label and handle by a pixel");
    }
  }
  program.ThrowOnBox("a step of the selected labels");
  if (GroupPlacesOf(program, count) != at_rest) {
    throw std::runtime_error("a step of the selected labels and its way back did not restore them");
  }
}

// Steps of a drag of AddedLabel1 with the first `count` added labels selected.
void LabelStep(benchmark::State& state, int count, const std::string& name) {
  try {
    QtProgram& program = ProgramWith(static_cast<int>(state.range(0)));
    const AddedLabelsSelected selected(program, count);
    const GroupPlaces at_rest = GroupPlacesOf(program, count);
    CheckLabelStep(program, count, at_rest);
    TurnTotals totals;
    {
      InstructionCount instructions(name);
      const std::unique_ptr<Drag> drag = StartLabelDrag(program);
      totals = TimeTurns(state, [&] { return StepTurn(*drag, kPlain, &instructions); });
    }
    program.ThrowOnBox("the steps of the selected labels");
    if (GroupPlacesOf(program, count) != at_rest) {
      throw std::runtime_error("the drag of the selected labels did not end where it began");
    }
    state.counters["wall_us"] = totals.measured.wall * PerStep(totals);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

constexpr std::pair<const char*, Dragged> kDraggedControls[] = {{"Control", Dragged::Control},
                                                                {"Handle", Dragged::Handle}};

// A case timed by hand in processor time, named "<what>/<size>" in the instruction counts.
template <typename Case, typename... Arguments>
void RegisterTimedCase(const std::string& what, int size, Case timed_case, Arguments... arguments) {
  benchmark::RegisterBenchmark(what.c_str(), timed_case, arguments...,
                               what + "/" + std::to_string(size))
      ->Arg(size)
      ->UseManualTime()
      ->MinWarmUpTime(kWarmUpSeconds)
      ->Unit(benchmark::kMicrosecond);
}

void RegisterPresses(int size) {
  for (const auto& [what, dragged] : kDraggedControls) {
    RegisterTimedCase(std::string(what) + "Press", size, Press, dragged);
  }
}

// Form by form, so that each form is built once; the floors last, so that their widgets are
// gone before the program's next cases.
void RegisterBenchmarks() {
  for (const int size : kAllFormSizes) {
    const bool drag_form = std::ranges::find(kFormSizes, size) != std::ranges::end(kFormSizes);
    if (drag_form) {
      for (const auto& [what, dragged] : kDraggedControls) {
        RegisterTimedCase(std::string(what) + "Step", size, ProgramStep, dragged);
      }
      RegisterTimedCase("GuidesStep", size, GuidesStepBesidePlain);
      RegisterPresses(size);
      benchmark::RegisterBenchmark("EditorShow", EditorShow)
          ->Arg(size)
          ->Iterations(kEditorShows)
          ->Unit(benchmark::kMillisecond);
      RegisterTimedCase("PickHover", size, PickHover, true);
      RegisterTimedCase("PickHoverSame", size, PickHover, false);
    }
    if (std::ranges::find(kGroupFormSizes, size) != std::ranges::end(kGroupFormSizes)) {
      RegisterTimedCase("GroupStep", size, LabelStep, kSelectedLabels);
      RegisterTimedCase("GroupStepSingle", size, LabelStep, 1);
    }
    if (drag_form) {
      for (const auto& [what, dragged] : kDraggedControls) {
        RegisterTimedCase(std::string(what) + "StepFloor", size, FloorStep, dragged);
      }
    }
  }
  RegisterPresses(kLargestPressForm);
}

// The console table, then the ratios the goals are about.
class GoalReporter : public benchmark::ConsoleReporter {
 public:
  GoalReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::pair<std::string, int> key{run.run_name.function_name,
                                            std::stoi(run.run_name.args)};
      // A step's or a press's time is already processor time (manual); the show's is in the CPU
      // column.
      const bool is_show = key.first == "EditorShow";
      const double time = is_show ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
      microseconds_[key].push_back(time * 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit));
      if (const auto plain = run.counters.find("plain_cpu_us"); plain != run.counters.end()) {
        plain_microseconds_[key].push_back(plain->second.value);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    std::ostream& out = GetOutputStream();
    out << "\nProcessor time, the median of the repetitions; each case ran on its own.\n"
        << Printed("Drag steps (microseconds per step) against the floor (goal %.1fx at %d):\n",
                   kGoalAgainstFloor, kLargestForm)
        << Printed("%8s %10s %10s %7s %-6s %10s %10s %7s %-6s\n", "controls", "control", "floor",
                   "ratio", "goal", "handle", "floor", "ratio", "goal");
    for (const int size : kFormSizes) PrintSteps(out, size);
    out << Printed("\nControl steps with the guides on (Ctrl held) against none (goal %.1fx):\n",
                   kGoalGuidesAgainstPlain)
        << Printed("%8s %10s %10s %7s\n", "controls", "guides", "plain", "ratio");
    for (const int size : kFormSizes) PrintGuidedSteps(out, size);
    out << Printed("\n%d controls against %d (goal %.1fx):\n", kLargestForm, kSmallestForm,
                   kGoalLargestAgainstSmallest);
    for (const char* function : {"ControlStep", "HandleStep"}) {
      PrintGrowthBetween(out, function, kSmallestForm, kLargestForm, kGoalLargestAgainstSmallest);
      const std::string floor = std::string(function) + "Floor";
      PrintGrowthBetween(out, floor, kSmallestForm, kLargestForm, 0);
    }
    out << Printed(
               "\nPointer moves in pick mode (microseconds per move), %d controls against %d "
               "(goal %.1fx):\n",
               kLargestForm, kSmallestForm, kGoalLargestAgainstSmallest)
        << Printed("%8s %10s %10s\n", "controls", "changing", "same");
    for (const int size : kFormSizes) PrintPair(out, "PickHover", "PickHoverSame", size);
    for (const char* function : {"PickHover", "PickHoverSame"}) {
      PrintGrowthBetween(out, function, kSmallestForm, kLargestForm, kGoalLargestAgainstSmallest);
    }
    out << Printed(
               "\nDrag steps of %d selected labels against one (microseconds per step; goal "
               "%.0fx):\n",
               kSelectedLabels, kGoalGroupAgainstSingle)
        << Printed("%8s %10s %10s %7s\n", "controls", "group", "single", "ratio");
    for (const int size : kGroupFormSizes) PrintGroupSteps(out, size);
    out << Printed("%d controls against %d (goal %.1fx):\n", kLargestForm, kSmallestGroupForm,
                   kGoalLargestAgainstSmallest);
    for (const char* function : {"GroupStep", "GroupStepSingle"}) {
      PrintGrowthBetween(out, function, kSmallestGroupForm, kLargestForm,
                         kGoalLargestAgainstSmallest);
    }
    out << "\nThe press that starts a drag (milliseconds):\n"
        << Printed("%8s %10s %10s\n", "controls", "control", "handle");
    for (const int size : kFormSizes) PrintPresses(out, size);
    PrintPresses(out, kLargestPressForm);
    out << "\nEditor show (milliseconds):";
    for (const int size : kFormSizes) {
      if (const std::optional<double> show = Median(microseconds_, "EditorShow", size)) {
        out << Printed(" %d controls %.1f;", size, *show / 1000.0);
      }
    }
    out << Printed("\n%d controls against %d (goal %.0fx):\n", kShowMore, kShowFewer,
                   kGoalShowMoreAgainstFewer);
    PrintGrowthBetween(out, "EditorShow", kShowFewer, kShowMore, kGoalShowMoreAgainstFewer);
    out << "\nThe same ratios in instructions: scripts/bench-drag-instructions.sh\n";
    out.flush();
  }

 private:
  using Times = std::map<std::pair<std::string, int>, std::vector<double>>;

  static std::optional<double> Median(const Times& times, const std::string& function, int size) {
    const auto found = times.find({function, size});
    if (found == times.end() || found->second.empty()) return std::nullopt;
    return MedianOf(found->second);
  }

  void PrintSteps(std::ostream& out, int size) const {
    out << Printed("%8d", size);
    for (const char* function : {"ControlStep", "HandleStep"}) {
      const std::optional<double> step = Median(microseconds_, function, size);
      const std::optional<double> floor =
          Median(microseconds_, std::string(function) + "Floor", size);
      if (!step || !floor) {
        out << Printed(" %10s %10s %7s %-6s", "-", "-", "-", "");
        continue;
      }
      const double ratio = *step / *floor;
      out << Printed(" %10.1f %10.1f %7.2f %-6s", *step, *floor, ratio,
                     size == kLargestForm ? Verdict(ratio, kGoalAgainstFloor) : "");
    }
    out << "\n";
  }

  void PrintGuidedSteps(std::ostream& out, int size) const {
    PrintBeside(out, size, Median(microseconds_, "GuidesStep", size),
                Median(plain_microseconds_, "GuidesStep", size), kGoalGuidesAgainstPlain);
  }

  void PrintGroupSteps(std::ostream& out, int size) const {
    PrintBeside(out, size, Median(microseconds_, "GroupStep", size),
                Median(microseconds_, "GroupStepSingle", size), kGoalGroupAgainstSingle);
  }

  // On the form of `size` controls: `measured` beside `compared`, and their ratio against `goal`.
  static void PrintBeside(std::ostream& out, int size, std::optional<double> measured,
                          std::optional<double> compared, double goal) {
    if (!measured || !compared) return;
    const double ratio = *measured / *compared;
    out << Printed("%8d %10.1f %10.1f %7.2f %s\n", size, *measured, *compared, ratio,
                   Verdict(ratio, goal));
  }

  // Two cases' times on one form, side by side.
  void PrintPair(std::ostream& out, const std::string& first, const std::string& second,
                 int size) const {
    const std::optional<double> one = Median(microseconds_, first, size);
    const std::optional<double> other = Median(microseconds_, second, size);
    if (!one && !other) return;
    out << Printed("%8d %10s %10s\n", size, Micros(one).c_str(), Micros(other).c_str());
  }

  static std::string Micros(std::optional<double> microseconds) {
    return microseconds ? Printed("%.1f", *microseconds) : "-";
  }

  void PrintPresses(std::ostream& out, int size) const {
    const std::optional<double> control = Median(microseconds_, "ControlPress", size);
    const std::optional<double> handle = Median(microseconds_, "HandlePress", size);
    if (!control && !handle) return;
    out << Printed("%8d %10s %10s\n", size, Milliseconds(control).c_str(),
                   Milliseconds(handle).c_str());
  }

  static std::string Milliseconds(std::optional<double> microseconds) {
    return microseconds ? Printed("%.3f", *microseconds / 1000.0) : "-";
  }

  // `function` on the form of `more` controls against the one of `fewer`.
  void PrintGrowthBetween(std::ostream& out, const std::string& function, int fewer, int more,
                          double goal) const {
    PrintGrowth(out, function, Median(microseconds_, function, fewer),
                Median(microseconds_, function, more), goal);
  }

  // A goal of 0: a figure shown for comparison only.
  static void PrintGrowth(std::ostream& out, const std::string& what, std::optional<double> fewer,
                          std::optional<double> more, double goal) {
    if (!fewer || !more) return;
    const double ratio = *more / *fewer;
    out << Printed("  %-18s %7.2f  %s\n", what.c_str(), ratio,
                   goal > 0 ? Verdict(ratio, goal) : "(plain Qt, for comparison)");
  }

  Times microseconds_;
  Times plain_microseconds_;
};

}  // namespace

int main(int argc, char** argv) {
  // Qt's offscreen platform unless the caller chose one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt_application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RegisterBenchmarks();
  GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  running_program.reset();
  return 0;
}
