#pragma once
/// OpenGL ES 3.0 for the renderer's own sources. Never included from headers that game code sees.
#include <GLES3/gl3.h>

#include <cstddef>
#include <string>

namespace torv {

/// Compiles and links a program from two sources; logs what the driver says and gives 0 when
/// either stage fails.
GLuint LinkShaderProgram(const std::string& vertex, const std::string& fragment);

/// A byte offset into the bound vertex or index buffer, in the pointer form that OpenGL asks for.
inline const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr): OpenGL's form
}

}  // namespace torv
