#pragma once
/// Loop views whose items are pages: when a drag ends, the content glides to a page chosen from
/// where the drag left it and the way it went, and the view reports the page it arrived at. Free
/// gliding is off, so a released pager either glides to a page or is brought back by its ends.
#include <algorithm>
#include <cmath>

#include "engine/canvas/scroll_physics.h"
#include "engine/core/signal.h"
#include "ui/views/torv_loop_view.h"

namespace torv::ui {

/// What both pagers add to their loop view.
template <class Loop>
class TorvPageView : public Loop {
public:
    /// Glides are within this distance of their page when they land on it.
    static constexpr float kLandingDistance = 5;

    /// The page to glide to; the glide starts at the next frame when no drag is under way.
    void SetTargetIndex(int index) { _targetIndex = index; }
    int GetTargetIndex() const { return _targetIndex; }
    /// The index worked out from the content's position at its last move.
    int GetCurrentIndex() const { return this->_currentIndex; }

    /// Raised with the page reached, and with the current page whenever the items are laid out.
    Signal<int> OnPageIndexChanged;

    void Awake() override {
        Loop::Awake();
        this->_inertia = false;
        _targetIndex = -1;
        _currentVelocity = 0;
    }

protected:
    void FillItemList() override {
        Loop::FillItemList();
        OnPageIndexChanged.Emit(this->_currentIndex);
    }

    void Tick(float dt) override {
        if (this->_dragging || _targetIndex < 0) {
            Loop::Tick(dt);
            return;
        }
        this->UpdateBounds();
        const int a = this->GetAxis();
        const glm::vec2 current = this->Content->GetAnchoredPosition();
        const float goal = this->InternalCalculatePositionWithIndex(_targetIndex)[a];
        float at = scroll::SmoothDamp(current[a], goal, _currentVelocity, this->Elasticity, dt);
        if (std::abs(at - goal) < kLandingDistance) {
            OnPageIndexChanged.Emit(_targetIndex);
            _targetIndex = -1;
            at = goal;
        }
        glm::vec2 position = current;
        position[a] = at;
        this->SetContentAnchoredPosition(position);
        this->_prevPosition = this->Content->GetAnchoredPosition();
    }

    /// A target chosen by a drag stays within the pages, also after a pull past the last one.
    void AimAt(int page) { _targetIndex = this->TotalCount > 0 ? std::min(page, this->TotalCount - 1) : 0; }

    int _targetIndex = -1;
    /// The glide's spring speed; it carries over from one glide to the next.
    float _currentVelocity = 0;
};

class TorvHorizontalPageView : public TorvPageView<TorvHorizontalLoopView> {
public:
    static void Describe(ComponentFields<TorvHorizontalPageView>& f);

protected:
    void OnEndDrag(const PointerEvent& event) override;
};

class TorvVerticalPageView : public TorvPageView<TorvVerticalLoopView> {
public:
    static void Describe(ComponentFields<TorvVerticalPageView>& f);

protected:
    void OnEndDrag(const PointerEvent& event) override;
};

}  // namespace torv::ui
