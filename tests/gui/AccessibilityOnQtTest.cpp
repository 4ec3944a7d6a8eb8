// What assistive technology reads of the controls on the Qt backend: each control in the role a
// user expects under its caption or name; graphic controls (labels, speed buttons), which have
// no widget, as children of their parent's widget in child order with their bounds on screen;
// decorations left out.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "QtBackend.h"
#include "WidgetPeer.h"
#include "controls/Button.h"
#include "controls/Chart.h"
#include "controls/Edit.h"
#include "controls/Form.h"
#include "controls/GroupBox.h"
#include "controls/Label.h"
#include "controls/Memo.h"
#include "controls/Panel.h"
#include "controls/RadioButton.h"
#include "controls/SpeedButton.h"
#include "controls/StatusBar.h"
#include "formlib/HandlerLog.h"
#include "runtime/ApplicationScope.h"

namespace formlib::qt {
namespace {

// What a client reads of one accessible object.
struct Seen {
  QAccessible::Role role;
  QString name;
  QString description;
  QRect rect;
  friend bool operator==(const Seen&, const Seen&) = default;
};

// GoogleTest finds this by its name and argument type and prints a failed comparison with it
// instead of raw bytes.
void PrintTo(const Seen& seen, std::ostream* out) {
  *out << "{role " << seen.role << ", " << seen.name.toStdString() << ", "
       << seen.description.toStdString() << ", (" << seen.rect.x() << ", " << seen.rect.y() << ", "
       << seen.rect.width() << ", " << seen.rect.height() << ")}";
}

Seen SeenOf(QAccessibleInterface* object) {
  return {object->role(), object->text(QAccessible::Name), object->text(QAccessible::Description),
          object->rect()};
}

std::vector<QString> ChildNames(QAccessibleInterface* parent) {
  std::vector<QString> names;
  for (int i = 0; i < parent->childCount(); ++i)
    names.push_back(parent->child(i)->text(QAccessible::Name));
  return names;
}

// Runs a form with one panel on the Qt backend. Controls are changed through the formlib model and
// read back through the QAccessible tree, so the tests cover the path from a model change to what
// a client sees.
class AccessibilityOnQtTest : public ::testing::Test {
 protected:
  AccessibilityOnQtTest() {
    form_.SetName("Form");
    form_.SetCaption("Tools");
    form_.SetBounds(100, 200, 408, 332);
    form_.Show();
    panel_.SetName("Panel");
    panel_.SetBounds(10, 10, 300, 200);
    panel_.SetParent(&form_);
  }

  // Creates a control owned by the form, on the panel unless another parent is given. The parent
  // is set last, so the control joins the tree with its name, caption and bounds complete. The
  // announcement test depends on this: Label2 must arrive as one ObjectCreated named "Second",
  // with no separate NameChanged.
  template <typename Control>
  Control& Add(const std::string& name, const std::string& caption, QRect bounds,
               TWinControl* parent = nullptr) {
    auto* control = new Control(&form_);
    control->SetName(name);
    // A label that sizes itself to its caption would not keep the bounds the tests compare with.
    if constexpr (std::is_same_v<Control, TLabel>) control->SetAutoSize(false);
    control->SetCaption(caption);
    control->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    control->SetParent(parent ? parent : &panel_);
    return *control;
  }

  static QWidget* WidgetOf(const TControl& control) { return WidgetPeer::Of(&control)->Widget(); }
  // The widget's interface is cached and owned by Qt, so the tests never delete it. This works
  // only for controls with a widget; labels and speed buttons are reached through child() of their
  // parent.
  static QAccessibleInterface* AccessibleOf(const TControl& control) {
    return QAccessible::queryAccessibleInterface(WidgetOf(control));
  }
  // `bounds` in the client area of `parent`, on screen.
  static QRect OnScreen(const TControl& parent, QRect bounds) {
    return {WidgetOf(parent)->mapToGlobal(bounds.topLeft()), bounds.size()};
  }

  // Declared first so that the backend is installed before the form below is created. form_ and
  // panel_ are references to heap objects held by their owners, so the fixture itself deletes
  // neither.
  ApplicationScope scope_{std::make_unique<QtBackend>(), "/opt/formtweak/bin/formtweak"};
  TForm& form_ = *new TForm(Application);
  TPanel& panel_ = *new TPanel(&form_);
};

TEST_F(AccessibilityOnQtTest, GraphicChildrenAreChildrenOfTheirParentInChildOrderOnScreen) {
  Add<TLabel>("Label1", "First", {20, 20, 60, 16});
  Add<TButton>("Button1", "Press", {100, 20, 75, 25});
  Add<TSpeedButton>("Arrow", "", {20, 60, 40, 40});
  Add<TLabel>("Label2", "Second", {150, 60, 60, 16});

  QAccessibleInterface* panel = AccessibleOf(panel_);
  ASSERT_EQ(panel->childCount(), 4);
  // Controls with and without a widget are mixed here, so an index built from widgets alone would
  // put Button1 first.
  const Seen expected[] = {
      {QAccessible::StaticText, "First", "Label1", OnScreen(panel_, {20, 20, 60, 16})},
      {QAccessible::Button, "Press", "Button1", OnScreen(panel_, {100, 20, 75, 25})},
      {QAccessible::Button, "Arrow", "", OnScreen(panel_, {20, 60, 40, 40})},
      {QAccessible::StaticText, "Second", "Label2", OnScreen(panel_, {150, 60, 60, 16})},
  };
  for (int i = 0; i < 4; ++i) {
    QAccessibleInterface* child = panel->child(i);
    ASSERT_NE(child, nullptr) << i;
    EXPECT_EQ(SeenOf(child), expected[i]);
    EXPECT_EQ(child->parent(), panel) << i;
    EXPECT_EQ(panel->indexOfChild(child), i);
  }
  EXPECT_EQ(ChildNames(AccessibleOf(form_)), std::vector<QString>{"Panel"});
}

TEST_F(AccessibilityOnQtTest, TheTreeFollowsTheModel) {
  auto& label = Add<TLabel>("Label1", "First", {20, 20, 60, 16});
  auto& button = Add<TButton>("Button1", "Press", {100, 20, 75, 25});
  QAccessibleInterface* panel = AccessibleOf(panel_);
  QAccessibleInterface* child = panel->child(0);
  ASSERT_NE(child, nullptr);

  // The interface fetched above is kept through the next changes, so bounds and state have to be
  // read live from the label.
  label.SetCaption("Renamed");
  button.SetCaption("Push");
  EXPECT_EQ(ChildNames(panel), (std::vector<QString>{"Renamed", "Push"}));
  label.SetBounds(30, 40, 50, 20);
  EXPECT_EQ(child->rect(), OnScreen(panel_, {30, 40, 50, 20}));
  label.SetVisible(false);
  EXPECT_TRUE(child->state().invisible);
  EXPECT_EQ(panel->childCount(), 2) << "a hidden child is still there, as Qt keeps hidden widgets";
  label.SetVisible(true);
  EXPECT_FALSE(child->state().invisible);

  // A label given another parent leaves this one; its old interface goes.
  auto& other = Add<TPanel>("Other", "", {320, 10, 80, 80}, &form_);
  // The id is a plain number and may be looked up after the interface is gone, whereas `child`
  // must not be used once the label has moved.
  const QAccessible::Id old_id = QAccessible::uniqueId(child);
  label.SetParent(&other);
  EXPECT_EQ(ChildNames(panel), std::vector<QString>{"Push"});
  EXPECT_EQ(ChildNames(AccessibleOf(other)), std::vector<QString>{"Renamed"});
  EXPECT_EQ(QAccessible::accessibleInterface(old_id), nullptr);
  EXPECT_EQ(AccessibleOf(other)->child(0)->parent(), AccessibleOf(other));

  // The move has given the label a new interface, which has to vanish in turn when the label is
  // deleted.
  const QAccessible::Id moved_id = QAccessible::uniqueId(AccessibleOf(other)->child(0));
  delete &label;
  EXPECT_EQ(AccessibleOf(other)->childCount(), 0);
  EXPECT_EQ(QAccessible::accessibleInterface(moved_id), nullptr);
}

TEST_F(AccessibilityOnQtTest, DecorationsAreLeftOut) {
  Add<TLabel>("Label1", "First", {20, 20, 60, 16});
  auto& handle = Add<TPanel>("TL", "", {18, 18, 4, 4});
  handle.SetDecorative(true);
  Add<TLabel>("Line", "", {0, 50, 300, 1}).SetDecorative(true);
  Add<TButton>("Button1", "Press", {100, 20, 75, 25});

  EXPECT_EQ(ChildNames(AccessibleOf(panel_)), (std::vector<QString>{"First", "Press"}));
  // Found by other ways (its widget, a point), the handle is neither seen nor named.
  QAccessibleInterface* own = AccessibleOf(handle);
  EXPECT_TRUE(own->state().invisible);
  EXPECT_EQ(own->text(QAccessible::Name), "");
  // The handle covers 18 to 21 in both directions and Label1 starts at 20, so at (19, 19) only the
  // handle could be hit, and null means it was passed over.
  EXPECT_EQ(AccessibleOf(panel_)->childAt(OnScreen(panel_, {19, 19, 1, 1}).x(),
                                          OnScreen(panel_, {19, 19, 1, 1}).y()),
            nullptr);
}

TEST_F(AccessibilityOnQtTest, ThePointFindsTheTopmostShownChild) {
  Add<TLabel>("Lower", "Lower", {20, 20, 60, 20});
  Add<TLabel>("Upper", "Upper", {40, 30, 60, 20});
  Add<TLabel>("Hidden", "Hidden", {50, 35, 60, 20}).SetVisible(false);
  QAccessibleInterface* panel = AccessibleOf(panel_);
  const auto name_at = [&](int x, int y) {
    const QPoint point = WidgetOf(panel_)->mapToGlobal(QPoint(x, y));
    QAccessibleInterface* found = panel->childAt(point.x(), point.y());
    return found ? found->text(QAccessible::Name) : QString();
  };
  // (25, 25) lies in Lower alone. (55, 38) lies in all three labels: Hidden is skipped, and Upper,
  // the later child, wins over Lower.
  EXPECT_EQ(name_at(25, 25), "Lower");
  EXPECT_EQ(name_at(55, 38), "Upper");
  EXPECT_EQ(name_at(200, 150), "");
}

TEST_F(AccessibilityOnQtTest, EachControlPlaysItsRoleUnderItsName) {
  auto& group = Add<TGroupBox>("Group", "Options", {10, 220, 120, 60}, &form_);
  auto& radio = Add<TRadioButton>("Radio", "Bold", {10, 20, 80, 17}, &group);
  auto& chart = Add<TDBChart>("Chart", "", {320, 100, 80, 80}, &form_);
  // The two title lines are read as one name joined by a space, "Sales 2024".
  chart.Title().Text().Add("Sales");
  chart.Title().Text().Add("2024");
  auto& memo = Add<TMemo>("Notes", "", {140, 220, 100, 60}, &form_);
  memo.Lines().Add("First line");
  auto& edit = Add<TEdit>("Step", "", {250, 220, 50, 24}, &form_);
  edit.SetText("42");
  auto& status = Add<TStatusBar>("Status", "", {0, 280, 400, 18}, &form_);
  status.SetSimpleText("Ready");

  // The name comes from the caption, title or status text where there is one, with the control's
  // name as description; otherwise the control's name moves up and the description is empty, as
  // for the panel.
  const struct {
    const TControl& control;
    QAccessible::Role role;
    QString name;
    QString description;
  } cases[] = {
      {form_, QAccessible::Window, "Tools", "Form"},
      {panel_, QAccessible::Pane, "Panel", ""},
      {group, QAccessible::Grouping, "Options", "Group"},
      {radio, QAccessible::RadioButton, "Bold", "Radio"},
      {chart, QAccessible::Chart, "Sales 2024", "Chart"},
      // What is typed is the value; the name stays while the user types.
      {memo, QAccessible::EditableText, "Notes", ""},
      {edit, QAccessible::EditableText, "Step", ""},
      {status, QAccessible::StatusBar, "Ready", "Status"},
  };
  for (const auto& each : cases) {
    QAccessibleInterface* object = AccessibleOf(each.control);
    EXPECT_EQ(object->role(), each.role) << each.control.Name();
    EXPECT_EQ(object->text(QAccessible::Name), each.name) << each.control.Name();
    EXPECT_EQ(object->text(QAccessible::Description), each.description) << each.control.Name();
  }
  // The chart's name follows its title as it changes, while new text in the edit leaves the name
  // "Step" alone.
  chart.Title().Text().Clear();
  chart.Title().Text().Add("Costs");
  EXPECT_EQ(AccessibleOf(chart)->text(QAccessible::Name), "Costs");
  edit.SetText("43");
  EXPECT_EQ(AccessibleOf(edit)->text(QAccessible::Name), "Step");
}

TEST_F(AccessibilityOnQtTest, ASpeedButtonIsPressedAndARadioButtonToggledThroughTheirActions) {
  auto& arrow = Add<TSpeedButton>("Arrow", "", {20, 60, 40, 40});
  HandlerLog log;
  log.Listen(arrow);
  // The speed button has no widget to query, so its interface comes from the panel, where it is
  // the only child so far.
  QAccessibleActionInterface* press = AccessibleOf(panel_)->child(0)->actionInterface();
  ASSERT_NE(press, nullptr);
  EXPECT_EQ(press->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
  press->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(log.lines, std::vector<std::string>{"Arrow click"});

  auto& radio = Add<TRadioButton>("Radio", "Bold", {100, 20, 80, 17});
  QAccessibleInterface* object = AccessibleOf(radio);
  EXPECT_TRUE(object->state().checkable);
  EXPECT_FALSE(object->state().checked);
  object->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(radio.Checked()) << "the click went to the model";
  EXPECT_TRUE(object->state().checked);
}

// What the program told assistive technology, as (event, name of the object) pairs.
std::vector<std::pair<QAccessible::Event, QString>>* announced = nullptr;

// Qt takes a plain function pointer as its handler, which cannot carry a capture, so the result
// goes through the global `announced`; it must point at a live vector while this is installed. The
// name is copied at once, because the object may be gone later, as after ObjectDestroyed.
void Record(QAccessibleEvent* event) {
  QAccessibleInterface* object = event->accessibleInterface();
  announced->emplace_back(event->type(), object ? object->text(QAccessible::Name) : QString());
}

// Qt announces only while assistive technology listens: on a display with its AT-SPI bridge
// on, as AccessibilityEventsTest runs this; the offscreen run skips it.
TEST_F(AccessibilityOnQtTest, GraphicChangesAreAnnouncedWhileAssistiveTechnologyListens) {
  // The bridge connects to the accessibility bus once the event loop runs.
  if (QGuiApplication::platformName() == "offscreen" ||
      !QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000)) {
    GTEST_SKIP() << "no assistive technology listens";
  }
  auto& label = Add<TLabel>("Label1", "First", {20, 20, 60, 16});
  ASSERT_NE(AccessibleOf(panel_)->child(0), nullptr) << "a client has seen the label";
  std::vector<std::pair<QAccessible::Event, QString>> events;
  announced = &events;
  // Installing returns the handler that was there before, which gets no events until it is put
  // back.
  const QAccessible::UpdateHandler bridge = QAccessible::installUpdateHandler(&Record);

  label.SetCaption("Renamed");
  label.SetVisible(false);
  label.SetVisible(true);
  Add<TLabel>("Label2", "Second", {20, 60, 60, 16});
  delete &label;

  // Restored before `events` goes out of scope. No ASSERT may stand between installing and this
  // line, as its early return would leave Record with a dangling pointer.
  QAccessible::installUpdateHandler(bridge);
  announced = nullptr;
  // ObjectDestroyed still carries the name "Renamed", so the event has to be sent while the label
  // can be read. Label1 has no ObjectCreated, as it was added before recording began.
  const std::vector<std::pair<QAccessible::Event, QString>> expected{
      {QAccessible::NameChanged, "Renamed"},     {QAccessible::ObjectHide, "Renamed"},
      {QAccessible::ObjectShow, "Renamed"},      {QAccessible::ObjectCreated, "Second"},
      {QAccessible::ObjectDestroyed, "Renamed"},
  };
  EXPECT_EQ(events, expected);
}

}  // namespace
}  // namespace formlib::qt
