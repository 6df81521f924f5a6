/*
 * Turns table cells into their two stored forms: the bytes that ConfigBinLoader reads and the text
 * that ConfigXmlLoader parses. Column reaches these functions through the pointers Col binds. The
 * bytes carry no column names or type marks, so a Write must put its fields in the order and width
 * the matching getter takes them; one field out of step shifts the cells after it.
 */
#include "design_data/tables/config_column.h"

#include <fmt/format.h>

namespace torv::design_data {

namespace {

// Separators go between items only, and an item with empty text keeps its place: {5,1}, null,
// {7,2} joined with '|' gives 5;1||7;2.
template <class T, class F>
std::string Join(const std::vector<T>& items, char sep, F item) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += sep;
        out += item(items[i]);
    }
    return out;
}

std::string IdCountText(const ConfigIdCount& v) {
    return fmt::format("{};{}", v.Id, v.Count);
}
std::string ProbCountText(const ConfigProbCount& v) {
    return fmt::format("{};{};{}", v.Id, v.Count, v.Weight);
}

void WriteCount(ByteArray& b, std::size_t n) {
    b.WriteInt(static_cast<std::int32_t>(n));
}

}  // namespace

std::string Cell<float>::Format(float v) {
    return fmt::format("{}", v);
}

// The length counts bytes, not characters. ByteArray::WriteString would not do here: it writes a
// LEB128 length, while the loader takes string cells with ReadUTF, which expects an int32.
void Cell<std::string>::Write(ByteArray& b, const std::string& v) {
    WriteCount(b, v.size());
    for (char c : v) b.WriteByte(static_cast<std::uint8_t>(c));
}

void Cell<std::vector<std::int32_t>>::Write(ByteArray& b, const std::vector<std::int32_t>& v) {
    WriteCount(b, v.size());
    for (std::int32_t x : v) b.WriteInt(x);
}
std::string Cell<std::vector<std::int32_t>>::Format(const std::vector<std::int32_t>& v) {
    return Join(v, ',', [](std::int32_t x) { return std::to_string(x); });
}

void Cell<std::vector<float>>::Write(ByteArray& b, const std::vector<float>& v) {
    WriteCount(b, v.size());
    for (float x : v) b.WriteFloat(x);
}
std::string Cell<std::vector<float>>::Format(const std::vector<float>& v) {
    return Join(v, ',', [](float x) { return fmt::format("{}", x); });
}

void Cell<std::optional<ConfigIdCount>>::Write(ByteArray& b, const std::optional<ConfigIdCount>& v) {
    // The leading byte tells an absent cell from one holding 0;0: absent takes one byte, present
    // takes nine.
    b.WriteByte(v ? 1 : 0);
    if (!v) return;
    b.WriteInt(v->Id);
    b.WriteInt(v->Count);
}
std::string Cell<std::optional<ConfigIdCount>>::Format(const std::optional<ConfigIdCount>& v) {
    return v ? IdCountText(*v) : std::string();
}

void Cell<std::vector<std::optional<ConfigIdCount>>>::Write(ByteArray& b,
                                                            const std::vector<std::optional<ConfigIdCount>>& v) {
    WriteCount(b, v.size());
    for (const auto& item : v) Cell<std::optional<ConfigIdCount>>::Write(b, item);
}
std::string Cell<std::vector<std::optional<ConfigIdCount>>>::Format(
    const std::vector<std::optional<ConfigIdCount>>& v) {
    return Join(v, '|', [](const auto& item) { return item ? IdCountText(*item) : std::string(); });
}

void Cell<std::vector<std::optional<ConfigProbCount>>>::Write(ByteArray& b,
                                                              const std::vector<std::optional<ConfigProbCount>>& v) {
    WriteCount(b, v.size());
    for (const auto& item : v) {
        // The same presence byte as for an id and count; a present item takes 13 bytes, the flag
        // and three int32 values, with Weight last.
        b.WriteByte(item ? 1 : 0);
        if (!item) continue;
        b.WriteInt(item->Id);
        b.WriteInt(item->Count);
        b.WriteInt(item->Weight);
    }
}
std::string Cell<std::vector<std::optional<ConfigProbCount>>>::Format(
    const std::vector<std::optional<ConfigProbCount>>& v) {
    return Join(v, '|', [](const auto& item) { return item ? ProbCountText(*item) : std::string(); });
}

}  // namespace torv::design_data
