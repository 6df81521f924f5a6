#include "engine/render/texture.h"

namespace torv {

namespace {
/// TODO(render): the renderer's own texture, uploaded to video memory.
class PendingTexture final : public Texture {
public:
    PendingTexture(int width, int height, std::string name) : Texture(width, height, std::move(name)) {}
};
}  // namespace

std::unique_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const std::uint8_t> rgba,
                                             std::string name) {
    return std::make_unique<PendingTexture>(width, height, std::move(name));
}

}  // namespace torv
