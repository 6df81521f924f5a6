/*
 * Reads and writes an archive behind a 16-byte header. For loading, Load or LoadBytes fills the
 * read stream, Check verifies the header and lets the decoder read the records, and Decode then
 * hands them to the root. For saving, the constructor writes a header with empty length and
 * checksum, Encode appends the records, and Finish or Save fills in the two fields. UseRoom has to
 * come before Encode.
 */
#include "save/archive/archive_codec.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "save/archive/archive_decoder.h"
#include "save/archive/archive_encoder.h"
#include "save/archive/archive_stream.h"
#include "save/archive/crc32.h"
#include "save/storage/file_ops.h"

namespace torv::save {
namespace {
// The header holds the magic at 0, the engine version at 4, the length at 8 and the checksum at
// 12; the body starts at 16.
constexpr std::size_t kLengthOffset = 8;

// Copies the bytes out, so the offset needs no alignment. It does not check the range: the caller
// must have made sure that the value lies within the bytes.
template <class T>
T At(std::span<const std::uint8_t> bytes, std::size_t offset) {
    T v;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}
}  // namespace

// The decoder and encoder are built on the streams, so each stream must be declared before its
// user in the class.
ArchiveCodec::ArchiveCodec(std::filesystem::path path)
    : _path(std::move(path)),
      _in(std::make_unique<ArchiveReadStream>()),
      _decoder(std::make_unique<ArchiveDecoder>(*_in)),
      _out(std::make_unique<ArchiveWriteStream>()),
      _encoder(std::make_unique<ArchiveEncoder>(*_out)) {
    for (char c : Header) _out->WriteInt8(static_cast<std::uint8_t>(c));
    _out->WriteInt32(CurrentEngineVer);
    // Length and checksum are unknown until the body is complete; these zeros hold their place for
    // WriteArchiveCrcCode.
    _out->WriteInt32(0);
    _out->WriteUInt32(0);
}

// Defined here because the header only forward-declares the stream and coder types, and unique_ptr
// needs the complete types to delete them.
ArchiveCodec::~ArchiveCodec() = default;

bool ArchiveCodec::CheckArchiveCrc(std::span<const std::uint8_t> file, std::string& error,
                                   std::int32_t* engineVersion) {
    for (std::size_t i = 0; i < Header.size(); ++i) {
        // A file shorter than the magic fails here too and is reported with -1 for the absent
        // byte.
        if (i >= file.size() || file[i] != static_cast<std::uint8_t>(Header[i])) {
            error = fmt::format("header check error {} != {}", i < file.size() ? int{file[i]} : -1, Header[i]);
            Log::Error("Invalid Archive file, size: {}", file.size());
            return false;
        }
    }
    if (file.size() < kHeaderSize) {
        error = fmt::format("length error {} != {}", -1, file.size());
        Log::Error("error archive file length, expect : {}, but now : {}", kHeaderSize, file.size());
        return false;
    }
    const auto version = At<std::int32_t>(file, 4);
    // Handed out before the version is judged, so the caller learns it even when this or a later
    // check fails.
    if (engineVersion) *engineVersion = version;
    if (version < ForceEngineVer) {
        error = fmt::format("engine version error {} < {}", version, ForceEngineVer);
        Log::Error("Archive force require engine version {}, current is {}", ForceEngineVer, version);
        return false;
    }
    // The length counts the header as well: a body of 100 bytes is stored as 116.
    const auto length = At<std::int32_t>(file, kLengthOffset);
    if (length < 0 || static_cast<std::size_t>(length) != file.size()) {
        error = fmt::format("length error {} != {}", length, file.size());
        Log::Error("error archive file length, expect : {}, but now : {}", length, file.size());
        return false;
    }
    const auto stored = At<std::uint32_t>(file, 12);
    // The checksum covers the body only, from byte 16 on. A calculation that gives no result
    // counts as a mismatch and is reported as 0.
    const auto computed = Crc32::TryCalculate(file, kHeaderSize, static_cast<std::int64_t>(file.size() - kHeaderSize));
    if (!computed || *computed != stored) {
        error = fmt::format("crc error {} != {}", computed.value_or(0u), stored);
        Log::Error("archive data is broken");
        return false;
    }
    return true;
}

bool ArchiveCodec::WriteArchiveCrcCode(ArchiveBytes& file) {
    if (file.size() < kHeaderSize) return false;
    const auto crc = Crc32::TryCalculate(file, kHeaderSize, static_cast<std::int64_t>(file.size() - kHeaderSize));
    if (!crc) return false;
    const auto length = static_cast<std::int32_t>(file.size());
    std::memcpy(file.data() + kLengthOffset, &length, sizeof length);
    // The checksum sits right after the four length bytes, at offset 12. Neither field is part of
    // the checksummed range, so filling them in does not change it.
    std::memcpy(file.data() + kLengthOffset + 4, &*crc, sizeof *crc);
    return true;
}

bool ArchiveCodec::Check(std::string& error) {
    std::string why;
    try {
        if (!CheckArchiveCrc(_in->Bytes(), why, &_engineVersion)) {
            error = "CheckArchiveCrc error: " + why + ", path: " + _path.string();
            return false;
        }
        // The records start behind the header, so the stream is moved there before the decoder
        // reads. An exception from a broken body ends up as error text for the caller.
        _in->Seek(kHeaderSize);
        _decoder->Flush();
    } catch (const std::exception& e) {
        error = std::string("ArchiveLoadException:") + e.what();
        return false;
    }
    return true;
}

bool ArchiveCodec::Load(std::string& error) {
    std::string why;
    if (!_in->Load(_path, why)) {
        error = "Load " + _path.string() + " error: " + why;
        return false;
    }
    return Check(error);
}

// Assigns into the existing stream object instead of replacing it, because the decoder was built
// on that object.
bool ArchiveCodec::LoadBytes(ArchiveBytes bytes, std::string& error) {
    *_in = ArchiveReadStream(std::move(bytes));
    return Check(error);
}

bool ArchiveCodec::Decode(IArchiveInfo& root) {
    try {
        root.Decode(*_decoder);
    } catch (const std::exception& e) {
        // The root may already be partly filled when this returns false, so its contents should
        // not be used.
        Log::Error("ArchiveDecodeException:{}", e.what());
        return false;
    }
    // Records this game cannot read would be lost with the first save over them.
    if (_decoder->StoppedShort()) {
        Log::Error("ArchiveDecodeException:records of a kind this game cannot read");
        return false;
    }
    return true;
}

bool ArchiveCodec::Encode(const IArchiveInfo& root) {
    try {
        root.Encode(*_encoder);
        // Finish takes the stream's buffer directly, so the encoder must have flushed its records
        // into it first.
        _encoder->Flush();
        return true;
    } catch (const std::exception& e) {
        Log::Error("ArchiveEncodeErr:{}", e.what());
        return false;
    }
}

void ArchiveCodec::UseRoom(ArchiveBytes room) {
    // The stream writes on past its header into whatever its buffer's size allows.
    ArchiveBytes& written = _out->Buffer();
    // Room no larger than the present buffer brings nothing and is dropped.
    if (room.capacity() <= written.size()) return;
    // Growing to the existing capacity makes all of it usable without a new allocation. The bytes
    // written so far, header included, are then copied to the front.
    room.resize(room.capacity());
    std::copy(written.begin(), written.end(), room.begin());
    written = std::move(room);
}

// Moves the buffer out of the stream, which is why a codec can finish only one file.
ArchiveBytes ArchiveCodec::Finish() {
    ArchiveBytes file = std::move(_out->Buffer());
    if (!WriteArchiveCrcCode(file)) return {};
    return file;
}

std::size_t ArchiveCodec::Save() {
    ArchiveBytes file = Finish();
    std::string err;
    std::size_t written = 0;
    // An empty result means the header could not be filled in; nothing is written then, and the
    // file already at the path stays as it was.
    if (!file.empty()) {
        try {
            FileOps::Current().WriteSynced(_path, file);
            // Set only after the write has returned, so an exception leaves the count at 0 and is
            // logged as a failure.
            written = file.size();
        } catch (const std::exception& e) {
            err = e.what();
        }
    }
    if (written == 0) Log::Error("ArchiveSaveError path: {}, size: {}, err: {}", _path.string(), file.size(), err);
    return written;
}

}  // namespace torv::save
