#pragma once
/// The row kinds of the developer panel's list: group headers, buttons, information lines and
/// input rows whose "Ok" runs an action with the typed values. Typed text stays in the row while
/// the panel lives; a value that does not parse makes "Ok" do nothing.
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "debug/hacker/base_panel_window.h"

namespace torv::debug::hacker {

/// A decimal integer with an optional sign and surrounding white space; none for anything else
/// or a value outside 32 bits.
std::optional<int> ParseHackerInt(std::string_view text);
/// The first `maxChars` characters (UTF-8 code points) of the text.
std::string LimitChars(std::string_view text, std::size_t maxChars);

class IHackerEntity : public ItemUIEntity {
public:
    /// What the row's "Ok" (or its button) does; rows without one do nothing.
    virtual void Submit() {}
    /// The label the row is found by.
    virtual const std::string& Title() const;
    /// Types the texts into the row's fields, in order (the driver's way in).
    virtual void SetTexts(std::span<const std::string> texts) {}
};

class LineHackerEntity final : public IHackerEntity {
public:
    explicit LineHackerEntity(std::string_view title);
    void Draw(BasePanelWindow& window) override;
    const std::string& Title() const override { return _title; }

private:
    std::string _title;
};

class ButtonHackerEntity final : public IHackerEntity {
public:
    ButtonHackerEntity(std::string title, std::function<void()> callback)
        : _title(std::move(title)), _callback(std::move(callback)) {}
    void Draw(BasePanelWindow& window) override;
    void Submit() override {
        if (_callback) _callback();
    }
    const std::string& Title() const override { return _title; }

private:
    std::string _title;
    std::function<void()> _callback;
};

class InformationEntity final : public IHackerEntity {
public:
    explicit InformationEntity(std::function<std::vector<std::string>()> getInformation)
        : _getInformation(std::move(getInformation)) {}
    void Draw(BasePanelWindow& window) override;
    /// The lines of now, read at every draw. A line may come from a rule that rolls (the bundle a
    /// spending band offers), so they are read with the rolls set aside: an expanded panel never
    /// changes what the game rolls next.
    std::vector<std::string> Lines() const;

private:
    std::function<std::vector<std::string>()> _getInformation;
};

/// A row of `N` integer fields, each with its own character limit.
template <int N>
class InputHackerEntity : public IHackerEntity {
public:
    using Values = std::array<int, N>;
    struct Field {
        std::size_t maxChars;
        std::string value;
    };
    InputHackerEntity(std::string title, std::array<Field, N> fields, std::function<void(const Values&)> callback)
        : _title(std::move(title)), _fields(std::move(fields)), _callback(std::move(callback)) {}
    void Draw(BasePanelWindow& window) override;
    /// Runs the callback when every field parses.
    void Submit() override {
        Values values{};
        for (int i = 0; i < N; ++i) {
            const auto parsed = ParseHackerInt(_fields[i].value);
            if (!parsed) return;
            values[i] = *parsed;
        }
        if (_callback) _callback(values);
    }
    const std::string& Title() const override { return _title; }
    const std::string& Value(int index) const { return _fields[index].value; }
    void SetValue(int index, std::string_view text) {
        _fields[index].value = LimitChars(text, _fields[index].maxChars);
    }
    void SetTexts(std::span<const std::string> texts) override {
        for (std::size_t i = 0; i < texts.size() && i < N; ++i) SetValue(static_cast<int>(i), texts[i]);
    }

private:
    std::string _title;
    std::array<Field, N> _fields;
    std::function<void(const Values&)> _callback;
};

extern template class InputHackerEntity<1>;
extern template class InputHackerEntity<2>;
extern template class InputHackerEntity<4>;

/// One integer field (at most 100 characters).
class InputHacker1Entity final : public InputHackerEntity<1> {
public:
    static constexpr std::size_t kMaxChars = 100;
    InputHacker1Entity(std::string title, std::function<void(int)> callback, std::string value = "0");
};
using InputHacker2Entity = InputHackerEntity<2>;
using InputHacker4Entity = InputHackerEntity<4>;

/// One text field; "Ok" hands over the raw text.
class InputStringHacker1Entity final : public IHackerEntity {
public:
    static constexpr std::size_t kMaxChars = 100;
    InputStringHacker1Entity(std::string title, std::function<void(const std::string&)> callback, std::string value)
        : _title(std::move(title)), _callback(std::move(callback)), _value(std::move(value)) {}
    void Draw(BasePanelWindow& window) override;
    void Submit() override {
        if (_callback) _callback(_value);
    }
    const std::string& Title() const override { return _title; }
    const std::string& Value() const { return _value; }
    void SetValue(std::string_view text) { _value = LimitChars(text, kMaxChars); }
    void SetTexts(std::span<const std::string> texts) override {
        if (!texts.empty()) SetValue(texts[0]);
    }

private:
    std::string _title;
    std::function<void(const std::string&)> _callback;
    std::string _value;
};

/// A label and "Ok" above a text area; without a callback the area only shows its text.
class InputStringHackerEntityList final : public IHackerEntity {
public:
    static constexpr std::size_t kMaxChars = 100;
    InputStringHackerEntityList(std::string title, std::function<void(const std::string&)> callback,
                                std::string defaultText)
        : _title(std::move(title)), _callback(std::move(callback)), _default(std::move(defaultText)) {}
    void Draw(BasePanelWindow& window) override;
    void Submit() override {
        if (_callback) _callback(_default);
    }
    const std::string& Title() const override { return _title; }
    const std::string& Value() const { return _default; }
    void SetValue(std::string_view text) { _default = LimitChars(text, kMaxChars); }
    void SetTexts(std::span<const std::string> texts) override {
        if (!texts.empty()) SetValue(texts[0]);
    }

private:
    std::string _title;
    std::function<void(const std::string&)> _callback;
    std::string _default;
};

/// An element package: its style id and its rewards as "id,count,...".
class InputElementPackageEntity final : public IHackerEntity {
public:
    static constexpr std::size_t kIdChars = 10, kRewardChars = 30;
    InputElementPackageEntity(std::string title, std::string titleRewards,
                              std::function<void(int, const std::string&)> callback, std::string valueId,
                              std::string defaultRewards)
        : _title(std::move(title)),
          _titleRewards(std::move(titleRewards)),
          _callback(std::move(callback)),
          _valueId(std::move(valueId)),
          _defaultRewards(std::move(defaultRewards)) {}
    void Draw(BasePanelWindow& window) override;
    void Submit() override;
    const std::string& Title() const override { return _title; }
    void SetValues(std::string_view id, std::string_view rewards) {
        _valueId = LimitChars(id, kIdChars);
        _defaultRewards = LimitChars(rewards, kRewardChars);
    }
    void SetTexts(std::span<const std::string> texts) override {
        if (texts.size() >= 2) SetValues(texts[0], texts[1]);
    }

private:
    std::string _title, _titleRewards;
    std::function<void(int, const std::string&)> _callback;
    std::string _valueId, _defaultRewards;
};

/// Shows the server's time and takes a new one as text.
class ServerTimeHackerEntity final : public IHackerEntity {
public:
    static constexpr std::size_t kMaxChars = 100;
    explicit ServerTimeHackerEntity(std::function<void(const std::string&)> callback)
        : _callback(std::move(callback)) {}
    void Draw(BasePanelWindow& window) override;
    void Submit() override {
        if (_callback) _callback(_value);
    }
    void SetValue(std::string_view text) { _value = LimitChars(text, kMaxChars); }
    void SetTexts(std::span<const std::string> texts) override {
        if (!texts.empty()) SetValue(texts[0]);
    }
    /// "当前服务器时间:" and the server time as a date and time.
    static std::string CurrentTimeLine();
    /// The row has no title of its own: it is found by the label over its text area.
    const std::string& Title() const override { return kChangeLabel; }
    static inline const std::string kChangeLabel = "修改:";

private:
    std::function<void(const std::string&)> _callback;
    std::string _value;
};

}  // namespace torv::debug::hacker
