#pragma once
/// What a message box shows: the look of its buttons and the whole content of one box.
#include <functional>
#include <optional>
#include <string>

#include "core/assets/asset_uri.h"

namespace torv::ui {

/// Which button the player pressed.
enum class MessageBoxButton : int { First = 0, Second = 1 };

/// One button's look, fixed once made.
class MessageButtonItem {
public:
    MessageButtonItem(std::string text, core::AssetUri bg, const core::IAssetUri* font,
                      std::optional<core::AssetUri> icon = std::nullopt)
        : _bg(std::move(bg)), _icon(std::move(icon)), _font(font), _text(std::move(text)) {}

    const core::AssetUri& Bg() const { return _bg; }
    const std::optional<core::AssetUri>& Icon() const { return _icon; }
    bool IsIconShow() const { return _icon.has_value(); }
    /// The label's font style; null keeps the template's.
    const core::IAssetUri* FontStyle() const { return _font; }
    /// Shown unchanged.
    const std::string& Text() const { return _text; }

private:
    core::AssetUri _bg;
    std::optional<core::AssetUri> _icon;
    const core::IAssetUri* _font;
    std::string _text;
};

/// The content of one box, fixed once made. Texts are shown as they are: whoever builds the
/// descriptor has looked the language keys up already.
class MessageBoxDescriptor {
public:
    using Callback = std::function<void(MessageBoxButton)>;

    MessageBoxDescriptor(std::string title, std::string desc, MessageButtonItem button1, Callback callBack = {},
                         std::optional<core::AssetUri> descSpecialImageUri = std::nullopt, int descActorId = -1,
                         std::optional<MessageButtonItem> button2 = std::nullopt)
        : _title(std::move(title)),
          _desc(std::move(desc)),
          _actorId(descActorId),
          _specialImageUri(std::move(descSpecialImageUri)),
          _button1(std::move(button1)),
          _button2(std::move(button2)),
          _callBack(std::move(callBack)) {}

    const std::string& Title() const { return _title; }
    const std::string& Desc() const { return _desc; }
    /// An element, creature or box whose picture is shown; below 1 for none.
    int ActorId() const { return _actorId; }
    /// A sprite shown when there is no actor.
    const std::optional<core::AssetUri>& SpecialImageUri() const { return _specialImageUri; }
    const MessageButtonItem& Button1() const { return _button1; }
    /// None for a one-button box.
    const std::optional<MessageButtonItem>& Button2() const { return _button2; }
    const Callback& CallBack() const { return _callBack; }

private:
    std::string _title;
    std::string _desc;
    int _actorId;
    std::optional<core::AssetUri> _specialImageUri;
    MessageButtonItem _button1;
    std::optional<MessageButtonItem> _button2;
    Callback _callBack;
};

}  // namespace torv::ui
