/*
 * Turns an event into one dispatch call and, separately, into a line of report text. SendSoakEvent
 * settles the short cut first, then resolves the target's handle and chooses the dispatch by kind.
 * Describe reads only names and numbers stored in the event, so it still works once the target is
 * gone. Whoever builds an event must pair its kind with a control of the right type, since most
 * casts here are unchecked.
 */
#include "SoakEvent.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "controls/ComboBox.h"
#include "controls/Control.h"
#include "controls/Edit.h"
#include "controls/Form.h"
#include "controls/ListBox.h"
#include "controls/PageControl.h"
#include "controls/TabSheet.h"
#include "runtime/Input.h"

using namespace formlib;

namespace {

// A report line stays readable however long the typed text was.
constexpr std::size_t kShownTextSize = 40;

std::string ButtonName(TMouseButton button) {
  switch (button) {
    case mbLeft:
      return "left";
    case mbRight:
      return "right";
    case mbMiddle:
      return "middle";
  }
  return "?";
}

// Left, Right and Middle are mouse buttons, which share the set with the keys. ssShift with ssLeft
// gives "Shift+Left": the plus sign is put only before a name that follows another.
std::string KeysHeld(TShiftState shift) {
  std::string keys;
  for (const auto& [flag, name] :
       {std::pair{ssShift, "Shift"}, std::pair{ssAlt, "Alt"}, std::pair{ssCtrl, "Ctrl"},
        std::pair{ssLeft, "Left"}, std::pair{ssRight, "Right"}, std::pair{ssMiddle, "Middle"}}) {
    if (shift & flag) keys += (keys.empty() ? "" : "+") + std::string(name);
  }
  return keys.empty() ? "none" : keys;
}

std::string Quoted(std::string_view text) {
  // A text of 40 bytes is shown whole; one of 41 is shown as its first 40, three dots and "(41
  // bytes)".
  if (text.size() <= kShownTextSize) return "\"" + std::string(text) + "\"";
  return "\"" + std::string(text.substr(0, kShownTextSize)) + "...\" (" +
         std::to_string(text.size()) + " bytes)";
}

std::string At(const SoakEvent& event) {
  return "(" + std::to_string(event.x) + ", " + std::to_string(event.y) + ") on " +
         event.target_name + ", held " + KeysHeld(event.shift);
}

// A control that is neither kind of field is left alone, and SendSoakEvent still reports the event
// as sent.
void TypeInto(TControl& control, const std::string& text) {
  if (auto* edit = dynamic_cast<TEdit*>(&control)) return DispatchTextEdited(*edit, text);
  if (auto* combo_box = dynamic_cast<TComboBox*>(&control)) {
    return DispatchTextEdited(*combo_box, text);
  }
}

// A graphic control has no window: as on a screen, its parent receives the mouse input, at the
// same point in the parent's client area, and the dispatch finds the control under it.
void SendMouse(TControl& control, MouseAction action, const SoakEvent& event) {
  // A graphic control without a parent has nobody to receive the input for it, so it is dispatched
  // to directly.
  if (!dynamic_cast<TGraphicControl*>(&control) || !control.Parent()) {
    DispatchMouse(control, action, event.button, event.shift, event.x, event.y);
    return;
  }
  // The sum is made in long long because the point may lie far outside the control: x at INT_MAX
  // plus a Left of 10 would overflow an int, and is held at INT_MAX instead.
  const auto in_parent = [](long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
  };
  DispatchMouse(*control.Parent(), action, event.button, event.shift,
                in_parent(0LL + event.x + control.Left()),
                in_parent(0LL + event.y + control.Top()));
}

}  // namespace

std::string SoakEvent::Describe() const {
  switch (kind) {
    case SoakEventKind::Press:
      return "press " + ButtonName(button) + " at " + At(*this);
    case SoakEventKind::Move:
      return "move to " + At(*this);
    case SoakEventKind::Release:
      return "release " + ButtonName(button) + " at " + At(*this);
    case SoakEventKind::KeyboardClick:
      return "space bar on " + target_name;
    case SoakEventKind::TypeText:
      return "type " + Quoted(text) + " into " + target_name;
    case SoakEventKind::ChooseItem:
      return "choose item " + std::to_string(number) + " of " + target_name;
    case SoakEventKind::ChoosePage:
      // For this kind, text holds the page's name, so the page's handle need not be resolved for
      // the report.
      return "choose the tab of " + text + " on " + target_name;
    case SoakEventKind::ScrollList:
      return "scroll " + target_name + " to row " + std::to_string(number);
    case SoakEventKind::ShortCut:
      return "key " + std::to_string(number) + " held " + KeysHeld(shift);
    case SoakEventKind::CloseForm:
      return "close box of " + target_name;
    case SoakEventKind::Restart:
      return "start the program again";
  }
  return "?";
}

bool SendSoakEvent(const SoakEvent& event) {
  // A key has no target, so it must be sent before the test for a lost control, which would turn
  // it down.
  if (event.kind == SoakEventKind::ShortCut) {
    DispatchShortCut(static_cast<TKey>(event.number), event.shift);
    return true;
  }
  auto* control = static_cast<TControl*>(event.target.Get());
  if (!control) return false;
  switch (event.kind) {
    case SoakEventKind::Press:
      SendMouse(*control, MouseAction::Down, event);
      break;
    case SoakEventKind::Move:
      SendMouse(*control, MouseAction::Move, event);
      break;
    case SoakEventKind::Release:
      SendMouse(*control, MouseAction::Up, event);
      break;
    case SoakEventKind::KeyboardClick:
      DispatchClick(*control);
      break;
    case SoakEventKind::TypeText:
      TypeInto(*control, event.text);
      break;
    case SoakEventKind::ChooseItem:
      // The cast is not checked: number is an item of a combo box, so an event of this kind must
      // have one as its target.
      DispatchItemChosen(static_cast<TComboBox&>(*control), event.number);
      break;
    case SoakEventKind::ChoosePage: {
      auto* page = static_cast<TTabSheet*>(event.page.Get());
      // The page has a handle of its own because it can be gone while its page control is still
      // there.
      if (!page) return false;
      DispatchPageChosen(static_cast<TPageControl&>(*control), *page);
      break;
    }
    case SoakEventKind::ScrollList:
      DispatchListScrolled(static_cast<TListBox&>(*control), event.number);
      break;
    case SoakEventKind::CloseForm:
      DispatchCloseRequest(static_cast<TForm&>(*control));
      break;
    // A short cut has returned above, and so has a Restart with an empty target, as false. They
    // are listed so that the switch names every kind.
    case SoakEventKind::ShortCut:
    case SoakEventKind::Restart:
      break;
  }
  // True says that the control was there, not that the program did anything with the input.
  return true;
}
