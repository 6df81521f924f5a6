#pragma once
/// Settings of the build that are no constants of the code: store pages, service identifiers,
/// addresses. `key=value` lines; "#" starts a comment. Files are read in turn, so the data
/// folder's copy overrides the shipped defaults key by key.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace torv::design_data {

class ServiceSettings {
public:
    /// Adds the file's values over those read before. A missing file changes nothing; a line
    /// without "=" is an error naming the file and line.
    std::string Read(const std::filesystem::path& file);
    std::string Parse(std::string_view text, std::string_view source);

    /// The value, or empty.
    std::string Get(std::string_view key) const;

    /// 24 lower-case hex digits.
    static bool IsProductionId(std::string_view id);

private:
    std::map<std::string, std::string, std::less<>> _values;
};

}  // namespace torv::design_data
