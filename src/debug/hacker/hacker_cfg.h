#pragma once
/// The configuration query window: looks up one row of a design table and edits its cells.
#include "debug/hacker/base_panel_window.h"

namespace torv::debug::hacker {

class HackerCfg : public BasePanelWindow {
public:
    ~HackerCfg() override;
    /// Fills the query line with the id and table key, and fetches the row.
    void Query(const std::string& id, const std::string& tableKey);

protected:
    void OnCreate() override;
    void OnDraw() override;
};

}  // namespace torv::debug::hacker
