#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/sim/AutoPlayer.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/RegionData.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/InMemoryPreferenceStore.h"
#include "platform/Platform.h"

namespace shoal::integration {

// Launches of the real game (the packaged scenes and their tuning) over a preference store that
// outlives each launch, driven by fixed frames of one physics step each.
class GameSession : public ::testing::Test {
  protected:
    static constexpr float Frame = 0.02f;

    GameSession() { engine::Log::SetConsoleLevel(engine::LogType::Warning); }
    ~GameSession() override { Quit(); }

    // A launch: the start-up scene, then the region it opens.
    void Launch(platform::IPreferenceStore& store) {
        Quit();
        platform::Platform::Install({&store, nullptr, nullptr, nullptr});
        runtime_ = std::make_unique<engine::Runtime>();
        runtime_->scenes().SetBuildList(BuildList());
        runtime_->Boot();
        // The start-up scene asks for the region in its first frame and it is built at that
        // frame's end; the region saves its income one frame after it starts.
        Frames(3);
    }
    void Launch() { Launch(prefs); }

    // The application quits: components hear it and every object goes.
    void Quit() {
        if (runtime_) {
            runtime_->Shutdown();
            runtime_.reset();
            platform::Platform::Clear();
        }
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime_->Step(Frame);
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / Frame + 0.5)); }

    // A finger taps the middle of a UI element; the tap is delivered during the next frame.
    void Tap(const engine::GameObject& element) {
        const engine::Vector2 point = apps::AutoPlayer::ScreenCentreOf(element);
        engine::Input::PressPointer(point);
        engine::Input::ReleasePointer(point);
        Frames(1);
    }

    template <class T>
    T& Find() const {
        T* found = runtime_->FindObjectOfType<T>();
        EXPECT_NE(found, nullptr) << "the scene has no live " << T::ClassName;
        if (found == nullptr) {
            throw std::runtime_error("missing component");
        }
        return *found;
    }

    std::string Region() const { return runtime_->scenes().activeScene().name; }
    engine::Runtime& runtime() { return *runtime_; }

    static const content::RegionData& Lake1() { return Tuning(0); }
    static const content::RegionData& Lake2() { return Tuning(1); }

    engine::InMemoryPreferenceStore prefs;

  private:
    static const std::vector<engine::SceneDefinition>& BuildList() {
        static const std::vector<engine::SceneDefinition> scenes = content::GameBuildList();
        return scenes;
    }
    static const content::RegionData& Tuning(std::size_t region) {
        static const std::vector<content::RegionData> regions = [] {
            std::vector<content::RegionData> loaded;
            for (const char* name : content::RegionNames) {
                loaded.push_back(content::LoadRegionData(
                    content::RegionsFolder() / (std::string(name) + ".json"), name));
            }
            return loaded;
        }();
        return regions.at(region);
    }

    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace shoal::integration
