#pragma once
/// The configuration query window: looks up one row of a design table by id and shows its
/// fields, each editable in place. Edits change the row the game itself reads, at once and until
/// the next start; nothing is written anywhere.
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "debug/hacker/base_panel_window.h"
#include "debug/hacker/combo_box.h"

namespace torv::debug::hacker {

/// The tables the query line offers: every loaded table key, "element" first.
struct TabCfgInfo {
    static std::vector<std::string> GetAllTables();
};

/// The fetched row: its field names and their values as texts, in declaration order.
class ItemCfgInfo {
public:
    /// How the window reaches one row class; defined beside the table list.
    struct Table;

    std::vector<std::string> keys;
    std::vector<std::string> values;

    /// Forgets the previous row; keeps nothing when the key, the id or the row is unknown.
    void FetchItem(std::string_view tableKey, std::string_view id);
    /// Sets the named field of the fetched row from the text, by the field's type; text that does
    /// not fit leaves it as it was.
    void Modify(std::string_view fieldName, std::string_view text);
    /// The row class of a table key; empty for a key outside the twenty the window knows.
    static std::string GetClassName(std::string_view tableKey);
    bool HasItem() const { return _table != nullptr; }
    /// The fetched row's values as they are now, after any edits; empty when the row is gone.
    std::vector<std::string> LiveValues() const;

private:
    const Table* _table = nullptr;
    std::int32_t _id = 0;
};

class HackerCfg : public InputBlockingWindow {
public:
    static constexpr float kRowHeight = 50;
    static constexpr std::size_t kIdMaxLength = 12;
    static constexpr std::size_t kValueMaxLength = 256;

    /// The query line: an id, a table key and the find button.
    class QueryEntity : public ItemUIEntity {
    public:
        using Callback = std::function<void(const std::string& id, const std::string& tableKey)>;
        QueryEntity(std::vector<std::string> tables, Callback callback);
        void Draw(BasePanelWindow& window) override;
        /// Fills the line and fetches.
        void Query(const std::string& id, const std::string& tableKey);
        /// What the find button does: the id without line breaks and surrounding blanks, and the
        /// table key shown in the list.
        void Find();
        /// Keeps the first `kIdMaxLength` characters.
        void SetId(std::string_view id);
        const std::string& GetId() const { return _id; }
        guikit::ComboBox& GetComboBox() { return _comboBox; }

    private:
        Callback _callback;
        guikit::ComboBox _comboBox;
        std::string _id;
    };
    class ReadOnlyEntity : public ItemUIEntity {
    public:
        ReadOnlyEntity(std::string title, std::string value) : _title(std::move(title)), _value(std::move(value)) {}
        void Draw(BasePanelWindow& window) override;
        const std::string& GetTitle() const { return _title; }

    private:
        std::string _title, _value;
    };
    /// A field with its value to edit and the set button.
    class InputHacker1Entity : public ItemUIEntity {
    public:
        using Callback = std::function<void(const std::string& field, const std::string& text)>;
        InputHacker1Entity(std::string title, std::string value, Callback callback)
            : _title(std::move(title)), _callback(std::move(callback)), _value(std::move(value)) {}
        void Draw(BasePanelWindow& window) override;
        const std::string& GetTitle() const { return _title; }
        const std::string& GetValue() const { return _value; }
        /// Keeps the first `kValueMaxLength` characters.
        void SetValue(std::string_view value);
        /// What the set button does.
        void Set() { _callback(_title, _value); }

    private:
        std::string _title;
        Callback _callback;
        std::string _value;
    };

    ~HackerCfg() override;
    /// Fills the query line with the id and table key, and fetches the row.
    void Query(const std::string& id, const std::string& tableKey);

    const ItemCfgInfo& GetItemCfgInfo() const { return _itemCfgInfo; }
    const std::vector<std::unique_ptr<ItemUIEntity>>& Entities() const { return _entityList; }
    QueryEntity& GetQueryEntity() { return *_queryEntity; }

    static const gui::Style& LabelStyle2() { return _labelStyle2; }
    static const gui::Style& BtnStyle2() { return _btnStyle2; }
    static const gui::Style& TextFieldStyle2() { return _textFieldStyle2; }

protected:
    void InitStyle() override;
    void OnCreate() override;
    void OnDraw() override;

private:
    void Fetch(const std::string& id, const std::string& tableKey);
    void RegisterFunc();

    static inline gui::Style _labelStyle2, _btnStyle2, _textFieldStyle2;
    glm::vec2 _scrollPos{0, 0};
    std::vector<std::unique_ptr<ItemUIEntity>> _entityList;
    ItemCfgInfo _itemCfgInfo;
    std::unique_ptr<QueryEntity> _queryEntity;
};

}  // namespace torv::debug::hacker
