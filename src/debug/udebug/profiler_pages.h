#pragma once
/// The Profiler tab: the memory counters, and samples of the loaded objects on demand, per class
/// and per kind, sorted by size with likely duplicates marked.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "debug/udebug/debugger_draw_item.h"

namespace torv::udebug::debug::debug_item {

/// A loaded object as the memory pages see it.
struct LoadedObject {
    std::string name;
    /// Its class: "Texture", "TextAsset", "Font", "AudioClip", "AnimationClip", "DataAsset"...
    std::string type;
    std::int64_t size = 0;
};
/// Every loaded object: the textures, then the other assets of the open bundles (a decoded
/// picture counts once, as its texture).
std::vector<LoadedObject> ListLoadedObjects();

/// "{0} Bytes", "{0:F2} KB" up to "TB", by 1,024.
std::string GetSizeString(std::int64_t bytes);

class SummaryItem final : public ScrollableDebuggerDrawItem {
public:
    /// The counters' rows, read now.
    static std::vector<std::pair<std::string, std::string>> Collect();
    /// "{0:F3} MB".
    static std::string MegaBytes(std::int64_t bytes);

protected:
    void OnDrawScrollable() override;
};

class MemorySummaryItem final : public ScrollableDebuggerDrawItem {
public:
    struct Record {
        std::string Name;
        int Count = 0;
        std::int64_t Size = 0;
    };
    /// Where the objects come from (tests put their own in).
    using Source = std::function<std::vector<LoadedObject>()>;
    explicit MemorySummaryItem(Source source = ListLoadedObjects) : _source(std::move(source)) {}

    void TakeSample();
    const std::vector<Record>& GetRecords() const { return _recordList; }
    int GetSampleCount() const { return _sampleCount; }
    std::int64_t GetSampleSize() const { return _sampleSize; }

protected:
    void OnDrawScrollable() override;

private:
    Source _source;
    std::vector<Record> _recordList;
    std::optional<double> _sampleTime;
    int _sampleCount = 0;
    std::int64_t _sampleSize = 0;
};

/// The objects of one kind; "Object" for all of them.
class MemoryInfoItem final : public ScrollableDebuggerDrawItem {
public:
    static constexpr int kMaxShownSamples = 300;
    struct Sample {
        std::string Name, Type;
        std::int64_t Size = 0;
        bool Highlight = false;
    };
    using Source = MemorySummaryItem::Source;
    explicit MemoryInfoItem(std::string kind, Source source = ListLoadedObjects)
        : _kind(std::move(kind)), _source(std::move(source)) {}

    const std::string& GetKind() const { return _kind; }
    void TakeSample();
    const std::vector<Sample>& GetSamples() const { return _sampleList; }
    std::int64_t GetSampleSize() const { return _sampleSize; }
    std::int64_t GetDuplicateSize() const { return _duplicateSampleSize; }
    int GetDuplicateCount() const { return _duplicateSimpleCount; }
    /// The line over the list.
    std::string SampleLine() const;

protected:
    void OnDrawScrollable() override;

private:
    std::string _kind;
    Source _source;
    std::vector<Sample> _sampleList;
    std::optional<double> _sampleTime;
    std::int64_t _sampleSize = 0, _duplicateSampleSize = 0;
    int _duplicateSimpleCount = 0;
};

}  // namespace torv::udebug::debug::debug_item

namespace torv::debug {

/// Estimates of the memory of large textures.
class MemoryInfo {
public:
    /// A texture's pixel formats as the estimate knows them.
    enum class TextureFormat {
        Alpha8,
        ARGB32,
        RGBA32,
        ETC2_RGB,
        ETC2_RGBA8,
        ASTC_4x4,
        ASTC_5x5,
        ASTC_6x6,
        ASTC_12x12,
        Other
    };
    struct Texture {
        std::string name;
        int width = 0, height = 0;
        TextureFormat format = TextureFormat::RGBA32;
    };
    /// One line per texture estimated at 1 MB or more: "name WxH Format:F Mem: 4.00M".
    static std::vector<std::string> DumpTextureInfo(const std::vector<Texture>& textures);
    /// The loaded textures, as RGBA32.
    static std::vector<std::string> DumpTextureInfo();
    /// "1.50K", "1.00M", "4.76M"; below 1,024 the plain number.
    static std::string FormatStorageUnit(std::int64_t size);
};

}  // namespace torv::debug
