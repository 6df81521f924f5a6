#pragma once
/// A record names each saved member once, in write order, in a `Keys` function that both
/// directions walk: `KeyWriter` writes every member, `KeyReader` reads it back with the member's
/// current value as the default, or with the default given as a third argument. The member's type
/// picks the archive kind: a record is a nested record, a map a dictionary (of records when its
/// values are records), a vector an array (of records, or a grid when its elements are vectors).
/// A fixed-size array read back shorter than its current value is completed from it; a list whose
/// stored form replaces it whole is named with `AsList`.
#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "save/archive/archive_decoder.h"
#include "save/archive/archive_encoder.h"

namespace torv::save {

namespace detail {
template <class T>
struct VectorOf : std::false_type {};
template <class T, class A>
struct VectorOf<std::vector<T, A>> : std::true_type {
    using element = T;
};
template <class T>
struct MapOf : std::false_type {};
template <class K, class V, class C, class A>
struct MapOf<std::map<K, V, C, A>> : std::true_type {
    using mapped = V;
};
template <class T>
struct OptionalOf : std::false_type {};
template <class T>
struct OptionalOf<std::optional<T>> : std::true_type {};
}  // namespace detail

/// A list member whose stored array replaces it whole, so that a stored empty list stays empty.
template <class T>
struct ListRef {
    T& list;
};
template <class T>
ListRef<T> AsList(T& list) {
    return {list};
}

class KeyWriter {
public:
    explicit KeyWriter(ArchiveEncoder& encoder) : _e(encoder) {}

    template <class T>
    void operator()(std::string_view key, const T& value) const {
        Put(key, value);
    }
    template <class T, class D>
    void operator()(std::string_view key, const T& value, const D&) const {
        Put(key, value);
    }
    template <class T>
    void operator()(std::string_view key, ListRef<T> value) const {
        Put(key, std::as_const(value.list));
    }

private:
    template <class T>
    void Put(std::string_view key, const T& value) const {
        if constexpr (std::derived_from<T, IArchiveInfo>) {
            _e.WriteSub(key, value);
        } else if constexpr (detail::MapOf<T>::value) {
            using V = typename detail::MapOf<T>::mapped;
            if constexpr (std::derived_from<V, IArchiveInfo>)
                _e.WriteSubDictionary<V>(key, value);
            else
                _e.WriteDictionary(key, value);
        } else if constexpr (detail::VectorOf<T>::value) {
            using E = typename detail::VectorOf<T>::element;
            if constexpr (std::derived_from<E, IArchiveInfo>)
                _e.WriteSubArray(key, value);
            else if constexpr (detail::VectorOf<E>::value)
                _e.WriteArray2(key, value);
            else
                _e.WriteArray(key, value);
        } else {
            _e.Write(key, value);
        }
    }

    ArchiveEncoder& _e;
};

class KeyReader {
public:
    explicit KeyReader(const ArchiveDecoder& decoder) : _d(decoder) {}

    template <class T>
    void operator()(std::string_view key, T& value) const {
        Get(key, value, T(value));
    }
    template <class T, class D>
    void operator()(std::string_view key, T& value, const D& fallback) const {
        Get(key, value, T(fallback));
    }
    template <class T>
    void operator()(std::string_view key, ListRef<T> value) const {
        if (_d.Has(key)) Get(key, value.list, T{});
    }

private:
    // The fallback is a sink: every kind but records moves it on.
    template <class T>
    void Get(std::string_view key, T& value, T fallback) const {  // NOLINT(performance-unnecessary-value-param)
        if constexpr (std::derived_from<T, IArchiveInfo>) {
            value = _d.ReadSub<T>(key);
        } else if constexpr (detail::MapOf<T>::value) {
            using V = typename detail::MapOf<T>::mapped;
            if constexpr (std::derived_from<V, IArchiveInfo>) {
                if (auto read = _d.ReadSubDictionary<V, T>(key)) value = std::move(*read);
            } else {
                value = _d.ReadDictionary(key, std::move(fallback));
            }
        } else if constexpr (detail::VectorOf<T>::value) {
            using E = typename detail::VectorOf<T>::element;
            if constexpr (std::derived_from<E, IArchiveInfo>)
                value = _d.ReadSubArray<E>(key, std::move(fallback));
            else if constexpr (detail::VectorOf<E>::value)
                value = _d.ReadArray2(key, std::move(fallback));
            else
                value = _d.ReadArray(key, std::move(fallback));
        } else if constexpr (detail::OptionalOf<T>::value) {
            if (_d.Has(key))
                value = _d.Read(key, fallback.value_or(std::string()));
            else
                value = std::move(fallback);
        } else {
            value = _d.Read(key, std::move(fallback));
        }
    }

    const ArchiveDecoder& _d;
};

}  // namespace torv::save
