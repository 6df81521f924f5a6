/*
 * Runs a debug screen on which a tester picks a group id and can list the experiment values that
 * ids 0 to 99 receive. Open builds the screen from its bundle, stores the configuration path and
 * country, then binds the children and shows it. The id buttons write text into the input field,
 * and the field's change signal leads to UpdateCurrentText, which turns the text back into
 * currentId. Enter hands that id to the A/B manager and closes the screen, which ends the wait in
 * ShowDebugTool. The calculation works on the same shared manager, initialising it again for each
 * id.
 */
#include "debug/abtest/ab_test_debug_tool.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <filesystem>

#include "core/framework/entity/template_child.h"
#include "core/host/user_time_stamp.h"
#include "core/util/path_helper.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "engine/scene/template.h"
#include "engine/task/task.h"
#include "sdk/abtest/ab_test_manager.h"

namespace torv::debug::abtest {

namespace {

constexpr std::string_view kOverCanvas = "Canvas-Top";
constexpr std::string_view kDefaultLanguage = "EN";

// Accepts text only if the whole of it is a 32-bit decimal integer. "12" gives 12 and "-3" gives
// -3, while "12a" stops before the end, "99999999999" is out of range and an empty text has no
// digits, so those three give none.
std::optional<std::int32_t> ParseId(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

/// Appends `id` to the list of `value` under `key`, making both on first use.
void Note(ABTestDebugTool::CalculatedIds& ids, const std::string& key, const std::string& value, int id) {
    auto byKey = std::ranges::find(ids, key, &ABTestDebugTool::CalculatedIds::value_type::first);
    // Insertion may move the vector's storage, so the iterator is taken afresh from insert. Noting
    // ids 0 and 3 for the same key and value leaves one key, one value and the list 0, 3.
    if (byKey == ids.end()) byKey = ids.insert(ids.end(), {key, {}});
    auto& values = byKey->second;
    auto byValue = std::ranges::find(values, value, &ABTestDebugTool::ValueIds::value_type::first);
    if (byValue == values.end()) byValue = values.insert(values.end(), {value, {}});
    byValue->second.push_back(id);
}

/// A stored value's text form: a text as it reads, anything else as its JSON form.
std::string ValueText(const std::string& json) {
    // With exceptions turned off, text that is not JSON parses to a discarded value, which is not
    // a string, and so comes back unchanged. The JSON text "B" loses its quotes, and 12 stays 12.
    const nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
    return value.is_string() ? value.get<std::string>() : json;
}

void DeleteCacheFile() {
    // The error code overload reports a failed removal without throwing, and a file that does not
    // exist is no error.
    std::error_code ignored;
    std::filesystem::remove(core::PathHelper::GetPersistentDataPath(sdk::ABTestDefine::LocalCacheConfigName), ignored);
}

}  // namespace

ABTestDebugTool* ABTestDebugTool::Open(std::optional<std::string> configPath, std::optional<std::string> country) {
    const Ref<Node> canvas = Node::FindAnywhere(kOverCanvas, true);
    if (!canvas || !Bundles::IsInitialized()) return nullptr;
    BundleResult opened = Bundles::Open(kBundle);
    if (!opened.handle || !Templates::Find(kTemplate)) return nullptr;
    const Ref<Node> root = Templates::Instantiate(kTemplate, canvas);
    if (!root) return nullptr;
    root->SetAsLastSibling();
    ABTestDebugTool* tool = root->Add<ABTestDebugTool>().Get();
    tool->_bundle = std::move(opened.handle);
    // Must be set before Show, which reads it to decide whether the calculate button appears.
    _debugConfigPath = std::move(configPath);
    // Without a country, the language code the client sends.
    const auto* settings = sdk::ABTestManager::Instance().GetAbTestSettings();
    // A given country wins, then the language from the manager's settings, and EN only when there
    // are no settings.
    _debugCountry = country ? *country : settings ? settings->GetLanguage() : std::string(kDefaultLanguage);
    sdk::ABTestManager::ForceSetDebugMode();
    tool->Bind();
    tool->Show();
    return tool;
}

Task<> ABTestDebugTool::ShowDebugTool(std::optional<std::string> configPath, std::optional<std::string> country) {
    ABTestDebugTool* opened = Open(std::move(configPath), std::move(country));
    if (!opened) co_return;
    const Ref<ABTestDebugTool> tool(opened);
    while (tool && tool->showing) co_await NextFrame{};
}

void ABTestDebugTool::Bind() {
    const Ref<Node> root = GetNode().Self();
    const auto find = [&](std::string_view path) { return core::FindTemplateChild(root, path); };
    const auto connect = [&](const Ref<Node>& node, void (ABTestDebugTool::*click)()) {
        if (node) node->Get<Button>()->onClick.Connect(this, click);
    };
    connect(find("Panel/EnterButton"), &ABTestDebugTool::ClickEnter);
    connect(find("Panel/RandomButton"), &ABTestDebugTool::ClickRandom);
    connect(find("Panel/ZeroButton"), &ABTestDebugTool::ClickZero);
    connect(find("Panel/PlusButton"), &ABTestDebugTool::ClickPlus);
    calculateButton = find("Panel/CalculateButton");
    connect(calculateButton, &ABTestDebugTool::ClickCalculatedId);
    if (const auto node = find("Panel/CurrentIdText")) currentIdText = node->Get<Text>();
    if (const auto node = find("Panel/CurrentIdInput")) currentIdInput = node->Get<InputField>();
    calculateArea = find("Panel/CalculateArea");
    if (const auto node = find("Panel/CalculateArea/Text")) calculateText = node->Get<Text>();
}

void ABTestDebugTool::Show() {
    showing = true;
    if (currentIdInput) currentIdInput->onValueChanged.Connect(this, &ABTestDebugTool::UpdateCurrentText);
    currentId = sdk::ABTestManager::GetPlayerId();
    SetInput(std::to_string(currentId));
    // Called directly as well, so the label is filled even without an input field or a change
    // signal.
    UpdateCurrentText(std::to_string(currentId));
    if (calculateButton) calculateButton->SetActive(_debugConfigPath.has_value());
    if (calculateArea) calculateArea->SetActive(_debugConfigPath.has_value() && _debugInited);
}

void ABTestDebugTool::SetInput(std::string text) {
    if (currentIdInput)
        currentIdInput->SetText(std::move(text));  // the change comes back through UpdateCurrentText
    else
        UpdateCurrentText(text);
}

// Text that does not parse counts as id 0, and the label is rewritten only for text that does.
void ABTestDebugTool::UpdateCurrentText(const std::string& value) {
    const auto id = ParseId(value);
    currentId = id.value_or(0);
    if (id && currentIdText) currentIdText->SetText(fmt::format("当前ID：{}", currentId));
}

void ABTestDebugTool::ClickEnter() {
    sdk::ABTestManager::ForceSetPlayerId(currentId);
    showing = false;
    GetNode().Destroy();
}

void ABTestDebugTool::ClickRandom() {
    // The limit of 1,000,000,000 is below the 32-bit maximum of 2,147,483,647, so the text parses
    // back to the same id.
    SetInput(std::to_string(Random::Range(0, kRandomIdLimit)));
}

void ABTestDebugTool::ClickZero() {
    SetInput("0");
}

void ABTestDebugTool::ClickPlus() {
    SetInput(std::to_string(currentId + 1));
}

void ABTestDebugTool::ClickCalculatedId() {
    if (!_debugConfigPath) return;
    const auto settings = [] {
        sdk::ABTestSettings s(true);
        s.SetDebug(true)
            .SetVersion(std::string(core::kAppVersion))
            .SetCountry(_debugCountry)
            .SetDefaultConfigPath(*_debugConfigPath);
        return s;
    };
    auto& manager = sdk::ABTestManager::Instance();
    manager.Init(settings());
    DeleteCacheFile();
    // Note appends to whatever is there, so results kept from an earlier run would list their ids
    // twice.
    calculatedIdDic.clear();
    for (int id = 0; id < kCalculatedIds; ++id) {
        sdk::ABTestManager::ForceSetPlayerId(id);
        manager.Init(settings());
        if (const auto* helper = manager.GetConfigHelper())
            for (const auto& [key, value] : helper->GetAllExperiments().data)
                Note(calculatedIdDic, key, ValueText(value), id);
        // Removed after each id, so that a cache file left by one round is not there when the next
        // one initialises.
        DeleteCacheFile();
    }
    _debugInited = true;
    ShowCalculatePanel();
}

std::string ABTestDebugTool::CalculatedText(const CalculatedIds& ids) {
    std::string text;
    for (const auto& [key, values] : ids) {
        for (const auto& [value, list] : values) {
            text += fmt::format("[{}]-({}):{}\n", key, value, fmt::join(list, " "));
        }
    }
    return text;
}

void ABTestDebugTool::ShowCalculatePanel() {
    if (calculateText) calculateText->SetText(CalculatedText(calculatedIdDic));
    if (calculateButton) calculateButton->SetActive(false);
    if (calculateArea) calculateArea->SetActive(true);
}

}  // namespace torv::debug::abtest
