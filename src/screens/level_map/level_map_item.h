#pragma once
/// One painted segment of the level map: created when it comes into view, or loaded over frames
/// ahead of it, and kept until the map closes.
#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "core/assets/asset_uri.h"
#include "engine/scene/node.h"

namespace torv::core {
class ParticleSfx;
}  // namespace torv::core

namespace torv::screens {

class LevelMapItem : public std::enable_shared_from_this<LevelMapItem> {
public:
    enum class LoadStatus { None = 0, Loading = 1, Finish = 2 };

    /// The segment that carries the camp's entrance.
    static constexpr std::string_view kCampTemplate = "prefab0";

    LevelMapItem(std::string templateName, Ref<Node> parent, glm::vec2 localPosition, float height);

    const std::string TemplateName;
    const glm::vec2 LocalPosition;
    const float Height;

    /// Loaded because it came into view; such a segment counts for the loaded window.
    bool IsLoadTemplate() const { return _isLoadManual; }
    LoadStatus GetLoadStatus() const { return _loadingStatus; }
    Ref<Node> GetObject() const { return _go; }
    /// The segment's template address: the segment folder and its lower-cased name.
    core::AssetUri GetUri() const;

    /// Creates the segment now (or finishes a pending load when it arrives).
    void LoadTemplate();
    /// Starts loading over frames; only while nothing was asked yet.
    void PreLoadTemplate();
    /// Shows or hides the spot base "base{index}", now or once the segment exists.
    void SetBaseNodeActive(int index, bool value);
    void UpdateBaseNodeActive();
    void PlayCampSfx();
    /// A developer's aid: the level id over each spot of the segment.
    void ShowDebugLevelId(const Ref<Node>& segment) const;
    /// The first level row on this segment's spot, or 0.
    int GetLevelIdByTemplateAndPointIndex(int pointIndex) const;

private:
    void OnLoadTemplate(const Ref<Node>& go);

    bool _isLoadManual = false;
    LoadStatus _loadingStatus = LoadStatus::None;
    const Ref<Node> _parent;
    Ref<Node> _go;
    std::shared_ptr<core::ParticleSfx> _campSfx;
    std::map<int, bool> _baseNodeActive;
    /// The segment object has been carried out to the view's width.
    bool _filledWidth = false;
};

}  // namespace torv::screens
