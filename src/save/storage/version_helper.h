#pragma once
/// Version texts a.b.c and their numbers a * 1,000,000 + b * 1,000 + c.
#include <string>
#include <string_view>

namespace torv::save {

class VersionHelper {
public:
    /// 0 for anything but three integer parts (blank around a part and a sign are allowed).
    static int VersionCodeToNumber(std::string_view code);
    static std::string VersionNumberToCode(int number);
};

}  // namespace torv::save
