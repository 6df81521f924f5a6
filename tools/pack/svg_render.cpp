/*
 * Turns SVG text into straight-alpha RGBA pixels with a nine-slice border and a pivot.
 * SvgLibrary::Load first gathers the shared markup; RenderSvg then checks the root element with
 * pugixml, puts that markup into the text, lets librsvg draw it on a cairo surface and converts
 * the pixels. BleedColour comes last, since it needs straight colour and relies on clear pixels
 * being zero. A failure at any step returns early with a line and a reason, and the picture is
 * then incomplete.
 */
#include "pack/svg_render.h"

#include <cairo.h>
#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <charconv>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>

#include "pack/stage.h"

namespace torv::pack {

namespace {

constexpr int kMaxSide = 2044;  // an atlas page less its padding
// Each pass carries colour one pixel further, so two passes reach two pixels out from a shape.
constexpr int kBleedPasses = 2;

/// Whitespace-separated numbers; false unless exactly `count` were read.
bool ReadNumbers(std::string_view text, float* out, int count) {
    int n = 0;
    while (true) {
        while (!text.empty() &&
               (text.front() == ' ' || text.front() == ',' || text.front() == '\t' || text.front() == '\n'))
            text.remove_prefix(1);
        // The end of the text decides: "1 2 3" with a count of 4 stops at n == 3 and gives false.
        if (text.empty()) return n == count;
        // Tested before the next number is read, so a surplus number is refused and never written
        // past the end of the caller's array.
        if (n == count) return false;
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out[n]);
        if (ec != std::errc()) return false;
        text.remove_prefix(static_cast<std::size_t>(p - text.data()));
        ++n;
    }
}

/// "120", "120px" or "120.5": a length in pixels.
bool ReadLength(std::string_view text, float& out) {
    if (text.ends_with("px")) text.remove_suffix(2);
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up, so "50%" and "10em" are refused. A missing attribute arrives
    // as empty text and fails as well.
    return ec == std::errc() && p == text.data() + text.size() && out > 0;
}

// Collects pugixml's output in a string; write may be called several times for one document, so it
// appends.
struct StringWriter final : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

// Stops at the first malformed file and sets errorFile and errorLine only then. Starting from an
// empty prelude lets it be called again without doubling the markup. The files' order is kept,
// which matters where two style rules of equal weight meet.
std::string SvgLibrary::Load(const std::vector<std::filesystem::path>& files, int& errorLine,
                             std::filesystem::path& errorFile) {
    _prelude.clear();
    for (const auto& file : files) {
        const std::string text = ReadText(file);
        pugi::xml_document doc;
        const auto result = doc.load_buffer(text.data(), text.size());
        if (!result) {
            errorFile = file;
            errorLine = LineOf(text, result.offset);
            return fmt::format("malformed SVG: {}; mend the markup there", result.description());
        }
        StringWriter writer;
        for (auto child : doc.document_element().children()) {
            const std::string_view name = child.name();
            // Only direct children of the root are taken; shapes drawn in a library file, or
            // definitions nested deeper, do not reach the pictures.
            if (name == "style" || name == "defs") child.print(writer, "", pugi::format_raw);
        }
        _prelude += writer.text;
    }
    return {};
}

bool RenderSvg(std::string_view svg, std::string_view slice, const SvgLibrary& library, Picture& out, SvgError& error) {
    pugi::xml_document doc;
    const auto result = doc.load_buffer(svg.data(), svg.size());
    if (!result) {
        error = {LineOf(svg, result.offset),
                 fmt::format("malformed SVG: {}; mend the markup there", result.description())};
        return false;
    }
    auto root = doc.document_element();
    // Later errors concern the root or the drawing as a whole, so they all report this line.
    const int rootLine = LineOf(svg, root.offset_debug());
    if (std::string_view(root.name()) != "svg") {
        error = {rootLine, "the root element is not <svg>"};
        return false;
    }
    float w = 0, h = 0;
    if (!ReadLength(root.attribute("width").value(), w) || !ReadLength(root.attribute("height").value(), h)) {
        error = {rootLine, "the <svg> root needs width and height in pixels, such as width=\"120\" height=\"96\""};
        return false;
    }
    // Part pixels round up: a width of 120.5 gives 121 columns, while the viewport below stays
    // 120.5 wide, so the drawing is not stretched.
    out.width = static_cast<int>(std::ceil(w));
    out.height = static_cast<int>(std::ceil(h));
    if (out.width > kMaxSide || out.height > kMaxSide) {
        error = {rootLine,
                 fmt::format("the picture is {}x{}; make it at most {} on a side", out.width, out.height, kMaxSide)};
        return false;
    }
    float border[4] = {0, 0, 0, 0};
    // The sidecar text wins over the data-slice attribute; with neither, the border stays zero.
    const std::string_view sliceText = !slice.empty() ? slice : std::string_view(root.attribute("data-slice").value());
    if (!sliceText.empty() && !ReadNumbers(sliceText, border, 4)) {
        error = {rootLine, "a nine-slice border is four numbers, \"left bottom right top\" in pixels"};
        return false;
    }
    out.border = {border[0], border[1], border[2], border[3]};
    // x and z are left and right, y and w bottom and top. On a width of 120, insets of 60 and 60
    // pass and 60 and 61 are refused.
    if (out.border.x + out.border.z > w || out.border.y + out.border.w > h) {
        error = {rootLine, "the nine-slice borders are wider than the picture"};
        return false;
    }
    // A missing attribute reads as empty text, which leaves the pivot at its default centre. On a
    // 120x96 picture "60 24" becomes 0.5, 0.25.
    if (const char* pivot = root.attribute("data-pivot").value(); *pivot) {
        float p[2];
        if (!ReadNumbers(pivot, p, 2)) {
            error = {rootLine, "data-pivot is two numbers, \"x y\" in pixels from the bottom left"};
            return false;
        }
        out.pivot = {p[0] / w, p[1] / h};
    }

    // The library goes first, so the picture's own definitions win.
    std::string text;
    {
        StringWriter writer;
        doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration);
        text = std::move(writer.text);
        const auto rootStart = text.find("<svg");
        const auto rootEnd = rootStart == std::string::npos ? rootStart : text.find('>', rootStart);
        // Inserted right after the root's opening tag. A root that closes itself with "/>" has no
        // inside to insert into and is left as it is.
        if (rootEnd != std::string::npos && text[rootEnd - 1] != '/') text.insert(rootEnd + 1, library.Prelude());
    }

    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &gerror);
    if (!handle) {
        error = {rootLine, fmt::format("the SVG cannot be read: {}", gerror ? gerror->message : "unknown error")};
        if (gerror) g_error_free(gerror);
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out.width, out.height);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, w, h};
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    cairo_destroy(cr);
    // Cairo may hold drawing back, so the surface must be flushed before its memory is read
    // directly.
    cairo_surface_flush(surface);
    g_object_unref(handle);
    if (!drawn) {
        error = {rootLine, fmt::format("the SVG cannot be drawn: {}", gerror ? gerror->message : "unknown error")};
        if (gerror) g_error_free(gerror);
        cairo_surface_destroy(surface);
        return false;
    }

    // Cairo keeps premultiplied native-endian ARGB; the bundles hold straight RGBA.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Cairo decides the row length in bytes, so rows are stepped by the stride and not by width *
    // 4.
    const int stride = cairo_image_surface_get_stride(surface);
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < out.width; ++x) {
            const std::uint32_t argb = row[x];
            const std::uint32_t a = argb >> 24;
            std::uint8_t* px = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
            // Undoes the premultiplying, rounded to nearest: with alpha 128 a stored 64 becomes
            // (64 * 255 + 64) / 128 = 128. Alpha 0 gives 0, which avoids a division by zero and
            // marks the pixel as colourless for BleedColour.
            auto straight = [a](std::uint32_t c) {
                return static_cast<std::uint8_t>(a ? std::min(255u, (c * 255 + a / 2) / a) : 0);
            };
            px[0] = straight((argb >> 16) & 0xFF);
            px[1] = straight((argb >> 8) & 0xFF);
            px[2] = straight(argb & 0xFF);
            px[3] = static_cast<std::uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    BleedColour(out);
    return true;
}

void BleedColour(Picture& p) {
    const int w = p.width, h = p.height;
    for (int pass = 0; pass < kBleedPasses; ++pass) {
        // A pass reads p.rgba and writes to a copy; working in place would let colour run along
        // the scan direction within one pass.
        std::vector<std::uint8_t> next = p.rgba;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* px = &next[(static_cast<std::size_t>(y) * w + x) * 4];
                if (px[3] != 0 || px[0] || px[1] || px[2]) continue;  // visible, or already bled
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const std::uint8_t* q = &p.rgba[(static_cast<std::size_t>(ny) * w + nx) * 4];
                        // Colourless clear pixels do not count, or they would pull the average to
                        // black. Pixels bled in an earlier pass do count, which is how the second
                        // pass gets further.
                        if (q[3] == 0 && !q[0] && !q[1] && !q[2]) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += q[c];
                        ++n;
                    }
                // With no coloured neighbour the pixel waits for the next pass. Otherwise it takes
                // the plain average, so 200 and 100 give 150; its alpha stays 0.
                if (n)
                    for (int c = 0; c < 3; ++c) px[c] = static_cast<std::uint8_t>(sum[c] / n);
            }
        p.rgba = std::move(next);
    }
}

}  // namespace torv::pack
