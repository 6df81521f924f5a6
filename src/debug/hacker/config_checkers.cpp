#include "debug/hacker/config_checkers.h"

namespace torv::debug::hacker {

// TODO(debug): the checkers; these neutral bodies draw nothing.
LangDebugCfg::~LangDebugCfg() = default;
void LangDebugCfg::OnCreate() {}
void LangDebugCfg::OnDraw() {}
ResourceCfgChecker::~ResourceCfgChecker() = default;
void ResourceCfgChecker::OnCreate() {}
void ResourceCfgChecker::OnDraw() {}

}  // namespace torv::debug::hacker
