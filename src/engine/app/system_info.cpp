/*
 * Asks uname, gethostname, sysconf and /proc/cpuinfo about the host, afresh at each call. A source
 * that fails leaves a default value and does not stop the others. The graphics facts are stored
 * instead: `SetGraphicsInfo` fills one function-local static and `GetGraphicsInfo` hands out a
 * reference to it.
 */
#include "engine/app/system_info.h"

#include <fmt/format.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <thread>

namespace torv {

namespace {
GraphicsInfo& Graphics() {
    static GraphicsInfo info;
    return info;
}

/// The value of the first "key : value" line of /proc/cpuinfo with that key.
std::string CpuInfoValue(std::string_view key) {
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line);) {
        // The file repeats its keys for each processor; the first match answers for all.
        if (!line.starts_with(key)) continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.erase(value.begin());
        return value;
    }
    return {};
}
}  // namespace

std::string OperatingSystemDescription() {
    utsname name{};
    if (::uname(&name) != 0) return "unknown";
    return fmt::format("{} {} {}", name.sysname, name.release, name.machine);
}

MachineInfo ReadMachineInfo() {
    MachineInfo info;
    char host[256] = {};
    // One byte less than the buffer, so that even a cut name ends in a zero.
    if (gethostname(host, sizeof host - 1) == 0) info.hostName = host;
    info.processorType = CpuInfoValue("model name");
    info.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    // `strtod` stops at the first character that is no number, and the cast drops the fraction:
    // "2399.998" gives 2399.
    if (const std::string mhz = CpuInfoValue("cpu MHz"); !mhz.empty())
        info.processorFrequencyMHz = static_cast<int>(std::strtod(mhz.c_str(), nullptr));
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) info.systemMemoryMB = static_cast<long long>(pages) * pageSize / (1024LL * 1024);
    return info;
}

const GraphicsInfo& GetGraphicsInfo() {
    return Graphics();
}

void SetGraphicsInfo(GraphicsInfo info) {
    info.known = true;
    Graphics() = std::move(info);
}

}  // namespace torv
