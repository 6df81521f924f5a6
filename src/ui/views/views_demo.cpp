/*
 * Builds a panel of four long lists and two pagers out of generated data. Show hangs the template
 * under the top canvas and makes sure it carries the component, whose Start then sets the captions
 * and binds each view by its node path. The lists draw their rows through DemoRowAdapter from
 * sizes made by RowSize, while the pagers get callbacks that create, destroy and fill a page. A
 * list or pager whose nodes are missing is skipped silently and the others are still bound.
 */
#include "ui/views/views_demo.h"

#include <fmt/format.h>

#include "core/assets/old_asset_manager.h"
#include "design_data/localisation/lang.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_helper.h"
#include "ui/views/list_view.h"
#include "ui/views/list_view_adapter.h"
#include "ui/views/torv_page_view.h"

namespace torv::ui {

namespace {

using design_data::Lang;

constexpr float kSmallestRow = 56, kRowSpread = 64;
/// Rows across are this much wider than rows down are tall, to hold a number of five digits.
constexpr float kAcrossExtra = 44;
constexpr std::string_view kRowSprites[] = {"ui/slot", "ui/slot_rare"};
constexpr std::string_view kPageSprites[] = {"ui/button_blue_96", "ui/button_green_96", "ui/button_gold_96",
                                             "ui/button_coral_96"};

/// Rows that size themselves to their data: a label on a slot, taller or wider by row.
class DemoRowAdapter final : public SimpleListViewAdapter<float> {
public:
    DemoRowAdapter(std::shared_ptr<DataList> data, Ref<ListItemView> prototype, bool vertical)
        : SimpleListViewAdapter(std::move(data), {std::move(prototype)}), _vertical(vertical) {}

protected:
    // One type for every row, matching the single prototype handed to the base class.
    int InternalGetType(int) const override { return 0; }
    void InternalUpdateItemView(ListItemView& view, int dataIndex) override {
        const Ref<Node> root = view.GetNodeRef();
        // Rows across are narrow: they carry the number alone.
        UIHelper::SetText(
            root, "Label",
            Lang::Get(_vertical ? "ViewsDemo_Row" : "ViewsDemo_RowShort", {MiscHelper::FormatNumber(dataIndex + 1)}));
        if (auto* image = root->TryGet<Image>())
            image->SetSprite(std::string(kRowSprites[static_cast<std::size_t>(dataIndex % 2)]));
        // The stored size is the row's length along the scroll direction. Row 1 holds 85, so it is
        // 85 tall in a vertical list and 85 + 44 = 129 wide in a horizontal one; the other axis is
        // passed as -1.
        const float size = GetDataItem(dataIndex) + (_vertical ? 0 : kAcrossExtra);
        if (auto* element = root->TryGet<LayoutElement>())
            element->SetPreferredSize(_vertical ? glm::vec2(-1, size) : glm::vec2(size, -1));
    }

private:
    bool _vertical;
};

}  // namespace

// The ripple adds 0 to 36 and changes with each row; the wave adds 0, 16, 32 or 48 and steps every
// seven rows. Row 10 gives 56 + 290 % 37 + 1 * 16 = 56 + 31 + 16 = 103, and sizes stay within 56
// to 140.
float ViewsDemo::RowSize(int row) {
    // A slow wave with a quick ripple on it, so that no two neighbours match.
    return kSmallestRow + static_cast<float>((row * 29) % 37) + static_cast<float>((row / 7) % 4) * kRowSpread / 4;
}

// Also returns false when the top canvas itself is not found. Nothing checks for a showcase that
// is already open, so a second call adds another one.
bool ViewsDemo::Show() {
    const Ref<Node> layer = Node::FindAnywhere("Canvas-Top");
    if (!layer) return false;
    const Ref<Node> root = core::OldAssetManager::CreateTemplateSync(core::AssetUri(kTemplatePath, kTemplateName));
    if (!root) return false;
    root->SetParent(layer, false);
    // GetOrAdd keeps a template that already carries the component from getting a second one.
    root->GetOrAdd<ViewsDemo>();
    RectTransform::SyncTree(*root);
    return true;
}

void ViewsDemo::CloseAll() {
    const Ref<Node> layer = Node::FindAnywhere("Canvas-Top");
    if (!layer) return;
    // Looks only at direct children of the canvas, which is where Show puts the panel.
    for (const auto& child : layer->Children())
        if (child->TryGet<ViewsDemo>()) child->Destroy();
}

void ViewsDemo::Start() {
    const Ref<Node> root = GetNodeRef();
    UIHelper::SetText(root, "Panel/Title/Text", Lang::Get("ViewsDemo_Title"));
    UIHelper::SetText(root, "Panel/Hint", Lang::Get("ViewsDemo_Hint", {MiscHelper::FormatNumber(kRowCount)}));
    BindList("Panel/Lists/Down", "Panel/Templates/RowDown", true);
    // Up shares its row template with Down, and Left with Right. Only the axis is passed on, so
    // which way a list runs has to come from its own node.
    BindList("Panel/Lists/Up", "Panel/Templates/RowDown", true);
    BindList("Panel/Lists/Right", "Panel/Templates/RowAcross", false);
    BindList("Panel/Lists/Left", "Panel/Templates/RowAcross", false);
    BindPager("Panel/Pagers/Across", "Panel/Pagers/AcrossLabel");
    BindPager("Panel/Pagers/Down", "Panel/Pagers/DownLabel");
}

void ViewsDemo::BindList(std::string_view path, std::string_view rowTemplate, bool vertical) {
    const Ref<Node> node = UIHelper::FindChild(GetNodeRef(), path);
    const Ref<Node> prototype = UIHelper::FindChild(GetNodeRef(), rowTemplate);
    if (!node || !prototype) return;
    auto list = node->Get<ListView>();
    auto data = std::make_shared<std::vector<float>>();
    data->reserve(kRowCount);
    for (int i = 0; i < kRowCount; ++i) data->push_back(RowSize(i));
    // Init hands the list its data before JumpTo asks for a row in it. The second list on a
    // template finds the ListItemView that the first one added to the prototype.
    list->Init(std::make_shared<DemoRowAdapter>(data, prototype->GetOrAdd<ListItemView>(), vertical));
    list->JumpTo(kStartRow);
    _lists.push_back(list);
}

void ViewsDemo::BindPager(std::string_view path, std::string_view label) {
    const Ref<Node> node = UIHelper::FindChild(GetNodeRef(), path);
    const Ref<Node> prototype = UIHelper::FindChild(GetNodeRef(), "Panel/Templates/Page");
    if (!node || !prototype) return;
    auto* pager = node->TryGet<TorvLoopView>();
    if (!pager) return;
    const Ref<Node> caption = UIHelper::FindChild(GetNodeRef(), label);
    const auto report = [caption](int page) {
        UIHelper::SetText(caption, Lang::Get("ViewsDemo_PageOf", {page + 1, kPageCount}));
    };
    // The signal is reached through the two page classes, hence the casts; a plain loop view
    // matches neither and leaves its caption alone. Connecting ahead of Initialize lets a page
    // change raised during it reach the caption.
    if (auto* across = dynamic_cast<TorvHorizontalPageView*>(pager)) across->OnPageIndexChanged.Connect(this, report);
    if (auto* down = dynamic_cast<TorvVerticalPageView*>(pager)) down->OnPageIndexChanged.Connect(this, report);
    // Pages take the pager's own size, so one page fills the view.
    const glm::vec2 size = node->Get<RectTransform>()->GetSize();
    pager->SetItemSize(size);
    pager->Initialize(
        kPageCount, 0,
        [prototype, size](int) {
            // The index is ignored here because a new page starts out blank; its label and sprite
            // are set by the update callback below. The copy is switched on explicitly, so the
            // prototype may stay inactive.
            const Ref<Node> page = prototype->Clone();
            page->SetActive(true);
            page->Get<RectTransform>()->SetSizeDelta(size);
            return std::make_shared<TorvLoopViewItem>(page);
        },
        [](const std::shared_ptr<TorvLoopViewItem>& item) {
            if (item->Obj()) item->Obj()->Destroy();
        },
        [](int index, const std::shared_ptr<TorvLoopViewItem>& item) {
            const Ref<Node> page = item->Obj();
            UIHelper::SetText(page, "Label", Lang::Get("ViewsDemo_Page", {index + 1}));
            // The four sprites repeat over the eight pages: index 5 takes sprite 5 % 4 = 1, the
            // green one.
            if (auto* image = page->TryGet<Image>())
                image->SetSprite(std::string(kPageSprites[static_cast<std::size_t>(index) % std::size(kPageSprites)]));
        },
        -1, this);
}

}  // namespace torv::ui
