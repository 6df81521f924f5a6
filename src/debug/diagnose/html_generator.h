#pragma once
/// Shows a text of the diagnose console as a small page in the data folder, opened with the
/// platform's viewer.
#include <string>
#include <string_view>

namespace torv::debug {

class HtmlGenerator {
public:
    static constexpr std::string_view kFolder = "diagnose";
    static constexpr std::string_view kFileName = "diagnose.html";

    /// Writes the page, replacing an earlier one, and returns its full path. Each two-character
    /// "\n" in the text becomes a line break; the text is escaped, so it shows as it reads.
    /// Throws when the page cannot be written.
    static std::string _GenerateHtml(std::string_view text);
    /// The page for the text, then opened.
    static void ShowText(std::string_view text);
    /// Opens a written page; a refusal is logged.
    static void Open(const std::string& path);
    /// The text as it goes between the page's tags.
    static std::string Escape(std::string_view text);
};

}  // namespace torv::debug
