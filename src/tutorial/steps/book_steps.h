#pragma once
/// Steps that lead into the collection book and through its merge button: the book entry of the
/// navigation bar, a chain's tab, and the merge button of the first item with three copies.
#include "engine/task/task.h"
#include "tutorial/steps/held_step.h"

namespace torv::core {
class OpenUIEvent;
class OpenUIAnimEndEvent;
class CloseUIEvent;
class MergeElementEvent;
class MergeNpcEvent;
}  // namespace torv::core

namespace torv::tutorial {

/// The seconds input is held before a book step points, so that the tab has settled.
inline constexpr float kBookSettleSeconds = 0.2f;

/// Masks the book entry until the book has finished opening.
class ClickBook final : public HeldStep<GuideStep> {
public:
    explicit ClickBook(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnUIOpen(const core::OpenUIEvent& e);
    void OnUIOpenAnimEnd(const core::OpenUIAnimEndEvent& e);
};

/// Masks the merge button of the chain's first item with three copies, the book held still,
/// until a merge happens or the merge box opens.
class ClickBookMerge final : public HeldStep<GuideStep> {
public:
    ClickBookMerge(int guideId, int chainId);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    Task<> DelayToShowMask();
    void OnOpenMessageBox(const core::OpenUIEvent& e);
    void OnMerge(const core::MergeElementEvent& e);
    void OnMergeNpc(const core::MergeNpcEvent& e);

    int _chainId;
};

/// Switches the open book to a chain's tab and holds it still for a moment.
class SwitchBookToChainId final : public HeldStep<GuideStep> {
public:
    SwitchBookToChainId(int guideId, int chainId);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    Task<> SwitchThenSettle();

    int _chainId;
};

/// Points at the same merge button with the hand; the first tap anywhere, a merge, the merge box
/// or closing the book ends it.
class ClickBookMergeWeak final : public HeldStep<GuideStep> {
public:
    ClickBookMergeWeak(int guideId, int chainId);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    Task<> DelayToShowMask();
    void OnOpenUI(const core::OpenUIEvent& e);
    void OnCloseUI(const core::CloseUIEvent& e);
    void OnMerge(const core::MergeElementEvent& e);
    void OnMergeNpc(const core::MergeNpcEvent& e);

    int _chainId;
};

}  // namespace torv::tutorial
