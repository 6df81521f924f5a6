#pragma once
/// Runs records through the archive's encoder and decoder as a save and a load do, and reads the
/// top-level keys of an encoded record in the order they were written.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design_data/tables/config_store.h"
#include "save/archive/archive_decoder.h"
#include "save/archive/archive_encoder.h"
#include "save/archive/archive_stream.h"

namespace torv::records_test {

/// Replaces a design table's rows for a test's lifetime and puts the real ones back afterwards.
template <class Row>
class ScopedRows {
public:
    explicit ScopedRows(std::vector<Row> rows) : _saved(Row::Data) {
        Row::Data.Reset(rows.size());
        for (Row& row : rows) Row::Data.Add(std::move(row));
    }
    ~ScopedRows() { Row::Data = _saved; }
    ScopedRows(const ScopedRows&) = delete;
    ScopedRows& operator=(const ScopedRows&) = delete;

private:
    design_data::ConfigStore<Row> _saved;
};

inline save::ArchiveBytes EncodeRecord(const save::IArchiveInfo& record) {
    save::ArchiveWriteStream out;
    save::ArchiveEncoder encoder(out);
    record.Encode(encoder);
    encoder.Flush();
    const auto bytes = out.Bytes();
    return save::ArchiveBytes(bytes.begin(), bytes.end());
}

/// The bytes of whatever `write` puts into an encoder: a hand-made stored record.
template <class F>
save::ArchiveBytes EncodeWith(F&& write) {
    save::ArchiveWriteStream out;
    save::ArchiveEncoder encoder(out);
    write(encoder);
    encoder.Flush();
    const auto bytes = out.Bytes();
    return save::ArchiveBytes(bytes.begin(), bytes.end());
}

/// A decoder over bytes, with the stream it reads.
class Decoded {
public:
    explicit Decoded(const save::ArchiveBytes& bytes)
        : _in(std::make_unique<save::ArchiveReadStream>(bytes)),
          _decoder(std::make_unique<save::ArchiveDecoder>(*_in)) {
        _decoder->Flush();
    }
    const save::ArchiveDecoder& operator*() const { return *_decoder; }
    const save::ArchiveDecoder* operator->() const { return _decoder.get(); }

private:
    std::unique_ptr<save::ArchiveReadStream> _in;
    std::unique_ptr<save::ArchiveDecoder> _decoder;
};

/// Decodes into a record made by the parameterless constructor, as the decoder makes nested ones.
template <class R>
R DecodeRecord(const save::ArchiveBytes& bytes) {
    Decoded decoded(bytes);
    R record;
    record.Decode(*decoded);
    return record;
}

template <class R>
R RoundTrip(const R& record) {
    return DecodeRecord<R>(EncodeRecord(record));
}

/// Whether the keys appear in this order, each as a length-prefixed key, searching on from the
/// previous one. Records whose nested records repeat a later top-level key give no answer.
inline bool KeysInOrder(const save::ArchiveBytes& bytes, const std::vector<std::string>& keys, std::string* missing) {
    std::size_t from = 0;
    for (const std::string& key : keys) {
        std::vector<std::uint8_t> needle{static_cast<std::uint8_t>(key.size() & 0xFF),
                                         static_cast<std::uint8_t>(key.size() >> 8)};
        needle.insert(needle.end(), key.begin(), key.end());
        auto it =
            std::search(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), needle.begin(), needle.end());
        if (it == bytes.end()) {
            *missing = key;
            return false;
        }
        from = static_cast<std::size_t>(it - bytes.begin()) + needle.size();
    }
    return true;
}

/// A record and the keys it stores, in their order.
struct KeyCase {
    const save::IArchiveInfo& record;
    std::vector<std::string> keys;
};

inline void ExpectKeysInOrder(std::span<const KeyCase> cases) {
    for (const KeyCase& c : cases) {
        std::string missing;
        EXPECT_TRUE(KeysInOrder(EncodeRecord(c.record), c.keys, &missing))
            << c.record.ArchiveType() << ": \"" << missing << "\" missing or out of order";
    }
}

}  // namespace torv::records_test
