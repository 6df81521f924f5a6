#pragma once
/// The panel's drop-down list: a button showing the selected item that opens a list of item
/// buttons, scrolled when it is taller than its view.
#include <any>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/gui/gui.h"

namespace torv::debug::guikit {

class ComboBox {
public:
    struct SelectItemChangedArgs {
        std::any itemValue;
        std::string itemDisplayText;
        int ItemValue() const { return std::any_cast<int>(itemValue); }
        const std::string& ItemDisplayText() const { return itemDisplayText; }
    };

    static constexpr int kDefaultSize = 200;
    static constexpr int kDefaultFontSize = 18;

    explicit ComboBox(std::vector<std::string> items = {});

    /// A new list, nothing selected; the depth is not used.
    void Init(std::vector<std::string> items, int depth);
    /// The item buttons' look: font size (18 for 0), column widths, item height and the height
    /// above which the list scrolls.
    void SetStyle(int fontSize, int labelWidth, int itemWidth, int itemHeight, int listMaxHeight);

    int SelectIndex() const { return currentIndex; }
    const std::optional<std::string>& SelectDisplayText() const { return currentDisplayText; }
    const std::vector<std::string>& DataSource() const { return dataSource; }
    /// Replaces the list and clears the selection.
    void SetDataSource(std::vector<std::string> items);

    /// Only closes: an open list takes the value, a closed one stays closed.
    void SetShowList(bool show);
    bool IsShowList() const { return showList; }
    /// Selects the first item equal to the text; false and no change when there is none.
    bool SetSelectText(std::string_view text);

    void Draw();
    /// Draws at the combo's GUI depth; what the windows call.
    void DrawWithDepth();

    /// What pressing the combo's button does: opens or closes the list.
    void ToggleList() { showList = !showList; }
    /// What pressing an item does: selects it, announcing a change, and closes the list.
    void PickItem(int index);

    /// Raised when the user picks an item other than the selected one.
    Signal<ComboBox&, const SelectItemChangedArgs&> OnSelectItemChanged;

private:
    void DrawItems();

    int itemWidth = kDefaultSize;
    int labelWidth = kDefaultSize;
    int viewAreaHeight = kDefaultSize;
    gui::Style _btnStyle;
    std::vector<std::string> dataSource;
    std::optional<std::string> currentDisplayText;
    int currentIndex = -1;
    bool showList = false;
    glm::vec2 scrollPosition{0, 0};
    int guiDepth = 0;
};

}  // namespace torv::debug::guikit
