/*
 * Fills the map's markers from the level table and the saved progress, and turns taps on them into
 * callbacks. A level marker collects its child nodes at construction, then picks its icon, name
 * and stars by the level's state, and an unfinished challenge changes all three. The camp marker
 * has a fixed text and one callback. The island item follows similar rules but stores the
 * challenge state when its unlock part is refreshed, and its later steps rely on that stored
 * value.
 */
#include "screens/level_map/level_map_point_controller.h"

#include <fmt/format.h>
#include <stdexcept>

#include "catalog/res_define.h"
#include "core/assets/old_asset_manager.h"
#include "core/audio/sfx_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/activity_tables.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"
#include "player/levels/level_manager.h"
#include "save/records/level_records.h"
#include "screens/level_entry/level_detail_ui.h"
#include "screens/level_map/level_map_art.h"
#include "ui/helpers/ui_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/query/world_helper.h"

namespace torv::screens {

using design_data::Configure;
using design_data::Lang;
using player::LevelManager;
using ui::UIHelper;

namespace {

constexpr std::string_view kIconRoot = "Content/IconRoot";
constexpr std::string_view kIconActor = "Content/IconRoot/UIActor";
constexpr std::string_view kNameText = "Content/NameText";
constexpr std::string_view kInProgressLabel = "Content/IconRoot/InProgressLabel";
constexpr std::string_view kProgress = "Content/Progress";
/// Where the name sits with and without the star row under it.
constexpr glm::vec2 kNameWithStars{0, -10};
constexpr glm::vec2 kNameAlone{0, 30};
constexpr std::string_view kCampNameKey = "CampName_0000";
constexpr int kStarCount = 3;
/// Island items of lower ids are the camp and the first steps, which show no stars.
constexpr int kFirstStarredLevelId = 3;

// A mission id of 0 means the slot is empty. The star row needs all three slots filled, so a level
// with two missions counts as having none.
bool AllSubMissions(const design_data::ConfLevel& row) {
    return row.CommonMission1 != 0 && row.CommonMission2 != 0 && row.CommonMission3 != 0;
}

/// Star i of a level: passes of an unfinished challenge, else side missions completed once.
bool StarShown(int levelId, bool challenge, int i) {
    // A level without a saved record shows no stars. For a challenge the stars fill from the left:
    // with PassCount 2, stars 0 and 1 are shown and star 2 is hidden. Otherwise star i depends on
    // mission i alone, so star 2 can be shown while star 0 is not.
    const save::LevelMapItemInfo* info = LevelManager::GetMapItemInfoByLevelId(levelId);
    if (!info) return false;
    return challenge ? i < info->PassCount : info->IsMissionCompletedOnce(i);
}

void MoveAnchored(const Ref<Node>& node, glm::vec2 to) {
    if (auto* rect = node ? node->TryGet<RectTransform>() : nullptr) rect->SetAnchoredPosition(to);
}

}  // namespace

// The challenge check comes before the row lookup, so a challenge gets its mark without needing
// the row here. Otherwise a missing row yields an empty address instead of an exception.
core::AssetUri GetLevelIcon(int levelId) {
    if (LevelManager::IsChallenge(levelId)) return level_map::ArtUri(Configure::Level::ChallengeLevel);
    const auto* row = design_data::ConfLevel::Get(levelId);
    if (!row) return {};
    // Levels whose icon is a map item rather than an element show that item.
    return level_map::FirstPacked({level_map::ArtUri(world::WorldHelper::FormatElementRawSpriteUri(row->Icon)),
                                   level_map::LevelItemIconUri(row->Icon)});
}

// --- The level marker -------------------------------------------------------------------------------

LevelMapPointController::LevelMapPointController(int levelId, Ref<Node> marker)
    : _transform(std::move(marker)), _levelId(levelId) {
    _iconRootTrans = UIHelper::GetComponent<RectTransform>(_transform, kIconRoot);
    _iconUIActor = UIHelper::FindChild(_transform, kIconActor);
    _nameText = UIHelper::GetComponent<Text>(_transform, kNameText);
    _inProgressLabel = UIHelper::FindChild(_transform, kInProgressLabel);
    _inProgressText = UIHelper::GetComponent<Text>(_inProgressLabel, "Text");
    if (_inProgressText) _inProgressText->SetText(Lang::Get("MapLevel_UI_ContProgress"));
    _progressGo = UIHelper::FindChild(_transform, kProgress);
    for (int i = 0; i < kStarCount; ++i)
        _starGos[static_cast<std::size_t>(i)] =
            UIHelper::FindChild(_transform, fmt::format("Content/Progress/Star{}", i));
    // The handler captures this controller directly, so the controller has to live as long as the
    // marker can be tapped.
    UIHelper::AddClickEventToChild(
        _transform, kIconRoot, _transform.Get(), [this] { OnImageClick(); }, &Configure::Audio::ClickUri,
        core::EventSystemType::ClickTap);
    // Runs last because it writes into the children looked up above. The owner sets onClick only
    // after construction, which is why OnImageClick tests it first.
    Refresh();
}

void LevelMapPointController::OnImageClick() {
    if (onClick) onClick();
}

void LevelMapPointController::Refresh() {
    const auto* found = design_data::ConfLevel::Get(_levelId);
    // GetLevelIcon tolerates a missing row, but a marker cannot be filled without one. The
    // constructor calls Refresh, so the exception also leaves LevelMapPoint::LoadTemplate.
    if (!found) throw std::runtime_error(fmt::format("level {} has a marker but no row in the level table", _levelId));
    const auto& row = *found;
    const bool challenge = LevelManager::IsChallenge(_levelId);
    using Mode = UIHelper::SimpleSpriteActorRevealBenchmarkMode;
    // The icon has three sources, tried in this order: the challenge mark at scale 1, a sprite
    // when IconActorId is below 1, or else the actor with that id. An IconActorId of 0 thus
    // selects the sprite named by row.Icon.
    if (challenge) {
        UIHelper::SetSimpleSpriteActorUIElement(level_map::ArtUri(Configure::Level::ChallengeLevel), _iconUIActor, {},
                                                1, Mode::ModeLangSide);
    } else if (row.IconActorId < 1) {
        // An icon missing from the map's items falls back to the element picture of that name.
        const core::AssetUri icon =
            level_map::FirstPacked({level_map::LevelItemIconUri(row.Icon),
                                    level_map::ArtUri(world::WorldHelper::FormatElementRawSpriteUri(row.Icon))});
        UIHelper::SetSimpleSpriteActorUIElement(icon, _iconUIActor, {}, row.IconScale, Mode::ModeY);
    } else {
        if (_iconRootTrans) _iconRootTrans->SetSizeDelta(_iconRootTrans->GetSizeDelta() * row.IconScale);
        UIHelper::SetAnyActorUIElement(row.IconActorId, _iconUIActor, {}, row.IconScale);
    }
    // Set before the secret-level return below, so a secret level with saved progress still shows
    // its in-progress label.
    UIHelper::SetActive(_inProgressLabel, LevelManager::HasLevelProgress(_levelId));
    // A secret level shows neither name nor stars. Returning here keeps UpdateProgress from
    // switching the star row on again.
    if (row.LevelType == design_data::LevelType::Secret) {
        if (_nameText) _nameText->GetNode().SetActive(false);
        UIHelper::SetActive(_progressGo, false);
        return;
    }
    if (_nameText) {
        _nameText->GetNode().SetActive(true);
        _nameText->SetText(Lang::Get(challenge ? row.ChallengeName : row.Name));
    }
    UpdateProgress();
}

// False for a challenge even though a challenge shows stars; UpdateProgress tests for that case
// separately. LevelSceneItem::HasSubMission answers true for a challenge instead.
bool LevelMapPointController::HasSubMission() const {
    const auto* row = design_data::ConfLevel::Get(_levelId);
    return row && !LevelManager::IsChallenge(_levelId) && AllSubMissions(*row);
}

void LevelMapPointController::UpdateProgress() {
    const Ref<Node> name = _nameText ? Ref<Node>(&_nameText->GetNode()) : Ref<Node>();
    const bool challenge = LevelManager::IsChallenge(_levelId);
    // A normal level without three missions loses the star row and its name goes to (0, 30). With
    // three missions the row is shown and the name goes to (0, -10). A challenge shows the row but
    // leaves the name where it is.
    if (!challenge && !HasSubMission()) {
        UIHelper::SetActive(_progressGo, false);
        MoveAnchored(name, kNameAlone);
        return;
    }
    UIHelper::SetActive(_progressGo, true);
    if (!challenge) MoveAnchored(name, kNameWithStars);
    for (int i = 0; i < kStarCount; ++i)
        UIHelper::SetActive(_starGos[static_cast<std::size_t>(i)], StarShown(_levelId, challenge, i));
}

// The base node's position in the marker's own space is the shift to apply. With no rotation or
// scaling, a marker at (100, 200) and a base node at (110, 170) give (10, -30). The shift is added
// to the current positions, so a second call would move the parts again.
void LevelMapPointController::FixProgressAndNamePos(glm::vec3 baseNodeWorldPosition) {
    const auto* rect = _transform->TryGet<RectTransform>();
    const glm::vec2 offset =
        rect ? rect->WorldToLocal(baseNodeWorldPosition) : glm::vec2(_transform->WorldToLocal(baseNodeWorldPosition));
    for (const Ref<Node>& part : {_progressGo, _nameText ? Ref<Node>(&_nameText->GetNode()) : Ref<Node>()})
        if (part) part->SetLocalPosition(part->GetLocalPosition() + glm::vec3(offset, 0));
}

// --- The camp marker --------------------------------------------------------------------------------

LevelMapPointCamp::LevelMapPointCamp(Ref<Node> parent, glm::vec2 localPosition)
    : LocalPosition(localPosition), _parent(std::move(parent)) {
    _go = core::OldAssetManager::CreateTemplateSync(catalog::ResDefine::UiLevelLevelmapnew::LevelMapPointCamp);
    // If the marker could not be created, GetObject returns an empty reference and no tap handler
    // exists.
    if (!_go) return;
    _go->SetParent(_parent, false);
    _go->SetLocalPosition(glm::vec3(LocalPosition, 0));
    UIHelper::SetText(_go, kNameText, Lang::Get(kCampNameKey));
    UIHelper::AddClickEventToChild(
        _go, "Content", _go.Get(), [this] { OnContentClick(); }, &Configure::Audio::ClickUri,
        core::EventSystemType::Click);
}

void LevelMapPointCamp::OnContentClick() {
    // The callback is assigned after construction, so a tap may find it empty.
    if (OnClick) OnClick();
}

// --- The island item --------------------------------------------------------------------------------

void LevelSceneItem::Describe(ComponentFields<LevelSceneItem>& f) {
    f.Field("normalLevelGo", &LevelSceneItem::normalLevelGo)
        .Field("campLevelGo", &LevelSceneItem::campLevelGo)
        .Field("unlockGo", &LevelSceneItem::unlockGo)
        .Field("progressGo", &LevelSceneItem::progressGo)
        .Field("pinHolderTrans", &LevelSceneItem::pinHolderTrans)
        .Field("starProgressTrans", &LevelSceneItem::starProgressTrans)
        .Field("campLevelTrans", &LevelSceneItem::campLevelTrans)
        .Field("markImage", &LevelSceneItem::markImage)
        .Field("levelNameText", &LevelSceneItem::levelNameText)
        .Field("LevelId", &LevelSceneItem::LevelId);
}

void LevelSceneItem::Register() {
    // The lookup makes repeated calls harmless: the type is registered only when the name is not
    // yet known.
    if (!ComponentTypes::Find("LevelSceneItem")) ComponentTypes::Register<LevelSceneItem>("LevelSceneItem");
}

void LevelSceneItem::Awake() {
    const auto& click = Configure::Audio::ClickUri;
    if (markImage)
        UIHelper::AddClickEvent(markImage, this, [this] { OnLevelClick(); }, &click, core::EventSystemType::ClickTap);
    if (campLevelTrans)
        UIHelper::AddClickEvent(
            campLevelTrans, this, [this] { OnCampClick(); }, &click, core::EventSystemType::ClickTap);
}

void LevelSceneItem::Refresh(int levelId, Status status) {
    // Stored first because IsCampItem, HasSubMission and the steps of RefreshUnlock all read
    // LevelId rather than the argument. The id then selects one of three layouts: -1 is the camp,
    // any other negative id a level body without its unlocked part, and 0 or more a level.
    LevelId = levelId;
    if (IsCampItem()) {
        GetNode().SetName(fmt::format("LevelIslandItem_{}", levelId));
        UIHelper::SetText(campLevelTrans, "NameText", Lang::Get(kCampNameKey));
        PlayCampSfx();
        UIHelper::SetActive(campLevelGo, true);
        UIHelper::SetActive(normalLevelGo, false);
        return;
    }
    if (levelId < 0) {
        UIHelper::SetActive(campLevelGo, false);
        UIHelper::SetActive(normalLevelGo, true);
        UIHelper::SetActive(unlockGo, false);
        return;
    }
    GetNode().SetName(fmt::format("LevelIslandItem_{}", levelId));
    UIHelper::SetActive(campLevelGo, false);
    UIHelper::SetActive(normalLevelGo, true);
    UIHelper::SetActive(unlockGo, true);
    UIHelper::SetActive(progressGo, HasSubMission());
    // The same item may have shown the camp before, in which case its looping effect has to end.
    StopCampSfx();
    // Runs after the activations above because it can undo them: a locked item hides unlockGo
    // again, and an unlocked one with an id below 3 hides progressGo.
    RefreshUnlock(status);
}

bool LevelSceneItem::HasSubMission() const {
    if (IsCampItem()) return false;
    if (LevelManager::IsChallenge(LevelId)) return true;
    const auto* row = design_data::ConfLevel::Get(LevelId);
    return row && AllSubMissions(*row);
}

core::AssetUri LevelSceneItem::GetLevelIconUri() const {
    return GetLevelIcon(LevelId);
}

void LevelSceneItem::RefreshUnlock(Status status) {
    // RefreshProgressStar and OpenEnterLevelUi read this stored value, so RefreshUnlock must run
    // before them and again after the level's challenge state changes.
    _isChallenge = LevelManager::IsChallenge(LevelId);
    const auto* row = design_data::ConfLevel::Get(LevelId);
    if (auto image = UIHelper::GetComponent<Image>(markImage)) {
        const core::AssetUri icon = GetLevelIconUri();
        UIHelper::ReplaceSprite(image, true, &icon);
        // The row's offset and scale are meant for the level's own icon, so the challenge mark
        // uses 0 and 1, as does a level without a row. The offset is added to the fixed base
        // position: an IconPosition of 20 puts the icon at (0, -50 + 20) = (0, -30).
        const float offset = _isChallenge || !row ? 0.0f : static_cast<float>(row->IconPosition);
        const float scale = _isChallenge || !row ? 1.0f : row->IconScale;
        if (auto* rect = markImage->TryGet<RectTransform>()) {
            rect->SetSizeDelta(rect->GetSizeDelta() * scale);
            rect->SetAnchoredPosition(SpriteDefaultLocalPos + glm::vec2(0, offset));
        }
    }
    if (row) UIHelper::SetText(levelNameText, Lang::Get(_isChallenge ? row->ChallengeName : row->Name));
    // A locked item hides the whole unlocked part, so its stars are not updated.
    if (status == Status::Lock)
        UIHelper::SetActive(unlockGo, false);
    else
        RefreshProgressStar();
}

void LevelSceneItem::RefreshProgressStar() {
    if (LevelId < kFirstStarredLevelId) {
        UIHelper::SetActive(progressGo, false);
        return;
    }
    for (int i = 0; i < kStarCount; ++i)
        UIHelper::SetActive(starProgressTrans, fmt::format("Star{}", i), StarShown(LevelId, _isChallenge, i));
}

void LevelSceneItem::PlayCampSfx() {
    // Refresh calls this each time it shows the camp, and the held effect keeps a second one from
    // starting on top. If SfxPoint is missing nothing is held, so a later Refresh tries again.
    if (_campSfx) return;
    const Ref<Node> point = UIHelper::FindChild(campLevelTrans, "SfxPoint");
    if (!point) return;
    _campSfx = core::SfxManager::PlayParticleSfx(
        point, &catalog::ResDefine::SfxLevel::EffectLevelMapCampEntranceParticle.Uri(), true);
}

void LevelSceneItem::StopCampSfx() {
    if (!_campSfx) return;
    core::SfxManager::StopSfx(_campSfx, false);
    // Clearing the reference lets PlayCampSfx start a new effect when the item shows the camp
    // again.
    _campSfx.reset();
}

void LevelSceneItem::OpenEnterLevelUi() {
    if (_isChallenge)
        ui::UIQueueHelper::Enqueue<ChallengeDetailUI>(LevelId);
    else
        ui::UIQueueHelper::Enqueue<LevelDetailUI>(LevelId);
}

Ref<Node> LevelSceneItem::GetPinParent() const {
    // The camp body has its own pin holder, found by name under campLevelTrans; other items use
    // the assigned one.
    if (IsCampItem()) return UIHelper::FindChild(campLevelTrans, "PinHolder");
    return pinHolderTrans;
}

}  // namespace torv::screens
