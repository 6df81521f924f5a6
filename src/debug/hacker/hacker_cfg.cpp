#include "debug/hacker/hacker_cfg.h"

namespace torv::debug::hacker {

// TODO(debug): the window; this neutral body draws nothing.
HackerCfg::~HackerCfg() = default;
void HackerCfg::OnCreate() {}
void HackerCfg::OnDraw() {}
void HackerCfg::Query(const std::string&, const std::string&) {}
}  // namespace torv::debug::hacker
