#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/sim/AutoPlayer.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/RegionData.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/InMemoryPreferenceStore.h"
#include "game/presentation/StudyBoatSeller.h"
#include "game/session/CustomPrefs.h"
#include "platform/Platform.h"

namespace shoal::integration {

// Launches of the real game (the packaged scenes and their tuning) over a preference store that
// outlives each launch, driven by fixed frames of one physics step each.
class GameSession : public ::testing::Test {
  protected:
    static constexpr float Frame = 0.02f;

    GameSession() { engine::Log::SetConsoleLevel(engine::LogType::Warning); }
    ~GameSession() override { Quit(); }

    enum class Tutorial { AlreadySeen, NotYetSeen };

    // A launch: the start-up scene, then the region it opens. Unless asked, the player has been
    // through the first-launch tutorial before.
    void Launch(platform::IPreferenceStore& store, Tutorial tutorial = Tutorial::AlreadySeen) {
        Quit();
        if (tutorial == Tutorial::AlreadySeen) {
            store.SetInt(std::string(game::CustomPrefs::BoolPrefix) +
                             game::StudyBoatSeller::IsStudyBoatSeller,
                         1);
        }
        platform::Platform::Install({&store, nullptr, nullptr, nullptr, sound});
        platform::Platform::InstallDeviceClock(deviceClock);
        runtime_ = std::make_unique<engine::Runtime>();
        runtime_->scenes().SetBuildList(BuildList());
        runtime_->Boot();
        // The start-up scene asks for the region in its first frame and it is built at that
        // frame's end; the region saves its income one frame after it starts.
        Frames(3);
    }
    void Launch(Tutorial tutorial = Tutorial::AlreadySeen) { Launch(prefs, tutorial); }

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

    // A finger held on the fish where it is now, for one frame, then lifted.
    void HoldPointerOn(const engine::Component& fish) {
        const engine::Vector3 screen =
            engine::Camera::Main()->WorldToScreenPoint(fish.transform().position());
        engine::Input::PressPointer(engine::Vector2(screen));
        Frames(1);
        engine::Input::ReleasePointer(engine::Vector2(screen));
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
    // The device clock of every launch; the system's when none.
    const platform::IDeviceClock* deviceClock = nullptr;
    // Where the launches play their sound; none keeps them silent.
    platform::ISound* sound = nullptr;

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
