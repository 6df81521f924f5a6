#pragma once
/// The developer panel: a small entrance button showing the icon of the last log line, and, once
/// expanded, a scrolling list of rows in groups that change the running game (elements, creatures,
/// orbs, fog, currencies, missions, levels, events, times) and open the other developer windows.
/// Only `Show` opens it, and only a development run calls that. While it exists it polls the
/// developer's shortcut keys every frame.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "core/framework/geometry/tile.h"
#include "debug/hacker/base_panel_window.h"
#include "engine/core/log.h"
#include "engine/task/task_fwd.h"

namespace torv {
struct SpriteFrame;
}
namespace torv::core {
class IAssetVisitor;
}

namespace torv::debug::hacker {

class IHackerEntity;

/// The entrance button: keeps the last log line and shows its kind as an icon.
class EntranceBtn {
public:
    /// The engine's kinds of log message.
    enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
    /// The three icons, in the order info, warning, error.
    enum class Icon { Info = 0, Warning = 1, Error = 2 };

    /// The icons' pictures, packed from the art folder "debug".
    static constexpr std::string_view kIconBundle = "art/debug";
    static constexpr std::string_view kIconNames[] = {"icon_info", "icon_warning", "icon_error"};

    ~EntranceBtn();
    /// Loads the icons and starts listening to the log.
    void Create();
    void Destroy();
    void OnLogEvent(std::string message, std::string stackTrace, LogType type);
    static Icon GetTextureByLogType(LogType type);
    /// The message, cut to `maxLength` characters followed by "..." when longer.
    std::string GetLastMessage(int maxLength) const;
    /// Shows the whole last message in the info window.
    void ShowLastLog() const;
    Icon CurrentTexture() const { return _currentTexture; }
    /// What the icon button shows where its pictures are not packed (tests without bundles).
    static std::string_view IconText(Icon icon);
    /// The current icon's picture, or null where the pictures are not packed.
    const SpriteFrame* CurrentPicture() const;
    /// The button with the current icon; true when it was pressed.
    bool DrawButton(const gui::Style* style, gui::Options options = {}) const;

private:
    Icon _currentTexture = Icon::Info;
    std::shared_ptr<core::IAssetVisitor> _pictureHolds[3];
    std::shared_ptr<const SpriteFrame> _pictures[3];
    LogType _lastLogType = LogType::Log;
    std::string _lastMessage, _lastStackTrace;
    int _listener = -1;
};

class Hacker : public BasePanelWindow {
public:
    /// The minimised window's size on a 720-pixel side.
    static constexpr float kMiniWidth = 50, kMiniHeight = 30, kMiniReference = 720;
    static constexpr int kLastMessageLength = 45;
    static constexpr float kScrollbarThickness = 30;

    ~Hacker() override;

    static void Show();
    static void Close();
    /// Expands (true) or collapses (false) the panel.
    static void _SwitchToNormalWindow(bool bNormal);
    static bool IsOpen() { return _isOpen; }

    void Update(float dt) override;
    void OnDestroy() override;

    /// The rows in drawing order, and the first row with this title.
    const std::vector<std::unique_ptr<IHackerEntity>>& Entities() const { return _entityList; }
    IHackerEntity* FindEntity(std::string_view title) const;
    /// Types the texts into the open panel's row of that title and presses its "Ok" or button;
    /// an error text when there is no panel or no such row.
    static std::string SubmitRow(std::string_view title, std::span<const std::string> texts);
    EntranceBtn& Entrance() { return *_entranceBtn; }

    // --- Actions of the rows and keys ------------------------------------------------------------
    static std::vector<std::string> GetConversionInfo();
    static std::vector<std::string> GetFloatingBundleInformation();
    /// Fourteen digits (yyyyMMddHHmmss) anywhere in the text, or an RFC 1123 date, as seconds
    /// since 1970; none for anything else or a date that does not exist.
    static std::optional<std::int64_t> ParseServerTime(std::string_view text);
    static void OnSetServerTimeStamp(const std::string& text);
    static void OnDeleteUser();
    static void OnClearArchiveAndQuit();

    static void _OnAddElement(int elementId, int boxId, int count, std::optional<core::Tile> tile);
    static void OnAddBox(int boxId, int count);
    static void OnAddJar(int jarId, int count);
    static void OnAddFiveMerge();
    static void OnAddElementContainer(int elementId, const std::string& rewards);
    static void OnAddElementByChainId(const std::string& text);
    static void OnAddSpecial(const std::string& text);
    static void OnClearAllElements();
    static void OnSwitchElementStates();
    static void OnSwitchNpcStates();
    static void OnAddNpc(int npcId, int count);
    static Task<> OnAddAllNpc();
    /// Where the routine puts the NPC at `index` of `count` ids, and the next line's state.
    struct NpcGrid {
        int count, q, counter = 0, xIndexOffset = 0;
        float y = -30;
        glm::vec2 Next(int index);
    };
    static void OnClearAllNpc();
    static void OnSetAllNpcEndurance(int endurance);
    static void OnUnlockAllFog();
    static void OnUnlockAllDeadLand();
    static void OnDeliverBlessing(int value);
    static void OnDeliverFloating();
    static void OnAddOrb(int id, int count);
    static void OnAddOrbList(const std::string& text);
    static void OnClearOrbs();
    static void ChangeElementToOrb();
    static void OnClearCurrency();
    static void OnAddAllCurrency(int value);

    static void OnSetDailyTradeDisappear(int seconds);
    static void OnSetDebugDailyTradeID(int tradeId);
    static std::string GetDebugDailyTradeID();
    static std::string GetABTestID();
    /// The A/B row's default, read when the panel is expanded if the group was not settled yet
    /// when the rows were made.
    void FillABTestID();
    static constexpr std::string_view kABTestRow = "ABTest";
    static void CompleteSubMission();
    static void OnSetUserPower(int value);
    enum class TalentOp { Add, Sub, Mul, Div };
    static void OnTalent(TalentOp op, int type, int value);
    static void OnResetTalent();
    static void OnUnlockUntilLevelId(int levelId);
    static void OnUnlockAllLevels();
    static void OnSetLevelChestRemainTime(int slot, int seconds);
    static void OnShowRewardAd();
    static void OnSkipGuide();
    static void OnStartGuide(int guideId);
    static void OnCompleteElementUpgrade();
    static void OnPuzzlePicFinished(int picId);
    static void OnPuzzleFragFinished(int picId, int fragId);
    static void OnPuzzleTimeOver();
    static void OnResetRichManWarmUp();
    static void OnChangeInstallTime(int days);
    static void OnAddPlayTime(int seconds);
    static void OnSwitchProfileButton();
    static void OnSwitchOutlines();

    // --- The keys' operations on the selection ----------------------------------------------------
    static void CopySelectItem();
    static void PopSelectItem();
    static void ViewSelectItemCfg();
    /// A fresh query window on that table row.
    static void QueryConfig(const std::string& tableKey, int id);

    static inline bool StartUpWithCustomLevel = false;
    static inline std::string StartUpCustomLevelPath;

protected:
    void OnCreate() override;
    void OnLayout() override;

private:
    void RegisterFunc();
    void RegisterStateGroups();
    void RegisterProgressGroups();
    void DrawMini(int id);
    void DrawNormal(int id);

    static inline bool _isOpen = false;
    static inline bool _bAddMaskUI = false;
    glm::vec2 _scrollPos{0};
    gui::Rect _miniBounds{5, 300, 50, 30};
    std::unique_ptr<EntranceBtn> _entranceBtn;
    std::vector<std::unique_ptr<IHackerEntity>> _entityList;
    std::optional<gui::Style> _minLableStyle;
};

}  // namespace torv::debug::hacker
