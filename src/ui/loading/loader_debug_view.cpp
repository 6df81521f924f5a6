/*
 * Writes the loading screen and the popup queue into JSON and carries out two set-up commands for
 * them. Setup gives an empty string when done, a message when it refuses, and nullopt for a first
 * word it does not handle. Describe also samples the bar, so the lowest value covers only the
 * moments at which it was called.
 */
#include "ui/loading/loader_debug_view.h"

#include <algorithm>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/canvas/text.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/loading/loader_ui.h"

namespace torv::ui {

namespace {

/// The lowest bar value seen while the last loading screen was open (read every frame a script
/// waits), and the screen it belongs to; kept once that screen has gone.
struct BarLow {
    const LoaderUI* screen = nullptr;
    float lowest = 1.0f;
};

BarLow& Low() {
    static BarLow low;
    return low;
}

// A missing node and a node without a Text both read as empty.
std::string LabelText(const Ref<LoaderUI>& loader, std::string_view path) {
    const auto node = loader->FindChild(path);
    if (!node) return {};
    const auto text = node->Get<Text>();
    return text ? std::string(text->GetText()) : std::string();
}

}  // namespace

std::optional<std::string> LoaderDebugView::Setup(std::string_view what) {
    std::istringstream in{std::string(what)};
    std::string word;
    in >> word;
    if (word == "loader") {
        std::string verb;
        if (!(in >> verb) || verb != "review") return "use: loader review";
        LoaderUI::DebugReview();
        return std::string();
    }
    if (word == "queue") {
        int asked = 0;
        // Names are queued as they are read, so those before an unknown one are already waiting
        // when the error returns.
        for (std::string name; in >> name; ++asked) {
            if (!ScreenTypes::Find(name)) return "no screen class " + name;
            UIQueueHelper::Enqueue(name);
        }
        return asked > 0 ? std::string() : "use: queue CLASS...";
    }
    return std::nullopt;
}

void LoaderDebugView::Describe(nlohmann::json& state) {
    auto& queue = state["queue"] = nlohmann::json::object();
    const Ref<BaseUI> current = UIQueueHelper::GetCurrentUI();
    // Without a current popup the key is still there, holding JSON null.
    queue["current"] = current ? nlohmann::json(std::string(current->GetName())) : nlohmann::json();
    auto& waiting = queue["waiting"] = nlohmann::json::array();
    for (const ScreenType* type : UIQueueHelper::Waiting())
        if (type) waiting.push_back(std::string(type->name));

    BarLow& low = Low();
    const Ref<LoaderUI> loader = UIManager::FindUI<LoaderUI>();
    if (loader && !loader->IsClosed()) {
        // Another screen restarts the low at 1, so an earlier screen's 0.5 does not hide this
        // one's 0.8.
        if (low.screen != loader.Get()) low = {loader.Get(), 1.0f};
        low.lowest = std::min(low.lowest, loader->GetProgress());
    }
    if (low.screen) state["loaderBarLowest"] = low.lowest;
    if (!loader || loader->IsClosed()) return;
    state["loaderScreen"] = {{"progress", loader->GetProgress()},
                             {"version", LabelText(loader, "Version")},
                             {"tip", LabelText(loader, "LoadingTips")},
                             {"tipIndex", loader->GetTipsIndex()},
                             {"tips", loader->GetTips().size()}};
}

}  // namespace torv::ui
