/*
 * Turns one frame's draw list into GL calls: sky, lit triangles, scenery, mesh copies, water, glow
 * and screen shapes go in that order into a multisampled framebuffer, which is then resolved and
 * shown in the target. The constructor builds the programs, vertex arrays and water grid that the
 * drawing methods share. Vertices that change are streamed each frame, while the scenery and the
 * glyph atlas are sent again only when their revision differs from the last one uploaded. Render
 * sets the blending, depth test and depth mask that those methods rely on, so they have to run
 * from it, in its order.
 */
#include "frontend/gl/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "frontend/GlyphAtlas.h"
#include "frontend/Mesh.h"
#include "frontend/gl/Buffers.h"
#include "frontend/gl/Shaders.h"

namespace shoal::frontend::gl {
namespace {

// Beside a picture narrower than its window: the lake's deep water in the dark.
constexpr glm::vec3 BarColour{0.03f, 0.12f, 0.18f};

// Water reaches this far from the lake's middle: past the haze, to the horizon.
constexpr float WaterExtent = 600.0f;
// Corners along each side of the sheet's grid. Its waves are long and low, so a finer grid
// changes a phone's picture in about one pixel in ten thousand, and llvmpipe shades every corner
// on the drawing thread.
constexpr int WaterGridSide = 112;
// A lake's haze begins beyond its shore and ends before the sheet's edge.
constexpr float FogStartPastShore = 0.6f;
constexpr float FogEnd = 420.0f;

// The caller owns the shader returned. On failure the shader is deleted first, and the driver's
// log, cut to fit 1024 bytes, goes into the exception.
unsigned Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("a shader does not compile: ") + log);
    }
    return shader;
}

// No attribute locations are bound before linking, so the shader sources have to fix them to match
// the numbers in SetUpStreams and MeshStore.
unsigned Link(const char* vertex, const char* fragment) {
    const GLuint program = glCreateProgram();
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader marked for deletion lives on while it is attached, so from here the program alone
    // keeps both alive and deleting it frees them too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("a shader program does not link: ") + log);
    }
    return program;
}

// The attribute pointers of a vertex array refer to the buffer by name, so they stay valid when
// its store is replaced by one of another size.
template <typename Vertex>
void UploadFrame(unsigned buffer, const std::vector<Vertex>& vertices) {
    Upload(GL_ARRAY_BUFFER, buffer, vertices, GL_STREAM_DRAW);
}

// With the stream's vertex array bound, so the indices stay with it.
void UploadMesh(unsigned vertices, unsigned elements, const LitMesh& mesh, GLenum usage) {
    Upload(GL_ARRAY_BUFFER, vertices, mesh.vertices, usage);
    Upload(GL_ELEMENT_ARRAY_BUFFER, elements, mesh.indices, usage);
}

// Takes the names by reference and zeroes them, so a second call does nothing. A zero framebuffer
// is also how EnsureMultisampled and SingleSampled know that nothing has been made yet, whatever
// the stored size says.
void DeleteBuffers(unsigned& framebuffer, unsigned& colour, unsigned& depth) {
    if (framebuffer != 0) {
        glDeleteFramebuffers(1, &framebuffer);
    }
    if (colour != 0) {
        glDeleteRenderbuffers(1, &colour);
    }
    if (depth != 0) {
        glDeleteRenderbuffers(1, &depth);
    }
    framebuffer = colour = depth = 0;
}

// These overloads write to the program in use, so glUseProgram has to come first. GL ignores a
// location of -1, so a uniform that the program lacks is skipped without an error.
void Uniform(int location, const glm::vec4& value) {
    glUniform4fv(location, 1, glm::value_ptr(value));
}
void Uniform(int location, const glm::vec3& value) {
    glUniform3fv(location, 1, glm::value_ptr(value));
}
void Uniform(int location, const glm::vec2& value) {
    glUniform2fv(location, 1, glm::value_ptr(value));
}
// glm stores matrices column by column, as GL reads them, so no transpose is asked for.
void Uniform(int location, const glm::mat4& value) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

// The start moves out with the camera, so that backing away does not bring the haze over the lake.
// With the eye 50 from the centre and shore radii of 40 and 30, it is 50 + 40 × 0.6 = 74.
float FogStart(const DrawList& list) {
    const glm::vec2 shore = list.water.shoreRadii;
    return glm::distance(list.view.eye, list.water.centre) +
           std::max(shore.x, shore.y) * FogStartPastShore;
}

}  // namespace

// Asks GL by name at each call and keeps nothing; the answer is -1 for a name the linked program
// does not use.
int GlRenderer::Program::Uniform(const char* name) const {
    return glGetUniformLocation(id, name);
}

GlRenderer::GlRenderer() {
    sky_.id = Link(shaders::SkyVertex, shaders::SkyFragment);
    lit_.id = Link(shaders::LitVertex, shaders::LitFragment);
    mesh_.id = Link(shaders::MeshVertex, shaders::LitFragment);
    water_.id = Link(shaders::WaterVertex, shaders::WaterFragment);
    glow_.id = Link(shaders::GlowVertex, shaders::GlowFragment);
    screen_.id = Link(shaders::ScreenVertex, shaders::ScreenFragment);
    // The streams come first, because SetUpWater fills the vertex array and buffer that
    // SetUpStreams creates for waterGrid_.
    SetUpStreams();
    SetUpWater();
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // This storage cannot change size afterwards, so UploadAtlas replaces the pixels in place. It
    // has one 8-bit channel, which is what the atlas supplies.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_R8, AtlasSide, AtlasSide);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Needs the context current, and it must stay so past this body: meshes_ deletes its own GL
// objects when the members are destroyed.
GlRenderer::~GlRenderer() {
    for (Program* program : {&sky_, &lit_, &mesh_, &water_, &glow_, &screen_}) {
        glDeleteProgram(program->id);
    }
    for (Stream* stream :
         {&empty_, &litStream_, &glowStream_, &screenStream_, &waterGrid_, &sceneryStream_}) {
        // Only the two lit streams have an element buffer here. The water's indices live in
        // waterIndices_ and are deleted on their own below.
        glDeleteVertexArrays(1, &stream->vao);
        glDeleteBuffers(1, &stream->buffer);
        if (stream->elements != 0) {
            glDeleteBuffers(1, &stream->elements);
        }
    }
    glDeleteBuffers(1, &waterIndices_);
    glDeleteTextures(1, &atlas_);
    DeleteBuffers(multisampled_.framebuffer, multisampled_.colour, multisampled_.depth);
    DeleteBuffers(picture_.framebuffer, picture_.colour, picture_.depth);
    DeleteBuffers(resolve_.framebuffer, resolve_.colour, resolve_.depth);
}

// A stream's layout is recorded once in its vertex array, so drawing later needs only to bind that
// array and refill the buffer. A new stream must be added both to this list and to the
// destructor's.
void GlRenderer::SetUpStreams() {
    for (Stream* stream :
         {&empty_, &litStream_, &glowStream_, &screenStream_, &waterGrid_, &sceneryStream_}) {
        glGenVertexArrays(1, &stream->vao);
        glGenBuffers(1, &stream->buffer);
    }
    for (Stream* lit : {&litStream_, &sceneryStream_}) {
        // The order matters: the element binding is stored in whichever vertex array is bound, and
        // each Attribute call captures the array buffer bound at that moment. Binding either
        // buffer too late would leave the stream reading from another one.
        glBindVertexArray(lit->vao);
        glGenBuffers(1, &lit->elements);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, lit->elements);
        glBindBuffer(GL_ARRAY_BUFFER, lit->buffer);
        Attribute(0, 3, sizeof(LitVertex), offsetof(LitVertex, position));
        Attribute(1, 3, sizeof(LitVertex), offsetof(LitVertex, normal));
        Attribute(2, 4, sizeof(LitVertex), offsetof(LitVertex, colour));
    }
    glBindVertexArray(glowStream_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, glowStream_.buffer);
    Attribute(0, 3, sizeof(GlowVertex), offsetof(GlowVertex, position));
    Attribute(1, 4, sizeof(GlowVertex), offsetof(GlowVertex, colour));
    Attribute(2, 2, sizeof(GlowVertex), offsetof(GlowVertex, soft));
    glBindVertexArray(screenStream_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, screenStream_.buffer);
    Attribute(0, 2, sizeof(ScreenVertex), offsetof(ScreenVertex, position));
    Attribute(1, 2, sizeof(ScreenVertex), offsetof(ScreenVertex, uv));
    Attribute(2, 4, sizeof(ScreenVertex), offsetof(ScreenVertex, colour));
    Attribute(3, 2, sizeof(ScreenVertex), offsetof(ScreenVertex, local));
    Attribute(4, 4, sizeof(ScreenVertex), offsetof(ScreenVertex, shape));
    // Unbinding keeps a later element buffer binding from changing the last stream set up.
    glBindVertexArray(0);
}

// Builds a flat square grid from -1 to 1 on both axes, once; the uniforms set in DrawWater place
// it, so a moving or changing lake needs no new vertices.
void GlRenderer::SetUpWater() {
    std::vector<glm::vec2> grid;
    grid.reserve(static_cast<std::size_t>((WaterGridSide + 1) * (WaterGridSide + 1)));
    for (int row = 0; row <= WaterGridSide; ++row) {
        for (int column = 0; column <= WaterGridSide; ++column) {
            // The cast comes before the division, which would otherwise be between integers and
            // give 0 for all but the last column. Column 0 gives -1, column 56 gives 0 and column
            // 112 gives 1.
            grid.push_back({static_cast<float>(column) / WaterGridSide * 2.0f - 1.0f,
                            static_cast<float>(row) / WaterGridSide * 2.0f - 1.0f});
        }
    }
    std::vector<std::uint32_t> indices;
    for (int row = 0; row < WaterGridSide; ++row) {
        for (int column = 0; column < WaterGridSide; ++column) {
            // A row holds WaterGridSide + 1 = 113 corners, one more than its cells. For row 1,
            // column 2, `at` is 115 and `below` is 228, so the cell becomes triangles 115, 116,
            // 229 and 115, 229, 228, which share a diagonal.
            const auto at = static_cast<std::uint32_t>(row * (WaterGridSide + 1) + column);
            const auto below = at + static_cast<std::uint32_t>(WaterGridSide + 1);
            indices.insert(indices.end(), {at, at + 1, below + 1, at, below + 1, below});
        }
    }
    // Two triangles for each cell make 112 × 112 × 6 = 75264 indices.
    waterIndexCount_ = static_cast<int>(indices.size());
    glBindVertexArray(waterGrid_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, waterGrid_.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(glm::vec2)),
                 grid.data(), GL_STATIC_DRAW);
    Attribute(0, 2, sizeof(glm::vec2), 0);
    glGenBuffers(1, &waterIndices_);
    // The water's vertex array is still bound, so it remembers this element buffer and DrawWater
    // need not bind it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, waterIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// Does nothing while the size stays the same; otherwise the old buffers are deleted and new ones
// made. A new framebuffer is left bound, but after an early return the binding is unchanged, so
// Render binds it in either case.
void GlRenderer::EnsureMultisampled(int width, int height) {
    if (multisampled_.framebuffer != 0 && multisampled_.width == width &&
        multisampled_.height == height) {
        return;
    }
    DeleteBuffers(multisampled_.framebuffer, multisampled_.colour, multisampled_.depth);
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Asking for more samples than the driver allows is a GL error that leaves the buffer without
    // storage. With a limit of 2, for instance, the picture gets 2 instead of 4.
    const int samples = std::min(Samples, static_cast<int>(most));
    glGenFramebuffers(1, &multisampled_.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled_.framebuffer);
    glGenRenderbuffers(1, &multisampled_.colour);
    glBindRenderbuffer(GL_RENDERBUFFER, multisampled_.colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              multisampled_.colour);
    glGenRenderbuffers(1, &multisampled_.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, multisampled_.depth);
    // Depth uses the same sample count as colour, since a framebuffer whose attachments differ in
    // it is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              multisampled_.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("the multisampled framebuffer is incomplete");
    }
    multisampled_.width = width;
    multisampled_.height = height;
}

// The renderer keeps ownership. A call with another size deletes the old framebuffer, so a caller
// should ask again rather than hold on to the name.
unsigned GlRenderer::PictureTarget(int width, int height) {
    return SingleSampled(picture_, width, height);
}

// Serves both picture_ and resolve_, reusing the buffers while the size matches. There is no depth
// attachment, because only finished colour is copied in. Making new buffers changes the
// framebuffer binding, so callers bind what they need afterwards.
unsigned GlRenderer::SingleSampled(Buffers& buffers, int width, int height) {
    if (buffers.framebuffer != 0 && buffers.width == width && buffers.height == height) {
        return buffers.framebuffer;
    }
    DeleteBuffers(buffers.framebuffer, buffers.colour, buffers.depth);
    glGenFramebuffers(1, &buffers.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, buffers.framebuffer);
    glGenRenderbuffers(1, &buffers.colour);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers.colour);
    // The format has to equal that of the multisampled colour buffer, or the resolving blit in
    // Render would be an error.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              buffers.colour);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("the picture framebuffer is incomplete");
    }
    buffers.width = width;
    buffers.height = height;
    return buffers.framebuffer;
}

void GlRenderer::UploadAtlas(const GlyphAtlas& atlas) {
    // Bound before the revision test, because DrawScreen samples whatever texture is bound here,
    // even in a frame with nothing to upload.
    glBindTexture(GL_TEXTURE_2D, atlas_);
    if (atlas.revision() == atlasRevision_) {
        return;
    }
    // The atlas has one byte per pixel and no padding between rows; GL's default alignment of 4
    // would expect padding after any row whose length is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, AtlasSide, AtlasSide, GL_RED, GL_UNSIGNED_BYTE,
                    atlas.pixels().data());
    atlasRevision_ = atlas.revision();
}

// The locations come from `program` but the values go to the program in use, so the two must be
// the same.
void GlRenderer::SetAir(const Program& program, const DrawList& list) const {
    Uniform(program.Uniform("uViewProjection"), list.view.viewProjection);
    Uniform(program.Uniform("uEye"), list.view.eye);
    Uniform(program.Uniform("uSun"), list.view.sun);
    Uniform(program.Uniform("uFog"), list.view.fog);
    Uniform(program.Uniform("uFogRange"), glm::vec2(FogStart(list), FogEnd));
}

void GlRenderer::DrawSky(const DrawList& list) {
    glUseProgram(sky_.id);
    Uniform(sky_.Uniform("uInverseViewProjection"), glm::inverse(list.view.viewProjection));
    Uniform(sky_.Uniform("uEye"), list.view.eye);
    Uniform(sky_.Uniform("uSun"), list.view.sun);
    Uniform(sky_.Uniform("uTop"), list.view.skyTop);
    Uniform(sky_.Uniform("uHorizon"), list.view.skyHorizon);
    Uniform(sky_.Uniform("uDeep"), list.water.deep);
    // This vertex array has no attributes enabled, so the vertex shader has to work out the three
    // corners itself. GlRenderer draws with it so as not to depend on a stream that some earlier
    // draw left bound.
    glBindVertexArray(empty_.vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    vertices_ += 3;
}

void GlRenderer::SetLight(const Program& program, const DrawList& list) const {
    SetAir(program, list);
    // Without visible water the level is put a billion units down, so that nothing in the scene
    // lies under it.
    glUniform1f(program.Uniform("uWaterLevel"), list.water.visible ? list.water.centre.y : -1e9f);
    Uniform(program.Uniform("uDeep"), list.water.deep);
}

// Draws the frame's own triangles and the kept scenery with one program and one set of uniforms.
// Either part may be missing, and scenery may be null or empty.
void GlRenderer::DrawLit(const DrawList& list) {
    const bool scenery = list.scenery != nullptr && !list.scenery->empty();
    if (list.lit.empty() && !scenery) {
        return;
    }
    glUseProgram(lit_.id);
    SetLight(lit_, list);
    if (!list.lit.empty()) {
        glBindVertexArray(litStream_.vao);
        UploadMesh(litStream_.buffer, litStream_.elements, list.lit, GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(list.lit.indices.size()), GL_UNSIGNED_INT,
                       nullptr);
        ++drawCalls_;
        vertices_ += list.lit.vertices.size();
    }
    if (scenery) {
        // Bound before any upload, since UploadMesh binds the element buffer into the current
        // vertex array.
        glBindVertexArray(sceneryStream_.vao);
        // Only the revision is compared, not the mesh, so changed scenery shows up only if the
        // list also carries a different revision.
        if (list.sceneryRevision != sceneryRevision_) {
            UploadMesh(sceneryStream_.buffer, sceneryStream_.elements, *list.scenery,
                       GL_STATIC_DRAW);
            sceneryRevision_ = list.sceneryRevision;
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(list.scenery->indices.size()),
                       GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
        vertices_ += list.scenery->vertices.size();
    }
}

// MeshStore binds its own vertex array but no program, so the program and its uniforms are set
// before it draws.
void GlRenderer::DrawMeshes(const DrawList& list) {
    glUseProgram(mesh_.id);
    SetLight(mesh_, list);
    Uniform(mesh_.Uniform("uTailBend"), glm::vec2(TailBendStart, TailBendLength));
    drawCalls_ += meshes_.Draw(list.meshes);
    // Read after Draw, which restarts this count for each frame.
    vertices_ += meshes_.vertices();
}

void GlRenderer::DrawWater(const DrawList& list) {
    if (!list.water.visible) {
        return;
    }
    glUseProgram(water_.id);
    SetAir(water_, list);
    Uniform(water_.Uniform("uCentre"), list.water.centre);
    glUniform1f(water_.Uniform("uExtent"), WaterExtent);
    glUniform1f(water_.Uniform("uTime"), list.view.time);
    glUniform1f(water_.Uniform("uWaveHeight"), list.water.waveHeight);
    Uniform(water_.Uniform("uShore"), list.water.shoreRadii);
    Uniform(water_.Uniform("uShallow"), list.water.shallow);
    Uniform(water_.Uniform("uDeep"), list.water.deep);
    Uniform(water_.Uniform("uSky"), list.view.skyHorizon);
    glBindVertexArray(waterGrid_.vao);
    glDrawElements(GL_TRIANGLES, waterIndexCount_, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
    // Counts the 113 × 113 = 12769 corners of the grid and not its 75264 indices, as neighbouring
    // triangles share corners.
    vertices_ += static_cast<std::size_t>((WaterGridSide + 1) * (WaterGridSide + 1));
}

// The vertices are drawn in the order of the list, without sorting, so whoever fills the list
// decides how overlapping shapes blend.
void GlRenderer::DrawGlow(const DrawList& list) {
    if (list.glow.empty()) {
        return;
    }
    glUseProgram(glow_.id);
    SetAir(glow_, list);
    glBindVertexArray(glowStream_.vao);
    UploadFrame(glowStream_.buffer, list.glow);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.glow.size()));
    ++drawCalls_;
    vertices_ += list.glow.size();
}

// Runs with the depth test off, so later shapes in the list cover earlier ones.
void GlRenderer::DrawScreen(const DrawList& list, glm::vec2 screenSize) {
    if (list.screen.empty()) {
        return;
    }
    glUseProgram(screen_.id);
    Uniform(screen_.Uniform("uScreen"), screenSize);
    // This is a texture unit, not a texture name: Render makes unit 0 active before UploadAtlas
    // binds the atlas.
    glUniform1i(screen_.Uniform("uAtlas"), 0);
    glBindVertexArray(screenStream_.vao);
    UploadFrame(screenStream_.buffer, list.screen);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.screen.size()));
    ++drawCalls_;
    vertices_ += list.screen.size();
}

void GlRenderer::Render(const DrawList& list, const GlyphAtlas& atlas, int width, int height,
                        glm::vec2 screenSize, unsigned target, int left) {
    drawCalls_ = 0;
    vertices_ = 0;
    // A minimised window may report a size of 0, and a framebuffer with a zero-sized attachment is
    // incomplete, so each side is at least one pixel.
    width = std::max(1, width);
    height = std::max(1, height);
    EnsureMultisampled(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled_.framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_CULL_FACE);
    // Clearing obeys the depth mask, so with the mask off the glClear below would leave the last
    // frame's depth in place.
    glDepthMask(GL_TRUE);
    glClearColor(list.clear.r, list.clear.g, list.clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    // The picture stays opaque whatever is blended into it.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glActiveTexture(GL_TEXTURE0);
    UploadAtlas(atlas);
    if (list.view.visible) {
        // With the test disabled GL writes no depth either, so the sky fills the background and
        // nothing drawn later can fall behind it.
        glDisable(GL_DEPTH_TEST);
        DrawSky(list);
        glEnable(GL_DEPTH_TEST);
        // At equal depth the later draw wins.
        glDepthFunc(GL_LEQUAL);
        DrawLit(list);
        DrawMeshes(list);
        // Water after what lies under it, so fish show through.
        DrawWater(list);
        // Glow is still hidden by nearer things already drawn, water included, but writes no depth
        // of its own, so one see-through shape does not cut away another behind it.
        glDepthMask(GL_FALSE);
        DrawGlow(list);
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_DEPTH_TEST);
    DrawScreen(list, screenSize);
    glBindVertexArray(0);
    // A multisampled buffer resolves only into the same place of a buffer of its own format,
    // which a window's buffer need not have (an RGB window, say): unless the picture fills a
    // buffer of the renderer's own, it resolves into one first, and that is copied into its
    // place, which may convert.
    const unsigned resolved =
        target != 0 && left == 0 ? target : SingleSampled(resolve_, width, height);
    // The clear fills the whole target, and the copy below then covers all but the bars.
    if (left > 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glClearColor(BarColour.r, BarColour.g, BarColour.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Bound only now, as SingleSampled may have changed the binding while making its buffers. The
    // source and destination rectangles are equal, as a resolve requires.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Reached for a window's own framebuffer or a shifted picture. With a width of 800 and `left`
    // of 240, the picture lands in columns 240 to 1040. Otherwise the resolve has already written
    // into the target.
    if (resolved != target) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        glBlitFramebuffer(0, 0, width, height, left, 0, left + width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

void GlRenderer::Finish() const {
    glFinish();
}

// The target must be single-sampled, as GL refuses to read pixels from a multisampled framebuffer.
// The read binding is left on the target.
std::vector<std::uint8_t> GlRenderer::ReadPixels(unsigned target, int width, int height) const {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL's rows run bottom to top.
    std::vector<std::uint8_t> picture(rows.size());
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // With a height of 3, row 0 of the picture comes from row 2 of GL's, row 1 from row 1 and
        // row 2 from row 0.
        std::copy_n(
            rows.begin() +
                static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * stride),
            stride,
            picture.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * stride));
    }
    // Starts at the first pixel's fourth byte and steps a pixel at a time, so only alpha is
    // overwritten, whatever the target held there.
    for (std::size_t i = 3; i < picture.size(); i += 4) {
        picture[i] = 255;
    }
    return picture;
}

}  // namespace shoal::frontend::gl
