/*
 * Checks how controls sit inside each other: fonts handed down from parent to child, client
 * coordinates added up along the parents, and the search for the graphic child under a point. The
 * fixture's tests change a shown headless form and read the model back after each change. The last
 * test instead installs a backend whose peers log their creation, updates and end, which pins down
 * when the model begins to report to the screen.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessTest.h"
#include "controls/Button.h"
#include "controls/Control.h"
#include "controls/Label.h"
#include "controls/Panel.h"

namespace formlib {
namespace {

using Lines = std::vector<std::string>;

class ControlTest : public HeadlessTest {
 protected:
  // The form owns what this creates, whatever the parent, so a nested control is freed with the
  // form and a test may change its parent freely.
  template <typename Control>
  Control& Add(TWinControl& parent, const std::string& name) {
    auto* control = new Control(&form_);
    control->SetName(name);
    control->SetParent(&parent);
    return *control;
  }

  TForm& form_ = ShownForm(100, 200);
};

TEST_F(ControlTest, AChildTakesItsParentsFontAndFollowsItsChanges) {
  form_.Font().SetName("MS Gothic");
  form_.Font().SetSize(9);
  auto& panel = Add<TPanel>(form_, "Panel1");
  auto& label = Add<TLabel>(panel, "Label1");
  EXPECT_EQ(label.Font().Name(), "MS Gothic");
  EXPECT_EQ(label.Font().Size(), 9);

  // The change has to pass through two levels, from form to panel and from panel to label.
  form_.Font().SetStyle(fsBold);

  EXPECT_EQ(panel.Font().Style(), fsBold);
  EXPECT_EQ(label.Font().Style(), fsBold);
  EXPECT_TRUE(label.ParentFont());
}

TEST_F(ControlTest, AChildWhoseOwnFontChangedNoLongerFollowsItsParent) {
  auto& panel = Add<TPanel>(form_, "Panel1");
  auto& label = Add<TLabel>(panel, "Label1");

  // Changing the label's own font is what turns ParentFont off; no call to SetParentFont is
  // needed. The panel's later size and name must then leave the label alone.
  label.Font().SetSize(14);
  panel.Font().SetSize(10);
  panel.Font().SetName("MS Gothic");

  EXPECT_FALSE(label.ParentFont());
  EXPECT_EQ(label.Font().Size(), 14);
  EXPECT_EQ(label.Font().Name(), "MS Sans Serif");

  // Turning ParentFont back on takes over the parent's font at once, not only at its next change.
  label.SetParentFont(true);
  EXPECT_EQ(label.Font(), panel.Font());
  panel.Font().SetSize(11);
  EXPECT_EQ(label.Font().Size(), 11);
}

TEST_F(ControlTest, AChildWithoutParentFontKeepsItsFontWhenParented) {
  auto& button = *new TButton(&form_);
  button.SetParentFont(false);
  form_.Font().SetSize(20);
  button.SetParent(&form_);
  // The form's 20 does not reach the button, which keeps the 8 it was created with.
  EXPECT_EQ(button.Font().Size(), 8);
}

TEST_F(ControlTest, ClientCoordinatesFollowParentsUpToTheFormsClientArea) {
  auto& panel = Add<TPanel>(form_, "Panel1");
  panel.SetBounds(40, 50, 200, 100);
  auto& button = Add<TButton>(panel, "Button1");
  button.SetBounds(10, 20, 75, 25);

  // The client area begins 4 to the right of and 28 below the form's (100, 200).
  EXPECT_EQ(form_.ClientOrigin(), (TPoint{104, 228}));
  EXPECT_EQ(form_.ClientWidth(), 400);
  EXPECT_EQ(form_.ClientHeight(), 300);
  // Each parent adds its offset: 104 + 40 + 10 = 154 across and 228 + 50 + 20 = 298 down.
  EXPECT_EQ(button.ClientOrigin(), (TPoint{154, 298}));
  EXPECT_EQ(button.ClientToScreen({5, 6}), (TPoint{159, 304}));
  EXPECT_EQ(button.ScreenToClient({159, 304}), (TPoint{5, 6}));
  // The form's own origin cancels out, leaving the offsets inside it: 40 + 10 and 50 + 20.
  EXPECT_EQ(form_.ScreenToClient(button.ClientToScreen({0, 0})), (TPoint{50, 70}));
}

// A control the editor has moved to the end of the range of int is still on the screen's map:
// its points stop at the range's end, and a point maps back to its client area from there.
TEST_F(ControlTest, ClientCoordinatesOfAControlAtTheEndOfTheRangeStopThere) {
  auto& label = Add<TLabel>(form_, "Label1");
  label.SetBounds(INT_MAX, INT_MIN, 40, 20);
  // INT_MAX + 104 would overflow and stops at INT_MAX, while INT_MIN + 228 fits and stays exact.
  EXPECT_EQ(label.ClientOrigin(), (TPoint{INT_MAX, INT_MIN + 228}));
  // Down, INT_MIN + 228 - 300 falls below the range and stops at INT_MIN.
  EXPECT_EQ(label.ClientToScreen({5, -300}), (TPoint{INT_MAX, INT_MIN}));
  // Down, 0 - (INT_MIN + 228) is INT_MAX + 1 - 228, so INT_MAX - 227; both results fit and nothing
  // is clamped.
  EXPECT_EQ(label.ScreenToClient({0, 0}), (TPoint{-INT_MAX, INT_MAX - 227}));
  EXPECT_EQ(form_.ScreenToClient({INT_MIN, INT_MAX}), (TPoint{INT_MIN, INT_MAX - 228}));
}

// Label1 (10,10 40x20) lies under Label2 (30,20 40x20); a button (windowed) covers (0,40 20x20);
// Hidden (60,0 10x10) is not shown.
TEST_F(ControlTest, TheTopmostVisibleGraphicChildIsTheOneUnderAPoint) {
  auto& panel = Add<TPanel>(form_, "Panel1");
  panel.SetBounds(0, 0, 200, 200);
  Add<TLabel>(panel, "Label1").SetBounds(10, 10, 40, 20);
  Add<TLabel>(panel, "Label2").SetBounds(30, 20, 40, 20);
  Add<TButton>(panel, "Button1").SetBounds(0, 40, 20, 20);
  auto& hidden = Add<TLabel>(panel, "Hidden");
  hidden.SetBounds(60, 0, 10, 10);
  hidden.SetVisible(false);
  // A negative width covers no point, not even those to the left of its edge, such as (98, 105).
  Add<TLabel>(panel, "Negative").SetBounds(100, 100, -5, 10);

  // Left and top edges belong to a control, right and bottom edges do not: Label2 spans 30 to 69
  // across, so (69, 39) is in it and (70, 39) is not. At (49, 29) both labels match and the later
  // one wins. (5, 45) is over the button, which is no graphic child, so nothing is found.
  const struct {
    TPoint point;
    const char* found;  // empty: none
  } cases[] = {
      {{10, 10}, "Label1"}, {{49, 29}, "Label2"}, {{29, 29}, "Label1"}, {{30, 20}, "Label2"},
      {{69, 39}, "Label2"}, {{70, 39}, ""},       {{9, 10}, ""},        {{5, 45}, ""},
      {{65, 5}, ""},        {{98, 105}, ""},      {{-1, -1}, ""},
  };
  for (const auto& c : cases) {
    const TGraphicControl* found = panel.GraphicControlAt(c.point);
    EXPECT_EQ(found ? found->Name() : "", c.found) << c.point.x << "," << c.point.y;
  }
}

// The parent's index of its graphic children follows every change that moves one: bounds,
// visibility, a new parent (which puts it on top) and its end. A label far larger than the grid's
// cells and one far off the screen are found too; a paint's area meets them bottom first.
TEST_F(ControlTest, TheGraphicChildUnderAPointFollowsEveryChangeOfItsChildren) {
  auto& panel = Add<TPanel>(form_, "Panel1");
  auto& other = Add<TPanel>(form_, "Panel2");
  auto& below = Add<TLabel>(panel, "Below");
  // Lies under the other places tested, so a child that has left a place shows up there as "Below"
  // and not as an empty name.
  below.SetBounds(0, 0, 100000, 100000);
  auto& moved = Add<TLabel>(panel, "Moved");
  moved.SetBounds(10, 10, 20, 20);
  auto& far = Add<TLabel>(panel, "Far");
  // The right edge, INT_MAX - 5 + 10, does not fit an int, yet the point at INT_MAX - 1 must still
  // be inside.
  far.SetBounds(INT_MAX - 5, INT_MIN, 10, 10);
  auto& lent = Add<TLabel>(panel, "Lent");
  lent.SetBounds(500, 500, 20, 20);
  auto& freed = Add<TLabel>(panel, "Freed");
  freed.SetBounds(600, 600, 20, 20);
  const auto at = [&](TPoint point) {
    const TGraphicControl* found = panel.GraphicControlAt(point);
    return found ? found->Name() : "";
  };

  EXPECT_EQ(at({15, 15}), "Moved");
  EXPECT_EQ(at({INT_MAX - 1, INT_MIN + 1}), "Far");
  moved.SetBounds(300, 10, 20, 20);
  EXPECT_EQ(at({15, 15}), "Below") << "the old place is free";
  EXPECT_EQ(at({305, 15}), "Moved");
  moved.SetVisible(false);
  EXPECT_EQ(at({305, 15}), "Below");
  moved.SetVisible(true);
  EXPECT_EQ(at({305, 15}), "Moved");
  lent.SetParent(&other);
  EXPECT_EQ(at({505, 505}), "Below");
  lent.SetParent(&panel);
  moved.SetBounds(500, 500, 20, 20);
  EXPECT_EQ(at({505, 505}), "Lent") << "a child given back lies on top of the others";
  delete &freed;
  EXPECT_EQ(at({605, 605}), "Below");

  std::vector<std::string> meeting;
  for (const TGraphicControl* child : panel.GraphicControlsMeeting({490, 490, 40, 40})) {
    meeting.push_back(child->Name());
  }
  EXPECT_EQ(meeting, (std::vector<std::string>{"Below", "Moved", "Lent"}));

  // An area of several rectangles (what one repaint covers) meets each child once, bottom first,
  // and none that lies only between the rectangles.
  meeting.clear();
  // The first two strips both touch Moved and Lent, at rows 500 to 501 and 518 to 519, so each
  // would be listed twice without the check for repeats. The third lies where Moved stood before
  // its last move and meets only Below.
  const std::vector<TBounds> strips{{490, 490, 40, 12}, {490, 518, 40, 12}, {301, 11, 1, 1}};
  for (const TGraphicControl* child : panel.GraphicControlsMeeting(strips)) {
    meeting.push_back(child->Name());
  }
  EXPECT_EQ(meeting, (std::vector<std::string>{"Below", "Moved", "Lent"}));
  const std::vector<TGraphicControl*> between =
      panel.GraphicControlsMeeting(std::vector<TBounds>{{15, 15, 1, 1}, {250, 250, 4, 4}});
  EXPECT_EQ(between, std::vector<TGraphicControl*>{&below}) << "only the label under them all";
}

TEST_F(ControlTest, TheModelKeepsValuesTheScreenCannotShow) {
  auto& button = Add<TButton>(form_, "Button1");
  // Bounds are stored as given: neither the negative width nor the zero height is corrected.
  button.SetBounds(-30, -40, -5, 0);
  EXPECT_EQ(button.Left(), -30);
  EXPECT_EQ(button.Top(), -40);
  EXPECT_EQ(button.Width(), -5);
  EXPECT_EQ(button.Height(), 0);
  button.Font().SetSize(0);
  EXPECT_EQ(button.Font().Size(), 0);
}

TEST_F(ControlTest, ReparentingMovesAControlFromOneParentToTheOther) {
  auto& panel = Add<TPanel>(form_, "Panel1");
  auto& button = Add<TButton>(form_, "Button1");
  button.SetParent(&panel);
  // One call is enough to leave the old parent: the form is left with the panel alone.
  EXPECT_EQ(form_.ControlCount(), 1);
  ASSERT_EQ(panel.ControlCount(), 1);
  EXPECT_EQ(panel.Controls(0), &button);
  button.SetParent(nullptr);
  EXPECT_EQ(panel.ControlCount(), 0);
  // Clearing the parent does not touch ownership, so the form still frees the button.
  EXPECT_EQ(button.Owner(), &form_);
}

// A backend whose peers write down what they are told.
class RecordingBackend : public headless::HeadlessBackend {
 public:
  class Peer : public ControlPeer {
   public:
    Peer(TControl& control, Lines& log) : control_(control), log_(log) {}
    // Reads the control's name, so a control must let go of its peer while that name still exists.
    ~Peer() override { log_.push_back(control_.Name() + " peer gone"); }
    void Update(ControlAspect aspect) override {
      log_.push_back(control_.Name() + " " + std::to_string(static_cast<int>(aspect)));
    }
    // A fixed point far from what the model would work out, so a test can tell who answered.
    TPoint ClientOrigin() const override { return {1000, 2000}; }

   private:
    TControl& control_;
    Lines& log_;
  };

  std::unique_ptr<ControlPeer> CreatePeer(TControl& control) override {
    log.push_back(control.Name() + " peer");
    return std::make_unique<Peer>(control, log);
  }

  Lines log;
};

TEST(ControlPeerTest, PeersComeWithTheFirstShowAndHearEveryChangeAfterIt) {
  auto owned_backend = std::make_unique<RecordingBackend>();
  // The reference is taken before ownership moves into the scope; it is the test's only way to the
  // log afterwards.
  RecordingBackend& backend = *owned_backend;
  ApplicationScope scope(std::move(owned_backend), "formtweak");
  auto& form = *new TForm(Application);
  form.SetName("Form1");
  auto& button = *new TButton(&form);
  button.SetName("Button1");
  button.SetParent(&form);
  button.SetLeft(5);
  EXPECT_EQ(button.Peer(), nullptr);
  // Without a peer the origin comes from the model: the button's 5 plus the form's 4 across, and
  // 28 down.
  EXPECT_EQ(button.ClientOrigin(), (TPoint{9, 28}));

  form.Show();
  button.SetLeft(6);
  // Sets the value it already has, which must not reach the peer: the log holds a single bounds
  // line.
  button.SetLeft(6);
  button.SetCaption("OK");
  auto& later = *new TButton(&form);
  later.SetName("Button2");
  // Parented to a form already shown, the button gets its peer at once, without another Show. Its
  // name is set earlier so that the log line carries it.
  later.SetParent(&form);
  delete &button;

  // Aspects by number: 0 bounds, 1 visible, 2 text.
  EXPECT_EQ(backend.log, (Lines{"Form1 peer", "Button1 peer", "Form1 1", "Button1 0", "Button1 2",
                                "Button2 peer", "Button1 peer gone"}));
  // Now the peer answers, not the model.
  EXPECT_EQ(later.ClientOrigin(), (TPoint{1000, 2000}));
}

}  // namespace
}  // namespace formlib
