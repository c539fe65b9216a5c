/*
 * Draws the copies of each batch's mesh with one instanced draw. The kept meshes share one corner
 * buffer and one index buffer, and kept_ records under each mesh's stamp where its indices lie.
 * Draw gathers the copies of all batches into a third buffer, rebuilds the shared buffers if a
 * mesh it needs is absent, and then moves the copy attributes along from batch to batch.
 */
#include "frontend/gl/MeshStore.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "frontend/Mesh.h"
#include "frontend/gl/Buffers.h"

namespace shoal::frontend::gl {
namespace {

// Where the mesh program reads a corner and a copy.
constexpr GLuint CornerPosition = 0;
constexpr GLuint CornerNormal = 1;
constexpr GLuint CornerColour = 2;
constexpr GLuint CopyModel = 3;  // four columns, 3 to 6
constexpr GLuint CopyTint = 7;
// The constructor's divisor loop runs from CopyModel to here, so the copy locations must stay
// consecutive with this one last.
constexpr GLuint CopyTailSwing = 8;

}  // namespace

MeshStore::MeshStore() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &cornerBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glGenBuffers(1, &copyBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    Attribute(CornerPosition, 3, sizeof(LitVertex), offsetof(LitVertex, position));
    Attribute(CornerNormal, 3, sizeof(LitVertex), offsetof(LitVertex, normal));
    Attribute(CornerColour, 4, sizeof(LitVertex), offsetof(LitVertex, colour));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    PointCopiesAt(0);
    // A divisor of 1 moves these attributes on once per copy instead of once per corner. The
    // vertex array remembers it, so PointCopiesAt can move the pointers without setting it again.
    for (GLuint location = CopyModel; location <= CopyTailSwing; ++location) {
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
}

MeshStore::~MeshStore() {
    glDeleteVertexArrays(1, &vao_);
    for (unsigned* buffer : {&cornerBuffer_, &indexBuffer_, &copyBuffer_}) {
        glDeleteBuffers(1, buffer);
    }
}

// The pointer leads into kept_, so it holds only until Keep next changes that list.
const MeshStore::Kept* MeshStore::Find(std::uint64_t stamp) const {
    const auto kept = std::find_if(kept_.begin(), kept_.end(),
                                   [stamp](const Kept& each) { return each.stamp == stamp; });
    return kept == kept_.end() ? nullptr : &*kept;
}

bool MeshStore::KeepsAll(const std::vector<MeshBatch>& batches) const {
    return std::all_of(batches.begin(), batches.end(), [this](const MeshBatch& batch) {
        return batch.instances.empty() || Find(batch.mesh->stamp()) != nullptr;
    });
}

// Only the meshes this frame draws are kept, so a mesh no longer drawn leaves the GPU at the
// next change; the set rarely changes once every kind on screen has been seen.
void MeshStore::Keep(const std::vector<MeshBatch>& batches) {
    kept_.clear();
    std::vector<LitVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (const MeshBatch& batch : batches) {
        // As kept_ was cleared above, a match here means an earlier batch of this frame has the
        // same mesh, which is then stored once and shared.
        if (batch.instances.empty() || Find(batch.mesh->stamp()) != nullptr) {
            continue;
        }
        const Mesh& mesh = *batch.mesh;
        const auto base = static_cast<std::uint32_t>(vertices.size());
        kept_.push_back({mesh.stamp(), indices.size(), static_cast<int>(mesh.indices.size()),
                         mesh.corners.size()});
        for (const Mesh::Corner& corner : mesh.corners) {
            const Rgba& c = corner.colour;
            vertices.push_back({corner.position, corner.normal, {c.r, c.g, c.b, c.a}});
        }
        for (const std::uint32_t index : mesh.indices) {
            // A mesh counts its corners from 0, so they are shifted to its place in the shared
            // buffer: after a mesh of 100 corners, index 5 becomes 105.
            indices.push_back(base + index);
        }
    }
    glBindVertexArray(vao_);
    Upload(GL_ARRAY_BUFFER, cornerBuffer_, vertices, GL_STATIC_DRAW);
    Upload(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_, indices, GL_STATIC_DRAW);
}

// OpenGL ES 3.0 has no first-copy offset for a draw, so each batch points the copy attributes
// at its own part of the buffer.
void MeshStore::PointCopiesAt(std::size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, copyBuffer_);
    // If the first batch has 3 copies, the second starts at 3 × sizeof(MeshInstance) bytes.
    const std::size_t at = first * sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column) {
        Attribute(CopyModel + column, 3, sizeof(MeshInstance),
                  at + offsetof(MeshInstance, model) + column * sizeof(glm::vec3));
    }
    Attribute(CopyTint, 4, sizeof(MeshInstance), at + offsetof(MeshInstance, tint));
    Attribute(CopyTailSwing, 1, sizeof(MeshInstance), at + offsetof(MeshInstance, tailSwing));
}

int MeshStore::Draw(const std::vector<MeshBatch>& batches) {
    vertices_ = 0;
    frame_.clear();
    for (const MeshBatch& batch : batches) {
        frame_.insert(frame_.end(), batch.instances.begin(), batch.instances.end());
    }
    if (frame_.empty()) {
        return 0;
    }
    if (!KeepsAll(batches)) {
        Keep(batches);
    }
    glBindVertexArray(vao_);
    Upload(GL_ARRAY_BUFFER, copyBuffer_, frame_, GL_STREAM_DRAW);
    int draws = 0;
    std::size_t first = 0;
    for (const MeshBatch& batch : batches) {
        if (batch.instances.empty()) {
            continue;
        }
        // Never null: every batch with copies was either found by KeepsAll or just added by Keep.
        const Kept& kept = *Find(batch.mesh->stamp());
        const auto copies = static_cast<GLsizei>(batch.instances.size());
        PointCopiesAt(first);
        glDrawElementsInstanced(
            GL_TRIANGLES, kept.indexCount, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(kept.firstIndex * sizeof(std::uint32_t)), copies);
        // Follows the order in which frame_ was filled; skipped batches added no copies, so the
        // two stay in step.
        first += batch.instances.size();
        vertices_ += kept.vertexCount * batch.instances.size();
        ++draws;
    }
    glBindVertexArray(0);
    return draws;
}

}  // namespace shoal::frontend::gl
