/*
 * Ties a raw image on a node to one cell of the model stage. SetEntityID takes the cell, Update
 * copies it into the image each frame while the node is on screen, and OnDestroy gives it back.
 * The cell index is the component's claim on the shared model, so each one taken is released once.
 */
#include "world_overlays/model/raw_image_texture.h"

#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"
#include "world_overlays/model/model_layer.h"

namespace torv::world_overlays {

void RawImageTexture::Describe(ComponentFields<RawImageTexture>& fields) {
    fields.Field("entityID", &RawImageTexture::entityID);
}

void RegisterModelComponents() {
    ComponentTypes::Register<RawImageTexture>("RawImageTexture");
}

void RawImageTexture::Start() {
    // An id filled in as a field has no cell yet. Setting it to 0 first makes SetEntityID see a
    // change and take one.
    if (entityID > 0) {
        const int id = entityID;
        entityID = 0;
        SetEntityID(id);
    }
}

void RawImageTexture::SetEntityID(int id) {
    // The same id is skipped only while a cell is held, so a failed attempt can be repeated with
    // the same id.
    if (_mid != ModelLayer::InvalidID && id == entityID) return;
    ModelLayer& stage = ModelLayer::Instance();
    // Released before the new request, so that a full stage can reuse the cell just freed.
    if (_mid != ModelLayer::InvalidID) stage.UnsetImage(_mid);
    entityID = id;
    stage.Create();
    _mid = stage.SetImage(id);
}

bool RawImageTexture::IsOnScreen() const {
    const auto* rect = GetNode().TryGet<RectTransform>();
    const Camera* camera = Camera::Main();
    if (!rect || !camera) return false;
    // One point is tested, the node's position, with the screen's edges counted as inside.
    const glm::vec2 point = camera->WorldToScreen(GetNode().GetWorldPosition());
    const glm::ivec2 screen = Screen::GetSize();
    return point.x >= 0 && point.y >= 0 && point.x <= static_cast<float>(screen.x) &&
           point.y <= static_cast<float>(screen.y);
}

void RawImageTexture::Update(float) {
    // Cleared first, so each early return below leaves it false.
    _drawing = false;
    if (_mid == ModelLayer::InvalidID || !IsOnScreen()) return;
    auto* image = GetNode().TryGet<RawImage>();
    if (!image) return;
    ModelLayer::Instance().Draw(*image, _mid);
    _drawing = true;
}

void RawImageTexture::OnDestroy() {
    if (_mid == ModelLayer::InvalidID) return;
    ModelLayer::Instance().UnsetImage(_mid);
    // Keeps a second call from releasing a cell that may have a new user by then.
    _mid = ModelLayer::InvalidID;
}

}  // namespace torv::world_overlays
