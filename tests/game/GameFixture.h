#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/storage/InMemoryPreferenceStore.h"
#include "platform/Platform.h"

namespace shoal::game::testing {

// A runtime with an empty in-memory preference store and a build list whose scenes the test
// supplies; index 0 is the start-up scene, so a region test starts from its own scene 1.
class GameFixture : public ::testing::Test {
  protected:
    GameFixture() { platform::Platform::Install({&prefs, nullptr, nullptr, nullptr}); }
    // The runtime ends first: components still write on quit (a last-played time stamp).
    ~GameFixture() override {
        runtime.reset();
        platform::Platform::Clear();
    }

    // Boots into the start-up scene (empty unless given) and loads `region` as build index 1.
    void StartInRegion(const std::string& path, std::function<void(engine::Runtime&)> build,
                       std::function<void(engine::Runtime&)> startup = {}) {
        runtime->scenes().SetBuildList(
            {{"Scenes/Startup.scene", std::move(startup)}, {path, std::move(build)}});
        runtime->Boot();
        runtime->scenes().LoadScene(1);
        runtime->Step(frame);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->Step(frame);
        }
    }

    // Another launch of the application over the same store.
    void Relaunch() {
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
    }

    static constexpr float frame = 1.0f / 50.0f;
    engine::InMemoryPreferenceStore prefs;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
};

}  // namespace shoal::game::testing
