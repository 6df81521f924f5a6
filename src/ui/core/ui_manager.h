#pragma once
/// The screen manager: opens, stacks and closes the game's screens.
namespace torv::ui {

class UIManager {
public:
    static bool Startup();
    static void Tick(float dt);
    static void Shutdown();
};

}  // namespace torv::ui
