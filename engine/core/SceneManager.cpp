/*
 * Turns a scene name, path or build index into one pending index, which a later LoadPendingScene
 * call carries out. The load itself empties the old scene, makes the new one active, runs its
 * builder between BeginSceneBuild and EndSceneBuild, and then raises OnSceneLoaded. A later valid
 * request replaces an earlier one that has not run yet.
 */
#include "engine/core/SceneManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace shoal::engine {

std::string SceneManager::GetScenePathByBuildIndex(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        return {};
    }
    return scenes_[static_cast<std::size_t>(buildIndex)].path;
}

std::string SceneManager::NameFromPath(std::string_view path) {
    std::size_t slash = path.find_last_of("/\\");
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Searching only behind the last slash keeps a dot in a folder name from cutting the path:
    // "Scenes/Lake1.scene" gives "Lake1".
    std::size_t dot = file.find_last_of('.');
    return std::string(dot == std::string_view::npos ? file : file.substr(0, dot));
}

int SceneManager::BuildIndexOf(std::string_view nameOrPath) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].path == nameOrPath || NameFromPath(scenes_[i].path) == nameOrPath) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SceneManager::LoadScene(std::string_view nameOrPath) {
    int index = BuildIndexOf(nameOrPath);
    if (index < 0) {
        Log::Error("Scene '" + std::string(nameOrPath) +
                   "' couldn't be loaded because it is not in the build list");
        return;
    }
    pending_ = index;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list");
        return;
    }
    pending_ = buildIndex;
}

void SceneManager::LoadPendingScene() {
    if (pending_) {
        int index = *pending_;
        // Cleared before loading, so a LoadScene call made by the builder or a listener stays
        // pending instead of being wiped afterwards.
        pending_.reset();
        LoadNow(index);
    }
}

void SceneManager::LoadNow(int buildIndex) {
    runtime_.UnloadScene();
    const SceneDefinition& scene = scenes_.at(static_cast<std::size_t>(buildIndex));
    // Handles count up from 1, so they never equal NoScene (0) or PersistentScene (-1).
    active_ = {NameFromPath(scene.path), scene.path, buildIndex, nextHandle_++};
    runtime_.BeginSceneBuild(active_.handle);
    try {
        if (scene.build) {
            scene.build(runtime_);
        }
    } catch (const std::exception& error) {
        Log::Exception(error, "while building scene " + active_.name);
    }
    // Also reached after a logged builder exception, so the build is closed and listeners still
    // hear of the scene.
    runtime_.EndSceneBuild();
    OnSceneLoaded.Raise(active_);
}

}  // namespace shoal::engine
