#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "frontend/DrawList.h"

namespace shoal::frontend::gl {

// The meshes the GPU keeps, with their shared corners, in one vertex and one index buffer, and
// the copies of them that a frame places: each mesh's copies are one draw. Needs a current
// context.
class MeshStore {
  public:
    MeshStore();
    MeshStore(const MeshStore&) = delete;
    MeshStore& operator=(const MeshStore&) = delete;
    ~MeshStore();

    // Draws the batches' copies with the program in use; keeps the meshes anew first when one
    // of them is not kept yet (or was changed). Returns the draws it made.
    int Draw(const std::vector<MeshBatch>& batches);
    // The corners the last `Draw` sent to the vertex stage: each mesh's once per copy.
    std::size_t vertices() const { return vertices_; }

  private:
    struct Kept {
        std::uint64_t stamp = 0;
        std::size_t firstIndex = 0;
        int indexCount = 0;
        std::size_t vertexCount = 0;
    };

    const Kept* Find(std::uint64_t stamp) const;
    bool KeepsAll(const std::vector<MeshBatch>& batches) const;
    void Keep(const std::vector<MeshBatch>& batches);
    void PointCopiesAt(std::size_t first);

    unsigned vao_ = 0;
    unsigned cornerBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned copyBuffer_ = 0;
    std::vector<Kept> kept_;
    // The frame's copies, batch after batch; its storage serves every frame.
    std::vector<MeshInstance> frame_;
    std::size_t vertices_ = 0;
};

}  // namespace shoal::frontend::gl
