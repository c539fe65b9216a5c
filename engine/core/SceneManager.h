#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace shoal::engine {

class Runtime;

// A scene of the build list: its path (for example "Scenes/Lake1.scene") and the builder that
// creates its objects, templates and references.
struct SceneDefinition {
    std::string path;
    std::function<void(Runtime&)> build;
};

struct ActiveScene {
    std::string name;  // the path's file name without folder and extension
    std::string path;
    int buildIndex = -1;
    int handle = 0;  // a new value for every load, also of the same scene
};

class SceneManager {
  public:
    explicit SceneManager(Runtime& runtime) : runtime_(runtime) {}

    void SetBuildList(std::vector<SceneDefinition> scenes) { scenes_ = std::move(scenes); }
    int sceneCountInBuildSettings() const { return static_cast<int>(scenes_.size()); }
    // Empty for an index outside the build list.
    std::string GetScenePathByBuildIndex(int buildIndex) const;
    static std::string NameFromPath(std::string_view path);
    // Accepts a scene's name or its path; -1 when the build list has no such scene.
    int BuildIndexOf(std::string_view nameOrPath) const;

    // Loading happens at the end of the current frame: the old scene's objects are disabled and
    // destroyed (all but those marked to survive), then the new scene is built and its objects
    // created. Unknown scenes are logged and ignored.
    void LoadScene(std::string_view nameOrPath);
    void LoadScene(int buildIndex);

    const ActiveScene& activeScene() const { return active_; }
    bool isLoadPending() const { return pending_.has_value(); }

    // Raised after a scene's objects have been created.
    Event<const ActiveScene&> OnSceneLoaded;

  private:
    friend class Runtime;
    void LoadPendingScene();
    void LoadNow(int buildIndex);

    Runtime& runtime_;
    std::vector<SceneDefinition> scenes_;
    ActiveScene active_;
    std::optional<int> pending_;
    int nextHandle_ = 1;
};

}  // namespace shoal::engine
