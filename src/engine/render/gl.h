#pragma once
/// OpenGL ES 3.0 for the renderer's own sources. Never included from headers that game code sees.
#include <GLES3/gl3.h>

#include <string>

namespace torv {

/// Compiles and links a program from two sources; logs what the driver says and gives 0 when
/// either stage fails.
GLuint LinkShaderProgram(const std::string& vertex, const std::string& fragment);

}  // namespace torv
