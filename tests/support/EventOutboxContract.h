#pragma once

// What every event outbox promises, whatever keeps its events (a file on the desktop, the page's
// storage in the browser). An implementation's test file instantiates the suite with a store:
//
//   struct Store {
//       using Outbox = ...;                  // the outbox class
//       std::unique_ptr<Outbox> Open();      // a new outbox over the same storage, as a relaunch
//       void Keep(Outbox&);                  // what the app runs to make its events outlive a
//                                            // reload (the page's flush, the sender's upkeep)
//       void Damage();                       // the storage holds an outbox that cannot be read
//       void RefuseWrites(bool refuse);      // from the next Open on, storing fails (full
//                                            // storage, a blocked file) or works again
//   };
//
//   INSTANTIATE_TYPED_TEST_SUITE_P(Name, EventOutboxContract, ::testing::Types<Store>);
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "android/EventOutbox.h"
#include "engine/net/BackendEvent.h"

namespace shoal::testing {

inline engine::net::BackendEvent OutboxEvent(const std::string& id, std::size_t contextBytes = 0) {
    engine::net::BackendEvent event;
    event.eventId = id;
    event.eventName = "boat_bought";
    event.level = 3;
    event.deviceId = "device-1";
    event.context = std::string(contextBytes, 'c');
    return event;
}

inline std::vector<std::string> EventIds(const android::EventOutbox::Batch& batch) {
    std::vector<std::string> ids;
    for (const auto& event : batch.events) {
        ids.push_back(event.eventId);
    }
    return ids;
}

template <class Store>
class EventOutboxContract : public ::testing::Test {
  protected:
    using Outbox = typename Store::Outbox;
    using Ids = std::vector<std::string>;

    void SetUp() override { outbox = store.Open(); }

    void Add(std::initializer_list<const char*> ids) {
        for (const char* id : ids) {
            outbox->Add(OutboxEvent(id));
        }
    }
    // The page is reloaded or the app relaunched, after what the app runs to keep its events.
    void Reload() {
        store.Keep(*outbox);
        outbox.reset();
        outbox = store.Open();
    }
    void Deliver(std::size_t count) { outbox->RemoveThrough(outbox->Oldest(count).lastSequence); }
    Ids Waiting() { return EventIds(outbox->Oldest(100)); }

    Store store;
    std::unique_ptr<Outbox> outbox;
};

TYPED_TEST_SUITE_P(EventOutboxContract);

TYPED_TEST_P(EventOutboxContract, EventsLeaveInTheOrderTheyCame) {
    this->Add({"e1", "e2", "e3", "e4", "e5"});
    EXPECT_EQ(this->Waiting(), (typename TestFixture::Ids{"e1", "e2", "e3", "e4", "e5"}));
    const auto first = this->outbox->Oldest(2);
    EXPECT_EQ(EventIds(first), (typename TestFixture::Ids{"e1", "e2"}));
    EXPECT_EQ(first.events[0], OutboxEvent("e1")) << "an event leaves as it came";
    EXPECT_EQ(EventIds(this->outbox->Oldest(2)), EventIds(first)) << "reading removes nothing";
    this->outbox->RemoveThrough(first.lastSequence);
    EXPECT_EQ(this->Waiting(), (typename TestFixture::Ids{"e3", "e4", "e5"}));
    EXPECT_EQ(this->outbox->Count(), 3u);
}

TYPED_TEST_P(EventOutboxContract, EveryEventIsDeliveredExactlyOnce) {
    this->Add({"a", "b", "a", "c", "b", "d", "e"});
    EXPECT_EQ(this->outbox->Count(), 5u) << "an event id is kept once";
    typename TestFixture::Ids delivered;
    for (int batch = 0; batch < 10 && this->outbox->Count() > 0; ++batch) {
        const auto oldest = this->outbox->Oldest(2);
        const auto ids = EventIds(oldest);
        delivered.insert(delivered.end(), ids.begin(), ids.end());
        this->outbox->RemoveThrough(oldest.lastSequence);
    }
    EXPECT_EQ(delivered, (typename TestFixture::Ids{"a", "b", "c", "d", "e"}));
    EXPECT_TRUE(this->Waiting().empty());
}

TYPED_TEST_P(EventOutboxContract, ABatchStopsAtItsBytesButAlwaysHoldsOneEvent) {
    this->outbox->Add(OutboxEvent("big", 5000));
    this->outbox->Add(OutboxEvent("small"));
    EXPECT_EQ(EventIds(this->outbox->Oldest(10, 1000)), (typename TestFixture::Ids{"big"}));
    this->outbox->RemoveThrough(this->outbox->Oldest(10, 1000).lastSequence);
    EXPECT_EQ(EventIds(this->outbox->Oldest(10, 1000)), (typename TestFixture::Ids{"small"}));
}

TYPED_TEST_P(EventOutboxContract, AReloadAfterAddsFindsTheEvents) {
    this->Add({"a", "b"});
    this->Reload();
    EXPECT_EQ(this->Waiting(), (typename TestFixture::Ids{"a", "b"}));
}

// Delivered events must not come back after a reload, or the backend receives them twice.
TYPED_TEST_P(EventOutboxContract, AReloadAfterADeliveryAloneKeepsThemDelivered) {
    this->Add({"a", "b", "c"});
    this->Reload();
    this->Deliver(1);
    this->Reload();
    EXPECT_EQ(this->Waiting(), (typename TestFixture::Ids{"b", "c"}));
}

TYPED_TEST_P(EventOutboxContract, AReloadAfterADeliveryAndAnAddKeepsBoth) {
    this->Add({"a", "b"});
    this->Reload();
    this->Deliver(1);
    this->Add({"c"});
    this->Reload();
    EXPECT_EQ(this->Waiting(), (typename TestFixture::Ids{"b", "c"}));
    this->Deliver(1);
    this->Add({"d"});
    this->Reload();
    EXPECT_EQ(this->Waiting(), (typename TestFixture::Ids{"c", "d"}))
        << "events added after a reload leave after the reloaded ones";
}

TYPED_TEST_P(EventOutboxContract, ADamagedOutboxStartsEmptyAndKeepsWhatComesNext) {
    this->outbox.reset();
    this->store.Damage();
    this->outbox = this->store.Open();
    EXPECT_EQ(this->outbox->Count(), 0u);
    this->Add({"fresh"});
    this->Reload();
    EXPECT_EQ(this->Waiting(), (typename TestFixture::Ids{"fresh"}));
}

TYPED_TEST_P(EventOutboxContract, EventsKeptWhileStoringFailsAreStoredOnceItWorksAgain) {
    this->outbox.reset();
    this->store.RefuseWrites(true);
    this->outbox = this->store.Open();
    this->Add({"a", "b"});
    this->store.Keep(*this->outbox);
    EXPECT_EQ(this->Waiting(), (typename TestFixture::Ids{"a", "b"})) << "none was lost";
    this->store.RefuseWrites(false);
    this->Reload();
    EXPECT_EQ(this->Waiting(), (typename TestFixture::Ids{"a", "b"}));
}

REGISTER_TYPED_TEST_SUITE_P(EventOutboxContract, EventsLeaveInTheOrderTheyCame,
                            EveryEventIsDeliveredExactlyOnce,
                            ABatchStopsAtItsBytesButAlwaysHoldsOneEvent,
                            AReloadAfterAddsFindsTheEvents,
                            AReloadAfterADeliveryAloneKeepsThemDelivered,
                            AReloadAfterADeliveryAndAnAddKeepsBoth,
                            ADamagedOutboxStartsEmptyAndKeepsWhatComesNext,
                            EventsKeptWhileStoringFailsAreStoredOnceItWorksAgain);

}  // namespace shoal::testing
