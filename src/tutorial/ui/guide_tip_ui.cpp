/*
 * Fills in the text tips that hang over elements, creatures and drifting bubbles, places them on
 * the screen at every tick, and closes an element's tip on the right tap or when its time is up.
 * Both text tips leave placing to TipPlacement, which first settles how the tip stands with an
 * open mask, then its height, then its sideways shift. It remembers the untouched positions and
 * sorting order, so each tick starts from those and not from the last correction. Drifting tips
 * take one more step afterwards, giving way to tips opened before them.
 */
#include "tutorial/ui/guide_tip_ui.h"

#include <glm/common.hpp>

#include <algorithm>
#include <optional>
#include <utility>

#include "catalog/res_define.h"
#include "core/framework/entity/game_entity.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/npc_events.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/anim/clip.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "tutorial/ui/guide_head_up_ui.h"
#include "tutorial/ui/guide_mask_ui.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_params.h"
#include "world/element/entities/element_main_entity.h"
#include "world/npc/entity/base_npc.h"

namespace torv::tutorial {

using design_data::Lang;

TORV_REGISTER_UI(GuideElementTipTextUI,
                 ui::UIRow::Bottom(catalog::ResDefine::UiGuide::GuideElementTipTextUI, 0).OpenMore())
TORV_REGISTER_UI(GuideElementTipUI, ui::UIRow::Bottom(catalog::ResDefine::UiGuide::GuideElementTipUI, 0).OpenMore())
TORV_REGISTER_UI(GuideFloatingTipTextUI,
                 ui::UIRow::Bottom(catalog::ResDefine::UiGuide::GuideFloatingTipTextUI, 0).OpenMore())

namespace {

/// The entity an opener boxed: shared as a plain, element or creature entity, or only named.
std::shared_ptr<core::GameEntity> EntityParam(const ui::UIParams& params, std::uint32_t& id) {
    // The id is written only when something matches, so the caller sets it to zero beforehand.
    std::shared_ptr<core::GameEntity> entity;
    if (auto e = ui::params::Value<std::shared_ptr<core::GameEntity>>(params, 0))
        entity = e;
    else if (auto element = ui::params::Value<std::shared_ptr<world::ElementMainEntity>>(params, 0))
        entity = element;
    else if (auto npc = ui::params::Value<std::shared_ptr<world::BaseNpc>>(params, 0))
        entity = npc;
    // A shared entity is returned and kept alive by the tip. A raw pointer yields only its id and
    // a null result, so the tip never holds a pointer whose lifetime it does not control.
    if (entity) {
        id = entity->GetID();
    } else if (const auto* raw = ui::params::Value<const core::GameEntity*>(params, 0)) {
        id = raw->GetID();
    } else if (const auto* plain = ui::params::Value<core::GameEntity*>(params, 0)) {
        id = plain->GetID();
    }
    return entity;
}

}  // namespace

void GuideElementTipTextUI::OnOpen(const ui::UIParams& paramsList) {
    _entityId = 0;
    _gameEntity = EntityParam(paramsList, _entityId);
    const std::string key = ui::params::Text(paramsList, 1);
    _loop = ui::params::Number<bool>(paramsList, 2, false);
    _doubleClick = ui::params::Number<bool>(paramsList, 3, false);
    _timer = 0;
    // Without this permission KeepInsideTheScreen only lowers the tip and never moves it under its
    // thing.
    _placement.mayTurnUnder = true;
    if (FindChild(kTextPath)) ui::UIHelper::SetText(GetUITransform(), kTextPath, Lang::Get(key));
    _subscriptions.Add(this, &GuideElementTipTextUI::OnClickElement);
    _subscriptions.Add(this, &GuideElementTipTextUI::OnDoubleClickElement);
    _subscriptions.Add(this, &GuideElementTipTextUI::OnDoubleClickNpc);
}

// Compares ids and not pointers, because an opener that passed a raw pointer left nothing but the
// id. Zero means no entity was given, and such a tip matches no tap.
bool GuideElementTipTextUI::IsMine(const core::GameEntity* entity) const {
    return entity && _entityId != 0 && entity->GetID() == _entityId;
}

// A tip that asks for a double tap ignores single ones, and the other way round, so the player has
// to make the gesture the tip teaches.
void GuideElementTipTextUI::OnClickElement(const core::ClickElementEvent& e) {
    if (!_doubleClick && IsMine(e.Master.get())) ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
}

void GuideElementTipTextUI::OnDoubleClickElement(const core::DoubleClickElementEvent& e) {
    if (_doubleClick && IsMine(e.Master.get())) ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
}

void GuideElementTipTextUI::OnDoubleClickNpc(const core::DoubleClickNpcEvent& e) {
    if (_doubleClick && IsMine(e.Master.get())) ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
}

void GuideElementTipTextUI::OnTick(float deltaTime) {
    SceneUI::OnTick(deltaTime);
    // The base tick may have closed the screen, and a closed tip must not be placed or closed
    // again.
    if (IsClosed()) return;
    _placement.Update(*this);
    // A looping tip is still placed each tick but never counts time, so only a matching tap, or a
    // close from outside, ends it.
    if (_loop) return;
    _timer += deltaTime;
    if (_timer >= Duration) ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
}

// The order matters: KeepOffTheSides does nothing until KeepInsideTheScreen has recorded the
// resting place, and it keeps the height that step chose.
void TipPlacement::Update(ui::BaseUI& tip) {
    StandWithTheMask(tip);
    KeepInsideTheScreen(tip);
    KeepOffTheSides(tip);
}

void TipPlacement::StandWithTheMask(ui::BaseUI& tip) {
    const Ref<Canvas> canvas = tip.GetUICanvas();
    const Ref<Node> root = tip.GetUITransform();
    if (!canvas || !root) return;
    // The tip's own order is read only while no mask affects it. With an own order of 5 and a mask
    // at 20 the canvas stands at 21; reading it then would make 21 the order to go back to.
    if (overMask == TipOverMask::None) ownSortingOrder = canvas->GetSortingOrder();
    const Ref<GuideMaskUI> mask = ui::UIManager::FindUI<GuideMaskUI>();
    TipOverMask wanted = TipOverMask::None;
    int above = ownSortingOrder;
    // A mask that is closing already counts as gone, so the tips come back while its effect still
    // plays.
    if (mask && !mask->IsClosed() && !mask->IsClosing() && mask->GetUICanvas()) {
        // The thing the tip names counts as in the hole when its foot or the tip's own anchor
        // (the thing's top) is.
        const Ref<Node> canvasRoot = Node::FindAnywhere("Canvas");
        const glm::vec2 half = mask->HoleSize() / 2.0f;
        // Tests against the hole's full width and height, whatever its shape. With a hole of (200,
        // 100), a point (90, 60) from the middle is outside, since 60 is more than 50.
        const auto inHole = [&](glm::vec3 world) {
            const glm::vec2 off = glm::abs(ui::UIHelper::WorldPosToCanvasPos(canvasRoot, world) - mask->HolePosition());
            return off.x <= half.x && off.y <= half.y;
        };
        const Ref<Node> parent = root->GetParent();
        const bool named = inHole(root->GetWorldPosition()) || (parent && inHole(parent->GetWorldPosition()));
        wanted = named ? TipOverMask::Raised : TipOverMask::Hidden;
        above = mask->GetUICanvas()->GetSortingOrder() + 1;
    }
    // Kept for the next tick's reading of the sorting order and for YieldToEarlierTips, which
    // checks it on this tip and on others.
    overMask = wanted;
    // The box and its point go; the tip itself goes on ticking and hearing taps.
    if (const Ref<Node> box = tip.FindChild("Arrow")) box->SetActive(wanted != TipOverMask::Hidden && !yielded);
    canvas->SetSortingOrder(wanted == TipOverMask::Raised ? above : ownSortingOrder);
}

void TipPlacement::KeepInsideTheScreen(ui::BaseUI& tip) {
    const Ref<Node> root = tip.GetUITransform();
    const Ref<Node> parent = root ? root->GetParent() : Ref<Node>();
    if (!parent) return;
    // Recorded once, before the first move. Taking it again later would make a corrected place the
    // new resting place, and the tip would creep.
    if (!restingPlace) restingPlace = root->GetLocalPosition();
    const glm::vec3 resting = *restingPlace;
    // Pixels per unit of the parent's space, upwards on the screen.
    const float pixelsPerUnit =
        ui::UIHelper::WorldPosToScreenPos(parent->LocalToWorld(resting + glm::vec3(0, 1, 0))).y -
        ui::UIHelper::WorldPosToScreenPos(parent->LocalToWorld(resting)).y;
    const float screenHeight = static_cast<float>(Screen::GetSize().y);
    // The scale is divided by below, and a value under zero would turn the correction round.
    if (pixelsPerUnit <= 0 || screenHeight <= 0) return;
    // A thing above the screen keeps its tip with it: a box held at the edge would name nothing.
    if (ui::UIHelper::WorldPosToScreenPos(parent->GetWorldPosition()).y > screenHeight) {
        root->SetLocalPosition(resting);
        return;
    }
    // The margins are given in canvas units: a screen 1440 high with a window height of 720 gives
    // 2 pixels for each.
    const float pixelsPerCanvasUnit = screenHeight / design_data::Configure::WindowSize.y;
    // The tip's present shift is taken out, so the top is the one it would have at rest. A top at
    // 1370 on a tip already lowered by 30 counts as 1400; otherwise a lowered tip would seem to
    // fit and jump back up on the next tick.
    const float boxTop = ui::UIHelper::WorldPosToScreenPos(root->LocalToWorld(glm::vec3(0, kBoxReach, 0))).y -
                         (root->GetLocalPosition().y - resting.y) * pixelsPerUnit;
    const auto banner = ui::UIManager::FindUI<GuideHeadUpUI>();
    const bool bannerShows =
        banner && !banner->IsClosed() && banner->GetUICanvas() && banner->GetUICanvas()->IsEnabled();
    const float margin = bannerShows ? kBannerTopMargin : kScreenTopMargin;
    // Positive when the box sticks out past the margin. On a screen of 1440 with a margin of 80
    // pixels the limit is 1360, so a top at 1400 is 40 over.
    const float over = boxTop - (screenHeight - margin * pixelsPerCanvasUnit);
    // Brought down further than its foot stands over the thing, the box would hide the thing it
    // names: it stands under the thing instead, from the thing's own foot.
    const float footPixels = ui::UIHelper::WorldPosToScreenPos(root->LocalToWorld(glm::vec3(0, kBoxFoot, 0))).y -
                             ui::UIHelper::WorldPosToScreenPos(root->LocalToWorld(glm::vec3(0))).y;
    // With 40 pixels over and a foot 30 above the thing, the tip turns under. With a foot at 60 it
    // is lowered instead, by 0.4 at 100 pixels per unit.
    TurnUnder(tip, mayTurnUnder && over > footPixels);
    if (under) {
        root->SetLocalPosition({resting.x, 0, resting.z});
        return;
    }
    root->SetLocalPosition(over > 0 ? resting - glm::vec3(0, over / pixelsPerUnit, 0) : resting);
}

void TipPlacement::TurnUnder(ui::BaseUI& tip, bool turn) {
    // Acts only on a change, so the bobbing clip is not started afresh at every tick.
    if (turn == under) return;
    under = turn;
    const auto arrow = tip.GetComponent<RectTransform>("Arrow");
    const auto point = tip.GetComponent<RectTransform>("Arrow/Point");
    if (arrow) {
        arrow->SetAnchoredPosition({arrow->GetAnchoredPosition().x, turn ? -kBoxRise : kBoxRise});
        if (const auto bob = tip.GetComponent<ClipPlayer>("Arrow")) {
            const std::string_view clip = turn ? "GuideTip_BobUnder" : "GuideTip_Bob";
            if (bob->HasClip(clip)) bob->Play(clip);
        }
    }
    if (!point) return;
    // The point sits on the box's lower edge and looks down; under the thing it moves to the upper
    // edge and is turned half round.
    const float y = turn ? 1.0f : 0.0f;
    point->SetAnchorMin({0.5f, y});
    point->SetAnchorMax({0.5f, y});
    point->GetNode().SetLocalAngle(turn ? 180.0f : 0.0f);
    // The new resting point replaces the old one, as KeepOffTheSides measures its sideways move
    // from here.
    restingPoint = glm::vec2(0, turn ? -kPointRise : kPointRise);
    point->SetAnchoredPosition(*restingPoint);
}

void TipPlacement::KeepOffTheSides(ui::BaseUI& tip) {
    const Ref<Node> root = tip.GetUITransform();
    const Ref<Node> parent = root ? root->GetParent() : Ref<Node>();
    const auto box = tip.GetComponent<RectTransform>("Arrow/Box");
    const auto point = tip.GetComponent<RectTransform>("Arrow/Point");
    if (!parent || !box || !restingPlace) return;
    const glm::vec3 at = root->GetLocalPosition();
    const glm::vec3 resting(restingPlace->x, at.y, at.z);
    // The sideways shift of the last tick is undone before measuring, while the height is kept.
    // The returns below therefore leave the tip and its point unshifted.
    root->SetLocalPosition(resting);
    if (point) {
        if (!restingPoint) restingPoint = point->GetAnchoredPosition();
        point->SetAnchoredPosition(*restingPoint);
    }
    const float width = static_cast<float>(Screen::GetSize().x);
    const float thing = ui::UIHelper::WorldPosToScreenPos(parent->GetWorldPosition()).x;
    // A thing off the screen's side keeps its tip with it, as one above it does.
    if (width <= 0 || thing < 0 || thing > width) return;
    const auto corners = box->GetWorldCorners();
    const float left = ui::UIHelper::WorldPosToScreenPos(corners[0]).x;
    const float right = ui::UIHelper::WorldPosToScreenPos(corners[2]).x;
    const float pixelsPerCanvasUnit = static_cast<float>(Screen::GetSize().y) / design_data::Configure::WindowSize.y;
    const float margin = kScreenSideMargin * pixelsPerCanvasUnit;
    float shift = 0;
    // A box wider than the room between the margins is left alone, since no shift could satisfy
    // both sides. On a width of 1000 with margins of 20, a left edge at -15 gives a shift of 35,
    // and a right edge at 1010 gives -30.
    if (right - left <= width - 2 * margin) {
        if (left < margin)
            shift = margin - left;
        else if (right > width - margin)
            shift = width - margin - right;
    }
    if (shift == 0) return;
    // Pixels per unit of the parent's space and of the box's, across the screen.
    const float perParentUnit =
        ui::UIHelper::WorldPosToScreenPos(parent->LocalToWorld(resting + glm::vec3(1, 0, 0))).x -
        ui::UIHelper::WorldPosToScreenPos(parent->LocalToWorld(resting)).x;
    if (perParentUnit <= 0) return;
    root->SetLocalPosition(resting + glm::vec3(shift / perParentUnit, 0, 0));
    if (!point) return;
    // The point stays over the thing, as far as the box's rounded ends let it.
    const Node& arrow = *box->GetNode().GetParent();
    const float perBoxUnit = ui::UIHelper::WorldPosToScreenPos(arrow.LocalToWorld(glm::vec3(1, 0, 0))).x -
                             ui::UIHelper::WorldPosToScreenPos(arrow.LocalToWorld(glm::vec3(0))).x;
    if (perBoxUnit <= 0) return;
    const float reach = std::max(0.0f, box->GetRect().size.x / 2 - kPointInset);
    // The point goes back against the box's shift. A shift of 35 at 0.5 pixels per unit asks for
    // -70; a box 200 wide with an inset of 40 has a reach of 60, so it stops at -60.
    const float back = std::clamp(-shift / perBoxUnit, -reach, reach);
    point->SetAnchoredPosition(*restingPoint + glm::vec2(back, 0));
}

void GuideElementTipTextUI::OnClose() {
    // Without active subscriptions there is nothing to undo. Otherwise they are ended before the
    // entity is let go, so no tap reaches a closed tip.
    if (!_subscriptions.Active()) return;
    _subscriptions.End();
    _gameEntity.reset();
}

void GuideElementTipUI::OnOpen(const ui::UIParams& paramsList) {
    _elementId = ui::params::Number<int>(paramsList, 0, 0);
}

void GuideFloatingTipTextUI::OnOpen(const ui::UIParams& paramsList) {
    // The text key is parameter 0 here, where an element's tip expects its entity. A layout
    // without the text node is left as it is.
    if (FindChild(GuideElementTipTextUI::kTextPath))
        ui::UIHelper::SetText(GetUITransform(), GuideElementTipTextUI::kTextPath,
                              Lang::Get(ui::params::Text(paramsList, 0)));
}

void GuideFloatingTipTextUI::OnTick(float deltaTime) {
    SceneUI::OnTick(deltaTime);
    if (IsClosed()) return;
    _placement.Update(*this);
    // Comes after placing, because it compares the boxes where they now stand and needs the
    // current mask state.
    YieldToEarlierTips();
}

void GuideFloatingTipTextUI::YieldToEarlierTips() {
    const auto boxOf = [](const ui::BaseUI& tip) -> std::optional<std::pair<glm::vec2, glm::vec2>> {
        const auto box = tip.GetComponent<RectTransform>("Arrow/Box");
        if (!box) return std::nullopt;
        const auto corners = box->GetWorldCorners();
        return std::pair{ui::UIHelper::WorldPosToScreenPos(corners[0]), ui::UIHelper::WorldPosToScreenPos(corners[2])};
    };
    const auto mine = boxOf(*this);
    bool yield = false;
    // The screens in the order they opened: only those before this one count.
    for (const Ref<GuideFloatingTipTextUI>& other : ui::UIManager::FindAllUI<GuideFloatingTipTextUI>()) {
        // Stopping at itself makes the earlier tip win; if both looked at each other, both would
        // vanish.
        if (other.Get() == this) break;
        // A tip that shows no box pushes nobody away. If B yields to A, and C overlaps only B, C
        // stays.
        if (!mine || !other || other->IsClosed() || other->IsYielded() || other->MaskState() == TipOverMask::Hidden)
            continue;
        const auto theirs = boxOf(*other);
        if (theirs && mine->first.x < theirs->second.x && theirs->first.x < mine->second.x &&
            mine->first.y < theirs->second.y && theirs->first.y < mine->second.y) {
            yield = true;
            break;
        }
    }
    // The node is switched only on a change. The mask's verdict is included below, so a tip that
    // stops yielding does not reappear while a mask hides it.
    if (yield == _placement.yielded) return;
    _placement.yielded = yield;
    if (const Ref<Node> arrow = FindChild("Arrow"))
        arrow->SetActive(_placement.overMask != TipOverMask::Hidden && !yield);
}

}  // namespace torv::tutorial
