#pragma once
/// The guide's banner, mask and hand as bare templates with the node paths they read, and the
/// overlays' effects as bare nodes: for fixtures of screens that meet the tutorial's overlays.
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

/// The mask: its dark panels, the two frames with their inner parts, the hole and the tip box.
inline constexpr std::string_view kGuideMaskXml = R"(<Template><Node name="mask">
        <RectTransform anchorMin="0,0" anchorMax="1,1"/>
        <Node name="DarkMaskGroup"><RectTransform anchorMin="0,0" anchorMax="1,1"/><CanvasGroup/>
          <Node name="Left"><RectTransform pivot="1,0.5"/></Node>
          <Node name="Right"><RectTransform pivot="0,0.5"/></Node>
          <Node name="Top"><RectTransform pivot="0.5,0"/></Node>
          <Node name="Bottom"><RectTransform pivot="0.5,1"/></Node>
          <Node name="Round" active="false"><RectTransform/><Node name="Corners"><RectTransform/></Node></Node>
          <Node name="Rectangle" active="false"><RectTransform/><Node name="Edge"><RectTransform/></Node></Node>
        </Node>
        <Node name="Center"><RectTransform/></Node>
        <Node name="TipsContent" active="false"><RectTransform anchorMin="0,0" anchorMax="0,0" sizeDelta="460,120"/>
          <CanvasGroup/><Node name="DesText"><RectTransform anchorMin="0,0" anchorMax="1,1"/><Text/></Node>
        </Node>
        </Node></Template>)";

/// The hand: the four catching panels round its hole, the hole, and the hand itself.
inline constexpr std::string_view kGuideHandXml = R"(<Template><Node name="hand">
        <RectTransform anchorMin="0,0" anchorMax="1,1"/><Node name="Hand"><RectTransform sizeDelta="80,80"/></Node>
        <Node name="Mask"><RectTransform anchorMin="0,0" anchorMax="1,1"/>
          <Node name="Left"><RectTransform pivot="1,0.5"/></Node>
          <Node name="Right"><RectTransform pivot="0,0.5"/></Node>
          <Node name="Top"><RectTransform pivot="0.5,0"/></Node>
          <Node name="Bottom"><RectTransform pivot="0.5,1"/></Node>
        </Node>
        <Node name="Center"><RectTransform/></Node>
        </Node></Template>)";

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
