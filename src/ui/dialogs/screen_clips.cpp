/*
 * Opens the clip bundle and hands its handle out as a type-erased shared token.
 */
#include "ui/dialogs/screen_clips.h"

#include "engine/assets/bundles.h"
#include "engine/core/log.h"

namespace torv::ui {

namespace {
constexpr std::string_view kClipBundle = "anim/clips";
}

std::shared_ptr<const void> HoldScreenClips() {
    if (!Bundles::IsInitialized()) return {};
    BundleResult opened = Bundles::Open(kClipBundle);
    if (!opened.handle) {
        Log::Warning("the screens' clips are not there: {}", opened.error);
        return {};
    }
    // The handle moves into the token and is destroyed with its last copy.
    return std::make_shared<const BundleHandle>(std::move(opened.handle));
}

}  // namespace torv::ui
