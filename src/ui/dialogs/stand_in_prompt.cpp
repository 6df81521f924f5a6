/*
 * Turns a JSON prompt arriving over the native bridge into a message box with one or two buttons,
 * and sends the outcome back through the bridge: 0 or 1 for a button, -1 for a cancel. The box's
 * callback and a routine that watches the box each frame share one flag, so that a choice and the
 * box's closing are not both answered.
 */
#include "ui/dialogs/stand_in_prompt.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "design_data/localisation/lang.h"
#include "engine/bridge/native_bridge.h"
#include "engine/core/log.h"
#include "engine/task/task.h"
#include "ui/message_box/message_box_helper.h"

namespace torv::ui {

namespace {

void Answer(const std::string& id, int index) {
    const BridgeValue args[] = {id, std::int32_t{index}};
    NativeBridge::CallStatic(StandInPrompt::kAnswerClass, "choose", args);
}

/// A box closed without a choice is the cancel.
Task<> AnswerCancelOnClose(Ref<MessageBoxUI> box, std::shared_ptr<bool> answered, std::string id) {
    while (box && box->IsAlive() && !*answered) co_await NextFrame{};
    // The loop also ends once a choice is made, so the flag is looked at again: without that, -1
    // would follow the real answer.
    if (!*answered) Answer(id, -1);
}

}  // namespace

void StandInPrompt::Install() {
    NativeBridge::Listen(std::string(kReceiver), Object::Forever(), [](std::string_view method, std::string_view text) {
        if (method == "choose") Show(text);
    });
}

void StandInPrompt::Show(std::string_view prompt) {
    // With exceptions off, malformed text parses to a discarded value, which the is_object test
    // turns away.
    const auto j = nlohmann::json::parse(prompt, nullptr, false);
    if (!j.is_object() || !j.contains("options") || !j["options"].is_array() || j["options"].empty()) {
        Log::Warning("a stand-in prompt that cannot be shown: {}", prompt);
        return;
    }
    const std::string id = j.value("id", "");
    const auto& options = j["options"];
    auto key = [&](std::size_t i) {
        return options.size() > i && options[i].is_string() ? options[i].get<std::string>() : "";
    };
    using design_data::Lang;
    const std::string title = Lang::Get(j.value("title", "")), text = Lang::Get(j.value("text", ""));
    // Held by shared pointer because the callback and the routine both outlive this call.
    auto answered = std::make_shared<bool>(false);
    auto onChoice = [id, answered](MessageBoxButton button) {
        *answered = true;
        Answer(id, button == MessageBoxButton::First ? 0 : 1);
    };
    Ref<MessageBoxUI> box =
        options.size() >= 2
            ? MessageBoxHelper::ShowChooseBox(title, text, Lang::Get(key(0)), Lang::Get(key(1)), onChoice)
            : MessageBoxHelper::ShowStringBox(title, text, Lang::Get(key(0)), onChoice);
    if (!box) {
        Answer(id, -1);
        return;
    }
    Routines::Start(AnswerCancelOnClose(box, answered, id));
}

}  // namespace torv::ui
