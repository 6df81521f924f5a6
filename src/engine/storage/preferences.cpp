/*
 * Keeps typed values in a sorted map and turns them into escaped text lines and back. `Load`
 * checks the header, then parses line by line; `Save` runs the same format the other way through
 * `Line`. The two share `_dirty`: setters and deletions raise it only on a real change, `Save`
 * does nothing without it, and it drops again after a load or a completed save. Problems come back
 * as texts rather than exceptions thrown here, with an empty text meaning success.
 */
#include "engine/storage/preferences.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

namespace torv {

namespace fs = std::filesystem;

namespace {

// Must equal the first line exactly. Changing it makes `Load` move existing files aside.
constexpr std::string_view kHeader = "torv-preferences 1";
// Added to the full file name, so the temporary file sits in the same folder and the rename stays
// within one file system.
constexpr std::string_view kTempSuffix = ".new";
constexpr std::string_view kDamagedSuffix = ".damaged";

// A line is "<type>\t<key>\t<value>", type i, f or s; tabs, line feeds and backslashes in keys
// and values are escaped.
std::string Escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Reverses `Escape`. An unknown escape or a lone backslash at the end gives nullopt, which marks
// the whole line as damaged.
std::optional<std::string> Unescape(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size()) return std::nullopt;
        switch (s[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

// The number must fill the whole text: "12x", an empty text and an int out of range all give
// nullopt. `from_chars` ignores the locale, so a file reads the same everywhere.
template <class N>
std::optional<N> ParseNumber(std::string_view s) {
    N v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<Preferences::Value> ParseValue(char type, std::string_view text) {
    switch (type) {
        case 'i':
            if (auto v = ParseNumber<int>(text)) return Preferences::Value(*v);
            return std::nullopt;
        case 'f':
            if (auto v = ParseNumber<float>(text)) return Preferences::Value(*v);
            return std::nullopt;
        case 's':
            if (auto v = Unescape(text)) return Preferences::Value(std::move(*v));
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// The visitor puts the type and tab first, and the key is then inserted after those two
// characters: "i\t7" with key "volume" becomes "i\tvolume\t7".
std::string Line(const std::string& key, const Preferences::Value& value) {
    struct Visit {
        std::string operator()(int v) const { return fmt::format("i\t{}", v); }
        // Nine significant digits bring every float back exactly.
        std::string operator()(float v) const { return fmt::format("f\t{:.9g}", v); }
        std::string operator()(const std::string& v) const { return "s\t" + Escape(v); }
    };
    std::string typed = std::visit(Visit{}, value);
    return typed.substr(0, 2) + Escape(key) + "\t" + typed.substr(2) + "\n";
}

// Reads `errno`, so call it before any other system call can change it.
std::string SystemError(std::string_view what, const fs::path& path) {
    return fmt::format("Cannot {} {}: {}", what, path.string(), std::strerror(errno));
}

}  // namespace

Preferences& Preferences::Main() {
    static Preferences main;
    return main;
}

std::string Preferences::Open(fs::path file) {
    _file = std::move(file);
    return Load();
}

// Starts from an empty, clean store, so changes not yet saved are dropped.
std::string Preferences::Load() {
    _values.clear();
    _dirty = false;
    std::ifstream in(_file, std::ios::binary);
    if (!in) return fs::exists(_file) ? SystemError("read", _file) : std::string();
    std::string line;
    std::getline(in, line);
    // An empty file fails this test too, since `line` stays empty.
    if (line != kHeader) {
        // Kept aside rather than overwritten by the next save.
        fs::path aside = _file;
        aside += kDamagedSuffix;
        std::error_code ec;
        // Replaces an earlier file of that name, so only the latest damaged one is kept.
        fs::rename(_file, aside, ec);
        if (ec)
            return fmt::format("The preferences file {} is not a preferences file, and it could not be moved to {}: {}",
                               _file.string(), aside.string(), ec.message());
        return fmt::format("The preferences file {} is not a preferences file; it was moved to {}", _file.string(),
                           aside.string());
    }
    std::string damaged;
    for (int number = 2; std::getline(in, line); ++number) {
        const auto tab1 = line.find('\t');
        const auto tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        std::optional<std::string> key;
        std::optional<Value> value;
        // The type is one character, so the first tab must be at index 1. In "i\tvolume\t7" the
        // second is at 8, giving key `substr(2, 6)` and value "7".
        if (tab1 == 1 && tab2 != std::string::npos) {
            key = Unescape(std::string_view(line).substr(2, tab2 - 2));
            value = ParseValue(line[0], std::string_view(line).substr(tab2 + 1));
        }
        if (!key || !value) {
            damaged += (damaged.empty() ? "" : ", ") + std::to_string(number);
            continue;
        }
        // When a key occurs twice, the later line wins.
        _values[*key] = std::move(*value);
    }
    if (!damaged.empty())
        return fmt::format("The preferences file {} has damaged lines ({}); they were skipped", _file.string(),
                           damaged);
    return {};
}

std::string Preferences::Save() {
    if (!_dirty) return {};
    if (_file.empty()) return "The preferences have no file yet";
    std::string text(kHeader);
    text += '\n';
    for (const auto& [key, value] : _values) text += Line(key, value);

    fs::path temp = _file;
    temp += kTempSuffix;
    // O_TRUNC discards what an interrupted save may have left; 0600 lets only the owner read or
    // write the file.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return SystemError("write", temp);
    std::size_t written = 0;
    // `write` may take only part of the text or be interrupted by a signal, so the loop goes on
    // from `written`.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The text is built before `close` and `unlink`, which could overwrite `errno`.
            auto err = SystemError("write", temp);
            ::close(fd);
            ::unlink(temp.c_str());
            return err;
        }
        written += static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    if (::fsync(fd) != 0) {
        auto err = SystemError("flush", temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return err;
    }
    ::close(fd);
    if (::rename(temp.c_str(), _file.c_str()) != 0) {
        auto err = SystemError("replace", _file);
        ::unlink(temp.c_str());
        return err;
    }
    // The rename itself lasts only once the folder is flushed.
    const fs::path folder = _file.has_parent_path() ? _file.parent_path() : fs::path(".");
    // Failing to open the folder is no error: the new file is already in place.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    // Reached only after the rename, so a failed save stays dirty and the next call tries again.
    _dirty = false;
    return {};
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    // Null when another type is held. Nothing is converted: after `SetInt` with 3, `GetFloat`
    // returns its fallback.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

std::optional<Preferences::Value> Preferences::Find(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

bool Preferences::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void Preferences::Set(std::string_view key, Value value) {
    auto it = _values.find(key);
    // Variants of different types are never equal, so replacing int 1 with float 1 counts as a
    // change.
    if (it != _values.end() && it->second == value) return;
    if (it == _values.end())
        _values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    _dirty = true;
}

void Preferences::DeleteKey(std::string_view key) {
    if (auto it = _values.find(key); it != _values.end()) {
        _values.erase(it);
        _dirty = true;
    }
}

void Preferences::DeleteAll() {
    if (_values.empty()) return;
    _values.clear();
    _dirty = true;
}

}  // namespace torv
