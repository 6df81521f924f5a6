/*
 * Keeps the liveness record that an object shares with its handles: construction creates it,
 * destruction clears it, and a failed dereference ends in ThrowMissing, which words the
 * MissingError from whatever the record still holds.
 */
#include "engine/scene/ref.h"

#include <cxxabi.h>
#include <fmt/format.h>

namespace torv {

Object::Object() : _lifeline(std::make_shared<Lifeline>(Lifeline{this, {}})) {}

Object::~Object() {
    _lifeline->object = nullptr;
}

const std::shared_ptr<Lifeline>& Object::Forever() {
    // Points at a sentinel that is never destroyed, so the handle always tests true.
    static Object* sentinel = nullptr;
    static const std::shared_ptr<Lifeline> forever = [] {
        auto life = std::make_shared<Lifeline>();
        life->object = reinterpret_cast<Object*>(&sentinel);
        return life;
    }();
    return forever;
}

void ThrowMissing(const Lifeline* lifeline, const char* typeName) {
    int status = 0;
    char* readable = abi::__cxa_demangle(typeName, nullptr, nullptr, &status);
    std::string type = status == 0 && readable ? readable : typeName;
    std::free(readable);
    // A handle from Ref::Missing has text and a null object, so the text must be tested before the
    // case of a destroyed object.
    if (lifeline && !lifeline->missing.empty()) throw MissingError(fmt::format("missing {}", lifeline->missing));
    if (lifeline) throw MissingError(fmt::format("{} was destroyed", type));
    throw MissingError(fmt::format("empty handle to {}", type));
}

}  // namespace torv
