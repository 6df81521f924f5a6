#include "debug/hacker/config_checkers.h"

namespace torv::debug::hacker {

// TODO(debug): the walk over the element's links; this neutral body passes every element.
bool ElementCfgChecker::CheckElementCfg(std::int32_t, std::string&) {
    return true;
}

// TODO(debug): the checkers; these neutral bodies draw nothing.
LangDebugCfg::~LangDebugCfg() = default;
void LangDebugCfg::OnCreate() {}
void LangDebugCfg::OnDraw() {}
ResourceCfgChecker::~ResourceCfgChecker() = default;
void ResourceCfgChecker::OnCreate() {}
void ResourceCfgChecker::OnDraw() {}

}  // namespace torv::debug::hacker
