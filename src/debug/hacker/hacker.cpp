/*
 * Draws the developer panel, either as a small draggable button or as a large window of command
 * rows, and carries out those commands on the running world, the player and the save. Creation
 * builds the rows; pressing one, or naming it to SubmitRow, runs its handler. Handlers that touch
 * the board fetch the world anew and return quietly when the world or layer they need is absent.
 * The static _isOpen decides which window is laid out, and _SwitchToNormalWindow changes it
 * together with the mask that keeps touches from the game. The entrance button listens to the log,
 * so its listener must be removed before the button is gone.
 */
#include "debug/hacker/hacker.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <set>

#include "core/assets/asset_manager.h"
#include "core/host/torv_manager.h"
#include "core/host/user_time_stamp.h"
#include "core/input/input_manager.h"
#include "core/util/handler.h"
#include "debug/hacker/config_checkers.h"
#include "debug/hacker/custom_archive_selector.h"
#include "debug/hacker/debug_setting_mngr.h"
#include "debug/hacker/display_info_plan.h"
#include "debug/hacker/hacker_cfg.h"
#include "debug/hacker/hacker_entities.h"
#include "debug/hacker/hacker_shortcut.h"
#include "design_data/tables/config_util.h"
#include "design_data/tables/element_tables.h"
#include "engine/app/app.h"
#include "engine/assets/bundles.h"
#include "engine/canvas/graphic.h"
#include "engine/core/clock.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/task/task.h"
#include "player/behavior/behavior_data_manager.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "save/net/request_helper.h"
#include "save/records/player_info.h"
#include "save/storage/archive_system.h"
#include "save/storage/preference_key.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/misc_helper.h"
#include "ui/loading/loading_screens.h"
#include "ui/toast/toast_helper.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_push.h"
#include "world/element/entities/element_box_entity.h"
#include "world/element/entities/element_main_entity.h"
#include "world/floating/element_floating_layer.h"
#include "world/floating/floating_system.h"
#include "world/fog/fog_layer.h"
#include "world/map/map_data.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_modules.h"
#include "world/npc/npc_layer.h"
#include "world/npc/world_npc_data_handler.h"
#include "world/orb/loot_orb_entity.h"
#include "world/orb/loot_orb_layer.h"
#include "world/query/world_helper.h"
#include "world/records/element_records.h"
#include "world/records/loot_orb_records.h"
#include "world/unlock/unlock_system.h"

namespace torv::debug::hacker {
namespace {

using design_data::ElementType;
using world::ItemFrom;

constexpr int kInfoFontSize = DisplayInfoPlan::kDefaultFontSize;
constexpr int kLastLogFontSize = 15;
constexpr int kMiniLabelFontSize = 12;
constexpr float kMiniLabelHeight = 30;
constexpr float kCollapsedGap = 2;
constexpr float kMargin = 5;
// The first of the four consecutive ids that OnAddFiveMerge places, 1000000 to 1000003.
constexpr int kFiveMergeFirst = 1000000;
constexpr int kJarTime = 3600, kJarPrice = 5;
constexpr int kJarListTime = 7200;
// Turns the id of a box element into a box id: element 1200 gives box 1200000.
constexpr int kBoxIdFactor = 1000;
constexpr float kNpcGridStep = 3.0f, kNpcGridLineStep = 5;
constexpr int kNpcGridXOffset = 3;
constexpr const char* kPlayerNotInited = "PlayerManger not inited";

/// A number with group separators and two decimals, such as "1,234.50".
std::string FormatAmount(double value) {
    // The magnitude is formatted first and the sign added at the end, so a comma cannot land
    // directly behind a minus.
    std::string digits = fmt::format("{:.2f}", value < 0 ? -value : value);
    const std::size_t point = digits.find('.');
    // Works leftwards from the decimal point. For "1234567.50" the point is at 7, so commas go in
    // at 4 and then at 1, giving "1,234,567.50"; "123.00" gets none.
    for (std::size_t i = point; i > 3; i -= 3) digits.insert(i - 3, ",");
    return value < 0 ? "-" + digits : digits;
}

// Asked for at each use instead of being kept, because the loaded world can change while the panel
// stays open. Callers have to test for null.
world::GameWorld* World() {
    return world::WorldManager::GetWorld();
}
world::ElementLayer* ElementLayer() {
    world::GameWorld* w = World();
    return w ? w->GetElementLayer() : nullptr;
}
world::NpcLayer* NpcLayer() {
    world::GameWorld* w = World();
    return w ? w->GetNpcLayer() : nullptr;
}
world::LootOrbLayer* OrbLayer() {
    world::GameWorld* w = World();
    return w ? w->GetLootOrbLayer() : nullptr;
}
std::string Lower(std::string text) {
    // The character goes through unsigned char because tolower is undefined for negative values,
    // which the bytes of non-ASCII text can have.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
glm::vec2 ScreenCentreWorldPos(const world::GameWorld& w) {
    return w.GetTileWorldPosWithIndex(w.GetScreenCenterTileIndex());
}
/// An element push at the screen-centre tile, from the panel.
void PushAtCentre(world::ElementPushBase& push, core::Tile tile, bool canOrb, int count = 1) {
    push.TestPosition(tile, 0);
    if (canOrb) push.CanOrb("");
    push.PushList(count, ItemFrom::Hacker, "", true);
}
void PushNpcAt(int npcId, glm::vec2 position, bool isNew) {
    if (world::NpcLayer* npcs = NpcLayer()) npcs->PushNpc(npcId, position, isNew, ItemFrom::None, "");
}
/// The creature leaves the board together with its saved record.
void RemoveNpc(const std::shared_ptr<world::BaseNpc>& npc) {
    if (!npc) return;
    // The record is removed first, while the creature it belongs to is still on the board.
    world::WorldNpcDataHandler::PopNpc(*npc);
    npc->PopSelf();
}

}  // namespace

// --- EntranceBtn ---------------------------------------------------------------------------------

EntranceBtn::~EntranceBtn() {
    // The log listener holds a pointer to this object, so it must not outlive it.
    Destroy();
}

// Can be called again without harm: the pictures are loaded when the first is missing, and the
// listener is added when none is registered.
void EntranceBtn::Create() {
    _currentTexture = Icon::Info;
    // The pictures' bundle is there wherever the game's bundles are; tests run without them.
    if (Bundles::IsInitialized() && !_pictures[0]) {
        try {
            for (std::size_t i = 0; i < std::size(kIconNames); ++i) {
                auto hold = core::AssetManager::GetInstance().LoadAsset<SpriteFrame>(
                    core::AssetUri(kIconBundle, kIconNames[i]), false);
                _pictures[i] = hold->CreateAssetInstance();
                _pictureHolds[i] = std::move(hold);
            }
        } catch (const std::exception& e) {
            // Pictures loaded before the failure stay and the others remain empty. DrawButton then
            // falls back to a text sign for those.
            Log::Warning("developer panel: icons not loaded: {}", e.what());
        }
    }
    // A negative value means that no listener is registered.
    if (_listener >= 0) return;
    _listener = Log::AddListener([this](LogLevel level, std::string_view line) {
        // Indexed by the numeric value of LogLevel, so the order here must follow that enum.
        static constexpr LogType kTypes[] = {LogType::Log, LogType::Warning, LogType::Error, LogType::Exception};
        OnLogEvent(std::string(line), {}, kTypes[static_cast<int>(level)]);
    });
}

// Both Hacker::OnDestroy and the destructor come here. Resetting the number to -1 makes the second
// call do nothing.
void EntranceBtn::Destroy() {
    if (_listener < 0) return;
    Log::RemoveListener(_listener);
    _listener = -1;
}

// Just the latest line is kept, and the icon follows it: an ordinary message after an error turns
// the icon back to Info.
void EntranceBtn::OnLogEvent(std::string message, std::string stackTrace, LogType type) {
    _lastLogType = type;
    _currentTexture = GetTextureByLogType(type);
    _lastMessage = std::move(message);
    _lastStackTrace = std::move(stackTrace);
}

EntranceBtn::Icon EntranceBtn::GetTextureByLogType(LogType type) {
    switch (type) {
        case LogType::Error:
        case LogType::Exception:
            return Icon::Error;
        case LogType::Warning:
            return Icon::Warning;
        default:
            return Icon::Info;
    }
}

std::string EntranceBtn::GetLastMessage(int maxLength) const {
    // A limit below 1 means the whole message.
    if (maxLength < 1 || _lastMessage.empty()) return _lastMessage;
    const std::string cut = LimitChars(_lastMessage, static_cast<std::size_t>(maxLength));
    // The dots are added when something was cut off, and they come on top of maxLength.
    return cut.size() < _lastMessage.size() ? cut + "..." : _lastMessage;
}

void EntranceBtn::ShowLastLog() const {
    DisplayInfoPlan::Show("", _lastMessage + "\n" + "=================================\n" + _lastStackTrace,
                          kLastLogFontSize);
}

// Null while the picture for the current icon is not loaded.
const SpriteFrame* EntranceBtn::CurrentPicture() const {
    return _pictures[static_cast<int>(_currentTexture)].get();
}

bool EntranceBtn::DrawButton(const gui::Style* style, gui::Options options) const {
    if (const SpriteFrame* picture = CurrentPicture()) return gui::ImageButton(*picture, style, options);
    return gui::Button(IconText(_currentTexture), style, options);
}

std::string_view EntranceBtn::IconText(Icon icon) {
    switch (icon) {
        case Icon::Warning:
            return "<color=#ffc83c><b>!</b></color>";
        case Icon::Error:
            return "<color=#ff5a4a><b>x</b></color>";
        default:
            return "<color=#7cc6ff><b>i</b></color>";
    }
}

// --- The window ----------------------------------------------------------------------------------

Hacker::~Hacker() = default;

void Hacker::Show() {
    core::TorvManager::Attach<Hacker>();
}

void Hacker::Close() {
    core::TorvManager::Detach<Hacker>();
}

void Hacker::OnCreate() {
    const glm::vec2 screen = gui::ScreenSize();
    const float s = std::min(screen.x, screen.y);
    // The size follows the shorter side of the screen, so turning the screen does not change the
    // button's size.
    _miniBounds = {5, 200, s * kMiniWidth / kMiniReference, s * kMiniHeight / kMiniReference};
    // The expanded panel takes the screen, less a margin, unless the window base placed it.
    if (_normalRect.width <= 0 || _normalRect.height <= 0)
        _normalRect = {kMargin, kMargin, screen.x - 2 * kMargin, screen.y - 2 * kMargin};
    // Set after _normalRect, whose width it takes.
    if (_titleBarRect.height <= 0) _titleBarRect = {0, 0, _normalRect.width, kTitleBarHeight};
    _entranceBtn = std::make_unique<EntranceBtn>();
    _entranceBtn->Create();
    RegisterFunc();
}

void Hacker::OnDestroy() {
    // Game input is enabled again in case the panel goes away while it is disabled.
    SetDisableGameInput(false);
    if (_entranceBtn) _entranceBtn->Destroy();
    // Expanded or not, the panel shows again as it was; but the mask it opened goes with it, since
    // nothing else would close it and it would keep every touch from the game.
    if (_bAddMaskUI) {
        _bAddMaskUI = false;
        ui::UIManager::CloseUI<ui::MaskUI>();
    }
}

void Hacker::Update(float) {
    // Letters typed into a row's field are text, not keys.
    if (!gui::WantsKeyboard()) ShortcutHandle::ProcessKey();
}

// The title has to match exactly, and the first row registered under it is returned.
IHackerEntity* Hacker::FindEntity(std::string_view title) const {
    for (const auto& entity : _entityList)
        if (entity->Title() == title) return entity.get();
    return nullptr;
}

// Does by title what a developer does by hand: fills the row's fields, then submits it. An empty
// result means the row was submitted; a handler that refuses its input is not reported here.
std::string Hacker::SubmitRow(std::string_view title, std::span<const std::string> texts) {
    Hacker* panel = core::TorvManager::GetHost().TryGet<Hacker>();
    if (!panel) return "the developer panel is not open (only a development run has it)";
    IHackerEntity* row = panel->FindEntity(title);
    if (!row) return fmt::format("the developer panel has no row \"{}\"", title);
    row->SetTexts(texts);
    row->Submit();
    return {};
}

void Hacker::_SwitchToNormalWindow(bool bNormal) {
    // Nothing happens when the state is already right, so handlers can collapse the panel without
    // asking whether it is open.
    if (_isOpen == bNormal) return;
    _isOpen = bNormal;
    if (bNormal) {
        // This method is static, so the panel has to be looked up and may not be attached.
        if (Hacker* panel = core::TorvManager::GetHost().TryGet<Hacker>()) panel->FillABTestID();
        // A mask that something else opened already blocks the touches. It is not marked as the
        // panel's own, so collapsing the panel leaves it open.
        if (ui::UIManager::IsOpened<ui::MaskUI>()) return;
        _bAddMaskUI = true;
        const Ref<ui::MaskUI> mask = ui::UIManager::OpenUI<ui::MaskUI>();
        // Clear, so only its blocking of touches remains.
        if (mask)
            if (Node* node = mask->GetUITransform().Get())
                if (const Ref<Graphic> image = node->GetInChildren<Graphic>()) {
                    Color color = image->GetColor();
                    color.a = 0;
                    image->SetColor(color);
                }
        return;
    }
    // Closes the mask just when the panel opened it itself.
    if (_bAddMaskUI) {
        _bAddMaskUI = false;
        ui::UIManager::CloseUI<ui::MaskUI>();
    }
}

void Hacker::OnLayout() {
    if (_isOpen) {
        // The window returns its rectangle after dragging, which is stored so that the panel stays
        // where it was moved.
        _normalRect =
            gui::Window(GetDrawingId(), _normalRect, [this](int id) { DrawNormal(id); }, "<b>Hacker</b>", &_winStyle);
    } else {
        _miniBounds = gui::Window(GetDrawingId(), _miniBounds, [this](int id) { DrawMini(id); }, "", &_winStyle);
    }
}

void Hacker::DrawMini(int) {
    gui::DragWindow(_titleBarRect);
    gui::Space(kCollapsedGap);
    // The button fills the small window under the gap.
    const float pad = gui::WindowPadding();
    if (_entranceBtn->DrawButton(&_btnStyle, {gui::Width(_miniBounds.width - 2 * pad),
                                              gui::Height(_miniBounds.height - kCollapsedGap - 2 * pad)}))
        _SwitchToNormalWindow(true);
}

void Hacker::DrawNormal(int) {
    gui::DragWindow(_titleBarRect);
    // Leaves the title bar's height free, so that the first row does not lie in the area that
    // drags the window.
    gui::Space(_titleBarRect.height);
    // Until something has been logged, this row is left out and the large window opens without it.
    if (const std::string last = _entranceBtn->GetLastMessage(kLastMessageLength); !last.empty()) {
        if (!_minLableStyle) {
            // A copy of the skin's label is made on first use, so the smaller font and fixed
            // height do not reach other labels.
            _minLableStyle = gui::GetSkin().label;
            _minLableStyle->fontSize = kMiniLabelFontSize;
            _minLableStyle->fixedHeight = kMiniLabelHeight;
        }
        gui::BeginHorizontal();
        if (_entranceBtn->DrawButton(&_btnStyle)) {
            _entranceBtn->ShowLastLog();
            // The panel collapses once the log text has been handed over, so that it does not
            // cover it.
            _SwitchToNormalWindow(false);
        }
        gui::Label("<b>" + last + "</b>", &*_minLableStyle);
        gui::EndHorizontal();
    }
    if (gui::Button("X", &_btnStyle)) _SwitchToNormalWindow(false);
    if (gui::Button("快捷键帮助", &_btnStyle)) {
        _SwitchToNormalWindow(false);
        ShortcutHandle::ShowKeyHelp();
    }
    auto& settings = DebugSettingMngr::GetDebugSetting();
    // The label names the environment the button switches to, not the current one: with
    // useOnlineDomain on, it offers the test environment.
    if (gui::Button(fmt::format("切换到{}环境 重启", settings.useOnlineDomain ? "测试" : "线上"), &_btnStyle)) {
        settings.useOnlineDomain = !settings.useOnlineDomain;
        // Saved before quitting is requested, so that the next start finds the new choice.
        DebugSettingMngr::SaveAll();
        if (App* app = App::Current()) app->RequestQuit();
    }
    if (gui::Button("删除服务器用户信息", &_btnStyle)) OnDeleteUser();

    gui::Skin& skin = gui::GetSkin();
    // These sizes are set on the shared skin, so other windows drawn with it get the thicker bars
    // as well.
    skin.verticalScrollbar.fixedWidth = skin.verticalScrollbarThumb.fixedWidth = kScrollbarThickness;
    skin.horizontalScrollbar.fixedHeight = skin.horizontalScrollbarThumb.fixedHeight = kScrollbarThickness;
    gui::BeginVertical(&skin.box);
    _scrollPos = gui::BeginScrollView(_scrollPos);
    // A row can collapse the panel from inside its Draw. That changes the state for the next
    // layout, while the rest of this window is still drawn.
    for (const auto& entity : _entityList) entity->Draw(*this);
    gui::EndScrollView();
    gui::EndVertical();
}

// --- Registration --------------------------------------------------------------------------------

namespace {

template <class T, class... A>
void Add(std::vector<std::unique_ptr<IHackerEntity>>& list, A&&... args) {
    list.push_back(std::make_unique<T>(std::forward<A>(args)...));
}
void Line(std::vector<std::unique_ptr<IHackerEntity>>& list, std::string_view title) {
    Add<LineHackerEntity>(list, title);
}
void Button(std::vector<std::unique_ptr<IHackerEntity>>& list, std::string title, std::function<void()> action) {
    Add<ButtonHackerEntity>(list, std::move(title), std::move(action));
}
/// An (id, count) row: id of at most `idChars` characters, count of at most 4.
void IdCount(std::vector<std::unique_ptr<IHackerEntity>>& list, std::string title, std::size_t idChars,
             std::function<void(int, int)> action) {
    using Row = InputHacker2Entity;
    // The row starts with id 0 and count 1, and passes the two numbers on in that order.
    Add<Row>(list, std::move(title), std::array<Row::Field, 2>{{{idChars, "0"}, {4, "1"}}},
             [action = std::move(action)](const Row::Values& v) { action(v[0], v[1]); });
}

}  // namespace

void Hacker::RegisterFunc() {
    // Cleared first, so that registering again does not double the rows.
    _entityList.clear();
    Add<InformationEntity>(_entityList, &Hacker::GetConversionInfo);
    RegisterStateGroups();
    RegisterProgressGroups();
}

void Hacker::RegisterStateGroups() {
    auto& list = _entityList;
    Line(list, "System");
    Button(list, "重启", [] { core::TorvManager::Restart(); });
    Button(list, "存档/读档", [] {
        _SwitchToNormalWindow(false);
        core::TorvManager::Attach<CustomArchiveSelector>();
    });
    Button(list, "删档并退出", &Hacker::OnClearArchiveAndQuit);
    Add<ServerTimeHackerEntity>(list, &Hacker::OnSetServerTimeStamp);

    Line(list, "资源配置");
    Button(list, "查看编辑配置(选中物品,按 i)", [] {
        core::TorvManager::Attach<HackerCfg>();
        _SwitchToNormalWindow(false);
    });
    Button(list, "资源校验", [] { _SwitchToNormalWindow(false); });

    Line(list, "Element State");
    Button(list, "开关物品产出信息", &Hacker::OnSwitchElementStates);

    Line(list, "Element");
    // This row knows no box id and passes -1, so the id of a box element adds nothing here. Boxes
    // are added through the next row.
    IdCount(list, "物品", 9, [](int id, int count) { _OnAddElement(id, -1, count, std::nullopt); });
    IdCount(list, "宝箱", 10, &Hacker::OnAddBox);
    IdCount(list, "合成罐", 10, &Hacker::OnAddJar);
    Button(list, "5合物品", &Hacker::OnAddFiveMerge);

    Line(list, "特殊物品");
    Add<InputElementPackageEntity>(list, "样式", "奖励", &Hacker::OnAddElementContainer, "1920801", "1000000,1");
    Add<InputStringHacker1Entity>(list, "合成链ID", &Hacker::OnAddElementByChainId, "0");
    Add<InputStringHacker1Entity>(list, "特殊物品需求", &Hacker::OnAddSpecial, "egg,nest");
    Button(list, "清空所有物品", &Hacker::OnClearAllElements);

    Line(list, "Npc State");
    Button(list, "开关Npc状态显示", &Hacker::OnSwitchNpcStates);

    Line(list, "Npc");
    IdCount(list, "Npc", 9, &Hacker::OnAddNpc);
    // A coroutine that spreads the work over many frames, hence started through Routines rather
    // than called.
    Button(list, "增加所有Npc", [] { Routines::Start(OnAddAllNpc()); });
    Button(list, "清空所有Npc", &Hacker::OnClearAllNpc);
    Button(list, "所有NPC体力+1000", [] { OnSetAllNpcEndurance(255); });
    Button(list, "清空所有NPC体力", [] { OnSetAllNpcEndurance(0); });

    Line(list, "World");
    Button(list, "解锁所有迷雾", &Hacker::OnUnlockAllFog);
    Button(list, "解锁所有死地", &Hacker::OnUnlockAllDeadLand);
    Button(list, "1111 治愈之力", [] { OnDeliverBlessing(1111); });
    Add<InputHacker1Entity>(list, "添加治愈之力", &Hacker::OnDeliverBlessing);
    Button(list, "漂浮物", &Hacker::OnDeliverFloating);

    Line(list, "Loot Orb");
    IdCount(list, "战利品球", 9, &Hacker::OnAddOrb);
    // The example text is read as pairs of id and count: one of 200011 and two of 1000000.
    Add<InputStringHackerEntityList>(list, "战利品球列表", &Hacker::OnAddOrbList, "200011,1,1000000,2");
    Button(list, "清空战利品球", &Hacker::OnClearOrbs);
    Button(list, "将选中的物品变为战利品球", &Hacker::ChangeElementToOrb);

    Line(list, "Currency");
    Button(list, "清空货币", &Hacker::OnClearCurrency);
    Add<InputHacker1Entity>(list, "所有货币+", &Hacker::OnAddAllCurrency, "10000");
}

// --- System --------------------------------------------------------------------------------------

std::vector<std::string> Hacker::GetConversionInfo() {
    // The rows are drawn before a player exists too, so this case gets one line of text instead of
    // the figures.
    if (!player::PlayerManager::IsInited() || !player::PlayerManager::GetPlayerInfo()) return {kPlayerNotInited};
    const save::ConversionInfo& info = player::PlayerManager::GetInfo().ConversionInfo;
    const player::BehaviorDataManager* behaviour = player::BehaviorDataManager::Instance();
    // Without a behaviour manager the payment is shown as 0.
    const double paid = behaviour ? behaviour->GetPurchaseTotalChargeInUSD() : 0;
    return {fmt::format("cs value:{},payment:{},fog:{}", info.Value, FormatAmount(paid), info.UnlockedMaxFogIndex)};
}

// Accepts 14 digits in a row, as year, month, day, hour, minute and second, or an RFC 1123 date.
// The digits are taken as UTC and the result is in Unix seconds: "19700102000000" gives 86400.
std::optional<std::int64_t> Hacker::ParseServerTime(std::string_view text) {
    static const std::regex kDigits("[0-9]{14}");
    std::match_results<std::string_view::const_iterator> match;
    // A search and not a full match, so text around the digits is ignored, and of a longer run of
    // digits the first 14 count.
    if (std::regex_search(text.begin(), text.end(), match, kDigits)) {
        const std::string d = match.str();
        const auto field = [&](std::size_t at, std::size_t len) { return std::stoi(d.substr(at, len)); };
        using namespace std::chrono;
        const year_month_day date{year{field(0, 4)}, month{unsigned(field(4, 2))}, day{unsigned(field(6, 2))}};
        const int h = field(8, 2), m = field(10, 2), s = field(12, 2);
        // The calendar check refuses month 13 or the 30th of February; the time parts are checked
        // by hand. A failed check ends the parse and the text is not tried in the other format.
        if (!date.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
        // Dividing one duration by another gives a plain number, here the count of seconds.
        return (sys_days{date}.time_since_epoch() + hours{h} + minutes{m} + seconds{s}) / seconds{1};
    }
    std::int64_t seconds = 0;
    if (core::UserTimeStamp::TryParseRfc1123(text, seconds)) return seconds;
    return std::nullopt;
}

void Hacker::OnSetServerTimeStamp(const std::string& text) {
    const auto seconds = ParseServerTime(text);
    // Unreadable text leaves the stored time unchanged.
    if (!seconds) {
        ui::ToastHelper::ShowWarning("输入错误");
        return;
    }
    // The time is just stored in the debug settings and saved; nothing here applies it to a
    // running clock.
    DebugSettingMngr::GetDebugSetting().serverTimestamp = *seconds;
    DebugSettingMngr::SaveAll();
}

void Hacker::OnDeleteUser() {
    // Static, so the reply handler can use it after this function has returned. Disabling and
    // enabling must name the same context.
    static constexpr const char* kContext = "Hacker";
    _SwitchToNormalWindow(false);
    core::InputManager::DisableAll(kContext);
    save::RequestHelper::DeleteUser([](const save::HttpResponse& response) {
        // Input comes back first and on both outcomes, because a failed request must not leave the
        // game locked.
        core::InputManager::EnableAll(kContext);
        if (response.Result == save::HttpResponse::Result::Success)
            ui::ToastHelper::ShowSuccess("删除成功");
        else
            ui::ToastHelper::ShowSuccess("删除失败 " + response.Text);
    });
}

void Hacker::OnClearArchiveAndQuit() {
    // Without an archive system this step is skipped, but the preferences are still deleted and
    // the quit is still requested.
    if (save::ArchiveSystem* archive = player::PlayerManager::ArchiveSys()) archive->DeleteArchive();
    save::PreferenceManager::DeleteAllGamePreferences();
    if (App* app = App::Current()) app->RequestQuit();
}

// --- Elements ------------------------------------------------------------------------------------

void Hacker::_OnAddElement(int elementId, int boxId, int count, std::optional<core::Tile> tile) {
    // Adds elements at the given tile, or at the centre of the screen when there is none. The
    // boxId counts for elements of type Box alone; callers that have none pass -1.
    world::GameWorld* w = World();
    if (!w || !w->GetElementLayer()) return;
    world::ElementLayer& board = *w->GetElementLayer();
    const core::Tile at = tile.value_or(w->GetScreenCenterTileIndex());
    std::string message;
    // The configuration is checked before anything is built, so a faulty element does not reach
    // the board. The panel collapses after the message is handed over.
    if (!ElementCfgChecker::CheckElementCfg(elementId, message)) {
        DisplayInfoPlan::Show(std::to_string(elementId), message, kInfoFontSize);
        _SwitchToNormalWindow(false);
        return;
    }
    const auto* row = design_data::ConfElement::Get(elementId);
    if (!row) return;
    switch (row->Type) {
        case ElementType::ElementLoot:
            return;
        case ElementType::Floating: {
            world::ElementFloatingLayer* floating = w->GetElementFloatingLayer();
            if (!floating) return;
            // A floating element is placed by world position instead of by tile, so the tile is
            // converted and the position also goes into the record. One is created, whatever the
            // count.
            auto info = std::make_shared<world::ElementInfo>(elementId, ItemFrom::Hacker, "", true);
            const glm::vec2 position = w->GetTileWorldPosWithIndex(at);
            info->FloatingX = position.x;
            info->FloatingY = position.y;
            floating->CreateElementFloatingEntity(std::move(info), position);
            return;
        }
        case ElementType::Box:
            // The element row names no box: nothing is added.
            if (boxId < 1) return;
            PushAtCentre(*world::BoxPush::Builder(board, boxId, ItemFrom::Hacker, ""), at, true, count);
            return;
        default:
            PushAtCentre(*world::ElementPush::Builder(board, elementId, ItemFrom::Hacker, ""), at, true, count);
    }
}

void Hacker::OnAddBox(int boxId, int count) {
    world::GameWorld* w = World();
    if (!w || !w->GetElementLayer()) return;
    world::ElementLayer& board = *w->GetElementLayer();
    const core::Tile at = w->GetScreenCenterTileIndex();
    // From id 1 upwards, `count` boxes of that id are pushed one by one. An id below 1, such as
    // the row's initial 0, goes on to the sample of all boxes below, where the count is not used.
    if (boxId >= 1) {
        for (int i = 0; i < count; ++i)
            world::BoxPush::Builder(board, boxId, ItemFrom::Hacker, "")
                ->TestPosition(at, 0)
                .Push(ItemFrom::Hacker, "", true);
        return;
    }
    std::set<int> seen;
    for (const auto& box : design_data::ConfElementBox::Data) {
        // One box for each contained element, the first in table order: boxes 1 and 2 with element
        // 5 and box 3 with element 6 give boxes 1 and 3.
        if (!seen.insert(box.ElementID).second) continue;
        world::BoxPush::Builder(board, box.ID, ItemFrom::Hacker, "")
            ->TestPosition(at, 0)
            .Push(ItemFrom::Hacker, "", true);
    }
}

// Pushes the jars one at a time, each with the same fixed time and price and with 0 as its box id.
// A count below 1 adds nothing.
void Hacker::OnAddJar(int jarId, int count) {
    for (int i = 0; i < count; ++i) {
        world::GameWorld* w = World();
        if (!w || !w->GetElementLayer()) return;
        world::ElementLayer& board = *w->GetElementLayer();
        world::JarPush::Builder(board, jarId, kJarTime, kJarPrice, 0)
            ->TestPosition(w->GetScreenCenterTileIndex(), 0)
            .Push(ItemFrom::Hacker, "", true);
    }
}

// Places nine elements: three of 1000000, then two each of 1000001, 1000002 and 1000003.
void Hacker::OnAddFiveMerge() {
    _OnAddElement(kFiveMergeFirst, -1, 3, std::nullopt);
    for (int id = kFiveMergeFirst + 1; id <= kFiveMergeFirst + 3; ++id) _OnAddElement(id, -1, 2, std::nullopt);
}

void Hacker::OnAddElementContainer(int elementId, const std::string& rewards) {
    world::GameWorld* w = World();
    const auto* row = design_data::ConfElement::Get(elementId);
    // The first field must name an element of type ElementPackage; for other types nothing
    // happens.
    if (!w || !w->GetElementLayer() || !row || row->Type != ElementType::ElementPackage) return;
    world::ElementLayer& board = *w->GetElementLayer();
    // The rewards are a flat list of ids and counts, so "1000000,1" is one of element 1000000.
    // Text that cannot be parsed gives a package without rewards.
    const std::vector<int> numbers = ui::MiscHelper::ParseArray(rewards).value_or(std::vector<int>{});
    world::ElementPackagePush::Builder(board, elementId, design_data::ConfigUtil::IntArrayToIdCounts(numbers))
        ->TestPosition(w->GetScreenCenterTileIndex(), 0)
        .Push(ItemFrom::Hacker, "", true);
}

namespace {
// Puts one of each item of the chain on the board, in the chain's order.
void PushChain(const design_data::ConfELementChain& chain) {
    world::GameWorld* w = World();
    if (!w || !w->GetElementLayer()) return;
    world::ElementLayer& board = *w->GetElementLayer();
    for (const int id : chain.Item) {
        // A chain can hold creatures, which belong to the creature layer and take a world
        // position, so they are sorted out before the element pushes.
        if (world::WorldHelper::IsNpc(id)) {
            PushNpcAt(id, ScreenCentreWorldPos(*w), true);
            continue;
        }
        const core::Tile at = w->GetScreenCenterTileIndex();
        // The chain lists element ids, but a box push wants a box id, hence the factor: box
        // element 1200 is pushed as box 1200000.
        if (world::WorldHelper::GetElementKind(id) == ElementType::Box)
            world::BoxPush::Builder(board, id * kBoxIdFactor, ItemFrom::Hacker, "")
                ->TestPosition(at, 0)
                .Push(ItemFrom::Hacker, "", true);
        else
            world::ElementPush::Builder(board, id, ItemFrom::Hacker, "")
                ->TestPosition(at, 0)
                .Push(ItemFrom::Hacker, "", true);
    }
}
}  // namespace

void Hacker::OnAddElementByChainId(const std::string& text) {
    // The word is recognised in upper or lower case. Other text has to be a chain id; text that is
    // not a number, or an id without a row, does nothing.
    if (Lower(text) == "all") {
        for (const auto& chain : design_data::ConfELementChain::Data) PushChain(chain);
        return;
    }
    const auto id = ParseHackerInt(text);
    if (!id) return;
    if (const auto* chain = design_data::ConfELementChain::Get(*id)) PushChain(*chain);
}

void Hacker::OnAddSpecial(const std::string& text) {
    world::GameWorld* w = World();
    if (!w || !w->GetElementLayer()) return;
    world::ElementLayer& board = *w->GetElementLayer();
    std::string_view rest = text;
    // Takes one comma-separated word per pass: "egg,nest" pushes one element of each row whose
    // Level is Level_Egg, then the same for Level_Nest. Unknown words are skipped, and spaces are
    // not trimmed, so "egg, nest" finds just the eggs.
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string part = Lower(std::string(rest.substr(0, comma)));
        const char* level = part == "egg" ? "Level_Egg" : part == "nest" ? "Level_Nest" : nullptr;
        if (level)
            for (const auto& row : design_data::ConfElement::Data)
                if (row.Level == level)
                    PushAtCentre(*world::ElementPush::Builder(board, row.ID, ItemFrom::Hacker, ""),
                                 w->GetScreenCenterTileIndex(), true);
        // Must come before the prefix is removed: for the last word comma is npos, and npos + 1
        // wraps to 0, which would repeat that word without end.
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
}

void Hacker::OnClearAllElements() {
    world::ElementLayer* layer = ElementLayer();
    world::GameWorld* w = World();
    // The layer is reached through the world, so a layer that is not null also means that w is not
    // null.
    if (!layer) return;
    // Each element is popped at the tile it gives as its own position. If the layer reports it for
    // other tiles too, the comparison passes over those.
    for (int x = 0; x < w->Width; ++x)
        for (int y = 0; y < w->Height; ++y)
            if (const world::ElementPtr element = layer->GetMainElement(x, y);
                element && element->GetLocation().GetPosition() == core::Tile{x, y})
                element->PopSelf();
}

void Hacker::OnSwitchElementStates() {
    if (world::ElementLayer* layer = ElementLayer()) layer->SwitchAllElementStatesIsShow();
}

// --- Creatures -----------------------------------------------------------------------------------

void Hacker::OnSwitchNpcStates() {
    if (world::NpcLayer* npcs = NpcLayer()) npcs->SwitchAllNpcStatesIsShow();
}

void Hacker::OnAddNpc(int npcId, int count) {
    world::GameWorld* w = World();
    if (!w || !w->GetNpcLayer()) return;
    // Centre and world position are worked out for each creature, so a count above 1 puts them all
    // on the same spot.
    for (int i = 0; i < count; ++i) PushNpcAt(npcId, ScreenCentreWorldPos(*w), true);
}

// Gives grid positions row by row, q + 1 to a row. From counter 0 and offset 0 with q = 2, indices
// 0, 1 and 2 give x = 9, 12 and 15; then the offset falls by 3, so index 3 starts again at x = 9
// with y raised by 5.
glm::vec2 Hacker::NpcGrid::Next(int index) {
    // Taken before the state moves on, because the last place of a row still belongs to the old y
    // and offset.
    const glm::vec2 position{kNpcGridStep * static_cast<float>(kNpcGridXOffset + index + xIndexOffset), y};
    if (counter < q) {
        ++counter;
    } else {
        counter = 0;
        xIndexOffset -= q + 1;
        y += kNpcGridLineStep;
    }
    return position;
}

Task<> Hacker::OnAddAllNpc() {
    _SwitchToNormalWindow(false);
    const std::vector<std::int32_t> ids = design_data::ConfNpc::Data.Ids();
    NpcGrid grid{static_cast<int>(ids.size()), static_cast<int>(ids.size()) / 10};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The loop index goes on for a skipped id, so the grid shows a gap there.
        if (!world::WorldHelper::IsNpc(ids[i])) continue;
        const glm::vec2 position = grid.Next(static_cast<int>(i));
        // Fetched again on each pass, since the world can be left during the wait below; the
        // routine then ends.
        world::NpcLayer* npcs = NpcLayer();
        if (!npcs) co_return;
        // Held weakly, so that the routine does not keep a creature alive that is removed before
        // the frame ends.
        std::weak_ptr<world::BaseNpc> npc = npcs->PushNpc(ids[i], position, false, ItemFrom::None, "");
        co_await EndOfFrame{};
        if (const auto placed = npc.lock()) {
            // With its behaviour off and its movement stopped, the creature stays at its place in
            // the grid.
            if (placed->Behaviour) placed->Behaviour->EnableBehaviourTree(false);
            if (placed->Action) placed->Action->StopMove();
        }
    }
}

void Hacker::OnClearAllNpc() {
    world::NpcLayer* npcs = NpcLayer();
    if (!npcs) return;
    // A copy of the list, because removing a creature changes the layer's own list during the
    // loop.
    const auto list = npcs->GetNpcList();
    for (auto it = list.rbegin(); it != list.rend(); ++it) RemoveNpc(*it);
}

void Hacker::OnSetAllNpcEndurance(int endurance) {
    world::NpcLayer* npcs = NpcLayer();
    if (!npcs) return;
    // Clamped before the cast to eight bits, where 300 would otherwise wrap round to 44.
    for (const auto& npc : npcs->GetNpcList())
        if (npc && npc->Work) npc->Work->SetEndurance(static_cast<std::uint8_t>(std::clamp(endurance, 0, 255)));
}

// --- World ---------------------------------------------------------------------------------------

void Hacker::OnUnlockAllFog() {
    // Static, so the handler still exists when the posted call runs. The world is looked up inside
    // that call for the same reason: it may run after this function has returned.
    static core::Handler handler;
    handler.Post([] {
        if (world::GameWorld* w = World())
            if (world::FogLayer* fog = w->GetFogLayer()) fog->UnlockAllChunkDebug();
    });
    _SwitchToNormalWindow(false);
}

void Hacker::OnUnlockAllDeadLand() {
    world::GameWorld* w = World();
    if (!w || !w->GetUnlockSys() || !w->GetMapData()) return;
    const world::MapData& map = *w->GetMapData();
    // Takes in all tiles of the map data and leaves it to the unlock system what to do with each.
    for (int x = 0; x < map.Width; ++x)
        for (int y = 0; y < map.Height; ++y) w->GetUnlockSys()->UnlockPositionDebug({x, y});
}

void Hacker::OnDeliverBlessing(int value) {
    world::GameWorld* w = World();
    if (!w || !w->GetUnlockSys()) return;
    // The blessing starts at the world's BeginPos, which is passed both as a tile and as that
    // tile's world position.
    w->GetUnlockSys()->DeliverBlessing(w->BeginPos, w->GetTileWorldPosWithIndex(w->BeginPos), value, true);
}

void Hacker::OnDeliverFloating() {
    if (world::GameWorld* w = World())
        if (world::FloatingSystem* floating = w->GetFloatingSys()) floating->DeliverAtOnce();
}

// --- Loot orbs -----------------------------------------------------------------------------------

void Hacker::OnAddOrb(int id, int count) {
    // An id that is neither a creature nor an element is ignored.
    if (!world::WorldHelper::IsNpc(id) && !world::WorldHelper::IsElement(id)) return;
    player::HomeManager::PushOrb(id, count, "", ItemFrom::Hacker, "", true);
}

void Hacker::OnAddOrbList(const std::string& text) {
    // The word "jar" asks for an orb of each jar in the table. A jar orb is made from a real
    // element, so each jar is first pushed onto the board, then turned into an orb and taken off
    // again.
    if (text == "jar") {
        world::GameWorld* w = World();
        world::LootOrbLayer* orbs = OrbLayer();
        if (!w || !w->GetElementLayer() || !orbs) return;
        world::ElementLayer& board = *w->GetElementLayer();
        for (const auto& jar : design_data::ConfElementJar::Data) {
            // A jar that holds a box needs the box id too: content 1200 gives 1200000. Other
            // contents pass 0.
            const int boxId = world::WorldHelper::GetElementKind(jar.ContainElementID) == ElementType::Box
                                  ? jar.ContainElementID * kBoxIdFactor
                                  : 0;
            const world::ElementPtr placed = world::JarPush::Builder(board, jar.ID, kJarListTime, 0, boxId)
                                                 ->TestPosition(w->GetScreenCenterTileIndex(), 0)
                                                 .Push(ItemFrom::Hacker, "", true);
            // A push can come back empty, and that jar is then left out.
            if (!placed) continue;
            // The orb is made from the element, so this must come before the element is popped.
            orbs->PushElementOrb(placed, "");
            placed->PopSelf();
        }
        return;
    }
    const auto numbers = ui::MiscHelper::ParseArray(text);
    // The numbers are pairs of id and count, so an empty list or an odd one such as
    // "200011,1,1000000" is refused as a whole.
    if (!numbers || numbers->empty() || numbers->size() % 2 != 0) return;
    player::HomeManager::PushOrb(std::span<const int>(*numbers), "", ItemFrom::Hacker, "", true);
}

void Hacker::OnClearOrbs() {
    world::LootOrbLayer* orbs = OrbLayer();
    if (!orbs) return;
    // Copied for the same reason as the creature list: popping an orb changes the layer's list.
    const auto list = orbs->GetLootOrbList();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it) (*it)->PopSelf();
}

void Hacker::ChangeElementToOrb() {
    world::GameWorld* w = World();
    world::LootOrbLayer* orbs = OrbLayer();
    if (!w || !orbs) return;
    // A selected element goes before a selected creature, and one call converts just one of them.
    if (world::ElementLayer* layer = w->GetElementLayer(); layer && layer->GetFocusElement()) {
        // Held by value, so the element stays valid through both calls even if the layer's focus
        // is cleared.
        const world::ElementPtr element = layer->GetFocusElement();
        orbs->PushElementOrb(element, "");
        element->PopSelf();
        return;
    }
    if (world::NpcLayer* npcs = w->GetNpcLayer(); npcs && npcs->GetFocusNpc()) {
        const auto npc = npcs->GetFocusNpc();
        // The orb starts from the creature's tile and carries its id once. After that the creature
        // and its saved record go, so it does not exist twice.
        orbs->PushOrb(w->GetTileWorldPosWithIndex(npc->GetMapPosition()), npc->NpcID(), 1, "", ItemFrom::Hacker, "",
                      true, {});
        RemoveNpc(npc);
    }
}

// --- Currency ------------------------------------------------------------------------------------

void Hacker::OnClearCurrency() {
    if (!player::PlayerManager::IsInited()) return;
    // Clears by spending exactly what is held: 250 coins are removed by a cost of 250.
    for (const auto type : {core::CurrencyType::Coin, core::CurrencyType::Wood, core::CurrencyType::Gem})
        player::PlayerManager::CostCurrency(type, player::PlayerManager::GetCurrency(type));
}

void Hacker::OnAddAllCurrency(int value) {
    if (!player::PlayerManager::IsInited()) return;
    using player::PlayerManager;
    // Coins and wood have a limit that could stop the addition, so it is raised first where
    // needed. With 900 held, a limit of 1000 and 500 to add, the limit becomes 1400; with 100 to
    // add it stays.
    for (const auto type : {core::CurrencyType::Coin, core::CurrencyType::Wood}) {
        const int wanted = PlayerManager::GetCurrency(type) + value;
        if (PlayerManager::GetCurrencyLimit(type) < wanted) PlayerManager::SetCurrencyLimit(type, wanted);
    }
    for (const auto type : {core::CurrencyType::Coin, core::CurrencyType::Wood, core::CurrencyType::Gem})
        PlayerManager::AddCurrency(player::CurrencySourceType::Get_ClickElement, type, value);
}

// --- The selection -------------------------------------------------------------------------------

void Hacker::CopySelectItem() {
    world::GameWorld* w = World();
    if (!w) return;
    if (world::ElementLayer* layer = w->GetElementLayer(); layer && layer->GetFocusElement()) {
        const world::ElementPtr& element = layer->GetFocusElement();
        // A box has to be copied by its own box id, because _OnAddElement adds nothing for a box
        // element without one. For other elements -1 is passed and not used.
        const auto* box = dynamic_cast<const world::ElementBoxEntity*>(element.get());
        const int boxId = box && element->Info ? element->Info->BoxId : -1;
        // The copy is aimed at the original's tile and not at the centre of the screen, unlike the
        // copy of a creature below.
        _OnAddElement(element->ElementID, boxId, 1, element->GetLocation().GetPosition());
        return;
    }
    if (world::NpcLayer* npcs = w->GetNpcLayer(); npcs && npcs->GetFocusNpc())
        OnAddNpc(npcs->GetFocusNpc()->NpcID(), 1);
}

void Hacker::PopSelectItem() {
    world::GameWorld* w = World();
    // Copying stops at the first kind of selection it finds; here the element, the creature and
    // the orb are each removed if selected.
    if (!w) return;
    if (world::ElementLayer* layer = w->GetElementLayer(); layer && layer->GetFocusElement())
        layer->GetFocusElement()->PopSelf();
    if (world::NpcLayer* npcs = w->GetNpcLayer(); npcs && npcs->GetFocusNpc()) RemoveNpc(npcs->GetFocusNpc());
    if (world::LootOrbLayer* orbs = w->GetLootOrbLayer(); orbs && orbs->GetFocusOrb()) orbs->GetFocusOrb()->PopSelf();
}

void Hacker::ViewSelectItemCfg() {
    world::GameWorld* w = World();
    if (!w) return;
    // Looks for a selected element, then a creature, then an orb, and queries the first one found.
    if (world::ElementLayer* layer = w->GetElementLayer(); layer && layer->GetFocusElement()) {
        const world::ElementPtr& element = layer->GetFocusElement();
        // A box is looked up by box id in its own table, since its element id would lead to the
        // element's row.
        if (const auto* box = dynamic_cast<const world::ElementBoxEntity*>(element.get()))
            QueryConfig("elementbox", box->BoxId);
        else
            QueryConfig("element", element->ElementID);
        return;
    }
    if (world::NpcLayer* npcs = w->GetNpcLayer(); npcs && npcs->GetFocusNpc()) {
        QueryConfig("npc", npcs->GetFocusNpc()->NpcID());
        return;
    }
    world::LootOrbLayer* orbs = w->GetLootOrbLayer();
    if (!orbs || !orbs->GetFocusOrb() || !orbs->GetFocusOrb()->GetInfo()) return;
    const auto& items = orbs->GetFocusOrb()->GetInfo()->ItemList;
    // The query takes a single id, so an orb with several items gets a list instead: the number of
    // items, then one id a line, with 0 for an empty entry.
    if (items.size() > 1) {
        std::string text = fmt::format("item count: {}", items.size());
        for (const auto& item : items) text += "\n" + std::to_string(item ? item->Id : 0);
        DisplayInfoPlan::Show("Orb", text, kInfoFontSize);
        return;
    }
    if (items.size() == 1 && items.front()) QueryConfig("element", items.front()->Id);
}

void Hacker::QueryConfig(const std::string& tableKey, int id) {
    _SwitchToNormalWindow(false);
    // A configuration window that is already attached is detached first, so the query starts in a
    // new one.
    core::TorvManager::Detach<HackerCfg>();
    core::TorvManager::Attach<HackerCfg>().Query(std::to_string(id), tableKey);
}

}  // namespace torv::debug::hacker
