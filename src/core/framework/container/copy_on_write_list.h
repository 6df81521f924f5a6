#pragma once
/// A list that its owner can walk while the loop body adds and removes items: the walk goes over
/// a snapshot that is refilled only after a change.
#include <algorithm>
#include <vector>

namespace torv::core {

template <class T>
class CopyOnWriteList {
public:
    void Add(T item) {
        _data.push_back(std::move(item));
        _dirty = true;
    }
    /// Removes the first equal item, if any.
    void Remove(const T& item) {
        if (auto it = std::find(_data.begin(), _data.end(), item); it != _data.end()) _data.erase(it);
        _dirty = true;
    }
    void Clear() {
        _data.clear();
        _dirty = true;
    }

    /// The snapshot to iterate: always the same list, refilled in order when the live list
    /// changed since the last call, so a steady list allocates nothing.
    const std::vector<T>& GetCurrent() {
        if (_dirty) {
            _current.assign(_data.begin(), _data.end());
            _dirty = false;
        }
        return _current;
    }
    /// The live list itself.
    const std::vector<T>& GetRaw() const { return _data; }
    int Count() const { return static_cast<int>(_data.size()); }

private:
    std::vector<T> _data;
    std::vector<T> _current;
    bool _dirty = false;
};

}  // namespace torv::core
