#pragma once
/// The read-only pages under the tab Info: what the engine and the machine report about
/// themselves, read again at every draw. Rows the desktop has no answer for keep their label
/// and show "n/a".
#include <string>
#include <string_view>
#include <vector>

#include "debug/udebug/debugger_draw_item.h"

namespace torv::udebug::debug::debug_item {

inline constexpr std::string_view kNotAvailable = "n/a";

struct InfoRow {
    std::string label, value;
};
struct InfoSection {
    std::string title;
    std::vector<InfoRow> rows;
};

/// A page of titled sections of rows.
class InfoPageItem : public ScrollableDebuggerDrawItem {
public:
    /// The sections with the values of now.
    virtual std::vector<InfoSection> Collect() const = 0;

protected:
    void OnDrawScrollable() override;
    static void DrawSection(const InfoSection& section);
};

class SystemInfoItem final : public InfoPageItem {
public:
    std::vector<InfoSection> Collect() const override;
};

class EnvironmentInfoItem final : public InfoPageItem {
public:
    std::vector<InfoSection> Collect() const override;
};

class ScreenInfoItem final : public InfoPageItem {
public:
    std::vector<InfoSection> Collect() const override;
    /// "System Setting" for -2, "Never Sleep" for -1, else the timeout.
    static std::string SleepTimeoutText(int timeout);
};

class GraphicsInfoItem final : public InfoPageItem {
public:
    std::vector<InfoSection> Collect() const override;
    /// "Shader Model 4.5" for level 45.
    static std::string ShaderLevelText(int level);
};

class OtherInfoItem final : public InfoPageItem {
public:
    std::vector<InfoSection> Collect() const override;
    /// "1 [Normal]", "0 [Pause]", "0.5 [Slower]", "2 [Faster]".
    static std::string TimeScaleText(float scale);
    static inline bool _applyExpensiveChanges = false;

protected:
    /// The sections, with the quality-level switch drawn in its place.
    void OnDrawScrollable() override;
};

}  // namespace torv::udebug::debug::debug_item
