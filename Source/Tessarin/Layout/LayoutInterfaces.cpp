#include "Tessarin/Layout/LayoutInterfaces.h"

// The neutral answers: a contour of no size, no style and no children; a chart laid out top
// down without automatic styles, ratio or root.

namespace kvx::nsLayout {

void IContour::ChoiceAnswers(SContourChoice &answers)
{
    answers.group = IsGroup();
    answers.hidden = IsHiddenBox();
    EmployeeStyle(answers.style);
    EmployeeCount(answers.count, answers.assistantChildren);
    answers.freeFormMode = 0;
    answers.freeForm = IsFreeForm(answers.freeFormMode);
    answers.downDrill = IsDownDrill();
    answers.upDrill = IsUpDrill();
    answers.collapsed = IsCollapsed();
    answers.multiRecord = IsMultiRecord();
    answers.contours = ContourCount();
}

void IContour::ApplyStyling(const SContourStyling &styling)
{
    LayoutReset();
    LayoutStyle(styling.style, styling.indexInParent);
    if (styling.fieldsRight)
        FieldsAreRight(true);
    if (styling.fieldsLeft)
        FieldsAreLeft(true);
    BoxBorder(styling.boxBorder);
    BoxFilled(styling.boxFilled);
    GroupBorder(styling.groupBorder);
}

void IContour::StartPlacing(SContourPlacing &placing)
{
    AdjustedSize(placing.width, placing.height);
    Extents(-placing.width / 2, 0, placing.width / 2, placing.height);
    double(&e)[4] = placing.extents;
    Extents(e[0], e[1], e[2], e[3], false);
    double(&b)[4] = placing.border;
    Border(b[0], b[1], b[2], b[3]);
}

void IContour::ContoursAt(int first, int count, IContour **out)
{
    for (int i = 0; i < count; ++i)
        out[i] = ContourAt(first + i);
}

void IContour::AdjustedSize(double &width, double &height)
{
    width = height = 0;
}
bool IContour::IsDrillLabel(double &height, int &alignment)
{
    height = 0;
    alignment = 0;
    return false;
}
void IContour::HConnectPoints(double, double, double &first, double &second)
{
    first = second = 0;
}
void IContour::VConnectPoints(double, double, double &first, double &second)
{
    first = second = 0;
}
void IContour::Extents(double, double, double, double) {}
void IContour::Extents(double &left, double &top, double &right, double &bottom, bool)
{
    left = top = right = bottom = 0;
}
void IContour::GroupRect(double, double, double, double) {}
void IContour::ChildExtents(double, double, double, double) {}
void IContour::StoreExtents(const CDRect &box, const CDRect &branch, bool)
{
    Extents(box.left, box.top, box.right, box.bottom);
    ChildExtents(branch.left, branch.top, branch.right, branch.bottom);
}
void IContour::Border(double &left, double &top, double &right, double &bottom)
{
    Extents(left, top, right, bottom, false);
}
void IContour::TopFieldYPos(double &y)
{
    y = 0;
}
void IContour::BtmFieldYPos(double &y)
{
    y = 0;
}
void IContour::GrowWidth(double, CLayoutInfo *) {}
void IContour::GrowHeight(double, CLayoutInfo *) {}
bool IContour::IsGroup()
{
    return false;
}
bool IContour::IsDemoteGroup()
{
    return false;
}
bool IContour::IsCollapsed()
{
    return false;
}
bool IContour::IsDownDrill()
{
    return false;
}
bool IContour::IsUpDrill()
{
    return false;
}
bool IContour::IsHiddenBox()
{
    return false;
}
bool IContour::IsFreeForm(int &mode)
{
    mode = 0;
    return false;
}
bool IContour::IsBelowField(bool, double &height)
{
    height = 0;
    return false;
}
bool IContour::IsAboveField(bool, double &height)
{
    height = 0;
    return false;
}
bool IContour::IsMultiRecord()
{
    return false;
}
void IContour::DemoteLevel(long) {}
long IContour::DemoteLevel()
{
    return 0;
}
void IContour::EmployeeCount(int &count, int &assistantChildren)
{
    count = ContourCount();
    assistantChildren = 0;
}
void IContour::EmployeeStyle(int &style)
{
    style = 256;
}
void IContour::EmployeeSpace(double (&values)[9])
{
    for (double &value : values)
        value = 0;
}
void IContour::EmployeeRowIn(int &row)
{
    row = 0;
}
int IContour::ContourCount()
{
    return 0;
}
IContour *IContour::ContourAt(int)
{
    return nullptr;
}
ISegment *IContour::NewSegment(IContour *, int)
{
    return nullptr;
}
void IContour::SetSArw(int, bool) {}
void IContour::SetEArw(int, bool) {}
int IContour::SegmentCount()
{
    return 0;
}
ISegment *IContour::SegmentAt(int)
{
    return nullptr;
}
bool IContour::SegmentsMadeAlike(std::uint64_t, int)
{
    return false;
}
void IContour::NoteSegmentsMade(std::uint64_t)
{}
void IContour::NoteSegmentsSplit(int)
{}
int IContour::SegmentsSplit()
{
    return -1;
}
bool IContour::ListMadeAcrossSplit(std::uint64_t, int, int, int)
{
    return false;
}
ISegment *IContour::TakeMadeSegment()
{
    return nullptr;
}
void IContour::SegmentsSoon() {}
void IContour::IncomingSoon(bool) {}
bool IContour::SegmentsTakenAsMade()
{
    return false;
}
int IContour::TakeMadeSegments(const CDPoint *ends, int count)
{
    for (int i = 0; i < count; ++i) {
        ISegment *segment = TakeMadeSegment();
        if (!segment)
            return i;
        segment->Segment(ends[2 * i].x, ends[2 * i].y, ends[2 * i + 1].x, ends[2 * i + 1].y);
    }
    return count;
}
void IContour::LayoutReset() {}
void IContour::EmptyConnector() {}
void IContour::LayoutStyle(int, int) {}
void IContour::FieldsAreRight(bool) {}
void IContour::FieldsAreLeft(bool) {}
void IContour::BoxBorder(int) {}
void IContour::BoxFilled(bool) {}
void IContour::GroupBorder(int) {}
void IContour::BorderWidth(double &width, bool)
{
    width = 0;
}
void IContour::BorderStyle(int &style, bool)
{
    style = 0;
}
void IContour::ConnectorWidth(double &width)
{
    width = 0;
}
void IContour::ClearAutoWidth() {}
void IContour::ClearAutoHeight() {}
void IContour::Displacement(double, double) {}

CDRect ContourExtentsRect(IContour &contour, bool child)
{
    CDRect rect;
    contour.Extents(rect.left, rect.top, rect.right, rect.bottom, child);
    return rect;
}

void IOutline::MapOrientation(int &orientation)
{
    orientation = 0;
}
bool IOutline::OptimizeRatio(double &ratio)
{
    ratio = -1;
    return false;
}
void IOutline::BoxAlignment(int &alignment)
{
    alignment = 0;
}
void IOutline::DrillSize(double &width, double &height)
{
    width = height = 0;
}
IContour *IOutline::RootContour()
{
    return nullptr;
}
int IOutline::AutoStyles(int &levels)
{
    levels = 0;
    return -1;
}
int IOutline::GetMaxContoures(int)
{
    return 0;
}
int IOutline::GetContourWithoutChilds(int)
{
    return 0;
}
int IOutline::AutoStyleFirstLevel()
{
    return 0;
}
bool IOutline::ResortPeers()
{
    return false;
}
bool IOutline::MirrorLastBranch()
{
    return false;
}
SFirstPassMemo *IOutline::FirstPassMemo()
{
    return nullptr;
}
bool IOutline::StylingInputs(SStylingInputs &)
{
    return false;
}
void IOutline::StylingSnapshot(std::vector<std::int64_t> &) {}

} // namespace kvx::nsLayout
