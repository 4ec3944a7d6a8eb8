// The marks a form's layer holds: groups apart from each other, a peer told of each real change
// once, and a form that may be freed before its layer.

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessBackend.h"
#include "controls/Form.h"
#include "controls/MarkLayer.h"
#include "controls/Panel.h"
#include "runtime/ApplicationScope.h"

namespace formlib {
namespace {

using Lines = std::vector<std::string>;

// Just kTag carries text, which lets a later step change a tag's text and nothing else about it.
const Mark kHandle{Mark::Kind::Hollow, {10, 20, 4, 4}, clBlack, ""};
const Mark kGuide{Mark::Kind::Fill, {0, 50, 400, 1}, clRed, ""};
const Mark kTag{Mark::Kind::Tag, {30, 40, 60, 16}, 0x80FFFF, "Button1"};

// "group:before>after", each side the number of marks.
std::string Change(int group, size_t before, size_t after) {
  // Change(1, 0, 2) gives "1:0>2". It counts marks and does not compare them, so moving one of two
  // marks reads "1:2>2".
  return std::to_string(group) + ":" + std::to_string(before) + ">" + std::to_string(after);
}

// A headless backend whose mark layers get a peer that writes down each change it is told of.
class RecordingBackend : public headless::HeadlessBackend {
 public:
  // Writes to the backend's log through a reference, so the backend must outlive each peer. The
  // destructor logs too, which shows when a layer lets its peer go.
  class Peer : public MarkLayerPeer {
   public:
    explicit Peer(Lines& log) : log_(log) {}
    ~Peer() override { log_.push_back("peer gone"); }
    void MarksChanged(int group, std::span<const Mark> before,
                      std::span<const Mark> after) override {
      log_.push_back(Change(group, before.size(), after.size()));
    }

   private:
    Lines& log_;
  };

  // Logs the creation itself, so a test can tell when a layer first asks for a peer, or that it
  // never did.
  std::unique_ptr<MarkLayerPeer> CreateMarkLayerPeer(MarkLayer&) override {
    log.push_back("peer");
    return std::make_unique<Peer>(log);
  }

  Lines log;
};

// The order of the members matters, because they are initialized from top to bottom. backend_ is
// bound before scope_ takes over the pointer, and stays valid because moving a unique_ptr leaves
// the object where it is. form_ comes last since its owner, Application, is passed to its
// constructor.
class MarkLayerTest : public ::testing::Test {
 protected:
  std::unique_ptr<RecordingBackend> owned_backend_ = std::make_unique<RecordingBackend>();
  RecordingBackend& backend_ = *owned_backend_;
  ApplicationScope scope_{std::move(owned_backend_), "formtweak"};
  TForm& form_ = *new TForm(Application);
};

// Group 5 is set before group 2, so finding 2 first in Groups() shows order by number and not by
// time of setting.
TEST_F(MarkLayerTest, EachGroupKeepsItsOwnMarksAndGroupsComeLowestFirst) {
  MarkLayer layer(form_);
  EXPECT_TRUE(layer.Empty());
  layer.SetMarks(5, {kTag});
  layer.SetMarks(2, {kHandle, kGuide});
  EXPECT_EQ(layer.Marks(5), std::vector<Mark>{kTag});
  EXPECT_EQ(layer.Marks(2), (std::vector<Mark>{kHandle, kGuide}));
  EXPECT_EQ(layer.Marks(3), std::vector<Mark>{}) << "an unknown group";
  // Asking for group 3 above must not have added an empty entry, or the map would hold three
  // groups here.
  EXPECT_EQ(layer.Groups(),
            (std::map<int, std::vector<Mark>>{{2, {kHandle, kGuide}}, {5, {kTag}}}));
  EXPECT_FALSE(layer.Empty());

  layer.ClearMarks(2);
  EXPECT_EQ(layer.Groups(), (std::map<int, std::vector<Mark>>{{5, {kTag}}}));
  // Setting an empty list is the same as clearing: the group leaves the map instead of staying
  // with no marks.
  layer.SetMarks(5, {});
  EXPECT_TRUE(layer.Empty());
  EXPECT_EQ(layer.Groups(), (std::map<int, std::vector<Mark>>{}));
}

// The steps share one layer, so each "before" count depends on the steps above it. Group 1 goes
// 0>2, 2>2, 2>2, 2>0, while group 4 starts from 0 although group 1 has marks by then.
TEST_F(MarkLayerTest, ThePeerComesWithTheFirstChangeAndHearsOnlyRealChanges) {
  Mark moved = kHandle;
  moved.bounds.left += 1;
  const struct {
    const char* what;
    int group;
    std::vector<Mark> marks;
    Lines told;  // what the peer hears, after the earlier steps
  } steps[] = {
      {"clearing a group that has none", 1, {}, {}},
      {"the first marks", 1, {kHandle, kTag}, {"peer", Change(1, 0, 2)}},
      {"the same marks again", 1, {kHandle, kTag}, {}},
      {"one mark moved", 1, {moved, kTag}, {Change(1, 2, 2)}},
      {"a tag's text changed",
       1,
       {moved, {Mark::Kind::Tag, kTag.bounds, kTag.color, "Edit1"}},
       {Change(1, 2, 2)}},
      {"another group", 4, {kGuide}, {Change(4, 0, 1)}},
      {"the first group cleared", 1, {}, {Change(1, 2, 0)}},
      {"cleared again", 1, {}, {}},
  };
  MarkLayer layer(form_);
  for (const auto& step : steps) {
    // Emptied before each step, so the log holds what this step alone caused.
    backend_.log.clear();
    layer.SetMarks(step.group, step.marks);
    EXPECT_EQ(backend_.log, step.told) << step.what;
    EXPECT_EQ(layer.Marks(step.group), step.marks) << step.what;
  }
}

// The layer keeps no hold on a freed form: Form() turns null, and marks can still be set and read
// back.
TEST_F(MarkLayerTest, TheLayerOutlivesItsFormAndTakesItsPeerWithIt) {
  auto layer = std::make_unique<MarkLayer>(form_);
  layer->SetMarks(1, {kHandle});
  EXPECT_EQ(layer->Form(), &form_);
  delete &form_;
  EXPECT_EQ(layer->Form(), nullptr);
  layer->SetMarks(1, {kGuide});
  EXPECT_EQ(layer->Marks(1), std::vector<Mark>{kGuide}) << "the model keeps what it is given";
  // If the peer had gone together with the form, its line would be wiped here and the reset below
  // would log nothing. Finding "peer gone" afterwards proves that the peer lived as long as the
  // layer.
  backend_.log.clear();
  layer.reset();
  EXPECT_EQ(backend_.log, Lines{"peer gone"});
}

// A peer is made at the first real change, not in the constructor. With the form already gone by
// then none is made, so the log lacks even the "peer" line.
TEST_F(MarkLayerTest, ALayerOfAFormFreedBeforeItsFirstMarkGetsNoPeer) {
  MarkLayer layer(form_);
  delete &form_;
  layer.SetMarks(1, {kHandle});
  EXPECT_EQ(layer.Peer(), nullptr);
  EXPECT_EQ(backend_.log, Lines{});
}

// The panel is refused because it has a parent. The form has none, and is accepted.
TEST_F(MarkLayerTest, OnlyAControlWithoutAParentTakesALayer) {
  auto& panel = *new TPanel(&form_);
  panel.SetParent(&form_);
  EXPECT_THROW(MarkLayer{panel}, std::invalid_argument);
  EXPECT_NO_THROW(MarkLayer{form_});
}

// The layer has a tag font without being given one, and it equals a newly made TFont.
TEST_F(MarkLayerTest, TagsAreDrawnInTheDefaultFont) {
  MarkLayer layer(form_);
  EXPECT_TRUE(layer.TagFont() == TFont());
  EXPECT_EQ(layer.TagFont().Name(), "MS Sans Serif");
  EXPECT_EQ(layer.TagFont().Size(), 8);
}

}  // namespace
}  // namespace formlib
