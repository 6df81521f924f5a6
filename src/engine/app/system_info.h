#pragma once
/// What the machine says about itself, for reports and the developer tools.
#include <optional>
#include <string>

namespace torv {

/// The operating system's name, release and machine, such as "Linux 6.1.0 x86_64".
std::string OperatingSystemDescription();

/// The processor and memory of this machine; a field the system does not tell stays empty.
struct MachineInfo {
    std::string hostName;
    std::string processorType;
    int processorCount = 0;
    std::optional<int> processorFrequencyMHz;
    std::optional<long long> systemMemoryMB;
};
MachineInfo ReadMachineInfo();

/// The graphics driver the window opened; empty until a window opened (headless runs).
struct GraphicsInfo {
    std::string vendor, renderer, version, shadingLanguage;
    int maxTextureSize = 0, maxCubeMapSize = 0, maxDrawBuffers = 0;
    bool known = false;
};
const GraphicsInfo& GetGraphicsInfo();
void SetGraphicsInfo(GraphicsInfo info);

}  // namespace torv
