#include "engine/app/system_info.h"

#include <fmt/format.h>
#include <sys/utsname.h>

namespace torv {

std::string OperatingSystemDescription() {
    utsname name{};
    if (::uname(&name) != 0) return "unknown";
    return fmt::format("{} {} {}", name.sysname, name.release, name.machine);
}

}  // namespace torv
