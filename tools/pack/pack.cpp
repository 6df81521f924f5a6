/*
 * Runs a whole pack: stages check the content and plan bundles, those whose inputs changed are
 * built in a staging folder, and the finished files are renamed into the output folder. A state
 * file with the hashes of the last run tells what changed. Errors gather in the shared
 * PackContext, and Pack looks there after planning and after building; if it finds some, it drops
 * the staging folder before a bundle is replaced. The remaining functions are the context's error
 * list and progress line, used under one lock, and helpers for files, names and line numbers.
 */
#include "pack/pack.h"

#include <fmt/format.h>
#include <unistd.h>
#include <fstream>
#include <map>

#include "engine/app/engine_components.h"
#include "engine/scene/scene.h"
#include "pack/content_hash.h"
#include "pack/stage.h"
#include "pack/thread_pool.h"
#include "ui/core/ui_components.h"

namespace torv::pack {

namespace fs = std::filesystem;

namespace {

constexpr const char* kStagingFolder = ".staging";
constexpr const char* kCacheFolder = ".cache";

/// Per bundle: the hash of what it was made from, and the hash of the file made.
struct BuiltState {
    // inputs decides whether a bundle is rebuilt; file goes into the manifest.
    std::string inputs, file;
};

std::map<std::string, BuiltState> LoadState(const fs::path& file) {
    // Reads lines of name, input hash and file hash, parted by tabs. Without a state file the map
    // is empty and every bundle is built.
    std::map<std::string, BuiltState> state;
    std::ifstream in(file);
    std::string name, inputs, output;
    while (std::getline(in, name, '\t') && std::getline(in, inputs, '\t') && std::getline(in, output))
        state[name] = {inputs, output};
    return state;
}

std::string EncodeState(const std::map<std::string, BuiltState>& state) {
    // The map is sorted by name, so equal states give equal text, and Pack can compare states as
    // strings.
    std::string out;
    for (const auto& [name, s] : state) out += name + '\t' + s.inputs + '\t' + s.file + '\n';
    return out;
}

bool WriteFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    // A name such as "data/map" can put the file in a sub-folder. An error here is not looked at,
    // because opening the file then fails.
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the check brings out errors of buffered data, such as a full disk; a file
    // that did not open gives false as well.
    return static_cast<bool>(out.flush());
}

bool WriteFile(const fs::path& path, std::string_view text) {
    return WriteFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::vector<std::uint8_t> ManifestFile(const Manifest& manifest) {
    // The manifest is wrapped in a bundle of its own as a single asset, so it has the same file
    // format as the rest.
    BundleWriter writer;
    writer.Add(std::string(bundle_format::kManifestAsset), AssetKind::Manifest, manifest.Encode());
    return writer.Finish();
}

}  // namespace

PackReport Pack(const PackOptions& options) {
    PackReport report;
    if (!fs::is_directory(options.content)) {
        report.failure = fmt::format("no content folder at {}", options.content.string());
        return report;
    }
    std::error_code ec;
    fs::create_directories(options.out, ec);
    const fs::path staging = options.out / kStagingFolder;
    // Clears what an interrupted run may have left. create_directories returns false for a folder
    // that still exists, so leftovers that cannot be removed stop the run.
    fs::remove_all(staging, ec);
    if (!fs::create_directories(staging, ec) || ec) {
        report.failure = fmt::format("cannot write to the output folder {}: {}", options.out.string(), ec.message());
        return report;
    }

    RegisterEngineComponents();  // the types templates may name
    ui::RegisterUIComponents();
    ThreadPool pool(options.jobs);
    PackContext context(options.content, options.out / kCacheFolder, pool);
    context.SetProgressShown(options.progress);
    // Declared after context and so destroyed before it, while EndProgress can still be called.
    struct LineEnd {
        PackContext& context;
        ~LineEnd() { context.EndProgress(); }
    } lineEnd{context};  // the terminal's line is cleared on every way out

    // Plan: every stage checks its content and names its bundles.
    std::vector<PlannedBundle> planned;
    for (const auto& stage : MakeStages()) {
        context.Progress(fmt::format("checking {}", stage->Name()));
        stage->Plan(context, planned);
    }
    Scene::Get().EndFrame();  // releases the scratch nodes of template checks
    // Points into planned, which must not grow from here on. Two bundles of one name would write
    // the same file, so the second is an error.
    std::map<std::string, const PlannedBundle*> byName;
    for (const auto& b : planned)
        if (!byName.emplace(b.name, &b).second)
            context.AddError({b.name, 0, fmt::format("two kinds of content make the bundle '{}'; move one", b.name)});
    if (context.HasErrors()) {
        report.errors = context.TakeErrors();
        fs::remove_all(staging, ec);
        return report;
    }

    // Build what changed.
    const auto previous = LoadState(options.out / kStateFile);
    std::map<std::string, BuiltState> next;
    // Sized beforehand so that each task writes only its own element and needs no lock.
    std::vector<std::string> inputHashes(planned.size());
    ParallelFor(pool, planned.size(),
                [&](std::size_t i) { inputHashes[i] = HashInputs(planned[i].recipe, planned[i].inputs); });
    std::vector<std::size_t> toBuild;
    for (std::size_t i = 0; i < planned.size(); ++i) {
        const auto& b = planned[i];
        auto it = previous.find(b.name);
        // The file must exist too, so a deleted bundle is built again even if its inputs are the
        // same.
        if (it != previous.end() && it->second.inputs == inputHashes[i] &&
            fs::exists(options.out / BundleFileName(b.name))) {
            // Carries the old file hash over, as the manifest lists kept bundles too.
            next[b.name] = it->second;
            ++report.kept;
        } else {
            toBuild.push_back(i);
        }
    }
    std::vector<std::string> fileHashes(toBuild.size());
    std::atomic<std::size_t> built{0};
    std::vector<bool> writeFailed(toBuild.size(), false);
    ParallelFor(pool, toBuild.size(), [&](std::size_t k) {
        const auto& b = planned[toBuild[k]];
        BundleWriter writer;
        b.build(context, writer);
        const auto bytes = writer.Finish();
        // The manifest gets the hash of the finished bytes, not of the inputs.
        fileHashes[k] = HashBytes(bytes);
        writeFailed[k] = !WriteFile(staging / BundleFileName(b.name), bytes);
        context.Progress("building", ++built, toBuild.size());
    });
    for (std::size_t k = 0; k < toBuild.size(); ++k)
        if (writeFailed[k])
            report.failure =
                fmt::format("cannot write {}", (staging / BundleFileName(planned[toBuild[k]].name)).string());
    // Build functions can add content errors too, so this is checked again before anything leaves
    // the staging folder.
    if (context.HasErrors() || !report.failure.empty()) {
        report.errors = context.TakeErrors();
        fs::remove_all(staging, ec);
        return report;
    }
    for (std::size_t k = 0; k < toBuild.size(); ++k)
        next[planned[toBuild[k]].name] = {inputHashes[toBuild[k]], fileHashes[k]};

    // The manifest, in plan order.
    std::vector<ManifestEntry> entries;
    for (const auto& b : planned) {
        std::vector<std::string> deps;
        // Drops a bundle's own name, names nobody planned, and repeats: for "a", the list b, a, b,
        // x with x unplanned becomes just b.
        for (const auto& d : b.dependencies)
            if (d != b.name && byName.count(d) && std::find(deps.begin(), deps.end(), d) == deps.end())
                deps.push_back(d);
        entries.push_back({b.name, next[b.name].file, std::move(deps)});
    }
    const auto manifestBytes = ManifestFile(Manifest(std::move(entries)));
    const fs::path manifestPath = options.out / bundle_format::kManifestName;
    // Stays empty if there is no manifest yet, which then counts as changed.
    std::vector<std::uint8_t> oldManifest;
    if (std::ifstream in(manifestPath, std::ios::binary); in)
        oldManifest.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const bool manifestChanged = oldManifest != manifestBytes;
    if (manifestChanged && !WriteFile(staging / bundle_format::kManifestName, manifestBytes)) {
        report.failure = "cannot write the manifest";
        fs::remove_all(staging, ec);
        return report;
    }

    // Swap: each new file replaces its old one at once; the manifest comes last.
    for (std::size_t k = 0; k < toBuild.size(); ++k) {
        const std::string file = BundleFileName(planned[toBuild[k]].name);
        // Staging lies inside the output folder, so the rename normally stays on one file system;
        // it does need the target's folder to exist.
        fs::create_directories((options.out / file).parent_path(), ec);
        fs::rename(staging / file, options.out / file, ec);
        if (ec) report.failure = fmt::format("cannot move {} into place: {}", file, ec.message());
    }
    // Removes only bundles that the last state lists and this plan lacks; other files in the
    // output folder are not touched.
    for (const auto& [name, state] : previous) {
        if (next.count(name)) continue;
        fs::remove(options.out / BundleFileName(name), ec);
        ++report.removed;
    }
    if (manifestChanged) fs::rename(staging / bundle_format::kManifestName, manifestPath, ec);
    // Saved after the bundles have moved: a run cut off earlier leaves the old input hashes, so
    // the next one builds the changed bundles again.
    const std::string stateText = EncodeState(next);
    if (stateText != EncodeState(previous)) {
        WriteFile(staging / kStateFile, stateText);
        fs::rename(staging / kStateFile, options.out / kStateFile, ec);
    }
    fs::remove_all(staging, ec);
    report.built = static_cast<int>(toBuild.size());
    return report;
}

// --- Context and helpers ------------------------------------------------------------------------

std::string PackContext::Describe(const fs::path& file) const {
    // Paths are shown from the content folder's parent: with content at "game/content", a map
    // reads "content/maps/a.map". A bare "content" has no parent, so "." stands in. If no relative
    // path is found, the path is shown as given.
    std::error_code ec;
    const fs::path relative =
        fs::relative(file, _content.parent_path().empty() ? fs::path(".") : _content.parent_path(), ec);
    return (ec || relative.empty() ? file : relative).generic_string();
}

void PackContext::AddError(ContentError error) {
    // Build functions run on worker threads and report here, hence the lock.
    std::lock_guard lock(_mutex);
    _errors.push_back(std::move(error));
}

void PackContext::AddError(const fs::path& file, int line, std::string reason) {
    AddError({Describe(file), line, std::move(reason)});
}

std::vector<ContentError> PackContext::TakeErrors() {
    std::lock_guard lock(_mutex);
    // Empties the list as well, so a second call returns nothing.
    return std::exchange(_errors, {});
}

bool PackContext::HasErrors() const {
    std::lock_guard lock(_mutex);
    return !_errors.empty();
}

void PackContext::Progress(std::string_view what, std::size_t done, std::size_t total) {
    if (!_progressShown) return;
    std::lock_guard lock(_mutex);
    // The codes return to the line's start and erase it, so a shorter text leaves nothing of a
    // longer one. A total of 0 means there is no count to show.
    if (total > 0)
        fmt::print(stderr, "\r\033[Kpacking: {} {}/{}", what, done, total);
    else
        fmt::print(stderr, "\r\033[Kpacking: {}", what);
    std::fflush(stderr);
}

void PackContext::EndProgress() {
    if (!_progressShown) return;
    std::lock_guard lock(_mutex);
    fmt::print(stderr, "\r\033[K");
    std::fflush(stderr);
}

std::vector<fs::path> ListFiles(const fs::path& folder, std::initializer_list<std::string_view> extensions,
                                const fs::path& skip) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!skip.empty() && it->is_directory() && it->path() == skip) {
            // Keeps the walk out of the skipped folder; continue alone would still go into it.
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file()) continue;
        const std::string ext = it->path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end()) files.push_back(it->path());
    }
    // Directory order is unspecified; sorting gives the same order, and so the same input lists,
    // on each run.
    std::sort(files.begin(), files.end());
    return files;
}

std::string BundleFor(std::string_view prefix, const fs::path& root, const fs::path& file) {
    // With prefix "p" and root "r", the file "r/a/b/x.xml" goes to "p/a/b", while one directly in
    // "r" gives "." and goes to "p" itself.
    const std::string folder = file.parent_path().lexically_relative(root).generic_string();
    return LowerName(folder.empty() || folder == "." ? std::string(prefix) : std::string(prefix) + "/" + folder);
}

int LineOf(std::string_view text, std::ptrdiff_t offset) {
    const auto end = std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)), text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

std::string ReadText(const fs::path& file) {
    // Binary mode keeps the bytes as they are, so offsets match the file. A file that cannot be
    // opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace torv::pack
