#pragma once
/// Pictures from SVG: rendered at the size the root's width and height give, as straight-alpha
/// RGBA. The shared library (content/art/lib/*.svg) lends its styles and definitions to every
/// picture, which uses their classes and ids as if they were its own.
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace torv::pack {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
    glm::vec4 border{0};             // nine-slice insets: left, bottom, right, top
    glm::vec2 pivot{0.5f};           // 0..1 of the size, from the bottom left
};

class SvgLibrary {
public:
    /// Reads every SVG of the folder; errors name the file and line.
    std::string Load(const std::vector<std::filesystem::path>& files, int& errorLine, std::filesystem::path& errorFile);
    /// The markup put in front of each picture's own: the library's <style> and <defs> elements.
    const std::string& Prelude() const { return _prelude; }

private:
    std::string _prelude;
};

struct SvgError {
    int line = 0;
    std::string reason;
};

/// Renders one picture. `slice` is the contents of a ".slice" sidecar file ("l b r t"), or
/// empty; the root attribute data-slice does the same, data-pivot="x y" moves the pivot.
bool RenderSvg(std::string_view svg, std::string_view slice, const SvgLibrary& library, Picture& out, SvgError& error);

/// Gives fully transparent pixels the colour of their visible neighbours, so that filtering at
/// the edges of a shape blends towards its own colour rather than towards black.
void BleedColour(Picture& picture);

}  // namespace torv::pack
