// The chart model's insertions of auxiliary lines, floating objects and comments. Each new
// object is made by its chart, takes the properties the tool that makes it carries (or, for a
// comment, the chart's defaults for comments) and is then tied to what it belongs to.

#include "Corvalin/BoxDesigns/ChartDefaults.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Boxes/BoxSupport.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <vector>

namespace kvx {

namespace {

XObj *ModelDrawingsObject(CDataUnknown *object)
{
    return object ? static_cast<XDataUnknown *>(object) : nullptr;
}

/// The drawing style among `properties`; null when it holds none.
CDrawingStyleProp *ModelDrawingsStyleOf(const CXPropList &properties)
{
    for (std::size_t at = 0; at < properties.GetCount(); ++at) {
        XProperty *property = properties.GetAt(at);
        if (property && property->GetPropId() == xpDrawingStyle)
            return dynamic_cast<CDrawingStyleProp *>(property);
    }
    return nullptr;
}

/// Keeps the properties an enumeration hands over.
class CModelDrawingsDefaults final : public IXPropSink
{
public:
    bool analyze(XProperty *property) override
    {
        if (!property)
            return false;
        m_kept.emplace_back(property);
        return true;
    }
    std::vector<XPtr<XProperty>> &Kept() { return m_kept; }

private:
    std::vector<XPtr<XProperty>> m_kept;
};

/// The chart's engine object behind a drawn chart.
CChart *ModelDrawingsChartOf(CTessarin *chart)
{
    XChart *model = chart ? chart->GetXChart() : nullptr;
    return model ? CChart::Of(static_cast<XObj *>(model)) : nullptr;
}

} // namespace

bool CZTModel::InsertAuxLine(CXPropList *defaults, CTessarin *chart, CZTGroupBox *first,
                             CZTGroupBox *second, int firstSide, int secondSide, void *context)
{
    XChPosition *from = first ? first->GetRecord() : nullptr;
    XChPosition *to = second ? second->GetRecord() : nullptr;
    // A line joins the records the boxes show, in every chart that shows both.
    CRecord *fromRecord = CPosition::Of(from) ? CPosition::Of(from)->Record() : nullptr;
    CRecord *toRecord = CPosition::Of(to) ? CPosition::Of(to)->Record() : nullptr;
    CChart *owner = ModelDrawingsChartOf(chart);
    if (!owner || !fromRecord || !toRecord || fromRecord == toRecord ||
        !CChartEditStep::Editable(*this) ||
        !CChartEditStep::Owns(*this, static_cast<XObj *>(from)) ||
        !CChartEditStep::Owns(*this, static_cast<XObj *>(to)) ||
        !CChartEditStep::Owns(*this, static_cast<XObj *>(owner)))
        return false;
    CChartEditStep step(*this, nmChartStep::kInsertAuxLine, context);
    XPtr<XObj> line;
    if (!owner->NewAuxLine(&line) || !line || !step.Ok()) {
        step.Cancel();
        return false;
    }
    if (defaults && !defaults->IsEmpty())
        step.Apply(*defaults, line.Get(), context, 1);
    XPropAuto<CAuxLineStyleProp> ends(CAuxLineStyle::AllMembers);
    CDataUnknown *made = line->AsDataUnknown();
    if (!step.Ok() || !made || !made->GetProp(&ends, false)) {
        step.Cancel();
        return false;
    }
    ends.m_firstPosition = XPtr<XObj>(static_cast<XChAuxBox *>(fromRecord));
    ends.m_firstEnd = static_cast<std::uint8_t>(firstSide);
    ends.m_secondPosition = XPtr<XObj>(static_cast<XChAuxBox *>(toRecord));
    ends.m_secondEnd = static_cast<std::uint8_t>(secondSide);
    ends.m_lineMode = 0;
    ends.SetMembers(ends.GetMembers() | CAuxLineStyle::mFirstEnd | CAuxLineStyle::mFirstPosition |
                    CAuxLineStyle::mSecondEnd | CAuxLineStyle::mSecondPosition |
                    CAuxLineStyle::mLineMode);
    step.Apply(ends, line.Get(), context, 1);
    return step.Conclude();
}

bool CZTModel::InsertFloatingObject(CXPropList *defaults, XChSubChart *subChart, void *context,
                                    int childKind)
{
    CSubChart *own = CSubChart::Of(static_cast<XObj *>(subChart));
    CChart *owner = own ? own->OwnerChart() : nullptr;
    CDrawingStyleProp *style = defaults ? ModelDrawingsStyleOf(*defaults) : nullptr;
    if (!owner || !style || !CChartEditStep::Editable(*this) ||
        !CChartEditStep::Owns(*this, static_cast<XObj *>(subChart)))
        return false;
    SetLastFloatingObject(nullptr);
    CChartEditStep step(*this, nmChartStep::kInsertFloatingObject, context);
    XPtr<CDrawing> made;
    CChart::NewDrawing request;
    request.out = &made;
    request.binding = static_cast<XObj *>(subChart);
    request.type = static_cast<std::int16_t>(childKind);
    if (owner->AddDrawing(request) < 0 || !made || !step.Ok()) {
        step.Cancel();
        return false;
    }
    // The kind the tool makes, without the tool's binding: the drawing stays where it is made.
    const std::int32_t members = style->GetMembers();
    style->SetMembers((members | CDrawingStyle::mKind) & ~CDrawingStyle::mAnchor);
    XObj *drawing = ModelDrawingsObject(made.Get());
    step.Apply(*style, drawing, context, 3);
    if (step.Ok() && made->Type() == CDrawing::typeNone)
        step.Cancel();
    else
        step.Apply(*defaults, drawing, context, 3);
    style->SetMembers(members);
    if (!step.Conclude())
        return false;
    SetLastFloatingObject(drawing);
    return true;
}

bool CZTModel::InsertComment(CZTBox *box, CTessarin *chart, XPtr<XObj> *out)
{
    if (out)
        out->Release();
    XChPosition *position = box ? box->GetRecord() : nullptr;
    CChart *owner = ModelDrawingsChartOf(chart);
    if (!owner || !position || !CChartEditStep::Editable(*this) ||
        !CChartEditStep::Owns(*this, static_cast<XObj *>(position)) || PositionComment(position))
        return false;
    SetLastFloatingObject(nullptr);
    CChartEditStep step(*this, nmChartStep::kInsertComment);
    XPtr<CDrawing> made;
    CChart::NewDrawing request;
    request.out = &made;
    if (owner->AddDrawing(request) < 0 || !made || !step.Ok()) {
        step.Cancel();
        return false;
    }
    CModelDrawingsDefaults found;
    CChartDefaults(*owner).EnumDrawingDefaultProps(CDrawing::typeComment, &found, nullptr);
    CXPropList defaults;
    CDrawingStyleProp *style = nullptr;
    for (const XPtr<XProperty> &property : found.Kept()) {
        defaults.AddTail(property.Get());
        if (!style && property->GetPropId() == xpDrawingStyle)
            style = dynamic_cast<CDrawingStyleProp *>(property.Get());
    }
    XPropAuto<CDrawingStyleProp> ownStyle;
    if (!style) {
        style = &ownStyle;
        defaults.AddTail(style);
    }
    // Beside the box's comment mark, bound to the box at its right.
    const CDRect mark = box->Rects().GetCommentRect(nullptr);
    CDRect rect;
    rect.left = mark.left + 0.25;
    rect.top = mark.top + CZTFreeObj::GetTextMargin() - 0.625 + mark.Height() / 2;
    rect.right = rect.left + 1.5277777777777777;
    rect.bottom = rect.top + 1.25;
    const int horizontal = 2;
    const CDPoint offset = CZTFreeObj::GetObjOffsetSt(chart, CDrawing::bindBox,
                                                      static_cast<XObj *>(position), horizontal, 0);
    rect.OffsetRect(-offset.x, -offset.y);
    style->SetMembers(0xFF);
    style->m_kind = CDrawing::typeComment;
    style->m_options1 = horizontal;
    style->m_options2 = 0;
    style->m_anchorMode = CDrawing::bindBox;
    style->m_anchor = XPtr<XObj>(static_cast<XObj *>(position));
    style->m_rect = rect;
    XObj *drawing = ModelDrawingsObject(made.Get());
    step.Apply(defaults, drawing, nullptr, 6);
    QString author;
    if (XIFHolder *holder = GetProject()->GetHolder())
        if (XUserInfo *user = holder->getUserInfo())
            user->CurrentUser(author);
    if (step.Ok() && !author.isEmpty())
        made->SetCommentExtra(drawingUtf16(author));
    if (!step.Conclude())
        return false;
    SetLastFloatingObject(drawing);
    if (out)
        *out = XPtr<XObj>(drawing);
    return true;
}

} // namespace kvx
