#pragma once

// One input event of the soak: what a user does, sent through the model's dispatch functions as
// a backend sends it, and said in words for a failure report.

#include <string>

#include "core/ObjectHandle.h"
#include "core/Types.h"

enum class SoakEventKind {
  Press,
  Move,
  Release,
  KeyboardClick,  // the space bar on a focused button
  TypeText,       // the field now holds `text`
  ChooseItem,     // item `number` of a combo box's drop-down list
  ChoosePage,     // the tab of `page`
  ScrollList,     // row `number` becomes the list's first shown row
  ShortCut,       // key `number` with `shift`
  CloseForm,      // the form's close box
  Restart,        // the program has ended: the user starts it again
};

struct SoakEvent {
  SoakEventKind kind = SoakEventKind::Restart;
  formlib::ObjectHandle target;  // the control the input goes to; empty for keys and restarts
  std::string target_name;       // "Form1.Button1", kept for the report
  formlib::ObjectHandle page;    // ChoosePage only
  formlib::TMouseButton button = formlib::mbLeft;
  formlib::TShiftState shift = 0;
  int x = 0;
  int y = 0;
  int number = 0;
  std::string text;

  std::string Describe() const;
};

// Sends `event` through the dispatch function of its kind; false when its control is gone.
// A Restart is the soak's own business and is not sent here.
bool SendSoakEvent(const SoakEvent& event);
