#pragma once
/// The tick-and-dispose contract of the game's live objects.
#include <string>

#include "core/framework/object/base_object.h"

namespace torv::core {

/// Something its owner steps once a frame.
class ITick {
public:
    virtual ~ITick() = default;
    virtual void Tick(float deltaTime) = 0;
};

/// What owners that only tick and dispose their objects hold them as.
class ISubstance : public ITick {
public:
    virtual void Dispose() = 0;
};

/// A named object that is alive from construction until `Dispose`.
class BaseEntity : public BaseObject, public ISubstance {
public:
    const std::string& GetName() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }
    bool IsAlive() const { return _isAlive; }

    void Dispose() override { _isAlive = false; }

protected:
    explicit BaseEntity(std::string name = {}) : _name(std::move(name)) {}

private:
    std::string _name;
    bool _isAlive = true;
};

}  // namespace torv::core
