#pragma once
/// The screens' grab-bag: the duration, number, version and level texts they show, the currency
/// icons and colour styles, small text-list codecs, and the display side of the world and the
/// screens: grey and tinted sprites, press, breathing and shake motions, reward icons flying
/// along curves, and effects layered behind or inside a screen.
#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets/asset_uri.h"
#include "core/util/time_helper.h"
#include "engine/core/random.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"

namespace torv {
class Image;
class SpriteRenderer;
}  // namespace torv

namespace torv::design_data {
struct IntSize;
}

namespace torv::core {
class BaseMotion;
class GameEntity;
class ParticleSfx;
enum class CurrencyType : int;
}  // namespace torv::core

namespace torv::ui {

class MiscHelper {
public:
    // --- World changes and the world side -------------------------------------------------------
    /// Each half of the transition: the HUD leaves, then the cover stands, then the world changes.
    static constexpr float kTransitionStep = 0.3f;
    /// The camera's move to a newly gained item.
    static constexpr float kCameraMoveSeconds = 0.5f;

    /// Wood, coin or gem; nothing for any other kind.
    static void ShowCurrencyNotEnoughToast(core::CurrencyType type);
    static void ShowCurrentLimitActionPower();
    /// Music off, input blocked, HUD hidden, cover shown; then `finished`, where the caller loads
    /// the other world. Returns at once.
    static void ReadyForChangeWorld(std::function<void()> finished);
    /// A background taller than `ratioBg` (height over width) is scaled up to fill the screen.
    static void FixedBackgroundScale(const Ref<Node>& background, float ratioBg);
    /// The visual offset of a footprint.
    static glm::vec2 GetOffset(design_data::IntSize size);
    /// Opens the talk of a guide row unless a talk is showing; then `finished` never runs.
    static void DisplayTalk(int talkId, std::function<void()> finished);
    /// The line keys of a talk group, in their order.
    static std::vector<std::string> GetTalkTexts(int talkGroupId);
    // --- Time, numbers and labels ---------------------------------------------------------------
    /// (days, hours, minutes, seconds) of a duration; negative counts as 0.
    static std::array<std::int64_t, 4> GetDate(std::int64_t seconds);
    /// A count-down in its largest units: "Timer_DayHourMin", "Timer_HourMinSec", "Timer_MinSec"
    /// or, below a minute (negative values too), "Timer_Sec".
    static std::string FormatDate(std::int64_t seconds);
    /// A mail's time left: "00m 00s" below a second, else days (text 660) or hours (text 659).
    static std::string FormatMailDate(std::int64_t seconds);
    /// Digits in groups of three from the right, separated by spaces: 1 234 567.
    static std::string FormatNumber(int value);
    /// a x 1,000,000 + b x 1,000 + c as "a.b.c".
    static std::string FormatVersion(int version);
    /// "Level_01" to "Level_17"; empty for any other level.
    static std::string LevelIdToLangKey(int levelId);
    /// The local date and time now.
    static core::DateTime GetTimeNow();
    /// UTC now, in whole seconds since 1970 (rounded).
    static std::int64_t GetNowTimeStamp();
    /// 1970-01-01 plus that many seconds, without a zone.
    static core::DateTime GetDateTimeByTimeStamp(std::int64_t seconds);

    // --- Currencies -----------------------------------------------------------------------------
    /// The currency's icon; none for an unknown currency.
    static const core::AssetUri* GetCurrencyUri(core::CurrencyType type);
    /// The colour style of amounts of that currency; none for an unknown currency.
    static const core::AssetUri* GetCurrencyTextMaterialUri(core::CurrencyType type);

    // --- Text lists -----------------------------------------------------------------------------
    /// The comma-separated integers of a text, skipping items that are blank or no number;
    /// nothing for a blank text.
    static std::optional<std::vector<int>> ParseArray(std::string_view text);
    /// The non-zero values, each followed by a comma except the array's last element.
    static std::string IntArrayToString(const std::vector<int>& values);
    /// The comma-separated items that are not blank; nothing for a blank text.
    static std::optional<std::vector<std::string>> ParseStringArray(std::string_view text);
    static std::optional<std::string> DeParseStringArray(const std::vector<std::string>& items);

    /// `num` chunks of count / num items, the last taking the rest; one chunk when the list is
    /// shorter than `num`.
    template <class T>
    static std::vector<std::vector<T>> SpiltList(const std::vector<T>& list, int num) {
        std::vector<std::vector<T>> chunks;
        if (num <= 0 || static_cast<int>(list.size()) < num) {
            chunks.push_back(list);
            return chunks;
        }
        const std::size_t size = list.size() / static_cast<std::size_t>(num);
        for (int i = 0; i < num; ++i) {
            const auto begin = list.begin() + static_cast<std::ptrdiff_t>(size * static_cast<std::size_t>(i));
            const auto end = i == num - 1 ? list.end() : begin + static_cast<std::ptrdiff_t>(size);
            chunks.emplace_back(begin, end);
        }
        return chunks;
    }
    /// The items in random order: each in turn goes to a uniformly drawn place of the new list.
    template <class T>
    static std::vector<T> RandomSortList(const std::vector<T>& list) {
        std::vector<T> out;
        out.reserve(list.size());
        for (const T& item : list) {
            const int at = Random::Range(0, static_cast<int>(out.size()) + 1);
            out.insert(out.begin() + at, item);
        }
        return out;
    }

    // --- Sprite materials -----------------------------------------------------------------------
    /// The tint's hue, saturation and value.
    static constexpr float HSV_H = 0, HSV_S = 0.3f, HSV_V = 0.8f;
    /// Loads the shared sprite materials once, when play begins.
    static void LoadMaterial();
    static void EnableGray(SpriteRenderer* renderer, bool enabled, std::optional<Color> color = std::nullopt);
    static void EnableHsv(SpriteRenderer* renderer, bool enabled, Color color);
    static void ResetHsv(SpriteRenderer& renderer);
    /// Draws the image in one flat colour, or back in its own.
    static void EnablePure(Image* image, bool enabled, std::optional<Color> color = std::nullopt);

    // --- Motions --------------------------------------------------------------------------------
    /// A bump: to 1.15 of the origin scale and back, 0.15 s each way.
    static void PlayButtonClickActor(const Ref<Node>& node, glm::vec3 originScale = glm::vec3(1));
    /// Grows to `scaleValue` of the origin and back, `time` seconds each way, without end.
    static void PlayBreathe(const Ref<Node>& node, float scaleValue, float time, glm::vec3 originScale = glm::vec3(1));
    /// A shake, half a second's pause, the same shake again; not started.
    static std::shared_ptr<core::BaseMotion> CreateUiShakeMotion();
    /// A quick wag: -30, +30 and back to 0 degrees; not started.
    static std::shared_ptr<core::BaseMotion> CreateUiQuickShakeMotion();

    // --- Icon flights ---------------------------------------------------------------------------
    /// Seconds of random spread on every flight's duration.
    static constexpr float kFlightSpread = 0.2f;
    /// `count` icons fly at once from `begin` to `end` (world points), each on its own random curve.
    static void PlayFlyItemsWithDifferentBezierControl(const Ref<Node>& parent, const core::AssetUri& flyItem,
                                                       glm::vec2 begin, glm::vec2 end, float duration, int count,
                                                       std::function<void()> singleItemFinished,
                                                       std::function<void()> finished,
                                                       const core::AssetUri* displayActorUri, float scale);
    /// The same on one shared random curve, each icon showing `flyIcon`.
    static void PlayFlyItemsWithSameBezierControl(const Ref<Node>& parent, const core::AssetUri& flyItem,
                                                  glm::vec2 begin, glm::vec2 end, float duration, int count,
                                                  std::function<void()> finished, const core::IAssetUri* flyIcon,
                                                  float scale, float flyInterval);

    // --- Effects in screens ---------------------------------------------------------------------
    /// Plays an effect behind the parent's content: the parent moves `gap` orders up and the effect
    /// lands 1 above the parent's old order.
    static std::shared_ptr<core::ParticleSfx> PlayParticleSfxBack(const Ref<Node>& parent, const core::AssetUri& sfx,
                                                                  bool isLoop, int gap,
                                                                  std::optional<glm::vec2> position = std::nullopt,
                                                                  std::function<void()> finished = {});
    /// The same, with the effect 10 orders above the parent's old order.
    static std::shared_ptr<core::ParticleSfx> PlayParticleSfxMid(const Ref<Node>& parent, const core::AssetUri& sfx,
                                                                 bool isLoop, int gap,
                                                                 std::optional<glm::vec2> position = std::nullopt,
                                                                 std::function<void()> finished = {});

    /// A one-shot effect on a world object, loaded over frames and drawn just below it.
    static void PlayWorldItemSfx(const core::GameEntity* entity, const core::AssetUri& sfx);

private:
    static std::shared_ptr<core::ParticleSfx> PlayParticleSfxLayered(const Ref<Node>& parent, const core::AssetUri& sfx,
                                                                     bool isLoop, int gap, int above,
                                                                     std::optional<glm::vec2> position,
                                                                     std::function<void()> finished);
};

}  // namespace torv::ui
