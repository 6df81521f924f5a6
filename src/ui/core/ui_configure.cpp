#include "ui/core/ui_configure.h"

#include <algorithm>
#include <deque>
#include <map>
#include <stdexcept>

#include "catalog/res_define.h"

namespace torv::ui {

namespace {

/// No registered screen is parked for reuse: every screen is destroyed when it closes.
constexpr bool kNotCached = false;

/// The rows as the screens' sources gave them, in the order their registrations ran.
std::vector<std::pair<std::string_view, UIRow>>& GivenRows() {
    static std::vector<std::pair<std::string_view, UIRow>> rows;
    return rows;
}

constexpr std::string_view kMaskedUiList[] = {"ShopUI", "IapShopUi", "ChainUi", "BookUi"};
constexpr std::string_view kUnregisteredOnPurpose[] = {
    "QuestUI", "WorldJarUi", "PassUI",          "PassBuyUI",       "WorldTextUI",    "DialogUI",
    "SceneUI", "BaseUI",     "WorldBaseTipsUI", "WorldFogChunkUI", "Charge3BundleUI"};

/// The live registry: rows in registration order, and an index by class name.
struct LiveRegistry {
    std::deque<std::pair<std::string, UIDescriptor>> rows;  // stable addresses for `Find`
    std::map<std::string, std::size_t, std::less<>> index;
};

LiveRegistry& Live() {
    static LiveRegistry registry;
    return registry;
}

}  // namespace

UIDescriptor UIRow::Descriptor() const {
    return UIDescriptor(_uri->Uri(), _openMore, kNotCached, _isPermanent, _depthMode, _depthIndex);
}

bool UIConfigure::AddRow(std::string_view className, const UIRow& row) {
    GivenRows().emplace_back(className, row);
    return true;
}

std::span<const UIConfigEntry> UIConfigure::UIList() {
    static const std::vector<UIConfigEntry> list = [] {
        auto given = GivenRows();
        // Names are unique (the live registry refuses a second row of one class), so no tie needs an order.
        std::sort(given.begin(), given.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<UIConfigEntry> entries;
        entries.reserve(given.size());
        for (const auto& [className, row] : given) entries.push_back({className, row.Descriptor()});
        return entries;
    }();
    return list;
}

std::span<const std::string_view> UIConfigure::MaskedUiList() {
    return kMaskedUiList;
}

std::span<const std::string_view> UIConfigure::UnregisteredOnPurpose() {
    return kUnregisteredOnPurpose;
}

void UIRegistry::Clear() {
    Live().rows.clear();
    Live().index.clear();
}

void UIRegistry::Register(std::span<const UIConfigEntry> entries) {
    for (const auto& entry : entries) Register(entry.className, entry.desc);
}

void UIRegistry::Register(std::string_view className, const UIDescriptor& desc) {
    auto& live = Live();
    if (live.index.contains(className))
        throw std::logic_error("screen class registered twice: " + std::string(className));
    live.index.emplace(std::string(className), live.rows.size());
    live.rows.emplace_back(std::string(className), desc);
}

const UIDescriptor* UIRegistry::Find(std::string_view className) {
    const auto& live = Live();
    const auto it = live.index.find(className);
    return it == live.index.end() ? nullptr : &live.rows[it->second].second;
}

int UIRegistry::Count() {
    return static_cast<int>(Live().rows.size());
}

bool UIRegistry::IsInMaskedList(std::string_view className) {
    const auto list = UIConfigure::MaskedUiList();
    return std::find(list.begin(), list.end(), className) != list.end();
}

}  // namespace torv::ui
