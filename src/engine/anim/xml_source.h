#pragma once
/// Authored XML read with line numbers, for the readers and validators of clips, rigs, effects and
/// behaviour trees. It includes pugixml: include it from source files only, never from a header.
#include <glm/vec4.hpp>
#include <initializer_list>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/content_error.h"
#include "engine/core/enum.h"

namespace torv {

class XmlSource {
public:
    XmlSource(std::string_view text, std::string fileName);

    /// False when the text is not well-formed XML (the error is already listed).
    bool IsParsed() const { return _parsed; }
    pugi::xml_node Root() const { return _doc.document_element(); }
    const std::string& GetFileName() const { return _fileName; }

    int LineOf(const pugi::xml_node& node) const;
    void Error(const pugi::xml_node& at, std::string reason);
    const std::vector<ContentError>& Errors() const { return _errors; }
    std::vector<ContentError> TakeErrors() { return std::move(_errors); }

    /// Lists attributes of `node` that are not among `known`.
    void CheckAttributes(const pugi::xml_node& node, std::initializer_list<std::string_view> known);
    /// Lists a missing attribute; true when present.
    bool Require(const pugi::xml_node& node, const char* name);

    float Float(const pugi::xml_node& node, const char* name, float fallback);
    int Int(const pugi::xml_node& node, const char* name, int fallback);
    bool Bool(const pugi::xml_node& node, const char* name, bool fallback);
    /// One to four numbers separated by commas; the count read goes to `count`.
    std::optional<glm::vec4> Floats(const pugi::xml_node& node, const char* name, int* count = nullptr);

    template <class E>
    E Enum(const pugi::xml_node& node, const char* name, E fallback) {
        const pugi::xml_attribute a = node.attribute(name);
        if (!a) return fallback;
        if (auto e = ParseEnum<E>(a.value())) return *e;
        std::string names;
        for (const auto& entry : EnumEntries<E>()) names += (names.empty() ? "" : ", ") + std::string(entry.name);
        Error(node, std::string(name) + " \"" + a.value() + "\" is not one of " + names);
        return fallback;
    }

private:
    std::string _fileName;
    pugi::xml_document _doc;
    std::vector<std::size_t> _lineStarts;
    std::vector<ContentError> _errors;
    bool _parsed = false;
};

/// "1.5,2" and the like: up to four numbers. Empty when malformed.
std::optional<glm::vec4> ParseFloatList(std::string_view text, int* count = nullptr);

}  // namespace torv
