#pragma once

// CChartSelection: a selection of chart elements kept as a list in the order they were
// selected, with the kind of things selected (plain elements, pictures inside boxes, records
// of multi-record boxes). The view keeps one per window; the chart's hit tests read it
// through the pass's view information. It owns none of its elements. Beside the list a hash
// set of the same elements answers membership in constant time, so that selecting every box
// of a large chart stays linear; the queries that need the order walk the list.

#include "Tessarin/Elements/ZTElement.h"
#include "Tessarin/Elements/ZTElementLists.h"

#include <unordered_set>

namespace kvx {

class CChartSelection final : public CZTSelection
{
public:
    /// Selection types.
    enum EType : int {
        stElements = 0,
        stPictures = 3, ///< pictures (picture fields) inside boxes
        stRecords = 4,  ///< records of multi-record boxes
    };

    explicit CChartSelection(int type = stElements)
        : m_type(type)
    {}
    CChartSelection(const CChartSelection &) = delete;
    CChartSelection &operator=(const CChartSelection &) = delete;
    ~CChartSelection() = default;

    bool IsSelected(const CZTElement *element) const override;
    int GetSelectionType() const override { return m_type; }
    const CZTElementList *GetSelectionList() const override { return &m_elements; }

    void SetSelectionType(int type) { m_type = type; }
    /// Appends `element` unless it is selected already (or null).
    void Select(CZTElement *element);
    /// Takes `element` out; one not selected is ignored.
    void Deselect(CZTElement *element);
    void Clear()
    {
        m_elements.Clear();
        m_members.clear();
    }
    int GetCount() const { return m_elements.GetCount(); }

private:
    CZTElementList m_elements;
    std::unordered_set<const CZTElement *> m_members;
    int m_type;
};

} // namespace kvx
