#pragma once
/// One puzzle picture: its board of fragments, a reward box for every row and every column, the
/// box of the whole picture, and the mission of the fragment last tapped, with its gem skip. A
/// tap on a fragment whose mission is done claims it; a tap on a lit box claims its reward.
#include <memory>
#include <vector>

#include "live_events/records/puzzle_info.h"
#include "ui/core/dialog_ui.h"

namespace torv {
class Image;
}

namespace torv::screens {

class PuzzleSubUI;

class PuzzleFragPart {
public:
    PuzzleFragPart(PuzzleSubUI& screen, std::int32_t picId, std::int32_t fragId, int index, Ref<Node> self);

    void Refresh(live_events::PuzzleFragState state);
    void OnClick();
    /// The claim: the piece takes its colours, then the screen refreshes.
    void PlayPictureAnimation();

    live_events::PuzzleFragState State() const { return _state; }

private:
    PuzzleSubUI& _puzzleSubUi;
    std::int32_t _picId, _fragId;
    int _index;
    Ref<Node> _self;
    live_events::PuzzleFragState _state = live_events::PuzzleFragState::Progress;
    Ref<Image> _fragImage;
};

/// A row's, a column's or the whole picture's reward box.
class PuzzleRewardBox {
public:
    enum class Kind { Row, Column, Picture };

    PuzzleRewardBox(PuzzleSubUI& screen, std::int32_t picId, int index, Kind kind, Ref<Node> self);

    void Refresh();
    void OnRewardClick();

    live_events::PuzzleRewardState State() const { return _state; }
    const Ref<Node>& Self() const { return _self; }

private:
    live_events::PuzzleRewardState ReadState() const;

    PuzzleSubUI& _puzzleSubUi;
    std::int32_t _puzzlePicId;
    int _index;
    Kind _kind;
    Ref<Node> _self;
    live_events::PuzzleRewardState _state = live_events::PuzzleRewardState::Progress;
};

class PuzzleSubUI final : public ui::DialogUI {
public:
    /// The fragment's claim clip, whose length the refresh waits for.
    static constexpr std::string_view kReceiveClip = "EffectPuzzlereceive";

    std::int32_t PicId() const { return _puzzlePicId; }
    std::int32_t SelectedFragId() const { return _selectFragId; }
    const std::vector<std::unique_ptr<PuzzleFragPart>>& Fragments() const { return _puzzleFragParts; }
    /// The column boxes, then the row boxes, then the picture's.
    std::vector<const PuzzleRewardBox*> Boxes() const;

    void RefreshPuzzle();
    void RefreshRewards();
    void RefreshMission(std::int32_t puzzlePicId, std::int32_t fragId);
    /// A claimed reward: input waits for the big toast.
    void CelebrateClaim();
    void After(float seconds, std::function<void()> action);

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnPlayOpenAnimation(std::function<void()> done) override;

private:
    void InitPuzzle();
    void InitRewards();
    void OnCloseBtnClick();
    void OnTipsBtnClick();
    void OnMissionSkipBtnClick();
    void ReleaseInput();

    std::int32_t _puzzlePicId = 0;
    std::int32_t _selectFragId = 0;
    std::vector<std::unique_ptr<PuzzleFragPart>> _puzzleFragParts;
    std::vector<std::unique_ptr<PuzzleRewardBox>> _colRewardBoxes, _rowRewardBoxes;
    std::unique_ptr<PuzzleRewardBox> _finalRewardBox;
    Ref<Node> _puzzleNode, _missionNode, _colNode, _rowNode, _finalRewardTrans;
    int _inputHolds = 0;
};

}  // namespace torv::screens
