/*
 * Draws a frame's ImGui triangle lists with OpenGL ES inside a viewport. The first draw links the
 * shader and creates the buffers and the atlas texture, and later draws reuse them from one shared
 * state object. Each list is uploaded whole, then drawn command by command with its own scissor
 * box and texture. Rebuilding the font atlas only sets a flag, which the next draw acts on.
 * Drawing and releasing need the GL context to be current.
 */
#include "engine/gui/gui_render.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/gl.h"
#include "engine/render/texture.h"

namespace torv::gui {
namespace {

// Maps logical pixels from the top left to clip space, flipping y because GL's axis points up. On
// an 800 by 600 screen, (200, 150) becomes (-0.5, 0.5).
constexpr const char* kVertex = R"(#version 300 es
uniform vec2 u_screen;
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    vec2 ndc = a_position / u_screen * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
})";

constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_atlas;
uniform int u_picture;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    if (u_picture == 1) {
        // Pictures are premultiplied; the vertex colour tints them.
        o_color = texture(u_atlas, v_uv) * vec4(v_color.rgb * v_color.a, v_color.a);
        return;
    }
    float a = v_color.a * texture(u_atlas, v_uv).r;
    o_color = vec4(v_color.rgb * a, a);
})";

struct Gl {
    // Zero means not created; a nonzero program tells Make that the setup is done.
    GLuint program = 0, vao = 0, vbo = 0, ibo = 0, atlas = 0;
    GLint screen = -1, sampler = -1, picture = -1;
    bool failed = false;  // said once; the GUI then stays undrawn
    // Set by InvalidateAtlas and cleared by Draw once the new pixels are uploaded.
    bool atlasStale = false;
};

Gl& G() {
    static Gl gl;
    return gl;
}

// Creates the GL objects once and returns whether drawing is possible. A failed link is
// remembered, so it isn't tried again on each frame until Release resets the state.
bool Make(const unsigned char* atlas, glm::ivec2 atlasSize) {
    Gl& g = G();
    if (g.program) return true;
    if (g.failed) return false;
    g.program = LinkShaderProgram(kVertex, kFragment);
    if (!g.program) {
        g.failed = true;
        return false;
    }
    g.screen = glGetUniformLocation(g.program, "u_screen");
    g.sampler = glGetUniformLocation(g.program, "u_atlas");
    g.picture = glGetUniformLocation(g.program, "u_picture");
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    // The vertex array records this binding, so it must be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), BufferOffset(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), BufferOffset(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // Colours are four bytes, normalized so that 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), BufferOffset(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    glGenTextures(1, &g.atlas);
    glBindTexture(GL_TEXTURE_2D, g.atlas);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows of one-byte texels are tightly packed. With the default alignment of 4, a width of 510
    // would be read as 512 bytes per row and skew the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasSize.x, atlasSize.y, 0, GL_RED, GL_UNSIGNED_BYTE, atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return true;
}

}  // namespace

void GuiRenderer::Draw(const ImDrawData& data, const unsigned char* atlas, glm::ivec2 atlasSize,
                       const Viewport& viewport, glm::vec2 size) {
    // A zero size would be a divisor in the scale below and in the vertex shader.
    if (viewport.width <= 0 || viewport.height <= 0 || size.x <= 0 || size.y <= 0) return;
    if (!Make(atlas, atlasSize)) return;
    Gl& g = G();
    if (g.atlasStale) {
        glBindTexture(GL_TEXTURE_2D, g.atlas);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasSize.x, atlasSize.y, 0, GL_RED, GL_UNSIGNED_BYTE, atlas);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        g.atlasStale = false;
    }
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(g.program);
    glUniform2f(g.screen, size.x, size.y);
    glUniform1i(g.sampler, 0);
    glUniform1i(g.picture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.atlas);
    // Tracks the texture in use across all lists, so it is switched only when a command needs
    // another; it must match the atlas binding and the u_picture value set just above.
    ImTextureID bound = static_cast<ImTextureID>(FontTexture());
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    // Physical pixels per logical pixel, needed because the scissor box is given in physical
    // pixels.
    const float sx = float(viewport.width) / size.x, sy = float(viewport.height) / size.y;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list->VtxBuffer.Size * sizeof(ImDrawVert)), list->VtxBuffer.Data,
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) continue;  // none are used
            const float x0 = std::max(cmd.ClipRect.x, 0.f), y0 = std::max(cmd.ClipRect.y, 0.f);
            const float x1 = std::min(cmd.ClipRect.z, size.x), y1 = std::min(cmd.ClipRect.w, size.y);
            // Skips fully clipped commands, which would otherwise give glScissor a negative size,
            // a GL error.
            if (x1 <= x0 || y1 <= y0) continue;
            if (cmd.TextureId != bound) {
                bound = cmd.TextureId;
                const bool font = bound == static_cast<ImTextureID>(FontTexture());
                if (font)
                    glBindTexture(GL_TEXTURE_2D, g.atlas);
                else
                    static_cast<const Texture*>(bound)->Bind();
                glUniform1i(g.picture, font ? 0 : 1);
            }
            // The scissor box is measured from the bottom, so its lower edge comes from y1. With a
            // 1600 by 1200 viewport at the origin showing 800 by 600, a clip from (100, 50) to
            // (300, 150) gives x 200, y 900, width 400, height 200.
            glScissor(viewport.x + GLint(x0 * sx), viewport.y + GLint((size.y - y1) * sy),
                      GLsizei(std::lround((x1 - x0) * sx)), GLsizei(std::lround((y1 - y0) * sy)));
            // Each command's vertices start at its offset: draw them as their own base.
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                                  BufferOffset(cmd.VtxOffset * sizeof(ImDrawVert) + offsetof(ImDrawVert, pos)));
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                                  BufferOffset(cmd.VtxOffset * sizeof(ImDrawVert) + offsetof(ImDrawVert, uv)));
            glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                                  BufferOffset(cmd.VtxOffset * sizeof(ImDrawVert) + offsetof(ImDrawVert, col)));
            // ElemCount counts indices, not triangles, and the index offset is passed in bytes.
            glDrawElements(GL_TRIANGLES, GLsizei(cmd.ElemCount),
                           sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           BufferOffset(cmd.IdxOffset * sizeof(ImDrawIdx)));
        }
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(0);
}

void GuiRenderer::InvalidateAtlas() {
    // Before the first draw there is nothing uploaded yet.
    if (G().program) G().atlasStale = true;
}

// Resetting the whole state also clears the failure flag, so a later Draw builds everything again.
void GuiRenderer::Release() {
    Gl& g = G();
    if (g.program) glDeleteProgram(g.program);
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.ibo) glDeleteBuffers(1, &g.ibo);
    if (g.atlas) glDeleteTextures(1, &g.atlas);
    g = Gl{};
}

}  // namespace torv::gui
