#pragma once
/// The navigation bar is built of nodes, one per button or button group, each wrapping one node
/// of the bar's template (its master). A normal node takes taps and is driven by its checkers; the
/// folder node opens and closes the group of small buttons with its animated background.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "ui/navigation/navigation_checkers.h"

namespace torv {
class CanvasGroup;
class RectTransform;
}  // namespace torv

namespace torv::core {
class IAssetUri;
class NavigationVisibleChangeEvent;
}  // namespace torv::core

namespace torv::ui {

/// The keys of the bar's buttons.
enum class NavigationIndex : std::uint8_t {
    None = 0,
    Folder = 1,
    Chain = 2,
    Book = 3,
    Shop = 4,
    Level = 5,
    Camp = 6,
    Back = 7,
    FirstPurchase = 8,
    Quest = 9,
    DailyReward = 10,
    PiggyBank = 11,
    Activity = 12,
    Tips = 13,
    Setting = 14,
    DailyCharge = 15,
    ActivityBundle = 16,
    RichManBundle = 17,
    BattlePass = 18,
    Mail = 19,
    LevelChest = 20,
    EventFireDragon = 21,
    PuzzleEvent = 22,
    EventRichMan = 23
};

class NavigationBaseNode : public Object {
public:
    explicit NavigationBaseNode(Ref<Node> master) : Master(std::move(master)) {}
    ~NavigationBaseNode() override = default;

    virtual void Check() {}
    virtual void Dispose() {}
    virtual void OnTick(float deltaTime) {}
    const Ref<Node>& GetMaster() const { return Master; }

    Ref<Node> Master;
};

class NavigationNormalNode : public NavigationBaseNode {
public:
    /// Without a callback the node takes no taps.
    NavigationNormalNode(Ref<Node> master, std::function<void()> callback, const core::IAssetUri* clickAudioUri,
                         bool isInFolderAndHasRedDot);

    /// The visibility, red-dot and special checks, each when present, in that order.
    void Check() override;
    void Dispose() override;

    std::unique_ptr<NavigationVisibleChecker> VisibleChecker;
    std::unique_ptr<NavigationRedDotChecker> RedDotChecker;
    std::unique_ptr<NavigationSpecialChecker> SpecialChecker;
    /// Sits in the folder, and its count lights the folder's badge.
    bool IsInFolderAndHasRedDot = false;

private:
    void OnClick();
    std::function<void()> _callback;
};

/// The folder's background, whose height follows the opening amount.
class NavigationFolderBg : public Component {
public:
    static void Describe(ComponentFields<NavigationFolderBg>& fields);

    float MinHeight() const { return _minHeight; }
    void SetMinHeight(float height) { _minHeight = height; }
    float VValue() const { return _vValue; }
    /// 0 closed, 1 open; kept within [0, 1.5] so the easing may overshoot.
    void SetVValue(float value);
    /// The target's height between the closed height and the reference's, overshoot included.
    void UpdateSize();
    void Update(float) override { UpdateSize(); }

    Ref<RectTransform> _reference;
    Ref<RectTransform> _target;
    float _minHeight = 0;

private:
    float _vValue = 1;
};

class NavigationFolderNode : public NavigationBaseNode {
public:
    static constexpr float kFoldSeconds = 0.15f;

    explicit NavigationFolderNode(Ref<Node> master);

    void Dispose() override;
    void OnTick(float deltaTime) override;

    void Open();
    void Close();
    bool IsOpen() const { return _isOpen; }
    /// Shows the folder while one of its tested buttons shows.
    void CheckShow();
    void FoldSwitch(bool isOpen, bool isAnim);

    /// Paths under the master; the first is not tested.
    std::vector<std::string> ContainedItemPathes{"Book", "Content/Setting"};

private:
    /// The buttons shrink together, however many show, so that the column ends above the button
    /// under it instead of running over it.
    static constexpr float kLeastScale = 0.6f, kScaleStep = 0.001f;

    void OnVisibleChange(const core::NavigationVisibleChangeEvent& e);
    void FitAboveTheButtonBelow();

    Ref<Node> _content;
    Ref<Node> _below;
    Ref<CanvasGroup> _group;
    Ref<NavigationFolderBg> _folderBg;
    Ref<Node> _btnOpen;
    Ref<Node> _btnClose;
    bool _isOpen = true;
};

}  // namespace torv::ui
