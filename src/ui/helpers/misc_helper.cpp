/*
 * Formats durations, numbers and comma lists, picks currency looks, and builds the motions, icon
 * flights and layered effects that screens play. Motions are assembled from the small builders at
 * the top and either handed to the motion manager or returned for the caller to start. An icon
 * flight goes through a parallel group: a step creates an icon, raises its order and starts its
 * curve, and the curve's end reports the step done. Effects layered in a screen are placed by
 * shifting the sorting orders of the parent and the effect.
 */
#include "ui/helpers/misc_helper.h"

#include <fmt/format.h>
#include <charconv>
#include <chrono>
#include <cmath>

#include "core/assets/old_asset_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/entity/game_entity.h"
#include "core/framework/group/group_manager.h"
#include "core/framework/motion/motion_manager.h"
#include "core/framework/motion/motions.h"
#include "core/util/string_extension.h"
#include "core/util/time_helper.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/core/clock.h"
#include "engine/render/sprite_renderer.h"
#include "ui/helpers/engine_helper.h"
#include "ui/helpers/ui_helper.h"
#include "world/orb/loot_orb_entity.h"

namespace torv::ui {

using design_data::Configure;
using design_data::Lang;

namespace {

constexpr std::int64_t kSecondsPerMinute = 60, kSecondsPerHour = 3600, kSecondsPerDay = 86400;
constexpr std::int64_t kMinutesPerHour = 60, kHoursPerDay = 24;
constexpr int kVersionMajorStep = 1'000'000, kVersionMinorStep = 1'000;
constexpr int kFirstLevelWithLabel = 1, kLastLevelWithLabel = 17;
/// The mail texts: hours left, days left.
constexpr std::int64_t kMailHoursKey = 659, kMailDaysKey = 660;
constexpr std::string_view kMailExpired = "00m 00s";

/// How amounts of a currency show: its icon and its colour style.
struct CurrencyDisplay {
    const core::AssetUri* icon;
    const core::AssetUri* textMaterial;
};

/// By currency value: wood 0, coin 1, gem 2; null for any other value.
const CurrencyDisplay* DisplayOf(core::CurrencyType type) {
    // The rows must stay in the order of the currency values, since the value itself is the index.
    static const CurrencyDisplay displays[] = {
        {&Configure::Common::WoodIconUri, &Configure::Common::WoodTextMaterial},
        {&Configure::Common::CoinIconUri, &Configure::Common::CoinTextMaterial},
        {&Configure::Common::GemIconUri, &Configure::Common::GemTextMaterial},
    };
    // A negative value wraps to a huge unsigned index, so the one bound check below turns away -1
    // as well as 3.
    const auto index = static_cast<std::size_t>(static_cast<int>(type));
    return index < std::size(displays) ? &displays[index] : nullptr;
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::vector<std::string_view> SplitCommas(std::string_view text) {
    // The pieces are views into the text, so they must not outlive it. A text with n commas gives
    // n + 1 pieces, empty ones included: "a,,b," gives "a", "", "b" and "".
    std::vector<std::string_view> items;
    std::size_t at = 0;
    while (true) {
        const std::size_t comma = text.find(',', at);
        items.push_back(text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
        if (comma == std::string_view::npos) break;
        at = comma + 1;
    }
    return items;
}

// The motions' angles are rotations about the view axis.
glm::quat AboutView(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

using core::MotionPtr;

MotionPtr Scale(float time, glm::vec3 to) {
    return std::make_shared<core::ScaleMotion>(time, to, false);
}
MotionPtr Rotate(float time, float degrees) {
    return std::make_shared<core::RotateMotion>(time, AboutView(degrees));
}
MotionPtr Both(MotionPtr a, MotionPtr b) {
    return std::make_shared<core::ParallelMotion>(std::vector<MotionPtr>{std::move(a), std::move(b)});
}

constexpr float kShakeGrow = 1.3f, kShakeStepSeconds = 0.1f, kShakeSwingSeconds = 0.2f;
constexpr float kShakeFirstAngle = -15, kShakeSwingAngle = 30, kShakePauseSeconds = 0.5f;

/// One shake: grow and tilt, three swings, settle.
std::vector<MotionPtr> Shake() {
    // The angles are targets, not increments, so the tilt runs -15, 30, -30, 30 and back to 0.
    // With 0.1 s at each end and three swings of 0.2 s, a shake lasts 0.8 s.
    return {Both(Scale(kShakeStepSeconds, {kShakeGrow, kShakeGrow, 1}), Rotate(kShakeStepSeconds, kShakeFirstAngle)),
            Rotate(kShakeSwingSeconds, kShakeSwingAngle), Rotate(kShakeSwingSeconds, -kShakeSwingAngle),
            Rotate(kShakeSwingSeconds, kShakeSwingAngle),
            Both(Scale(kShakeStepSeconds, {1, 1, 1}), Rotate(kShakeStepSeconds, 0))};
}

constexpr float kClickGrow = 1.15f, kClickSeconds = 0.15f;
/// The curve's control point lies this far (a whole number in [min, max)) down and to the right of
/// the start, plus a square of spread.
constexpr int kControlDistanceMin = 250, kControlDistanceMax = 350;
constexpr float kControlSpread = 50;

glm::vec2 RandomControl(glm::vec2 start) {
    // Normalised, the direction is about (0.707, -0.707), so a distance of 300 moves the point
    // some 212 along x and -212 along y before the spread of up to 50 on each axis.
    const glm::vec2 direction = glm::normalize(glm::vec2(0.5f, -0.5f));
    const auto distance = static_cast<float>(Random::Range(kControlDistanceMin, kControlDistanceMax));
    return start + direction * distance +
           glm::vec2(Random::Range(-kControlSpread, kControlSpread), Random::Range(-kControlSpread, kControlSpread));
}

/// One flying icon under the parent, drawn above every screen.
Ref<Node> MakeFlyItem(const Ref<Node>& parent, const core::AssetUri& flyItem, glm::vec2 start, float scale) {
    Ref<Node> item = core::OldAssetManager::CreateTemplateSync(flyItem);
    if (!item) return {};
    item->SetParent(parent, false);
    item->SetLocalPosition(glm::vec3(start, 0));
    item->SetLocalScale(glm::vec3(scale, scale, 1));
    auto canvas = item->GetOrAdd<Canvas>();
    // With its own sorting the icon no longer follows the parent's canvas. Order 0 is a base, to
    // which the flights then add Configure::FlyItemSortInOrder.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(0);
    return item;
}

void Fly(const Ref<Node>& item, glm::vec2 start, glm::vec2 control, glm::vec2 end, float seconds,
         const std::shared_ptr<core::GroupItem>& step, std::function<void()> arrived) {
    auto curve = core::BezierCurveFactory::CreateBezierCurve(start, control, end, core::BezierCurveModulateMode::In);
    // The order move, callback, destroy matters: the node must live until its curve has ended, and
    // arrival is reported before the node goes.
    core::MotionManager::Execute(item, std::make_shared<core::SequenceMotion>(std::vector<MotionPtr>{
                                           std::make_shared<core::BezierMoveMotion>(seconds, std::move(curve)),
                                           std::make_shared<core::CallbackMotion>([step, arrived = std::move(arrived)] {
                                               // Marks the group's step done before the caller's
                                               // own callback runs; without this call the group
                                               // would keep waiting for the icon.
                                               step->Done();
                                               if (arrived) arrived();
                                           }),
                                           std::make_shared<core::DestroyMotion>()}));
}

}  // namespace

// --- Time, numbers and labels -------------------------------------------------------------------------

void MiscHelper::LoadMaterial() {
    // The grey, default, tint and flat-colour materials are the renderer's own, compiled with its
    // shaders when the window opens (`Material`): there is nothing to load or keep here.
}

std::array<std::int64_t, 4> MiscHelper::GetDate(std::int64_t seconds) {
    // Clamping first keeps the remainders below from going negative. Days are not wrapped but the
    // other parts are: 93784 s gives {1, 2, 3, 4}, the hours being 93784 / 3600 = 26 and 26 % 24 =
    // 2.
    const std::int64_t s = std::max<std::int64_t>(seconds, 0);
    return {s / kSecondsPerDay, s / kSecondsPerHour % kHoursPerDay, s / kSecondsPerMinute % kMinutesPerHour,
            s % kSecondsPerMinute};
}

std::string MiscHelper::FormatDate(std::int64_t seconds) {
    const std::string dayHourMin = Lang::Get("Timer_DayHourMin");
    const std::string hourMinSec = Lang::Get("Timer_HourMinSec");
    const std::string minSec = Lang::Get("Timer_MinSec");
    const std::string sec = Lang::Get("Timer_Sec");
    // This test comes before GetDate, so a negative count reaches the text as it is and is not
    // clamped to 0.
    if (seconds < kSecondsPerMinute) return core::StringExtension::Format(sec, seconds);
    const auto [days, hours, minutes, secs] = GetDate(seconds);
    // The largest non-zero unit picks the text, and a duration of a day or more drops its seconds:
    // 93784 s is passed as 1, 2, 3 to the day text, while 3600 s is passed as 1, 0, 0 to the hour
    // text.
    if (days >= 1) return core::StringExtension::Format(dayHourMin, days, hours, minutes);
    if (hours >= 1) return core::StringExtension::Format(hourMinSec, hours, minutes, secs);
    return core::StringExtension::Format(minSec, minutes, secs);
}

std::string MiscHelper::FormatMailDate(std::int64_t seconds) {
    if (seconds < 1) return std::string(kMailExpired);
    const auto date = GetDate(seconds);
    if (date[0] >= 1) return Lang::Get(kMailDaysKey, {date[0]});
    // Less than an hour still counts as one hour: 1800 s shows "01", as does 3600 s.
    return Lang::Get(kMailHoursKey, {fmt::format("{:02}", date[1] == 0 ? 1 : date[1])});
}

std::string MiscHelper::FormatNumber(int value) {
    // Widening to 64 bits before negating matters for the smallest int, whose positive counterpart
    // does not fit in an int.
    const std::string digits = std::to_string(value < 0 ? -static_cast<std::int64_t>(value) : value);
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A space goes in where the number of digits still to come is a multiple of three. For
        // 1234567 that is before index 1 with six left and before index 4 with three left; the
        // test on i keeps 123 from starting with a space.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return out;
}

std::string MiscHelper::FormatVersion(int version) {
    // For 1002003 the parts are 1, then 2003 / 1000 = 2, then 3; they are not padded with zeros.
    return fmt::format("{}.{}.{}", version / kVersionMajorStep, version % kVersionMajorStep / kVersionMinorStep,
                       version % kVersionMinorStep);
}

std::string MiscHelper::LevelIdToLangKey(int levelId) {
    if (levelId < kFirstLevelWithLabel || levelId > kLastLevelWithLabel) return {};
    return fmt::format("Level_{:02}", levelId);
}

core::DateTime MiscHelper::GetTimeNow() {
    // The conversion applies no time zone, so the local offset is added to the UTC seconds
    // beforehand.
    return core::TimeHelper::TimeStampToDateTime(core::TimeHelper::CurrentTimeStamp() + Clock::LocalOffsetSeconds());
}

std::int64_t MiscHelper::GetNowTimeStamp() {
    return core::TimeHelper::CurrentTimeStamp();
}

core::DateTime MiscHelper::GetDateTimeByTimeStamp(std::int64_t seconds) {
    return core::TimeHelper::TimeStampToDateTime(seconds);
}

// --- Currencies ---------------------------------------------------------------------------------------

const core::AssetUri* MiscHelper::GetCurrencyUri(core::CurrencyType type) {
    const CurrencyDisplay* display = DisplayOf(type);
    return display ? display->icon : nullptr;
}

const core::AssetUri* MiscHelper::GetCurrencyTextMaterialUri(core::CurrencyType type) {
    const CurrencyDisplay* display = DisplayOf(type);
    return display ? display->textMaterial : nullptr;
}

// --- Text lists ---------------------------------------------------------------------------------------

std::optional<std::vector<int>> MiscHelper::ParseArray(std::string_view text) {
    // Blank text gives no list at all, while text without a usable number, such as "x", gives an
    // empty list; callers can tell the two apart.
    if (IsBlank(text)) return std::nullopt;
    std::vector<int> values;
    for (std::string_view item : SplitCommas(text)) {
        item = Trim(item);
        // from_chars accepts neither leading blanks nor a plus sign, hence the trimming and this
        // step.
        if (!item.empty() && item.front() == '+') item.remove_prefix(1);
        int value = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
        // The whole item has to be consumed and must fit in an int: "12a" stops early and
        // 99999999999 is out of range, so both are skipped. "1, +2,,12a" gives {1, 2}.
        if (!item.empty() && error == std::errc() && end == item.data() + item.size()) values.push_back(value);
    }
    return values;
}

std::string MiscHelper::IntArrayToString(const std::vector<int>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Zeros leave no trace in the text: {3, 0, 5} becomes "3,5", which ParseArray reads back
        // as two values.
        if (values[i] == 0) continue;
        out += std::to_string(values[i]);
        if (i + 1 < values.size()) out += ',';
    }
    return out;
}

std::optional<std::vector<std::string>> MiscHelper::ParseStringArray(std::string_view text) {
    if (IsBlank(text)) return std::nullopt;
    // Items are tested for blankness but stored untrimmed: "a, b" gives "a" and " b".
    std::vector<std::string> items;
    for (std::string_view item : SplitCommas(text))
        if (!IsBlank(item)) items.emplace_back(item);
    return items;
}

std::optional<std::string> MiscHelper::DeParseStringArray(const std::vector<std::string>& items) {
    if (items.empty()) return std::nullopt;
    std::string out;
    // Nothing is escaped, so items must hold no comma if ParseStringArray is to read the same list
    // back.
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
    return out;
}

// --- Sprite materials ---------------------------------------------------------------------------------

void MiscHelper::EnableGray(SpriteRenderer* renderer, bool enabled, std::optional<Color> color) {
    if (!renderer) return;
    renderer->SetMaterial(enabled ? Material::Grey : Material::Default);
    if (color) renderer->SetColor(*color);
}

void MiscHelper::EnableHsv(SpriteRenderer* renderer, bool enabled, Color color) {
    if (!renderer) return;
    // Switching off ignores the given colour: ResetHsv puts back the default material and the
    // default colour.
    if (!enabled) return ResetHsv(*renderer);
    renderer->SetMaterial(Material::HsvShift);
    renderer->SetHsvShift(HSV_H, HSV_S, HSV_V);
    renderer->SetColor(color);
}

void MiscHelper::ResetHsv(SpriteRenderer& renderer) {
    renderer.SetMaterial(Material::Default);
    renderer.SetColor(Color{});
}

void MiscHelper::EnablePure(Image* image, bool enabled, std::optional<Color> color) {
    if (!image) return;
    image->SetMaterial(enabled ? Material::FlatColor : Material::Default);
    if (color) image->SetColor(*color);
}

// --- Motions ------------------------------------------------------------------------------------------

void MiscHelper::PlayButtonClickActor(const Ref<Node>& node, glm::vec3 originScale) {
    if (!node) return;
    // The bump first sets originScale, whatever scale the node has at that moment, so quick
    // repeated presses do not add up. An origin of 2 grows to 2.3 and returns; z keeps its origin
    // value.
    core::MotionManager::Execute(node, std::make_shared<core::SequenceMotion>(std::vector<MotionPtr>{
                                           std::make_shared<core::SetScaleMotion>(glm::vec2(originScale)),
                                           Scale(kClickSeconds, originScale * glm::vec3(kClickGrow, kClickGrow, 1)),
                                           Scale(kClickSeconds, originScale)}));
}

void MiscHelper::PlayBreathe(const Ref<Node>& node, float scaleValue, float time, glm::vec3 originScale) {
    if (!node) return;
    // A round ends at originScale, the scale the next one sets first, so the loop repeats without
    // a jump.
    core::MotionManager::Execute(
        node, std::make_shared<core::RepeatSequenceMotion>(std::vector<MotionPtr>{
                  std::make_shared<core::SetScaleMotion>(glm::vec2(originScale)),
                  Scale(time, originScale * glm::vec3(scaleValue, scaleValue, 1)), Scale(time, originScale)}));
}

std::shared_ptr<core::BaseMotion> MiscHelper::CreateUiShakeMotion() {
    std::vector<MotionPtr> steps = Shake();
    steps.push_back(std::make_shared<core::WaitTimeMotion>(kShakePauseSeconds));
    // The second shake gets motion objects of its own rather than sharing those of the first. The
    // whole lasts 0.8 + 0.5 + 0.8 = 2.1 s.
    for (auto& step : Shake()) steps.push_back(std::move(step));
    return std::make_shared<core::SequenceMotion>(std::move(steps));
}

std::shared_ptr<core::BaseMotion> MiscHelper::CreateUiQuickShakeMotion() {
    // The middle swing covers 60 degrees and gets twice the time of the 30 degree moves around it;
    // the wag takes 0.4 s in all.
    constexpr float kAngle = 30, kOut = 0.1f, kSwing = 0.2f;
    return std::make_shared<core::SequenceMotion>(
        std::vector<MotionPtr>{Rotate(kOut, -kAngle), Rotate(kSwing, kAngle), Rotate(kOut, 0)});
}

// --- Icon flights -------------------------------------------------------------------------------------

void MiscHelper::PlayFlyItemsWithDifferentBezierControl(const Ref<Node>& parent, const core::AssetUri& flyItem,
                                                        glm::vec2 begin, glm::vec2 end, float duration, int count,
                                                        std::function<void()> singleItemFinished,
                                                        std::function<void()> finished,
                                                        const core::AssetUri* displayActorUri, float scale) {
    // Without a parent nothing starts and neither callback is called.
    if (!parent) return;
    // The icons are placed by local position under the parent, so both world points are first
    // converted to its canvas space.
    const glm::vec2 start = UIHelper::WorldPosToCanvasPos(parent, glm::vec3(begin, 0));
    const glm::vec2 goal = UIHelper::WorldPosToCanvasPos(parent, glm::vec3(end, 0));
    auto group = core::GroupManager::CreateParallelGroup(std::move(finished));
    // A step copies what it captures, the flyItem object included, but displayActorUri is copied
    // as a pointer: its target has to exist until the step has run.
    for (int i = 0; i < count; ++i)
        group->CreateItem([=](const std::shared_ptr<core::GroupItem>& step) {
            Ref<Node> item = MakeFlyItem(parent, flyItem, start, scale);
            // A failed creation still ends its step, otherwise the group could not finish;
            // singleItemFinished is not called for that icon.
            if (!item) return step->Done();
            if (displayActorUri) UIHelper::SetActorUIElement(*displayActorUri, item, {});
            // The raise comes after the icon is dressed, since AddSortingOrder reaches only
            // components that are present and active at the call.
            EngineHelper::AddSortingOrder(item, Configure::FlyItemSortInOrder);
            // With a duration of 1 an icon takes between 0.8 and 1.2 s, so icons that start
            // together arrive apart.
            const float seconds = duration + Random::Range(-kFlightSpread, kFlightSpread);
            Fly(item, start, RandomControl(start), goal, seconds, step, singleItemFinished);
        });
    group->Execute();
}

void MiscHelper::PlayFlyItemsWithSameBezierControl(const Ref<Node>& parent, const core::AssetUri& flyItem,
                                                   glm::vec2 begin, glm::vec2 end, float duration, int count,
                                                   std::function<void()> finished, const core::IAssetUri* flyIcon,
                                                   float scale, float flyInterval) {
    if (!parent) return;
    const glm::vec2 start = UIHelper::WorldPosToCanvasPos(parent, glm::vec3(begin, 0));
    const glm::vec2 goal = UIHelper::WorldPosToCanvasPos(parent, glm::vec3(end, 0));
    // Drawn once, outside the step, so that the icons share one curve; drawing it inside would
    // give them separate ones.
    const glm::vec2 control = RandomControl(start);
    auto group = core::GroupManager::CreateParallelGroup(std::move(finished));
    for (int i = 0; i < count; ++i)
        group->CreateItem([=](const std::shared_ptr<core::GroupItem>& step) {
            Ref<Node> item = MakeFlyItem(parent, flyItem, start, scale);
            if (!item) return step->Done();
            if (flyIcon) UIHelper::ReplaceSprite(UIHelper::GetComponent<Image>(item), false, flyIcon);
            EngineHelper::AddSortingOrder(item, Configure::FlyItemSortInOrder);
            // flyInterval acts as the spread of the duration, not as a gap between starts: a
            // duration of 1 with 0.1 gives 0.9 to 1.1 s. On the shared curve these different
            // speeds are what separates the icons.
            const float seconds = duration + Random::Range(-flyInterval, flyInterval);
            Fly(item, start, control, goal, seconds, step, {});
        });
    group->Execute();
}

// --- Effects in screens -------------------------------------------------------------------------------

std::shared_ptr<core::ParticleSfx> MiscHelper::PlayParticleSfxBack(const Ref<Node>& parent, const core::AssetUri& sfx,
                                                                   bool isLoop, int gap,
                                                                   std::optional<glm::vec2> position,
                                                                   std::function<void()> finished) {
    // The gap has to be larger than this for the effect to end up under the parent's raised order.
    constexpr int kBehindContent = 1;
    return PlayParticleSfxLayered(parent, sfx, isLoop, gap, kBehindContent, position, std::move(finished));
}

std::shared_ptr<core::ParticleSfx> MiscHelper::PlayParticleSfxMid(const Ref<Node>& parent, const core::AssetUri& sfx,
                                                                  bool isLoop, int gap,
                                                                  std::optional<glm::vec2> position,
                                                                  std::function<void()> finished) {
    constexpr int kInsideContent = 10;
    return PlayParticleSfxLayered(parent, sfx, isLoop, gap, kInsideContent, position, std::move(finished));
}

std::shared_ptr<core::ParticleSfx> MiscHelper::PlayParticleSfxLayered(const Ref<Node>& parent,
                                                                      const core::AssetUri& sfx, bool isLoop, int gap,
                                                                      int above, std::optional<glm::vec2> position,
                                                                      std::function<void()> finished) {
    if (!parent) return nullptr;
    // A nested canvas without its own order draws at its parent's: that is the order to raise.
    const int old = parent->GetOrAdd<Canvas>()->GetEffectiveOrder();
    // The old order has to be read before this raise, as both the parent's new order and the
    // effect's place are counted from it.
    UIHelper::AddCanvasLayer(parent, old + gap);
    auto effect = core::SfxManager::PlayParticleSfx(parent, &sfx, isLoop, position, std::move(finished));
    // The shift takes back the parent's raise and adds the wanted height. With old 5, gap 20 and
    // above 1, the parent goes to 25 and the effect moves by -19 to 6.
    if (effect) EngineHelper::AddSortingOrder(effect->GetTransform(), above - gap);
    return effect;
}

void MiscHelper::PlayWorldItemSfx(const core::GameEntity* entity, const core::AssetUri& sfx) {
    constexpr glm::vec2 kWorldItemSfxOffset{-0.1f, 0.2f};
    if (!entity || !entity->GetTransform()) return;
    // A loot orb shows it on its bubble.
    Ref<Node> parent = entity->GetTransform();
    // An orb without a ball falls back to the entity's own node.
    if (const auto* orb = dynamic_cast<const world_overlays::LootOrbEntity*>(entity); orb && orb->GetBall())
        parent = orb->GetBall();
    core::SfxManager::PlayParticleSfxAsync(
        parent, &sfx,
        [](const std::shared_ptr<core::ParticleSfx>& effect) {
            // The effect exists only once it has loaded, so its order is shifted here in the
            // callback and not after the call.
            if (effect) EngineHelper::AddSortingOrder(effect->GetTransform(), -1);
        },
        false, kWorldItemSfxOffset);
}

}  // namespace torv::ui
