#pragma once
/// One archive file with its header: loads and checks it (magic, engine version, length,
/// checksum) into a decoder, or encodes a root record and saves it with the header filled in.
/// One codec serves one load or one save.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "save/archive/archive_info.h"
#include "save/archive/archive_value.h"

namespace torv::save {

class ArchiveReadStream;
class ArchiveWriteStream;
class ArchiveDecoder;
class ArchiveEncoder;

class ArchiveCodec {
public:
    static constexpr std::string_view Header = "torv";
    static constexpr std::int32_t CurrentEngineVer = 1;
    static constexpr std::int32_t ForceEngineVer = 1;
    static constexpr std::size_t kHeaderSize = 16;

    explicit ArchiveCodec(std::filesystem::path path);
    ~ArchiveCodec();
    ArchiveCodec(const ArchiveCodec&) = delete;
    ArchiveCodec& operator=(const ArchiveCodec&) = delete;

    /// Reads the file, checks it and reads every record into the decoder's cache.
    bool Load(std::string& error);
    /// Loads from bytes already in memory (a downloaded copy); `error` as for `Load`.
    bool LoadBytes(ArchiveBytes bytes, std::string& error);
    /// The root record's `Decode`; false (and the report) when it throws or when some records
    /// could not be read (a value of a kind this game has no tag for ended their stream).
    bool Decode(IArchiveInfo& root);
    /// The root record's `Encode` and the encoder's flush; false (and the report) when it throws.
    bool Encode(const IArchiveInfo& root);
    /// Encodes into `room`, the buffer of an earlier file, so that a file of about its capacity
    /// needs no new memory. Before `Encode`.
    void UseRoom(ArchiveBytes room);
    /// Fills in the header and writes the file (synced); the byte count, 0 on failure.
    std::size_t Save();
    /// Fills in the header and hands over the whole file's bytes, once; empty when the body cannot
    /// be checked.
    ArchiveBytes Finish();

    /// The header checks in order; false and the error text at the first that fails.
    static bool CheckArchiveCrc(std::span<const std::uint8_t> file, std::string& error,
                                std::int32_t* engineVersion = nullptr);
    /// Fills in the length and checksum of a whole file's bytes; false when the body is too short.
    static bool WriteArchiveCrcCode(ArchiveBytes& file);

    std::int32_t EngineVersion() const { return _engineVersion; }
    const std::filesystem::path& Path() const { return _path; }

private:
    bool Check(std::string& error);

    std::filesystem::path _path;
    std::unique_ptr<ArchiveReadStream> _in;
    std::unique_ptr<ArchiveDecoder> _decoder;
    std::unique_ptr<ArchiveWriteStream> _out;
    std::unique_ptr<ArchiveEncoder> _encoder;
    std::int32_t _engineVersion = 0;
};

}  // namespace torv::save
