#pragma once

// nsField::Score: the value substitutions of one field, in the order they are applied: each
// item replaces an old value (when it has one) by a new value. The project hands one shared
// list to every holder of the field's values.

#include "Smorvale/Model/XVariant.h"

#include <utility>
#include <vector>

namespace kvx::nsField {

class ScoreItem
{
public:
    ScoreItem() = default;
    /// An item without an old value.
    explicit ScoreItem(XVariant value)
        : m_value(std::move(value))
    {}
    ScoreItem(XVariant oldValue, XVariant value)
        : m_oldValue(std::move(oldValue))
        , m_value(std::move(value))
        , m_hasOldValue(true)
    {}

    /// The old value into `out`; false (and `out` untouched) when the item has none.
    bool GetOldVal(XVariant &out) const
    {
        if (!m_hasOldValue)
            return false;
        out = m_oldValue;
        return true;
    }
    const XVariant &GetVal() const { return m_value; }

private:
    XVariant m_oldValue;
    XVariant m_value;
    bool m_hasOldValue = false;
};

class Score
{
public:
    void Add(ScoreItem item) { m_items.push_back(std::move(item)); }
    int GetItemsCount() const { return static_cast<int>(m_items.size()); }
    /// The item at `index`; an index out of range gives an empty item.
    const ScoreItem &GetItem(int index) const
    {
        static const ScoreItem none;
        return index >= 0 && index < GetItemsCount() ? m_items[static_cast<std::size_t>(index)]
                                                     : none;
    }

private:
    std::vector<ScoreItem> m_items;
};

} // namespace kvx::nsField
