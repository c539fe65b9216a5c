#pragma once

#include <SDL.h>

#include <map>

#include "frontend/Mesh.h"
#include "frontend/TriangleBatch.h"
#include "game/fishing/FishType.h"

namespace shoal::engine {
class Camera;
class Runtime;
}  // namespace shoal::engine

namespace shoal::frontend {

class Projector;
class TextPainter;
class WorldPen;

// Draws what the main camera sees: sky and water, the boat lanes, fish, catch models, boats with
// their lines and nets, the rod's trail, effects, and the world texts that rise over boats.
class WorldRenderer {
  public:
    WorldRenderer(SDL_Renderer& renderer, TextPainter& text);

    void Draw(engine::Runtime& runtime, const engine::Camera& camera, int width, int height);

  private:
    void DrawSkyAndWater(const Projector& projector, float surface);
    void DrawWaves(WorldPen& pen, engine::Runtime& runtime, float surface, double time);
    void DrawLanes(WorldPen& pen, engine::Runtime& runtime, float surface);
    // Rings round the tutorial's fish while it waits for their catch.
    void DrawTutorialMarks(WorldPen& pen, engine::Runtime& runtime, float surface, double time);
    void DrawFish(WorldPen& pen, engine::Runtime& runtime, float surface);
    void DrawCatchModels(WorldPen& pen, engine::Runtime& runtime);
    void DrawBoats(WorldPen& pen, engine::Runtime& runtime);
    void DrawFishermen(WorldPen& pen, engine::Runtime& runtime);
    void DrawNets(WorldPen& pen, engine::Runtime& runtime);
    void DrawLines(WorldPen& pen, engine::Runtime& runtime);
    void DrawTrails(WorldPen& pen, engine::Runtime& runtime, double time);
    void DrawEffects(WorldPen& pen, engine::Runtime& runtime, float surface);
    void DrawWorldTexts(engine::Runtime& runtime, const Projector& projector);

    const Mesh& BoatMeshOf(int level);
    const Mesh& FishMeshOf(game::FishType type);

    SDL_Renderer& renderer_;
    TextPainter& text_;
    TriangleBatch background_;
    TriangleBatch scene_;
    std::map<int, Mesh> boatMeshes_;
    std::map<game::FishType, Mesh> fishMeshes_;
    Mesh netMesh_ = NetMesh();
};

}  // namespace shoal::frontend
