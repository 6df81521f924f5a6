/*
 * Drives the book screen from opening to merge. OnOpen builds the tabs and the header, and
 * OnTabClick rebuilds the entries below from the entities the book system returns for that chain.
 * Each entry counts its like copies in the world's layers when it is filled, and that stored count
 * decides whether the merge button shows, the size it offers and how many copies are gathered.
 * Merging closes the book and asks in a message box, whose answer either hands the gathered copies
 * to BookDataHandler or opens the book again on the same chain.
 */
#include "screens/book/book_ui.h"

#include <fmt/format.h>

#include <algorithm>

#include "catalog/res_define.h"
#include "core/assets/old_asset_manager.h"
#include "core/audio/audio_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/ease.h"
#include "engine/anim/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/text.h"
#include "player/camp/book_system.h"
#include "player/camp/home_manager.h"
#include "sdk/events/common_event.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/currency/currency_ui.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_helper.h"
#include "ui/message_box/message_box.h"
#include "ui/message_box/message_box_helper.h"
#include "ui/scene/ui_anim_helper.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_matcher.h"
#include "world/element/entities/element_main_entity.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/npc_layer.h"
#include "world/npc/npc_matcher.h"
#include "world/query/world_helper.h"

namespace torv::screens {

using design_data::Configure;
using design_data::Lang;
using player::BookDataHandler;
using player::BookSystem;
using ui::UIHelper;

TORV_REGISTER_UI(BookUi, ui::UIRow::Top(catalog::ResDefine::UiHomeBook::BookUI, 1))

namespace {

// Far longer than kEntryPairWait (0.25 s against 0.02 s), so the pairs overlap as they grow
// instead of appearing one after another.
constexpr float kEntryPopSeconds = 0.25f;
/// How far above its card's creature anchor an egg's picture sits, in the card's units.
constexpr float kEggRaise = 74;
/// The entries' grid, as its template lays it out.
constexpr int kColumns = 2;
constexpr float kCellHeight = 330, kCellSpacing = 14;
constexpr float kGridTop = 62, kListBottomPadding = 16;
// The scrolled node above both the title and the grid: kTitlePath and kItemContentPath run through
// it, so its height has to cover both.
constexpr std::string_view kListPath = "Content/Content/Viewport/Content";

// May be null. The code here then treats tabs as locked, shows counts of 0 and builds no tabs.
BookSystem* Books() {
    return player::HomeManager::BookSys();
}

// A null world or a null layer gives an entry a count of 0 and empty merge lists.
world::GameWorld* World() {
    return world::WorldManager::GetWorld();
}

// Looks in the creature table first, then among the elements, so one function serves both kinds of
// entry; an id in neither gives 0.
int QualityOf(int id) {
    if (const auto* npc = design_data::ConfNpc::Get(id)) return npc->QualityID;
    const auto* element = design_data::ConfElement::Get(id);
    return element ? element->QualityID : 0;
}

}  // namespace

// --- A tab ------------------------------------------------------------------------------------------

void BookTabItem::Init(int chainId, std::function<void(int)> onTabClick) {
    _chainId = chainId;
    _onTabClick = std::move(onTabClick);
    const Ref<Node> root = GetNodeRef();
    root->SetName(fmt::format("BookTab_{}", chainId));
    // Read once: the picture and the tap handler follow the lock state of this moment, while later
    // book events refresh the badge alone.
    const BookSystem* books = Books();
    const bool unlocked = books && books->IsUnlock(chainId);
    UIHelper::SetActive(root, "IconImage", !unlocked);
    UIHelper::SetActive(root, "IconActor", unlocked);
    if (unlocked)
        if (const auto* row = design_data::ConfNpcBook::Get(chainId))
            UIHelper::SetAnyActorUIElement(row->TabIconID, root, "IconActor");
    CheckRedDot();
    // A locked tab gets no tap handler. _tappable remembers which case it was, so that Dispose
    // removes a handler only where one was added.
    if (unlocked) {
        UIHelper::AddEvent(root, this, &BookTabItem::OnClick, core::EventSystemType::ClickTap);
        _tappable = true;
    }
    _subscriptions.Add(this, &BookTabItem::OnBookStateChangedEvent);
}

// The component sits on the node it destroys, so the handler and the subscription are taken off
// first, while both still exist.
void BookTabItem::Dispose() {
    if (_tappable) UIHelper::RemoveEvent(GetNodeRef(), this, core::EventSystemType::ClickTap);
    _tappable = false;
    _subscriptions.End();
    GetNode().Destroy();
}

// Runs on Init, on each tab switch and on each book event. The number is written only when the
// badge shows; at 0 the hidden label keeps its old text.
void BookTabItem::CheckRedDot() {
    const BookSystem* books = Books();
    const int n = books ? books->GetCanMergeTypeCount(_chainId) : 0;
    const Ref<Node> root = GetNodeRef();
    UIHelper::SetActive(root, "RedDot", n > 0);
    if (n > 0) UIHelper::SetText(root, kRedDotTextPath, fmt::format("{}", n));
}

// Asks the node rather than a stored flag, so there is no second copy of the state to keep in step
// with CheckRedDot.
bool BookTabItem::IsRedDotShown() const {
    return UIHelper::IsActive(GetNodeRef(), "RedDot");
}

void BookTabItem::SetSelectedState(bool selected) {
    const Ref<Node> root = GetNodeRef();
    UIHelper::SetActive(root, "BgImg/Selected", selected);
    UIHelper::ReplaceSprite(UIHelper::GetComponent<Image>(root, "BgImg"), false,
                            selected ? &Configure::Home::TabFocusUri : &Configure::Home::TabNormalUri);
}

// OnClick is public and can run on a tab without a tap handler; the check here keeps a locked
// chain closed in that case too.
void BookTabItem::OnClick() {
    const BookSystem* books = Books();
    if (books && books->IsUnlock(_chainId) && _onTabClick) _onTabClick(_chainId);
}

// Reacts whichever book the event names, unlike BookUi::OnBookStateChanged, which compares the id
// first.
void BookTabItem::OnBookStateChangedEvent(const core::BookStateChangedEvent&) {
    CheckRedDot();
}

// --- An entry ---------------------------------------------------------------------------------------

void BookItem::Init() {
    // Wires the button only; the contents come from RefreshInfo. Dispose has to name the same
    // child and listener to take the handler off again.
    UIHelper::AddClickEventToChild(
        GetNodeRef(), "MergeButton", this, [this] { OnBtnMergeClick(); }, &Configure::Audio::ClickUri);
}

void BookItem::Dispose() {
    UIHelper::RemoveEventFromChild(GetNodeRef(), "MergeButton", this, core::EventSystemType::ClickAnim);
    GetNode().Destroy();
}

void BookItem::RefreshInfo(std::shared_ptr<world::WorldBaseEntity> entity) {
    // A second call with the same entity changes nothing, so the count and texts stay as first
    // read. A null given to a new entry also ends here, because _entity starts out null.
    if (entity == _entity) return;
    _entity = std::move(entity);
    const Ref<Node> root = GetNodeRef();
    world::GameWorld* loaded = World();
    // The entity's real type decides between creature and egg. One that is neither sets no id or
    // count, so a new entry keeps 0 and hides its button below.
    if (const auto npc = std::dynamic_pointer_cast<world::BaseNpc>(_entity)) {
        _isNpc = true;
        _id = npc->NpcID();
        const auto* row = design_data::ConfNpc::Get(_id);
        UIHelper::SetAnyActorUIElement(_id, root, "UIActor");
        UIHelper::SetText(root, "NameText", world::WorldHelper::GetElementOrNpcOrBoxName(_id));
        UIHelper::SetTextColorByQuality(UIHelper::GetComponent<Text>(root, "NameText"), QualityOf(_id), false);
        UIHelper::SetText(root, "Level/LevelText", row ? Lang::Get(row->Level) : std::string());
        UIHelper::SetActive(root, "Info", true);
        UIHelper::SetText(root, "Info/PowerText", ui::MiscHelper::FormatNumber(row ? row->Power : 0));
        world::NpcLayer* npcs = loaded ? loaded->GetNpcLayer() : nullptr;
        _totalCount = npcs ? static_cast<int>(npcs->GetMatcher().WithNpcID(_id).size()) : 0;
        // A creature whose row is missing or not marked isMerge counts as 0 however many stand on
        // the board. That one value hides the button and also stops OnBtnMergeClick.
        if (!row || !row->isMerge) _totalCount = 0;
    } else if (const auto egg = std::dynamic_pointer_cast<world::ElementMainEntity>(_entity)) {
        _isNpc = false;
        _id = egg->ElementID;
        const auto* row = design_data::ConfElement::Get(_id);
        // A creature stands on the card's low anchor; an egg's picture is centred on it, so it goes up.
        if (const Ref<Node> picture = UIHelper::SetAnyActorUIElement(_id, root, "UIActor"))
            picture->SetLocalPosition(glm::vec3(0, kEggRaise, 0));
        UIHelper::SetText(root, "NameText", world::WorldHelper::GetElementName(_id));
        UIHelper::SetTextColorByQuality(UIHelper::GetComponent<Text>(root, "NameText"), QualityOf(_id), false);
        UIHelper::SetText(root, "Level/LevelText", row ? Lang::Get(row->Level) : std::string());
        // The panel holds the power figure, which is filled for creatures only.
        UIHelper::SetActive(root, "Info", false);
        world::ElementLayer* elements = loaded ? loaded->GetElementLayer() : nullptr;
        // The same query as in GetMergeEggList, so the count and the list gathered later are drawn
        // from the same set.
        _totalCount = elements ? static_cast<int>(elements->Matcher().WithID(_id, false).size()) : 0;
    }
    // Three copies are the smallest merge. Returning here leaves the Info panel as the branch
    // above set it.
    if (_totalCount < 3) {
        UIHelper::SetActive(root, "MergeButton", false);
        return;
    }
    UIHelper::SetActive(root, "MergeButton", true);
    // A creature that can merge shows the button in place of its power, undoing the
    // SetActive(true) above.
    UIHelper::SetActive(root, "Info", false);
    // With 4 copies the button offers 3, with 7 it offers 5.
    UIHelper::SetText(root, "MergeButton/TitleText", Lang::Get("CommonBook_Alert_BtnMerge", {MergeSize(_totalCount)}));
}

void BookItem::OnBtnMergeClick() {
    if (_totalCount < 3) return;
    if (const auto book = ui::UIManager::FindUI<BookUi>()) ui::UIManager::CloseUI(Ref<ui::BaseUI>(book));
    const int n = MergeSize(_totalCount);
    // The confirmation outlives the book and this entry: it keeps copies of what it merges.
    const int id = _id;
    const bool isNpc = _isNpc;
    // Gathered at the tap and not when the box is answered, so the merge works on the copies found
    // now. Only the list of the entry's own kind is filled; the other stays empty.
    auto npcs = isNpc ? GetMergeNpcList() : std::vector<std::shared_ptr<world::BaseNpc>>{};
    auto eggs = isNpc ? std::vector<std::shared_ptr<world::ElementMainEntity>>{} : GetMergeEggList();
    ui::MessageBoxHelper::ShowBookMergeBox(
        Lang::Get("CommonBookMerge_Alert_Title", {n}),
        Lang::Get("CommonBookMerge_Alert_ContNum", {n, world::WorldHelper::GetElementOrNpcOrBoxName(id)}),
        Lang::Get("CommonBookMerge_Alert_BtnConfirm"), Lang::Get("CommonBookMerge_Alert_BtnCancel"),
        [id, isNpc, npcs = std::move(npcs), eggs = std::move(eggs)](ui::MessageBoxButton button) {
            // The first button confirms, and the flag picks the handler that matches the filled
            // list.
            if (button == ui::MessageBoxButton::First) {
                if (isNpc)
                    BookDataHandler::MergeNpc(npcs);
                else
                    BookDataHandler::MergeEgg(eggs);
                return;
            }
            // Other answers lead back to the book. The chain is looked up from the copied id, and
            // a missing row gives 0, which OpenOnChain takes as no particular tab.
            const auto* npc = design_data::ConfNpc::Get(id);
            const auto* element = design_data::ConfElement::Get(id);
            BookUi::OpenOnChain(isNpc ? (npc ? npc->Chain : 0) : (element ? element->Chain : 0));
        },
        id);
}

// The entry's own creature always comes first, and copies from the BookMerge query fill up the
// rest. Without a creature, a world or an npc layer the list is empty.
std::vector<std::shared_ptr<world::BaseNpc>> BookItem::GetMergeNpcList() const {
    std::vector<std::shared_ptr<world::BaseNpc>> out;
    const auto own = std::dynamic_pointer_cast<world::BaseNpc>(_entity);
    world::GameWorld* loaded = World();
    if (!own || !loaded || !loaded->GetNpcLayer()) return out;
    out.push_back(own);
    // Counts the copies wanted besides the entry's own: 2 for a merge of three, 4 for a merge of
    // five.
    const std::size_t others = _totalCount < 5 ? 2 : 4;
    for (const auto& npc : loaded->GetNpcLayer()->GetMatcher().BookMerge(_id, own->UniqueID())) {
        // The list already holds the own creature, so the test is "greater than". With 4 copies on
        // the board others is 2: the list grows from 1 to 3, then 3 > 2 ends the loop.
        if (out.size() > others) break;
        out.push_back(npc);
    }
    return out;
}

// Picks the eggs nearest to the world's BeginPos. The entry's own egg gets no preference, unlike
// the creature in GetMergeNpcList, and may be left out.
std::vector<std::shared_ptr<world::ElementMainEntity>> BookItem::GetMergeEggList() const {
    world::GameWorld* loaded = World();
    if (!loaded || !loaded->GetElementLayer()) return {};
    auto list = loaded->GetElementLayer()->Matcher().WithID(_id, false);
    const core::Tile begin = loaded->BeginPos;
    const auto distance = [begin](const auto& e) {
        const core::Tile p = e->GetLocation().GetPosition();
        const float dx = static_cast<float>(p.x - begin.x), dy = static_cast<float>(p.y - begin.y);
        // The squared distance is enough for sorting and saves the root: offsets (3, 4) give 25
        // and (5, 1) give 26, so the first egg goes ahead.
        return dx * dx + dy * dy;
    };
    // std::sort keeps no fixed order among eggs at equal distance, so which of them makes the cut
    // is not defined.
    std::sort(list.begin(), list.end(), [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
    const std::size_t n = _totalCount < 5 ? 3 : 5;
    // Only ever shortens. Resizing a list with fewer than n eggs would pad it with empty elements.
    if (list.size() > n) list.resize(n);
    return {list.begin(), list.end()};
}

// --- The screen -------------------------------------------------------------------------------------

void BookUi::OpenOnChain(int bookId) {
    const auto book = ui::UIManager::OpenUI<BookUi>();
    // An id of 0 means that no chain is known and leaves the choice of tab to InitTabs.
    if (book && bookId != 0) book->OnTabClick(bookId);
}

void BookUi::OnOpen(const ui::UIParams&) {
    _currentBookId = 0;
    _itemList.clear();
    _tabList.clear();
    _tabOrder.clear();
    // The content nodes must be found before InitTabs, which hangs the tabs under _tabContent and,
    // through OnTabClick, the first entries under _itemContent.
    _tabContent = FindChild(kTabContentPath);
    _itemContent = FindChild(kItemContentPath);
    _scrollRect = GetComponent<ScrollRect>("Content/Content");
    InitTabs();
    RefreshInfo();
    AddClickEventToChild(
        "Content/Name/CloseButton", [this] { ui::UIManager::CloseUI(Ref<ui::BaseUI>(this)); },
        &Configure::Audio::ClickUri);
    core::AudioManager::PlaySound(&Configure::Audio::UIOpenBookUri);
    _subscriptions.Add(this, &BookUi::OnBookStateChanged);
    sdk::CommonEvent::Dialog::Show(sdk::CommonEvent::Dialog::Type_ElfBook, true);
}

void BookUi::OnClose() {
    ClearItems();
    // The map holds plain pointers, so each tab is disposed before the map is cleared; afterwards
    // nothing would lead to them.
    for (auto& [id, tab] : _tabList) tab->Dispose();
    _tabList.clear();
    _tabOrder.clear();
    _subscriptions.End();
}

void BookUi::InitTabs() {
    const BookSystem* books = Books();
    if (!books) return;
    const std::vector<int> ids = books->GetSortBookIdList();
    // With no ids there are no tabs and no entries, and _currentBookId stays 0.
    if (ids.empty()) return;
    int defaultTab = ids.front();
    for (const int id : ids) {
        const Ref<Node> node = core::OldAssetManager::CreateTemplateSync(catalog::ResDefine::UiHomeBook::BookTabItem);
        // A template that can't be created costs one tab only; the others are still built.
        if (!node) continue;
        if (_tabContent) node->SetParent(_tabContent, false);
        const Ref<BookTabItem> tab = node->GetOrAdd<BookTabItem>();
        tab->Init(id, [this](int chain) { OnTabClick(chain); });
        // The node owns the component and the map only points at it, so the pointer is good until
        // OnClose disposes the tab.
        _tabList[id] = tab.Get();
        // The map sorts by chain id, so the book system's own order is kept here beside it.
        _tabOrder.push_back(id);
        // The last chain with something to merge wins, and the first chain is the fallback. With
        // ids 4, 7, 9 and merges ready in 4 and 7, the book opens on 7.
        if (BookSystem::HasCanMergeInBookId(id)) defaultTab = id;
    }
    OnTabClick(defaultTab);
}

// Fills the header only. Entries are rebuilt in OnTabClick, so a book event that ends up here
// leaves their counts and buttons alone.
void BookUi::RefreshInfo() {
    const Ref<Node> root = GetUITransform();
    const BookSystem* books = Books();
    UIHelper::SetText(root, "Content/Name/NameText", Lang::Get("CommonBook_Alert_Title"));
    UIHelper::SetText(
        root, "Content/Info/Discovered/Text",
        Lang::Get("CommonBook_Alert_ContNum", {ui::MiscHelper::FormatNumber(books ? books->GetDiscoveredCount() : 0)}));
    UIHelper::SetText(
        root, "Content/Info/Power/Text",
        Lang::Get("CommonBook_Alert_ContPower", {ui::MiscHelper::FormatNumber(player::HomeManager::GetDragonPower())}));
}

void BookUi::OnBookStateChanged(const core::BookStateChangedEvent& e) {
    if (e.BookID == _currentBookId) RefreshInfo();
}

// Disposes the entries before their pointers are dropped, and lets go of the entities they showed.
void BookUi::ClearItems() {
    for (BookItem* item : _itemList) item->Dispose();
    _itemList.clear();
    _entityList.clear();
}

// Rebuilds everything under the tabs, even when the chosen tab is already open. The lock is
// checked in BookTabItem::OnClick and not here.
void BookUi::OnTabClick(int bookId) {
    _currentBookId = bookId;
    for (const int id : _tabOrder) {
        // Each id in _tabOrder was put in the map by InitTabs, so operator[] finds a tab here and
        // never inserts a null one.
        BookTabItem* tab = _tabList[id];
        tab->SetSelectedState(id == bookId);
        tab->CheckRedDot();
    }
    core::AudioManager::PlaySound(&Configure::Audio::TabSwitchUri);
    const auto* row = design_data::ConfNpcBook::Get(bookId);
    UIHelper::SetText(GetUITransform(), kTitlePath, row ? Lang::Get(row->Name) : std::string());
    // Must come before _entityList is filled, because ClearItems empties that list too.
    ClearItems();
    _entityList = BookSystem::GetEntityListWithChainId(bookId);
    for (const auto& entity : _entityList) {
        const Ref<Node> node = core::OldAssetManager::CreateTemplateSync(catalog::ResDefine::UiHomeBook::BookItem);
        if (!node) continue;
        if (_itemContent) node->SetParent(_itemContent, false);
        // This name is what GetCurrentChainFirstMergeableShopItemName returns, so callers looking
        // for the entry by name depend on its form.
        node->SetName(fmt::format("Book{}", entity->GetID()));
        const Ref<BookItem> item = node->GetOrAdd<BookItem>();
        item->Init();
        item->RefreshInfo(entity);
        _itemList.push_back(item.Get());
    }
    // The list is the chain's name over the grid of entries: as tall as the grid needs.
    if (const Ref<Node> content = FindChild(kListPath)) {
        // Rounds up, so an odd last entry gets its own row. Five entries give (5 + 2 - 1) / 2 = 3
        // rows, a grid of 3 * 330 + 2 * 14 = 1018 and a height of 62 + 1018 + 16 = 1096. An empty
        // chain keeps 62 + 16 = 78.
        const int rows = (static_cast<int>(_itemList.size()) + kColumns - 1) / kColumns;
        const float grid = rows > 0 ? rows * kCellHeight + (rows - 1) * kCellSpacing : 0;
        if (auto* rect = content->TryGet<RectTransform>())
            rect->SetSizeDelta({rect->GetSizeDelta().x, kGridTop + grid + kListBottomPadding});
        LayoutRebuilder::Rebuild(*content);
    }
    // All entries shrink to nothing at once, and PlayEntries then grows each pair in its turn; an
    // entry it did not reach would stay invisible.
    for (BookItem* item : _itemList) item->GetNode().SetLocalScale(glm::vec3(0, 0, 1));
    PlayEntries(0);
}

// Grows two entries, one row of the grid, then calls itself for the next two after a short wait.
// With five entries it runs for 0, 2 and 4 and stops there, since 6 >= 5.
void BookUi::PlayEntries(std::size_t from) {
    // The bounds are tested against the present list, because a waiting call may come back after
    // another tab has rebuilt it with fewer entries.
    for (std::size_t i = from; i < _itemList.size() && i < from + 2; ++i) {
        const Ref<Node> node = _itemList[i]->GetNodeRef();
        // Ends a scale tween still running on the node, which would otherwise work against the new
        // one.
        Tweens::Kill(*node);
        Tween::Scale(node, 1.0f, kEntryPopSeconds).Ease(Ease::OutBack);
    }
    if (from + 2 >= _itemList.size()) return;
    Tween::Wait(*this, kEntryPairWait).OnComplete(*this, [this, from] { PlayEntries(from + 2); });
}

// OnTabClick would rebuild an open tab and replay its entry animation; this check spares callers
// that.
void BookUi::SwitchToTabIfNotInTargetTab(int bookId) {
    if (bookId != _currentBookId) OnTabClick(bookId);
}

// Only vertical scrolling is switched; the horizontal axis is off in both cases.
void BookUi::SetScrollEnable(bool enable) {
    if (_scrollRect) _scrollRect->SetAxes(false, enable);
}

// Follows the order on screen and gives the node name of the first entry with a merge button, such
// as "Book" plus its id, or an empty string when there is none.
std::string BookUi::GetCurrentChainFirstMergeableShopItemName() const {
    for (const BookItem* item : _itemList)
        if (item->TotalCount() >= 3) return item->GetNode().GetName();
    return {};
}

void BookUi::OnPlayOpenAnimation(std::function<void()> done) {
    const Ref<Node> content = FindChild("Content");
    // Puts the content off its place before the slide starts; otherwise there would be no way to
    // travel to {0, 0}.
    if (const auto rect = content ? content->TryGet<RectTransform>() : nullptr) rect->SetAnchoredPosition(kHiddenPos);
    ui::UIAnimHelper::SlideContent(content, {0, 0}, BookUi::kSlideSeconds, *this, [done = std::move(done)] {
        if (const auto bar = ui::UIManager::FindUI<ui::CurrencyUI>())
            bar->ShowAsOverlayStyle(ui::CurrencyUI::CurrencyBarMode::All);
        if (done) done();
    });
}

void BookUi::OnPlayCloseAnimation(std::function<void()> done) {
    // The reverse order of opening: the currency bar goes before the slide starts, whereas on
    // opening it appears once the slide has ended.
    if (const auto bar = ui::UIManager::FindUI<ui::CurrencyUI>()) bar->HideOverlayStyle(false);
    ui::UIAnimHelper::SlideContent(FindChild("Content"), kHiddenPos, BookUi::kSlideSeconds, *this, std::move(done));
}

}  // namespace torv::screens
