/*
 * Compares the running program with what its controls and files should show after an event.
 * AfterEvent runs the checks one after another and returns the first fault as text. The file
 * checks remember the bytes they last saw and take a change as a save, and the widget check works
 * out each expected place from the control's own bounds. Expected boxes are counted across calls
 * for the summary.
 */
#include "ProgramChecks.h"

#include <QWidget>
#include <algorithm>
#include <utility>
#include <variant>
#include <vector>

#include "GraphicPeer.h"
#include "LayoutFileReader.h"
#include "TestFiles.h"
#include "WidgetPeer.h"
#include "controls/WinControl.h"
#include "editor/ModifyConponentForm.h"
#include "editor/context/ComponentWalk.h"
#include "program/Unit1.h"
#include "rtl/Exception.h"
#include "rtl/IniDocument.h"

using namespace formlib;

namespace {

constexpr const char* kLayoutFile = "ComStyle.cs";
constexpr const char* kLanguageFile = "LanguageJ.ini";
// The leading quote is the one that closes the refused text in the message.
constexpr std::string_view kBadNumber = "' is not a valid integer value";

// The boxes a user's input may bring up; anything else (a file that could not be written in a
// private directory, a standard-library failure shown at the event boundary) is a fault.
std::optional<std::string> ExpectedBoxKey(const ShownBox& box) {
  if (box.kind == qt::BoxKind::Message) {
    if (box.text == "Please select object !!!" || box.text == "TTabSheet") return box.text;
    return std::nullopt;
  }
  // Whatever text was refused, the box gets this one key, so that the summary counts such boxes
  // together instead of once per typed text.
  if (box.text.starts_with("'") && box.text.ends_with(kBadNumber)) {
    return "'...' is not a valid integer value";
  }
  return std::nullopt;
}

std::string Rect(const QRect& rect) {
  return "(" + std::to_string(rect.x()) + ", " + std::to_string(rect.y()) + ", " +
         std::to_string(rect.width()) + " x " + std::to_string(rect.height()) + ")";
}

std::string NameOf(const TControl& control) {
  return control.Name().empty() ? "(" + control.ClassName() + ")" : control.Name();
}

// Where the peers put a widget, as they clamp what Qt cannot hold: a form's window at its
// position with its client size, within what a window system addresses; any other widget at
// its bounds in its parent's client widget, within Qt's widget size limit.
QRect ExpectedGeometry(const TControl& control) {
  if (const auto* form = dynamic_cast<const TForm*>(&control)) {
    // A form at left 40000 is expected at 32767, and one with a client width of -5 is expected to
    // be 0 wide.
    constexpr int kMaxWindowPosition = 32767;
    constexpr int kMaxWindowSide = 8192;
    return {std::clamp(form->Left(), -kMaxWindowPosition, kMaxWindowPosition),
            std::clamp(form->Top(), -kMaxWindowPosition, kMaxWindowPosition),
            std::clamp(form->ClientWidth(), 0, kMaxWindowSide),
            std::clamp(form->ClientHeight(), 0, kMaxWindowSide)};
  }
  const auto position = [](int value) {
    return std::clamp(value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  };
  const auto size = [](int value) { return std::clamp(value, 0, QWIDGETSIZE_MAX); };
  return {position(control.Left()), position(control.Top()), size(control.Width()),
          size(control.Height())};
}

std::optional<std::string> CheckWidget(const TControl& control, const QWidget& widget) {
  const bool form = dynamic_cast<const TForm*>(&control) != nullptr;
  // For a window, pos() includes the frame while geometry() leaves it out; the form's expected
  // rectangle is its position joined with its client size, so it is compared with pos() and
  // size().
  const QRect shown = form ? QRect(widget.pos(), widget.size()) : widget.geometry();
  if (shown != ExpectedGeometry(control)) {
    return "the widget of " + NameOf(control) + " stands at " + Rect(shown) + ", its control at " +
           Rect(ExpectedGeometry(control));
  }
  // The geometry is relative to the parent widget, so a widget in the wrong parent could pass the
  // test above with the right numbers.
  if (!form) {
    const qt::WidgetPeer* parent = qt::WidgetPeer::Of(control.Parent());
    if (parent && parent->Widget() && widget.parentWidget() != parent->ClientWidget()) {
      return "the widget of " + NameOf(control) + " is not in its parent's client widget";
    }
  }
  // A widget that has lost its parent widget waits hidden for one.
  const bool placed = form || widget.parentWidget();
  // isHidden() tells the widget's own state, whereas isVisible() is also false under a hidden
  // ancestor. A visible control on a closed form therefore passes. The two values must be
  // opposites, hence a fault when they are equal.
  if (placed && widget.isHidden() == control.Visible()) {
    return "the widget of " + NameOf(control) + (control.Visible() ? " is hidden" : " shows") +
           " while its control " + (control.Visible() ? "shows" : "is hidden");
  }
  return std::nullopt;
}

// A graphic control is painted by its parent: the parent's painter must have it listed at its
// bounds while it shows in a parent with a widget, and not at all otherwise.
std::optional<std::string> CheckPainted(const TControl& control, const qt::GraphicPeer& peer) {
  const qt::WidgetPeer* parent = qt::WidgetPeer::Of(control.Parent());
  const bool painted = parent && parent->ClientWidget() && control.Visible();
  // An empty rectangle stands for a control the parent must not have listed.
  const QRect expected = painted ? ExpectedGeometry(control) : QRect();
  if (peer.ShownBounds() != expected) {
    return "the parent of " + NameOf(control) + " paints it at " + Rect(peer.ShownBounds()) +
           ", its control is at " + Rect(expected);
  }
  // The paint and the hit test find it through its parent's index, at its top-left pixel.
  const bool shows = control.Visible() && control.Width() > 0 && control.Height() > 0;
  // A control without width or height covers no pixel, so the index need not find it.
  if (shows && control.Parent()) {
    const std::vector<TGraphicControl*> found =
        control.Parent()->GraphicControlsMeeting({control.Left(), control.Top(), 1, 1});
    // Other graphic controls may overlap the same pixel, so the control has to be among those
    // found, not the only one.
    if (std::find(found.begin(), found.end(), &control) == found.end()) {
      return "the index of the parent of " + NameOf(control) + " misses its top-left pixel";
    }
  }
  return std::nullopt;
}

// Walks down by ownership, not by parent, and stops at the first fault. A component with neither
// kind of peer is passed over, but the components it owns are still checked.
std::optional<std::string> CheckWidgetsOf(const TComponent& owner) {
  for (int i = 0; i < owner.ComponentCount(); ++i) {
    const TComponent& component = *owner.Components(i);
    if (const auto* control = dynamic_cast<const TControl*>(&component)) {
      if (const qt::WidgetPeer* peer = qt::WidgetPeer::Of(control); peer && peer->Widget()) {
        if (auto fault = CheckWidget(*control, *peer->Widget())) return fault;
      } else if (const qt::GraphicPeer* graphic = qt::GraphicPeer::Of(control)) {
        if (auto fault = CheckPainted(*control, *graphic)) return fault;
      }
    }
    if (auto fault = CheckWidgetsOf(component)) return fault;
  }
  return std::nullopt;
}

// The code a record gives a font style: 1 bold, 2 italic, 3 underline, 4 strike-out alone; 0 for
// none or for two or more together.
int StyleCodeOfShown(TFontStyles style) {
  switch (style) {
    case fsBold:
      return 1;
    case fsItalic:
      return 2;
    case fsUnderline:
      return 3;
    case fsStrikeOut:
      return 4;
    // Bold with italic matches no case and ends here, as a plain font does, so a comparison of
    // records cannot tell those two apart.
    default:
      return 0;
  }
}

// Hands every control the layout file holds a record of to visit(form, control).
template <typename Visit>
void ForEachLayoutControl(Visit&& visit) {
  WalkComponents(
      0, [](TComponent& owner, int) { return IsFileForm(owner, *ModifyConponentForm); },
      [&](TComponent& owner, int, TComponent& owned) {
        // IsControl has to hold before the cast to TControl. The Font test is needed because a
        // record takes its first two numbers from the control's font.
        if (HasName(owned) && IsControl(owned) && PublishesProperty(owned, "Font")) {
          visit(owner, static_cast<TControl&>(owned));
        }
      });
}

}  // namespace

ProgramChecks::ProgramChecks(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::optional<std::string> ProgramChecks::AfterEvent(const std::vector<ShownBox>& boxes,
                                                     const std::vector<std::string>& qt_warnings) {
  if (!qt_warnings.empty()) return "Qt warned: " + qt_warnings.front();
  if (auto fault = CheckBoxes(boxes)) return fault;
  // This has to come before the file and widget checks: they use Application and the two forms
  // without testing them for null.
  if (auto fault = CheckEditorState()) return fault;
  if (auto fault = CheckDirectory()) return fault;
  if (auto fault = CheckLayoutFile()) return fault;
  if (auto fault = CheckLanguageFile()) return fault;
  return CheckWidgets();
}

std::optional<std::string> ProgramChecks::CheckBoxes(const std::vector<ShownBox>& boxes) {
  for (const ShownBox& box : boxes) {
    const std::optional<std::string> key = ExpectedBoxKey(box);
    if (!key) {
      return std::string(box.kind == qt::BoxKind::Message ? "message" : "error") +
             " box nobody expects: \"" + box.text + "\"";
    }
    // Counted box by box, so the expected ones before an unexpected one are already in the summary
    // when the fault is returned.
    ++shown_texts_[*key];
  }
  return std::nullopt;
}

std::optional<std::string> ProgramChecks::CheckEditorState() const {
  if (!Application || !Form1 || !ModifyConponentForm) return "the program's forms are gone";
  if (Application->ComponentCount() != 3) {
    return "the application owns " + std::to_string(Application->ComponentCount()) +
           " components, not the hint window and the two forms";
  }
  TModifyConponentForm& editor = *ModifyConponentForm;
  // Both windows may be gone only once the application has terminated; until then the user needs
  // one of them to go on.
  if (!Application->Terminated() && !Form1->Visible() && !editor.Visible()) {
    return "no window of the program shows";
  }
  // GrabHandles has a slot for each handle whether or not it exists, so the slots that are not
  // null are counted instead of its size.
  const auto handles = std::count_if(editor.GrabHandles.begin(), editor.GrabHandles.end(),
                                     [](const TPanel* handle) { return handle != nullptr; });
  const std::size_t lists = editor.Visible() ? 3 : 0;
  // A visible editor must have 8 handles and 3 lists, a closed one 0 of both; a count between,
  // such as 7 handles, is a fault in either state.
  if (handles != (editor.Visible() ? 8 : 0) || editor.FormLists.size() != lists) {
    return "the editor " + std::string(editor.Visible() ? "shows" : "is closed") + " with " +
           std::to_string(handles) + " grab handles and " +
           std::to_string(editor.FormLists.size()) + " catalogue lists";
  }
  const TComponent* owner = FocusComponent ? FocusComponent->Owner() : nullptr;
  // No selection is fine. A selected control without an owner is caught too, since neither form is
  // null at this point.
  if (FocusComponent && owner != Form1 && owner != &editor) {
    return "the selected control " + NameOf(*FocusComponent) + " belongs to no form";
  }
  return std::nullopt;
}

// Neither file has to exist yet, so an empty directory passes. A subdirectory counts as stray by
// its name. The directory itself must exist, as the iterator throws otherwise.
std::optional<std::string> ProgramChecks::CheckDirectory() const {
  for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
    const std::string name = entry.path().filename().string();
    if (name != kLayoutFile && name != kLanguageFile) {
      return "a stray file beside the program's files: " + name;
    }
  }
  return std::nullopt;
}

std::optional<std::string> ProgramChecks::CheckLayoutFile() {
  const std::filesystem::path path = directory_ / kLayoutFile;
  if (!std::filesystem::exists(path)) return std::nullopt;
  std::string bytes = ReadBytes(path);
  // Only a file that has just changed has to match the controls, because later events may move
  // them without saving. At the first call layout_bytes_ is empty, so a file with any content
  // counts as saved.
  const bool saved = bytes != layout_bytes_;
  layout_bytes_ = std::move(bytes);
  // The format is checked after every event, whether or not the file has changed.
  const auto layout = LayoutFileReader::Read(layout_bytes_);
  if (const auto* broken = std::get_if<std::string>(&layout)) {
    return "the layout file breaks its format: " + *broken;
  }
  const auto& reader = std::get<LayoutFileReader>(layout);
  std::optional<std::string> fault;
  ForEachLayoutControl([&](TComponent& form, TControl& control) {
    // The walk is not cut short; once a fault is set the remaining visits return at once, so that
    // the first fault is the one reported.
    if (fault) return;
    const std::string where = form.Name() + "." + control.Name();
    const std::optional<std::string> value = reader.Value(form.Name(), control.Name());
    if (!value) {
      // Without a new save a missing record is accepted, and there is nothing more to compare for
      // this control.
      if (saved) fault = "the layout file was saved without " + where;
      return;
    }
    // A record that does not read is a fault even when the file is unchanged; only the comparison
    // with the control waits for a save.
    const auto record = LayoutFileReader::ReadRecord(*value);
    if (const auto* broken = std::get_if<std::string>(&record)) {
      fault = "the layout record of " + where + " breaks its format: " + *broken;
      return;
    }
    // The values follow the field order of LayoutFileRecord: a bold 9 point control at (10, 20),
    // 75 wide and 25 high, gives {1, 9, 10, 20, 75, 25}.
    const LayoutFileRecord shown{StyleCodeOfShown(control.Font().Style()),
                                 control.Font().Size(),
                                 control.Left(),
                                 control.Top(),
                                 control.Width(),
                                 control.Height()};
    const LayoutFileRecord& read = std::get<LayoutFileRecord>(record);
    if (saved && read != shown) {
      fault = "the layout file holds " + where + " as " + DescribeRecord(read) +
              ", the control is " + DescribeRecord(shown);
    }
  });
  return fault;
}

std::optional<std::string> ProgramChecks::CheckLanguageFile() {
  const std::filesystem::path path = directory_ / kLanguageFile;
  if (!std::filesystem::exists(path)) return std::nullopt;
  std::string bytes = ReadBytes(path);
  // The caption may change after an export, so it is compared only in the event that changed the
  // file.
  if (bytes == language_bytes_) return std::nullopt;
  language_bytes_ = std::move(bytes);
  // An export writes every text of the main form; Button1's caption is always among them.
  const std::optional<std::string> caption =
      IniDocument::Parse(language_bytes_).Find("Form1", "Button1.Caption");
  // A missing entry is an empty optional, which equals no string, so it ends up in the same fault
  // as a wrong caption.
  if (caption != Form1->Button1->Caption()) {
    return "the language file was written with Button1.Caption " +
           (caption ? "\"" + *caption + "\"" : std::string("missing")) + ", the button shows \"" +
           Form1->Button1->Caption() + "\"";
  }
  return std::nullopt;
}

std::optional<std::string> ProgramChecks::CheckWidgets() const {
  // The application owns the forms, so a walk from it reaches their controls as well.
  return CheckWidgetsOf(*Application);
}
