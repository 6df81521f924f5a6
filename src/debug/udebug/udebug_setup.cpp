/*
 * Turns a line of text into a call on one of the developer tools. DeveloperToolsSetup decides
 * whether the line is its own, checks for a development run and then branches on the first word;
 * "udebugger" lines go on to a helper that reads the rest from the same stream. The result has
 * three states: no value for a line that belongs elsewhere, an empty string for success, and
 * otherwise a text saying what went wrong.
 */
#include "debug/udebug/udebug_setup.h"

#include <sstream>

#include "core/host/torv_configure.h"
#include "debug/abtest/ab_test_debug_tool.h"
#include "debug/log_server/log_web_socket_server.h"
#include "debug/logger/logger.h"
#include "debug/udebug/debugger.h"
#include "debug/udebug/debugger_draw_item.h"
#include "debug/udebug/u_debugger.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "world/camera/camera_debugger.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/map/map_entity.h"

namespace torv::debug {

namespace {

udebug::debug::Debugger* Shown() {
    Camera* camera = Camera::Main();
    return camera ? camera->GetNode().TryGet<udebug::debug::Debugger>() : nullptr;
}

std::string Debugger(std::istringstream& in) {
    std::string verb;
    in >> verb;
    if (verb == "on") {
        UDebugger::Create();
        // Create returns nothing, so success is read back from the node. The caller has already
        // checked for a development run, which leaves the camera as the reason to report.
        return UDebugger::IsShown() ? "" : "the debugger needs a main camera";
    }
    if (verb == "off") {
        UDebugger::Destroy();
        return {};
    }
    auto* debugger = Shown();
    if (!debugger) return "the debugger is not on";
    if (!debugger->HasPages()) return "the debugger builds its pages in its first frame: wait for it";
    if (verb == "open" || verb == "close") {
        // Switches only when the mode is the wrong one: "open" in mini mode, or "close" outside
        // it. Repeating a verb therefore does not flip the window back.
        if (debugger->IsMiniMode() == (verb == "open")) debugger->SwitchMode();
        return {};
    }
    if (verb == "page") {
        std::string path;
        in >> path;
        // The window opens before the path is looked up, so it stays open even when no page
        // matches.
        if (debugger->IsMiniMode()) debugger->SwitchMode();
        return debugger->GetRootGroup().Select(path) ? "" : "no debugger page " + path;
    }
    return "use: udebugger on|off|open|close|page PATH";
}

}  // namespace

std::optional<std::string> DeveloperToolsSetup(std::string_view what) {
    std::istringstream in{std::string(what)};
    std::string word;
    in >> word;
    // "element" and "camera" lead other situations too: only these exact ones are the tools'.
    const bool isTool = word == "udebugger" || word == "logserver" || what == "element states" ||
                        what == "camera outlines" || what.starts_with("abtest tool");
    if (!isTool) return std::nullopt;
    if (!core::TorvConfigure::IsDebugMode()) return "the developer tools need a development run (--dev)";
    if (word == "udebugger") return Debugger(in);
    if (word == "logserver") {
        std::string verb;
        in >> verb;
        if (verb == "on") {
            LLogger::SetEnabled(true);
            // Stopping first lets the switch begin from a stopped server, whether or not one was
            // running.
            ULog::StopWebServer();
            ULog::SwitchWebServer();
        } else if (verb == "off") {
            ULog::StopWebServer();
        } else if (int port = 0; verb == "port" && (in >> port) && port >= 0 && port < 65536) {
            // Where the next start of the server listens (0: a free port), so that runs side by
            // side do not contend for the usual one.
            log_server::LogWebSocketServer::SetListen(std::nullopt, port);
        } else {
            return "use: logserver on|off|port N";
        }
        // The type is written out because {} would make an empty optional here, which means that
        // the line is not a tool's.
        return std::string{};
    }
    if (word == "abtest") {
        // "abtest tool [CONFIG]": the tester's screen, with the default configuration to bucket.
        std::string verb, config;
        in >> verb >> config;
        // Reached by a line such as "abtest toolbox", which passes the prefix test above but has
        // another second word.
        if (verb != "tool") return "use: abtest tool [CONFIG]";
        const auto* tool =
            abtest::ABTestDebugTool::Open(config.empty() ? std::nullopt : std::optional(config), std::nullopt);
        return tool ? "" : "the A/B tool's screen is missing";
    }
    world::GameWorld* current = world::WorldManager::GetWorld();
    if (word == "element") {
        if (!current || !current->GetElementLayer()) return "no board is loaded";
        current->GetElementLayer()->SwitchAllElementStatesIsShow();
        return std::string{};
    }
    // "camera outlines"
    world::MapEntity* map = world::WorldManager::GetMap();
    Camera* camera = Camera::Main();
    if (!map || !camera) return "no map is loaded";
    // GetOrAdd reuses the component of an earlier call, so repeating the line only sets the
    // operator again.
    camera->GetNode().GetOrAdd<world::CameraDebugger>()->SetCameraOperator(map->GetCameraOperator());
    return std::string{};
}

}  // namespace torv::debug
