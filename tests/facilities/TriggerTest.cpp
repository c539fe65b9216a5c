/*
 * Checks when the physics step tells handlers that a collider has started or stopped overlapping a
 * trigger. The fixture sets up a box trigger whose log records the calls in order. The tests add
 * spheres with or without a body, move or deactivate objects, and step the runtime before they
 * read the logs. Comparing a whole log makes a repeated call fail as well as a missing one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerHandler.h"

namespace shoal::engine {
namespace {

class ContactLog : public Component, public ITriggerHandler {
    SHOAL_COMPONENT(ContactLog)
  public:
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& other) override {
        events.push_back("enter " + other.gameObject().name());
    }
    void OnTriggerExit(Collider& other) override {
        events.push_back("exit " + other.gameObject().name());
    }
};

// Deactivates another object as soon as its own object touches something.
class Closer : public Component, public ITriggerHandler {
    SHOAL_COMPONENT(Closer)
  public:
    // Set this before a step can report a contact, because the handler dereferences it directly.
    GameObject* victim = nullptr;
    void OnTriggerEnter(Collider&) override { victim->SetActive(false); }
};

class TriggerTest : public ::testing::Test {
  protected:
    TriggerTest() {
        GameObject& volume = runtime.CreateObject("suitcase");
        auto& box = volume.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = Vector3(2.0f);
        suitcase = &volume.AddComponent<ContactLog>();
    }
    // Without a Rigidbody the object counts as static, which decides whether its overlap is
    // reported.
    GameObject& Body(const char* name, Vector3 at, bool withBody) {
        GameObject& object = runtime.CreateObject(name);
        object.transform().SetPosition(at);
        object.AddComponent<SphereCollider>().radius = 0.5f;
        if (withBody) {
            object.AddComponent<Rigidbody>();
        }
        return object;
    }
    void PhysicsStep() { runtime.Step(0.02f); }

    Runtime runtime;
    ContactLog* suitcase = nullptr;
};

TEST_F(TriggerTest, ABodyEnteringAndLeavingTheVolumeIsReportedOnceEachWay) {
    GameObject& boat = Body("boat", {5.0f, 0.0f, 0.0f}, true);
    auto& boatLog = boat.AddComponent<ContactLog>();
    PhysicsStep();
    EXPECT_TRUE(suitcase->events.empty());
    // The box reaches 1 from its centre, so a sphere of radius 0.5 at x = 1.2 overlaps it (the
    // near side is at 0.7), while one at x = 5 does not. The second step here shows that a lasting
    // overlap is not reported again.
    boat.transform().SetPosition({1.2f, 0.0f, 0.0f});
    PhysicsStep();
    PhysicsStep();
    boat.transform().SetPosition({5.0f, 0.0f, 0.0f});
    PhysicsStep();
    EXPECT_EQ(suitcase->events, (std::vector<std::string>{"enter boat", "exit boat"}));
    EXPECT_EQ(boatLog.events, (std::vector<std::string>{"enter suitcase", "exit suitcase"}));
}

TEST_F(TriggerTest, TwoStaticCollidersOverlappingReportNothing) {
    Body("rock", {0.5f, 0.0f, 0.0f}, false);
    PhysicsStep();
    EXPECT_TRUE(suitcase->events.empty());
}

TEST_F(TriggerTest, ATriggerCarriedByABodyFeelsStaticColliders) {
    suitcase->gameObject().AddComponent<Rigidbody>();
    Body("rock", {5.0f, 0.0f, 0.0f}, false);
    PhysicsStep();
    EXPECT_TRUE(suitcase->events.empty());
    // The box now spans x = 3 to 5, and the rock begins at 4.5.
    suitcase->transform().SetPosition({4.0f, 0.0f, 0.0f});
    PhysicsStep();
    EXPECT_EQ(suitcase->events, std::vector<std::string>{"enter rock"});
}

TEST_F(TriggerTest, ADisabledColliderDropsItsContactWithoutAnExit) {
    GameObject& boat = Body("boat", {0.0f, 0.0f, 0.0f}, true);
    PhysicsStep();
    ASSERT_EQ(suitcase->events, std::vector<std::string>{"enter boat"});
    boat.SetActive(false);
    PhysicsStep();
    boat.SetActive(true);
    PhysicsStep();
    // No exit stands between the two enters: deactivating the boat forgets the contact, and
    // reactivating it in place begins a new one.
    EXPECT_EQ(suitcase->events, (std::vector<std::string>{"enter boat", "enter boat"}));
}

TEST_F(TriggerTest, AHandlerThatDeactivatesTheOtherSideStopsFurtherDelivery) {
    // Both bodies overlap the box in the same step. The call for the first deactivates the second,
    // so the suitcase logs a single enter.
    GameObject& first = Body("first", {0.0f, 0.5f, 0.0f}, true);
    GameObject& second = Body("second", {0.0f, -0.5f, 0.0f}, true);
    first.AddComponent<Closer>().victim = &second;
    auto& secondLog = second.AddComponent<ContactLog>();
    PhysicsStep();
    EXPECT_EQ(suitcase->events.size(), 1u) << "the second body left before its contact was told";
    EXPECT_TRUE(secondLog.events.empty());
}

}  // namespace
}  // namespace shoal::engine
