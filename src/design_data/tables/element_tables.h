#pragma once
/// Rows of the design tables: elements, NPCs, merge chains, boxes, jars, fog and land rules.
/// Fields carry the column names; `Data` holds the rows by id in file order, `Get` one row or null.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design_data/tables/config_column.h"
#include "design_data/tables/table_enums.h"

namespace torv::design_data {

/// "element": one row per board element: producers, boxes, jars, houses and build sites, currency sources, eggs,
/// blessings and the rest.
struct ConfElement : ConfigRow<ConfElement> {
    static constexpr std::string_view kKey = "element";
    static std::span<const Column<ConfElement>> Columns();

    std::int32_t ID = 0;
    design_data::ElementType Type{};
    std::vector<std::int32_t> EventID;
    bool isEventRemain = false;
    std::int32_t Chain = 0;
    std::string Name;
    std::string Des;
    std::int32_t LevelID = 0;
    std::string Level;
    std::int32_t QualityID = 0;
    std::string Quality;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t Param = 0;
    std::int32_t GemPurchase = 0;
    std::int32_t CoinSale = 0;
    bool CoinSalePrompt = false;
    bool UsePrompt = false;
    bool TipArrow = false;
    std::int32_t TipType = 0;
    std::string AssetPack;
    std::string Icon;
    std::string OwnEffect;
    std::string AppearEffect;
    std::string AppearSound;
    bool EffectDisplay = false;
    bool isMerge = false;
    std::vector<std::optional<ConfigIdCount>> MergeProduct;
    std::vector<std::optional<ConfigProbCount>> MergeByProductProb;
    std::vector<std::optional<ConfigProbCount>> MergeLevelProductProb;
    std::int32_t MergeJar = 0;
    std::int32_t MergePoint = 0;
    bool isMove = false;
    bool isCollect = false;
    bool isCollectRequiredDead = false;
    bool isCollectStopInCamp = false;
    bool isCollectPriority = false;
    std::int32_t CollectProduct = 0;
    std::int32_t CollectTimeMin = 0;
    std::int32_t CollectTimeMax = 0;
    std::int32_t CollectProductLimit = 0;
    std::int32_t CollectNpcLimit = 0;
    std::int32_t CollectNeedValue = 0;
    std::int32_t CollectChangeCount = 0;
    float CollectChangeRate = 0;
    std::int32_t CollectChangeID = 0;
    bool isAttackNPC = false;
    bool isAttackEnemy = false;
    std::string AttackEffect;
    std::string AttackSound;
    std::int32_t AttackProduct = 0;
    std::int32_t AttackProductNumMin = 0;
    std::int32_t AttackProductNumMax = 0;
    std::int32_t AttackNeedValue = 0;
    bool isClick = false;
    std::string ClickableEffect;
    std::string ClickEffect;
    std::string ClickSound;
    std::int32_t ClickProduct = 0;
    std::int32_t ClickProductNumMin = 0;
    std::int32_t ClickProductNumMax = 0;
    std::vector<std::optional<ConfigIdCount>> ClickProductList;
    std::int32_t ClickByProduct = 0;
    std::int32_t ClickByProductCountMin = 0;
    std::int32_t ClickByProductCountMax = 0;
    std::int32_t ClickCountMin = 0;
    std::int32_t ClickCountMax = 0;
    std::int32_t ClickResumeTimeMin = 0;
    std::int32_t ClickResumeTimeMax = 0;
    design_data::ClickChangeType ClickChangeType{};
    std::int32_t ClickChangeCountMin = 0;
    std::int32_t ClickChangeCountMax = 0;
    float ClickChangeRate = 0;
    std::int32_t ClickChangeID = 0;
    bool isAutoProduct = false;
    bool isAutoOnDead = false;
    std::string AutoProductEffect;
    std::string AutoProductSound;
    std::int32_t AutoProduct = 0;
    std::int32_t AutoProductNumMin = 0;
    std::int32_t AutoProductNumMax = 0;
    std::int32_t AutoProductLimit = 0;
    std::int32_t AutoProductRange = 0;
    std::int32_t AutoProductTimeMin = 0;
    std::int32_t AutoProductTimeMax = 0;
    design_data::AutoProductType AutoProductType{};
    std::int32_t AutoProductTotalChangeNum = 0;
    float AutoProductChangeRate = 0;
    std::int32_t AutoProductNextID = 0;
    bool isAutoChange = false;
    std::vector<std::optional<ConfigIdCount>> AutoChangeNextProbID;
    std::int32_t AutoChangeTimeMin = 0;
    std::int32_t AutoChangeTimeMax = 0;
};

/// "elementproduct": a random product pool: an id used wherever an element id may stand as a product (tap, collection,
/// automatic and box products).
struct ConfELementProduct : ConfigRow<ConfELementProduct> {
    static constexpr std::string_view kKey = "elementproduct";
    static std::span<const Column<ConfELementProduct>> Columns();

    std::int32_t ID = 0;
    design_data::ElementProductType Type{};
    std::int32_t DefaultProduct = 0;
    std::int32_t Product1 = 0;
    float ProductChance1 = 0;
    std::int32_t Product2 = 0;
    float ProductChance2 = 0;
    std::int32_t Product3 = 0;
    float ProductChance3 = 0;
    std::int32_t Product4 = 0;
    float ProductChance4 = 0;
    std::int32_t Product5 = 0;
    float ProductChance5 = 0;
};

/// "elementjar": a jar that a merge can leave on the board: it holds one element, which the player can buy for gems
/// until the jar's countdown runs out; then the jar disappears.
struct ConfElementJar : ConfigRow<ConfElementJar> {
    static constexpr std::string_view kKey = "elementjar";
    static std::span<const Column<ConfElementJar>> Columns();

    std::int32_t ID = 0;
    std::int32_t ElementID = 0;
    std::int32_t ContainElementID = 0;
    float ContainElementScale = 0;
    bool CampUse = false;
    std::int32_t CampPriceFirst = 0;
    std::int32_t CampTimeFirst = 0;
    std::int32_t CampPrice = 0;
    std::int32_t CampTime = 0;
    float CampProb = 0;
    bool EventUse = false;
    std::int32_t EventPrice = 0;
    std::int32_t EventTime = 0;
    float EventProb = 0;
};

/// "elementbox": boxes and chests: an element that opens (for gems, for a purchase or when a quest is done) and
/// releases products; a box with a time limit that is not opened in time turns into another box.
struct ConfElementBox : ConfigRow<ConfElementBox> {
    static constexpr std::string_view kKey = "elementbox";
    static std::span<const Column<ConfElementBox>> Columns();

    std::int32_t ID = 0;
    std::int32_t ElementID = 0;
    design_data::BoxType Type{};
    std::int32_t ChargeId = 0;
    std::int32_t Price = 0;
    std::int32_t Quest = 0;
    std::int32_t Time = 0;
    std::int32_t MergeTo = 0;
    std::int32_t TurnTo = 0;
    bool isOrb = false;
    std::int32_t OrbNum = 0;
    std::int32_t Product = 0;
    std::int32_t ProductNumMin = 0;
    std::int32_t ProductNumMax = 0;
    std::vector<std::optional<ConfigIdCount>> ProductList;
    std::int32_t ByProduct1 = 0;
    std::int32_t ByProductCountMin1 = 0;
    std::int32_t ByProductCountMax1 = 0;
    std::int32_t ByProduct2 = 0;
    std::int32_t ByProductCountMin2 = 0;
    std::int32_t ByProductCountMax2 = 0;
};

/// "elementup": upgradeable elements, keyed by the element's own id: paid with gems or filled with upgrade points, then
/// replaced by the goal element.
struct ConfElementUp : ConfigRow<ConfElementUp> {
    static constexpr std::string_view kKey = "elementup";
    static std::span<const Column<ConfElementUp>> Columns();

    std::int32_t ID = 0;
    design_data::ElementUpType Type{};
    std::int32_t Cost = 0;
    std::int32_t Goal = 0;
    design_data::RewardType RewardType{};
    std::vector<std::optional<ConfigIdCount>> Reward;
    std::string Effect1;
    std::string Effect2;
};

/// "elementchain": a merge chain.
struct ConfELementChain : ConfigRow<ConfELementChain> {
    static constexpr std::string_view kKey = "elementchain";
    static std::span<const Column<ConfELementChain>> Columns();

    std::int32_t ID = 0;
    std::string Name;
    std::vector<std::int32_t> Item;
};

/// "npc": NPC creatures: dragons and the other workers, and enemies.
struct ConfNpc : ConfigRow<ConfNpc> {
    static constexpr std::string_view kKey = "npc";
    static std::span<const Column<ConfNpc>> Columns();

    std::int32_t ID = 0;
    design_data::NpcType Type{};
    std::int32_t Chain = 0;
    std::string Name;
    std::string Des;
    std::int32_t LevelID = 0;
    std::string Level;
    std::int32_t QualityID = 0;
    std::string Quality;
    std::int32_t GemPurchase = 0;
    std::int32_t CoinSale = 0;
    std::string AssetPack;
    float ABUIScale = 0;
    std::string Effect1;
    std::string Effect2;
    std::string Effect3;
    std::string AppearEffect;
    std::int32_t Power = 0;
    std::int32_t Endurance = 0;
    std::int32_t Attack = 0;
    float AttackSpeed = 0;
    float AttackJudgeScale = 0;
    std::vector<float> AttackRank;
    float BaseSpeed = 0;
    float CarrySpeed = 0;
    float MoveSpeed = 0;
    float WorkJudgeScale = 0;
    float BuildSpeed = 0;
    float CollectSpeed = 0;
    bool isMerge = false;
    design_data::MergeType MergeType{};
    std::optional<ConfigIdCount> MergeProduct;
    std::int32_t MergeJar = 0;
    std::int32_t MergePoint = 0;
    bool isAttackNPC = false;
    std::int32_t AttackProduct = 0;
    std::int32_t AttackProductNumMin = 0;
    std::int32_t AttackProductNumMax = 0;
    std::optional<ConfigIdCount> AttackProductList;
    std::int32_t AttackNeedValue = 0;
};

/// "npcbook": tabs of the NPC collection book.
struct ConfNpcBook : ConfigRow<ConfNpcBook> {
    static constexpr std::string_view kKey = "npcbook";
    static std::span<const Column<ConfNpcBook>> Columns();

    std::int32_t ID = 0;
    std::int32_t TabDisplay = 0;
    std::string TabIcon;
    std::int32_t TabIconID = 0;
    std::int32_t TabOrder = 0;
    std::string Name;
    std::vector<std::int32_t> Npc;
};

/// "fog": fog chunks of the camp map.
struct ConfFog : ConfigRow<ConfFog> {
    static constexpr std::string_view kKey = "fog";
    static std::span<const Column<ConfFog>> Columns();

    std::int32_t ID = 0;
    std::vector<std::int32_t> ShowPosition;
    std::int32_t UnlockPower = 0;
    bool Charge = false;
    std::int32_t ChargeBundle = 0;
    std::vector<std::int32_t> ShowNext;
};

/// "rulecombo": rewards of merge combos.
struct ConfRuleCombo : ConfigRow<ConfRuleCombo> {
    static constexpr std::string_view kKey = "rulecombo";
    static std::span<const Column<ConfRuleCombo>> Columns();

    std::int32_t ID = 0;
    std::optional<ConfigIdCount> ElementID;
};

/// "rulelandpoints": points for healing dead land.
struct ConfRuleLandPoints : ConfigRow<ConfRuleLandPoints> {
    static constexpr std::string_view kKey = "rulelandpoints";
    static std::span<const Column<ConfRuleLandPoints>> Columns();

    std::int32_t ID = 0;
    std::int32_t HealingLandPoints = 0;
    std::vector<std::int32_t> DeadValue;
};

}  // namespace torv::design_data
