#pragma once

// CZTSelection: the chart elements selected in one chart view, most recently selected first:
// the head of the list is the active element, the tail the one selected longest. Beside the
// list it keeps what a click selects (the selection type), the inner box of a multi-record box
// being worked on, and a hash count of its elements so that membership answers in constant
// time and selecting every box of a large chart stays linear; the queries that need the order
// walk the list. It owns none of its elements.
//
// The selection is also a model iterator: model commands that take an iterator walk the
// model objects behind its elements, active element first. It pretends to be counted (AddRef
// and Release answer 1 and do nothing): its view owns it.
//
// The operations that only need an element's own answers live in ZTSelection.cpp; those that
// ask boxes, fields, free objects and connectors live above them (HitTest/ZTSelectionKinds.cpp,
// HitTest/ZTSelectionEdits.cpp), the drawing of the marks with the chart's painting
// (Painting/SelectionMarks.cpp).

#include "Smorvale/Model/XIterator.h"
#include "Tessarin/Elements/ZTElement.h"
#include "Tessarin/Elements/ZTElementLists.h"

#include <cstdint>
#include <unordered_map>

namespace zt::gfx {
class Canvas;
}

namespace kvx {

struct CDRect;
class CChartPainting;
class CViewInfo;
class CViewUpdateInfo;
class CZTMRBInnerBox;

using CXObjList = CXObjectListT<XObj>;

class CZTSelection : public XIterator
{
public:
    /// What a click selects.
    enum ESelectionType : std::int32_t {
        stElements = 0,      ///< whole elements
        stPersons = 1,       ///< persons (while the persons controller runs)
        stFields = 2,        ///< fields inside boxes
        stPictureFields = 3, ///< picture fields inside boxes
        stInnerBoxes = 4,    ///< inner boxes of a multi-record box
    };
    /// The groups of elements a view's select commands replace the selection by.
    enum SelectTargetEnum : std::int32_t {
        selAll = 0,               ///< every element but comments and hidden connector segments
        selPeers = 1,             ///< the peers of the active box
        selShapes = 2,            ///< free box objects that are not pictures
        selFreeImages = 3,        ///< free pictures
        selBackgroundLines = 4,   ///< free lines
        selTextShapes = 5,        ///< free box objects of drawing kind 3 or 4
        selAuxLines = 6,          ///< auxiliary lines
        selBackgroundObjects = 7, ///< free objects but comments, and auxiliary lines
        selEmployers = 8,         ///< boxes of position kind 2, 3 or 4
        selAssistants = 9,
        selCoManagers = 10,
        selManagers = 11,
        selNoneManagers = 12,
        selHiddenBoxes = 13,
        selDirectReports = 14,       ///< the direct reports of the selected boxes
        selAnchoredObjects = 15,     ///< free objects anchored to the selected boxes
        selPositionsWithAnchored = 16,
        selBranch = 17,              ///< the branches of the selected boxes
        selConnectingLines = 18,     ///< visible connector segments
        selHiddenConnectingLines = 19,
        selLowestLevel = 20,
        selSimilarFormatting = 21,   ///< boxes formatted like the active box
        selLockedBoxes = 22,
        selMultiRecordBoxes = 23,
        selSingleRecordBoxes = 24,
        selLineLabels = 25,
    };
    /// Bits of the content mask (AnalizeSelectionObjects).
    static constexpr std::uint64_t amComment = 0x1;
    static constexpr std::uint64_t amLineLabel = 0x2;
    static constexpr std::uint64_t amBox = 0x8;
    static constexpr std::uint64_t amLine = 0x10;
    static constexpr std::uint64_t amDrawingBox = 0x20;
    static constexpr std::uint64_t amFreeText = 0x40;
    static constexpr std::uint64_t amText = 0x80;
    static constexpr std::uint64_t amDate = 0x100;
    static constexpr std::uint64_t amPicture = 0x200;
    static constexpr std::uint64_t amLegend = 0x400;
    static constexpr std::uint64_t amOther = 0x40000000;
    /// The filter the user interface mostly asks with.
    static constexpr std::uint64_t amCommandFilter = 0x7EB;

    explicit CZTSelection(ESelectionType type = stElements)
        : m_type(type)
    {}
    CZTSelection(const CZTSelection &) = delete;
    CZTSelection &operator=(const CZTSelection &) = delete;
    ~CZTSelection() override = default;

    // XObj: owned by its view, never counted.
    unsigned long AddRef() override { return 1; }
    unsigned long Release() override { return 1; }

    // XIterator: the model objects behind the elements, in list order; an element without
    // one ends the walk.
    bool xiGetNext(XObj **out) override;
    bool xiRestart() override;
    long xiGetSize() override;

    virtual bool IsEmpty() const { return m_elements.IsEmpty(); }
    /// Empties the list; the elements keep their selected state and the inner box stays
    /// (before the element tree is rebuilt).
    virtual void Init();
    /// Deselects every element, empties the list and forgets the inner box.
    virtual void Clear();
    /// Marks `element` selected and, unless it is in the list already, puts it at the head.
    /// With `withInnerBoxes` a multi-record box brings its inner boxes along (the last one
    /// ends at the head). Null or unselectable elements are ignored.
    virtual void AddElement(CZTElement *element, bool withInnerBoxes = false);
    /// AddElement for each element of `elements`, in list order.
    virtual void AddElements(const CZTElementList &elements, bool withInnerBoxes = false);
    /// Takes a selected element out (and, with `withInnerBoxes`, a multi-record box's inner
    /// boxes) and marks it unselected; one not in the list is ignored.
    virtual void RemoveElement(CZTElement *element, bool withInnerBoxes = false);
    /// Every object of `iterator` is selected; false for a null or empty iterator.
    virtual bool IsSelect(XIterator *iterator) const;
    /// Some selected element stands for `object` (the very pointer).
    virtual bool IsSelect(XObj *object) const;
    /// `element` is selected.
    virtual bool IsSelect(const CZTElement *element) const;
    /// Appends to `list` the model objects of the inner boxes of the selected multi-record
    /// box whose model object is `position`; false when none is selected.
    virtual bool GetInnerMRB(XObj *position, CXObjList &list) const;
    /// The list itself, active element first. Changes go through the operations above, which
    /// keep the membership count in step.
    virtual const CZTElementList &GetSelectionList() const { return m_elements; }
    /// Empties `list` and copies the non-null elements into it in order.
    virtual void GetSelList(CZTElementList &list);
    /// Hooks for an editing selection that hides its marks; here always shown.
    virtual void ShowSelection(bool show) { (void)show; }
    virtual bool IsShowSelection() const { return true; }
    virtual int GetCount() const { return m_elements.GetCount(); }
    /// Grows at every change of the list (an element added or taken out, the list emptied): a
    /// reader may keep what it read of the selection while the number stays.
    std::uint64_t ChangeSerial() const { return m_changeSerial; }
    /// Some selected element has exactly this type.
    virtual bool IsElementSelected(EZTElementType type) const;
    /// Every box of `box`'s group is selected and none is free form.
    virtual bool IsGroupSelectedForBox(CZTBox *box);
    /// Appends `box`'s group at the tail, unmarked and with duplicates, for a group move.
    virtual void SelectGroupForBox(CZTBox *box);
    /// Draws the marks of the selected elements through `chart` (Painting/SelectionMarks.cpp):
    /// none without a chart, for the overview window, into a metafile or on paper; comments
    /// draw their own mark.
    virtual void Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo, CChartPainting *chart);
    /// Moves `element` to the head (RemoveElement, then AddElement).
    virtual void SetActiveElement(CZTElement *element, bool withInnerBoxes = false);
    virtual bool IsActiveElement(const CZTElement *element) const;
    virtual CZTElement *GetActiveElement() const;
    virtual CZTElement *GetFirstSelectedElement() const;
    /// The active element as a box (in the field types the box holding the active field).
    virtual CZTBox *GetActiveBox() const;
    /// The active box, else the only box selected; null for none or several.
    virtual CZTBox *GetHotBox() const;
    /// The active box, else the first box from the head.
    virtual CZTBox *GetLastSelectedBox() const;
    virtual void SetMRBInnerBox(CZTMRBInnerBox *inner) { m_innerBox = inner; }
    virtual CZTMRBInnerBox *GetMRBInnerBox() const { return m_innerBox; }
    virtual ESelectionType GetSelectionType() const { return m_type; }
    virtual void SetSelectionType(ESelectionType type) { m_type = type; }
    /// Whether a view must keep the selection as model objects across `update`: always for a
    /// re-initialisation, and for a new layout when connector segments or fields (which a
    /// layout makes anew) are selected.
    virtual bool IsNeedSave(const CViewUpdateInfo *update) const;

    /// The union of the marks (or, with `useDrawRect`, of the drawing rectangles) of the
    /// elements, or of the free objects alone; (0, 0, 0, 0) when there is none.
    void GetBoundRect(CDRect &result, bool freeObjectsOnly, bool useDrawRect);
    /// Takes the selected comments out; false when there was none.
    bool RemoveComments();

    // Kind tests, each over any list and over the selection's own.
    static bool IsDrawing(const CZTElementList &list);
    static bool IsConnectors(const CZTElementList &list);
    static bool IsAuxLines(const CZTElementList &list);
    static bool IsFreeLines(const CZTElementList &list);
    static bool IsFreeBoxes(const CZTElementList &list);
    static bool IsLegend(const CZTElementList &list);
    static bool IsLegendItems(const CZTElementList &list);
    static bool AreAllItmsLegends(const CZTElementList &list);
    static bool IsMRB(const CZTElementList &list);
    static bool IsPositions(const CZTElementList &list);
    bool IsDrawing() const { return IsDrawing(m_elements); }
    bool IsConnectors() const { return IsConnectors(m_elements); }
    bool IsAuxLines() const { return IsAuxLines(m_elements); }
    bool IsFreeLines() const { return IsFreeLines(m_elements); }
    bool IsFreeBoxes() const { return IsFreeBoxes(m_elements); }
    bool IsLegend() const { return IsLegend(m_elements); }
    bool IsLegendItems() const { return IsLegendItems(m_elements); }
    bool AreAllItmsLegends() const { return AreAllItmsLegends(m_elements); }
    bool IsMRB() const { return IsMRB(m_elements); }
    bool IsPositions() const { return IsPositions(m_elements); }
    bool IsLineLabelsOnly() const;

    /// The content mask of `list` (comments 0x1, line labels 0x2, boxes 0x8, the drawing
    /// kinds 0x10 to 0x200, legends 0x400, anything else 0x40000000). A non-zero `filter`
    /// keeps only its bits and ends the walk once all are found.
    static std::uint64_t AnalizeSelectionObjects(std::uint64_t filter, const CZTElementList &list);
    std::uint64_t AnalizeSelectionObjects(std::uint64_t filter) const
    {
        return AnalizeSelectionObjects(filter, GetSelectionList());
    }

    bool HasPictureFields() const;
    bool HasTextAnywhere() const;
    bool HasTextFields() const;
    bool HasDateTimeFields() const;
    bool HasHiddenObjects() const;
    bool HasShownObjects() const;

    // Filtered lists: each appends to the list given (not emptied first) and answers whether
    // it holds anything afterwards.
    bool GetFreeObjects(CZTElementList &list) const;
    bool GetSelected(CZTElementList &list, EZTElementType type) const;
    /// The selected boxes; with `withFieldBoxes` also the boxes of selected labels and
    /// fields (each once).
    bool GetBoxList(CZTBoxList &boxes, bool withFieldBoxes) const;
    /// The model objects of those boxes.
    bool GetBoxList(CXObjList &objects, bool withFieldBoxes) const;

private:
    void addMember(CZTElement *element);
    void dropMember(const CZTElement *element);
    bool hasShownOrHidden(bool hidden) const;

    CZTElementList::POSITION m_cursor;
    CZTElementList m_elements{false};
    std::uint64_t m_changeSerial = 0;
    CZTMRBInnerBox *m_innerBox = nullptr;
    ESelectionType m_type;
    /// How often each element stands in the list (more than once only after a group move).
    std::unordered_map<const CZTElement *, int> m_members;
};

} // namespace kvx
