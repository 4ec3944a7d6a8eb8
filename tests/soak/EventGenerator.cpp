/*
 * Produces random user input for a program's two forms: mouse presses and drags, typing, list and
 * page choices, shortcuts and closes. Next() hands out one event a call from the queue planned_;
 * when that is empty, Plan() rolls for an action, whose method queues several events, one or none.
 * Planning works from the controls showing at that moment, and TakePlanned() checks each target
 * again on the way out, since earlier events may have hidden or destroyed it. buttons_held_
 * changes as events leave the queue, so it reflects what was handed out, not what is still
 * planned.
 */
#include "EventGenerator.h"

#include <algorithm>
#include <array>
#include <climits>

#include "editor/ModifyConponentForm.h"
#include "program/Unit1.h"
#include "runtime/Application.h"

using namespace formlib;

namespace {

// Far enough outside any window to overshoot every edge, as a fast drag does.
constexpr int kFarAway = 40000;

// Holds both ends of a 32-bit int and the first value past the upper one, beside signs, spaces,
// prefixes and text that is no number.
const std::vector<std::string> kStepTexts = {
    "5",          "1",           "0",   "-1",       "-7", "20", "300", "2147483647", "-2147483648",
    "2147483648", "99999999999", "$10", "0x1F",     "x7", " 7", "7 ",  "",           "abc",
    "1e3",        "+3",          "--1", "\xD9\xA3", "5\n"};
const std::vector<std::string> kSizeTexts = {
    "8",          "10",          "2",           "0", "-8",  "1",   "72",  "200",
    "2147483647", "-2147483648", "99999999999", "",  "abc", " 12", "12 ", "$C"};
const std::vector<std::string> kFormTexts = {
    "Form1",  "ModifyConponentForm",     "form1", "Form", "", "MainForm", "Form1 ",
    "Label1", "\xE6\x97\xA5\xE6\x9C\xAC"};
// Pasted, never typed key by key: thousands of edits would crowd out everything else.
const std::vector<std::string> kPastedTexts = {std::string(1000, '9'), std::string(300, 'x'),
                                               "12345678901234567890"};

// Walks up the parents: one hidden ancestor hides the control, and the outermost one must be a
// form, so a control whose chain of parents ends elsewhere does not count even when it is visible.
bool Showing(const TControl& control) {
  const TControl* outermost = &control;
  for (const TControl* shown = &control; shown; shown = shown->Parent()) {
    if (!shown->Visible()) return false;
    outermost = shown;
  }
  return dynamic_cast<const TForm*>(outermost) != nullptr;
}

// An unnamed control goes by its class in brackets, and an owner other than Application is put in
// front: an unnamed TPanel owned by a form named Form1 gives "Form1.(TPanel)".
std::string ReportName(const TControl& control) {
  const std::string own = control.Name().empty() ? "(" + control.ClassName() + ")" : control.Name();
  const TComponent* owner = control.Owner();
  return owner && owner != Application ? owner->Name() + "." + own : own;
}

// The forms of the program and every control they own that a user can reach now.
std::vector<TControl*> ShowingControls() {
  // Each form comes before its own controls, so the front of a non-empty result is a form;
  // TakePlanned() sends stray releases there. The pointers are for use at once, while queued
  // events hold handles instead.
  std::vector<TControl*> controls;
  for (TForm* form : {static_cast<TForm*>(Form1), static_cast<TForm*>(ModifyConponentForm)}) {
    if (!form || !Showing(*form)) continue;
    controls.push_back(form);
    for (int i = 0; i < form->ComponentCount(); ++i) {
      // A form also owns components that are not controls; the cast gives null for those and they
      // are skipped.
      auto* control = dynamic_cast<TControl*>(form->Components(i));
      if (control && Showing(*control)) controls.push_back(control);
    }
  }
  return controls;
}

// Takes null as well, so callers can pass a pointer that may be unset and test only the result.
TControl* IfShowing(TControl* control) { return control && Showing(*control) ? control : nullptr; }

// An event of `kind` for `control`.
SoakEvent EventOn(SoakEventKind kind, const TControl& control) {
  SoakEvent event;
  event.kind = kind;
  // The event waits in the queue while others run, so it keeps a handle that TakePlanned() asks
  // again, not a bare pointer. The name is read now, while the control surely exists.
  event.target = control.Handle();
  event.target_name = ReportName(control);
  return event;
}

bool EditorShowing() { return ModifyConponentForm && Showing(*ModifyConponentForm); }

// The same bits serve buttons_held_ and an event's shift state, which lets TakePlanned() combine
// the two with a plain OR.
TShiftState ButtonFlag(TMouseButton button) {
  return button == mbLeft ? ssLeft : button == mbRight ? ssRight : ssMiddle;
}

// The UTF-8 prefixes of `text` a user's keystrokes make, one character more each.
std::vector<std::string> TypedPrefixes(const std::string& text) {
  std::vector<std::string> prefixes;
  for (std::size_t end = 0; end < text.size();) {
    // One step takes the lead byte, the loop after it the continuation bytes (10xxxxxx), so no
    // prefix ends inside a character: two characters of three bytes each give prefixes of 3 and 6
    // bytes.
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    prefixes.push_back(text.substr(0, end));
  }
  // Empty text still gives one empty prefix, so that clearing a field is an event too.
  if (prefixes.empty()) prefixes.emplace_back();
  return prefixes;
}

}  // namespace

EventGenerator::EventGenerator(std::uint64_t seed) : random_(seed) {}

SoakEvent EventGenerator::Next() {
  // What was planned belongs to the program that ended, and a new run starts with no button down,
  // so both are dropped before the default event is returned.
  if (!Application || Application->Terminated()) {
    planned_.clear();
    buttons_held_ = 0;
    return SoakEvent{};
  }
  SoakEvent event;
  while (!TakePlanned(event)) Plan();
  return event;
}

std::uint64_t EventGenerator::Below(std::uint64_t bound) { return random_() % bound; }

// Both ends are included: Between(-60, 60) has a span of 121, so Below() gives 0 to 120. The sum
// is done in long long because high - low can overflow an int. Requires low <= high; with high one
// less than low the span is 0 and Below() would divide by zero, which is why callers check for
// empty lists first.
int EventGenerator::Between(int low, int high) {
  const auto span = static_cast<std::uint64_t>(static_cast<long long>(high) - low + 1);
  return static_cast<int>(low + static_cast<long long>(Below(span)));
}

// Below(100) gives 0 to 99, so 0 percent never holds and 100 always does.
bool EventGenerator::Chance(int percent) { return Below(100) < static_cast<unsigned>(percent); }

void EventGenerator::Plan() {
  // With the editor closed most of what there is to do is in it: open it half the time.
  if (!EditorShowing() && Chance(50)) {
    if (TControl* opener = IfShowing(Form1->Button2)) QueueClick(*opener, mbLeft);
    return;
  }
  // The limits are cumulative: a roll of 20 to 34 is a drag, so that action has a weight of 15 in
  // 100. A method that finds nothing to act on queues nothing, and Next() simply plans again.
  const int roll = Between(0, 99);
  if (roll < 20) return PlanMouseInput();
  if (roll < 35) return PlanDrag();
  if (roll < 47) return PlanSelection();
  if (roll < 59) return PlanButtonClick();
  if (roll < 62) return PlanLanguageExport();
  if (roll < 74) return PlanTyping();
  if (roll < 80) return PlanItemChoice();
  if (roll < 83) return PlanPageChoice();
  if (roll < 87) return PlanListScroll();
  if (roll < 97) return PlanShortCut();
  return PlanClose();
}

void EventGenerator::PlanMouseInput() {
  const std::vector<TControl*> controls = ShowingControls();
  if (controls.empty()) return;
  TControl& control = *Pick(controls);
  int x = 0;
  int y = 0;
  RandomPoint(control, x, y);
  const int roll = Between(0, 99);
  const TMouseButton button = roll < 75 ? mbLeft : roll < 95 ? mbRight : mbMiddle;
  const int action = Between(0, 99);
  if (action < 40) return QueueMouse(SoakEventKind::Press, control, button, x, y, RandomKeys());
  if (action < 75) return QueueMouse(SoakEventKind::Move, control, mbLeft, x, y, RandomKeys());
  // A held button is the one a user lets go of.
  TMouseButton released = button;
  for (const TMouseButton held : {mbLeft, mbRight, mbMiddle}) {
    if (buttons_held_ & ButtonFlag(held)) released = held;
  }
  // With several buttons held the last in the loop's order wins, the middle one first of all. With
  // none held this is a release without a press, of the button rolled above.
  QueueMouse(SoakEventKind::Release, control, released, x, y, RandomKeys());
}

void EventGenerator::PlanDrag() {
  std::vector<TControl*> draggable;
  // The selected component and the grab handles are what can be dragged; with neither showing,
  // plain mouse input takes the turn.
  if (TControl* selected = IfShowing(FocusComponent.Get())) draggable.push_back(selected);
  if (ModifyConponentForm) {
    for (TPanel* handle : ModifyConponentForm->GrabHandles) {
      if (IfShowing(handle)) draggable.push_back(handle);
    }
  }
  if (draggable.empty()) return PlanMouseInput();
  TControl& control = *Pick(draggable);
  const TMouseButton button = Chance(90) ? mbLeft : mbRight;
  int x = 0;
  int y = 0;
  InsidePoint(control, x, y);
  QueueMouse(SoakEventKind::Press, control, button, x, y);
  for (int moves = Between(1, 4); moves > 0; --moves) {
    const int reach = Chance(10) ? 5000 : 60;
    // Offsets add up from the last point, so the path wanders; one move in ten may jump by up to
    // 5000 and leave the control far behind. All points stay relative to the control that was
    // pressed.
    x += Between(-reach, reach);
    y += Between(-reach, reach);
    QueueMouse(SoakEventKind::Move, control, button, x, y);
  }
  QueueMouse(SoakEventKind::Release, control, button, x, y);
}

void EventGenerator::PlanSelection() {
  TListBox* list = EditorShowing() ? ModifyConponentForm->LBComponentSelect : nullptr;
  if (!list || !Showing(*list) || list->Items().Count() == 0) return PlanItemChoice();
  const int index = Between(0, list->Items().Count() - 1);
  // Whole rows in view, with both max calls guarding against a zero height: 100 pixels at 16 a row
  // give 6 rows.
  const int rows = std::max(1, list->ClientHeight() / std::max(1, list->ItemHeight()));
  int top = list->TopIndex();
  // A row out of view is scrolled to the top first, as a user must do before clicking it. With 6
  // rows from top 0, row 9 is scrolled to, top becomes 9 and y is 8, the middle of the first row.
  if (index < top || index >= top + rows) {
    SoakEvent scroll = EventOn(SoakEventKind::ScrollList, *list);
    scroll.number = index;
    planned_.push_back(scroll);
    top = index;
  }
  const int y = (index - top) * list->ItemHeight() + list->ItemHeight() / 2;
  const TMouseButton button = Chance(85) ? mbLeft : mbRight;
  QueueMouse(SoakEventKind::Press, *list, button, 10, y);
  QueueMouse(SoakEventKind::Release, *list, button, 10, y);
}

void EventGenerator::PlanButtonClick() {
  std::vector<TControl*> buttons;
  for (TControl* control : ShowingControls()) {
    if (dynamic_cast<TButton*>(control) || dynamic_cast<TSpeedButton*>(control) ||
        dynamic_cast<TRadioButton*>(control)) {
      buttons.push_back(control);
    }
  }
  if (buttons.empty()) return;
  TControl& button = *Pick(buttons);
  // A speed button takes no focus, so the space bar never reaches it.
  if (!dynamic_cast<TSpeedButton*>(&button) && Chance(20)) {
    return Queue(SoakEventKind::KeyboardClick, button);
  }
  QueueClick(button, mbLeft);
}

void EventGenerator::PlanLanguageExport() {
  TControl* save = EditorShowing() ? IfShowing(ModifyConponentForm->btnSave) : nullptr;
  if (save) QueueClick(*save, mbRight);
}

void EventGenerator::PlanTyping() {
  if (!EditorShowing()) return;
  struct Field {
    TControl* control;
    const std::vector<std::string>* texts;
  };
  // Built on each call, after the editor is known to show, because the controls belong to the
  // current editor form.
  const std::vector<Field> fields = {{ModifyConponentForm->edComponentShift, &kStepTexts},
                                     {ModifyConponentForm->CBSize, &kSizeTexts},
                                     {ModifyConponentForm->CBFormSelect, &kFormTexts}};
  const Field& field = Pick(fields);
  if (!IfShowing(field.control)) return;
  SoakEvent typed = EventOn(SoakEventKind::TypeText, *field.control);
  // One turn in twenty pastes a long text. Of the others, 30 percent set the whole text at once
  // and the rest type it.
  if (Chance(5)) {
    typed.text = Pick(kPastedTexts);
    planned_.push_back(typed);
    return;
  }
  const std::string& text = Pick(*field.texts);
  if (Chance(30)) {
    typed.text = text;
    planned_.push_back(typed);
    return;
  }
  for (std::string& prefix : TypedPrefixes(text)) {
    // Each event carries the whole text so far, not just the new character: "300" is queued as
    // "3", "30" and "300". The push copies typed, so it can be reused for the next prefix.
    typed.text = std::move(prefix);
    planned_.push_back(typed);
  }
}

void EventGenerator::PlanItemChoice() {
  if (!EditorShowing()) return;
  TComboBox* combo_box =
      Chance(60) ? ModifyConponentForm->CBFormSelect : ModifyConponentForm->CBSize;
  if (!IfShowing(combo_box) || combo_box->Items().Count() == 0) return;
  SoakEvent chosen = EventOn(SoakEventKind::ChooseItem, *combo_box);
  chosen.number = Between(0, combo_box->Items().Count() - 1);
  planned_.push_back(chosen);
}

void EventGenerator::PlanPageChoice() {
  TPageControl* pages = Form1 ? Form1->PageControl1 : nullptr;
  if (!IfShowing(pages) || pages->PageCount() == 0) return;
  TTabSheet* page = pages->Pages(Between(0, pages->PageCount() - 1));
  SoakEvent chosen = EventOn(SoakEventKind::ChoosePage, *pages);
  // The target is the page control, which TakePlanned() checks; the page goes along as a handle of
  // its own, with its name in text.
  chosen.page = page->Handle();
  chosen.text = page->Name();
  planned_.push_back(chosen);
}

void EventGenerator::PlanListScroll() {
  TListBox* list = EditorShowing() ? ModifyConponentForm->LBComponentSelect : nullptr;
  if (!IfShowing(list)) return;
  SoakEvent scroll = EventOn(SoakEventKind::ScrollList, *list);
  // A scroll bar gives no row before the first; it may give the rows after the last.
  scroll.number = Between(0, list->Items().Count() + 2);
  planned_.push_back(scroll);
}

void EventGenerator::PlanShortCut() {
  // No target is set: TakePlanned() lets shortcuts through unchecked. Since this method always
  // queues one, planning can go on even when no control shows.
  SoakEvent key;
  key.kind = SoakEventKind::ShortCut;
  const int roll = Between(0, 99);
  if (roll < 25) {
    key.number = 'Z';
    key.shift = ssCtrl;
  } else if (roll < 40) {
    key.number = 'Y';
    key.shift = ssCtrl;
  } else if (roll < 50) {
    key.number = 'Z';
    key.shift = ssCtrl | ssShift;
  } else if (roll < 80) {
    // Relies on the four arrow keys having consecutive codes from VK_LEFT to VK_DOWN.
    key.number = Between(VK_LEFT, VK_DOWN);
    key.shift = ssAlt;
    if (Chance(40)) key.shift |= ssShift;
    if (Chance(30)) key.shift |= ssCtrl;
  } else if (roll < 90) {
    // Pick mode and the arrange commands.
    static constexpr std::array<TKey, 11> kLetters = {'C', 'L', 'R', 'T', 'B', 'V',
                                                      'M', 'W', 'H', 'A', 'D'};
    key.number = kLetters[static_cast<size_t>(Between(0, static_cast<int>(kLetters.size()) - 1))];
    key.shift = ssCtrl | ssShift;
  } else {
    key.number = Between(8, 0x7F);
    key.shift = RandomKeys();
  }
  planned_.push_back(key);
}

void EventGenerator::PlanClose() {
  // Closing the main form ends the program; the next event starts it again.
  if (Chance(5) && IfShowing(Form1)) return Queue(SoakEventKind::CloseForm, *Form1);
  if (EditorShowing()) Queue(SoakEventKind::CloseForm, *ModifyConponentForm);
}

void EventGenerator::QueueClick(TControl& control, TMouseButton button) {
  const int x = control.ClientWidth() / 2;
  const int y = control.ClientHeight() / 2;
  // Press and release are separate events, so if the press hides the control, TakePlanned()
  // delivers the release elsewhere.
  QueueMouse(SoakEventKind::Press, control, button, x, y);
  QueueMouse(SoakEventKind::Release, control, button, x, y);
}

void EventGenerator::QueueMouse(SoakEventKind kind, TControl& control, TMouseButton button, int x,
                                int y, TShiftState keys) {
  SoakEvent event = EventOn(kind, control);
  event.button = button;
  // Keyboard keys only; the held buttons are added on delivery, as they may change while the event
  // waits.
  event.shift = keys;
  event.x = x;
  event.y = y;
  planned_.push_back(event);
}

void EventGenerator::Queue(SoakEventKind kind, TControl& control) {
  planned_.push_back(EventOn(kind, control));
}

void EventGenerator::RandomPoint(const TControl& control, int& x, int& y) {
  if (Chance(15)) {
    x = Between(-kFarAway, kFarAway);
    y = Between(-kFarAway, kFarAway);
    return;
  }
  InsidePoint(control, x, y);
}

void EventGenerator::InsidePoint(const TControl& control, int& x, int& y) {
  // A side of zero or less, which the model keeps, leaves the corner.
  x = Between(0, std::clamp(control.ClientWidth(), 1, kFarAway) - 1);
  // Taking 1 off keeps the point within the side: a height of 200 gives 0 to 199, and a height of
  // 0 is raised to 1 and gives 0.
  y = Between(0, std::clamp(control.ClientHeight(), 1, kFarAway) - 1);
}

TShiftState EventGenerator::RandomKeys() {
  if (!Chance(20)) return 0;
  return static_cast<TShiftState>(Between(0, 7));  // any of Shift, Alt and Ctrl
}

// Hands out the first planned event that can still happen and drops unreachable ones before it. On
// false the queue is empty and `event` may hold a dropped one, so callers must not use it.
bool EventGenerator::TakePlanned(SoakEvent& event) {
  while (!planned_.empty()) {
    event = std::move(planned_.front());
    planned_.pop_front();
    if (event.kind == SoakEventKind::ShortCut) return true;
    auto* control = static_cast<TControl*>(event.target.Get());
    const bool reachable = control && Showing(*control);
    const bool mouse = event.kind == SoakEventKind::Press || event.kind == SoakEventKind::Move ||
                       event.kind == SoakEventKind::Release;
    if (!reachable && event.kind == SoakEventKind::Release) {
      // The pointer left a control that went away: the button comes up over whatever shows.
      const std::vector<TControl*> controls = ShowingControls();
      // With nothing showing the release is dropped and its button stays marked as held; the next
      // press of that button then yields a release first.
      if (controls.empty()) continue;
      event.target = controls.front()->Handle();
      event.target_name = ReportName(*controls.front());
    } else if (!reachable) {
      continue;
    }
    if (event.kind == SoakEventKind::Press && (buttons_held_ & ButtonFlag(event.button))) {
      // A held button cannot be pressed again: the user lets go of it first.
      planned_.push_front(event);
      event.kind = SoakEventKind::Release;
    }
    if (event.kind == SoakEventKind::Press) buttons_held_ |= ButtonFlag(event.button);
    if (event.kind == SoakEventKind::Release) buttons_held_ &= ~ButtonFlag(event.button);
    // Comes after both updates, so a press carries its own button's flag and a release no longer
    // does, as the VCL reports them.
    if (mouse) event.shift |= buttons_held_;
    return true;
  }
  return false;
}
