#pragma once
/// What the machine says about itself, for reports.
#include <string>

namespace torv {

/// The operating system's name, release and machine, such as "Linux 6.1.0 x86_64".
std::string OperatingSystemDescription();

}  // namespace torv
