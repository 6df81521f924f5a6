#pragma once
/// Short texts shown in the world: merge praise, the five-merge bonus, points and currency
/// gained, creature power, new items, creature speech and notices that something cannot be done.
/// Each is a small world-space text screen that pops in, rises and vanishes by itself; its child
/// "Scale" carries the animation built here (100 label units are one world unit).
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/tween.h"
#include "engine/scene/ref.h"

namespace torv {
class Node;
}
namespace torv::core {
class IAssetUri;
class GameEntity;
enum class CurrencyType : int;
}  // namespace torv::core

namespace torv::world {

class BaseNpc;

class LabelHelper {
public:
    /// The speeds of the label animations.
    static constexpr float kTalkSpeed = 1.3f;
    static constexpr float kStorageSpeed = 1.2f;
    static constexpr float kBaseSpeed = 1.2f;
    static constexpr float kDragonSpeed = 1.5f;
    /// How long a new-item label waits, and the creature-power labels over a creature or an element.
    static constexpr float kNewItemDelay = 0.8f;
    static constexpr float kNpcDragonDelay = 3.0f;
    static constexpr float kElementDragonDelay = 1.5f;

    /// Where a creature's label belongs: its node and its actor's height in world units.
    struct NpcAnchor {
        Ref<Node> transform;
        float height = 0;
    };
    /// Keeps the sequence of a creature's label (its actor's label slot).
    using SequenceSink = std::function<void(const Sequence&)>;

    /// The combo praise under `parent` (the front element layer), one of the tier's looks at random.
    static void ShowComboFloatLabel(const Ref<Node>& parent, glm::vec2 worldPos, int combo);
    /// The same on the front element layer.
    static void ShowComboFloatLabel(glm::vec2 worldPos, int combo);
    /// The bonus notice over a merge of five.
    static void ShowWorldBonusLabel(glm::vec2 worldPos);
    /// "+{value}" over the elements; nothing below 1.
    static void ShowWorldPointFloatLabel(glm::vec2 worldPos, int value);
    /// A notice over the world with a sound.
    static void ShowScene(std::string_view msg, glm::vec2 worldPos, const core::IAssetUri* audioUri);
    /// The text of the last notice shown over the world, for tests and tools.
    static const std::string& GetLastSceneText();
    static void ShowNoPlaceLabel(glm::vec2 worldPos);
    static void ShowLimitWorkerLabel(glm::vec2 worldPos);
    static void ShowNoEnoughWorkerLabel(glm::vec2 worldPos);
    static void ShowWorkerIsTiredLabel(glm::vec2 worldPos);
    static void ShowCurrentLimitLabel(glm::vec2 worldPos);
    static void ShowStorageSceneLabel(glm::vec2 worldPos, std::string_view msg);
    /// A currency gain in the currency's colours; nothing below 1.
    static void ShowCurrencySceneLabel(glm::vec2 worldPos, core::CurrencyType curType, int value);
    /// Shown a moment later, at the point given now.
    static void ShowNewItemSceneLabel(glm::vec2 worldPos, std::string msg);
    /// A creature's speech after `waitTime` seconds, while its node is active.
    static void ShowWorldNpcTalkLabel(const NpcAnchor& npc, std::string msg, float waitTime, SequenceSink sink = {});
    /// The power a creature brought, in the camp only.
    static void ShowNpcDragonSceneLabel(const NpcAnchor& npc, int value, SequenceSink sink = {});
    /// The same over the creature, kept in its actor's label slot.
    static void ShowNpcDragonSceneLabel(const BaseNpc& npc, int value);
    /// The power an element brought, in the camp only.
    static void ShowNpcDragonSceneLabel(const core::GameEntity& entity, int value);

    /// "+${0}" for coin, "+{0}!" for gems, "+{0}" for anything else.
    static std::string GetCurrencyText(core::CurrencyType curType, int value);
    /// How big a point label pops, by the points it shows.
    static float GetScaleValueByPoint(int point);
    /// The rise of a label: 100 to 180 units up, drifting sideways by at most its rise.
    static glm::vec3 GetEndPosValue();

    // The animation tracks of "Scale" and the labels' whole animations, each bound to the node.
    static Sequence ScaleSequence(const Ref<Node>& transform, float scale, float speed);
    static Sequence LocalMoveSequence(const Ref<Node>& transform, glm::vec3 endPos, float speed);
    static Sequence PlayWorldPointSequence(const Ref<Node>& transform, int point, float speed);
    static Sequence PlayWorldBaseSequence(const Ref<Node>& transform, float speed);
    static Sequence PlayNpcTalkSequence(const Ref<Node>& transform, float speed);
    static Sequence PlayNpcDragonSequence(const Ref<Node>& transform, float speed);
};

}  // namespace torv::world
