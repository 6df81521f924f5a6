#pragma once
/// A dictionary that holds additions and removals back until a flush, so that it can be changed
/// from inside its own walk. Reads see pending additions but not pending removals.
#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace torv::core {

template <class K, class V>
class DictionaryEx {
public:
    /// Pending additions plus applied entries minus pending removals, whatever their keys.
    int Count() const {
        return static_cast<int>(_addList.size() + _values.size()) - static_cast<int>(_removeList.size());
    }

    /// The applied value, else the pending one, else a default value.
    V operator[](const K& key) const {
        if (auto it = Find(_values, key); it != _values.end()) return it->second;
        if (auto it = Find(_addList, key); it != _addList.end()) return it->second;
        return V{};
    }
    bool ContainsKey(const K& key) const {
        return Find(_values, key) != _values.end() || Find(_addList, key) != _addList.end();
    }

    /// Throws `std::invalid_argument` when the key is already pending addition.
    void Add(const K& key, V value) {
        if (Find(_addList, key) != _addList.end())
            throw std::invalid_argument("an item with the same key has already been added");
        _addList.emplace_back(key, std::move(value));
        _dirty = true;
    }
    void Remove(const K& key) {
        _removeList.push_back(key);
        _dirty = true;
    }
    void Clear() {
        _values.clear();
        _addList.clear();
        _removeList.clear();
    }

    /// Applies removals, then additions. Does nothing while a walk is in progress. Adding a key
    /// that is already applied throws `std::invalid_argument`; the other additions still apply.
    void Flush() {
        if (!_dirty || _inEach > 0) return;
        for (const K& key : _removeList)
            if (auto it = Find(_values, key); it != _values.end()) _values.erase(it);
        _removeList.clear();
        auto pending = std::exchange(_addList, {});
        _dirty = false;
        bool duplicate = false;
        for (auto& entry : pending) {
            if (Find(_values, entry.first) != _values.end()) {
                duplicate = true;
                continue;
            }
            _values.push_back(std::move(entry));
        }
        if (duplicate) throw std::invalid_argument("an item with the same key has already been added");
    }

    /// Flushes, then calls `fn(key, value)` for every applied entry; changes made meanwhile wait
    /// for the next flush.
    template <class F>
    void Foreach(F&& fn) {
        Flush();
        const EachScope scope{_inEach};
        for (std::size_t i = 0; i < _values.size(); ++i) fn(_values[i].first, _values[i].second);
    }
    template <class F, class P>
    void Foreach(F&& fn, const P& param) {
        Foreach([&](const K& key, const V& value) { fn(key, value, param); });
    }

private:
    /// Keeps the walk count right also when the function throws.
    struct EachScope {
        explicit EachScope(int& depth) : depth(depth) { ++depth; }
        ~EachScope() { --depth; }
        int& depth;
    };

    /// Entries keep the order in which they were applied.
    using Entries = std::vector<std::pair<K, V>>;
    static auto Find(const Entries& entries, const K& key) {
        return std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
    }

    bool _dirty = false;
    int _inEach = 0;
    Entries _values;
    Entries _addList;
    std::vector<K> _removeList;
};

}  // namespace torv::core
