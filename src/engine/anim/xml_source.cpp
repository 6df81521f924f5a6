/*
 * Loads XML content and hands out typed attribute values, listing bad input as errors instead of
 * stopping at it. The constructor parses the text and records where each line starts, which lets
 * later errors name a line. Callers test IsParsed, then walk from Root with the typed getters. A
 * getter returns its fallback, or nothing in the case of Floats, when a value is absent or
 * malformed, but lists an error only for a malformed one. Errors gather in _errors across calls,
 * so one pass can report many.
 */
#include "engine/anim/xml_source.h"

#include <algorithm>
#include <charconv>

namespace torv {

namespace {
constexpr int kMaxFloats = 4;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The whole trimmed text must be one number: from_chars stops at the first character it cannot
// use, so "1.5px" leaves p short of the end and is refused. It ignores the locale, so the decimal
// sign is a point everywhere.
std::optional<float> ParseFloat(std::string_view s) {
    s = Trim(s);
    // from_chars does not accept a leading plus.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}
}  // namespace

std::optional<glm::vec4> ParseFloatList(std::string_view text, int* count) {
    glm::vec4 out(0);
    int n = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        const auto value = ParseFloat(text.substr(0, comma));
        // A fifth number is refused here, before it could be written past the vector. An empty
        // piece fails too, as in "1,,2" or "1,".
        if (!value || n == kMaxFloats) return std::nullopt;
        out[n++] = *value;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    // Written only on success: "1.5,2" gives 2 and the vector (1.5, 2, 0, 0).
    if (count) *count = n;
    return out;
}

XmlSource::XmlSource(std::string_view text, std::string fileName) : _fileName(std::move(fileName)) {
    _lineStarts.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') _lineStarts.push_back(i + 1);
    const pugi::xml_parse_result result = _doc.load_buffer(text.data(), text.size());
    _parsed = static_cast<bool>(result);
    if (!_parsed) {
        const auto at =
            std::upper_bound(_lineStarts.begin(), _lineStarts.end(), static_cast<std::size_t>(result.offset));
        _errors.push_back({_fileName, static_cast<int>(at - _lineStarts.begin()),
                           std::string("malformed XML: ") + result.description()});
    } else if (!Root()) {
        _parsed = false;
        _errors.push_back({_fileName, 1, "no root element"});
    }
}

int XmlSource::LineOf(const pugi::xml_node& node) const {
    const std::ptrdiff_t offset = node.offset_debug();
    if (offset < 0) return 0;
    const auto at = std::upper_bound(_lineStarts.begin(), _lineStarts.end(), static_cast<std::size_t>(offset));
    return static_cast<int>(at - _lineStarts.begin());
}

void XmlSource::Error(const pugi::xml_node& at, std::string reason) {
    _errors.push_back({_fileName, LineOf(at), std::move(reason)});
}

void XmlSource::CheckAttributes(const pugi::xml_node& node, std::initializer_list<std::string_view> known) {
    for (const pugi::xml_attribute a : node.attributes())
        if (std::find(known.begin(), known.end(), std::string_view(a.name())) == known.end())
            Error(node, std::string("unknown attribute \"") + a.name() + "\" on <" + node.name() + ">");
}

bool XmlSource::Require(const pugi::xml_node& node, const char* name) {
    if (node.attribute(name)) return true;
    Error(node, std::string("<") + node.name() + "> needs the attribute \"" + name + "\"");
    return false;
}

float XmlSource::Float(const pugi::xml_node& node, const char* name, float fallback) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return fallback;
    if (auto v = ParseFloat(a.value())) return *v;
    Error(node, std::string(name) + " \"" + a.value() + "\" is not a number");
    return fallback;
}

int XmlSource::Int(const pugi::xml_node& node, const char* name, int fallback) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return fallback;
    const std::string_view s = Trim(a.value());
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Overflow sets ec, and "1.0" stops at the point, so both are listed rather than cut to a
    // whole number.
    if (!s.empty() && ec == std::errc() && p == s.data() + s.size()) return v;
    Error(node, std::string(name) + " \"" + a.value() + "\" is not a whole number");
    return fallback;
}

bool XmlSource::Bool(const pugi::xml_node& node, const char* name, bool fallback) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return fallback;
    // Compared as written, without trimming, so " true" is an error.
    const std::string_view s = a.value();
    if (s == "true") return true;
    if (s == "false") return false;
    Error(node, std::string(name) + " \"" + a.value() + "\" must be true or false");
    return fallback;
}

std::optional<glm::vec4> XmlSource::Floats(const pugi::xml_node& node, const char* name, int* count) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return std::nullopt;
    if (auto v = ParseFloatList(a.value(), count)) return v;
    Error(node, std::string(name) + " \"" + a.value() + "\" must be one to four numbers separated by commas");
    return std::nullopt;
}

}  // namespace torv
