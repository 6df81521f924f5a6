#pragma once
/// A tester's screen for the A/B client: sets the player's group id by hand, and shows which of
/// the group ids 0 to 99 get which value of each experiment under a default configuration.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/bundles.h"
#include "engine/scene/component.h"
#include "engine/task/task_fwd.h"

namespace torv {
class Node;
class Text;
class InputField;
}  // namespace torv

namespace torv::debug::abtest {

class ABTestDebugTool final : public Component {
public:
    static constexpr std::string_view kTemplate = "ui/abtest/ABTestDebugTool";
    static constexpr std::string_view kBundle = "ui/abtest";
    static constexpr int kCalculatedIds = 100;
    static constexpr int kRandomIdLimit = 1'000'000'000;

    /// The value texts of one experiment, each with the group ids that get it, in first-seen order.
    using ValueIds = std::vector<std::pair<std::string, std::vector<int>>>;
    using CalculatedIds = std::vector<std::pair<std::string, ValueIds>>;

    /// Opens the screen over the game and runs until it closes. No country takes the device's
    /// language code; no configuration path leaves the calculation out.
    static Task<> ShowDebugTool(std::optional<std::string> configPath, std::optional<std::string> country);
    /// Builds the screen and binds it; null when its template is missing.
    static ABTestDebugTool* Open(std::optional<std::string> configPath, std::optional<std::string> country);

    /// Takes the fields and the five buttons from the screen's children; a child the screen lacks is
    /// a fault of its template.
    void Bind();
    void Show();
    void UpdateCurrentText(const std::string& value);
    void ShowCalculatePanel();

    void ClickEnter();
    void ClickRandom();
    void ClickZero();
    void ClickPlus();
    void ClickCalculatedId();

    /// "[key]-(value):0 3 7\n" for each key and value.
    static std::string CalculatedText(const CalculatedIds& ids);

    static inline std::int32_t currentId = 0;
    static inline std::optional<std::string> _debugConfigPath;
    static inline std::string _debugCountry;
    static inline bool _debugInited = false;

    bool showing = false;
    Ref<Text> currentIdText;
    Ref<InputField> currentIdInput;
    Ref<Node> calculateButton;
    Ref<Node> calculateArea;
    Ref<Text> calculateText;
    CalculatedIds calculatedIdDic;

private:
    /// Holds the screen's bundle while it is open.
    BundleHandle _bundle;
    void SetInput(std::string text);
};

}  // namespace torv::debug::abtest
