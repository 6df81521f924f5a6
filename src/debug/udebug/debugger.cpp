#include "debug/udebug/debugger.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "debug/udebug/debugger_draw_item.h"
#include "debug/udebug/info_pages.h"
#include "debug/udebug/log_page.h"
#include "debug/udebug/profiler_pages.h"
#include "debug/udebug/setting_page.h"
#include "engine/core/clock.h"
#include "engine/scene/node.h"

namespace torv::udebug::debug {

using namespace debug_item;

namespace {

/// Below the window's top, the room its title takes: the body starts under it, and the mini
/// window grows to hold the title and the button.
constexpr float kTitleRoom = 18;
/// The window's margins above and below its body and the gap between two of its controls.
constexpr float kWindowChrome = 4 + 4 + 3;
/// The panel's windows take the second of the minute they were made in, 0 to 59, as their id: with
/// one of those the debugger would be drawn into a panel window made in the first second.
constexpr int kWindowId = 60;

/// The memory pages' kinds, under "Profiler/Memory/".
constexpr std::array<std::string_view, 10> kMemoryKinds = {
    "All", "Texture", "Mesh", "Material", "Shader", "TextAsset", "DataAsset", "AnimationClip", "AudioClip", "Font"};

/// Every page's path, in the order they are registered and unregistered.
std::vector<std::string> PagePaths() {
    std::vector<std::string> paths{"Log",         "Info/System",      "Info/Environment",
                                   "Info/Screen", "Info/Graphics",    "Info/Other",
                                   "Setting",     "Profiler/Summary", "Profiler/Memory/Summary"};
    for (const auto kind : kMemoryKinds) paths.push_back(fmt::format("Profiler/Memory/{}", kind));
    return paths;
}

std::shared_ptr<IDebuggerDrawItem> MakePage(std::string_view path) {
    if (path == "Log") return std::make_shared<LogDebuggerItem>();
    if (path == "Info/System") return std::make_shared<SystemInfoItem>();
    if (path == "Info/Environment") return std::make_shared<EnvironmentInfoItem>();
    if (path == "Info/Screen") return std::make_shared<ScreenInfoItem>();
    if (path == "Info/Graphics") return std::make_shared<GraphicsInfoItem>();
    if (path == "Info/Other") return std::make_shared<OtherInfoItem>();
    if (path == "Setting") return std::make_shared<SettingDebuggerItem>();
    if (path == "Profiler/Summary") return std::make_shared<SummaryItem>();
    if (path == "Profiler/Memory/Summary") return std::make_shared<MemorySummaryItem>();
    // The page over all objects is named after their common class.
    const std::string_view kind = path.substr(path.rfind('/') + 1);
    return std::make_shared<MemoryInfoItem>(kind == "All" ? "Object" : std::string(kind));
}

/// Calls `visit(name, item)` for each chosen tab, from the root down to the page shown.
template <class F>
void FollowTabs(const DebugGroupItem* group, F&& visit) {
    while (group && !group->IsEmpty()) {
        const auto names = group->GetItemNames();
        const auto index = static_cast<std::size_t>(group->GetItemIndex());
        if (index >= names.size()) break;
        const DebugGroupItem::Item item = group->Find(names[index]);
        visit(names[index], item);
        group = dynamic_cast<const DebugGroupItem*>(item.get());
    }
}

}  // namespace

void Debugger::ResetLayout() {
    ResetLayout(gui::ScreenSize());
}

void Debugger::ResetLayout(glm::vec2 screen) {
    MiniBounds = {5, 5, 100, 60};
    if (screen.x > screen.y) {
        NormalBounds = {5, 5, 630, 350};
        Scale = std::max(screen.y / kReferenceSide, 1.0f);
    } else {
        NormalBounds = {5, 5, 350, 630};
        Scale = std::max(screen.x / kReferenceSide, 1.0f);
    }
}

Debugger::Debugger() : _titleBarRect{0, 0, gui::ScreenSize().x, kTitleBarHeight} {}

Debugger::~Debugger() = default;

void Debugger::Start() {
    _rootGroup = std::make_shared<DebugGroupItem>("Debugger");
    for (const auto& path : PagePaths()) _rootGroup->Register(path, MakePage(path));
    ResetLayout();
}

void Debugger::OnDestroy() {
    if (!_rootGroup) return;
    // The log page stops listening before the pages go.
    _rootGroup->Dispose();
    for (const auto& path : PagePaths()) _rootGroup->UnRegister(path);
}

void Debugger::Update(float) {
    CountFrame(Clock::UnscaledDeltaTime());
}

void Debugger::CountFrame(float frameTime) {
    _fpsTime += frameTime;
    if (_fpsTime >= 1) {
        _fpsCount = _currentFps;
        _fpsTime -= 1;
        _currentFps = 1;
    } else {
        ++_currentFps;
    }
}

std::string Debugger::GetPagePath() const {
    std::string path;
    FollowTabs(_rootGroup.get(), [&path](const std::string& name, const DebugGroupItem::Item&) {
        path += (path.empty() ? "" : "/") + name;
    });
    return path;
}

std::shared_ptr<IDebuggerDrawItem> Debugger::GetCurrentPage() const {
    std::shared_ptr<IDebuggerDrawItem> page;
    FollowTabs(_rootGroup.get(), [&page](const std::string&, const DebugGroupItem::Item& item) { page = item; });
    return page;
}

void Debugger::SwitchMode() {
    _isMiniMode = !_isMiniMode;
    if (!_rootGroup) return;
    if (_isMiniMode)
        _rootGroup->Exit();
    else
        _rootGroup->Enter();
}

bool Debugger::DrawFpsButton() {
    return gui::Button(fmt::format("<b>Fps:{}</b>", _fpsCount), nullptr,
                       {gui::Width(kFpsButtonWidth), gui::Height(kFpsButtonHeight)});
}

void Debugger::DrawMini() {
    gui::DragWindow(_titleBarRect);
    gui::Space(kTitleRoom);
    if (DrawFpsButton()) SwitchMode();
}

void Debugger::DrawNormal() {
    gui::DragWindow(_titleBarRect);
    gui::Space(kTitleRoom);
    if (DrawFpsButton()) SwitchMode();
    if (_rootGroup) _rootGroup->Draw();
}

void Debugger::OnGUI() {
    const float saved = gui::GetScale();
    gui::SetScale(Scale);
    // The settings page sets the bounds while the window draws (its sizes, Reset Layout): what it
    // set stands over the rectangle the window call hands back from before.
    gui::Rect& bounds = _isMiniMode ? MiniBounds : NormalBounds;
    const gui::Rect before = bounds;
    gui::Rect drawn;
    if (_isMiniMode) {
        // Folded, the window is at least as high as its title and the button under it.
        gui::Rect mini = MiniBounds;
        mini.height = std::max(mini.height, kTitleRoom + kFpsButtonHeight + kWindowChrome);
        drawn = gui::Window(kWindowId, mini, [this](int) { DrawMini(); }, WindowTitle);
    } else
        drawn = gui::Window(kWindowId, NormalBounds, [this](int) { DrawNormal(); }, WindowTitle);
    if (bounds == before) bounds = drawn;
    gui::SetScale(saved);
}

void DebuggerSetting::Enable(Node& node) {
    if (!node.TryGet<Debugger>()) node.Add<Debugger>();
}

void DebuggerSetting::Disable(Node& node) {
    if (Debugger* debugger = node.TryGet<Debugger>()) debugger->DestroyImmediate();
}

}  // namespace torv::udebug::debug
