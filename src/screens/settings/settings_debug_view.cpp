/*
 * Lets a scripted run arrange what surrounds the settings and read the outcome back as JSON. Setup
 * parses one command and changes state that outlasts the call: the link launcher, the reachability
 * override or the dialog queue. Describe gathers the stored switches, what the game makes of them,
 * the knobs on an open screen and the files on disk into one object. The two meet in the list of
 * noted links, which the launcher installed by Setup fills and Describe copies out.
 */
#include "screens/settings/settings_debug_view.h"

#include <filesystem>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/audio/audio_manager.h"
#include "debug/diagnose/cmd_executors.h"
#include "debug/diagnose/html_generator.h"
#include "design_data/constants/configure.h"
#include "engine/canvas/input_field.h"
#include "engine/net/open_link.h"
#include "engine/net/reachability.h"
#include "engine/storage/preferences.h"
#include "player/camp/home_manager.h"
#include "player/notifications/notification_system.h"
#include "player/player_manager.h"
#include "player/systems/setting_system.h"
#include "save/storage/preference_key.h"
#include "screens/settings/diagnose_dialog.h"
#include "screens/settings/setting_ui.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/ui_queue_helper.h"

namespace torv::screens {

namespace {

namespace fs = std::filesystem;

// Created on first use and kept until the program ends. Nothing here empties it, so a second
// "settings links" goes on adding to the same list.
std::vector<std::string>& OpenedLinks() {
    static std::vector<std::string> links;
    return links;
}

/// Regular files of a folder, or 0 when it is missing.
int FileCount(const fs::path& folder) {
    std::error_code ec;
    int count = 0;
    // The error-code overloads keep a missing folder from throwing: the iterator then equals `end`
    // and the count stays 0. An error while stepping ends the loop with the count so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) ++count;
    return count;
}

}  // namespace

// An empty string means the command was carried out; any other text is a usage line or the reason
// it failed.
std::optional<std::string> SettingsDebugView::Setup(std::string_view what) {
    std::istringstream in{std::string(what)};
    std::string word, verb;
    in >> word >> verb;
    if (word != "settings") return std::nullopt;
    if (verb == "links") {
        // "links refused": as on a desktop without a viewer, the links are noted and none opens.
        std::string how;
        in >> how;
        // Checked before the launcher is replaced, so a mistyped word leaves the earlier launcher
        // in place.
        if (!how.empty() && how != "refused") return "use: settings links [refused]";
        const bool opens = how.empty();
        // `opens` is captured by value because the launcher outlives this call. Only the last
        // argument is noted, and an empty argument list is noted as an empty string, since
        // `back()` needs an element.
        Links::SetLauncher([opens](const std::vector<std::string>& argv) {
            OpenedLinks().push_back(argv.empty() ? std::string() : argv.back());
            return opens;
        });
        return std::string();
    }
    if (verb == "network") {
        std::string kind;
        in >> kind;
        if (kind == "none") {
            // With this override `FaceBookUI::OnBtnConnectClick` turns to the no-connection
            // notice; "local" lets it go on to the link.
            NetworkReachability::SetOverride(Reachability::NotReachable);
        } else if (kind == "local") {
            NetworkReachability::SetOverride(Reachability::ViaLocalArea);
        } else {
            return "use: settings network none|local";
        }
        return std::string();
    }
    if (verb == "open") {
        // The dialogs that no flow of play opens (the social page's), as the queue would.
        std::string name;
        if (!(in >> name)) return "use: settings open CLASS";
        ui::UIQueueHelper::Enqueue(name);
        // Looked up right after queueing, so the answer tells only whether the dialog can be found
        // at that moment.
        return ui::UIManager::FindUI(name) ? std::string() : "no screen " + name + " opened";
    }
    return "use: settings links | settings network none|local | settings open CLASS";
}

void SettingsDebugView::Describe(nlohmann::json& state) {
    auto& out = state["settings"] = nlohmann::json::object();
    auto& stored = out["stored"] = nlohmann::json::object();
    // Keyed by the row's name, as "knobs" is below, so a switch's stored state can be set against
    // its knob.
    for (const SettingUi::SwitchRow& row : SettingUi::Switches()) stored[std::string(row.row)] = SettingUi::IsOn(row);

    // What the game does with them.
    if (const auto* audio = dynamic_cast<const core::EventAudioPlayer*>(core::AudioManager::GetPlayer())) {
        // Both keys are absent, not false, when the current player is not an EventAudioPlayer.
        out["musicMuted"] = audio->IsMusicMuted();
        out["soundMuted"] = audio->IsSoundMuted();
    }
    const player::NotificationSystem* notifications = player::HomeManager::NotificationSys();
    // Without a notification system this reads false, so the key is present either way.
    out["noticeMuted"] = notifications && notifications->IsMute();
    if (const player::SettingSystem* settings = player::PlayerManager::SettingSys()) {
        out["overlayMerge"] = settings->IsOverlayMerge();
        out["mergeCombo"] = settings->IsMergeCombo();
        out["tapConfirm"] = settings->IsTapConfirm();
        out["mergeFive"] = settings->IsMergeFive();
    }
    out["rated"] = Preferences::Main().GetInt(save::PreferenceKey::IsRated, 0) == 1;

    // "titleTaps" and "knobs" exist only while the settings screen is found, and a row without a
    // knob node is left out. A knob that is on rests at `SettingUi::kKnobX`, 27; one read during
    // its slide can lie short of that.
    if (const auto screen = ui::UIManager::FindUI<SettingUi>()) {
        out["titleTaps"] = screen->GetTitleTapCount();
        auto& knobs = out["knobs"] = nlohmann::json::object();
        for (const SettingUi::SwitchRow& row : SettingUi::Switches())
            if (const Ref<Node> knob = screen->FindChild("Dialog/" + std::string(row.row) + "/Button/Knob"))
                knobs[std::string(row.row)] = knob->GetLocalPosition().x;
    }
    if (const auto input = ui::UIManager::FindUI<DiagnoseDialog>())
        if (const auto field = input->GetComponent<InputField>("Dialog/Content/InputField"))
            out["diagnoseInput"] = field->GetText();

    // Before the player manager is initialised none of the file keys is written, so a reader must
    // tell absent from false.
    if (player::PlayerManager::IsInited()) {
        const fs::path folder = design_data::Configure::ArchiveDir();
        std::error_code ec;
        // With `ec` given, a path that cannot be examined reads as false instead of throwing.
        out["archive"] = fs::exists(design_data::Configure::ArchiveFilePath(), ec);
        out["report"] = fs::exists(folder / debug::ReportCmd::kReportName, ec);
        out["reportCopy"] =
            fs::exists(fs::path(design_data::Configure::ArchiveMailToDir()) / debug::ReportCmd::kCopyName, ec);
        out["diagnosePage"] = fs::exists(folder / debug::HtmlGenerator::kFolder / debug::HtmlGenerator::kFileName, ec);
        out["mails"] = FileCount(folder / "mail");
    }
    out["links"] = OpenedLinks();
}

}  // namespace torv::screens
