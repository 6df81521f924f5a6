/*
 * Builds 12-byte ids from the clock and a counter, from hexadecimal text, from three integers or
 * from raw bytes, and converts them back. Bytes 0 to 3 hold the second and bytes 9 to 11 the low
 * 24 bits of the counter, both little-endian; a local id leaves bytes 4 to 8 zero. Input that is
 * refused gives the all-zero id, not an error. Equality and hash use the bytes alone, so the
 * separately kept tally affects neither.
 */
#include "core/framework/id/mongo_object_id.h"

#include "core/host/user_time_stamp.h"

namespace torv::core {

namespace {

constexpr std::size_t kHexLength = MongoObjectId::kSize * 2;
constexpr std::size_t kTallyOffset = 9;
constexpr std::uint32_t kTallyMask = 0xFFFFFF;

// Lowest byte first: 0x01020304 at 0 becomes 04 03 02 01.
void WriteLittle(MongoObjectId::ByteArray& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t ReadLittle(const MongoObjectId::ByteArray& bytes, std::size_t at, std::size_t count = 4) {
    std::uint32_t value = 0;
    // Widened before the shift, since a byte promotes to a signed int and a shift by 24 could
    // reach its sign bit.
    for (std::size_t i = 0; i < count; ++i) value |= std::uint32_t{bytes[at + i]} << (8 * i);
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

MongoObjectId MongoObjectId::CreateLocalId() {
    return CreateLocalId(UserTimeStamp::currentTimeSeconds());
}

MongoObjectId MongoObjectId::CreateLocalId(std::int64_t utcSeconds) {
    MongoObjectId id;
    // Incremented first, so the first local id of a run has tally 1. The tally keeps all 32 bits
    // while the bytes keep 24; tally 258 is stored as 02 01 00.
    id._tally = ++_lastLocalTally;
    WriteLittle(id._bytes, 0, static_cast<std::uint32_t>(utcSeconds));
    for (std::size_t i = 0; i < 3; ++i)
        id._bytes[kTallyOffset + i] = static_cast<std::uint8_t>((id._tally & kTallyMask) >> (8 * i));
    return id;
}

MongoObjectId MongoObjectId::CreateFromStringId(std::string_view text) {
    MongoObjectId id;
    if (text.size() > kHexLength) return id;
    // Text shorter than 24 digits fills the leading bytes and leaves the rest zero: "0a1B" gives
    // 10 and 27.
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        // A fresh id is returned because earlier pairs have already been written into this one.
        if (high < 0 || low < 0) return MongoObjectId{};
        id._bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    id._tally = ReadLittle(id._bytes, kTallyOffset, 3);
    return id;
}

MongoObjectId MongoObjectId::CreateFrom3Int(std::span<const std::int32_t> ints) {
    MongoObjectId id;
    if (ints.size() != 3) return id;
    for (std::size_t i = 0; i < 3; ++i) WriteLittle(id._bytes, 4 * i, static_cast<std::uint32_t>(ints[i]));
    // The third integer covers bytes 8 to 11, so the tally is its upper 24 bits: 0x00010205 gives
    // 0x000102, or 258.
    id._tally = ReadLittle(id._bytes, kTallyOffset, 3);
    return id;
}

MongoObjectId MongoObjectId::CreateFromBytes(std::span<const std::uint8_t> bytes) {
    MongoObjectId id;
    if (bytes.size() != kSize) return id;
    std::copy(bytes.begin(), bytes.end(), id._bytes.begin());
    id._tally = ReadLittle(id._bytes, kTallyOffset, 3);
    return id;
}

std::uint32_t MongoObjectId::GetTimeStamp() const {
    return ReadLittle(_bytes, 0);
}

// Values from 2^31 up come out negative; CreateFrom3Int casts them back to the same bytes.
std::array<std::int32_t, 3> MongoObjectId::To3Int() const {
    return {static_cast<std::int32_t>(ReadLittle(_bytes, 0)), static_cast<std::int32_t>(ReadLittle(_bytes, 4)),
            static_cast<std::int32_t>(ReadLittle(_bytes, 8))};
}

std::string MongoObjectId::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(kHexLength);
    for (std::uint8_t b : _bytes) {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 0xF]);
    }
    return text;
}

int MongoObjectId::GetHashCode() const {
    std::uint32_t sum = 0;  // unsigned, so the sum wraps without overflow
    // The order of the parts does not matter, so ids with swapped integers collide and equality
    // has to tell them apart.
    for (std::int32_t part : To3Int()) sum += static_cast<std::uint32_t>(part);
    return static_cast<int>(sum);
}

bool MongoObjectId::EqualityComparer::operator()(const std::shared_ptr<const MongoObjectId>& a,
                                                 const std::shared_ptr<const MongoObjectId>& b) const {
    if (!a || !b) return !a && !b;
    return a->_bytes == b->_bytes;
}

std::size_t MongoObjectId::EqualityComparer::operator()(const std::shared_ptr<const MongoObjectId>& id) const {
    // Two absent ids compare equal, so they must share one hash value.
    return id ? std::hash<MongoObjectId>{}(*id) : 0;
}

}  // namespace torv::core
