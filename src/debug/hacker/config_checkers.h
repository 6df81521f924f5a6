#pragma once
/// The developer's checkers: the language window that switches and checks the texts, and the
/// window that checks design tables against the packed resources.
#include "debug/hacker/base_panel_window.h"

namespace torv::debug::hacker {

class LangDebugCfg : public BasePanelWindow {
public:
    ~LangDebugCfg() override;

protected:
    void OnCreate() override;
    void OnDraw() override;
};

class ResourceCfgChecker : public BasePanelWindow {
public:
    ~ResourceCfgChecker() override;

protected:
    void OnCreate() override;
    void OnDraw() override;
};

}  // namespace torv::debug::hacker
