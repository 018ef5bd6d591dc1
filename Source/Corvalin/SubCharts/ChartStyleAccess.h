#pragma once

// Small pieces that the chart's and the sub-chart's operations are built from: the typed style
// getters (a property of one kind answered by an object and copied into the caller's style),
// and the typed answers and child look-ups that hand an object out through the right interface
// (the drawing's own in Drawings/DrawingAccess.h).

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CChartStyle;
class CSplitStyle;
class CSubChart;
class XChAuxLine;
class XChBoxDesign;
class XChExpGroup;
class XChHierarchy;

namespace chart_access {

/// The typed getter scheme: a property of the style's kind asking for the caller's requested
/// members is answered by `object`; on success the caller's style receives the answer and
/// true is answered, otherwise the caller's requested members are cleared.
template <class Prop, class Style> bool GetTypedStyle(CDataUnknown *object, Style &style)
{
    XPropAuto<Prop> property(style.m_members);
    if (object && object->GetProp(&property, false)) {
        static_cast<Style &>(style) = static_cast<const Style &>(property);
        return true;
    }
    style.m_members = 0;
    return false;
}

/// The chart's own style (kind 41) and split style (kind 52) by the typed getter scheme.
bool GetChartStyle(CDataUnknown *chart, CChartStyle &style);
bool GetSplitStyle(CDataUnknown *chart, CSplitStyle &style);

/// `object` cast into `out`: its id when the cast succeeds (with a reference in `out`), -1
/// and a null `out` when it does not. A null object answers -1 and leaves `out` untouched.
int HierarchyAnswer(XObj *object, XPtr<XChHierarchy> *out);
int ExpGroupAnswer(XObj *object, XPtr<XChExpGroup> *out);

/// The child of (classId, id) of `holder`, its children supplied first when they come on
/// demand, cast into `out`; false when there is none (`out` cleared) or it is no such object.
bool FindSubChart(CDataUnknown *holder, int classId, int id, XPtr<CSubChart> *out);
bool FindBoxDesign(CDataUnknown *holder, int classId, int id, XPtr<XChBoxDesign> *out);
bool FindAuxLine(CDataUnknown *holder, int classId, int id, XPtr<XChAuxLine> *out);

} // namespace chart_access
} // namespace kvx
