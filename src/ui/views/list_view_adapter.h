#pragma once
/// What a list view asks of its data: how many items, of which view type, which is first and last,
/// and item views made and filled. Two index spaces meet here: a data index addresses the data
/// list; a view index is what the list counts with, view index v showing data index v + base.
/// The list starts laying out at view index 0, so the base decides which item comes first, and
/// items inserted in front get negative view indices while those shown keep theirs.
///
/// A screen derives its own adapter from `ListViewAdapter` (or `SimpleListViewAdapter`, which
/// copies item templates by type) and supplies the data type and the hooks.
#include <memory>
#include <vector>

#include "engine/scene/node.h"
#include "ui/views/list_item_view.h"
#include "ui/views/list_view.h"

namespace torv::ui {

class IListViewAdapter {
public:
    virtual ~IListViewAdapter() = default;
    virtual void SetListView(Ref<ListView> listView) = 0;
    virtual bool IsValidIndexInView(int viewIndex) const = 0;
    virtual bool IsValidIndexInData(int dataIndex) const = 0;
    virtual int GetIndexInData(int viewIndex) const = 0;
    virtual int GetIndexInView(int dataIndex) const = 0;
    /// A new item view for the index, or none.
    virtual Ref<ListItemView> CreateItemView(int viewIndex) = 0;
    /// Fills a view from the data item its view index shows.
    virtual void UpdateItemView(ListItemView* view) = 0;
    virtual bool IsFirstIndex(int viewIndex) const = 0;
    virtual bool IsLastIndex(int viewIndex) const = 0;
    virtual int GetCount() const = 0;
    virtual int GetTypeCount() const = 0;
    virtual int GetType(int viewIndex) const = 0;
    virtual void SetBaseIndex(int dataIndex) = 0;
};

/// An adapter over a data list that the caller keeps and may change in place.
template <class T>
class ListViewAdapter : public IListViewAdapter {
public:
    using DataList = std::vector<T>;

    explicit ListViewAdapter(std::shared_ptr<DataList> dataList) : m_DataList(std::move(dataList)) {}

    void SetListView(Ref<ListView> listView) final { m_ListView = std::move(listView); }
    bool IsValidIndexInView(int viewIndex) const final { return IsValidIndexInData(viewIndex + m_BaseIndex); }
    bool IsValidIndexInData(int dataIndex) const final {
        return dataIndex >= 0 && m_DataList && dataIndex < static_cast<int>(m_DataList->size());
    }
    int GetIndexInData(int viewIndex) const final { return viewIndex + m_BaseIndex; }
    int GetIndexInView(int dataIndex) const final { return dataIndex - m_BaseIndex; }
    int GetType(int viewIndex) const final { return InternalGetType(viewIndex + m_BaseIndex); }
    void SetBaseIndex(int dataIndex) final {
        if (IsValidIndexInData(dataIndex)) m_BaseIndex = dataIndex;
    }

    Ref<ListItemView> CreateItemView(int viewIndex) override {
        if (!IsValidIndexInView(viewIndex)) return {};
        return InternalCreateView(GetType(viewIndex));
    }
    void UpdateItemView(ListItemView* view) override {
        if (!view || !IsValidIndexInView(view->indexInListView())) return;
        InternalUpdateItemView(*view, view->indexInListView() + m_BaseIndex);
    }
    bool IsFirstIndex(int viewIndex) const override {
        return m_DataList && !m_DataList->empty() && viewIndex + m_BaseIndex == 0;
    }
    bool IsLastIndex(int viewIndex) const override {
        return m_DataList && !m_DataList->empty() &&
               viewIndex + m_BaseIndex + 1 == static_cast<int>(m_DataList->size());
    }
    int GetCount() const override { return m_DataList ? static_cast<int>(m_DataList->size()) : 0; }

    // --- Data changes, passed on to the bound list -----------------------------------------------
    /// Re-binds the shown views and fills what became reachable.
    void UpdateData() {
        if (ListView* list = m_ListView.Get()) {
            list->UpdateData();
            list->InsertData();
        }
    }
    /// Puts items in front of the data, in their order; the shown views keep their data items.
    void InsertBackward(const DataList& items) {
        if (!m_ListView || !m_DataList) return;
        m_DataList->insert(m_DataList->begin(), items.begin(), items.end());
        m_BaseIndex += static_cast<int>(items.size());
        m_ListView->InsertData();
    }
    void InsertBackward(T item) { InsertBackward(DataList{std::move(item)}); }
    void InsertForward(const DataList& items) {
        if (!m_ListView || !m_DataList) return;
        m_DataList->insert(m_DataList->end(), items.begin(), items.end());
        m_ListView->InsertData();
    }
    void InsertForward(T item) { InsertForward(DataList{std::move(item)}); }
    void Clean() {
        if (!m_ListView || !m_DataList) return;
        m_DataList->clear();
        m_ListView->Clean();
    }
    const T& GetDataItem(int dataIndex) const { return m_DataList->at(static_cast<std::size_t>(dataIndex)); }
    int GetBaseIndex() const { return m_BaseIndex; }

protected:
    virtual int InternalGetType(int dataIndex) const = 0;
    virtual Ref<ListItemView> InternalCreateView(int typeIndex) = 0;
    virtual void InternalUpdateItemView(ListItemView& view, int dataIndex) = 0;

    int m_BaseIndex = 0;
    Ref<ListView> m_ListView;
    std::shared_ptr<DataList> m_DataList;
};

/// An adapter that makes item views as copies of one template per view type.
template <class T>
class SimpleListViewAdapter : public ListViewAdapter<T> {
public:
    SimpleListViewAdapter(std::shared_ptr<typename ListViewAdapter<T>::DataList> dataList,
                          std::vector<Ref<ListItemView>> templateList)
        : ListViewAdapter<T>(std::move(dataList)), m_templateList(std::move(templateList)) {}

    int GetTypeCount() const override { return static_cast<int>(m_templateList.size()); }

protected:
    virtual ListItemView* InternalGetItemTemplate(int typeIndex) const {
        return typeIndex >= 0 && typeIndex < GetTypeCount() ? m_templateList[static_cast<std::size_t>(typeIndex)].Get()
                                                            : nullptr;
    }
    Ref<ListItemView> InternalCreateView(int typeIndex) override {
        const ListItemView* prototype = InternalGetItemTemplate(typeIndex);
        if (!prototype) return {};
        const Ref<Node> copy = prototype->GetNode().Clone();
        copy->SetActive(true);  // templates usually wait hidden on their screen
        auto view = copy->GetOrAdd<ListItemView>();
        // The list gives this name back whenever it recycles the view.
        view->SetName(prototype->GetNode().GetName());
        return view;
    }

    std::vector<Ref<ListItemView>> m_templateList;
};

}  // namespace torv::ui
