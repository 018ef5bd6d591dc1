#pragma once
// XItemsHolder<TModel, TCopy>: the list-keeping half of a holder of named edit copies. It keeps
// the copies in display order (one reference each), the current index, the modified flag and
// the model objects whose copies were deleted: those stay in the project until the concrete
// holder saves, so that a dialog left without saving changes nothing.
//
// What it needs of `TCopy`: reference counting (XObj), `Name()` (the copy's own stored name)
// and `getOriginal(TModel **out)`, true with a new reference when the copy was made from a
// model object. Indexes outside the list change nothing and are answered by result: At gives
// null, Up, Down and GetCopyName answer false.

#include "Smorvale/Model/XPtr.h"
#include "Widgora/Holders/IApplyer.h"
#include "Widgora/Holders/IXItemsHolder.h"
#include "Widgora/Holders/ItemsHolderRules.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <utility>
#include <vector>

namespace kvx {

template <class TModel, class TCopy> class XItemsHolder : public IXItemsHolder
{
public:
    XItemsHolder() = default;
    // Copies share the same edit copies and deleted originals (each gains a reference).
    XItemsHolder(const XItemsHolder &) = default;
    XItemsHolder &operator=(const XItemsHolder &) = default;
    ~XItemsHolder() override = default;

    int GetSize() const override { return int(m_items.size()); }
    int GetCurrent() const override { return m_nCurrent; }
    void SetCurrent(int index) override
    {
        m_nCurrent = index;
        m_bModified = true;
    }
    XObj *At(int index) const override
    {
        return inRange(index) && m_items[std::size_t(index)]
                   ? static_cast<XObj *>(m_items[std::size_t(index)].Get())
                   : nullptr;
    }
    /// The current edit copy; null when the current index is outside the list.
    TCopy *GetSel() const { return inRange(m_nCurrent) ? m_items[std::size_t(m_nCurrent)].Get() : nullptr; }
    /// The edit copy at `index`; null outside the list.
    TCopy *CopyAt(int index) const { return inRange(index) ? m_items[std::size_t(index)].Get() : nullptr; }

    bool IsModified() const { return m_bModified; }
    void SetModified(bool modified = true) { m_bModified = modified; }

    /// No item other than the one at `skip` (-1: none) shows `name` (NameAt, exact,
    /// case-sensitive, untrimmed).
    bool IsNameFree(const QString &name, int skip = -1) const
    {
        for (int i = 0; i < GetSize(); ++i)
            if (i != skip && NameAt(i) == name)
                return false;
        return true;
    }
    /// The pattern of string `formatId` filled with the first number no item shows.
    QString GetFreeName(std::uint32_t formatId) const
    {
        return nmItemsHolder::FreeNameOf(formatId,
                                         [this](const QString &name) { return IsNameFree(name); });
    }
    /// The name for a copy of the item at `index`, among the stored names of every item;
    /// false, `result` unchanged, outside the list.
    virtual bool GetCopyName(int index, QString &result) const
    {
        if (!inRange(index) || !m_items[std::size_t(index)])
            return false;
        QStringList names;
        names.reserve(GetSize());
        for (const XPtr<TCopy> &item : m_items)
            if (item)
                names.push_back(item->Name());
        return GetCopyName(m_items[std::size_t(index)]->Name(), result, names);
    }
    /// The copy name of `name` that differs from every entry of `names`; always true.
    static bool GetCopyName(const QString &name, QString &result, const QStringList &names)
    {
        result = nmItemsHolder::CopyNameOf(name, names);
        return true;
    }

    SConfirmData::EConfirmMsg ShowConfirmDialog(const SConfirmData *data) override
    {
        return nmItemsHolder::AskConfirmation(data);
    }
    void Delete(int index) override
    {
        if (!inRange(index))
            return;
        if (index < m_nCurrent)
            --m_nCurrent;
        else if (index == m_nCurrent)
            m_nCurrent = -1;
        XPtr<TModel> original;
        if (const XPtr<TCopy> &item = m_items[std::size_t(index)]; item && item->getOriginal(&original))
            m_deletedOriginals.push_back(std::move(original));
        m_items.erase(m_items.begin() + index);
        m_bModified = true;
    }
    bool Up(int index) override
    {
        if (!inRange(index))
            return false;
        m_bModified = true;
        if (index == 0)
            return false;
        std::swap(m_items[std::size_t(index)], m_items[std::size_t(index) - 1]);
        return true;
    }
    bool Down(int index) override
    {
        if (!inRange(index))
            return false;
        m_bModified = true;
        if (index == GetSize() - 1)
            return false;
        std::swap(m_items[std::size_t(index)], m_items[std::size_t(index) + 1]);
        return true;
    }
    int GetButtonStateByItem(int index) const override
    {
        (void)index;
        return 0;
    }

    /// The model objects whose copies were deleted, in the order of deletion.
    const std::vector<XPtr<TModel>> &DeletedOriginals() const { return m_deletedOriginals; }

protected:
    bool inRange(int index) const { return index >= 0 && index < GetSize(); }
    /// Appends a copy (the list takes a reference); null is not taken.
    void appendItem(TCopy *item)
    {
        if (item)
            m_items.emplace_back(item);
    }
    /// Puts `copy`, edited by the user, in place of the copy at `index`, or appends it when
    /// `index` is -1, as one step of `applyer` when given: the step opened, the holder written
    /// back through it, the step closed.
    void takeEditedCopy(int index, XPtr<TCopy> copy, IApplyer *applyer)
    {
        if (applyer)
            applyer->BeginStep();
        if (index == -1)
            m_items.push_back(std::move(copy));
        else
            m_items[std::size_t(index)] = std::move(copy);
        SetModified();
        if (applyer) {
            applyer->Apply();
            applyer->EndStep();
        }
    }
    /// Forgets every copy and deleted original, with no current item: what a fill starts from.
    void clearItems()
    {
        m_items.clear();
        m_deletedOriginals.clear();
        m_nCurrent = -1;
    }

    std::vector<XPtr<TCopy>> m_items;
    bool m_bModified = false;
    std::vector<XPtr<TModel>> m_deletedOriginals;
    int m_nCurrent = -1;
};

} // namespace kvx
