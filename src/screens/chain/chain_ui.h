#pragma once
/// The chain screen: one merge chain from its first step to its last, each step locked, waiting
/// to be revealed, or known. A tap on a waiting step reveals it.
#include <string>
#include <vector>

#include "ui/core/base_ui.h"

namespace torv {
class RectTransform;
class ScrollRect;
}  // namespace torv

namespace torv::screens {

class ChainItem;

class ChainUi final : public ui::BaseUI {
public:
    static constexpr std::string_view kContentPath = "Content";
    static constexpr std::string_view kViewPath = "Content/View";
    static constexpr std::string_view kViewportPath = "Content/View/Viewport";
    static constexpr std::string_view kItemsPath = "Content/View/Viewport/Content";
    static constexpr std::string_view kTitlePath = "Content/Title/Text";
    static constexpr std::string_view kClosePath = "Content/CloseButton";
    /// Only this many undiscovered steps after the last found one tell what they are.
    static constexpr int kUnDiscoverDesCount = 2;
    /// The panel's slide: from below the screen to its resting place.
    static constexpr glm::vec2 kHiddenPos{0, -1500}, kShownPos{0, -52};
    static constexpr float kSlideSeconds = 0.2f;
    /// When the steps start popping in after the slide began, and the time between two of them.
    static constexpr float kEntryDelay = 0.18f, kEntryInterval = 0.02f;
    /// From a tap on a waiting step to its known look.
    static constexpr float kRevealSeconds = 0.15f;

    ChainUi() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(3);
    }

    /// From the navigation bar, at the first step waiting to be revealed.
    static void OpenByEntry(int chainId, int itemId);
    /// From the status bar, at the focused element or creature.
    static void OpenByDetail(int chainId, int itemId);

    const std::vector<ChainItem*>& GetItems() const { return _chainItemList; }
    int GetChainId() const { return _chainId; }
    void OnItemClick(ChainItem& item);
    void OnBtnCloseClick();
    /// Index of the first step that pops in, for a focus step at `k` (-1 when it is not in the chain).
    static int EntryStartIndex(int k, int count);

protected:
    /// (chain id, focus id, title key).
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnPlayOpenAnimation(std::function<void()> done) override;
    void OnPlayCloseAnimation(std::function<void()> done) override;

private:
    void InitItems();
    void FocusOn(int id);
    int IndexOf(int id) const;
    void PlayEntries(int from);

    int _chainId = 0;
    Ref<ScrollRect> _scrollRect;
    Ref<Node> _animContentTrans;
    Ref<Node> _itemContentTrans;
    std::vector<ChainItem*> _chainItemList;
    std::vector<int> _itemIds;
    int _focusItemId = 0;
};

}  // namespace torv::screens
