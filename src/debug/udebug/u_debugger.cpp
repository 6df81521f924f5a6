/*
 * Adds the debugger to the main camera's node, removes it and looks for it there, asking for the
 * camera on each call; without a camera nothing happens, and only the adding is tied to debug
 * mode.
 */
#include "debug/udebug/u_debugger.h"

#include "core/host/torv_configure.h"
#include "debug/udebug/debugger.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"

namespace torv::debug {

void UDebugger::Create() {
    if (!core::TorvConfigure::IsDebugMode()) return;
    if (Camera* camera = Camera::Main()) udebug::debug::DebuggerSetting::Enable(camera->GetNode());
}

void UDebugger::Destroy() {
    if (Camera* camera = Camera::Main()) udebug::debug::DebuggerSetting::Disable(camera->GetNode());
}

bool UDebugger::IsShown() {
    Camera* camera = Camera::Main();
    return camera && camera->GetNode().TryGet<udebug::debug::Debugger>() != nullptr;
}

}  // namespace torv::debug
