#include "ZentrelClient/Model/FieldAssigner.h"

#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProject.h"

namespace kvx {

CFieldAssigner::CFieldAssigner(XProject *target, XProject *source, int mode)
    : m_target(target)
    , m_source(source)
    , m_mode(mode)
{}

int CFieldAssigner::sameField(int sourceId) const
{
    if (!m_target || !m_source || sourceId < 0)
        return -1;
    XChFieldDef *definition = nullptr;
    if (!m_target->GetFieldDef(sourceId, &definition) || !definition)
        return -1;
    definition->Release();
    return sourceId;
}

int CFieldAssigner::SrcToDst(int sourceId) const
{
    if (auto found = m_assigned.find(sourceId); found != m_assigned.end())
        return found->second;
    return sameField(sourceId);
}

int CFieldAssigner::DstToSrc(int targetId) const
{
    if (targetId < 0)
        return -1;
    for (const auto &[source, target] : m_assigned)
        if (target == targetId)
            return source;
    // A target field is its own source's only while no assignment gave that source away.
    if (m_assigned.contains(targetId))
        return -1;
    return sameField(targetId);
}

void CFieldAssigner::Assign(int sourceId, int targetId)
{
    m_assigned[sourceId] = targetId < 0 ? -1 : targetId;
}

} // namespace kvx
