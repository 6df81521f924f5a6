#pragma once
/// The kinds of asset that addresses can be asked for, and how each is read from an open bundle.
/// An asset missing from its bundle, or stored there as another kind, reads as null.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/bundles.h"

namespace torv {
struct SpriteFrame;
struct Rig;
class AudioClip;
}  // namespace torv

namespace torv::core {

/// The raw bytes of a stored asset (tables, texts, sound banks), with its name. The bytes are the
/// bundle's own, read in place: a sound bank is not held twice.
struct TextAsset {
    std::string name;
    std::span<const std::uint8_t> bytes;
    std::shared_ptr<const void> owner;  // keeps `bytes` alive, also after the bundle closes

    std::string_view GetText() const { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
};

/// Specialised per kind: a stable full name, for prototype keys, and the read.
template <class T>
struct AssetKindTraits;

template <>
struct AssetKindTraits<Template> {
    static constexpr std::string_view kTypeName = "torv.Template";
    static constexpr bool kSceneObject = true;
    static std::shared_ptr<const Template> Read(const Bundle& bundle, std::string_view name);
};

template <>
struct AssetKindTraits<SpriteFrame> {
    static constexpr std::string_view kTypeName = "torv.SpriteFrame";
    static constexpr bool kSceneObject = false;
    static std::shared_ptr<const SpriteFrame> Read(const Bundle& bundle, std::string_view name);
};

/// Skeleton data: a rig, which its library keeps by name once its bundle has opened.
template <>
struct AssetKindTraits<Rig> {
    static constexpr std::string_view kTypeName = "torv.Rig";
    static constexpr bool kSceneObject = false;
    static std::shared_ptr<const Rig> Read(const Bundle& bundle, std::string_view name);
};

template <>
struct AssetKindTraits<TextAsset> {
    static constexpr std::string_view kTypeName = "torv.core.TextAsset";
    static constexpr bool kSceneObject = false;
    static std::shared_ptr<const TextAsset> Read(const Bundle& bundle, std::string_view name);
};

/// A sound of its own, stored as a sound entry (Ogg Vorbis); entries of other kinds read as null.
template <>
struct AssetKindTraits<AudioClip> {
    static constexpr std::string_view kTypeName = "torv.AudioClip";
    static constexpr bool kSceneObject = false;
    static std::shared_ptr<const AudioClip> Read(const Bundle& bundle, std::string_view name);
};

}  // namespace torv::core
