/*
 * A toggle's on state changes through clicks or SetIsOn, and the group it belongs to answers by
 * switching its other members off. An enabled toggle is listed in its group and leaves the list
 * when disabled, so the group deals with enabled members. The two sides call each other: a toggle
 * coming on calls NotifyOn, which calls SetIsOn(false) on the others. Going off tells the group
 * nothing, so the exchange ends there.
 */
#include "engine/canvas/toggle.h"

#include <algorithm>

#include "engine/scene/field_values.h"
#include "engine/scene/node.h"

namespace torv {

void Toggle::Describe(ComponentFields<Toggle>& f) {
    DescribeSelectable(f);
    f.Field("isOn", &Toggle::_isOn).Field("checkGraphic", &Toggle::_checkGraphic).Field("group", &Toggle::_group);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (auto* group = _group.Get()) {
        group->Add(*this);
        // When several toggles of a group start out on, each one enabled switches off those before
        // it, and the last stays on.
        if (_isOn) group->NotifyOn(*this);
    }
    ShowState();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (auto* group = _group.Get()) group->Remove(*this);
}

void Toggle::SetCheckGraphic(Ref<Graphic> graphic) {
    _checkGraphic = std::move(graphic);
    ShowState();
}

void Toggle::SetGroup(Ref<ToggleGroup> group) {
    if (auto* old = _group.Get()) old->Remove(*this);
    _group = std::move(group);
    // A disabled toggle just keeps the reference; OnEnable joins the group later.
    if (auto* now = _group.Get(); now && IsActiveAndEnabled()) {
        now->Add(*this);
        if (_isOn) now->NotifyOn(*this);
    }
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == _isOn) return;
    // Stored before the group is told, so listeners of the toggles going off already see this one
    // as on. Their onValueChanged(false) runs before this one's onValueChanged(true), and runs
    // even when `notify` is false here.
    _isOn = on;
    if (on)
        if (auto* group = _group.Get()) group->NotifyOn(*this);
    ShowState();
    if (notify) onValueChanged.Emit(on);
}

void Toggle::ShowState() {
    if (auto* check = _checkGraphic.Get()) check->SetEnabled(_isOn);
}

bool Toggle::Handles(PointerEventKind kind) const {
    return kind == PointerEventKind::Click || Selectable::Handles(kind);
}

void Toggle::OnPointerEvent(PointerEventKind kind, const PointerEvent& event) {
    if (kind != PointerEventKind::Click) return Selectable::OnPointerEvent(kind, event);
    if (!IsInteractable() || !IsActiveAndEnabled()) return;
    // In a group that needs one on, the one that is on stays on.
    if (_isOn && _group && !_group->AllowsSwitchOff()) return;
    SetIsOn(!_isOn);
}

void ToggleGroup::Describe(ComponentFields<ToggleGroup>& f) {
    f.Field("allowSwitchOff", &ToggleGroup::_allowSwitchOff);
}

void ToggleGroup::Add(Toggle& toggle) {
    if (std::none_of(_toggles.begin(), _toggles.end(), [&](const Ref<Toggle>& t) { return t.Get() == &toggle; }))
        _toggles.emplace_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) {
    // Entries whose toggle is gone are swept out as well.
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyOn(Toggle& toggle) {
    // Iterates a copy, since a listener run by SetIsOn may add or remove members and so invalidate
    // the iterators.
    const auto toggles = _toggles;
    for (const auto& t : toggles)
        if (t && t.Get() != &toggle && t->IsOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyOn() const {
    return GetActive() != nullptr;
}

Toggle* ToggleGroup::GetActive() const {
    for (const auto& t : _toggles)
        if (t && t->IsOn()) return t.Get();
    return nullptr;
}

}  // namespace torv
