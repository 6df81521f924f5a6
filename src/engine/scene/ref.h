#pragma once
/// Weak handles. Every node and component, and every object that callbacks are bound to, has a
/// lifeline; a `Ref` tests false once its object is destroyed, and `->` on a dead or empty one
/// raises a `MissingError` that names what was missing.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/fault.h"

namespace torv {

class Object;

/// Shared between an object and every handle to it. `object` is cleared when it is destroyed.
struct Lifeline {
    Object* object = nullptr;
    /// For handles to something that was never found: what was asked for.
    std::string missing;
};

/// Base of nodes, components and anything else that handles and callbacks can refer to.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// True until the object is destroyed (for nodes and components: at the end of the frame,
    /// or at once with the immediate form).
    bool IsAlive() const { return _lifeline->object != nullptr; }
    const std::shared_ptr<Lifeline>& GetLifeline() const { return _lifeline; }

    /// A lifeline that never ends, for owners that live as long as the process.
    static const std::shared_ptr<Lifeline>& Forever();

protected:
    /// Ends every handle to this object now. Memory is released later by the owner.
    void EndLifeline() { _lifeline->object = nullptr; }

private:
    std::shared_ptr<Lifeline> _lifeline;
};

[[noreturn]] void ThrowMissing(const Lifeline* lifeline, const char* typeName);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(T* object) : _life(object ? object->GetLifeline() : nullptr), _ptr(object) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : _life(other.GetLifeline()), _ptr(other.GetUnchecked()) {}

    /// A handle to something that does not exist, which names it when used.
    static Ref Missing(std::string what) {
        Ref r;
        r._life = std::make_shared<Lifeline>(Lifeline{nullptr, std::move(what)});
        return r;
    }

    explicit operator bool() const { return _life && _life->object; }
    bool IsValid() const { return static_cast<bool>(*this); }

    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    /// The object, or null when it is gone.
    T* Get() const { return *this ? _ptr : nullptr; }
    T* GetUnchecked() const { return _ptr; }
    const std::shared_ptr<Lifeline>& GetLifeline() const { return _life; }

    /// Another view of the same object, empty when it is not a U.
    template <class U>
    Ref<U> As() const {
        U* cast = dynamic_cast<U*>(Get());
        return cast ? Ref<U>(cast) : Ref<U>();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* Checked() const {
        if (!*this) ThrowMissing(_life.get(), typeid(T).name());
        return _ptr;
    }

    std::shared_ptr<Lifeline> _life;
    T* _ptr = nullptr;
};

template <class T>
Ref<T> RefOf(T* object) {
    return Ref<T>(object);
}

}  // namespace torv
