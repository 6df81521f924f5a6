#pragma once
/// The guide's banner as a bare template with the node paths it reads, and the overlays' effects as
/// bare nodes: for fixtures of screens that meet the tutorial's overlays.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/bundle_format.h"

namespace torv::tutorial::test {

inline constexpr std::string_view kGuideBannerXml = R"(<Template><Node name="banner">
        <RectTransform anchorMin="0,0" anchorMax="1,1"/><ClipPlayer playOnStart="false"/>
        <Node name="RayCastMask"><HitArea/></Node>
        <Node name="Target"><RectTransform sizeDelta="400,100" anchoredPosition="0,500"/><HitArea/>
          <Node name="Text"><Text/></Node><Node name="Check"/><Node name="Operate"/></Node>
        <Node name="PraiseText"><Text/></Node></Node></Template>)";

/// Adds one bundle for each folder of the effects the overlays and the hands play.
inline void AddGuideEffectBundles(std::vector<std::pair<std::string, BundleWriter>>& bundles) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> folders{
        {"sfx/eff_guide_circle", {"eff_guide_circle"}},
        {"sfx/guide", {"eff_guide_arrow_click", "eff_guide_click", "eff_guide_doubleclick"}},
        {"sfx/level", {"eff_star_shining"}},
        {"sfx/eff_guide_finishguide", {"eff_guide_finishguide"}}};
    for (const auto& [bundle, names] : folders) {
        BundleWriter effects;
        for (const std::string& name : names)
            effects.Add(name, AssetKind::Template, "<Template><Node name=\"" + name + "\"/></Template>");
        bundles.emplace_back(bundle, std::move(effects));
    }
}

}  // namespace torv::tutorial::test
