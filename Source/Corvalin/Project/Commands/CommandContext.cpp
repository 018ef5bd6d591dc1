#include "Corvalin/Project/Commands/CommandContext.h"

#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"

namespace kvx {

CCommandContext::CCommandContext(CProject &project, const XCommand &command)
    : m_project(project)
    , m_command(command)
{}

const XVariant &CCommandContext::Value() const
{
    return m_command.m_value;
}

XObj *CCommandContext::Target() const
{
    return m_command.m_target.Get();
}

std::vector<XPtr<XObj>> CCommandContext::TargetsOf(XObj *target)
{
    std::vector<XPtr<XObj>> targets;
    if (!target)
        return targets;
    if (XIterator *iterator = target->AsIterator()) {
        iterator->xiRestart();
        XPtr<XObj> element;
        while (iterator->Next(element)) {
            if (element)
                targets.push_back(element);
        }
    } else {
        targets.emplace_back(target);
    }
    return targets;
}

bool CCommandContext::Failed() const
{
    return IsCommandError(m_project.GetResult());
}

void CCommandContext::Fail(EProjectResult code)
{
    m_project.SetResult(code, false);
}

CDataUnknown *CCommandContext::Own(XObj *object) const
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    if (!data || data->GetFactory() != static_cast<CDataHolder *>(&m_project))
        return nullptr;
    return data;
}

CDataUnknown *CCommandContext::FindChild(CDataUnknown *holder, int classId, int id)
{
    if (!holder)
        return nullptr;
    XPtr<XObj> found;
    if (!holder->FindChild(classId, id, &found) || !found)
        return nullptr;
    return found->AsDataUnknown();
}

XObj *CCommandContext::HierarchyOf(XChPosition *position, XPtr<XObj> &holder)
{
    holder.Release();
    if (position)
        position->GetHierarchy(&holder);
    return holder.Get();
}

void CCommandContext::OpenStep()
{
    m_project.OpenStep(0, 0, true);
}

void CCommandContext::CloseStep()
{
    m_closeCode = m_project.CloseStep(0, false);
}

} // namespace kvx
