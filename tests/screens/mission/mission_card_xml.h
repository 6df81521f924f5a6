#pragma once
/// The mission detail card's children as its code reads them, without art: for fixtures of the
/// screens that carry the card.
#include <string>
#include <string_view>

namespace torv::test {

inline constexpr std::string_view kMissionCardChildrenXml = R"(
    <Node name="Sub"><RectTransform/>
      <Node name="Target"><RectTransform/><Node name="Icon"><RectTransform/></Node>
        <Node name="Find"><Node name="Text"><Text/></Node></Node></Node>
      <Node name="Description"><Text/></Node>
      <Node name="Progress"><Slider/><Node name="Label"><Text/></Node></Node>
      <Node name="Done"><Node name="Text"><Text/></Node></Node>
      <Node name="Reward"><Node name="Text"><Text/></Node><Node name="Item"><RectTransform/></Node></Node>
      <Node name="Skip"><Node name="Label"><Text/></Node><Node name="Price"><Node name="Text"><Text/></Node></Node></Node>
      <Node name="Next"><Node name="Label"><Text/></Node></Node>
    </Node>
    <Node name="Main"><RectTransform/>
      <Node name="Title"><Text/></Node><Node name="Description"><Text/></Node>
      <Node name="Icon"><RectTransform/></Node><Node name="Count"><Text/></Node>
    </Node>)";

/// The card as a template of its own, its root named as in the screens.
inline std::string MissionCardXml() {
    return "<Template><Node name=\"MissionDetailPanel\"><RectTransform/>" + std::string(kMissionCardChildrenXml) +
           "</Node></Template>";
}

}  // namespace torv::test
