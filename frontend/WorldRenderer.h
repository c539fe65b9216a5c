#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "frontend/DrawList.h"
#include "frontend/LakeArt.h"
#include "frontend/Mesh.h"
#include "game/fishing/FishType.h"

namespace shoal::engine {
class Camera;
class Runtime;
class Text;
}  // namespace shoal::engine

namespace shoal::frontend {

class Projector;
class ScreenBatch;
class TextPainter;
class WorldPen;

// Puts what the main camera sees into a frame's lists: the view, sky and water, the boat lanes,
// fish, catch models, boats with their lines and nets, the rod's trail, effects, and (into
// `texts`) the world texts that rise over boats.
class WorldRenderer {
  public:
    explicit WorldRenderer(TextPainter& text);

    void Draw(engine::Runtime& runtime, const engine::Camera& camera, int width, int height,
              DrawList& list, ScreenBatch& texts);

  private:
    void DescribeView(const Projector& projector, const engine::Camera& camera,
                      engine::Runtime& runtime, float surface, DrawList& list);
    void DrawLanes(WorldPen& pen, engine::Runtime& runtime, float surface);
    // Rings round the tutorial's fish while it waits for their catch.
    void DrawTutorialMarks(WorldPen& pen, engine::Runtime& runtime, float surface, double time);
    void DrawFish(WorldPen& pen, engine::Runtime& runtime, const Projector& projector,
                  float surface, double time);
    void DrawCatchModels(WorldPen& pen, engine::Runtime& runtime);
    void DrawBoats(WorldPen& pen, engine::Runtime& runtime, const Projector& projector);
    void DrawFishermen(WorldPen& pen, engine::Runtime& runtime);
    void DrawNets(WorldPen& pen, engine::Runtime& runtime);
    void DrawLines(WorldPen& pen, engine::Runtime& runtime);
    void DrawTrails(WorldPen& pen, engine::Runtime& runtime, const Projector& projector,
                    double time);
    void DrawEffects(WorldPen& pen, engine::Runtime& runtime, const Projector& projector,
                     float surface);
    void DrawWorldTexts(engine::Runtime& runtime, const Projector& projector, ScreenBatch& texts);

    // The art of the region on screen, and its scenery built anew when the lake changes.
    const LakeArt& ArtOf(engine::Runtime& runtime);
    void PlaceScenery(engine::Runtime& runtime, const LakeArt& art, glm::vec3 centre,
                      glm::vec2 shoreRadii, DrawList& list);
    const Mesh& BoatMeshOf(int level);
    const Mesh& FishMeshOf(game::FishType type);

    TextPainter& text_;
    // Kept between frames, so a steady frame allocates nothing.
    struct PlacedText {
        engine::Text* text;
        float depth;
        SDL_FPoint at;
    };
    std::vector<PlacedText> placedTexts_;
    std::vector<engine::Vector3> linePoints_;
    // The world texts of a frame, kept so that a frame allocates nothing for them.
    std::vector<float> sizes_;
    std::vector<SDL_FRect> boxes_;
    std::vector<bool> shown_;
    std::map<int, Mesh> boatMeshes_;
    std::map<game::FishType, Mesh> fishMeshes_;
    Mesh netMesh_ = NetMesh();
    LakeArtBook artBook_{LakeArtFolder()};
    const LakeArt* art_ = nullptr;
    struct Scenery {
        std::string region;
        glm::vec3 centre{0.0f};
        glm::vec2 shoreRadii{0.0f};
        LitMesh mesh;
        std::uint64_t revision = 0;
    } scenery_;
};

}  // namespace shoal::frontend
