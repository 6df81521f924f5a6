#pragma once
/// A showcase of the list, loop and page views that no player reaches: four lists of 10,000 rows
/// of changing sizes, one per direction, and a pager across and one down. The gallery shows it,
/// and it is where the views are tried by hand.
#include <memory>
#include <vector>

#include "engine/scene/node.h"

namespace torv::ui {

class ListView;
class TorvLoopView;
class TorvLoopViewItem;

class ViewsDemo : public Component {
public:
    static constexpr int kRowCount = 10'000;
    static constexpr int kPageCount = 8;
    /// Where each list starts, so that the picture shows rows deep inside the data.
    static constexpr int kStartRow = 4'990;
    static constexpr std::string_view kTemplatePath = "ui/views";
    static constexpr std::string_view kTemplateName = "ViewsDemo";

    static void Describe(ComponentFields<ViewsDemo>& fields) {}

    /// Opens the showcase on the top canvas; false when its template is missing.
    static bool Show();
    /// Takes every open showcase away.
    static void CloseAll();

    void Start() override;

    /// The size of a row of the showcase's data: heights that change from row to row.
    static float RowSize(int row);

private:
    void BindList(std::string_view path, std::string_view rowTemplate, bool vertical);
    void BindPager(std::string_view path, std::string_view label);

    std::vector<Ref<ListView>> _lists;
};

}  // namespace torv::ui
