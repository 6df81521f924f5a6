#pragma once
/// Shapes on the board that pointers hit: boxes and polygons in the node's local space.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace torv {

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    glm::vec2 GetOffset() const { return _offset; }
    void SetOffset(glm::vec2 offset) { _offset = offset; }
    /// Whether a world point (its x and y) lies inside the shape.
    bool OverlapPoint(glm::vec3 world) const;
    virtual bool ContainsLocal(glm::vec2 local) const = 0;

    static const std::vector<Collider2D*>& All() { return _all; }

protected:
    glm::vec2 _offset{0};

private:
    static inline std::vector<Collider2D*> _all;
};

class BoxCollider2D : public Collider2D {
public:
    static void Describe(ComponentFields<BoxCollider2D>& fields);
    glm::vec2 GetSize() const { return _size; }
    void SetSize(glm::vec2 size) { _size = size; }
    bool ContainsLocal(glm::vec2 local) const override;

private:
    glm::vec2 _size{1};
};

/// A closed polygon; its points are readable, for the game's own shape tests.
class PolygonCollider2D : public Collider2D {
public:
    static void Describe(ComponentFields<PolygonCollider2D>& fields);
    const std::vector<glm::vec2>& GetPoints() const { return _points; }
    void SetPoints(std::vector<glm::vec2> points) { _points = std::move(points); }
    bool ContainsLocal(glm::vec2 local) const override;
    /// Reads the template's "x,y x,y ..." form.
    void Awake() override;

private:
    std::vector<glm::vec2> _points;
    std::string _pointsText;
};

}  // namespace torv
