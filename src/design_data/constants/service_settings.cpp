/*
 * Collects key=value settings into one map and answers lookups from it. Read loads a file and
 * hands its text to Parse, which stores the pairs line by line; both return an error text, where
 * empty means success. A later call writes over the values of an earlier one, so the order of
 * calls decides which value wins.
 */
#include "design_data/constants/service_settings.h"

#include <fmt/format.h>
#include <algorithm>
#include <fstream>
#include <sstream>

namespace torv::design_data {

namespace {

constexpr std::size_t kProductionIdLength = 24;

// Stripping "\r" matters because Read opens files in binary mode, which leaves the Windows line
// ending on each line.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string ServiceSettings::Read(const std::filesystem::path& file) {
    std::error_code ec;
    // With the error code, the check reports trouble instead of throwing, and a path that cannot
    // be examined counts as missing.
    if (!std::filesystem::exists(file, ec)) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return fmt::format("{}: cannot be read", file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

std::string ServiceSettings::Parse(std::string_view text, std::string_view source) {
    int number = 0;
    while (!text.empty()) {
        ++number;
        const auto end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        const auto at = line.find('=');
        if (at == std::string_view::npos)
            return fmt::format("{}:{}: a setting is key=value, but the line has no '='", source, number);
        // The first "=" splits the line, so "a=b=c" stores "b=c" under "a". Pairs stored before a
        // faulty line stay in the map.
        _values[std::string(Trim(line.substr(0, at)))] = std::string(Trim(line.substr(at + 1)));
    }
    return {};
}

std::string ServiceSettings::Get(std::string_view key) const {
    const auto it = _values.find(key);
    return it == _values.end() ? std::string() : it->second;
}

bool ServiceSettings::IsProductionId(std::string_view id) {
    return id.size() == kProductionIdLength &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace torv::design_data
