#include "Widgora/PropInfo/XPropInfo.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/PropAgent.h"
#include "Widgora/PropInfo/XPropCtgr.h"
#include "Widgora/PropList/StdPropList.h"

#include <utility>

namespace kvx {
namespace {

CXPropInfo *g_globalPropInfo = nullptr;

/// Takes the agent's properties into a list, added or stored.
class CPropInfoListFiller final : public IXPropSink
{
public:
    CPropInfoListFiller(CStdPropList &list, bool add)
        : m_list(list)
        , m_add(add)
    {}
    bool analyze(XProperty *property) override
    {
        if (!property)
            return false;
        if (m_add)
            return m_list.AddProperty(property);
        m_list.StoreProperty(property);
        return true;
    }

private:
    CStdPropList &m_list;
    bool m_add;
};

} // namespace

CXPropInfo *CXPropInfo::createGlobalPropInfo()
{
    if (!g_globalPropInfo)
        g_globalPropInfo = new CXPropInfo;
    return g_globalPropInfo;
}

void CXPropInfo::releaseGlobalPropInfo()
{
    delete g_globalPropInfo;
    g_globalPropInfo = nullptr;
}

CXPropInfo *CXPropInfo::getGlobalPropInfo()
{
    return g_globalPropInfo;
}

CXPropInfo::CXPropInfo() = default;

CXPropInfo::~CXPropInfo()
{
    if (IXPropAgent *agent = std::exchange(m_pAgent, nullptr))
        agent->Release();
}

void CXPropInfo::setPropAgent(IXPropAgent *agent)
{
    if ((m_pAgent && m_pAgent->IsBusy()) || (agent && agent->IsBusy()) || agent == m_pAgent)
        return;
    if (agent)
        agent->AddRef();
    if (IXPropAgent *former = std::exchange(m_pAgent, agent))
        former->Release();
}

void CXPropInfo::releasePropAgent(IXPropAgent *agent)
{
    if (!agent || agent != m_pAgent)
        return;
    m_pAgent = nullptr;
    agent->Release();
}

std::unique_ptr<CStdPropList> CXPropInfo::createStdPropList(IXPropSelector *selector, bool add,
                                                            const CStdPropList *base)
{
    auto list = std::make_unique<CStdPropList>(getPropEvent());
    if (m_pAgent) {
        CPropInfoListFiller filler(*list, add);
        m_pAgent->EnumProps(&filler, selector);
    }
    if (base)
        list->CompleteFrom(*base);
    return list;
}

std::optional<CXTextSink> CXPropInfo::getText() const
{
    if (!m_pAgent)
        return std::nullopt;
    return CXTextSink(m_pAgent);
}

bool CXPropInfo::ApplyPropList(CStdPropList *list)
{
    return m_pAgent && list && m_pAgent->SetStdPropList(list);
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
