/*
 * Creates one segment of the map's scenery from its template, at once or over frames, and places
 * it behind its siblings under the shared parent. LoadTemplate and PreLoadTemplate both end in
 * OnLoadTemplate, which keeps the node, sets the status to Finish and applies the spot bases. Base
 * states are held by spot index apart from the node, so they can be set before it exists.
 */
#include "screens/level_map/level_map_item.h"

#include <fmt/format.h>

#include <utility>

#include "catalog/level_map_define.h"
#include "catalog/res_define.h"
#include "core/assets/old_asset_manager.h"
#include "core/audio/sfx_manager.h"
#include "design_data/tables/activity_tables.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "screens/level_map/level_map_art.h"
#include "ui/helpers/ui_helper.h"

namespace torv::screens {

namespace {

constexpr std::string_view kSfxPoint = "SfxPoint";
constexpr std::string_view kDebugTextName = "DebugText";
constexpr glm::vec2 kDebugTextOffset{0, -100};
constexpr float kDebugTextSize = 30;

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, and a plain char may be negative.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

LevelMapItem::LevelMapItem(std::string templateName, Ref<Node> parent, glm::vec2 localPosition, float height)
    : TemplateName(std::move(templateName)), LocalPosition(localPosition), Height(height), _parent(std::move(parent)) {}

core::AssetUri LevelMapItem::GetUri() const {
    return core::AssetUri(catalog::ResDefine::UiLevelLevelmapnew::Bundle, Lower(TemplateName));
}

void LevelMapItem::LoadTemplate() {
    if (_isLoadManual) return;
    // Set before the Loading test, so a segment still on its way counts for the loaded window from
    // now on, even though its node comes later.
    _isLoadManual = true;
    if (_loadingStatus == LoadStatus::Loading) return;  // the arrival completes it
    // A preloaded segment is completed again, which brings it to the back once more.
    Ref<Node> go = _go ? _go : core::OldAssetManager::CreateTemplateSync(GetUri());
    if (go) OnLoadTemplate(go);
}

void LevelMapItem::PreLoadTemplate() {
    // Turns away segments that are loading or finished, which lets the map ask again on each tick
    // without starting a second load.
    if (_loadingStatus != LoadStatus::None) return;
    _loadingStatus = LoadStatus::Loading;
    // Weak, so that a pending load does not keep the segment alive after the map has let it go.
    std::weak_ptr<LevelMapItem> self = weak_from_this();
    core::OldAssetManager::CreateTemplateAsync(GetUri(), [self](const Ref<Node>& go) {
        const auto item = self.lock();
        if (!item || !item->_parent) {
            // The map closed while the segment was on its way.
            if (go) go->Destroy();
            return;
        }
        item->OnLoadTemplate(go);
    });
}

void LevelMapItem::OnLoadTemplate(const Ref<Node>& go) {
    if (!go) return;
    // This can run twice for one segment: once when a preload arrives and again when the view
    // reaches it. The steps below must bear repeating.
    _go = go;
    _loadingStatus = LoadStatus::Finish;
    _go->SetParent(_parent, false);
    _go->SetLocalPosition(glm::vec3(LocalPosition, 0));
    _go->SetAsFirstSibling();
    // Painted for the narrow view, the segment fills a wider one with its own ground and scenery.
    if (!std::exchange(_filledWidth, true))
        if (const Ref<Node> content = _parent->GetParent())
            if (const auto* view = content->TryGet<RectTransform>())
                level_map::FillViewWidth(*_go, view->GetRect().size.x);
    // PlayCampSfx returns early once it holds an effect, so a second pass does not start another.
    if (TemplateName == kCampTemplate) PlayCampSfx();
    UpdateBaseNodeActive();
}

void LevelMapItem::SetBaseNodeActive(int index, bool value) {
    // Recorded first, so that a state set before the node exists is applied when OnLoadTemplate
    // calls the update.
    _baseNodeActive[index] = value;
    UpdateBaseNodeActive();
}

void LevelMapItem::UpdateBaseNodeActive() {
    if (!_go) return;
    // Bases are optional: with index 3 recorded and no child named "base3", that entry is passed
    // over.
    for (const auto& [index, value] : _baseNodeActive)
        if (const Ref<Node> base = ui::UIHelper::FindOptionalChild(_go, fmt::format("base{}", index)))
            base->SetActive(value);
}

void LevelMapItem::PlayCampSfx() {
    if (_campSfx || !_go) return;
    const Ref<Node> point = ui::UIHelper::FindChild(_go, kSfxPoint);
    // The effect needs its anchor node; without one nothing is stored, and a later call looks
    // again.
    if (!point) return;
    _campSfx = core::SfxManager::PlayParticleSfx(
        point, &catalog::ResDefine::SfxLevel::EffectLevelMapCampEntranceParticle.Uri(), true);
}

int LevelMapItem::GetLevelIdByTemplateAndPointIndex(int pointIndex) const {
    for (const auto& row : design_data::ConfLevel::Data)
        if (row.TemplateUse == TemplateName && row.TemplateInOrder == pointIndex) return row.ID;
    return 0;
}

void LevelMapItem::ShowDebugLevelId(const Ref<Node>& segment) const {
    if (!segment) return;
    const auto* layout = catalog::LevelMapDefine::Find(TemplateName);
    if (!layout) return;
    for (std::size_t i = 0; i < layout->levelMapPoints.size(); ++i) {
        const int index = static_cast<int>(i);
        // A spot without a level row gives id 0, and a null row counts as no challenge, so each
        // spot of the layout still gets a label.
        const int levelId = GetLevelIdByTemplateAndPointIndex(index);
        const auto* row = design_data::ConfLevel::Get(levelId);
        const bool challenge = row && row->Challenge;
        Ref<Node> label = Node::Create(std::string(kDebugTextName), segment);
        label->Add<RectTransform>()->SetSizeDelta({300, 40});
        label->SetLocalPosition(glm::vec3(layout->levelMapPoints[i].localPosition + kDebugTextOffset, 0));
        auto text = label->Add<Text>();
        text->SetFontSize(kDebugTextSize);
        text->SetText(challenge ? fmt::format("LevelId(c): {}", levelId) : fmt::format("LevelId: {}", levelId));
    }
}

}  // namespace torv::screens
