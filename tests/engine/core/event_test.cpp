// Multicast events: order, changes during a call, and lifetimes on both ends.

#include "engine/core/event.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Connection;
using engine::Event;
using engine::ScopedConnection;

TEST(EventTest, CallsSubscribersInSubscriptionOrder) {
  Event<> event;
  std::vector<int> calls;
  // Each ScopedConnection ends its subscription when destroyed, so they are kept in a vector that
  // lives past the Invoke.
  std::vector<ScopedConnection> connections;
  for (int i = 0; i < 3; ++i)
    connections.emplace_back(event.Subscribe([&calls, i] { calls.push_back(i); }));
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 2}));
}

TEST(EventTest, ChangesDuringACallTakeEffectSafely) {
  Event<> event;
  std::vector<std::string> calls;
  // Declared ahead of the handlers because the first one captures them by reference and uses them
  // only once Invoke runs, when all are assigned.
  Connection second;
  Connection self;
  Connection added;
  self = event.Subscribe([&] {
    calls.push_back("first");
    self.Disconnect();    // removes itself while running
    second.Disconnect();  // removes one not yet called
    added = event.Subscribe([&] { calls.push_back("added"); });
  });
  second = event.Subscribe([&] { calls.push_back("second"); });
  Connection third = event.Subscribe([&] { calls.push_back("third"); });

  event.Invoke();
  // The second is dropped before its turn, and the one added during the call waits for the next
  // Invoke.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
  calls.clear();
  event.Invoke();
  // The newcomer stands behind the third in order, and the two removed ones stay gone.
  EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
  EXPECT_EQ(event.SubscriberCount(), 2u);
}

TEST(EventTest, ScopedConnectionDisconnectsAndOutlivesTheEvent) {
  auto event = std::make_unique<Event<engine::Vector2>>();
  engine::Vector2 seen;
  {
    // The scope's end disconnects the handler, so the later {5, 6} must leave seen unchanged.
    ScopedConnection scoped = event->Subscribe([&](engine::Vector2 v) { seen = v; });
    event->Invoke({3, 4});
    EXPECT_EQ(seen, (engine::Vector2{3, 4}));
  }
  event->Invoke({5, 6});
  EXPECT_EQ(seen, (engine::Vector2{3, 4}));

  ScopedConnection late = event->Subscribe([](engine::Vector2) {});
  event.reset();  // the owner dies first; the connection must not reach freed memory
  late.Disconnect();
}

TEST(EventTest, ASubscriberMayDestroyTheEventItIsCalledFrom) {
  auto event = std::make_unique<Event<>>();
  int calls = 0;
  Connection destroyer = event->Subscribe([&] {
    ++calls;
    // This destroys the Event, and with it the handler's registration, while Invoke is still on
    // the stack. Invoke must therefore return without touching the object again.
    event.reset();
  });
  event->Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(event, nullptr);
}

TEST(EventTest, AConnectionSaysWhetherItsSubscriptionIsStillThere) {
  auto event = std::make_unique<Event<>>();
  Connection cleared = event->Subscribe([] {});
  Connection disconnected = event->Subscribe([] {});
  EXPECT_TRUE(cleared.IsConnected());
  disconnected.Disconnect();
  EXPECT_FALSE(disconnected.IsConnected());

  event->Clear();
  EXPECT_FALSE(cleared.IsConnected()) << "cleared with every other subscription";
  // Subscribing right after Clear checks that a new subscription does not revive the old
  // connection, as a reused slot or number could.
  Connection after = event->Subscribe([] {});
  EXPECT_TRUE(after.IsConnected());
  EXPECT_FALSE(cleared.IsConnected()) << "a later subscription is not mistaken for it";

  // Destroying the event ends its subscriptions too, and the connection can still be asked
  // afterwards.
  event.reset();
  EXPECT_FALSE(after.IsConnected());
}

}  // namespace
