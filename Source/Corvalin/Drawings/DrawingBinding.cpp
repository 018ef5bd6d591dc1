// What a drawing is bound to: a box, a sub-chart, an auxiliary line, a line drawing (for line
// labels) or its chart's page. The binding is read and written as records, answered and set
// through the drawing style, recorded for undo, and keeps the chart's two drawing lists (page
// and bound drawings) and the bound objects' lists in step.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XIterator.h"

#include <cstring>

namespace kvx {

namespace drawing_binding {

constexpr int pageBindingClassId = ciDesignMap;

// Change masks of the objects a drawing reports to.
constexpr int bindingPageMask = 0x400000;
constexpr int bindingSubChartMask = 0x200;
constexpr int bindingBoxMask = 0x10000;
constexpr int bindingLabelMask = 0x20000;
constexpr int bindingRecordBoxMask = 0x2000;
constexpr int bindingDrawingMask = 0x2000;

bool countsAsPage(CDataUnknown *object)
{
    return !object || object->GetClassId() == pageBindingClassId;
}

CDataUnknown *bindingChild(CDataUnknown *holder, int classId, int id)
{
    XPtr<XObj> found;
    if (!holder || !holder->FindChild(classId, id, &found) || !found)
        return nullptr;
    CDataUnknown *object = found->AsDataUnknown();
    return object && object->GetClassId() == classId ? object : nullptr;
}

/// The sub-chart a box is shown in: the first holder above it that is no box.
CDataUnknown *subChartOfBox(CDataUnknown *box)
{
    CDataUnknown *up = box ? box->GetHolder() : nullptr;
    while (up && up->GetClassId() == ciPosition)
        up = up->GetHolder();
    return up;
}

/// The chart an object lies in: the object itself or its first holder that is a chart.
CDataUnknown *chartOfBound(CDataUnknown *object)
{
    for (CDataUnknown *up = object; up; up = up->GetHolder()) {
        if (up->GetClassId() == ciChart)
            return up;
    }
    return nullptr;
}

void reportRecordBoxes(CDataFactory &factory, XObj *end)
{
    auto *record = dynamic_cast<XChRecord *>(end);
    if (!record)
        return;
    XPtr<XIterator> boxes;
    record->GetPositions(&boxes);
    XPtr<XObj> element;
    while (boxes && boxes->Next(element)) {
        if (CDataUnknown *box = element ? element->AsDataUnknown() : nullptr) {
            factory.RecordObjectChange(box, bindingRecordBoxMask);
            factory.RecordObjectChange(box, bindingLabelMask);
        }
    }
}

} // namespace drawing_binding

using namespace drawing_binding;

CDataUnknown *CDrawing::pageBinding() const
{
    return bindingChild(GetHolder(), pageBindingClassId, ciSubChart);
}

std::int32_t CDrawing::subChartRecordId(CDataUnknown *subChart) const
{
    const std::int32_t id = subChart ? subChart->GetId() : -1;
    return GetHolder() && id == GetHolder()->GetId() ? -1 : id;
}

CDrawing::EBinding CDrawing::BindingKind(CDataUnknown **object) const
{
    CDataUnknown *bound = m_anchor.Get();
    EBinding kind = bindNone;
    if (bound) {
        switch (bound->GetClassId()) {
        case ciSubChart:
            kind = bindSubChart;
            break;
        case ciPosition:
            kind = bindBox;
            break;
        case ciAuxLine:
            kind = bindAuxLine;
            break;
        case ciDrawing:
            kind = bindDrawing;
            break;
        case pageBindingClassId:
            kind = bindPage;
            bound = GetHolder();
            break;
        default:
            bound = nullptr;
            break;
        }
    }
    if (object)
        *object = bound;
    return kind;
}

// ---- change reports ------------------------------------------------------------------------

void CDrawing::NotifyDrawingChanged()
{
    CDataFactory *factory = recorder();
    if (!factory)
        return;
    CDataUnknown *bound = m_anchor.Get();
    switch (bound ? bound->GetClassId() : pageBindingClassId) {
    case pageBindingClassId:
        if (CDataUnknown *target = bound ? bound->GetHolder() : GetHolder())
            factory->RecordObjectChange(target, bindingPageMask);
        break;
    case ciAuxLine: {
        XPropAuto<CAuxLineStyleProp> ends(CAuxLineStyle::mFirstPosition |
                                          CAuxLineStyle::mSecondPosition);
        if (bound->GetProp(&ends, false)) {
            reportRecordBoxes(*factory, ends.m_firstPosition.Get());
            reportRecordBoxes(*factory, ends.m_secondPosition.Get());
        }
        break;
    }
    case ciSubChart:
        factory->RecordObjectChange(bound, bindingSubChartMask);
        break;
    case ciPosition:
        factory->RecordObjectChange(bound, bindingBoxMask);
        if (m_type == typeLineLabel)
            factory->RecordObjectChange(bound, bindingLabelMask);
        break;
    case ciDrawing: {
        auto *line = static_cast<CDrawing *>(bound);
        CDataUnknown *lineBound = line->Anchor();
        const int lineClass = lineBound ? lineBound->GetClassId() : 0;
        if (lineClass == ciSubChart)
            factory->RecordObjectChange(lineBound, bindingSubChartMask);
        else if (lineClass == ciPosition && subChartOfBox(lineBound))
            factory->RecordObjectChange(subChartOfBox(lineBound), bindingSubChartMask);
        else if (line->GetHolder())
            factory->RecordObjectChange(line->GetHolder(), bindingDrawingMask);
        break;
    }
    default:
        break;
    }
}

// ---- records -------------------------------------------------------------------------------

int CDrawing::applyBinding(int tag, const void *data)
{
    std::int32_t id = -1;
    if (tag != tagUnbound) {
        if (!data)
            return 0;
        std::memcpy(&id, data, sizeof id);
    }
    const bool wasPage = countsAsPage(m_anchor.Get());
    XPtr<CDataUnknown> removed(unbindForRecord());
    rebind(removed.Get(), newBinding(tag, id, removed.Get()), wasPage);
    return 0;
}

int CDrawing::applyBindingObject(CDataUnknown *object)
{
    if (object && !canBindTo(object))
        return 0;
    const bool wasPage = countsAsPage(m_anchor.Get());
    XPtr<CDataUnknown> removed(unbindForRecord());
    rebind(removed.Get(), object, wasPage);
    return 0;
}

bool CDrawing::canBindTo(CDataUnknown *object) const
{
    CDataUnknown *chart = GetHolder();
    switch (object->GetClassId()) {
    case pageBindingClassId:
    case ciSubChart:
    case ciAuxLine:
        return object->GetHolder() == chart;
    case ciDrawing:
        return object->GetHolder() == chart && object != this;
    case ciPosition:
        return chartOfBound(object) == chart;
    default:
        return false;
    }
}

void CDrawing::rebind(CDataUnknown *removed, CDataUnknown *bound, bool wasPage)
{
    // The history keeps the objects themselves, not their ids: undoing the deletion of a line
    // brings its label back before the line can be found by id again.
    if (CDataFactory *factory = recorder())
        factory->RecordChangeShort(this, tagRebind, removed, bound);
    CDataUnknown *holder = GetHolder();
    if (CChart *chart = holder ? holder->AsChart() : nullptr;
        chart && wasPage != countsAsPage(bound))
        chart->MoveDrawingBetweenLists(this, !countsAsPage(bound));
    bindTo(bound);
}

void CDrawing::settleInChartList()
{
    if (countsAsPage(m_anchor.Get()))
        return;
    CDataUnknown *holder = GetHolder();
    if (CChart *chart = holder ? holder->AsChart() : nullptr)
        chart->MoveDrawingBetweenLists(this, true);
}

XPtr<CDataUnknown> CDrawing::unbindForRecord()
{
    if (!m_anchor)
        return {};
    if (auto *list = ExactCast<CDrawingBind>(m_anchor.Get()))
        list->RemoveBoundDrawing(this);
    NotifyDrawingChanged(); // still names the old object: it is the one that changes
    XPtr<CDataUnknown> old = m_anchor;
    m_anchor.Release();
    return old;
}

CDataUnknown *CDrawing::newBinding(int tag, std::int32_t id, CDataUnknown *removed)
{
    CDataUnknown *chart = GetHolder();
    switch (tag) {
    case tagBoundSubChart: {
        const std::int32_t subChartId = id == -1 && chart ? chart->GetId() : id;
        CDataUnknown *subChart = bindingChild(chart, ciSubChart, subChartId);
        return subChart ? subChart : pageBinding();
    }
    case tagBoundLine:
        return bindingChild(chart, ciAuxLine, id);
    case tagBoundDrawing: {
        CDataUnknown *child = bindingChild(chart, ciDrawing, id);
        CDrawing *line = child ? child->AsDrawing() : nullptr;
        const bool label = m_type == typeLabel || m_type == typeLineLabel;
        return label && line && line != this && line->Type() == typeLine ? line : nullptr;
    }
    case tagBoundBox: {
        if (id == -1)
            return pageBinding();
        CDataUnknown *subChart = removed && removed->GetClassId() == ciSubChart ? removed : nullptr;
        CDataUnknown *box = subChart ? boxForBinding(id, subChart) : nullptr;
        if (!box && m_type == typeComment)
            box = boxForBinding(id, nullptr);
        return box ? box : pageBinding();
    }
    default:
        return nullptr;
    }
}

CDataUnknown *CDrawing::boxForBinding(std::int32_t id, CDataUnknown *subChart)
{
    // Boxes of other charts are passed over: a drawing is drawn by its own chart only.
    CDataUnknown *chart = GetHolder();
    CDataUnknown *hierarchy = chart ? chart->GetHolder() : nullptr;
    auto *record = dynamic_cast<XChRecord *>(bindingChild(hierarchy, ciRecord, id));
    if (!record)
        return nullptr;
    XPtr<XIterator> boxes;
    record->GetPositions(&boxes);
    XPtr<XObj> element;
    while (boxes && boxes->Next(element)) {
        CDataUnknown *box = element ? element->AsDataUnknown() : nullptr;
        if (!box || box->GetClassId() != ciPosition || chartOfBound(box) != chart)
            continue;
        if (!subChart || subChartOfBox(box) == subChart)
            return box;
    }
    return nullptr;
}

void CDrawing::bindTo(CDataUnknown *object)
{
    if (!object)
        return;
    m_anchor = XPtr<CDataUnknown>(object);
    if (auto *list = ExactCast<CDrawingBind>(object))
        list->AddBoundDrawing(this);
    NotifyDrawingChanged();
}

void CDrawing::dropAnchorQuietly()
{
    if (!m_anchor)
        return;
    if (auto *list = ExactCast<CDrawingBind>(m_anchor.Get()))
        list->RemoveBoundDrawing(this);
    m_anchor.Release();
}

void CDrawing::writeBinding(XAction &action, std::int32_t version)
{
    CDataUnknown *bound = m_anchor.Get();
    if (!bound)
        return;
    switch (bound->GetClassId()) {
    case ciSubChart: {
        const std::int32_t id = subChartRecordId(bound);
        action.OnField(tagBoundSubChart, &id, 0);
        break;
    }
    case ciPosition: {
        const std::int32_t subChartId = subChartRecordId(subChartOfBox(bound));
        const std::int32_t id = bound->GetId();
        action.OnField(tagBoundSubChart, &subChartId, 0);
        action.OnField(tagBoundBox, &id, 0);
        break;
    }
    case pageBindingClassId: {
        const std::int32_t page = -1;
        action.OnField(tagBoundBox, &page, 0);
        break;
    }
    case ciAuxLine:
    case ciDrawing:
        if (version >= versionBoundLines) {
            const std::int32_t id = bound->GetId();
            action.OnField(bound->GetClassId() == ciAuxLine ? tagBoundLine : tagBoundDrawing, &id,
                           0);
        }
        break;
    default:
        break;
    }
}

// ---- the drawing style ---------------------------------------------------------------------

void CDrawing::fillBindingStyle(CDrawingStyle &style)
{
    CDataUnknown *object = nullptr;
    style.m_anchorMode = BindingKind(&object);
    style.m_anchor = XPtr<XObj>(object ? static_cast<XDataUnknown *>(object) : nullptr);
}

void CDrawing::applyBindingStyle(const CDrawingStyle &style)
{
    CDataUnknown *chart = GetHolder();
    XObj *named = style.m_anchor.Get();
    CDataUnknown *object = named ? named->AsDataUnknown() : nullptr;
    auto inThisChart = [&](int classId) {
        return object && object->GetClassId() == classId && object->GetHolder() == chart &&
               object != m_anchor.Get() && object != this;
    };
    switch (style.m_anchorMode) {
    case bindPage:
        if ((!object || object == chart) && !(m_anchor && countsAsPage(m_anchor.Get()))) {
            const std::int32_t page = -1;
            SetFieldValue(tagBoundBox, &page, 0);
        }
        break;
    case bindSubChart:
        if (inThisChart(ciSubChart)) {
            const std::int32_t id = subChartRecordId(object);
            SetFieldValue(tagBoundSubChart, &id, 0);
        }
        break;
    case bindBox: {
        const bool sameChart = object && object->GetClassId() == ciPosition &&
                               chartOfBound(object) == chart && object != m_anchor.Get();
        XPtr<XChPosition> box(dynamic_cast<XChPosition *>(named));
        const int kind = box ? box->GetKind() : 0;
        if (sameChart && kind >= 2 && kind <= 4) {
            const std::int32_t subChartId = subChartRecordId(subChartOfBox(object));
            const std::int32_t id = object->GetId();
            SetFieldValue(tagBoundSubChart, &subChartId, 0);
            SetFieldValue(tagBoundBox, &id, 0);
        }
        break;
    }
    case bindDrawing:
        if (inThisChart(ciDrawing)) {
            const std::int32_t id = object->GetId();
            SetFieldValue(tagBoundDrawing, &id, 0);
        }
        break;
    case bindAuxLine:
        if (inThisChart(ciAuxLine)) {
            const std::int32_t id = object->GetId();
            SetFieldValue(tagBoundLine, &id, 0);
        }
        break;
    default:
        break;
    }
}

} // namespace kvx
