#pragma once
/// The constants the game carries in its code rather than in the design tables: the design
/// window, the save files, camera limits, the addresses of sounds, effects, icons, fonts and map
/// pieces, and a few small rule tables. Addresses are lower-cased when made. Only the two camera
/// flags change after start-up; the service identifiers come from the settings file.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/assets/asset_uri.h"
#include "engine/scene/ref.h"

namespace torv {
class Node;
}
namespace torv::core {
enum class CurrencyType : int;
}
namespace torv::player {
enum class TalentType : std::uint8_t;
}

namespace torv::design_data {

using core::AssetUri;

/// An 8-bit colour (red, green, blue, alpha).
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
};

/// A footprint or tile (x, y) in whole tiles.
struct IntSize {
    int x = 0, y = 0;
    friend auto operator<=>(const IntSize&, const IntSize&) = default;
};

class Configure {
public:
    static inline bool IsWidthMatchForCameraMove = true;
    static inline bool IsWidthDevice = true;

    /// The scene object "Canvas" and its child "UI", looked up at the first call; a missing one
    /// throws MissingError.
    static Ref<Node> CanvasRoot();
    static Ref<Node> UIRoot();

    static constexpr float WindowWidth = 720, WindowHeight = 1280;
    static constexpr float WindowLeft = -360, WindowRight = 360;
    static constexpr float WindowTop = 640, WindowBottom = -640;
    static inline const glm::vec2 WindowSize{720, 1280};

    /// The persistent data folder and the save files in it, worked out at the first call.
    static const std::string& ArchiveDir();
    static const std::string& ArchiveFilePath();
    static const std::string& ArchiveFileTempPath();
    static const std::string& LevelArchiveFilePath();
    static const std::string& ArchiveMailToDir();
    static const std::string& ArchiveLastFilePath();
    static const std::string& UserStatusDataFileDir();
    static const std::string& UserStatusDataFileBackupDir();

    static constexpr float AutoArchiveTime = 300;  // seconds between automatic saves
    static constexpr float MinArchiveTime = 30;    // least spacing of automatic saves
    /// What a tile search answers when it found no tile.
    static constexpr IntSize InvalidTileIndex{-1, -1};
    static constexpr std::string_view Platform = "android";
    /// The sorting order of items flying across the screen.
    static constexpr int FlyItemSortInOrder = 20000;

    struct Camera {
        static constexpr float ReferenceCampCameraScale = 1.0f;
        static constexpr float PreferCampCameraScale = 0.6f;
        static constexpr float MinWorldCameraScale = 0.16f;
        static constexpr float MaxWorldCameraScale = 2.13f;
        static constexpr float WorldCameraEdgeMovePercent = 0.1f;
        static constexpr float WorldCameraEdgeMoveSpeed = 5.0f;
        static constexpr float WorldCameraBounceTileWidth = 10.0f;
        static constexpr float WorldCameraInertialDeceleration = 0.01f;
        static constexpr float WorldCameraMaxBounceAcceleration = 500.0f;
        static constexpr float WorldCameraInertialTime = 0.3f;
    };

    /// Identifiers of outside services: settings of the build, read by `Load`.
    struct ID {
        static inline std::string IOSAppStoreUrl;
        static inline std::string IOSAppStoreID;
        static inline std::string ProductionID;
        static inline std::string AppUrl;
        static inline std::string GoogleClientID;
        static inline std::string AttributionDevKey;
        static inline std::string FeedBackMailUrl;
        static inline std::string PrivatePolicyUrl;
        /// The app's package identifier, as the game server and the stores know it.
        static inline std::string PackageID;
        /// Protects the cloud copy of the save and the player's error report (four lower-case letters).
        static inline std::string ArchivePassword;
        /// The address the debug log server listens on; empty keeps it to this machine.
        static inline std::string LogServerAddress;

        /// The settings file shipped beside the program.
        static std::filesystem::path DefaultsFile();
        /// The data folder's copy, which overrides the shipped values key by key.
        static constexpr const char* kOverrideFileName = "services.txt";
        /// Reads `key=value` files in order, later ones overriding earlier ones; a missing file
        /// is skipped. Returns an error text, empty when every value is usable (`ProductionID`
        /// must be 24 lower-case hex digits).
        static std::string Load(std::span<const std::filesystem::path> files);
    };

    struct FaceBook {
        static inline std::string URL;  // a setting, read with those of ID
    };

    struct DailyReward {
        static constexpr int Round = 14;
    };
    struct AD {
        static constexpr int CheckReadyInterval = 5;  // seconds between polls of rewarded-ad readiness
    };
    struct Pass {
        static constexpr int DailytaskMaxCount = 3;
        static constexpr int DailytaskUnbuyCount = 2;
        static constexpr int SeasontaskUnlockDayInterval = 7;
        static constexpr int SeasontaskDefaultCount = 9;
        static constexpr int SeasontaskUnlockPerRound = 9;
    };
    struct Level {
        static constexpr int MaxChallengeCount = 3;
        static constexpr int ChallengeCountdown = 3;
        static constexpr int SubMissionCount = 3;
        static constexpr int NoStarLevelCount = 3;
        static const AssetUri ChallengeDetailBg;
        static const AssetUri ChallengeLevel;
        static const AssetUri UserPowerIcon;
    };

    struct Npc {
        static constexpr int NpcNameBeginIndex = 1;
        static constexpr int NpcNameEndIndex = 124;
        static constexpr float NpcAiInterval = 0.25f;
        enum class TalkType : std::uint8_t { New = 0, Work = 1, WorkForce = 2, Wandering = 3 };

        /// ("npc/<name>", name): an NPC's template, in a folder named after it.
        static AssetUri GetNpcTemplate(std::string_view name);
        /// "Npc_DisplayName_0001" to "Npc_DisplayName_0124", drawn uniformly.
        static std::string GetRandomNameKey();
    };

    struct Home {
        static constexpr int LevelChestMaxCount = 3;
        static constexpr int DailyChestBeginIndex = 1;
        static constexpr int DailyChestEndIndex = 49;
        static constexpr int FloatingAdProb = 0;
        static constexpr int FloatingAdElementId = 9000001;
        static constexpr int DailyChargeCycleDays = 28;
        static constexpr std::string_view Multiply = "x";

        static const glm::vec2 DailyTaskShipSize;
        static const std::vector<float> DailyTaskWorldOffset;
        static const glm::vec3 DailyTradeWorldPos;
        static const glm::vec3 DailyChestWorldPos;
        static const AssetUri TabNormalUri, TabFocusUri;
        static const AssetUri DailyTradeCollectBg;
        static const AssetUri BookTabLock;
        static const AssetUri ToastBackground;
        /// Talents whose bonus is added rather than multiplied.
        static const std::vector<player::TalentType> TalentAddTypeList;
        /// Daily chest element id to its charging effect.
        static const std::map<int, AssetUri> DailyChestCoolSfx;
    };

    struct Map {
        static constexpr std::string_view CampMapName = "Map_0000";
        static const AssetUri DailyChestBox1Uri;
        static const AssetUri DailyChestBox2Uri;
        /// ("map/element", model): the model of a map element.
        static AssetUri GetMapElementModel(std::string_view model);
        /// ("atlas/element", res): the sprite of a map element.
        static AssetUri GetMapElementRes(std::string_view res);
    };

    struct Mail {
        static const AssetUri ReadIcon, UnReadIcon, UnknownItemIcon;
    };

    struct Guide {
        static const AssetUri DailyTradeOwlIcon;
        /// ("sfx/guide", name): a tutorial effect.
        static AssetUri GetEffGuideTarget(std::string_view name);
    };

    /// Keys of the NPC speech bubbles.
    struct NpcTalk {
        static const std::array<std::string_view, 5> BornTalks;
        static const std::array<std::string_view, 5> WorkTalks;
        static const std::array<std::string_view, 5> IdleTalks;
    };

    struct Floating {
        /// Floating-bubble id to its template.
        static const std::map<int, AssetUri> FloatingDictionary;
    };

    /// A merge-combo praise: the text key and the class of the world text screen that shows it.
    struct ComboText {
        std::string_view key;
        std::string_view screenClass;
    };

    struct World {
        static constexpr int ElementOrbId = 1990000;
        static const std::vector<AssetUri> WorldStone;
        static const std::vector<AssetUri> WorldFogs;
        /// Currency to the element id of its pile; -1 for none.
        static const std::map<core::CurrencyType, int> ElementPileId;
        struct PaidFog {
            int backgroundIndex;
            glm::vec2 effectPosition;
        };
        /// A fog index is a paid chunk exactly when it is a key here.
        static const std::map<int, PaidFog> FogPaidInfo;
        static const AssetUri BaseElementUri;
        /// Row = combo count - 1, clamped to 0..4; the reader picks one pair of the row.
        static const std::array<std::vector<ComboText>, 5> ComboTestAndUIPairs;
        static const std::vector<AssetUri> StoneListUri;
        static const std::vector<AssetUri> StonePaidListUri;
        /// Footprint (the tile key of width, height) to the offset of the tap panel.
        static const std::map<std::int32_t, glm::vec2> ElementTapUiOffset;
        static const glm::vec4 ElementPinColor;
        /// Tints of land tiles by their state.
        static const std::array<glm::vec4, 6> DeadStoneColor;
        static const glm::vec4 FogColor;
    };

    struct Common {
        static constexpr float ElementMoveDuration = 0.3f;
        static constexpr float ElementAppearDuration = 1.2f;
        static constexpr Color32 QualityEffectColor4{255, 251, 103, 255};
        static constexpr Color32 QualityEffectColor5{255, 223, 91, 255};
        static constexpr Color32 QualityEffectColor6{255, 207, 91, 255};
        static const AssetUri CoinIconUri, WoodIconUri, GemIconUri;
        static const AssetUri CoinTextMaterial, WoodTextMaterial, GemTextMaterial;
        static const std::vector<AssetUri> GemIconUriList;
        static inline const glm::vec4 CurrencyEnoughColor{1, 1, 1, 1};
        static inline const glm::vec4 CurrencyNotEnoughColor{1, 0, 0, 1};
        static const AssetUri AdIconUri;
        static const AssetUri MainBar1U1, MainBar1U2;
        static const AssetUri AshcanUri;
        static const AssetUri EventDiceNormal, EventDiceSpecial;

        struct Button {
            static const AssetUri GreenButton3, OrangeButton3, RedButton3, GreenButton1, GrayButton1, PurpleButton1;
        };
        /// Fonts by quality 0 to 6; 0 and 1 share one.
        struct Font {
            static const std::array<AssetUri, 7> QualityFontColorMaterial;
            static const std::array<AssetUri, 7> QualityFontColorWithUnderlayMaterial;
        };
    };

    struct Effect {
        /// (path, name).
        static AssetUri GetElementEffect(std::string_view path, std::string_view name);

        /// Effect names, not addresses.
        struct Element {
            static constexpr std::string_view JarUriName = "eff_element_jar";
            static constexpr std::string_view JarUri2X1Name = "element_magic_bottle2_1";
            static constexpr std::string_view JarUri1X2Name = "element_magic_bottle1_2";
            static constexpr std::string_view JarUri2X2Name = "element_magic_bottle22_21";
        };
        struct World {
            /// By the background index of a paid fog chunk.
            static const std::array<AssetUri, 4> PaidMistUri;
            static const std::array<AssetUri, 8> CoinProduceUri;
            static const std::array<AssetUri, 8> WoodProduceUri;
            static const std::map<core::CurrencyType, std::array<AssetUri, 8>> CurrencyProduceUri;
            /// By loot-orb quality: Normal, Level1, Level2, Level3.
            static const std::array<AssetUri, 4> OrbLevelUri;
            static const std::map<int, AssetUri> StarAppearUris;
            static const std::map<IntSize, AssetUri> GemBoxLockSfx;
            static const std::map<IntSize, AssetUri> GemBoxUnlockSfx;
        };
        struct Home {
            /// In currency order: wood, coin, gem.
            static const std::array<AssetUri, 3> ResUri;
            static const std::array<AssetUri, 4> PiggyBankUris;
            static const std::array<AssetUri, 2> PiggyBoxSfx;
            static const std::array<AssetUri, 3> PaidChunkSfx;
        };
    };

    /// The map editor's tile brushes.
    struct MapEditor {
        /// By land type name: None, NormalLand, SuperDeadLand.
        static const std::vector<std::pair<std::string_view, glm::vec4>> StoneTypeColor;
        /// By tile style name, "MapEditor/Tile/<style>".
        static const std::vector<std::pair<std::string_view, std::string>> StoneStylePic;
        static const std::array<std::string_view, 21> BrushDisplayStoneStyleList;
    };

    struct IAP {
        /// Gem pictures, largest first.
        static const std::array<AssetUri, 5> GemUriList;
    };

    /// Sound addresses: the folder is the sound-event folder, the name the event.
    struct Audio {
        static const AssetUri ClickUri, MapListLandingUri, DialogOpenCommonUri, UIOpenChainUri, UIOpenBookUri,
            DialogCloseCommonUri, DialogOpenShopUri, DialogOpenIapUri, TabSwitchUri, TalkUIShowUri, GuideHeadUpShowUri,
            SwitchOpenButton, SwitchCloseButton, Merge, PointElement, LevelFreeNormalReward, LevelFreeRareReward,
            LevelBuyReward, LevelFreeLevelChest, UnlockLevelChest, AllLandHealed, LevelNewHighScore, WarningToast,
            SuccessToast, NormalToast, BlessingStuff, UpgradeBuilding, ShopUnlock, UnlockFogByMagicWand,
            BlessingWellFire, EventPointProgress, EventPointProgressFull, LevelClockFly, CountDown, CountDownFinal,
            ActivitySpin, ActivitySpinEnd, ActivitySpinBounce, EggNest2Appear, LevelCostUserPower,
            ChallengeLevelDoubleNpc, RainingCloud, EnterCampAudio, BuySuccessUri;
        static const std::array<AssetUri, 2> DialogOpenSlimUris;
        static const std::array<AssetUri, 3> LevelEarnStars;
        /// In currency order: wood, coin, gem.
        static const std::array<AssetUri, 3> ResIncSmallUri, ResIncLargeUri, ResCostUri;

        struct Bg {
            static const AssetUri CampMusic1, CampMusic2, CampMusic3, LevelListUri;
        };
        struct Home {
            static const AssetUri DailyTradeCollectUri, MissionCompleteUri, MissionProgressUri, MissionStarDropUri,
                NewNpcDialogUri, TalkDialogSwitch, UnlockChainItemQ12, UnlockChainItemQ34, UnlockChainItemQ56;
        };
        struct Level {
            static const AssetUri SweepReward, GainLevelGoalObject, LevelEntrance, LevelFinish, LevelDefeat,
                ChallengeFail, TimeNotify, BuyTime, GetlockLevelChest;
        };
        struct Monopoly {
            static const AssetUri Dice;
        };
        struct Pass {
            static const AssetUri ClaimMission;
        };
        struct Npc {
            static const AssetUri AppearNormal, AppearHigh, AppearEpic, PutCarryDown, EnemyAppear, EnemyDie,
                EnemyPolluteStone, EnemyPolluteStoneDone, EnemyPolluteStoneDoneRandom, EnemyAttackElement,
                EnemyAttackElementHit, AttackFire, HitFire;
        };
        struct World {
            static const AssetUri FocusUri, FloatingClickUri, CallNpcUri, ElementSellUri, ElementDeleteUri, FissionUri,
                AutoFissionUri, OrbCreateUri, NpcCollectUri, NpcBuildUri, DeadUnlockUri, FogUnlockUri, StoneUnlockUri,
                OrbClickUri, OpenChestUri, AllNpcSleepUri, NpcHouseActUri, JarOpenUri, MissionKeyFlyUri,
                BlessingCreateSingleUri, BlessingCreateManyUri, ElementUpUri, ElementClickMoveUri;
            static const std::array<AssetUri, 4> MergeProduceUri;
            /// Slot min(combo - 1, 3); slot 0 is empty, so a combo of 1 plays nothing.
            static const std::array<AssetUri, 4> MergeComboUri;
            static const std::array<AssetUri, 5> BlessingFillUri;
        };
    };
};

}  // namespace torv::design_data
