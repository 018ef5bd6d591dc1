#pragma once

// CZTBoxNavigation: travel from a box to the others: over the chart's boxes in chart order
// (previous, next, same level) and down the tree (first child), the assistants of the box and
// the box with its siblings. Made for the box by whoever travels; it keeps nothing itself.

namespace kvx {

class CZTBox;
class CZTElementList;
template <class T> class CZTElementListT;
class CZTGroupBox;
using CZTGroupBoxList = CZTElementListT<CZTGroupBox>;

class CZTBoxNavigation
{
public:
    explicit CZTBoxNavigation(CZTBox &box)
        : m_box(box)
    {}

    /// The box before or after this one in chart order, wrapping past the chart's end once
    /// (this box itself when no other qualifies): a hit position, not intermediate when
    /// `skipIntermediate`. A record box without `includeRecordBoxes` travels from its head box.
    CZTBox *GetPrevBox(bool skipIntermediate, bool includeRecordBoxes);
    CZTBox *GetNextBox(bool skipIntermediate, bool includeRecordBoxes);
    /// The first box below this one (past co-boxes and groups); null for none.
    CZTBox *GetFirstChild(bool skipIntermediate);
    /// The nearest box before or after this one in chart order on the same level; no wrapping.
    CZTBox *GetPrevSameLevel(bool skipIntermediate);
    CZTBox *GetNextSameLevel(bool skipIntermediate);
    /// The children that are plain group boxes.
    int GetChildGroupCount();
    /// Appends the nodes of the position's assistants, in their order.
    void GetAssistants(CZTGroupBoxList &list);
    /// Appends this box and its siblings that are boxes and not intermediate; answers whether
    /// the list holds any element afterwards.
    bool GetGroupBoxList(CZTElementList &list);

private:
    /// The box the chart-order travel starts from.
    CZTBox *reference(bool includeRecordBoxes);

    CZTBox &m_box;
};

} // namespace kvx
