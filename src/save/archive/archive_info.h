#pragma once
/// What every saved record is: it writes its fields by key into an encoder and reads them back by
/// key, with a default for each, from a decoder. Records are default-constructible; the decoder makes
/// nested ones itself from their stored type name.
#include <functional>
#include <memory>
#include <string_view>

namespace torv::save {

class ArchiveEncoder;
class ArchiveDecoder;

class IArchiveInfo {
public:
    virtual ~IArchiveInfo() = default;
    virtual void Encode(ArchiveEncoder& encoder) const = 0;
    virtual void Decode(const ArchiveDecoder& decoder) = 0;
    /// The stored type name: namespace, a full stop, the class ("Game.Data.Info.Base.PlayerInfo"),
    /// a nested class joined by '+'. Part of the file format: never rename.
    virtual std::string_view ArchiveType() const = 0;
};

/// Declares a record's stored type name inside its class body.
#define TORV_ARCHIVE_TYPE(NAME)                            \
    static constexpr std::string_view kArchiveType = NAME; \
    std::string_view ArchiveType() const override {        \
        return kArchiveType;                               \
    }

/// Stored type name -> factory. A record class read only through its base (a stored subclass) must
/// be registered; every class that `ReadSub`/`ReadSubArray` names directly is known without it.
class ArchiveRegistry {
public:
    using Factory = std::function<std::shared_ptr<IArchiveInfo>()>;
    static void Add(std::string_view typeName, Factory make);
    template <class R>
    static void Add() {
        Add(R::kArchiveType, [] { return std::make_shared<R>(); });
    }
    /// A new record of that stored class, or null when unknown.
    static std::shared_ptr<IArchiveInfo> Make(std::string_view typeName);
};

/// Registers record classes at start-up: `TORV_ARCHIVE_REGISTER(ElementBoxInfo);` in a source file.
#define TORV_ARCHIVE_REGISTER(CLASS)                                        \
    [[maybe_unused]] static const bool torvArchiveRegistered_##CLASS = [] { \
        ::torv::save::ArchiveRegistry::Add<CLASS>();                        \
        return true;                                                        \
    }()

}  // namespace torv::save
