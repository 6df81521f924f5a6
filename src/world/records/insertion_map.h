#pragma once
/// A dictionary that enumerates its entries in the order their keys were first added. Saved
/// dictionaries are written in enumeration order, so this order is what keeps a loaded dictionary's
/// bytes the same when it is saved again.
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace torv::world {

template <class K, class V>
class InsertionMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    bool contains(const K& key) const { return _index.count(key) > 0; }

    /// The value under the key, or null.
    const V* find(const K& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    V* find(const K& key) { return const_cast<V*>(std::as_const(*this).find(key)); }

    /// Replaces the value of a known key in its place, or appends a new entry.
    void insert_or_assign(const K& key, V value) {
        if (V* v = find(key)) {
            *v = std::move(value);
            return;
        }
        _index.emplace(key, _entries.size());
        _entries.emplace_back(key, std::move(value));
    }
    /// Adds only an unknown key; true when it was added.
    bool try_emplace(const K& key, V value) {
        if (contains(key)) return false;
        insert_or_assign(key, std::move(value));
        return true;
    }
    /// Removes the key, keeping the order of the others; true when it was there.
    bool erase(const K& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return false;
        const std::size_t at = it->second;
        _index.erase(it);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(at));
        for (std::size_t i = at; i < _entries.size(); ++i) _index[_entries[i].first] = i;
        return true;
    }
    void clear() {
        _entries.clear();
        _index.clear();
    }

    bool operator==(const InsertionMap& other) const { return _entries == other._entries; }

private:
    std::vector<value_type> _entries;
    std::unordered_map<K, std::size_t> _index;
};

}  // namespace torv::world
