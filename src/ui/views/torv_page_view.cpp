#include "ui/views/torv_page_view.h"

#include <cmath>

#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"

namespace torv::ui {

namespace {

constexpr float kHalfPage = 0.5f;

}  // namespace

void TorvHorizontalPageView::Describe(ComponentFields<TorvHorizontalPageView>& f) {
    DescribeLoop(f);
}

void TorvVerticalPageView::Describe(ComponentFields<TorvVerticalPageView>& f) {
    DescribeLoop(f);
}

void TorvHorizontalPageView::OnEndDrag(const PointerEvent& event) {
    TorvHorizontalLoopView::OnEndDrag(event);
    const float step = Step();
    if (!Content || step <= 0) return;
    const float x = Content->GetAnchoredPosition().x;
    // r is minus the page index at a page's place.
    const float r = (x + HeaderSpace) / step;
    const int b = static_cast<int>(std::abs(std::trunc(r)));
    const float f = r + static_cast<float>(b);
    if (f > 0) return;  // before the first page: the ends bring it back
    const float progress = -f;
    const float move = x - _contentStartPosition.x;
    if (move == 0) return;
    const bool toLater = move < 0;
    const bool next = toLater ? progress >= kHalfPage : progress > kHalfPage;
    AimAt(next ? b + 1 : b);
}

void TorvVerticalPageView::OnEndDrag(const PointerEvent& event) {
    TorvVerticalLoopView::OnEndDrag(event);
    const float step = Step();
    if (!Content || step <= 0) return;
    const float y = Content->GetAnchoredPosition().y;
    const float r = (y - HeaderSpace) / step;
    const int b = static_cast<int>(std::trunc(r));
    const float f = r - static_cast<float>(b);
    if (f < 0) return;
    const float progress = f;
    const float move = y - _contentStartPosition.y;
    if (move == 0) return;
    const bool toLater = move > 0;
    const bool next = toLater ? progress > kHalfPage : progress >= kHalfPage;
    AimAt(next ? b + 1 : b);
}

}  // namespace torv::ui
