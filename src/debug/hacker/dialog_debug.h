#pragma once
/// The developer's window for looking at the game's dialogs without playing to them: each button
/// closes the window and opens one dialog, or walks through a series of them, with made-up values.
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "debug/hacker/base_panel_window.h"
#include "engine/task/task_fwd.h"

namespace torv::debug::hacker {

class DialogDebug : public InputBlockingWindow {
public:
    /// A button that closes the window, then runs its action.
    class ButtonEntity : public ItemUIEntity {
    public:
        ButtonEntity(std::string title, std::function<void()> callback)
            : _title(std::move(title)), _callback(std::move(callback)) {}
        void Draw(BasePanelWindow& window) override;
        /// What pressing it does.
        void Press();
        const std::string& GetTitle() const { return _title; }

    private:
        std::string _title;
        std::function<void()> _callback;
    };

    ~DialogDebug() override;

    void RegisterFunc();
    /// Every level-win reward of the level table in turn, each once: a tap for the next, Escape
    /// stops and leaves the box open.
    static Task<> ShowSweepRewardOverview();
    /// The ids that walk shows, in the order it shows them.
    static std::vector<std::int32_t> SweepRewardIds();
    /// One level-win reward box; a box id shows the box's element.
    static void DisplaySweepRewardDlg(std::int32_t id);

    const std::vector<std::unique_ptr<ButtonEntity>>& Entities() const { return _entityList; }

protected:
    void OnCreate() override;
    void OnDraw() override;

private:
    glm::vec2 _scrollPos{0, 0};
    std::vector<std::unique_ptr<ButtonEntity>> _entityList;
};

}  // namespace torv::debug::hacker
