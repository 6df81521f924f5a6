/*
 * Turns a tagged key-value stream back into typed values. Each record is a key, a tag byte and a
 * payload whose shape the tag decides; ReadValue handles one payload, for the plain listing as
 * well as for the decoder's cache. Nested records stay raw bytes until a caller asks for them,
 * when DecodeInto runs a fresh decoder over them. Flush has to run before lookups, which see just
 * what it cached.
 */
#include "save/archive/archive_decoder.h"

#include "engine/core/log.h"
#include "save/archive/archive_entries.h"
#include "save/archive/archive_stream.h"

namespace torv::save {

ArchiveDecoder::ArchiveDecoder(ArchiveReadStream& in) : _in(in) {}
ArchiveDecoder::~ArchiveDecoder() = default;

namespace {

/// The element flags and sub-streams of n record cells.
std::vector<std::optional<ArchiveBytes>> ReadCells(ArchiveReadStream& in, std::size_t n) {
    // Every cell takes at least its flag byte, so the stream is asked for n bytes before the count
    // is used to reserve memory.
    in.Require(n, 1);
    std::vector<std::optional<ArchiveBytes>> items;
    items.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        // A flag of 1 is followed by a sub-stream; any other value leaves the cell absent and
        // consumes nothing more.
        if (in.ReadByte() == 1)
            items.emplace_back(in.ReadStreamBytes());
        else
            items.emplace_back(std::nullopt);
    }
    return items;
}

/// One payload by its tag; nothing for a tag whose payload length is unknown.
std::optional<ArchiveValue> ReadValue(ArchiveReadStream& in, ArchiveDataType tag) {
    using T = ArchiveDataType;
    // An absent array is still cached under its key, so Has reports it, but its kind matches no
    // array read and the caller gets the default with a type error.
    auto orAbsent = [tag](auto&& opt) -> ArchiveValue {
        if (opt) return std::move(*opt);
        return AbsentArray{tag};
    };
    switch (tag) {
        case T::Error:
            return UntaggedValue{};
        case T::Bool:
            return in.ReadBool();
        case T::Int8:
            return in.ReadByte();
        case T::Int16:
            return in.ReadShort();
        case T::Int32:
            return in.ReadInt32();
        case T::UInt32:
            return in.ReadUInt32();
        case T::Int64:
            return in.ReadInt64();
        case T::Float:
            return in.ReadFloat();
        case T::Double:
            return in.ReadDouble();
        case T::String:
            return in.ReadString();
        case T::BigInteger:
            return in.ReadBigInteger();
        case T::Vector2: {
            // Read into a local first: the order in which call arguments are evaluated is
            // unspecified, so two reads in one call could swap x and y.
            const float x = in.ReadFloat();
            return glm::vec2(x, in.ReadFloat());
        }
        case T::Vector3: {
            const float x = in.ReadFloat(), y = in.ReadFloat();
            return glm::vec3(x, y, in.ReadFloat());
        }
        case T::Vector2Int: {
            const std::int32_t x = in.ReadInt32();
            return glm::ivec2(x, in.ReadInt32());
        }
        case T::Vector3Int: {
            const std::int32_t x = in.ReadInt32(), y = in.ReadInt32();
            return glm::ivec3(x, y, in.ReadInt32());
        }
        case T::ArrayBool:
            return orAbsent(in.ReadArrayBool());
        case T::ArrayInt32:
            return orAbsent(in.ReadArrayInt32());
        case T::Array2Int32:
            return orAbsent(in.ReadArray2Int32());
        case T::ArrayBigInteger:
            return orAbsent(in.ReadArrayBigInteger());
        case T::Array2BigInteger:
            return orAbsent(in.ReadArray2BigInteger());
        case T::ArrayString:
            return orAbsent(in.ReadArrayString());
        case T::Array: {
            const std::int16_t n = in.ReadCount(1);
            if (n < 0) return AbsentArray{tag};
            StoredRecords stored;
            stored.elementType = in.ReadString();
            stored.rows = n;
            stored.columns = -1;
            stored.items = ReadCells(in, static_cast<std::size_t>(n));
            return stored;
        }
        case T::Array2: {
            // Both sizes and the type are read before the rows are judged, because they are in the
            // stream even for an empty grid; returning sooner would make the next key start in the
            // middle of this record.
            const std::int16_t rows = in.ReadShort();
            const std::int16_t cols = in.ReadShort();
            std::string type = in.ReadString();
            if (rows <= 0) return AbsentArray{tag};
            if (cols < 0) throw ArchiveError("negative grid columns");
            StoredRecords stored;
            stored.elementType = std::move(type);
            stored.rows = rows;
            stored.columns = cols;
            stored.items = ReadCells(in, static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
            return stored;
        }
        case T::Sub: {
            StoredRecord stored;
            stored.type = in.ReadString();
            stored.body = in.ReadStreamBytes();
            return stored;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

// Walks the stream as Flush does, but keeps stream order and repeated keys, and gives no sign when
// an unknown tag ends it early.
std::vector<std::pair<std::string, ArchiveValue>> ReadArchiveEntries(ArchiveReadStream& in) {
    std::vector<std::pair<std::string, ArchiveValue>> entries;
    while (in.CanRead()) {
        std::string key = in.ReadString();
        std::optional<ArchiveValue> value = ReadValue(in, static_cast<ArchiveDataType>(in.ReadByte()));
        if (!value) break;
        if (!std::holds_alternative<UntaggedValue>(*value)) entries.emplace_back(std::move(key), std::move(*value));
    }
    return entries;
}

void ArchiveDecoder::Flush() {
    while (_in.CanRead()) {
        std::string key = _in.ReadString();
        const auto tag = static_cast<ArchiveDataType>(_in.ReadByte());
        std::optional<ArchiveValue> value = ReadValue(_in, tag);
        if (!value) {  // an unknown tag: the rest of this stream cannot be delimited
            _stoppedShort = true;
            break;
        }
        // Untagged entries are dropped before the repeat check, so they cannot clash with a real
        // key.
        if (std::holds_alternative<UntaggedValue>(*value)) continue;
        if (_cache.contains(key)) throw ArchiveError("archive repeat key : " + key);
        _cache.emplace(std::move(key), std::move(*value));
    }
}

const ArchiveValue* ArchiveDecoder::Find(std::string_view key) const {
    const auto it = _cache.find(std::string(key));
    return it == _cache.end() ? nullptr : &it->second;
}

const StoredRecord* ArchiveDecoder::FindRecord(std::string_view key) const {
    const ArchiveValue* v = Find(key);
    if (!v) return nullptr;
    if (const auto* s = std::get_if<StoredRecord>(v)) return s;
    TypeError(key, "record");
    return nullptr;
}

const StoredRecords* ArchiveDecoder::FindRecords(std::string_view key, bool grid) const {
    const ArchiveValue* v = Find(key);
    if (!v) return nullptr;
    // A list carries columns of -1, so asking for a list as a grid, or the reverse, is a type
    // error; a grid with 0 columns is still a grid.
    if (const auto* s = std::get_if<StoredRecords>(v); s && (s->columns >= 0) == grid) return s;
    TypeError(key, grid ? "record[,]" : "record[]");
    return nullptr;
}

void ArchiveDecoder::TypeError(std::string_view key, std::string_view expected) const {
    Log::Error("archive type error : {} - {}", key, expected);
}

namespace {
/// Records nest only as deep as their classes do; a deeper chain comes from a damaged file.
constexpr int kMaxNesting = 64;
// Shared by the separate decoders of one nested chain, and kept per thread so that parallel loads
// don't add up.
thread_local int nesting = 0;
}  // namespace

void ArchiveDecoder::DecodeInto(IArchiveInfo& record, const ArchiveBytes& body) const {
    // Tested before the increment, so a throw here leaves the count as it was; the 65th level is
    // the first refused.
    if (nesting >= kMaxNesting) throw ArchiveError("archive records nest too deep");
    ++nesting;
    struct Leave {
        // Runs on exceptions too; otherwise a failed decode would use up depth for later ones on
        // this thread.
        ~Leave() { --nesting; }
    } leave;
    ArchiveReadStream in(body);
    ArchiveDecoder decoder(in);
    decoder.Flush();
    record.Decode(decoder);
    // Taken after Decode, since deeper records set the nested decoder's flag while they are being
    // read.
    _stoppedShort = _stoppedShort || decoder._stoppedShort;
}

}  // namespace torv::save
