/*
 * Turns a count of seconds into countdown text through the shared date formatter.
 */
#include "screens/world/world_time_text.h"

#include "ui/helpers/misc_helper.h"

namespace torv::screens {

std::string WorldTimeText(std::int64_t seconds) {
    return ui::MiscHelper::FormatDate(seconds);
}

}  // namespace torv::screens
