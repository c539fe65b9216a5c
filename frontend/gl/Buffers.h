#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <vector>

namespace shoal::frontend::gl {

// One float attribute of an interleaved vertex (or copy, with a divisor) in the bound buffer.
inline void Attribute(GLuint location, int floats, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

// Gives the buffer a fresh store holding the items: for what each frame streams anew, the driver
// then need not wait for the last frame's draw.
template <typename Item>
void Upload(GLenum target, unsigned buffer, const std::vector<Item>& items, GLenum usage) {
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(items.size() * sizeof(Item)), items.data(), usage);
}

}  // namespace shoal::frontend::gl
