/*
 * Pins down the rules of Event: handlers run in the order they subscribed, may change the list
 * while a raise is under way, and are not copied with the event. Handlers write numbers into a
 * shared vector, so one comparison shows both who was called and in what order. A handler is
 * removed either by the Subscription that Subscribe returned or by naming the same method and
 * object, or the same function, again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"

namespace shoal::engine {
namespace {

struct Listener {
    std::vector<int>* calls;
    int id;
    // Listener and value share one number: id 2 called with 5 gives 205.
    void Handle(int value) { calls->push_back(id * 100 + value); }
};

TEST(EventTest, RaisesInSubscriptionOrderAndUnsubscribeRemovesTheSameHandler) {
    std::vector<int> calls;
    Listener a{&calls, 1};
    Listener b{&calls, 2};
    Event<int> event;
    event.Raise(0);  // nothing subscribed: nothing happens
    event.Subscribe(&a, &Listener::Handle);
    event.Subscribe(&b, &Listener::Handle);
    event.Subscribe(&a, &Listener::Handle);
    event.Raise(5);
    EXPECT_EQ(calls, (std::vector<int>{105, 205, 105}));

    calls.clear();
    event.Unsubscribe(&a, &Listener::Handle);  // the last a goes
    event.Raise(6);
    EXPECT_EQ(calls, (std::vector<int>{106, 206}));

    calls.clear();
    Listener stranger{&calls, 3};
    // The stranger has the same method but another object, and was never subscribed: removing it
    // must leave the others alone.
    event.Unsubscribe(&stranger, &Listener::Handle);
    event.Unsubscribe(&b, &Listener::Handle);
    event.Raise(7);
    EXPECT_EQ(calls, (std::vector<int>{107}));
}

TEST(EventTest, HandlersMayChangeTheListDuringARaise) {
    Event<> event;
    std::vector<int> calls;
    // Declared ahead of the handlers, which capture them by reference; self gets its value when
    // Subscribe returns, before the first raise.
    Subscription late{};
    Subscription self{};
    self = event.Subscribe([&] {
        calls.push_back(1);
        event.Unsubscribe(self);
        late = event.Subscribe([&] { calls.push_back(3); });
    });
    static_cast<void>(event.Subscribe([&] { calls.push_back(2); }));
    event.Raise();
    // The first handler removes itself in mid-raise, and the second must still get its turn.
    EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "one added during a raise waits for the next";
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{2, 3}));
}

TEST(EventTest, AHandlerRemovedDuringARaiseIsNotCalledAnyMore) {
    Event<> event;
    std::vector<int> calls;
    Subscription second{};
    (void)event.Subscribe([&] {
        calls.push_back(1);
        // Runs again in the second raise, when the handler is already gone, and must then do
        // nothing.
        event.Unsubscribe(second);
    });
    second = event.Subscribe([&] { calls.push_back(2); });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(EventTest, NestedRaisesSeeTheSameList) {
    Event<int> event;
    std::vector<int> calls;
    (void)event.Subscribe([&](int depth) {
        calls.push_back(depth);
        // Only the outer call raises again, which keeps the nesting to one level.
        if (depth == 0) {
            event.Raise(1);
        }
    });
    event.Raise(0);
    EXPECT_EQ(calls, (std::vector<int>{0, 1}));
}

TEST(EventTest, ACopyStartsWithoutHandlers) {
    Event<> original;
    int calls = 0;
    (void)original.Subscribe([&] { ++calls; });
    Event<> copy = original;
    copy.Raise();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(original.HandlerCount(), 1u);
}

void FreeHandler(int& counter) {
    ++counter;
}

TEST(EventTest, FreeFunctionsHaveIdentity) {
    Event<int&> event;
    event.Subscribe(&FreeHandler);
    int counter = 0;
    // The argument is passed by reference, so the handler counts in this very variable. It stays
    // at 1 because the second raise finds no handler.
    event.Raise(counter);
    event.Unsubscribe(&FreeHandler);
    event.Raise(counter);
    EXPECT_EQ(counter, 1);
}

}  // namespace
}  // namespace shoal::engine
