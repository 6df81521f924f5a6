/*
 * Opens an SDL window with an OpenGL ES 3.0 context and maps between three spaces: window
 * coordinates, real pixels and logical pixels. `Open` builds everything in dependency order and
 * the destructor takes it down in reverse. `UpdateLayout` derives the letterboxed viewport from
 * the current sizes, and drawing, pointer conversion and screenshots all read that result. In a
 * frame, `Render` must come before `Present`, with any `ReadPixels` between them, and all need the
 * context current on the calling thread.
 */
#include "engine/window/window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <glm/common.hpp>

#include "engine/app/system_info.h"
#include "engine/core/log.h"
#include "engine/gui/gui_pass.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/texture.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace torv {

namespace {

/// Part of the display a new window may cover, so that the title bar and task bar stay visible.
constexpr float kDisplayShare = 0.9f;

/// Keeps Mesa's driver libraries loaded until the process ends. Closing the window unloads
/// them otherwise, and leak reports then cannot name the driver's own small leaks.
std::string GlText(GLenum name) {
    // `glGetString` gives null on an error, and a std::string must not be built from null.
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

// A query that GL refuses leaves `value` untouched, so the answer is then 0.
int GlInteger(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

/// What the developer tools show of the driver.
void RecordGraphicsInfo() {
    SetGraphicsInfo({.vendor = GlText(GL_VENDOR),
                     .renderer = GlText(GL_RENDERER),
                     .version = GlText(GL_VERSION),
                     .shadingLanguage = GlText(GL_SHADING_LANGUAGE_VERSION),
                     .maxTextureSize = GlInteger(GL_MAX_TEXTURE_SIZE),
                     .maxCubeMapSize = GlInteger(GL_MAX_CUBE_MAP_TEXTURE_SIZE),
                     .maxDrawBuffers = GlInteger(GL_MAX_DRAW_BUFFERS)});
}

// Goes through the libraries loaded at this moment, so it must run after the context is created,
// which is what brings the driver in. RTLD_NOLOAD loads nothing new but lets RTLD_NODELETE be
// added to a library already present. The callback returns 0 to go on to the next library.
void PinDrivers() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.ends_with("_dri.so")) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace

// Owns the SDL handles. They are null until created, so a return halfway through `Open` frees just
// what exists. The context goes before its window, and the video subsystem last.
struct Window::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    ~Sdl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// Splits at the first x: "720x1280" gives 720 and 1280. "720x" fails on its empty half, and
// "1x2x3" fails because "2x3" is not read to its end.
std::optional<glm::ivec2> Window::ParseSize(std::string_view text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    glm::ivec2 size{0};
    const auto parse = [](std::string_view part, int& out) {
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        // A number too large for int sets `ec`, and trailing characters leave `end` short of the
        // part's end.
        return ec == std::errc() && end == part.data() + part.size() && out > 0;
    };
    if (!parse(text.substr(0, x), size.x) || !parse(text.substr(x + 1), size.y)) return std::nullopt;
    return size;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    // SDL picks its driver in `SDL_InitSubSystem`, so the variable must be set before that; the 1
    // overrides a value from the environment.
    if (options.headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // SIGINT and SIGTERM belong to the application loop (App::InstallSignalHandlers), which saves and
    // quits in order; SDL must not turn them into quit events of its own.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    auto window = std::unique_ptr<Window>(new Window());
    window->_sdl = std::make_unique<Sdl>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error =
            fmt::format("Torv needs a display to open its window ({}). Run it headless with SDL_VIDEODRIVER=offscreen.",
                        SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    // At least 1 each way, because the fits here and in `UpdateLayout` divide by it.
    window->_logical = glm::max(options.logicalSize, glm::ivec2(1));
    glm::ivec2 size = window->_logical;
    // Asks the running driver rather than `options.headless`, since the environment can choose
    // offscreen too.
    const bool offscreen =
        std::string_view(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") == "offscreen";
    SDL_Rect usable{};
    if (!offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Only ever shrinks, by one factor for both sides to keep the ratio. On a usable area of
        // 1920 x 1040, 720 x 1280 gives min(2.4, 0.73), so the window opens at about 526 x 936.
        const float fit = std::min(usable.w * kDisplayShare / size.x, usable.h * kDisplayShare / size.y);
        if (fit < 1) size = glm::max(glm::ivec2(glm::vec2(size) * fit), glm::ivec2(1));
    }
    // With high DPI allowed, the drawable may have more pixels than the window has units, which is
    // why `UpdateLayout` asks for both sizes.
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window->_sdl->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!window->_sdl->window) {
        error = fmt::format("Torv could not open its window: {}", SDL_GetError());
        return nullptr;
    }
    // Creating the context also makes it current, which the GL queries and the renderer below
    // depend on.
    window->_sdl->context = SDL_GL_CreateContext(window->_sdl->window);
    if (!window->_sdl->context) {
        error = fmt::format("Torv needs OpenGL ES 3.0, which this system does not offer: {}", SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync && !offscreen ? 1 : 0);
    PinDrivers();
    Log::Info("window: {} on {}, {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)), SDL_GetCurrentVideoDriver());
    RecordGraphicsInfo();
    window->_renderer = std::make_unique<Renderer>();
    window->UpdateLayout();
    return window;
}

// The GUI pass and the renderer go first, while the context can still take their GL calls.
// Textures are told of the loss next, and only then does `Sdl` delete the context. After a failed
// `Open` there may be no context, hence the test.
Window::~Window() {
    gui::GuiPass::Shutdown();
    _renderer.reset();
    if (_sdl && _sdl->context) Texture::OnContextLost();
    _sdl.reset();
}

void Window::UpdateLayout() {
    int w = 0, h = 0;
    SDL_GetWindowSize(_sdl->window, &w, &h);
    _windowSize = glm::max(glm::ivec2(w, h), glm::ivec2(1));
    SDL_GL_GetDrawableSize(_sdl->window, &w, &h);
    _drawable = glm::max(glm::ivec2(w, h), glm::ivec2(1));
    // The largest view of the logical ratio that fits, centred: bars on the long sides.
    const float scale =
        std::min(static_cast<float>(_drawable.x) / _logical.x, static_cast<float>(_drawable.y) / _logical.y);
    const glm::ivec2 shown = glm::max(glm::ivec2(glm::vec2(_logical) * scale + 0.5f), glm::ivec2(1));
    _viewport = {(_drawable.x - shown.x) / 2, (_drawable.y - shown.y) / 2, shown.x, shown.y};
    Screen::Set(_logical, scale);
}

// Empties SDL's queue and folds it into one set of flags. `_inBackground` lasts between polls, so
// a restore can be matched with a minimise seen in an earlier one.
WindowEvents Window::PollEvents() {
    WindowEvents events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                events.quitRequested = true;
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (!_inBackground) events.wentToBackground = true;
                        _inBackground = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        // Restoring from maximised sends this too: only a return from the background counts.
                        if (_inBackground) events.cameToForeground = true;
                        _inBackground = false;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Done before the listener gets the event, so a listener that converts
                        // points already sees the new layout.
                        UpdateLayout();
                        events.resized = true;
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
        if (_listener) _listener(event);
    }
    // Minimised and back within one poll: nothing to tell.
    if (events.wentToBackground && events.cameToForeground) events.wentToBackground = events.cameToForeground = false;
    return events;
}

// Updates the layout at once, so the getters are right before the next poll.
void Window::Resize(glm::ivec2 size) {
    SDL_SetWindowSize(_sdl->window, std::max(size.x, 1), std::max(size.y, 1));
    UpdateLayout();
}

void Window::PostMinimised() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_MINIMIZED;
    event.window.windowID = SDL_GetWindowID(_sdl->window);
    // SDL copies the event into its queue, so a local one will do.
    SDL_PushEvent(&event);
}

// The GUI is drawn after the scene, so it lies on top.
void Window::Render() {
    _renderer->RenderScene(_drawable, _viewport);
    gui::GuiPass::Render(_viewport, glm::vec2(_logical));
}

void Window::Present() {
    // The offscreen driver's swap does not flush: without this a run that draws every frame
    // queues its commands, and their memory, without end.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::strcmp(driver, "offscreen") == 0) glFinish();
    SDL_GL_SwapWindow(_sdl->window);
}

// Scales to real pixels, flips y, takes off the bars and scales to logical size. With a 720 x 1280
// window on a 1440 x 2560 drawable without bars, (360, 320) becomes pixel (720, 640), then 1920
// from the bottom, then (360, 960).
glm::vec2 Window::WindowToLogical(glm::vec2 point) const {
    const glm::vec2 pixels = point * glm::vec2(_drawable) / glm::vec2(_windowSize);
    const glm::vec2 inView(pixels.x - _viewport.x, (_drawable.y - pixels.y) - _viewport.y);
    return inView * glm::vec2(_logical) / glm::vec2(_viewport.width, _viewport.height);
}

// Must run before `Present`, as the back buffer's content is undefined after a swap. Framebuffer 0
// stays bound afterwards.
std::vector<std::uint8_t> Window::ReadPixels(glm::ivec2& size) const {
    size = {_viewport.width, _viewport.height};
    const std::size_t stride = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> rows(stride * size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows are packed tight to match `stride`; an alignment of 8 would pad rows of odd width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(_viewport.x, _viewport.y, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    std::vector<std::uint8_t> flipped(rows.size());
    // GL returns the bottom row first, so row 0 of the result is copied from the last row read.
    for (int y = 0; y < size.y; ++y) std::memcpy(&flipped[y * stride], &rows[(size.y - 1 - y) * stride], stride);
    // The view is opaque; a framebuffer's alpha is not part of the picture.
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    return flipped;
}

bool Window::SavePng(const std::string& path) const {
    glm::ivec2 size;
    const auto pixels = ReadPixels(size);
    return WritePng(path, size, pixels);
}

bool WritePng(const std::string& path, glm::ivec2 size, const std::vector<std::uint8_t>& rgba) {
    // The cast comes first so that the product is worked out in size_t and not in int. A larger
    // buffer passes, and its extra bytes are ignored.
    if (size.x <= 0 || size.y <= 0 || rgba.size() < static_cast<std::size_t>(size.x) * size.y * 4) {
        Log::Error("png {}: no pixels to write", path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4)) {
        Log::Error("png {}: cannot write the file", path);
        return false;
    }
    return true;
}

}  // namespace torv
