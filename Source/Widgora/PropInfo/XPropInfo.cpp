#include "Widgora/PropInfo/XPropInfo.h"

#include "Widgora/PropInfo/XPCText.h"

#include "Corvalin/Model/PropAgent.h"
#include "TessarinEdit/View/SelectionChange.h"
#include "Widgora/PropInfo/XPropCtgr.h"
#include "Widgora/PropInfo/XPropStdRows.h"
#include "Widgora/PropList/StdPropList.h"

#include <utility>

namespace kvx {
namespace {

CXPropInfo *g_globalPropInfo = nullptr;
IXPropSheetCallBack *g_globalPropSheetCallBack = nullptr;

/// What an analysis asks the agent for: the kinds the catalogue has a category of (and, with
/// the catalogue's own selector, only those it names), so that the agent fills no property the
/// catalogue would drop.
class CCategoryKinds final : public IXPropSelector, public CObj
{
public:
    CCategoryKinds(const CXPropInfo &info, IXPropSelector *narrower)
        : m_info(info)
        , m_narrower(narrower)
    {
        for (int kind = 0; kind < propKindCount; ++kind)
            if (hasPropId(static_cast<EXProperty>(kind)))
                m_kinds.push_back(static_cast<EXProperty>(kind));
    }
    int getPropIds(const EXProperty *&ids) override
    {
        ids = m_kinds.data();
        return int(m_kinds.size());
    }
    bool hasPropId(EXProperty id) override
    {
        return m_info.getCtgr(id) && (!m_narrower || m_narrower->hasPropId(id));
    }
    bool preAnalyze(XProperty *property) override
    {
        return !m_narrower || m_narrower->preAnalyze(property);
    }

private:
    const CXPropInfo &m_info;
    IXPropSelector *m_narrower;
    std::vector<EXProperty> m_kinds;
};

} // namespace

CXPropInfo *CXPropInfo::createGlobalPropInfo(XChartApp *app)
{
    if (!g_globalPropInfo)
        g_globalPropInfo = new CXPropInfo;
    if (app && !g_globalPropInfo->AttachedApp())
        g_globalPropInfo->Attach(app, false);
    return g_globalPropInfo;
}

void CXPropInfo::releaseGlobalPropInfo()
{
    CXPropInfo *global = std::exchange(g_globalPropInfo, nullptr);
    if (!global)
        return;
    global->Detach();
    delete global;
}

CXPropInfo *CXPropInfo::getGlobalPropInfo()
{
    return g_globalPropInfo;
}

IXPropSheetCallBack *CXPropInfo::getGlobalPropSheetCallBack()
{
    return g_globalPropSheetCallBack;
}

void CXPropInfo::setGlobalPropSheetCallBack(IXPropSheetCallBack *callBack)
{
    g_globalPropSheetCallBack = callBack;
}

CXPropInfo::CXPropInfo(EBuild build)
{
    if (build == withStdRows)
        CXPropStdRows::Build(*this);
}

CXPropInfo::~CXPropInfo()
{
    if (IXPropAgent *agent = std::exchange(m_pAgent, nullptr))
        agent->Release();
    if (IXPropSelector *selector = std::exchange(m_pPropSelector, nullptr))
        selector->Release();
    m_rows.clear();
    m_ctgrMap.clear();
    while (!m_ctgrs.empty())
        m_ctgrs.pop_back();
    while (!m_attrs.empty())
        m_attrs.pop_back();
    Detach();
}

void CXPropInfo::setPropAgent(IXPropAgent *agent)
{
    if ((m_pAgent && m_pAgent->IsBusy()) || (agent && agent->IsBusy()))
        return;
    if (agent != m_pAgent) {
        if (agent)
            agent->AddRef();
        if (IXPropAgent *former = std::exchange(m_pAgent, agent))
            former->Release();
    }
    refreshAnalyzer();
}

void CXPropInfo::releasePropAgent(IXPropAgent *agent)
{
    if (!agent || agent != m_pAgent)
        return;
    // The agent that goes is let go even while busy: a tool being dropped is never kept.
    m_pAgent = nullptr;
    agent->Release();
    refreshAnalyzer();
}

void CXPropInfo::setPropSelector(IXPropSelector *selector)
{
    if (selector != m_pPropSelector) {
        if (selector)
            selector->AddRef();
        if (IXPropSelector *former = std::exchange(m_pPropSelector, selector))
            former->Release();
    }
    refreshAnalyzer();
}

void CXPropInfo::prepareAnalyzer()
{
    for (const std::unique_ptr<CXPropCtgr> &ctgr : m_ctgrs)
        ctgr->setPassive(true);
}

bool CXPropInfo::analyze(XProperty *property)
{
    CXPropCtgr *ctgr = property ? getCtgr(property->GetPropId()) : nullptr;
    XProperty *held = ctgr ? ctgr->getXProperty() : nullptr;
    if (!held)
        return false;
    if (ctgr->isPassiveCategory()) {
        if (!held->CopyFrom(*property))
            return false;
        ctgr->setPassive(false);
        return true;
    }
    return held->Intersect(*property);
}

void CXPropInfo::refreshAnalyzer()
{
    prepareAnalyzer();
    if (m_pAgent) {
        XPtr<CCategoryKinds> kinds(new CCategoryKinds(*this, m_pPropSelector));
        m_pAgent->EnumProps(getPropAnalyzer(), kinds.Get());
    }
    for (const std::unique_ptr<CXPropCtgr> &ctgr : m_ctgrs)
        if (!ctgr->isPassiveCategory())
            ctgr->doExchange(true);
}

bool CXPropInfo::doSetXProp(XProperty *property, long members)
{
    if (!m_pAgent || !property || members == 0)
        return false;
    XPtr<XProperty> edit;
    if (!property->Duplicate(&edit) || !edit)
        return false;
    edit->SetMembers(static_cast<std::int32_t>(members));
    return m_pAgent->SetXProp(edit.Get());
}

std::unique_ptr<CStdPropList> CXPropInfo::createStdPropList(IXPropSelector *selector, bool copy,
                                                            const CStdPropList *base)
{
    auto list = std::make_unique<CStdPropList>(getPropEvent());
    // The map is ordered by kind: the properties go in in ascending kind.
    for (const auto &[kind, ctgr] : m_ctgrMap) {
        XProperty *held = ctgr->getXProperty();
        if (ctgr->isPassiveCategory() || !held || (selector && selector->hasPropId(kind)))
            continue;
        if (!copy) {
            list->AddProperty(held);
            continue;
        }
        XPtr<XProperty> duplicate;
        if (held->Duplicate(&duplicate) && duplicate)
            list->AddProperty(duplicate.Get());
    }
    if (base) {
        CStdPropList walk(*base);
        XPtr<XObj> next;
        for (walk.Reset(); walk.Next(next);) {
            XProperty *property = next ? next->AsProperty() : nullptr;
            XPtr<XProperty> duplicate;
            if (property && property->Duplicate(&duplicate) && duplicate)
                list->AddProperty(duplicate.Get());
        }
    }
    list->Reset();
    return list;
}

bool CXPropInfo::onApply(CStdPropList *list)
{
    if (!m_pAgent)
        return false;
    if (list)
        return m_pAgent->SetStdPropList(list);
    std::unique_ptr<CStdPropList> all = createStdPropList(nullptr, false, nullptr);
    return m_pAgent->SetStdPropList(all.get());
}

CXPropAttr *CXPropInfo::sinkRow(EXProperty kind, int position) const
{
    CXPropCtgr *ctgr = getCtgr(kind);
    if (!ctgr || ctgr->isPassiveCategory())
        return nullptr;
    int first = -1, last = -1;
    if (!ctgr->getChildRows(first, last) || first + position - 1 > last)
        return nullptr;
    CXPropAttr *attr = getRow(first + position - 1);
    return attr && attr->isEditable() ? attr : nullptr;
}

std::optional<CXTextSink> CXPropInfo::getText() const
{
    CXPropCtgr *text = getTextCtgr();
    if (!m_pAgent || !text || text->isPassiveCategory())
        return std::nullopt;
    return CXTextSink(m_pAgent);
}

CXPCText *CXPropInfo::getTextRows() const
{
    auto *text = dynamic_cast<CXPCText *>(getTextCtgr());
    return text && !text->isPassiveCategory() ? text : nullptr;
}

std::optional<CXTextSink> CXPropInfo::getTextColor() const
{
    if (!sinkRow(xpTextStyle, CXPropStdRows::kTextColorPosition))
        return std::nullopt;
    return getText();
}

QStringList CXPropInfo::activeCategoryNames() const
{
    QStringList names;
    for (const CXPropAttr *row : m_rows) {
        const auto *ctgr = dynamic_cast<const CXPropCtgr *>(row);
        if (ctgr && ctgr->getPropInfo() == this && !ctgr->isPassiveCategory())
            names << CXPropStdRows::KindName(ctgr->getKind());
    }
    return names;
}

void CXPropInfo::OnSelectionChanged(ISelectionChange *change, CZTView *)
{
    if (!isGlobal() || !change)
        return;
    if (IXPropAgent *agent = change->getPropAgent())
        setPropAgent(agent);
}

void CXPropInfo::OnItemsChanged(XUpdator *)
{
    if (isGlobal() && m_pAgent)
        refreshAnalyzer();
}

void CXPropInfo::OnDocumentClosed(XProject *)
{
    // The agent goes even while busy: the values it handed over may belong to the project
    // that closed.
    if (isGlobal())
        releasePropAgent(m_pAgent);
}

CXPropAttr &CXPropInfo::keepAttr(std::unique_ptr<CXPropAttr> attr)
{
    m_attrs.push_back(std::move(attr));
    return *m_attrs.back();
}

CXPropCtgr *CXPropInfo::addCtgr(std::unique_ptr<CXPropCtgr> ctgr)
{
    if (!ctgr || !ctgr->getXProperty() || ctgr->getPropInfo())
        return nullptr;
    const EXProperty kind = ctgr->getKind();
    if (m_ctgrMap.count(kind))
        return nullptr;
    CXPropCtgr *added = ctgr.get();
    m_ctgrs.push_back(std::move(ctgr));
    m_ctgrMap[kind] = added;
    added->m_pPropInfo = this;
    added->m_bPassive = true;
    added->m_nItsRow = addRow(added);
    return added;
}

int CXPropInfo::addRow(CXPropAttr *attr)
{
    m_rows.push_back(attr);
    return getRowCount();
}

CXPropCtgr *CXPropInfo::getCtgr(EXProperty kind) const
{
    const auto found = m_ctgrMap.find(kind);
    return found == m_ctgrMap.end() ? nullptr : found->second;
}

CXPropCtgr *CXPropInfo::searchCtgr(CFnInfo &info) const
{
    info.m_pResult = nullptr;
    const int count = getRowCount();
    for (int at = 0; at < count; ++at) {
        const int row = info.m_bFromFirst ? at + 1 : count - at;
        auto *ctgr = dynamic_cast<CXPropCtgr *>(getRow(row));
        if (!ctgr || ctgr->getItsRow() != row)
            continue;
        if (info.m_fnIter)
            info.m_fnIter(ctgr, info.m_pData);
        if (info.m_fnCond && info.m_fnCond(ctgr, info.m_pData)) {
            info.m_pResult = ctgr;
            break;
        }
    }
    return info.m_pResult;
}

} // namespace kvx
