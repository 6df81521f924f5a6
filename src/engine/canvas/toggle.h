#pragma once
/// An on/off switch, and a group in which at most one switch is on.
#include <vector>

#include "engine/canvas/selectable.h"

namespace torv {

class ToggleGroup;

class Toggle : public Selectable {
public:
    static void Describe(ComponentFields<Toggle>& fields);

    bool IsOn() const { return _isOn; }
    /// Sets the state; `notify` false changes it without running `onValueChanged`.
    void SetIsOn(bool on, bool notify = true);
    /// The graphic shown while on (a check mark).
    void SetCheckGraphic(Ref<Graphic> graphic);
    void SetGroup(Ref<ToggleGroup> group);
    ToggleGroup* GetGroup() const { return _group.Get(); }

    Signal<bool> onValueChanged;

    bool Handles(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowState();

    bool _isOn = false;
    Ref<Graphic> _checkGraphic;
    Ref<ToggleGroup> _group;
};

class ToggleGroup : public Component {
public:
    static void Describe(ComponentFields<ToggleGroup>& fields);

    /// Whether the one that is on may be switched off, leaving none on.
    bool AllowsSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool on) { _allowSwitchOff = on; }
    bool AnyOn() const;
    /// The first toggle that is on, or null.
    Toggle* GetActive() const;

    /// Called by toggles: one came on, so the others go off.
    void NotifyOn(Toggle& toggle);
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);

private:
    bool _allowSwitchOff = false;
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace torv
