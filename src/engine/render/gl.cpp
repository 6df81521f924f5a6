/*
 * Builds shader programs for the renderer: each of two sources is compiled on its own, then both
 * are linked, and the driver's messages go to the log.
 */
#include "engine/render/gl.h"

#include "engine/core/log.h"

namespace torv {
namespace {

GLuint Compile(GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        Log::Error("shader: {}", info);
    }
    // A shader that failed to compile is returned all the same: linking it then fails, and that is
    // where the caller's 0 comes from.
    return shader;
}

}  // namespace

GLuint LinkShaderProgram(const std::string& vertex, const std::string& fragment) {
    GLuint program = glCreateProgram();
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only flagged here; the driver frees them once the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        Log::Error("shader program: {}", info);
        glDeleteProgram(program);
        program = 0;
    }
    return program;
}

}  // namespace torv
