/*
 * Builds a one-page HTML document around an escaped text, writes it to a fixed file in the data
 * folder and hands the path to the platform's link opener. Writing and opening are separate steps,
 * so a caller can generate the page and open it later by its path. A failed write throws, while a
 * failed opening ends in a log warning.
 */
#include "debug/diagnose/html_generator.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/util/path_helper.h"
#include "engine/core/log.h"
#include "engine/net/open_link.h"

namespace torv::debug {

namespace {

constexpr std::string_view kPageHead =
    "<html><meta charset=\"utf-8\" />"
    "<meta name=\"viewport\" content=\"width=device-width, user-scalable=yes\" />"
    "<style type=\"text/css\">\nbody{font-size:36px;}textarea{width:100%;height:100%;}\n</style>"
    "<body><textarea>";
constexpr std::string_view kPageTail = "</textarea></body></html>";

}  // namespace

std::string HtmlGenerator::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The length test keeps the look-ahead inside the text; a backslash at the end, or before
        // another character, is copied as it stands. The four characters a, \, n, b come out as
        // three, with a line break in the middle.
        if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
            continue;
        }
        switch (c) {
            // Without these replacements a "</textarea>" in the text would end the element early
            // and the rest would be read as markup.
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string HtmlGenerator::_GenerateHtml(std::string_view text) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(core::PathHelper::GetPersistentDataPath()) / kFolder;
    fs::create_directories(folder);  // throws on failure, to the caller
    const fs::path page = folder / kFileName;
    // Binary mode keeps the line breaks as Escape made them, with no platform translation.
    std::ofstream out(page, std::ios::binary | std::ios::trunc);
    out << kPageHead << Escape(text) << kPageTail;
    out.close();
    // Tested after close() because closing flushes the buffer; a failed open, write or flush all
    // leave the stream in a failed state, so this one test covers them.
    if (!out) throw std::runtime_error("the page " + page.string() + " could not be written");
    return page.string();
}

void HtmlGenerator::Open(const std::string& path) {
    std::string error;
    if (!Links::Open(path, error)) Log::Warning("the diagnose page {} did not open: {}", path, error);
}

void HtmlGenerator::ShowText(std::string_view text) {
    Open(_GenerateHtml(text));
}

}  // namespace torv::debug
