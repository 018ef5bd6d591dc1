#pragma once
// CSelectControllerBoxes: what the selection tools ask of the boxes they click, type and travel
// over, asked of an element: whether it is a box (a record box of a multi-record box standing
// for its head box), whether it may be selected, its text and picture fields, the field or
// label under a point, its group, the box a key travels to, its rectangle, and an element of
// the chart by its model object. Each answers none or false for an element that is no box.

#include "Corvalin/Styles/StyleGeometry.h"

#include <QtCore/QPoint>

#include <memory>

class QMimeData;

namespace kvx {

class CElHitTestInfo;
class CZTBox;
class CZentrelViewBase;
class CZTSelection;
class CZTElement;
class CZTGroupBox;
class CZTElementList;
class IElementHost;
class XChSubChart;
class XObj;

class CSelectControllerBoxes
{
public:
    /// Where a key travels from a box.
    enum class EStep { Next, Previous, PreviousOnLevel, NextOnLevel, Parent, FirstChild };

    /// The box `element` stands for: itself, or the head box of a record box (then `row`, when
    /// given, receives the record box; else none). None for an element that is no box.
    static CZTElement *BoxOf(CZTElement *element, CZTElement **row = nullptr);
    /// The box a drop at `point` (client pixels) of `view` goes to, `at` receiving the point in
    /// chart units: the box with a record under it (the multi-record box for any of its
    /// records); none where no box takes a drop.
    static CZTGroupBox *DropBoxAt(CZentrelViewBase &view, QPoint point, CDPoint &at);
    /// The record box a hit on a multi-record box names (the head box for its head part).
    static CZTElement *RecordOfHit(CElHitTestInfo *record);
    static bool IsSelectable(CZTElement *box);
    static bool IsMultiRecord(CZTElement *box);
    static bool IsIntermediate(CZTElement *box);
    /// Whether the box's layout shows a text field or a label.
    static bool HasTextFieldOrLabel(CZTElement *box);
    static bool HasPictureField(CZTElement *box);
    /// The first picture field of `box`; none.
    static CZTElement *FirstPictureField(CZTElement *box);
    /// The box's first field in layout order that is neither a picture nor of no value type.
    static CZTElement *FirstTextField(CZTElement *box);
    /// The field or label of the box under `at` (chart units).
    static CZTElement *FieldOrLabelAt(CZTElement *box, const CDPoint &at);
    /// The box and its siblings that are boxes and not intermediate; false for none.
    static bool GroupOf(CZTElement *box, CZTElementList &out);
    /// The box a key travels to; none.
    static CZTElement *Travel(CZTElement *box, EStep step);
    /// The step a travel key takes from a box (Tab, Shift+Tab, the arrows); false for any other
    /// key.
    static bool StepOfKey(int key, bool shift, EStep &step);
    /// The box's rectangle (chart units); empty for none.
    static CDRect RectOf(CZTElement *box);
    /// The element of `chart` that shows `object`, record boxes included; none.
    static CZTElement *Find(IElementHost *chart, XObj *object);
    /// The data of a drag of the boxes selected in `view`: their scratch chart with the drag's
    /// header and `anchor` (chart units), and their outline; none when no box is selected or
    /// the data could not be made.
    /// The box at the start (`first`) or the end of the auxiliary line `line`, and the edge
    /// it attaches to; none without a line or a box there.
    static CZTElement *AuxLineEnd(CZTElement *line, bool first, int *edge);
    /// Where boxes dropped at `at` (chart units) over `box` would go.
    struct SDropPlace
    {
        int action = 0;            ///< CZTBoxDropRules::EDropAction; 0 outside or for no box
        bool hitPosition = false;  ///< the box takes drops at all
        XChSubChart *opens = nullptr; ///< the sub-chart the box opens; none
        bool clone = false;        ///< the box is a clone of another
        CDRect rect;               ///< the box's rectangle (chart units)
    };
    static SDropPlace DropPlaceAt(CZTElement *box, const CDPoint &at);
    /// The sub-chart the box opens; none (also for an element that is no box).
    static XChSubChart *OpenedSubChart(CZTElement *box);
    /// The element of a chart's box; none for none.
    static CZTElement *ElementOf(CZTBox *box);
    static std::unique_ptr<QMimeData> DragData(CZentrelViewBase &view, CZTSelection *selection,
                                               const CDPoint &anchor);
};

} // namespace kvx
