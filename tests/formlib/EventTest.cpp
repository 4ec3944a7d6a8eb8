/*
 * Checks events that bind a method to an object: calling, replacing and comparing them, and what
 * is left when the object has been deleted. The receiver logs a number for each notification, so
 * the tests can tell which handler ran and in what order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Event.h"

namespace formlib {
namespace {

class Receiver : public TObject {
 public:
  void First(TObject*) { calls.push_back(1); }
  void Second(TObject*) { calls.push_back(2); }
  void Close(TObject*, TCloseAction& action) { action = caNone; }
  std::vector<int> calls;
};

TEST(EventTest, AnEmptyEventIsFalseAndDoesNothing) {
  TNotifyEvent event;
  EXPECT_FALSE(event);
  EXPECT_EQ(event.Object(), nullptr);
  event(nullptr);  // nothing to call, nothing to crash
  EXPECT_EQ(event, TNotifyEvent());
}

TEST(EventTest, AssigningReplacesTheHandler) {
  Receiver receiver;
  TNotifyEvent event(&Receiver::First, &receiver);
  event(nullptr);
  event = TNotifyEvent(&Receiver::Second, &receiver);
  event(nullptr);
  event = TNotifyEvent();
  event(nullptr);
  // Three calls but two entries: the last one came after the event was emptied.
  EXPECT_EQ(receiver.calls, (std::vector<int>{1, 2}));
}

TEST(EventTest, EventsAreEqualWhenMethodAndObjectAreTheSame) {
  Receiver a;
  Receiver b;
  const TNotifyEvent a_first(&Receiver::First, &a);
  EXPECT_EQ(a_first, TNotifyEvent(&Receiver::First, &a));
  EXPECT_NE(a_first, TNotifyEvent(&Receiver::Second, &a));
  // The same method on another object makes a different event.
  EXPECT_NE(a_first, TNotifyEvent(&Receiver::First, &b));
  EXPECT_NE(a_first, TNotifyEvent());
  EXPECT_EQ(a_first.Object(), &a);
}

TEST(EventTest, AnEventBoundToADeletedObjectDoesNothing) {
  auto receiver = std::make_unique<Receiver>();
  const TNotifyEvent event(&Receiver::First, receiver.get());
  ASSERT_TRUE(event);
  // The event does not keep its receiver alive; it notices the deletion and turns false, as if
  // empty.
  receiver.reset();
  EXPECT_FALSE(event);
  EXPECT_EQ(event.Object(), nullptr);
  event(nullptr);  // the sanitizers report a call into the freed receiver
}

TEST(EventTest, AHandlerWritesBackThroughAReferenceArgument) {
  Receiver receiver;
  const TCloseEvent event(&Receiver::Close, &receiver);
  // Starts at a value the handler does not write, so the change is visible.
  TCloseAction action = caHide;
  event(nullptr, action);
  EXPECT_EQ(action, caNone);
}

}  // namespace
}  // namespace formlib
