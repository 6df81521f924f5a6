/*
 * Floats short texts over the map: combo and point marks, toasts, gains and creature speech. A
 * call turns its values into text and opens a label screen under a map layer or under the
 * creature's own node; except for the combo and bonus marks, it then plays a scale track and a
 * move track together on the label's scale node. A label that cannot open is skipped, with nothing
 * reported to the caller. Labels for new items, creatures and elements start from a timer on a
 * node, so their callbacks hold copies or weak pointers rather than references. The last scene
 * message is kept between calls.
 */
#include "world/labels/label_helper.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "core/audio/audio_manager.h"
#include "core/framework/entity/game_entity.h"
#include "core/input/routine_controller.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/canvas/canvas.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "save/records/record_enums.h"
#include "screens/world/world_text_ui.h"
#include "ui/core/ui_manager.h"
#include "ui/scene/scene_helper.h"
#include "world/core/world_manager.h"
#include "world/core/world_types.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_actor_module.h"
#include "world/query/world_helper.h"

namespace torv::world {

using design_data::Configure;
using design_data::Lang;

namespace {

/// The upper point bound of each label size, and the size.
constexpr std::array<std::pair<int, float>, 8> kPointScales{{
    {50, 1.0f},
    {100, 1.1f},
    {200, 1.2f},
    {500, 1.25f},
    {1000, 1.3f},
    {2500, 1.35f},
    {5000, 1.4f},
    {20000, 1.45f},
}};
// Taken above the last bound: 20000 points still give 1.45, 20001 give this.
constexpr float kLargestPointScale = 1.5f;
// The configured combo table must hold at least this many tiers, as the clamped index runs from 0
// to 4.
constexpr int kComboTiers = 5;
/// The end of a speech label's rise, and of a creature-power label's.
constexpr glm::vec3 kTalkRise{0, 150, 0};
constexpr glm::vec3 kDragonRise{0, 180, 0};
constexpr float kDragonScale = 1.25f;
/// The length of both tracks at speed 1, in seconds.
constexpr float kMoveSeconds = 1.5f;
/// The lesson's mask screen, and how often a label held back by it looks again.
constexpr std::string_view kLessonMask = "GuideMaskUI";
constexpr float kUnderMaskRetry = 0.25f;

/// The combo looks by class name, as the combo table names them.
const ui::ScreenType* ComboScreen(std::string_view name) {
    using namespace screens;
    // Built on the first call. It keeps addresses, so ScreenTypeOf has to return references that
    // stay valid between calls. A class name without an entry here gives null, and the combo text
    // is then not shown.
    static const std::array<std::pair<std::string_view, const ui::ScreenType*>, 6> screens{{
        {"WorldComboTextUI0", &ui::ScreenTypeOf<WorldComboTextUI0>()},
        {"WorldComboTextUI1", &ui::ScreenTypeOf<WorldComboTextUI1>()},
        {"WorldComboTextUI2", &ui::ScreenTypeOf<WorldComboTextUI2>()},
        {"WorldComboTextUI3", &ui::ScreenTypeOf<WorldComboTextUI3>()},
        {"WorldComboTextUI4", &ui::ScreenTypeOf<WorldComboTextUI4>()},
        {"WorldComboTextUI5", &ui::ScreenTypeOf<WorldComboTextUI5>()},
    }};
    for (const auto& [className, type] : screens)
        if (className == name) return type;
    return nullptr;
}

Ref<Node> Layer(WorldLayerType type) {
    return WorldManager::GetMapLayer(type);
}

/// Opens a text under `parent` at the world point; empty when there is no parent.
Ref<screens::WorldTextUI> OpenText(const ui::ScreenType& type, const Ref<Node>& parent, glm::vec2 worldPos,
                                   const ui::UIParams& params) {
    if (!parent) return {};
    // OpenUI is given a point in the parent's space; a world point passed unconverted would be off
    // under any layer that is moved, turned or scaled.
    const glm::vec3 local = parent->WorldToLocal(glm::vec3(worldPos, 0));
    return ui::SceneHelper::OpenUI(type, parent, local, params).As<screens::WorldTextUI>();
}

template <class T>
Ref<screens::WorldTextUI> OpenText(const Ref<Node>& parent, glm::vec2 worldPos, std::string text) {
    return OpenText(ui::ScreenTypeOf<T>(), parent, worldPos, ui::UIParams{ui::BoxParam(std::move(text))});
}

// Turns an empty label into an empty node, so callers need one test to cover both a label that did
// not open and one without a scale node.
Ref<Node> ScaleOf(const Ref<screens::WorldTextUI>& label) {
    return label ? label->GetScaleTrans() : Ref<Node>();
}

// Lifts the label one step above the order it opened with; a label without a root node or canvas
// is left as it is.
void RaiseOrder(const Ref<screens::WorldTextUI>& label) {
    if (!label) return;
    if (const Ref<Node> root = label->GetUITransform())
        if (const Ref<Canvas> canvas = root->Get<Canvas>()) canvas->SetSortingOrder(canvas->GetSortingOrder() + 1);
}

/// The creature's label, over its head, started at once.
Ref<screens::WorldTextUI> OpenOverNpc(const ui::ScreenType& type, const LabelHelper::NpcAnchor& npc, std::string text) {
    if (!npc.transform) return {};
    // The offset is local to the creature's node: a height of 80 puts the label at y 40. Hanging
    // under that node rather than a map layer, the label is placed relative to the creature.
    return ui::SceneHelper::OpenUI(type, npc.transform, glm::vec3(0, npc.height / 2, 0),
                                   ui::UIParams{ui::BoxParam(std::move(text))})
        .As<screens::WorldTextUI>();
}

}  // namespace

// --- Labels ----------------------------------------------------------------------------------------

void LabelHelper::ShowComboFloatLabel(const Ref<Node>& parent, glm::vec2 worldPos, int combo) {
    // Combos of 1 or less use the first tier and those of 5 or more the last: combo 3 reads index
    // 2, combo 9 index 4.
    const auto& tier = Configure::World::ComboTestAndUIPairs[std::clamp(combo - 1, 0, kComboTiers - 1)];
    if (tier.empty()) return;
    // The draw relies on the integer Range leaving out its upper end: three choices give 0, 1 or
    // 2. An empty tier has to be turned away first, as it has nothing to draw.
    const auto& choice = tier[Random::Range(0, static_cast<int>(tier.size()))];
    const ui::ScreenType* type = ComboScreen(choice.screenClass);
    if (!type) return;
    RaiseOrder(OpenText(*type, parent, worldPos, ui::UIParams{ui::BoxParam(Lang::Get(choice.key))}));
}

void LabelHelper::ShowComboFloatLabel(glm::vec2 worldPos, int combo) {
    ShowComboFloatLabel(Layer(WorldLayerType::ElementFront), worldPos, combo);
}

void LabelHelper::ShowWorldBonusLabel(glm::vec2 worldPos) {
    RaiseOrder(OpenText<screens::WorldBonusTextUI>(Layer(WorldLayerType::ElementFront), worldPos,
                                                   Lang::Get("Merge_Merge5Notify")));
}

void LabelHelper::ShowWorldPointFloatLabel(glm::vec2 worldPos, int value) {
    if (value < 1) return;
    // For 120 points the text is "+120" and the label settles at size 1.2, over 1.5 seconds.
    const auto label =
        OpenText<screens::WorldPointTextUI>(Layer(WorldLayerType::ElementFront), worldPos, fmt::format("+{}", value));
    if (const Ref<Node> scale = ScaleOf(label)) PlayWorldPointSequence(scale, value, 1);
}

namespace {
// Created on first use. GetLastSceneText hands out a reference to this same string, so a caller
// who needs the text beyond the next ShowScene must copy it.
std::string& LastSceneText() {
    static std::string text;
    return text;
}
}  // namespace

const std::string& LabelHelper::GetLastSceneText() {
    return LastSceneText();
}

void LabelHelper::ShowScene(std::string_view msg, glm::vec2 worldPos, const core::IAssetUri* audioUri) {
    // The message is recorded and the sound played even when the layer is missing and no label
    // opens. A null audioUri means a silent label.
    LastSceneText() = std::string(msg);
    const auto label = OpenText<screens::WorldSceneTextUI>(Layer(WorldLayerType::Floating), worldPos, std::string(msg));
    if (audioUri) core::AudioManager::PlaySound(audioUri, false, 1.0f);
    if (const Ref<Node> scale = ScaleOf(label)) PlayNpcTalkSequence(scale, kTalkSpeed);
}

// This toast and the next four differ only in their text key; going through ShowScene, each also
// replaces the last scene text.
void LabelHelper::ShowNoPlaceLabel(glm::vec2 worldPos) {
    ShowScene(Lang::Get("Interact_LackSpace"), worldPos, &Configure::Audio::NormalToast);
}

void LabelHelper::ShowLimitWorkerLabel(glm::vec2 worldPos) {
    ShowScene(Lang::Get("Interact_LackWork"), worldPos, &Configure::Audio::NormalToast);
}

void LabelHelper::ShowNoEnoughWorkerLabel(glm::vec2 worldPos) {
    ShowScene(Lang::Get("Interact_LackElves"), worldPos, &Configure::Audio::NormalToast);
}

void LabelHelper::ShowWorkerIsTiredLabel(glm::vec2 worldPos) {
    ShowScene(Lang::Get("Interact_LackStamina"), worldPos, &Configure::Audio::NormalToast);
}

void LabelHelper::ShowCurrentLimitLabel(glm::vec2 worldPos) {
    ShowScene(Lang::Get("CommonToast_SmallNotify_CapacityFull"), worldPos, &Configure::Audio::NormalToast);
}

void LabelHelper::ShowStorageSceneLabel(glm::vec2 worldPos, std::string_view msg) {
    // Opened directly instead of through ShowScene, so storage messages make no sound here and
    // leave the last scene text alone.
    const auto label =
        OpenText<screens::WorldStorageTextUI>(Layer(WorldLayerType::Floating), worldPos, std::string(msg));
    if (const Ref<Node> scale = ScaleOf(label)) PlayNpcTalkSequence(scale, kStorageSpeed);
}

void LabelHelper::ShowCurrencySceneLabel(glm::vec2 worldPos, core::CurrencyType curType, int value) {
    if (value < 1) return;
    // The screen receives two parameters, the finished text first and the currency second; their
    // order is part of the agreement with the screen.
    const auto label =
        OpenText(ui::ScreenTypeOf<screens::WorldCurrencyTextUI>(), Layer(WorldLayerType::Floating), worldPos,
                 ui::UIParams{ui::BoxParam(GetCurrencyText(curType, value)), ui::BoxParam(curType)});
    if (const Ref<Node> scale = ScaleOf(label)) PlayWorldBaseSequence(scale, kBaseSpeed);
}

namespace {

void OpenNewItemLabel(glm::vec2 worldPos, const std::string& msg) {
    const Ref<Node> layer = Layer(WorldLayerType::Floating);
    if (!layer) return;
    // A lesson's mask darkens the world around the thing it frames: the name, wider than the hole,
    // would lie half in the light and half in the dark. It waits until the mask has gone.
    if (ui::UIManager::FindUI(kLessonMask)) {
        // Each look that still finds the mask sets up the next, with no limit on tries, so the
        // name may come up to about a quarter of a second after the mask goes. The text is
        // captured by copy because msg refers to a string owned by the callback now running. The
        // layer is fetched anew each time, and the chain ends if it is gone.
        core::DelayController::Get(layer)->DelayCall(kUnderMaskRetry,
                                                     [worldPos, msg] { OpenNewItemLabel(worldPos, msg); });
        return;
    }
    const auto label = OpenText<screens::WorldNewItemTextUI>(layer, worldPos, msg);
    if (const Ref<Node> scale = ScaleOf(label)) LabelHelper::PlayWorldBaseSequence(scale, LabelHelper::kBaseSpeed);
}

}  // namespace

void LabelHelper::ShowNewItemSceneLabel(glm::vec2 worldPos, std::string msg) {
    const Ref<Node> layer = Layer(WorldLayerType::Floating);
    if (!layer) return;
    // The callback takes no layer along; OpenNewItemLabel looks it up again when the delay ends,
    // as the map may have changed by then.
    core::DelayController::Get(layer)->DelayCall(kNewItemDelay,
                                                 [worldPos, msg = std::move(msg)] { OpenNewItemLabel(worldPos, msg); });
}

void LabelHelper::ShowWorldNpcTalkLabel(const NpcAnchor& npc, std::string msg, float waitTime, SequenceSink sink) {
    if (!npc.transform || !npc.transform->IsActiveInHierarchy()) return;
    // Whether the creature is active is tested only at the call, not again when the wait ends. The
    // sink is optional and receives the sequence only if the label opened, so a caller must not
    // count on being called back.
    core::DelayController::Get(npc.transform)->DelayCall(waitTime, [npc, msg = std::move(msg), sink = std::move(sink)] {
        const auto label = OpenOverNpc(ui::ScreenTypeOf<screens::WorldNpcTalkTextUI>(), npc, msg);
        const Ref<Node> scale = ScaleOf(label);
        if (!scale) return;
        const Sequence sequence = PlayNpcTalkSequence(scale, kTalkSpeed);
        if (sink) sink(sequence);
    });
}

void LabelHelper::ShowNpcDragonSceneLabel(const NpcAnchor& npc, int value, SequenceSink sink) {
    if (!WorldHelper::IsCampWorld() || value <= 0 || !npc.transform || !npc.transform->IsActiveInHierarchy()) return;
    core::DelayController::Get(npc.transform)->DelayCall(kNpcDragonDelay, [npc, value, sink = std::move(sink)] {
        const auto label = OpenOverNpc(ui::ScreenTypeOf<screens::WorldDragonTextUI>(), npc, fmt::format("+{}", value));
        const Ref<Node> scale = ScaleOf(label);
        if (!scale) return;
        const Sequence sequence = PlayNpcDragonSequence(scale, kDragonSpeed);
        if (sink) sink(sequence);
    });
}

void LabelHelper::ShowNpcDragonSceneLabel(const BaseNpc& npc, int value) {
    // The label starts after a delay, and the creature may be gone by then. A weak pointer neither
    // keeps it alive nor leaves a dangling reference; if the lock fails, the sequence is just not
    // handed to the actor. Without an actor the height is 0 and the label sits at the node's
    // origin.
    std::weak_ptr<const BaseNpc> weak = npc.weak_from_this();
    ShowNpcDragonSceneLabel({npc.GetTransform(), npc.Actor ? npc.Actor->Height : 0.0f}, value,
                            [weak](const Sequence& sequence) {
                                if (const auto self = weak.lock(); self && self->Actor)
                                    self->Actor->ShowLabel(sequence);
                            });
}

void LabelHelper::ShowNpcDragonSceneLabel(const core::GameEntity& entity, int value) {
    const Ref<Node>& node = entity.GetTransform();
    if (!WorldHelper::IsCampWorld() || value <= 0 || !node || !node->IsActiveInHierarchy()) return;
    // Read now, so the label appears where the element stood at the call even if it moves during
    // the delay. It hangs under the floating layer, not under the element, and the callback never
    // touches the entity.
    const glm::vec2 worldPos = entity.GetPosition();
    core::DelayController::Get(node)->DelayCall(kElementDragonDelay, [worldPos, value] {
        const auto label =
            OpenText<screens::WorldDragonTextUI>(Layer(WorldLayerType::Floating), worldPos, fmt::format("+{}", value));
        if (const Ref<Node> scale = ScaleOf(label)) PlayNpcDragonSequence(scale, kDragonSpeed);
    });
}

// --- Values ----------------------------------------------------------------------------------------

std::string LabelHelper::GetCurrencyText(core::CurrencyType curType, int value) {
    // With a value of 25, coins read "+$25", gems "+25!" and any other currency "+25". The plus is
    // fixed, so callers should turn away values below 1, as ShowCurrencySceneLabel does.
    switch (curType) {
        case core::CurrencyType::Coin:
            return fmt::format("+${}", value);
        case core::CurrencyType::Gem:
            return fmt::format("+{}!", value);
        default:
            return fmt::format("+{}", value);
    }
}

float LabelHelper::GetScaleValueByPoint(int point) {
    if (point < 1) return 0;
    // The first bound not below the value wins, so the table must stay in ascending order: 50
    // gives 1.0, 51 gives 1.1.
    for (const auto& [top, scale] : kPointScales)
        if (point <= top) return scale;
    return kLargestPointScale;
}

glm::vec3 LabelHelper::GetEndPosValue() {
    // The height is drawn first because it limits the sideways shift: at y 120, x lies between
    // -120 and 120. The label thus always drifts upward, at most 45 degrees off the vertical.
    const float y = Random::Range(100.0f, 180.0f);
    const float x = Random::Range(-y, y);
    return {x, y, 0};
}

// --- Sequences -------------------------------------------------------------------------------------

Sequence LabelHelper::ScaleSequence(const Ref<Node>& transform, float scale, float speed) {
    // Applied while the track is being built, so the label does not show at full size before the
    // first step.
    transform->SetLocalScale(glm::vec3(0));
    const float s = scale, k = speed;
    const auto to = [&](float x, float y, float seconds) {
        return Tween::Scale(transform, glm::vec3(x, y, 0), seconds);
    };
    Sequence track = Sequence::Create(*transform);
    // Speed multiplies the durations, so a larger value is slower. At 1 the bounce takes 0.7
    // seconds, the rest 0.6 and the closing 0.2, which makes 1.5, the same as kMoveSeconds; a
    // change to one step needs a matching change elsewhere to keep that sum. The 0.15 in the
    // closing steps is a fixed amount, not a share of the size: at size 1.25 the height stretches
    // to 1.4, then drops to 0.15.
    track.Append(to(1.15f * s, 1.05f * s, 0.1f * k))
        .Append(to(0.9f * s, s, 0.15f * k))
        .Append(to(1.05f * s, s, 0.2f * k))
        .Append(to(s, s, 0.25f * k))
        .AppendInterval(0.6f * k)
        .Append(to(s, s + 0.15f, 0.05f * k))
        .Append(to(s, 0.15f, 0.1f * k))
        .Append(to(0, 0, 0.05f * k));
    return track;
}

Sequence LabelHelper::LocalMoveSequence(const Ref<Node>& transform, glm::vec3 endPos, float speed) {
    // endPos is local too, so the path starts at the point where the label was opened and endPos
    // is the whole shift from there.
    transform->SetLocalPosition(glm::vec3(0));
    Sequence track = Sequence::Create(*transform);
    track.Append(Tween::MoveLocal(transform, endPos, kMoveSeconds * speed).Ease(Ease::OutCirc));
    return track;
}

namespace {
Sequence Together(const Ref<Node>& transform, const Sequence& scale, const Sequence& move) {
    Sequence both = Sequence::Create(*transform);
    // Join starts the move along with the scale track; a second Append would start it only after
    // the label had shrunk to nothing. The two can overlap because one changes only the scale and
    // the other only the position.
    both.Append(scale).Join(move);
    return both;
}
}  // namespace

Sequence LabelHelper::PlayWorldPointSequence(const Ref<Node>& transform, int point, float speed) {
    return Together(transform, ScaleSequence(transform, GetScaleValueByPoint(point), speed),
                    LocalMoveSequence(transform, GetEndPosValue(), speed));
}

Sequence LabelHelper::PlayWorldBaseSequence(const Ref<Node>& transform, float speed) {
    return Together(transform, ScaleSequence(transform, 1, speed),
                    LocalMoveSequence(transform, GetEndPosValue(), speed));
}

Sequence LabelHelper::PlayNpcTalkSequence(const Ref<Node>& transform, float speed) {
    // Here speed is the size the label settles at as well as the stretch of its rise; the scale
    // track runs at 1 and keeps its 1.5 seconds.
    return Together(transform, ScaleSequence(transform, speed, 1), LocalMoveSequence(transform, kTalkRise, speed));
}

Sequence LabelHelper::PlayNpcDragonSequence(const Ref<Node>& transform, float speed) {
    return Together(transform, ScaleSequence(transform, kDragonScale, speed),
                    LocalMoveSequence(transform, kDragonRise, speed));
}

}  // namespace torv::world
