/*
 * Steps a Runtime by hand and checks which component callbacks run, in what order and how often,
 * through scene loading, activation, pausing, cloning and destruction. Recorder components append
 * "label.callback" entries to one shared journal, and the tests compare it with an expected list
 * or count entries in it. Tests that care about a later phase step once to get past creation and
 * start, clear the journal, then act. Frame lengths are chosen against the 0.02 s physics step: a
 * shorter run leaves physics entries out of an exact list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace shoal::engine {
namespace {

// Kept outside the components so that the entries of a destroyed Recorder can still be read.
std::vector<std::string> journal;

// Label is read when a callback runs, not when the component is added, so an entry carries
// whatever name was set by then and "r" if none was.
class Recorder : public Component {
    SHOAL_COMPONENT(Recorder)
  public:
    std::string label = "r";
    // A plain pointer that owns nothing. The template test points it at one object inside the
    // copied tree and at one outside it.
    Recorder* partner = nullptr;

  protected:
    void OnCreated() override { journal.push_back(label + ".created"); }
    void OnEnabled() override { journal.push_back(label + ".enabled"); }
    void OnStarted() override { journal.push_back(label + ".started"); }
    void OnPhysicsStep() override { journal.push_back(label + ".physics"); }
    void OnFrame() override { journal.push_back(label + ".frame"); }
    void OnDisabled() override { journal.push_back(label + ".disabled"); }
    void OnDestroyed() override { journal.push_back(label + ".destroyed"); }
    // Gives the clone step access to partner. Without it a copy would go on pointing into the
    // original it was made from.
    void RemapReferences(const CloneMap& map) override { map.Remap(partner); }

  public:
    void OnApplicationPause(bool paused) override {
        journal.push_back(label + (paused ? ".paused" : ".resumed"));
    }
    void OnApplicationFocus(bool focused) override {
        journal.push_back(label + (focused ? ".focused" : ".unfocused"));
    }
    void OnApplicationQuit() override { journal.push_back(label + ".quit"); }
};

// Adds nothing to the journal. Its type alone lets a test find out whether the scene holding it
// was loaded.
class Quiet : public Component {
    SHOAL_COMPONENT(Quiet)
};

// Makes an object in its first frame and destroys it in the same frame, before it could start.
class ShortLived : public Component {
    SHOAL_COMPONENT(ShortLived)
  protected:
    void OnFrame() override {
        // The test runs two frames, and without this guard the second would make another object
        // and spoil the count of exactly one "s.destroyed".
        if (!done_) {
            done_ = true;
            GameObject& made = runtime().CreateObject("short");
            made.AddComponent<Recorder>().label = "s";
            runtime().Destroy(made);
        }
    }

  private:
    bool done_ = false;
};

// Frames shorter than a physics step, where a test looks at frame steps only.
class LifeStepsTest : public ::testing::Test {
  protected:
    // The runtime is new for each test but the journal is global, so entries left by the test
    // before have to go.
    void SetUp() override { journal.clear(); }
    Runtime runtime;
};

TEST_F(LifeStepsTest, SceneComponentsAreAllCreatedBeforeAnyStarts) {
    // The builder is stored here and runs inside the first Step, which loads the first entry of
    // the list. The scene's name "Boot" is the path without its folder and extension.
    runtime.scenes().SetBuildList({{"Scenes/Boot.scene", [](Runtime& rt) {
                                        rt.CreateObject("a").AddComponent<Recorder>().label = "a";
                                        rt.CreateObject("b").AddComponent<Recorder>().label = "b";
                                        // Callbacks wait until the builder has finished. That is
                                        // why labels assigned after AddComponent returns still
                                        // show up in "a.created" and "b.created".
                                        EXPECT_TRUE(journal.empty()) << "created during the build";
                                    }}});
    // Half a physics step long, so the exact list below has no ".physics" entries.
    runtime.Step(0.01f);
    std::vector<std::string> expected{"a.created", "a.enabled", "b.created", "b.enabled",
                                      "a.started", "b.started", "a.frame",   "b.frame"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(runtime.scenes().activeScene().name, "Boot");
}

// Physics steps are counted against accumulated game time, not per frame, so the half step left
// over from one frame has to carry into the next.
TEST_F(LifeStepsTest, PhysicsStepsFollowGameTimeAndTimeScale) {
    runtime.CreateObject("o").AddComponent<Recorder>();
    auto physicsCount = [] { return std::count(journal.begin(), journal.end(), "r.physics"); };
    runtime.Step(0.05f);  // 2.5 steps due: 2 run
    EXPECT_EQ(physicsCount(), 2);
    // The carried 0.01 s makes this frame run 3 steps instead of 2: 0.1 s in total is 5 steps of
    // 0.02 s.
    runtime.Step(0.05f);  // 5 due in total
    EXPECT_EQ(physicsCount(), 5);
    // At scale 0 a frame adds no game time, so the count stays at 5 although real time moves on.
    runtime.SetTimeScale(0.0f);
    runtime.Step(0.05f);
    EXPECT_EQ(physicsCount(), 5);
    runtime.SetTimeScale(2.0f);
    runtime.Step(0.05f);  // 0.1 s of game time
    EXPECT_EQ(physicsCount(), 10);
    // Game time is 0.05 + 0.05 + 0 + 0.1 = 0.2 s and real time is 4 x 0.05 = 0.2 s. The two agree
    // because the chosen scales, 0 and 2, average out to 1.
    EXPECT_NEAR(runtime.time().time, 0.2, 1e-6);
    EXPECT_NEAR(runtime.time().realtimeSinceStartup, 0.2, 1e-6);
}

// One time scale with the results expected from a single overlong frame at that scale.
struct LongFrameCase {
    float timeScale;
    double gameSeconds;  // what one frame of a whole second advances game time by
    long physicsSteps;   // and the 0.02 s steps that game time calls for
};

// Derives from the plain fixture to reuse its runtime and journal reset, and takes the parameter
// from the second base.
class LongFrameTest : public LifeStepsTest, public ::testing::WithParamInterface<LongFrameCase> {};

// A stall (a debugger, a slow disk, a hidden page) must not fling the game forward.
TEST_P(LongFrameTest, AFrameCountsAtMostAThirdOfASecondOfGameTimeAtAnyScale) {
    runtime.CreateObject("o").AddComponent<Recorder>();
    runtime.SetTimeScale(GetParam().timeScale);
    // The frame is cut to a third of a second before scaling, so scale 2 yields 2/3 s of game time
    // and not 1/3 s.
    runtime.Step(1.0f);
    EXPECT_NEAR(runtime.time().time, GetParam().gameSeconds, 1e-6);
    EXPECT_NEAR(runtime.time().deltaTime, GetParam().gameSeconds, 1e-6);
    EXPECT_NEAR(runtime.time().realtimeSinceStartup, 1.0, 1e-6) << "real time is not clamped";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.physics"), GetParam().physicsSteps);
    // A frame five times as long adds the same amount again, hence twice the game time of one
    // frame.
    runtime.Step(5.0f);
    EXPECT_NEAR(runtime.time().time, 2.0 * GetParam().gameSeconds, 1e-6);
}

// The step counts are the whole steps that fit: 0.333 / 0.02 = 16.7 gives 16, and 0.667 / 0.02 =
// 33.3 gives 33.
INSTANTIATE_TEST_SUITE_P(Scales, LongFrameTest,
                         ::testing::Values(LongFrameCase{1.0f, 1.0 / 3.0, 16},
                                           LongFrameCase{2.0f, 2.0 / 3.0, 33}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // scale is cut to a whole number. Two scales with the same whole
                             // part, such as 1.0 and 1.5, would get the same name, which
                             // GoogleTest rejects.
                             return "time_scale_" +
                                    std::to_string(static_cast<int>(info.param.timeScale));
                         });

TEST_F(LifeStepsTest, DeactivatingAnObjectDisablesItsChildrenAndReactivationDoesNotRecreate) {
    GameObject& parent = runtime.CreateObject("parent");
    GameObject& child = runtime.CreateObject("child", &parent.transform());
    child.AddComponent<Recorder>().label = "c";
    // Gets creation, enabling and start out of the way. The two frames of this test add up to
    // 0.008 s, short of a physics step.
    runtime.Step(0.004f);
    journal.clear();
    parent.SetActive(false);
    // The child keeps its own active flag and is inactive only through its parent, which is why
    // activating the parent is enough to bring it back.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.SetActive(true);
    runtime.Step(0.004f);
    // Coming back repeats the enable but neither "c.created" nor "c.started", which belong to a
    // component's life as a whole.
    std::vector<std::string> expected{"c.disabled", "c.enabled", "c.frame"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifeStepsTest, DisabledComponentStartsOnlyOnceEnabled) {
    auto& recorder = runtime.CreateObject("o").AddComponent<Recorder>();
    // Disabled before its first frame, so the start is held back rather than lost: it follows in
    // the first frame after enabling.
    recorder.SetEnabled(false);
    runtime.Step(0.01f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.started"), 0);
    recorder.SetEnabled(true);
    runtime.Step(0.01f);
    // A second enabled frame shows that the start is not repeated. The test counts entries instead
    // of comparing lists because three frames of 0.01 s reach a physics step.
    runtime.Step(0.01f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.started"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.frame"), 2);
}

TEST_F(LifeStepsTest, ComponentsToggledOrDestroyedBeforeTheirFirstFrameStartAtMostOnce) {
    auto& toggled = runtime.CreateObject("toggled").AddComponent<Recorder>();
    toggled.label = "t";
    GameObject& doomed = runtime.CreateObject("doomed");
    doomed.AddComponent<Recorder>().label = "d";
    auto& plain = runtime.CreateObject("plain").AddComponent<Recorder>();
    plain.label = "p";
    // Each round enables the component again before it has started. If every enable led to a start
    // of its own, "t.started" would be counted more than once.
    for (int i = 0; i < 3; ++i) {
        toggled.SetEnabled(false);
        toggled.SetEnabled(true);
    }
    // Inactive and marked for destruction before any frame has run, so this one must never start.
    doomed.SetActive(false);
    runtime.Destroy(doomed);
    // Covers the same case from inside a frame: the object is made and destroyed during OnFrame,
    // while the runtime is going through its components.
    runtime.CreateObject("maker").AddComponent<ShortLived>();
    runtime.Step(0.01f);
    runtime.Step(0.01f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "s.destroyed"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "s.started"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "t.started"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "d.started"), 0);
    // The component added between the odd cases must be neither skipped nor run twice: one start
    // and a frame entry for each of the two steps.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.started"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.frame"), 2);
}

TEST_F(LifeStepsTest, CopyOfTemplateIsCreatedAtOnceWithReferencesIntoTheCopy) {
    GameObject& original = runtime.CreateTemplate("Fish");
    auto& head = original.AddComponent<Recorder>();
    head.label = "head";
    // A child of the template, so it is copied along with it. The object named "outside" below is
    // not part of that tree.
    GameObject& tail = runtime.CreateObject("tail", &original.transform());
    auto& tailRecorder = tail.AddComponent<Recorder>();
    tailRecorder.label = "tail";
    head.partner = &tailRecorder;
    GameObject& outside = runtime.CreateObject("outside");
    auto& outsider = outside.AddComponent<Recorder>();
    tailRecorder.partner = &outsider;
    // Drops what the set-up recorded, so the list at the end holds only what Instantiate caused.
    journal.clear();

    GameObject& parent = runtime.CreateObject("lake");
    parent.transform().SetPosition({10, 0, 0});
    // Given a component, Instantiate copies the whole object tree around it and returns the
    // matching component of the copy. The position is in world space: under a parent at x = 10,
    // world x = 1 becomes local x = 1 - 10 = -9.
    auto& copy = runtime.Instantiate(head, Vector3(1, 2, 3), math::Identity(), &parent.transform());

    EXPECT_FALSE(original.activeInHierarchy());
    EXPECT_TRUE(copy.gameObject().activeInHierarchy());
    EXPECT_NE(&copy, &head);
    EXPECT_EQ(copy.label, "head");
    ASSERT_NE(copy.partner, nullptr);
    EXPECT_NE(copy.partner, &tailRecorder)
        << "a reference inside the template must follow the copy";
    EXPECT_EQ(&copy.partner->gameObject().transform().parent()->gameObject(), &copy.gameObject());
    EXPECT_EQ(copy.partner->partner, &outsider) << "a reference outside stays";
    EXPECT_EQ(copy.transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(copy.transform().localPosition(), Vector3(-9, 2, 3));
    // No Step has run, so these callbacks came from within Instantiate. The entries carry the
    // copied labels, so the fields were filled in before OnCreated ran. Each component is enabled
    // before the next one is created.
    std::vector<std::string> expected{"head.created", "head.enabled", "tail.created",
                                      "tail.enabled"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifeStepsTest, DestroyIsDeferredToTheEndOfTheFrameAndRunsDisableThenDestroy) {
    GameObject& object = runtime.CreateObject("o");
    object.AddComponent<Recorder>();
    runtime.Step(0.004f);
    journal.clear();
    runtime.Destroy(object);
    EXPECT_TRUE(journal.empty());
    runtime.Step(0.004f);
    // The object still gets its frame after Destroy was called, and is disabled and destroyed
    // after that.
    std::vector<std::string> expected{"r.frame", "r.disabled", "r.destroyed"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(runtime.Find("o"), nullptr);
}

TEST_F(LifeStepsTest, SceneLoadDestroysTheOldSceneButKeepsSurvivors) {
    // A scene's place in this list is its buildIndex: 0 for Boot, 1 for Lake1.
    runtime.scenes().SetBuildList({
        {"Scenes/Boot.scene",
         [](Runtime& rt) {
             GameObject& survivor = rt.CreateObject("stays");
             survivor.AddComponent<Recorder>().label = "stays";
             rt.DontDestroyOnLoad(survivor);
             rt.CreateObject("goes").AddComponent<Recorder>().label = "goes";
         }},
        {"Scenes/Lake1.scene", [](Runtime& rt) { rt.CreateObject("lake").AddComponent<Quiet>(); }},
    });
    // Loads Boot, the first entry. Clearing the journal afterwards leaves only what the change of
    // scene causes.
    runtime.Step(0.01f);
    journal.clear();
    runtime.scenes().LoadScene("Lake1");
    EXPECT_EQ(runtime.scenes().activeScene().buildIndex, 0) << "loading waits for the frame end";
    runtime.Step(0.01f);
    EXPECT_EQ(runtime.scenes().activeScene().name, "Lake1");
    EXPECT_EQ(runtime.scenes().activeScene().buildIndex, 1);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "goes.destroyed"), journal.end());
    // The object given to DontDestroyOnLoad lives through the change, while "goes" from the same
    // scene does not.
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "stays.destroyed"), journal.end());
    EXPECT_NE(runtime.FindObjectOfType<Quiet>(), nullptr);
    runtime.scenes().LoadScene("Scenes/Lake1.scene");
    runtime.Step(0.01f);
    EXPECT_EQ(runtime.scenes().activeScene().buildIndex, 1) << "a path loads as well as a name";
}

TEST_F(LifeStepsTest, PauseFocusAndQuitReachLiveComponentsOnly) {
    runtime.CreateObject("on").AddComponent<Recorder>().label = "on";
    auto& off = runtime.CreateObject("off").AddComponent<Recorder>();
    off.label = "off";
    off.SetEnabled(false);
    bool flushed = false;
    // The handler holds a reference to the local flag while the runtime belongs to the fixture and
    // outlives the test body, hence the Unsubscribe at the end.
    auto subscription = runtime.OnQuitting.Subscribe([&] { flushed = true; });
    runtime.Step(0.004f);
    journal.clear();
    runtime.SetPaused(true);
    runtime.SetFocused(false);
    runtime.SetPaused(false);
    runtime.Shutdown();
    // The disabled component hears neither pause, focus nor quit. On shutdown it gets
    // "off.destroyed" without "off.disabled", since it was disabled already. Quit comes before
    // anything is torn down.
    std::vector<std::string> expected{"on.paused",   "on.unfocused", "on.resumed",   "on.quit",
                                      "on.disabled", "on.destroyed", "off.destroyed"};
    EXPECT_EQ(journal, expected);
    EXPECT_TRUE(flushed);
    EXPECT_EQ(runtime.objectCount(), 0u);
    runtime.OnQuitting.Unsubscribe(subscription);
}

struct LaterFacility : RuntimeFacility {
    explicit LaterFacility(Runtime&) {}
};

// Asks for another facility while it is being made, which grows the runtime's list of them.
struct EarlierFacility : RuntimeFacility {
    // Makes the other facility while the request for this one is still under way, so the runtime
    // must cope with a nested request.
    explicit EarlierFacility(Runtime& runtime) : later(&runtime.Facility<LaterFacility>()) {}
    LaterFacility* later;
};

TEST_F(LifeStepsTest, AFacilityMayAskForAnotherWhileItIsMade) {
    EarlierFacility& earlier = runtime.Facility<EarlierFacility>();
    // Same address as the pointer taken during construction, so growing the list did not move the
    // facility or make a second one.
    EXPECT_EQ(earlier.later, &runtime.Facility<LaterFacility>());
    EXPECT_EQ(&earlier, &runtime.Facility<EarlierFacility>()) << "one instance per runtime";
}

TEST_F(LifeStepsTest, RunTimeClassNameIsTheMostDerivedType) {
    auto& recorder = runtime.CreateObject("o").AddComponent<Recorder>();
    // Asking through the base type shows that the name comes from the object and not from the type
    // of the reference.
    Component& base = recorder;
    EXPECT_EQ(base.TypeName(), "Recorder");
}

// Throws from each of its steps, every time.
class Faulty : public Component {
    SHOAL_COMPONENT(Faulty)
  protected:
    void OnStarted() override { throw std::out_of_range("start fault"); }
    void OnPhysicsStep() override { throw std::out_of_range("physics fault"); }
    void OnFrame() override { throw std::out_of_range("frame fault"); }
    void OnLateFrame() override { throw std::out_of_range("late frame fault"); }
};

// The message and stack text of one logged exception, copied so that they can be checked after the
// frames have run.
struct Report {
    std::string text;
    std::string stackText;
};

TEST_F(LifeStepsTest, AnExceptionEscapingAStepIsReportedAndTheFrameLoopGoesOn) {
    std::vector<Report> reports;
    // The log is global and this handler refers to a local vector, so it is unsubscribed before
    // the test ends. Messages of other types are ignored.
    auto logged = Log::OnMessage().Subscribe(
        [&](const std::string& text, const std::string& stackText, LogType type) {
            if (type == LogType::Exception) {
                reports.push_back({text, stackText});
            }
        });
    // Added before the good component, so an exception that broke off the loop would cost the good
    // one its steps.
    runtime.CreateObject("bad").AddComponent<Faulty>();
    runtime.CreateObject("good").AddComponent<Recorder>().label = "g";
    // Two frames of 0.02 s leave room for at least one physics step, without which "physics fault"
    // could not be thrown.
    runtime.Step(0.02f);
    runtime.Step(0.02f);
    Log::OnMessage().Unsubscribe(logged);

    EXPECT_EQ(std::count(journal.begin(), journal.end(), "g.frame"), 2)
        << "the other components keep their steps";
    std::vector<std::string> texts;
    for (const Report& report : reports) {
        texts.push_back(report.text);
        // The stack text has to name both the component type and its object, so that a report can
        // be traced to its source.
        EXPECT_NE(report.stackText.find("Faulty on 'bad'"), std::string::npos) << report.stackText;
    }
    // Asks that each fault was reported at least once, and leaves open how often it repeats over
    // the two frames.
    for (const char* fault : {"start fault", "physics fault", "frame fault", "late frame fault"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), fault), texts.end()) << fault;
    }
}

}  // namespace
}  // namespace shoal::engine
