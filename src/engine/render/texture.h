#pragma once
/// A picture the renderer can draw from: an atlas page or a lone image.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace torv {

class Texture {
public:
    /// A texture of straight-alpha RGBA pixels, rows from the top. `name` is for the asset list.
    static std::unique_ptr<Texture> FromPixels(int width, int height, std::span<const std::uint8_t> rgba,
                                               std::string name);
    virtual ~Texture() = default;

    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    const std::string& GetName() const { return _name; }
    /// Bytes of memory it takes, for the list of loaded assets.
    std::size_t GetByteSize() const { return static_cast<std::size_t>(_width) * _height * 4; }

protected:
    Texture(int width, int height, std::string name) : _width(width), _height(height), _name(std::move(name)) {}

private:
    int _width = 0, _height = 0;
    std::string _name;
};

}  // namespace torv
