#pragma once

// EventGenerator: the soak's user. From a seed it picks, one at a time, what a user could do next
// to the program as it stands: mouse input on any control that shows, drags of the selected
// control and of its grab handles, clicks on every button, texts typed into the step, size and
// form boxes, choices from the drop-down lists and tabs, scrolls of the component list, the
// editor's keys, closing windows, and starting the program again once it has ended. The same
// seed gives the same events for as long as the program answers them the same way.

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "SoakEvent.h"

namespace formlib {
class TControl;
}

class EventGenerator {
 public:
  explicit EventGenerator(std::uint64_t seed);

  SoakEvent Next();

 private:
  // Uniform choices made from the engine's raw output, which the standard fixes, so that a
  // seed gives the same events with every standard library.
  std::uint64_t Below(std::uint64_t bound);
  int Between(int low, int high);  // both included
  bool Chance(int percent);
  template <typename Item>
  const Item& Pick(const std::vector<Item>& items) {
    return items[Below(items.size())];
  }

  // Each plan queues the events of one user action; a plan that finds nothing to act on
  // queues nothing.
  void Plan();
  void PlanMouseInput();
  void PlanDrag();
  void PlanSelection();
  void PlanButtonClick();
  void PlanLanguageExport();
  void PlanTyping();
  void PlanItemChoice();
  void PlanPageChoice();
  void PlanListScroll();
  void PlanShortCut();
  void PlanClose();

  // A press and a release of `button` at the centre of `control`.
  void QueueClick(formlib::TControl& control, formlib::TMouseButton button);
  void QueueMouse(SoakEventKind kind, formlib::TControl& control, formlib::TMouseButton button,
                  int x, int y, formlib::TShiftState keys = 0);
  void Queue(SoakEventKind kind, formlib::TControl& control);
  // A point in the control's client area, now and then far outside it.
  void RandomPoint(const formlib::TControl& control, int& x, int& y);
  void InsidePoint(const formlib::TControl& control, int& x, int& y);
  formlib::TShiftState RandomKeys();

  // The next queued event the user can still do, with the buttons held added.
  bool TakePlanned(SoakEvent& event);

  std::mt19937_64 random_;
  std::deque<SoakEvent> planned_;
  formlib::TShiftState buttons_held_ = 0;
};
