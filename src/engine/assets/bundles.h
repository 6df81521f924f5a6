#pragma once
/// Bundles: the packed content, opened at once or over frames, each with the bundles it depends on
/// first. A handle keeps a bundle and its dependencies open; when the last handle on a bundle goes,
/// it is unloaded with everything made from it (textures, sprite frames, templates, styles, sound
/// banks). Clips, rigs, effects and behaviour trees go to their libraries, which keep them.
///
/// Files come from "<data folder>/bundles/" when a copy is there, else from the packed folder.
/// Bundle names are lower case, as the packer writes them; asked-for names are lowered too.
/// Errors are results, so that start-up can show one message and stop; a bundle that fails while
/// opening over frames is also a counted fault, since the game then runs on without it.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/bundle_format.h"
#include "engine/task/task.h"

namespace torv {

class MappedFile;
class Texture;
class Template;
struct BundleContents;

/// One open bundle: its file, and what was decoded from it when it opened.
class Bundle {
public:
    ~Bundle();

    const std::string& GetName() const { return _name; }
    std::span<const BundleEntry> Entries() const { return _entries; }
    /// The entry of an asset, or null. Asset names compare without letter case.
    const BundleEntry* Find(std::string_view asset) const;

    /// The stored bytes; empty when the bundle has no such asset, and for pictures, whose bytes
    /// are let go once they are decoded (`GetImage` gives them).
    std::span<const std::uint8_t> GetBytes(std::string_view asset) const;
    /// The stored bytes as text, or nothing when the asset is missing.
    std::optional<std::string_view> GetText(std::string_view asset) const;
    /// A picture or atlas page, or null.
    const Texture* GetImage(std::string_view asset) const;
    /// A template, or null.
    std::shared_ptr<const Template> GetTemplate(std::string_view asset) const;

    std::size_t GetFileSize() const { return _fileSize; }
    /// The stored bytes kept: the file without its pictures.
    std::size_t GetHeldSize() const { return _bytes.size(); }
    /// Whether those bytes are read in place from the file, so that only what is read is in
    /// memory: a large bundle with no pictures (the sound banks).
    bool IsReadInPlace() const { return _mapped != nullptr; }
    /// Keeps the bytes that `GetBytes` gives alive after the bundle closes, for assets that are
    /// read in place rather than copied.
    std::shared_ptr<const void> ShareBytes() const { return _held; }
    /// The size an asset takes in memory: decoded for pictures, stored for the rest.
    std::size_t GetAssetSize(const BundleEntry& entry) const;
    /// Handles and requests that hold it, directly or through bundles that need it.
    int GetReferenceCount() const;

private:
    friend class Bundles;
    friend struct BundleContents;
    Bundle() = default;

    /// Keeps the stored bytes of every entry but the pictures, which are decoded by then.
    void LetPicturesGo();

    std::string _name;
    /// The file's bytes, or once opened, those LetPicturesGo keeps; never changed once shared.
    /// `_held` owns them: a copy, or the file mapped.
    std::shared_ptr<const void> _held;
    std::span<const std::uint8_t> _bytes;
    std::shared_ptr<const MappedFile> _mapped;  // when read in place
    std::size_t _fileSize = 0;
    std::vector<BundleEntry> _entries;
    std::vector<std::uint64_t> _heldOffsets;                       // per entry, into `_bytes`
    std::map<std::string, std::size_t, std::less<>> _byLowerName;  // index into _entries
    std::unique_ptr<BundleContents> _contents;
};

/// Keeps a bundle and its dependencies open. Move only; closing it gives the counts back.
class BundleHandle {
public:
    BundleHandle() = default;
    BundleHandle(BundleHandle&& other) noexcept;
    BundleHandle& operator=(BundleHandle&& other) noexcept;
    ~BundleHandle() { Reset(); }

    explicit operator bool() const { return !_names.empty(); }
    /// The bundle; it stays open as long as the handle does.
    Bundle* Get() const;
    Bundle* operator->() const { return Get(); }
    /// The bundle's name followed by what it depends on.
    const std::vector<std::string>& Names() const { return _names; }
    void Reset();

private:
    friend class Bundles;
    std::vector<std::string> _names;  // the bundle first, then its dependencies
    std::uint32_t _generation = 0;    // of the Bundles it came from, so that a shutdown voids it
};

struct BundleResult {
    BundleHandle handle;
    std::string error;  // empty on success
};

/// A bundle opening over frames: read on a worker thread, finished on the main thread by
/// `Bundles::Update`. Awaitable: `co_await WaitDone(request)`.
class BundleRequest {
public:
    bool IsDone() const;
    /// 0 to 1: the share of the needed bundles that are open.
    float GetProgress() const;
    const std::string& GetError() const;
    /// The handle once done (empty on an error); the request holds the counts until then.
    BundleResult TakeResult();

    struct State;

private:
    friend class Bundles;
    std::shared_ptr<State> _state;
};

/// An entry of the list of loaded assets.
struct LoadedAsset {
    std::string bundle;
    std::string name;
    AssetKind kind;
    std::size_t bytes;
};

class Bundles {
public:
    /// Under the virtual clock a frame waits for the bundle reads it polls, so that a scripted run
    /// sees the same frames whatever the machine's speed.
    static void SetWaitForReads(bool wait);
    /// Reads the manifest from the data folder's copy, else from the packed folder. Returns an
    /// error text naming the file, empty on success. Closes whatever was open.
    static std::string Initialize(const std::filesystem::path& packedFolder, const std::filesystem::path& dataFolder);
    static bool IsInitialized();
    /// Where `make pack` puts the bundles for a program in build/<preset>/bin: build/<preset>/bundles.
    static std::filesystem::path PackedFolderBesideProgram();
    static const Manifest& GetManifest();
    /// The file a bundle is read from.
    static std::filesystem::path PathOf(std::string_view bundle);
    /// The files of the bundles that failed to open since `Initialize` (damaged, cut short or
    /// missing), each once, in the order they failed.
    static const std::vector<std::filesystem::path>& FailedFiles();

    /// Opens a bundle and its dependencies now.
    static BundleResult Open(std::string_view bundle);
    /// Opens a bundle and its dependencies over frames.
    static BundleRequest OpenAsync(std::string_view bundle);
    /// The same as a coroutine.
    static Task<BundleResult> Load(std::string bundle);

    /// An open bundle, or null.
    static Bundle* Find(std::string_view bundle);
    /// Finishes reads that are done and settles requests; once a frame on the main thread.
    static void Update();

    /// Every asset of every open bundle, with its size in memory.
    static std::vector<LoadedAsset> ListAssets();
    static std::vector<const Bundle*> ListBundles();

    /// Closes everything; handles still around give their counts back to nothing.
    static void Shutdown();

private:
    friend class BundleHandle;
    static BundleHandle Acquire(const std::vector<std::string>& openOrder, bool overFrames);
    static void Release(const std::vector<std::string>& names);
};

}  // namespace torv
