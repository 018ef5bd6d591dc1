#include "ZentrelClient/Controllers/NewController.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/AutoObj.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "TessarinEdit/Tools/ToolDefaults.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTModel.h"

namespace kvx {

/// The tool as the selector the chart's defaults pass through on their way to its list.
class CNewController::CSelector final : public IXPropSelector, public CAutoObj
{
public:
    explicit CSelector(CNewController &tool)
        : m_tool(tool)
    {}
    int getPropIds(const EXProperty *&ids) override
    {
        const int *own = nullptr;
        const int count = m_tool.GetPropIds(&own);
        ids = reinterpret_cast<const EXProperty *>(own);
        return count;
    }
    bool hasPropId(EXProperty id) override
    {
        const int *ids = nullptr;
        const int count = m_tool.GetPropIds(&ids);
        for (int at = 0; at < count; ++at)
            if (ids[at] == id)
                return true;
        return false;
    }
    bool preAnalyze(XProperty *property) override { return m_tool.PreAnalyze(property); }

private:
    CNewController &m_tool;
};

namespace {

/// Takes nothing: the defaults reach the tool through its selector alone.
class CNewControllerNoSink final : public IXPropSink
{
public:
    bool analyze(XProperty *) override { return true; }
};

} // namespace

CNewController::CNewController()
    : m_selector(std::make_unique<CSelector>(*this))
{}

CNewController::~CNewController()
{
    m_props.Clear();
}

bool CNewController::FillProperty(bool, XProperty *property)
{
    if (!property)
        return false;
    if (XProperty *held = m_props.Find(property->GetPropId()))
        return property->CopyFrom(*held);
    property->SetMembers(0);
    return false;
}

void CNewController::LoadDefaults(IXPropSink *)
{
}

int CNewController::GetPropIds(const int **ids) const
{
    if (ids)
        *ids = nullptr;
    return 0;
}

bool CNewController::PreAnalyze(XProperty *property)
{
    if (!property)
        return false;
    if (!m_props.Find(property->GetPropId()))
        m_props.AddProperty(property);
    return true;
}

bool CNewController::ApplyProp(XProperty *property)
{
    if (!property || IsAgentLocked())
        return false;
    XProperty *held = m_props.Find(property->GetPropId());
    if (!held)
        return false;
    // The applied members replace the held ones; the held members the sheet left alone stay.
    XPtr<XProperty> merged;
    XProperty *copy = nullptr;
    if (!property->Duplicate(&copy) || !copy)
        return false;
    merged.Attach(copy);
    merged->CompleteFrom(*held, held->GetMembers() & ~property->GetMembers());
    m_props.StoreProperty(merged.Get());
    return true;
}

bool CNewController::ApplyPropList(CStdPropList *list)
{
    if (!list)
        return false;
    bool applied = false;
    list->xiRestart();
    for (XObj *each = nullptr; list->xiGetNext(&each) && each;) {
        XPtr<XObj> held;
        held.Attach(each);
        if (auto *property = dynamic_cast<XProperty *>(each))
            applied = ApplyProp(property) || applied;
    }
    return applied;
}

void CNewController::EnsureDefaults()
{
    if (!m_bLoadDefaults)
        return;
    CNewControllerNoSink none;
    LoadDefaults(&none);
    m_bLoadDefaults = false;
}

IXPropSelector *CNewController::Selector() const
{
    return m_selector.get();
}

void CNewController::FillList(CXPropList &out) const
{
    CStdPropList walk(m_props);
    walk.xiRestart();
    for (XObj *each = nullptr; walk.xiGetNext(&each) && each;) {
        XPtr<XObj> held;
        held.Attach(each);
        if (auto *property = dynamic_cast<XProperty *>(each))
            out.AddTail(m_props.Find(property->GetPropId()));
    }
}

void CNewController::EnumProps(IXPropSink *sink, IXPropSelector *selector)
{
    if (!sink || !IsChartEditable())
        return;
    if (m_bLoadDefaults) {
        LoadDefaults(sink);
        m_bLoadDefaults = false;
        return;
    }
    const int *ids = nullptr;
    const int count = GetPropIds(&ids);
    for (int at = 0; at < count; ++at) {
        const auto id = EXProperty(ids[at]);
        if (selector && !selector->hasPropId(id))
            continue;
        XProperty *made = nullptr;
        if (!XCreateProp(&made, id) || !made)
            continue;
        XPtr<XProperty> property;
        property.Attach(made);
        FillProperty(false, property.Get());
        if (selector && !selector->preAnalyze(property.Get()))
            continue;
        sink->analyze(property.Get());
    }
}

bool CNewController::SelectNewObject(bool notify)
{
    CZTModel *model = GetModel();
    CZentrelViewBase *view = GetView();
    IElementHost *chart = GetChart();
    auto *made = model ? static_cast<XObj *>(model->GetLastFloatingObject()) : nullptr;
    CZTElement *element = view && chart && made ? CChartFinder(*chart).Find(made, false) : nullptr;
    if (!element)
        return false;
    view->SetActiveElement(element, true, notify, true, true);
    return true;
}

CDRect CNewController::ToChart(const zt::platform::Rect &rect) const
{
    CDRect out(rect);
    DPtoABS(out);
    return out;
}

zt::platform::Rect CNewController::ToDevice(const CDRect &rect) const
{
    CDRect device = rect;
    ABStoDP(device);
    return {int(device.left + 0.5), int(device.top + 0.5), int(device.right + 0.5),
            int(device.bottom + 0.5)};
}

void CNewController::ShowCursor(const SCursor &cursor)
{
    m_lastCursor = cursor;
    SetCursor(cursor);
}

bool CNewController::SetCursorForHotSpot(QPoint point, bool withExpand)
{
    CHitTestInfo hit;
    if (!HitTest(point, hit) || !hit.GetHitElement())
        return false;
    const int code = hit.GetHitType();
    const bool hotSpot = code == 19 || code == 20 || code == 25 ||
                         (withExpand && (code == 17 || code == 18));
    SCursor cursor;
    if (!hotSpot || !HitCursorFor(code, cursor))
        return false;
    ShowCursor(cursor);
    return true;
}

bool CNewController::CanCreate()
{
    return GetModel() && GetView() && IsChartEditable() && !IsReadOnly();
}

} // namespace kvx
