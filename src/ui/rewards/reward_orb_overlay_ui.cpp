/*
 * Keeps a small tray of collected rewards on screen and flies each new one into it. AddReward
 * records the id at once, then moves a pooled picture to the tray, and Refresh redraws the tray
 * when it lands; AddRewardNoAnim and the removals redraw straight away. OnOpen must come first, as
 * it places the tray, stores the point the flights aim at and gathers the layouts with their
 * slots. The id list is the one source for what Refresh draws, and its length picks the layout.
 */
#include "ui/rewards/reward_orb_overlay_ui.h"

#include <algorithm>

#include "catalog/item_ids.h"
#include "catalog/res_define.h"
#include "engine/anim/clip.h"
#include "engine/anim/particles.h"
#include "engine/anim/tween.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"
#include "engine/task/task.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_clips.h"
#include "ui/helpers/engine_helper.h"
#include "ui/helpers/ui_actor_fit.h"

namespace torv::ui {

TORV_REGISTER_UI(RewardOrbOverlayUI, UIRow::Top(catalog::ResDefine::UiCommon::RewardOrbOverlayUI, 200).Permanent())

namespace {

/// The effects draw this far above the tray's canvas.
constexpr int kEffectOrderGap = 10;
/// Of its slot, what a creature's box takes in the tray: its ears and wings reach past the box.
constexpr float kCreatureInTray = 0.8f;

void PlayParticles(const Ref<Node>& node) {
    // The effect nodes are looked up by name and may be absent.
    if (!node) return;
    std::vector<ParticleSystem*> systems;
    node->CollectInChildren(systems, true);
    for (auto* system : systems) system->Play(false);
}

/// Raised once the frame's layout is done, as the tray's canvas order is final then.
Task<> RaiseEffectsAtEndOfFrame(Ref<RewardOrbOverlayUI> tray, Ref<Node> gain, Ref<Node> loop) {
    co_await EndOfFrame{};
    // The tray can be gone by the end of the frame.
    if (!tray) co_return;
    const int delta = tray->GetUICanvas()->GetSortingOrder() + kEffectOrderGap;
    EngineHelper::AddSortingOrder(gain, delta);
    EngineHelper::AddSortingOrder(loop, delta);
}

}  // namespace

// These values shape the flight in AddReward. Separate eases for x and y bend the path: with the
// same ease on both, the picture would travel in a straight line.
void RewardOrbOverlayUIAnimProperty::Describe(ComponentFields<RewardOrbOverlayUIAnimProperty>& fields) {
    fields.Field("AnimCurveX", &RewardOrbOverlayUIAnimProperty::AnimCurveX)
        .Field("AnimCurveY", &RewardOrbOverlayUIAnimProperty::AnimCurveY)
        .Field("AnimCurveScale", &RewardOrbOverlayUIAnimProperty::AnimCurveScale)
        .Field("duration", &RewardOrbOverlayUIAnimProperty::duration);
}

// The position travels as parameter 0, which OnOpen reads back as a glm::vec3. Opened without it,
// the tray keeps its template position.
Ref<RewardOrbOverlayUI> RewardOrbOverlayUI::OpenAtSpecificWorldPos(glm::vec3 worldPos) {
    return UIManager::OpenUI<RewardOrbOverlayUI>(worldPos);
}

void RewardOrbOverlayUI::OnOpen(const UIParams& paramsList) {
    _clips = HoldScreenClips();
    const auto* anchor = GetParam<glm::vec3>(paramsList, 0);
    _animProperty = GetComponent<RewardOrbOverlayUIAnimProperty>("AnimProperty");
    _contentTransform = FindChild("RewardContent");
    _animation = GetComponent<ClipPlayer>("RewardContent");
    _uiActorAnimTemplate = FindChild("UIActorAnimTemplate");
    // The template stays hidden and only serves as the source of clones; AddReward switches each
    // clone on.
    if (_uiActorAnimTemplate) _uiActorAnimTemplate->SetActive(false);
    _effectGainReward = UIHelper::FindChild(_contentTransform, "EffectGainReward");
    _effectLoop = UIHelper::FindChild(_contentTransform, "EffectLoop");
    if (anchor && _contentTransform) {
        const Ref<Node> parent = _contentTransform->GetParent();
        const glm::vec3 local = parent ? parent->WorldToLocal(glm::vec3(anchor->x, anchor->y, 0)) : *anchor;
        if (auto* rect = _contentTransform->TryGet<RectTransform>()) {
            // The tray waits hidden, not yet placed against its parent: placed first, so that its
            // template position cannot take over when it first shows.
            rect->SetAnchoredPosition(glm::vec2(0));
            // With the anchored position at zero, the local position is the offset that the
            // anchors alone give, so it is subtracted. For a wanted (300, 200) and an offset of
            // (0, -500) the anchored position becomes (300, 700), which puts the node at (300,
            // 200).
            rect->SetAnchoredPosition(glm::vec2(local) - glm::vec2(_contentTransform->GetLocalPosition()));
        } else {
            _contentTransform->SetLocalPosition(glm::vec3(local.x, local.y, 0));
        }
    }
    // Read after the placement above, or the flights would end at the template's position.
    if (_contentTransform) _animTargetLocalPos = glm::vec2(_contentTransform->GetLocalPosition());
    _layoutTransforms.clear();
    _actorTransforms.clear();
    if (const Ref<Node> layouts = UIHelper::FindChild(_contentTransform, "Layouts"))
        for (int i = 0; i < layouts->GetChildCount(); ++i) {
            const Ref<Node> layout = layouts->GetChild(i);
            _layoutTransforms.push_back(layout);
            // Grows in step with _layoutTransforms: entry i holds the slots of layout i, and
            // Refresh uses one index for both.
            auto& slots = _actorTransforms.emplace_back();
            for (int j = 0; j < layout->GetChildCount(); ++j) slots.push_back(layout->GetChild(j));
        }
    Refresh();
    PlayParticles(_effectLoop);
    Routines::Start(RaiseEffectsAtEndOfFrame(Ref<RewardOrbOverlayUI>(this), _effectGainReward, _effectLoop),
                    GetUITransform());
}

// Keeps the newest ids within the first DisplayReplaceInterval places, replacing them in turn, and
// moves each replaced id right behind them. Were the interval 3, adding 4 to {1, 2, 3} gives slot
// 3 % 3 = 0 and {4, 2, 3, 1}; adding 5 then gives slot 4 % 3 = 1 and {4, 5, 3, 2, 1}. While the
// places fill up, the id is appended and the result is 0.
int RewardOrbOverlayUI::InsertToRewardList(std::vector<int>& ids, int id) {
    if (static_cast<int>(ids.size()) < DisplayReplaceInterval) {
        ids.push_back(id);
        return 0;
    }
    const int slot = static_cast<int>(ids.size()) % DisplayReplaceInterval;
    const int replaced = ids[static_cast<std::size_t>(slot)];
    ids[static_cast<std::size_t>(slot)] = id;
    ids.insert(ids.begin() + DisplayReplaceInterval, replaced);
    return slot;
}

// Gives -1 while the tray is hidden, and also during the flight of a first reward, when the tray
// is on but its layouts are still off.
int RewardOrbOverlayUI::GetActiveLayout() const {
    if (!_contentTransform || !_contentTransform->IsActiveSelf()) return -1;
    for (std::size_t i = 0; i < _layoutTransforms.size(); ++i)
        if (_layoutTransforms[i] && _layoutTransforms[i]->IsActiveSelf()) return static_cast<int>(i);
    return -1;
}

void RewardOrbOverlayUI::PlayClip(std::string_view name) {
    if (_animation) _animation->Play(name);
}

void RewardOrbOverlayUI::Refresh() {
    if (!_contentTransform) return;
    if (_rewardIds.empty()) {
        _contentTransform->SetActive(false);
    } else if (!_layoutTransforms.empty()) {
        _contentTransform->SetActive(true);
        const int last = static_cast<int>(_layoutTransforms.size()) - 1;
        // Layout k is meant for k + 1 rewards, and the last one serves all larger counts. With
        // four layouts, two ids pick layout 1 and nine ids pick layout 3; ids beyond the layout's
        // slots stay in the list undrawn.
        const int k = std::clamp(static_cast<int>(_rewardIds.size()) - 1, 0, last);
        for (int i = 0; i <= last; ++i) SetActive(_layoutTransforms[static_cast<std::size_t>(i)], i == k);
        const auto& slots = _actorTransforms[static_cast<std::size_t>(k)];
        for (std::size_t j = 0; j < slots.size(); ++j) {
            // Slots past the end of the list are switched off, so that pictures from an earlier
            // refresh do not linger.
            const bool filled = j < _rewardIds.size();
            SetActive(slots[j], filled);
            // A creature stands inside its slot of the tray, as an item does, its ears clear of the
            // tray's rim.
            if (filled && catalog::ItemIds::IsNpc(_rewardIds[j]))
                FitActorInSlot(UIHelper::SetAnyActorUIElement(_rewardIds[j], slots[j], {}, kCreatureInTray));
            else if (filled)
                UIHelper::SetAnyActorUIElement(_rewardIds[j], slots[j], {});
        }
    }
    PlayClip(AnimAddReward);
}

void RewardOrbOverlayUI::AddReward(int id, std::optional<glm::vec2> worldPos, std::optional<glm::vec2> startSize) {
    // The first reward opens an empty tray for the picture to fly to. The layouts go off before
    // the tray goes on, as an old one would otherwise show until the landing.
    if (_rewardIds.empty() && _contentTransform) {
        for (const auto& layout : _layoutTransforms) SetActive(layout, false);
        _contentTransform->SetActive(true);
        PlayClip(AnimAppear);
    }
    // Recorded before the flight, so a Refresh from another call in the meantime already draws
    // this reward.
    InsertToRewardList(_rewardIds, id);
    // Without a template there is nothing to fly, and the tray is redrawn at once.
    if (!_uiActorAnimTemplate) return Refresh();

    Ref<Node> actor;
    if (!_animActorPool.empty()) {
        // Reuses a picture that has landed; several flights at once each hold their own, as a
        // picture returns to the pool only on completion.
        actor = _animActorPool.front();
        _animActorPool.erase(_animActorPool.begin());
    }
    if (!actor) actor = _uiActorAnimTemplate->Clone(GetUITransform());
    actor->SetActive(true);
    UIHelper::SetAnyActorUIElement(id, actor, {});
    glm::vec3 start(0);
    if (worldPos) {
        start = GetUITransform()->WorldToLocal(glm::vec3(*worldPos, 0));
        start.z = 0;
    }
    // Position and scale are set for each flight, since a pooled picture still has those of its
    // last landing.
    actor->SetLocalPosition(start);
    // The start size becomes a scale relative to the template's default size: twice that size
    // starts at scale 2 and shrinks to 1 on the way.
    actor->SetLocalScale(
        startSize ? glm::vec3(startSize->x / AnimTemplateDefaultSize.x, startSize->y / AnimTemplateDefaultSize.y, 1)
                  : glm::vec3(1));

    const float duration = _animProperty ? _animProperty->duration : 0.6f;
    const Ease easeX = _animProperty ? _animProperty->AnimCurveX : Ease::Linear;
    const Ease easeY = _animProperty ? _animProperty->AnimCurveY : Ease::Linear;
    const Ease easeScale = _animProperty ? _animProperty->AnimCurveScale : Ease::Linear;
    Ref<RewardOrbOverlayUI> self(this);
    Sequence::Create(*actor)
        .Append(Tween::MoveLocalX(actor, _animTargetLocalPos.x, duration).Ease(easeX))
        .Join(Tween::MoveLocalY(actor, _animTargetLocalPos.y, duration).Ease(easeY))
        .Join(Tween::Scale(actor, glm::vec3(1), duration).Ease(easeScale))
        .OnComplete([self, actor] {
            // Both the tray and the picture may be gone when the flight ends, so each is checked
            // before use.
            if (!self) return;
            if (actor) {
                actor->SetActive(false);
                self->_animActorPool.push_back(actor);
            }
            self->Refresh();
            PlayParticles(self->_effectGainReward);
        });
}

void RewardOrbOverlayUI::AddRewardNoAnim(int id) {
    InsertToRewardList(_rewardIds, id);
    Refresh();
}

void RewardOrbOverlayUI::RemoveRewardById(int id) {
    // Removes the first match only; further copies of the same id stay.
    const auto it = std::find(_rewardIds.begin(), _rewardIds.end(), id);
    if (it != _rewardIds.end()) _rewardIds.erase(it);
    Refresh();
}

void RewardOrbOverlayUI::RemoveRewardByIndex(int index) {
    if (index < 0 || _rewardIds.empty() || index >= static_cast<int>(_rewardIds.size())) return;
    // The index counts from the back of the list: with three ids, 0 removes the third and 2 the
    // first. The check above keeps the iterator in range.
    _rewardIds.erase(_rewardIds.end() - 1 - index);
    Refresh();
}

void RewardOrbOverlayUI::Show() {
    // An empty tray stays hidden. No redraw is needed, because Hide leaves the layouts and slots
    // as they were.
    if (_contentTransform && !_rewardIds.empty()) _contentTransform->SetActive(true);
}

void RewardOrbOverlayUI::Hide() {
    // Hides the tray but keeps the ids, so it lasts only until Show or a Refresh finds the list
    // filled.
    if (_contentTransform) _contentTransform->SetActive(false);
}

}  // namespace torv::ui
