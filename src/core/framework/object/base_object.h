#pragma once
/// The root of the framework's live objects (motions, groups and their steps, entities, touch,
/// audio and effect objects): each carries a process-unique numeric id.
#include <cstdint>

#include "engine/scene/ref.h"

namespace torv::core {

/// The one counter behind every `BaseObject::ID`. It starts at 0 with the process, is never
/// reset (not even by a restart of the host) and wraps modulo 2^32.
class IDGenerator {
public:
    /// The current value; the counter then moves on by one.
    static std::uint32_t Get() { return _Id++; }
    /// The value the next object will get, for tests and tools.
    static std::uint32_t Peek() { return _Id; }

private:
    static inline std::uint32_t _Id = 0;
};

/// An object with an id taken once, at construction. Being an engine `Object`, it also has a
/// lifeline, so routines and event handlers can be bound to it.
class BaseObject : public Object {
public:
    std::uint32_t GetID() const { return _id; }

protected:
    BaseObject() : _id(IDGenerator::Get()) {}

private:
    const std::uint32_t _id;
};

}  // namespace torv::core
