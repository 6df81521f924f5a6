// One script played twice from the same seed and start time leaves the same save behind: the game
// runs on the virtual clock and draws its chances from the seed, so that a run can be replayed.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "save/archive/archive_codec.h"
#include "save/archive/archive_entries.h"
#include "save/archive/archive_stream.h"
#include "save/storage/archive_system.h"

namespace torv::save {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

Json Entries(ArchiveReadStream& in);

/// One stored value as JSON: records as objects of their fields, with their class under "@type".
Json ToJson(const ArchiveValue& value) {
    const auto record = [](const std::string& type, const ArchiveBytes& body) {
        ArchiveReadStream in(body);
        Json out = Entries(in);
        out["@type"] = type;
        return out;
    };
    return std::visit(
        [&](const auto& v) -> Json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, UntaggedValue> || std::is_same_v<V, AbsentArray>) {
                return nullptr;
            } else if constexpr (std::is_same_v<V, BigInteger>) {
                return v.text;
            } else if constexpr (std::is_same_v<V, std::vector<BigInteger>> || std::is_same_v<V, Grid<BigInteger>>) {
                Json rows = Json::array();
                for (const auto& row : v) rows.push_back(ToJson(ArchiveValue(row)));
                return rows;
            } else if constexpr (std::is_same_v<V, glm::vec2> || std::is_same_v<V, glm::ivec2>) {
                return Json::array({v.x, v.y});
            } else if constexpr (std::is_same_v<V, glm::vec3> || std::is_same_v<V, glm::ivec3>) {
                return Json::array({v.x, v.y, v.z});
            } else if constexpr (std::is_same_v<V, StoredRecord>) {
                return record(v.type, v.body);
            } else if constexpr (std::is_same_v<V, StoredRecords>) {
                Json items = Json::array();
                for (const auto& item : v.items) items.push_back(item ? record(v.elementType, *item) : Json());
                return items;
            } else {
                return v;
            }
        },
        value);
}

Json Entries(ArchiveReadStream& in) {
    Json out = Json::object();
    for (const auto& [key, value] : ReadArchiveEntries(in)) out[key] = ToJson(value);
    return out;
}

/// An archive file as JSON, or a string that says why it could not be read.
Json ReadArchive(const fs::path& path) {
    ArchiveReadStream file;
    std::string error;
    if (!file.Load(path, error) || !ArchiveCodec::CheckArchiveCrc(file.Bytes(), error))
        return path.string() + ": " + error;
    file.Seek(ArchiveCodec::kHeaderSize);
    return Entries(file);
}

/// What the game server hands out and a replay cannot repeat, masked where it stands in the save:
/// the id it gave the player's account, and the id of each mail it sent.
void MaskServerValues(Json& archive) {
    constexpr std::string_view kMasked = "(the server's)";
    if (const auto version = archive.find("Version"); version != archive.end() && version->is_object())
        if (version->contains("ArchiveServerUserId")) (*version)["ArchiveServerUserId"] = kMasked;
    if (const auto mail = archive.find("MailInfo"); mail != archive.end() && mail->is_object())
        if (const auto mails = mail->find("Mails"); mails != mail->end() && mails->is_array())
            for (Json& item : *mails)
                if (item.is_object() && item.contains("Id")) item["Id"] = kMasked;
}

/// A script of this folder's `replay/`; the file's own path may be relative to the build tree.
fs::path Script(std::string_view name) {
    const fs::path here = fs::path(__FILE__).parent_path() / "replay" / name;
    if (here.is_absolute()) return here;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / here;
}

/// Plays `script` on a new data folder with a fixed seed and start time; false with the driver's
/// output in `log` when the script failed.
bool Play(const fs::path& script, const fs::path& data, std::string& log) {
    const fs::path drive = fs::read_symlink("/proc/self/exe").parent_path() / "torv-drive";
    const fs::path out = data.string() + ".out";
    const std::string command =
        fmt::format("'{}' --data-dir '{}' --seed 5 --clock 2027-01-04T12:00:00Z '{}' > '{}' 2>&1", drive.string(),
                    data.string(), script.string(), out.string());
    const int status = std::system(command.c_str());
    std::ifstream in(out);
    log.assign(std::istreambuf_iterator<char>(in), {});
    return status == 0;
}

/// The paths at which two JSON values differ, a few at most.
void Differences(const Json& a, const Json& b, const std::string& at, std::vector<std::string>& out) {
    constexpr std::size_t kMostShown = 20;
    if (out.size() >= kMostShown || a == b) return;
    if (a.is_object() && b.is_object()) {
        std::set<std::string> keys;
        for (const auto& [key, _] : a.items()) keys.insert(key);
        for (const auto& [key, _] : b.items()) keys.insert(key);
        for (const auto& key : keys) Differences(a.value(key, Json()), b.value(key, Json()), at + "." + key, out);
    } else if (a.is_array() && b.is_array() && a.size() == b.size()) {
        for (std::size_t i = 0; i < a.size(); ++i) Differences(a[i], b[i], fmt::format("{}.{}", at, i), out);
    } else {
        out.push_back(fmt::format("{}: {} / {}", at, a.dump().substr(0, 200), b.dump().substr(0, 200)));
    }
}

TEST(Replay, OneScriptPlayedTwiceFromTheSameSeedAndStartTimeSavesTheSame) {
    const fs::path script = Script("bot_plays.drive");
    ASSERT_TRUE(fs::exists(script)) << script;
    const fs::path folder = fs::temp_directory_path() / fmt::format("torv-replay-{}", ::getpid());
    fs::remove_all(folder);
    // The two runs play side by side, each with a data folder and a local server of its own.
    const fs::path data[2] = {folder / "first", folder / "second"};
    std::string logs[2];
    std::future<bool> played[2];
    for (int run = 0; run < 2; ++run) {
        fs::create_directories(data[run]);
        played[run] = std::async(std::launch::async, [&, run] { return Play(script, data[run], logs[run]); });
    }
    Json saves[2], levels[2];
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(played[run].get()) << logs[run].substr(logs[run].size() > 4000 ? logs[run].size() - 4000 : 0);
        saves[run] = ReadArchive(data[run] / ArchiveSystem::kMainFile);
        ASSERT_TRUE(saves[run].is_object()) << saves[run];
        MaskServerValues(saves[run]);
        if (fs::exists(data[run] / ArchiveSystem::kLevelFile))
            levels[run] = ReadArchive(data[run] / ArchiveSystem::kLevelFile);
    }
    std::vector<std::string> differences;
    Differences(saves[0], saves[1], "arc", differences);
    Differences(levels[0], levels[1], "arcLevel", differences);
    std::string shown;
    for (const auto& line : differences) shown += line + "\n";
    EXPECT_TRUE(differences.empty()) << shown;
    fs::remove_all(folder);
}

}  // namespace
}  // namespace torv::save
