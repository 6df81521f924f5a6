#pragma once
/// The gameplay switches of the settings screen, kept in the device's preferences (not in the
/// archive), so that they belong to the device and survive a replaced archive.
namespace torv::player {

class SettingSystem {
public:
    /// A dropped element merges only onto an equal one; in the camp only.
    bool IsOverlayMerge() const;
    /// The products of a merge go on merging with their neighbours.
    bool IsMergeCombo() const;
    /// Eggs merge in fives instead of threes; in the camp only.
    bool IsMergeFive() const;
    /// Elements that ask for confirmation before use open it instead of acting at once.
    bool IsTapConfirm() const;
    void SetOverlayMerge(bool isOpen);
    void SetMergeCombo(bool isOpen);
    void SetMergeFive(bool isOpen);
    void SetTapConfirm(bool isOpen);
    void Dispose() {}
};

}  // namespace torv::player
