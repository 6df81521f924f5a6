#pragma once
/// The saved camera view of one world.
#include <glm/vec3.hpp>

#include "save/archive/archive_decoder.h"

namespace torv::world {

class MapLayerInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.World.MapLayerInfo")

    /// Far outside any map: no view was saved, and the camera starts at the map's enter position.
    static constexpr glm::vec3 kNoView{1000, 1000, 1000};

    glm::vec3 Position = kNoView;  ///< the camera's last centre in world coordinates
    float Scale = 1;               ///< base camera size / current camera size

    void SetPosition(glm::vec3 value) { Position = value; }
    void SetScale(float value) { Scale = value; }

    void Encode(save::ArchiveEncoder& encoder) const override {
        encoder.Write("Position", Position);
        encoder.Write("Scale", Scale);
    }
    void Decode(const save::ArchiveDecoder& decoder) override {
        Position = decoder.Read("Position", Position);
        Scale = decoder.Read("Scale", Scale);
    }
};

}  // namespace torv::world
