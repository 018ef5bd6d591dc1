#include "Corvalin/SubCharts/OwnerChangeBatch.h"

#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChFieldDef.h"

#include <algorithm>

namespace kvx {

COwnerChangeBatch::COwnerChangeBatch(CProjectServices &project) : m_project(project)
{
    m_before = m_project.ExchangeOwnerChangeBatch(this);
}

COwnerChangeBatch::~COwnerChangeBatch()
{
    Flush();
    m_project.ExchangeOwnerChangeBatch(m_before);
}

void COwnerChangeBatch::Admit(XChFieldDef *fieldDef)
{
    if (fieldDef)
        m_admitted.push_back(static_cast<XObj *>(fieldDef));
}

bool COwnerChangeBatch::Admits(XObj *fieldDef) const
{
    return fieldDef &&
           std::find(m_admitted.begin(), m_admitted.end(), fieldDef) != m_admitted.end();
}

void COwnerChangeBatch::Keep(CSubChart &subChart, XObj *fieldDef, int newOwner, int oldOwner)
{
    CDataUnknown *holder = &subChart;
    auto at = std::find_if(m_kept.begin(), m_kept.end(),
                           [holder](const auto &kept) { return kept.first.Get() == holder; });
    if (at == m_kept.end()) {
        m_kept.emplace_back(XPtr<CDataUnknown>(holder), std::vector<COwnerChangeNotice>());
        at = m_kept.end() - 1;
    }
    at->second.push_back({XPtr<XObj>(fieldDef), newOwner, oldOwner});
}

void COwnerChangeBatch::Flush()
{
    auto kept = std::move(m_kept);
    m_kept.clear();
    for (const auto &[holder, notices] : kept) {
        if (auto *subChart = dynamic_cast<CSubChart *>(holder.Get()))
            subChart->TakeOwnerChanges(notices);
    }
}

} // namespace kvx
