#pragma once
/// The developer's checkers: the language window that switches and checks the texts, and the
/// window that checks design tables against the packed resources.
#include <cstdint>
#include <string>

#include "debug/hacker/base_panel_window.h"

namespace torv::debug::hacker {

/// Walks an element's configuration through what it turns into or produces.
class ElementCfgChecker {
public:
    /// The entry point: true when every link holds, else the first broken one in `text`.
    static bool CheckElementCfg(std::int32_t id, std::string& text);
};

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
