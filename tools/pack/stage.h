#pragma once
/// The packer's stages. Each looks at its part of the content, checks it, and plans the bundles it
/// makes: which files they are made of and how. A bundle is built again only when the hash of its
/// inputs changed, so planning is cheap and building is where the time goes.
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/bundle_format.h"
#include "engine/core/content_error.h"
#include "engine/scene/template.h"

namespace torv::pack {

class ThreadPool;

/// What every stage may use, and what earlier stages learnt for later ones.
class PackContext {
public:
    PackContext(std::filesystem::path content, std::filesystem::path cache, ThreadPool& pool)
        : _content(std::move(content)), _cache(std::move(cache)), _pool(pool) {}

    const std::filesystem::path& Content() const { return _content; }
    /// A folder under the output for work kept between runs (rendered pictures, sounds).
    const std::filesystem::path& Cache() const { return _cache; }
    ThreadPool& Pool() { return _pool; }

    /// "content/ui/x.xml" style names for messages.
    std::string Describe(const std::filesystem::path& file) const;
    void AddError(ContentError error);
    void AddError(const std::filesystem::path& file, int line, std::string reason);
    std::vector<ContentError> TakeErrors();
    bool HasErrors() const;

    /// Shows what is being done, and how far ("building 3/9"), on one line of a terminal.
    void Progress(std::string_view what, std::size_t done = 0, std::size_t total = 0);
    /// Clears the line at the end.
    void EndProgress();
    void SetProgressShown(bool shown) { _progressShown = shown; }

    // Facts, written while planning (on one thread), read by later stages.
    std::map<std::string, std::string, std::less<>> spriteBundles;                  // sprite name -> its bundle
    std::set<std::string, std::less<>> textKeys;                                    // keys of the English table
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates;  // by id
    std::map<std::string, TemplateStyle, std::less<>> styles;
    std::set<std::string, std::less<>> effectPresets;
    std::set<std::string, std::less<>> rigs;
    static constexpr std::string_view kStylesBundle = "ui/styles";

private:
    std::filesystem::path _content, _cache;
    ThreadPool& _pool;
    mutable std::mutex _mutex;
    std::vector<ContentError> _errors;
    bool _progressShown = false;
};

/// One bundle that a stage makes.
struct PlannedBundle {
    std::string name;
    /// Files whose contents decide whether it is built again.
    std::vector<std::filesystem::path> inputs;
    /// Anything else that changes the output: the stage's format version, settings.
    std::string recipe;
    std::vector<std::string> dependencies;
    /// Fills the bundle; content errors go to the context. May run on any thread.
    std::function<void(PackContext&, BundleWriter&)> build;
};

class Stage {
public:
    virtual ~Stage() = default;
    virtual std::string_view Name() const = 0;
    virtual void Plan(PackContext& context, std::vector<PlannedBundle>& out) = 0;
};

/// The stages in the order they plan; later ones may rely on what earlier ones learnt.
std::vector<std::unique_ptr<Stage>> MakeStages();

/// Files under `folder` with one of the extensions, sorted, skipping `skip` (a sub-folder).
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder,
                                             std::initializer_list<std::string_view> extensions,
                                             const std::filesystem::path& skip = {});
/// The bundle for a file: `prefix` and its folder relative to `root` ("ui" + "Kit" = "ui/kit").
std::string BundleFor(std::string_view prefix, const std::filesystem::path& root, const std::filesystem::path& file);
std::string ReadText(const std::filesystem::path& file);
/// The 1-based line of a byte offset, as XML parsers report offsets.
int LineOf(std::string_view text, std::ptrdiff_t offset);

}  // namespace torv::pack
