#include "Corvalin/Project/AutoTempObj.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Project/Project.h"

namespace kvx {

CAutoTempObj::CAutoTempObj(XObj *object)
{
    XPtr<XChProject> project(static_cast<XObj *>(XGetProject(object)));
    if (!project)
        return;
    m_project = project;
    m_savedFlag = m_project->SetTemporaryWork(true);
    m_project->OpenStep(0, 0, true);
}

CAutoTempObj::~CAutoTempObj()
{
    deleteTemporary();
    if (m_project) {
        m_project->CloseStep(0, false);
        m_project->SetTemporaryWork(m_savedFlag);
    }
}

bool CAutoTempObj::SetTempObject(CDataUnknown *object)
{
    if (!m_project || !object || XGetProject(static_cast<XObject *>(object)) !=
                                     static_cast<XProject *>(m_project.Get()))
        return false;
    if (object == m_temporary.Get())
        return true;
    deleteTemporary();
    m_temporary = object;
    return true;
}

void CAutoTempObj::deleteTemporary()
{
    XPtr<CDataUnknown> temporary = std::move(m_temporary);
    if (!temporary || temporary->IsDeleted())
        return;
    if (auto *factory = temporary->GetDataFactory())
        factory->DeleteObject(temporary.Get());
    else
        CDataUnknown::Delete(temporary.Get());
}

} // namespace kvx
