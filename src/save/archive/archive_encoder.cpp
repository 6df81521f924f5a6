#include "save/archive/archive_encoder.h"

#include "engine/core/log.h"
#include "save/archive/archive_stream.h"

namespace torv::save {

ArchiveEncoder::ArchiveEncoder(ArchiveWriteStream& out) : _out(out) {}
ArchiveEncoder::~ArchiveEncoder() = default;

void ArchiveEncoder::Put(std::string_view key, ArchiveValue value) {
    std::string k(key);
    if (auto it = _index.find(k); it != _index.end()) {
        Log::Error("archive repeat key : {}", key);
        _records[it->second].second = std::move(value);
        return;
    }
    _index.emplace(k, _records.size());
    _records.emplace_back(std::move(k), std::move(value));
}

void ArchiveEncoder::Write(std::string_view key, bool value) {
    Put(key, value);
}
void ArchiveEncoder::Write(std::string_view key, std::uint8_t value) {
    Put(key, value);
}
void ArchiveEncoder::Write(std::string_view key, std::int16_t value) {
    Put(key, value);
}
void ArchiveEncoder::Write(std::string_view key, std::int32_t value) {
    Put(key, value);
}
void ArchiveEncoder::Write(std::string_view key, std::uint32_t value) {
    Put(key, value);
}
void ArchiveEncoder::Write(std::string_view key, std::int64_t value) {
    Put(key, value);
}
void ArchiveEncoder::Write(std::string_view key, float value) {
    Put(key, value);
}
void ArchiveEncoder::Write(std::string_view key, double value) {
    Put(key, value);
}
void ArchiveEncoder::Write(std::string_view key, std::string_view text) {
    Put(key, std::string(ArchiveWriteStream::Fit(text)));
}
void ArchiveEncoder::Write(std::string_view key, const BigInteger& value) {
    Put(key, value);
}
void ArchiveEncoder::Write(std::string_view key, glm::vec2 value) {
    Put(key, value);
}
void ArchiveEncoder::Write(std::string_view key, glm::vec3 value) {
    Put(key, value);
}
void ArchiveEncoder::Write(std::string_view key, glm::ivec2 value) {
    Put(key, value);
}
void ArchiveEncoder::Write(std::string_view key, glm::ivec3 value) {
    Put(key, value);
}

void ArchiveEncoder::WriteArray(std::string_view key, const std::vector<bool>& values) {
    Put(key, values);
}
void ArchiveEncoder::WriteArray(std::string_view key, const std::vector<std::int32_t>& values) {
    Put(key, values);
}
void ArchiveEncoder::WriteArray(std::string_view key, const std::vector<std::int64_t>&) {
    // No tag holds 64-bit arrays; the key is written untagged and reads back as the default.
    Put(key, UntaggedValue{});
}
void ArchiveEncoder::WriteArray(std::string_view key, const std::vector<std::string>& values) {
    Put(key, values);
}
void ArchiveEncoder::WriteArray(std::string_view key, const std::vector<BigInteger>& values) {
    Put(key, values);
}
void ArchiveEncoder::WriteArray2(std::string_view key, const Grid<std::int32_t>& grid) {
    Put(key, grid);
}
void ArchiveEncoder::WriteArray2(std::string_view key, const Grid<BigInteger>& grid) {
    Put(key, grid);
}

namespace {
ArchiveBytes EncodeBody(const IArchiveInfo& record) {
    ArchiveWriteStream sub;
    ArchiveEncoder encoder(sub);
    record.Encode(encoder);
    encoder.Flush();
    return std::move(sub.Buffer());
}
}  // namespace

void ArchiveEncoder::WriteSub(std::string_view key, const IArchiveInfo& record) {
    Put(key, StoredRecord{std::string(record.ArchiveType()), EncodeBody(record)});
}

void ArchiveEncoder::PutRecords(std::string_view key, std::string_view elementType,
                                const std::vector<const IArchiveInfo*>& items, int columns) {
    StoredRecords stored;
    stored.elementType = std::string(elementType);
    stored.columns = columns;
    stored.rows =
        columns < 0 ? static_cast<int>(items.size()) : (columns == 0 ? 0 : static_cast<int>(items.size()) / columns);
    stored.items.reserve(items.size());
    for (const IArchiveInfo* item : items) {
        if (item)
            stored.items.emplace_back(EncodeBody(*item));
        else
            stored.items.emplace_back(std::nullopt);
    }
    Put(key, std::move(stored));
}

namespace {

/// The first n elements of a record array: a flag byte each, and the sub-stream of a present one.
void WriteCells(ArchiveWriteStream& out, const std::vector<std::optional<ArchiveBytes>>& items, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const auto& item = items[i];
        out.WriteBool(item.has_value());
        if (item) out.WriteBytes(*item);
    }
}

void WriteValue(ArchiveWriteStream& out, const ArchiveValue& value) {
    auto tag = [&](ArchiveDataType t) { out.WriteInt8(static_cast<std::uint8_t>(t)); };
    std::visit(
        [&]<class V>(const V& v) {
            using T = ArchiveDataType;
            if constexpr (std::is_same_v<V, UntaggedValue>) {
                tag(T::Error);
            } else if constexpr (std::is_same_v<V, AbsentArray>) {
                // Only the flat arrays and the value grids have an absent form.
                if (v.tag >= T::ArrayBool && v.tag <= T::Array) {
                    tag(v.tag);
                    out.WriteInt16(kArchiveAbsent);
                } else {
                    tag(T::Error);
                }
            } else if constexpr (std::is_same_v<V, bool>) {
                tag(T::Bool), out.WriteBool(v);
            } else if constexpr (std::is_same_v<V, std::uint8_t>) {
                tag(T::Int8), out.WriteInt8(v);
            } else if constexpr (std::is_same_v<V, std::int16_t>) {
                tag(T::Int16), out.WriteInt16(v);
            } else if constexpr (std::is_same_v<V, std::int32_t>) {
                tag(T::Int32), out.WriteInt32(v);
            } else if constexpr (std::is_same_v<V, std::uint32_t>) {
                tag(T::UInt32), out.WriteUInt32(v);
            } else if constexpr (std::is_same_v<V, std::int64_t>) {
                tag(T::Int64), out.WriteInt64(v);
            } else if constexpr (std::is_same_v<V, float>) {
                tag(T::Float), out.WriteFloat(v);
            } else if constexpr (std::is_same_v<V, double>) {
                tag(T::Double), out.WriteDouble(v);
            } else if constexpr (std::is_same_v<V, std::string>) {
                tag(T::String), out.WriteString(v);
            } else if constexpr (std::is_same_v<V, BigInteger>) {
                tag(T::BigInteger), out.WriteBigInteger(v);
            } else if constexpr (std::is_same_v<V, glm::vec2>) {
                tag(T::Vector2), out.WriteFloat(v.x), out.WriteFloat(v.y);
            } else if constexpr (std::is_same_v<V, glm::vec3>) {
                tag(T::Vector3), out.WriteFloat(v.x), out.WriteFloat(v.y), out.WriteFloat(v.z);
            } else if constexpr (std::is_same_v<V, glm::ivec2>) {
                tag(T::Vector2Int), out.WriteInt32(v.x), out.WriteInt32(v.y);
            } else if constexpr (std::is_same_v<V, glm::ivec3>) {
                tag(T::Vector3Int), out.WriteInt32(v.x), out.WriteInt32(v.y), out.WriteInt32(v.z);
            } else if constexpr (std::is_same_v<V, std::vector<bool>>) {
                tag(T::ArrayBool), out.WriteArrayBool(&v);
            } else if constexpr (std::is_same_v<V, std::vector<std::int32_t>>) {
                tag(T::ArrayInt32), out.WriteArrayInt32(&v);
            } else if constexpr (std::is_same_v<V, Grid<std::int32_t>>) {
                tag(T::Array2Int32), out.WriteArray2Int32(&v);
            } else if constexpr (std::is_same_v<V, std::vector<BigInteger>>) {
                tag(T::ArrayBigInteger), out.WriteArrayBigInteger(&v);
            } else if constexpr (std::is_same_v<V, Grid<BigInteger>>) {
                tag(T::Array2BigInteger), out.WriteArray2BigInteger(&v);
            } else if constexpr (std::is_same_v<V, std::vector<std::string>>) {
                tag(T::ArrayString), out.WriteArrayString(&v);
            } else if constexpr (std::is_same_v<V, StoredRecord>) {
                tag(T::Sub), out.WriteString(v.type), out.WriteBytes(v.body);
            } else if constexpr (std::is_same_v<V, StoredRecords>) {
                if (v.columns < 0) {
                    const std::size_t n = std::min<std::size_t>(v.items.size(), kArchiveMaxLength);
                    tag(T::Array), out.WriteInt16(static_cast<std::int16_t>(n)), out.WriteString(v.elementType);
                    WriteCells(out, v.items, n);
                } else {
                    const int rows = std::min(v.rows, kArchiveMaxLength);
                    const int cols = std::min(v.columns, kArchiveMaxLength);
                    tag(T::Array2), out.WriteInt16(static_cast<std::int16_t>(rows));
                    out.WriteInt16(static_cast<std::int16_t>(cols)), out.WriteString(v.elementType);
                    // Row by row; a capped grid keeps the cells of its own rows and columns.
                    for (int i = 0; i < rows; ++i)
                        for (int j = 0; j < cols; ++j) {
                            const std::size_t at = static_cast<std::size_t>(i) * static_cast<std::size_t>(v.columns) +
                                                   static_cast<std::size_t>(j);
                            const bool present = at < v.items.size() && v.items[at].has_value();
                            out.WriteBool(present);
                            if (present) out.WriteBytes(*v.items[at]);
                        }
                }
            }
        },
        value);
}

}  // namespace

void ArchiveEncoder::Flush() {
    for (const auto& [key, value] : _records) {
        _out.WriteString(key);
        WriteValue(_out, value);
    }
}

}  // namespace torv::save
