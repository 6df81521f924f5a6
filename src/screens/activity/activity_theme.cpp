/*
 * Dresses an activity dialog and the rewards shown in it. Apply walks the dialog's fixed node
 * paths and puts on them the theme object, pictures and text colours that ActivityManager
 * supplies, with a bit mask choosing the optional parts. The other functions stand apart from it:
 * they take a reward id and look it up in the element and creature tables to find its scale, level
 * text or quality. Nothing is kept here between calls.
 */
#include "screens/activity/activity_theme.h"

#include "core/assets/old_asset_manager.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "live_events/activity/activity_manager.h"
#include "ui/core/base_ui.h"
#include "ui/helpers/ui_helper.h"

namespace torv::screens {

using live_events::ActivityManager;
using ui::UIHelper;

namespace {

constexpr int kThemeSiblingIndex = 1;

void Picture(ui::BaseUI& screen, std::string_view path, const core::AssetUri* sprite) {
    UIHelper::ReplaceSprite(screen.GetComponent<Image>(path), false, sprite);
}

void TextColour(ui::BaseUI& screen, std::string_view path, const core::AssetUri* material) {
    // Without a material the text keeps the colour it has, whereas Picture passes a null sprite
    // on.
    if (!material) return;
    UIHelper::ReplaceRichTextColor(screen.GetComponent<Text>(path), material);
}

}  // namespace

// The mask is tested bit by bit: ContentBg | Ribbon | ComingSoon is 1 + 2 + 8 = 11, so the reward
// content is left alone and the title is sought on the ribbon. A call creates a new theme object,
// so call it once for an opened dialog.
void ActivityTheme::Apply(ui::BaseUI& screen, std::uint32_t parts) {
    if (const core::AssetUri* themeUri = ActivityManager::GetActivityThemeItemUri())
        if (const Ref<Node> background = screen.FindChild("Dialog/BackGround"))
            if (Ref<Node> item = core::OldAssetManager::CreateTemplateSync(*themeUri)) {
                item->SetParent(background, false);
                // The place among siblings belongs to the parent, so it is set after SetParent.
                item->SetSiblingIndex(kThemeSiblingIndex);
                if (auto rect = UIHelper::GetComponent<RectTransform>(item)) rect->SetAnchoredPosition({0, 0});
            }
    Picture(screen, "Dialog/BackGround/DialogBg", ActivityManager::GetActivityBg1());
    if (parts & ContentBg) Picture(screen, "Dialog/BackGround/ContentBg", ActivityManager::GetActivityBg2());
    if (parts & Ribbon) Picture(screen, "Dialog/BackGround/Name", ActivityManager::GetActivityRibbon());
    Picture(screen, "Dialog/BackGround/CloseButton", ActivityManager::GetActivityCloseBtn());
    if (parts & UnderGround) Picture(screen, "Dialog/Reward/Content", ActivityManager::GetActivityUnderGroundBg());
    TextColour(screen, (parts & TitleAtRoot) ? "Dialog/TitleText" : "Dialog/BackGround/Name/NameText",
               ActivityManager::GetActivityTitleColor());
    if (parts & ComingSoon) TextColour(screen, "Dialog/ComingSoon", ActivityManager::GetActivityAdvertiseColor());
}

void ShowRewardActor(int id, const Ref<Node>& slot, std::string_view path) {
    // Board pictures leave room round the item, which a slot need not; creatures fill theirs.
    constexpr float kItemScale = 1.5f, kCreatureScale = 0.6f;
    // An id that ConfNpc does not know takes the item scale, even if it is no element either.
    const float scale = design_data::ConfNpc::Get(id) ? kCreatureScale : kItemScale;
    UIHelper::SetAnyActorUIElement(id, slot, path, scale);
}

// The element table is asked first, so it would win for an id found in both.
std::string RewardLevelText(int id) {
    if (const auto* element = design_data::ConfElement::Get(id)) return design_data::Lang::Get(element->Level);
    if (const auto* npc = design_data::ConfNpc::Get(id)) return design_data::Lang::Get(npc->Level);
    return {};
}

int RewardQuality(int id) {
    if (const auto* element = design_data::ConfElement::Get(id)) return element->QualityID;
    if (const auto* npc = design_data::ConfNpc::Get(id)) return npc->QualityID;
    return 0;
}

}  // namespace torv::screens
