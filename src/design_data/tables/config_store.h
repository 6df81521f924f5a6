#pragma once
/// The rows of one table by id, in the order the table file held them. Several features take the
/// first matching row of a walk, so that order is part of the contract.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace torv::design_data {

/// A table failed to read: a cell ran past its block, a count was negative, an id came twice.
struct ConfigReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class Row>
class ConfigStore {
public:
    bool Contains(std::int32_t id) const { return _index.count(id) > 0; }
    std::size_t Count() const { return _rows.size(); }
    std::span<const Row> Rows() const { return _rows; }
    auto begin() const { return _rows.begin(); }
    auto end() const { return _rows.end(); }
    std::vector<std::int32_t> Ids() const {
        std::vector<std::int32_t> ids;
        ids.reserve(_rows.size());
        for (const Row& r : _rows) ids.push_back(r.ID);
        return ids;
    }
    /// The row, or null.
    const Row* Find(std::int32_t id) const {
        auto it = _index.find(id);
        return it == _index.end() ? nullptr : &_rows[it->second];
    }
    /// The row for the developer's table window, which edits rows in place.
    Row* FindMutable(std::int32_t id) { return const_cast<Row*>(Find(id)); }
    /// The row; an id the store does not hold is a failure.
    const Row& operator[](std::int32_t id) const {
        if (const Row* row = Find(id)) return *row;
        throw std::out_of_range("no row with the id " + std::to_string(id));
    }

    /// Whether a block has filled this store.
    bool IsLoaded() const { return _loaded; }
    /// Empties the store and makes room for `capacity` rows.
    void Reset(std::size_t capacity) {
        _rows.clear();
        _index.clear();
        _rows.reserve(capacity);
        _index.reserve(capacity);
        _loaded = true;
    }
    void Add(Row row) {
        const std::int32_t id = row.ID;
        if (Contains(id)) throw ConfigReadError("the id " + std::to_string(id) + " is already stored");
        _index.emplace(id, _rows.size());
        _rows.push_back(std::move(row));
    }

private:
    std::vector<Row> _rows;
    std::unordered_map<std::int32_t, std::size_t> _index;
    bool _loaded = false;
};

}  // namespace torv::design_data
