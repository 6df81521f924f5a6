/*
 * Holds the game's fixed data as members of the Configure classes: asset addresses, world
 * positions, colours, text keys and tables by id. The tables are built once at program start in
 * the order they stand here, so an entry that reads another must come after it, and start-up code
 * in other source files cannot count on them being ready. Other parts work on call: the scene
 * roots are searched for and cached, the archive paths are built at first use, and the service
 * settings get their values from ID::Load, which has to run before they are read.
 */
#include "design_data/constants/configure.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/framework/events/carried_types.h"
#include "core/framework/geometry/tile.h"
#include "core/util/path_helper.h"
#include "design_data/constants/service_settings.h"
#include "engine/assets/bundles.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"

namespace torv::design_data {

using CT = core::CurrencyType;

namespace {

// The currencies by their numbers: Wood 0, Coin 1, Gem 2.
constexpr CT kWood = CT{0};
constexpr CT kCoin = CT{1};
constexpr CT kGem = CT{2};

// Talents by their numbers.
constexpr auto kNpcEnduranceMaxValueCount = player::TalentType{1};
constexpr auto kElementFissionClickCount = player::TalentType{5};
constexpr auto kUserPowerMaxValueCount = player::TalentType{12};

/// A node of the scene kept until it is destroyed, then looked up again.
Ref<Node> FindCached(Ref<Node>& cache, std::string_view path) {
    // The reference tests false once its node is destroyed, so a rebuilt scene leads to a new
    // search instead of a stale node.
    if (cache) return cache;
    if (Node* found = Node::FindAnywhere(path).GetUnchecked()) {
        cache = Ref<Node>(found);
        return cache;
    }
    // The cache is left empty on a miss, so the next call searches again and finds a node that has
    // appeared since. The path goes into the reference to name what was missing.
    return Ref<Node>::Missing(fmt::format("the scene object '{}'", path));
}

struct ArchivePaths {
    std::string dir, file, temp, level, mailTo, last, status, statusBackup;
};

// Built on the first call and kept until the program ends, which is why the accessors below can
// return references into it. A data path that changes after that first call is not picked up. The
// language makes sure that the first calls of several threads build it only once.
const ArchivePaths& Archive() {
    static const ArchivePaths paths = [] {
        ArchivePaths p;
        p.dir = core::PathHelper::GetPersistentDataPath();
        p.file = p.dir + "/arc.ld";
        p.temp = p.dir + "/arc.ld.tmp";
        p.level = p.dir + "/arcLevel.ld";
        p.mailTo = p.dir + "/arcToMail";
        p.last = p.dir + "/arc.ld.last";
        p.status = p.dir + "/server_analyze";
        p.statusBackup = p.dir + "/server_analyze_debug";
        return p;
    }();
    return paths;
}

// Pairs one folder with N asset names, keeping their order, since the tables are read by index. N
// is given by the caller: too many names do not compile, but too few do, and the places left over
// then get an empty name. Change N together with the list.
template <std::size_t N>
std::array<AssetUri, N> Uris(std::string_view folder, const std::array<std::string_view, N>& names) {
    std::array<AssetUri, N> out;
    for (std::size_t i = 0; i < N; ++i) out[i] = AssetUri(folder, names[i]);
    return out;
}

// Builds N addresses whose names count up from `first`: with N = 8 and first = 1900201 the last is
// 1900208. The pattern is a run-time value, so fmt cannot check it while compiling, and a
// malformed one throws during program start, when the tables are filled.
template <std::size_t N>
std::array<AssetUri, N> Numbered(std::string_view folder, std::string_view pattern, int first) {
    std::array<AssetUri, N> out;
    for (std::size_t i = 0; i < N; ++i)
        out[i] = AssetUri(folder, fmt::format(fmt::runtime(pattern), first + static_cast<int>(i)));
    return out;
}

}  // namespace

// ---- Configure ----

Ref<Node> Configure::CanvasRoot() {
    static Ref<Node> canvas;
    return FindCached(canvas, "Canvas");
}

Ref<Node> Configure::UIRoot() {
    static Ref<Node> ui;
    // While the cached node lives, the canvas is not asked for at all. Once it is gone, the search
    // starts from CanvasRoot, which has a cache of its own.
    if (ui) return ui;
    Node* found = CanvasRoot()->TryFind("UI");
    // As in FindCached, a miss is not stored, so a child added later is found by the next call.
    if (!found) return Ref<Node>::Missing("the child 'UI' of the scene object 'Canvas'");
    ui = Ref<Node>(found);
    return ui;
}

// This and the accessors after it return parts of the one static set of paths: no copy is made,
// and the references stay valid for the whole run.
const std::string& Configure::ArchiveDir() {
    return Archive().dir;
}
const std::string& Configure::ArchiveFilePath() {
    return Archive().file;
}
const std::string& Configure::ArchiveFileTempPath() {
    return Archive().temp;
}
const std::string& Configure::LevelArchiveFilePath() {
    return Archive().level;
}
const std::string& Configure::ArchiveMailToDir() {
    return Archive().mailTo;
}
const std::string& Configure::ArchiveLastFilePath() {
    return Archive().last;
}
const std::string& Configure::UserStatusDataFileDir() {
    return Archive().status;
}
const std::string& Configure::UserStatusDataFileBackupDir() {
    return Archive().statusBackup;
}

// ---- ID ----

std::filesystem::path Configure::ID::DefaultsFile() {
    // The settings folder is a sibling of the packed folder: with bundles in /game/packed the file
    // is /game/settings/services.txt.
    return Bundles::PackedFolderBesideProgram().parent_path() / "settings" / "services.txt";
}

// Reads the files in the order given into one ServiceSettings, then copies the values to the
// static members and returns an empty string, or else the reason for the failure. The first file
// that cannot be read ends the call before any member has changed. The two format checks come
// after the copying, so when one of them fails the members already hold the new values, and the
// caller has to go by the returned text.
std::string Configure::ID::Load(std::span<const std::filesystem::path> files) {
    ServiceSettings settings;
    for (const auto& file : files)
        if (std::string error = settings.Read(file); !error.empty()) return error;
    IOSAppStoreUrl = settings.Get("IOSAppStoreUrl");
    IOSAppStoreID = settings.Get("IOSAppStoreID");
    ProductionID = settings.Get("ProductionID");
    AppUrl = settings.Get("AppUrl");
    GoogleClientID = settings.Get("GoogleClientID");
    AttributionDevKey = settings.Get("AttributionDevKey");
    FeedBackMailUrl = settings.Get("FeedBackMailUrl");
    PrivatePolicyUrl = settings.Get("PrivatePolicyUrl");
    PackageID = settings.Get("PackageID");
    ArchivePassword = settings.Get("ArchivePassword");
    LogServerAddress = settings.Get("LogServerAddress");
    FaceBook::URL = settings.Get("FaceBookUrl");
    // The length is tested as well because all_of is true for an empty string. "wxyz" passes,
    // while "wxy", "wxy1" and "Wxyz" do not.
    if (ArchivePassword.size() != 4 ||
        !std::ranges::all_of(ArchivePassword, [](char c) { return c >= 'a' && c <= 'z'; }))
        return fmt::format("the setting ArchivePassword is '{}', but must be four lower-case letters", ArchivePassword);
    if (!ServiceSettings::IsProductionId(ProductionID))
        return fmt::format("the setting ProductionID is '{}', but must be 24 lower-case hex digits", ProductionID);
    return {};
}

// ---- Level, Npc ----

const AssetUri Configure::Level::ChallengeDetailBg{"art/level_dialogs", "tier_frame_done"};
const AssetUri Configure::Level::ChallengeLevel{"atlas/level", "ui_main_icon_excellent"};
const AssetUri Configure::Level::UserPowerIcon{"art/ui", "icon_power"};

// Each template lies in a folder of its own name: "owl" gives the asset "owl" in "npc/owl". The
// string is built first because a string_view cannot be added to a literal.
AssetUri Configure::Npc::GetNpcTemplate(std::string_view name) {
    return AssetUri("npc/" + std::string(name), name);
}

// The + 1 takes NpcNameEndIndex itself into the draw. The number is padded to four digits, so 7
// gives "Npc_DisplayName_0007"; the text keys must be written the same way.
std::string Configure::Npc::GetRandomNameKey() {
    return fmt::format("Npc_DisplayName_{:04}", Random::Range(NpcNameBeginIndex, NpcNameEndIndex + 1));
}

// ---- Home ----

const glm::vec2 Configure::Home::DailyTaskShipSize{7.2f, 5.2f};
const std::vector<float> Configure::Home::DailyTaskWorldOffset{4, -4, 3.5f, -3.5f};
const glm::vec3 Configure::Home::DailyTradeWorldPos{33.09f, -23.15f, 0};
const glm::vec3 Configure::Home::DailyChestWorldPos{48.53f, -23.56f, 6.7f};
const AssetUri Configure::Home::TabNormalUri{"art/ui", "tab_off"};
const AssetUri Configure::Home::TabFocusUri{"art/ui", "tab_on"};
const AssetUri Configure::Home::DailyTradeCollectBg{"atlas/mission", "common_icon_hook"};
const AssetUri Configure::Home::BookTabLock{"atlas/shop", "ui_shop_icon_egg"};
const AssetUri Configure::Home::ToastBackground{"art/ui", "shop_toast_bg"};
// These are the talents by number from the top of the file, so a change to one of those constants
// changes this list too.
const std::vector<player::TalentType> Configure::Home::TalentAddTypeList{
    kNpcEnduranceMaxValueCount, kElementFissionClickCount, kUserPowerMaxValueCount};
// The map is const, so it has no operator[]: an id that is not listed gives end() from find() and
// an exception from at(). The same holds for the other const maps below.
const std::map<int, AssetUri> Configure::Home::DailyChestCoolSfx{
    {1700000, {"sfx/home", "EffectCamp_DailyChestCharging0"}},
    {1700001, {"sfx/home", "EffectCamp_DailyChestCharging1"}},
    {1700002, {"sfx/home", "EffectCamp_DailyChestCharging2"}},
};

// ---- Map, Mail, Guide, NpcTalk, Floating ----

const AssetUri Configure::Map::DailyChestBox1Uri{"atlas/element", "element_dailytreasure2"};
const AssetUri Configure::Map::DailyChestBox2Uri{"atlas/element", "element_dailytreasure3"};
// The model comes from "map/element" and the picture, through GetMapElementRes, from
// "atlas/element". The same name passed to both gives two different assets, so the functions
// cannot stand in for each other.
AssetUri Configure::Map::GetMapElementModel(std::string_view model) {
    return AssetUri("map/element", model);
}
AssetUri Configure::Map::GetMapElementRes(std::string_view res) {
    return AssetUri("atlas/element", res);
}

const AssetUri Configure::Mail::ReadIcon{"atlas/main", "ui_main_icon85"};
const AssetUri Configure::Mail::UnReadIcon{"atlas/main", "ui_main_icon84"};
const AssetUri Configure::Mail::UnknownItemIcon{"atlas/main", "ui_main_icon105"};

const AssetUri Configure::Guide::DailyTradeOwlIcon{"art/trader", "icon_trader"};
AssetUri Configure::Guide::GetEffGuideTarget(std::string_view name) {
    return AssetUri("sfx/guide", name);
}

// The keys of the three lists run on without overlap: 001 to 005 here, 006 to 010 for work and 011
// to 015 for idling. Each list has five entries, so an index from 0 to 4 fits all of them.
const std::array<std::string_view, 5> Configure::NpcTalk::BornTalks{
    "Npc_ClickTalk_001", "Npc_ClickTalk_002", "Npc_ClickTalk_003", "Npc_ClickTalk_004", "Npc_ClickTalk_005"};
const std::array<std::string_view, 5> Configure::NpcTalk::WorkTalks{
    "Npc_ClickTalk_006", "Npc_ClickTalk_007", "Npc_ClickTalk_008", "Npc_ClickTalk_009", "Npc_ClickTalk_010"};
const std::array<std::string_view, 5> Configure::NpcTalk::IdleTalks{
    "Npc_ClickTalk_011", "Npc_ClickTalk_012", "Npc_ClickTalk_013", "Npc_ClickTalk_014", "Npc_ClickTalk_015"};

const std::map<int, AssetUri> Configure::Floating::FloatingDictionary = [] {
    std::map<int, AssetUri> out;
    // The ids have gaps, so they are listed instead of counted. Each one needs an asset named
    // after it, as 1000400 needs "Floating_1000400".
    for (int id : {1000000, 1000100, 1000200, 1000201, 1000202, 1000203, 1000400, 1001200, 1002200})
        out.emplace(id, AssetUri("map/floating/floating", fmt::format("Floating_{}", id)));
    return out;
}();

// ---- World ----

const std::vector<AssetUri> Configure::World::WorldStone = [] {
    std::vector<AssetUri> out;
    for (const char* name : {"stone_00001", "stone_00002", "stone_00003", "stone_00004"})
        out.emplace_back("map/stone", name);
    // The first two repeat, which weights a pick by index towards them.
    for (int i = 0; i < 5; ++i) {
        out.emplace_back("map/stone", "stone_00001");
        out.emplace_back("map/stone", "stone_00002");
    }
    // Fourteen entries by now: the first two stones have six each, the other two one each. An even
    // pick by index gives stone_00001 in 6 of 14 cases and stone_00003 in 1 of 14.
    return out;
}();
const std::vector<AssetUri> Configure::World::WorldFogs = [] {
    std::vector<AssetUri> out;
    for (int i = 1; i <= 5; ++i) out.emplace_back("map/fog", fmt::format("fog{}", i));
    return out;
}();
// All three currencies have an entry, so a lookup succeeds for gems too, but what it gives is -1
// and not a seven-digit id like the others.
const std::map<CT, int> Configure::World::ElementPileId{{kCoin, 1910100}, {kWood, 1910200}, {kGem, -1}};
const std::map<int, Configure::World::PaidFog> Configure::World::FogPaidInfo{
    {280, {1, {24.75f, -23.55f}}},
    {281, {2, {52.45f, -26.8f}}},
    {282, {3, {23.19f, -15.41f}}},
};
const AssetUri Configure::World::BaseElementUri{"map/element", "element"};
// The rows differ in length: 1, 3, 2, 2 and 1 pairs, so an index into a row has to be taken from
// that row's own size. Each pair joins a text key with the name of the UI that shows it. The
// second outer brace is needed because std::array wraps a plain array and its elements begin with
// braces themselves.
const std::array<std::vector<Configure::ComboText>, 5> Configure::World::ComboTestAndUIPairs{{
    {{"Merge_ComboNotify_02", "WorldComboTextUI0"}},
    {{"Merge_ComboNotify_01", "WorldComboTextUI3"},
     {"Merge_ComboNotify_02", "WorldComboTextUI0"},
     {"Merge_ComboNotify_03", "WorldComboTextUI0"}},
    {{"Merge_ComboNotify_04", "WorldComboTextUI4"}, {"Merge_ComboNotify_05", "WorldComboTextUI1"}},
    {{"Merge_ComboNotify_06", "WorldComboTextUI5"}, {"Merge_ComboNotify_07", "WorldComboTextUI2"}},
    {{"Merge_ComboNotify_07", "WorldComboTextUI2"}},
}};
const std::vector<AssetUri> Configure::World::StoneListUri{{"atlas/tile_land", "land_base0"},
                                                           {"atlas/tile_land", "land_base1"}};
// Differs from StoneListUri only in the second picture; land_base0 is shared, so a change to that
// asset shows on both kinds of land.
const std::vector<AssetUri> Configure::World::StonePaidListUri{{"atlas/tile_land", "land_base0"},
                                                               {"atlas/tile_land", "land_base2"}};
const std::map<std::int32_t, glm::vec2> Configure::World::ElementTapUiOffset{
    {core::SInt::Position2Int(1, 1), {0, 0}},
    {core::SInt::Position2Int(1, 2), {0, 0}},
    {core::SInt::Position2Int(2, 1), {1.189f, 0.364f}},
    {core::SInt::Position2Int(2, 2), {2.01f, -0.63f}},
};
// Colour channels run from 0 to 1 here, with alpha last: these are 119, 65 and 4 divided by 255,
// fully opaque.
const glm::vec4 Configure::World::ElementPinColor{0.4666667f, 0.254902f, 0.01568628f, 1};
// Greys in the order of their index, not sorted as a whole: the second is the lightest and they
// darken from there on, while the first lies between. The fourth has slightly more red than green
// and blue.
const std::array<glm::vec4, 6> Configure::World::DeadStoneColor{{
    {0.5f, 0.5f, 0.5f, 1},
    {0.8396f, 0.8396f, 0.8396f, 1},
    {0.6698f, 0.6698f, 0.6698f, 1},
    {0.566f, 0.542f, 0.542f, 1},
    {0.4787f, 0.4787f, 0.4787f, 1},
    {0.3962f, 0.3962f, 0.3962f, 1},
}};
const glm::vec4 Configure::World::FogColor{0.0744f, 0.2375f, 0.5094f, 1};

// ---- Common ----

const AssetUri Configure::Common::CoinIconUri{"art/ui", "icon_coin"};
const AssetUri Configure::Common::WoodIconUri{"art/ui", "icon_wood"};
const AssetUri Configure::Common::GemIconUri{"art/ui", "icon_gem"};
// The numbers of the materials do not follow the currencies: wood, coin and gem are 0, 1 and 2,
// but their materials end in 21, 23 and 22. They cannot be worked out from the currency.
const AssetUri Configure::Common::CoinTextMaterial{"font/font_new_1", "new1font_23"};
const AssetUri Configure::Common::WoodTextMaterial{"font/font_new_1", "new1font_21"};
const AssetUri Configure::Common::GemTextMaterial{"font/font_new_1", "new1font_22"};
const std::vector<AssetUri> Configure::Common::GemIconUriList{{"atlas/icon/element", "icon_res_gem1"},
                                                              {"atlas/icon/element", "icon_res_gem2"},
                                                              {"atlas/icon/element", "icon_res_gem3"},
                                                              {"atlas/icon/element", "icon_res_gem4"}};
const AssetUri Configure::Common::AdIconUri{"atlas/main", "ui_main_icon38"};
const AssetUri Configure::Common::MainBar1U1{"art/ui", "bar_fill_gold"};
const AssetUri Configure::Common::MainBar1U2{"art/ui", "bar_fill_green"};
const AssetUri Configure::Common::AshcanUri{"art/ui", "icon_bin"};
const AssetUri Configure::Common::EventDiceNormal{"art/rich_man", "dice_normal"};
const AssetUri Configure::Common::EventDiceSpecial{"art/rich_man", "dice_remote"};

const AssetUri Configure::Common::Button::GreenButton3{"art/ui", "button_green_96"};
const AssetUri Configure::Common::Button::OrangeButton3{"art/ui", "button_gold_96"};
const AssetUri Configure::Common::Button::RedButton3{"art/ui", "button_coral_96"};
const AssetUri Configure::Common::Button::GreenButton1{"atlas/common", "common_btn_1_1"};
const AssetUri Configure::Common::Button::GrayButton1{"atlas/common", "common_btn_2_0"};
const AssetUri Configure::Common::Button::PurpleButton1{"atlas/common", "common_btn_2_3"};

// The first material stands twice, so that a quality number can be used as the index directly: 3
// gives new2font_quality3, and 0 falls back to new2font_quality1. Without the extra entry every
// quality would be off by one.
const std::array<AssetUri, 7> Configure::Common::Font::QualityFontColorMaterial =
    Uris<7>("font/font_new_2", {"new2font_quality1", "new2font_quality1", "new2font_quality2", "new2font_quality3",
                                "new2font_quality4", "new2font_quality5", "new2font_quality6"});
// Laid out like the table above, so one index picks the matching pair of materials with and
// without underlay.
const std::array<AssetUri, 7> Configure::Common::Font::QualityFontColorWithUnderlayMaterial =
    Uris<7>("font/font_new_2", {"new2font_qualityU1", "new2font_qualityU1", "new2font_qualityU2", "new2font_qualityU3",
                                "new2font_qualityU4", "new2font_qualityU5", "new2font_qualityU6"});

// ---- Effect ----

AssetUri Configure::Effect::GetElementEffect(std::string_view path, std::string_view name) {
    // No folder is added here, unlike in GetMapElementModel: the caller passes the whole folder as
    // `path`.
    return AssetUri(path, name);
}

// The fourth entry repeats the first, so index 3 is valid and shows eff_paidmist1 again.
const std::array<AssetUri, 4> Configure::Effect::World::PaidMistUri =
    Uris<4>("sfx/world", {"eff_paidmist1", "eff_paidmist2", "eff_paidmist3", "eff_paidmist1"});
const std::array<AssetUri, 8> Configure::Effect::World::CoinProduceUri =
    Numbered<8>("sfx/element", "EffectElement_{}_Particle", 1900201);
// Runs from 1900301 to 1900308, a hundred above the coin effects, so the same index gives the same
// step in both tables.
const std::array<AssetUri, 8> Configure::Effect::World::WoodProduceUri =
    Numbered<8>("sfx/element", "EffectElement_{}_Particle", 1900301);
// Copies the two arrays above, so it must stay below them: placed earlier it would copy them
// before they were built. Gems have no entry, and code that looks a currency up has to allow for
// that.
const std::map<CT, std::array<AssetUri, 8>> Configure::Effect::World::CurrencyProduceUri{{kCoin, CoinProduceUri},
                                                                                         {kWood, WoodProduceUri}};
const std::array<AssetUri, 4> Configure::Effect::World::OrbLevelUri =
    Uris<4>("sfx/world", {"eff_orb_surround", "eff_orb_surround1", "eff_orb_surround2", "eff_orb_surround3"});
// Ten ids share one effect, so what tells them apart from other ids is only whether they are in
// the map. To give another id the effect, add it to the list.
const std::map<int, AssetUri> Configure::Effect::World::StarAppearUris = [] {
    std::map<int, AssetUri> out;
    for (int id : {1002301, 1002302, 1002303, 1002304, 1002305, 1002306, 1002401, 1002402, 4010501, 4020501})
        out.emplace(id, AssetUri("sfx/element", "eff_mission_ground_1"));
    return out;
}();
// Only these two sizes have an effect; 1x2 or 2x1 finds nothing. GemBoxUnlockSfx has the same two
// keys, and a size added here needs its partner there.
const std::map<IntSize, AssetUri> Configure::Effect::World::GemBoxLockSfx{
    {{1, 1}, {"sfx/element", "EffectElement_SmallPayBox_Particle"}},
    {{2, 2}, {"sfx/element", "EffectElement_LargeGemBox_Particle"}},
};
const std::map<IntSize, AssetUri> Configure::Effect::World::GemBoxUnlockSfx{
    {{1, 1}, {"sfx/element", "EffectElement_SmallPayBoxUnlock_Particle"}},
    {{2, 2}, {"sfx/element", "EffectElement_LargeGemBoxUnlock_Particle"}},
};

const std::array<AssetUri, 3> Configure::Effect::Home::ResUri =
    Uris<3>("sfx/home", {"eff_common_mutouziyuan", "eff_common_jiinbiziyuan", "eff_common_zuanshiziyuan"});
// Index 0 is eff_piggybank_refresh1 and index 3 is eff_piggybank_refresh4, so a level counted from
// 1 needs 1 taken off.
const std::array<AssetUri, 4> Configure::Effect::Home::PiggyBankUris =
    Numbered<4>("sfx/home", "eff_piggybank_refresh{}", 1);
const std::array<AssetUri, 2> Configure::Effect::Home::PiggyBoxSfx =
    Uris<2>("sfx/home", {"eff_piggybox3", "eff_piggybox4"});
// The order is 2, 3, 1 and the position is what counts, so sorting the names would change which
// effect an index gives.
const std::array<AssetUri, 3> Configure::Effect::Home::PaidChunkSfx =
    Uris<3>("sfx/eff_popup", {"eff_popup10_2", "eff_popup10_3", "eff_popup10_1"});

// ---- MapEditor, IAP ----

const std::vector<std::pair<std::string_view, glm::vec4>> Configure::MapEditor::StoneTypeColor{
    {"None", {0, 0, 0, 0}}, {"NormalLand", {0, 0, 0, 0}}, {"SuperDeadLand", {0, 0, 0, 0.6f}}};
// A vector of pairs keeps the styles in the order written, which a map would sort. The views point
// at string literals and so stay valid, while each path is put together here and has to be owned:
// "Paid1" gives "MapEditor/Tile/Paid1".
const std::vector<std::pair<std::string_view, std::string>> Configure::MapEditor::StoneStylePic = [] {
    std::vector<std::pair<std::string_view, std::string>> out;
    for (std::string_view style : {"Normal0", "Normal1", "Paid0", "Paid1", "Dark0", "Dark1", "Earth0", "Earth1",
                                   "Fire0", "Fire1", "Water0", "Water1", "Light0", "Light1"})
        out.emplace_back(style, "MapEditor/Tile/" + std::string(style));
    return out;
}();
// Seven groups of three: two plain styles, then their Cross style. Index 8 is in group 8 / 3 = 2
// at place 8 % 3 = 2, which is CrossDark. The Cross names have no picture in StoneStylePic, so a
// lookup there by one of these names can fail.
const std::array<std::string_view, 21> Configure::MapEditor::BrushDisplayStoneStyleList{
    "Normal0",   "Normal1",   "CrossNormal", "Paid0",      "Paid1",      "CrossPaid", "Dark0",
    "Dark1",     "CrossDark", "Earth0",      "Earth1",     "CrossEarth", "Fire0",     "Fire1",
    "CrossFire", "Water0",    "Water1",      "CrossWater", "Light0",     "Light1",    "CrossLight"};

// The pictures run downwards: index i holds iap_gem(5 - i), so index 0 is iap_gem5 and index 4 is
// iap_gem1.
const std::array<AssetUri, 5> Configure::IAP::GemUriList =
    Uris<5>("atlas/iap", {"iap_gem5", "iap_gem4", "iap_gem3", "iap_gem2", "iap_gem1"});

// ---- Audio ----

namespace {
// These folder names are constexpr and so exist before the sounds below are built from them at
// program start.
constexpr std::string_view kWindows = "ui_2021/ui_windows";
constexpr std::string_view kClick = "ui_2021/ui_click";
constexpr std::string_view kNotif = "ui_2021/ui_notif";
constexpr std::string_view kAdded = "Added2021";
}  // namespace

using A = Configure::Audio;
const AssetUri A::ClickUri{"Ui", "se_ui_click_2"};
const AssetUri A::MapListLandingUri{kWindows, "SoundCommon_OpenDlg1"};
const AssetUri A::DialogOpenCommonUri{kWindows, "SoundCommon_OpenDlg3"};
// Several events share a sound but have an entry of their own, as this one and DialogOpenCommonUri
// do. Changing the asset for one leaves the others as they are.
const AssetUri A::UIOpenChainUri{kWindows, "SoundCommon_OpenDlg3"};
const AssetUri A::UIOpenBookUri{kWindows, "SoundCommon_OpenDlg3"};
const AssetUri A::DialogCloseCommonUri{kWindows, "SoundCommon_CloseDlg"};
const AssetUri A::DialogOpenShopUri{kWindows, "SoundCommon_Store"};
const AssetUri A::DialogOpenIapUri{kWindows, "SoundCommon_DiamondStore"};
const AssetUri A::TabSwitchUri{kWindows, "SoundCommon_OpenDlg2"};
const AssetUri A::TalkUIShowUri{kWindows, "SoundCommon_OpenDlg2"};
const AssetUri A::GuideHeadUpShowUri{kWindows, "SoundCommon_OpenDlg2"};
const std::array<AssetUri, 2> A::DialogOpenSlimUris =
    Uris<2>(kWindows, {"SoundCommon_OpenDlg2", "SoundCommon_OpenDlg3"});
const AssetUri A::SwitchOpenButton{kWindows, "SoundCommon_OpenButton"};
const AssetUri A::SwitchCloseButton{kWindows, "SoundCommon_CloseButton"};
const AssetUri A::Merge{kClick, "SoundCommon_TapScore"};
const AssetUri A::PointElement{kClick, "SoundCommon_TapScore"};
const AssetUri A::LevelFreeNormalReward{kClick, "SoundLevel_FreeNormalReward"};
const AssetUri A::LevelFreeRareReward{kClick, "SoundLevel_FreeRareReward"};
const AssetUri A::LevelBuyReward{kAdded, "SoundCommon_CostDiamond"};
const AssetUri A::LevelFreeLevelChest{kClick, "SoundLevel_FreeLevelChest"};
const AssetUri A::UnlockLevelChest{kClick, "SoundCommon_UnlockLevelChest"};
const AssetUri A::AllLandHealed{kNotif, "SoundLevel_AllLandsHealed"};
const AssetUri A::LevelNewHighScore{kNotif, "SoundLevel_NewHighScore"};
// Index 0 is the sound of the first star, so a count of stars needs 1 taken off.
const std::array<AssetUri, 3> A::LevelEarnStars =
    Uris<3>(kNotif, {"SoundLevel_EarnStar1", "SoundLevel_EarnStar2", "SoundLevel_EarnStar3"});
const AssetUri A::WarningToast{kNotif, "SoundCommon_ErrorNotify"};
const AssetUri A::SuccessToast{kAdded, "SoundCommon_SuccessToast"};
const AssetUri A::NormalToast{kAdded, "SoundCommon_NormalNotify"};
const AssetUri A::BlessingStuff{kClick, "SoundElement_TapSuperHealer"};
const AssetUri A::UpgradeBuilding{"Event", "SoundElement_AppearShrine"};
const AssetUri A::ShopUnlock{"Ui", "se_event_unlock_tujian"};
const AssetUri A::UnlockFogByMagicWand{kAdded, "SoundCommon_Key"};
const AssetUri A::BlessingWellFire{kAdded, "SoundCommon_Moonwell ui_2021_added"};
const AssetUri A::EventPointProgress{kAdded, "SoundCommon_EventPointsProgress"};
const AssetUri A::EventPointProgressFull{kAdded, "SoundCommon_PointsCircle"};
const AssetUri A::LevelClockFly{kAdded, "SoundLevel_ClockAppear"};
const AssetUri A::CountDown{kAdded, "SoundLevel_CountdownBegin"};
const AssetUri A::CountDownFinal{kAdded, "SoundLevel_CountdownOver"};
const AssetUri A::ActivitySpin{kAdded, "SoundCommon_Spin"};
const AssetUri A::ActivitySpinEnd{kAdded, "SoundCommon_Spin_end"};
const AssetUri A::ActivitySpinBounce{kAdded, "SoundCommon_Bounce"};
const AssetUri A::EggNest2Appear{kAdded, "SoundElement_AppearNest2"};
// Wood, coin, gem: the order of the currencies' numbers, so a currency cast to its number is the
// index. ResIncLargeUri and ResCostUri keep the same order, and the three have to change together.
const std::array<AssetUri, 3> A::ResIncSmallUri =
    Uris<3>("Ui", {"se_event_collect_wood_s", "se_event_collect_coin_s", "se_event_collect_gem_s"});
const std::array<AssetUri, 3> A::ResIncLargeUri =
    Uris<3>("Ui", {"se_event_collect_wood_m", "se_event_collect_coin_m", "se_event_collect_gem_m"});
// The last entry is the same asset as LevelBuyReward, so replacing that asset is heard in both
// places.
const std::array<AssetUri, 3> A::ResCostUri =
    Uris<3>(kAdded, {"SoundCommon_CostWood", "SoundCommon_CostCoin", "SoundCommon_CostDiamond"});
const AssetUri A::LevelCostUserPower{kAdded, "SoundLevel_ChaliceCost"};
const AssetUri A::ChallengeLevelDoubleNpc{kAdded, "SoundCommon_DoubleNPC"};
const AssetUri A::RainingCloud{kAdded, "SoundCommon_RainCloud"};
const AssetUri A::EnterCampAudio{kAdded, "SoundCamp_Entrance1"};
const AssetUri A::BuySuccessUri{kAdded, "SoundCommon_BuySuccess"};

const AssetUri A::Bg::CampMusic1{"Music2021", "MusicCamp_Background3"};
const AssetUri A::Bg::CampMusic2{"Music2021", "MusicCamp_Background2"};
const AssetUri A::Bg::CampMusic3{"Music", "m_yingdi"};
const AssetUri A::Bg::LevelListUri{"Music2021", "MusicLevel_Background"};

// Home, Level, Npc and World from here on are classes nested in Configure::Audio and separate from
// the Configure classes of the same names above.
const AssetUri A::Home::DailyTradeCollectUri{"Jingle", "m_p_exchange_fly_flash"};
const AssetUri A::Home::MissionCompleteUri{"Jingle", "m_p_mission_complete"};
const AssetUri A::Home::MissionProgressUri{kAdded, "SoundCommon_QuestProgress"};
const AssetUri A::Home::MissionStarDropUri{kAdded, "SoundCommon_StarDropDown"};
const AssetUri A::Home::NewNpcDialogUri{"Jingle", "m_p_elve_appear"};
const AssetUri A::Home::TalkDialogSwitch{"Ui", "se_ui_click_dialog"};
const AssetUri A::Home::UnlockChainItemQ12{"Ui", "se_event_unlock_tujian"};
const AssetUri A::Home::UnlockChainItemQ34{kAdded, "SoundCommon_UnlockTujian2"};
const AssetUri A::Home::UnlockChainItemQ56{kAdded, "SoundCommon_UnlockTujian3"};

const AssetUri A::Level::SweepReward{"Jingle", "m_p_exchange_reward"};
const AssetUri A::Level::GainLevelGoalObject{"Event", "SoundLevel_MakeGoalObject"};
const AssetUri A::Level::LevelEntrance{"Jingle", "m_p_chapter_into"};
const AssetUri A::Level::LevelFinish{"Jingle", "m_p_chapter_complete"};
const AssetUri A::Level::LevelDefeat{"Ui_2021/ui_notif", "SoundLevel_Defeat"};
const AssetUri A::Level::ChallengeFail{"Jingle", "m_p_chapter_defeated"};
const AssetUri A::Level::TimeNotify{kAdded, "SoundLevel_TimeNotify"};
const AssetUri A::Level::BuyTime{"Ui", "se_ui_notif_time"};
const AssetUri A::Level::GetlockLevelChest{"Ui", "se_ui_treasure_reward"};

const AssetUri A::Monopoly::Dice{"Monopoly", "monopoly_dice"};
// The same asset as the coin entry of ResIncLargeUri, but set on its own.
const AssetUri A::Pass::ClaimMission{"Ui", "se_event_collect_coin_m"};

const AssetUri A::Npc::AppearNormal{"Event", "SoundNpc_AppearNormal"};
const AssetUri A::Npc::AppearHigh{"Event", "SoundNpc_AppearHigh_V2"};
const AssetUri A::Npc::AppearEpic{"Event", "SoundNpc_AppearEpic_V2"};
const AssetUri A::Npc::PutCarryDown{"Event", "SoundCommon_PutDown"};
const AssetUri A::Npc::EnemyAppear{"Event", "SoundNpc_AppearOgre"};
const AssetUri A::Npc::EnemyDie{"Battle", "SoundCommon_OgreDead"};
const AssetUri A::Npc::EnemyPolluteStone{"Battle", "SoundCommon_Chant"};
const AssetUri A::Npc::EnemyPolluteStoneDone{"Battle", "SoundCommon_IntoDeadLand"};
const AssetUri A::Npc::EnemyPolluteStoneDoneRandom{"Battle", "SoundCommon_OgreLaugh"};
const AssetUri A::Npc::EnemyAttackElement{"Battle", "SoundCommon_AttackLand"};
const AssetUri A::Npc::EnemyAttackElementHit{"Battle", "SoundCommon_AttackObject"};
const AssetUri A::Npc::AttackFire{"Battle", "SoundCommon_AttackFire"};
const AssetUri A::Npc::HitFire{"Battle", "SoundCommon_HitFire"};

const AssetUri A::World::FocusUri{"Ui", "se_ui_click_1"};
const AssetUri A::World::FloatingClickUri{"Ui", "se_ui_click_1"};
const AssetUri A::World::CallNpcUri{"Ui", "SoundCommon_TapDouble"};
const AssetUri A::World::ElementSellUri{"Ui", "se_ui_notif_sell"};
const AssetUri A::World::ElementDeleteUri{"Event", "SoundCommon_Delete"};
const AssetUri A::World::FissionUri{"Ui", "se_event_produce_general"};
const AssetUri A::World::AutoFissionUri{"Ui", "se_event_produce_auto"};
const AssetUri A::World::OrbCreateUri{"Ui", "se_event_produce_auto"};
const AssetUri A::World::NpcCollectUri{"Ui", "se_event_collect"};
const AssetUri A::World::NpcBuildUri{"Ui", "se_event_construction"};
const AssetUri A::World::DeadUnlockUri{"Ui", "se_event_unlock_sidi"};
const AssetUri A::World::FogUnlockUri{"Ui", "se_event_unlock_miwu_melody"};
const AssetUri A::World::StoneUnlockUri{"Ui", "se_event_unlock_miwu"};
const AssetUri A::World::OrbClickUri{"Ui", "se_ui_click_ball"};
const AssetUri A::World::OpenChestUri{"Ui", "se_ui_treasure_open"};
const AssetUri A::World::AllNpcSleepUri{"Ui", "se_event_elve_rest_notif"};
const AssetUri A::World::NpcHouseActUri{"Ui", "se_event_popup_elve_move"};
const AssetUri A::World::JarOpenUri{"Ui_2021/ui_click", "SoundElement_TapJar"};
const AssetUri A::World::MissionKeyFlyUri{"Ui", "se_event_unlock_mofabang"};
// Index 0 is the sound of level 1, so a level counted from 1 needs 1 taken off.
const std::array<AssetUri, 4> A::World::MergeProduceUri{{{"Ui", "se_event_produce_lv1"},
                                                         {"Jingle", "m_p_produce_lv2"},
                                                         {"Jingle", "m_p_produce_lv3"},
                                                         {"Jingle", "m_p_produce_lv4"}}};
// The first entry is an empty address, which keeps the index in step: index 1 is m_p_combo_2 and
// index 3 is m_p_combo_4. A reader has to expect the address without an asset at index 0, and an
// index above 3 is outside the array.
const std::array<AssetUri, 4> A::World::MergeComboUri{
    {AssetUri(), {"Jingle", "m_p_combo_2"}, {"Jingle", "m_p_combo_3"}, {"Jingle", "m_p_combo_4"}}};
const AssetUri A::World::BlessingCreateSingleUri{"Ui", "se_event_heal_s"};
const AssetUri A::World::BlessingCreateManyUri{"Ui", "se_event_heal_m"};
// All five entries are the same sound, so the index makes no audible difference, but it still has
// to be from 0 to 4.
const std::array<AssetUri, 5> A::World::BlessingFillUri = Uris<5>(
    "Ui",
    {"se_event_heal_sidi", "se_event_heal_sidi", "se_event_heal_sidi", "se_event_heal_sidi", "se_event_heal_sidi"});
const AssetUri A::World::ElementUpUri{"Jingle", "m_p_building_lvup"};
const AssetUri A::World::ElementClickMoveUri{"Ui", "se_ui_drag_set"};

}  // namespace torv::design_data
