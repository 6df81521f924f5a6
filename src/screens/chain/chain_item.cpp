/*
 * Shows one step of a merge chain and plays its effects. Init reads the row of the id, fills the
 * texts of all three panels, whichever one is to be seen, and ends in Refresh, which switches the
 * panels and sets the picture of an unlocked step. The Play methods leave the stored state alone,
 * so a caller changes it through Refresh and decides separately which effect goes with it. A tap
 * goes to the callback given to Init, with the step itself as argument.
 */
#include "screens/chain/chain_item.h"

#include <algorithm>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "ui/helpers/ui_actor_fit.h"
#include "ui/helpers/ui_helper.h"
#include "world/query/world_helper.h"

namespace torv::screens {

namespace {

using design_data::Lang;
using ui::UIHelper;

/// The entry pop, the lock's wiggle and the quality badge's bounce.
constexpr float kEntrySeconds = 0.18f;
constexpr float kShakeDegrees = 8;
constexpr float kShakeStepSeconds = 0.05f;
constexpr float kQualityPopScale = 1.3f;
constexpr float kQualityPopSeconds = 0.12f;

}  // namespace

Ref<Node> ChainItem::Child(std::string_view path) const {
    return UIHelper::FindChild(GetNodeRef(), path);
}

void ChainItem::SetText(std::string_view path, const std::string& text) const {
    UIHelper::SetText(GetNodeRef(), path, text);
}

// Quality 1 maps to index 0. Values outside the table take the nearest end: 0 gives the first
// badge, 9 the sixth.
std::string_view ChainItem::QualitySprite(int qualityId) {
    const int index = std::clamp(qualityId - 1, 0, static_cast<int>(kQualitySprites.size()) - 1);
    return kQualitySprites[static_cast<std::size_t>(index)];
}

// Builds a creature's description from its power and endurance, for use instead of the row's own
// text. A missing row shows 0 for both.
std::string ChainItem::NpcDescription() const {
    const auto* npc = design_data::ConfNpc::Get(_id);
    return UIHelper::RemoveRichTextTag(
        Lang::Get("Npc_UniversalChainDes", {npc ? npc->Power : 0, npc ? npc->Endurance : 0}));
}

void ChainItem::Init(int id, State state, bool showUnDiscoverDes, bool showArrow, ClickAction onClick) {
    _id = id;
    _showUnDiscoverDes = showUnDiscoverDes;
    _onClick = std::move(onClick);
    // The element table is asked first, so an id found there is never taken for a creature. An id
    // in neither table leaves the fields as they were, which on a new step means empty texts and
    // quality 0.
    if (const auto* element = design_data::ConfElement::Get(id)) {
        _isNpc = false;
        _name = element->Name, _des = element->Des, _level = element->Level, _quality = element->Quality;
        _qualityId = element->QualityID;
    } else if (const auto* npc = design_data::ConfNpc::Get(id)) {
        _isNpc = true;
        // Needed in Refresh, where a creature's picture is found by this name and an element's by
        // its id.
        _npcModel = npc->AssetPack;
        _name = npc->Name, _des = npc->Des, _level = npc->Level, _quality = npc->Quality;
        _qualityId = npc->QualityID;
    }
    SetText(kUnlockedNamePath, Lang::Get(_name));
    UIHelper::SetTextColorByQuality(UIHelper::GetComponent<Text>(GetNodeRef(), kUnlockedNamePath), _qualityId, false);
    SetText(kDiscoveredLevelPath, Lang::Get(_level));
    SetText(kUnlockedLevelPath, Lang::Get(_level));
    // One text serves the unlocked and the undiscovered panel. For a creature, Refresh replaces it
    // with NpcDescription in whichever of the two it shows.
    const std::string des = UIHelper::RemoveRichTextTag(Lang::Get(_des));
    SetText(kUnlockedDesPath, des);
    SetText(kUnDiscoverDesPath, des);
    SetText(kQualityTextPath, Lang::Get(_quality));
    SetText(kDiscoveredDesPath, UIHelper::RemoveRichTextTag(Lang::Get("CommonChain_Alert_ContUnlockable")));
    SetText(kUnDiscoverNamePath, Lang::Get("CommonChain_Alert_ContLock"));
    if (const auto badge = UIHelper::GetComponent<Image>(GetNodeRef(), kQualityPath))
        badge->SetSprite(std::string(QualitySprite(_qualityId)));
    UIHelper::SetActive(GetNodeRef(), kArrowPath, showArrow);
    if (const auto button = GetNodeRef())
        UIHelper::AddClickEvent(
            button, this, [this] { OnClick(); }, &design_data::Configure::Audio::ClickUri,
            core::EventSystemType::ClickAnim);
    // Comes last: Refresh reads _isNpc, _npcModel and _showUnDiscoverDes, and its creature texts
    // have to overwrite those written above.
    Refresh(state);
}

void ChainItem::Refresh(State state) {
    _state = state;
    const Ref<Node> root = GetNodeRef();
    UIHelper::SetActive(root, kUnlockedPath, state == State::Unlocked);
    UIHelper::SetActive(root, kDiscoveredPath, state == State::Discovered);
    UIHelper::SetActive(root, kUnDiscoverPath, state == State::UnDiscover);
    // The picture's node lies outside the Unlocked panel, so it has to be switched along with it.
    UIHelper::SetActive(root, kActorPath, state == State::Unlocked);
    if (state == State::Unlocked) {
        const core::AssetUri actor =
            _isNpc ? world::WorldHelper::GetNpcUIActorUri(_npcModel) : world::WorldHelper::GetElementUIActorUri(_id);
        const Ref<Node> shown =
            UIHelper::SetActorUIElement(actor, root, kActorPath, 1, UIHelper::UIActorAnchorType::Normal);
        // Only creatures are fitted to the slot and described by their figures; elements keep the
        // picture as placed and the text from Init.
        if (_isNpc) {
            ui::FitActorInSlot(shown);
            SetText(kUnlockedDesPath, NpcDescription());
        }
    } else if (state == State::UnDiscover) {
        if (_isNpc) SetText(kUnDiscoverDesPath, NpcDescription());
        // The lock panel shows its description only if the caller of Init asked for it.
        UIHelper::SetActive(root, kUnDiscoverDesPath, _showUnDiscoverDes);
    }
}

void ChainItem::PlayUnlock() {
    using catalog::ResDefine;
    core::SfxManager::PlayParticleSfx(GetNodeRef(), &ResDefine::SfxHome::EffUnlockChain.Uri());
    using Home = design_data::Configure::Audio::Home;
    // Two qualities share a chime: below 3 the first, 3 and 4 the second, 5 and up the third. A
    // step without a known quality (0) gets the first.
    const core::AssetUri* chime = _qualityId < 3    ? &Home::UnlockChainItemQ12
                                  : _qualityId <= 4 ? &Home::UnlockChainItemQ34
                                                    : &Home::UnlockChainItemQ56;
    core::AudioManager::PlaySound(chime);
}

void ChainItem::PlayQualityAnim() {
    const Ref<Node> badge = Child(kQualityPath);
    if (!badge) return;
    Tweens::Kill(*badge);
    // A bounce cut off half way would leave the badge enlarged, so it starts again from 1. It then
    // grows to 1.3 and shrinks back, 0.12 s each way.
    badge->SetLocalScale(glm::vec3(1));
    Sequence::Create(*this)
        .Append(Tween::Scale(badge, kQualityPopScale, kQualityPopSeconds))
        .Append(Tween::Scale(badge, 1.0f, kQualityPopSeconds));
}

void ChainItem::PlayEntryAnim() {
    const Ref<Node> root = GetNodeRef();
    Tweens::Kill(*root);
    // Starts from nothing in width and height while depth stays 1; OutBack carries the scale a
    // little past 1 before it settles.
    root->SetLocalScale(glm::vec3(0, 0, 1));
    Tween::Scale(root, 1.0f, kEntrySeconds).Ease(Ease::OutBack);
}

// Swings to 8 degrees, across to -8 and back to 0. The middle swing covers 16 degrees and gets
// double the time, so the speed stays at 160 degrees a second and the whole shake takes 0.2 s.
void ChainItem::PlayShakeAnim() {
    const Ref<Node> root = GetNodeRef();
    Tweens::Kill(*root);
    Sequence::Create(*this)
        .Append(Tween::Rotate(root, kShakeDegrees, kShakeStepSeconds))
        .Append(Tween::Rotate(root, -kShakeDegrees, kShakeStepSeconds * 2))
        .Append(Tween::Rotate(root, 0.0f, kShakeStepSeconds));
}

void ChainItem::OnClick() {
    // An empty callback is allowed and makes the tap do nothing here.
    if (_onClick) _onClick(*this);
}

}  // namespace torv::screens
