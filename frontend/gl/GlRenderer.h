#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "frontend/DrawList.h"
#include "frontend/gl/MeshStore.h"

namespace shoal::frontend {
class GlyphAtlas;
}  // namespace shoal::frontend

namespace shoal::frontend::gl {

// Draws a frame's list with OpenGL ES 3.0 (the part WebGL2 also has) into a framebuffer: one
// draw each for the sky, the lit triangles, the scenery, the water, the see-through shapes and
// the screen, and one for each mesh's copies, through a multisampled buffer with depth that is
// resolved into the target. Needs a current context; every GL call of the game is in this module.
class GlRenderer {
  public:
    static constexpr int Samples = 4;

    // Throws std::runtime_error when a program does not build.
    GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer();

    // `target`: the framebuffer to show (0 for a window's own); the picture is `width` x
    // `height` pixels, `left` pixels from the target's left edge, with bars beside it when the
    // target is wider. `screenSize`: the size of the game's screen the screen shapes are laid
    // out in.
    void Render(const DrawList& list, const GlyphAtlas& atlas, int width, int height,
                glm::vec2 screenSize, unsigned target, int left = 0);
    // A framebuffer of the renderer's own to draw pictures into without a display.
    unsigned PictureTarget(int width, int height);
    // The target's pixels as RGBA, top row first, opaque.
    std::vector<std::uint8_t> ReadPixels(unsigned target, int width, int height) const;
    // Waits until the GPU has drawn everything asked of it.
    void Finish() const;
    // Of the last frame: the draws, and the corners they sent to the vertex stage (what a
    // software GPU spends most of the drawing thread's time on).
    int drawCalls() const { return drawCalls_; }
    std::size_t vertices() const { return vertices_; }

  private:
    struct Program {
        unsigned id = 0;
        int Uniform(const char* name) const;
    };
    struct Stream {
        unsigned vao = 0;
        unsigned buffer = 0;
        // For indexed streams (the lit ones).
        unsigned elements = 0;
    };
    struct Buffers {
        unsigned framebuffer = 0;
        unsigned colour = 0;
        unsigned depth = 0;
        int width = 0;
        int height = 0;
    };

    static unsigned SingleSampled(Buffers& buffers, int width, int height);
    void SetUpStreams();
    void SetUpWater();
    void EnsureMultisampled(int width, int height);
    void UploadAtlas(const GlyphAtlas& atlas);
    void DrawSky(const DrawList& list);
    void DrawLit(const DrawList& list);
    void DrawMeshes(const DrawList& list);
    void DrawWater(const DrawList& list);
    void DrawGlow(const DrawList& list);
    void DrawScreen(const DrawList& list, glm::vec2 screenSize);
    void SetAir(const Program& program, const DrawList& list) const;
    // The air, and the water that colours what lies under it.
    void SetLight(const Program& program, const DrawList& list) const;

    Program sky_;
    Program lit_;
    Program mesh_;
    Program water_;
    Program glow_;
    Program screen_;
    Stream empty_;
    Stream litStream_;
    Stream glowStream_;
    Stream screenStream_;
    Stream waterGrid_;
    // The scenery stays on the GPU between frames.
    Stream sceneryStream_;
    std::uint64_t sceneryRevision_ = 0;
    unsigned waterIndices_ = 0;
    int waterIndexCount_ = 0;
    unsigned atlas_ = 0;
    std::uint64_t atlasRevision_ = 0;
    MeshStore meshes_;
    Buffers multisampled_;
    Buffers picture_;
    // Where a picture is resolved before it is copied into its place: a multisampled buffer
    // resolves only into the same place of a buffer of its own format.
    Buffers resolve_;
    int drawCalls_ = 0;
    std::size_t vertices_ = 0;
};

}  // namespace shoal::frontend::gl
