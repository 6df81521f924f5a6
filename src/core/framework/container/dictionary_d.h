#pragma once
/// A dictionary whose missing keys fail with a message that names the key and both types, over
/// an inner dictionary that it may share with others.
#include <fmt/format.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace torv::core {

/// The readable name of a type for messages: "int", "std::string".
std::string ReadableTypeName(const std::type_info& type);

template <class K, class V>
class DictionaryD {
public:
    using Inner = std::map<K, V>;

    DictionaryD() : _innerDictionary(std::make_shared<Inner>()) {}
    explicit DictionaryD(std::shared_ptr<Inner> inner) : _innerDictionary(std::move(inner)) {}

    /// A view over a dictionary that others hold too.
    static DictionaryD Wrapper(std::shared_ptr<Inner> inner) { return DictionaryD(std::move(inner)); }
    /// A plain dictionary, not a wrapper.
    static Inner Create() { return {}; }

    /// Throws `std::out_of_range` naming the types and the key when it is missing.
    const V& operator[](const K& key) const {
        if (auto it = _innerDictionary->find(key); it != _innerDictionary->end()) return it->second;
        throw std::out_of_range(fmt::format("Dictionary<{},{}> does not contain key <{}>!", ReadableTypeName(typeid(K)),
                                            ReadableTypeName(typeid(V)), key));
    }
    void Set(const K& key, V value) { (*_innerDictionary)[key] = std::move(value); }

    int Count() const { return static_cast<int>(_innerDictionary->size()); }
    /// Throws `std::invalid_argument` when the key is there already.
    void Add(const K& key, V value) {
        if (!_innerDictionary->emplace(key, std::move(value)).second)
            throw std::invalid_argument("an item with the same key has already been added");
    }
    bool Remove(const K& key) { return _innerDictionary->erase(key) > 0; }
    void Clear() { _innerDictionary->clear(); }
    bool ContainsKey(const K& key) const { return _innerDictionary->contains(key); }
    bool TryGetValue(const K& key, V& value) const {
        auto it = _innerDictionary->find(key);
        if (it == _innerDictionary->end()) return false;
        value = it->second;
        return true;
    }

    auto begin() const { return _innerDictionary->begin(); }
    auto end() const { return _innerDictionary->end(); }
    Inner& GetInner() const { return *_innerDictionary; }

private:
    std::shared_ptr<Inner> _innerDictionary;
};

}  // namespace torv::core
