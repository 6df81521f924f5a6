#pragma once
/// A 12-byte identifier of mails: those the game server sends arrive as 24 hexadecimal digits,
/// those the game makes itself take the UTC time and a per-run counter. Saved as three integers.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace torv::core {

class MongoObjectId {
public:
    static constexpr std::size_t kSize = 12;
    using ByteArray = std::array<std::uint8_t, kSize>;

    /// All zero.
    MongoObjectId() = default;

    /// A new id from the current UTC second and the next value of the local counter.
    static MongoObjectId CreateLocalId();
    /// The same at a given time, for tests and tools.
    static MongoObjectId CreateLocalId(std::int64_t utcSeconds);
    /// Reads pairs of hexadecimal digits (either case) into bytes 0, 1, ...; text that is longer
    /// than 24 characters or holds anything but digits gives the all-zero id.
    static MongoObjectId CreateFromStringId(std::string_view text);
    /// Exactly three integers, each little-endian at bytes 0, 4 and 8; anything else: all zero.
    static MongoObjectId CreateFrom3Int(std::span<const std::int32_t> ints);
    /// Exactly 12 bytes; anything else: all zero.
    static MongoObjectId CreateFromBytes(std::span<const std::uint8_t> bytes);

    const ByteArray& GetBytes() const { return _bytes; }
    /// Bytes 0 to 3, little-endian: the creation second of a local id.
    std::uint32_t GetTimeStamp() const;
    /// The counter value of a local id; the low 24 bits of bytes 9 to 11 for any other.
    std::uint32_t GetTally() const { return _tally; }

    std::array<std::int32_t, 3> To3Int() const;
    /// 24 lower-case hexadecimal digits.
    std::string ToString() const;
    /// The wrapping sum of the integer form.
    int GetHashCode() const;

    /// Two ids are the same mail when their bytes are equal.
    friend bool operator==(const MongoObjectId& a, const MongoObjectId& b) { return a._bytes == b._bytes; }

    /// Equality and hash over possibly absent ids: two absent ids are equal.
    struct EqualityComparer {
        bool operator()(const std::shared_ptr<const MongoObjectId>& a,
                        const std::shared_ptr<const MongoObjectId>& b) const;
        std::size_t operator()(const std::shared_ptr<const MongoObjectId>& id) const;
    };

private:
    ByteArray _bytes{};
    std::uint32_t _tally = 0;
    static inline std::uint32_t _lastLocalTally = 0;
};

}  // namespace torv::core

template <>
struct std::hash<torv::core::MongoObjectId> {
    std::size_t operator()(const torv::core::MongoObjectId& id) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(id.GetHashCode()));
    }
};
