#include "Corvalin/Copy/PropCopier.h"

#include "Corvalin/Copy/PropCopyCheck.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XProped.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

CPropCopier::CPropCopier(IXPropSelector *selector, IXFieldAssigner *assigner)
    : m_assigner(assigner)
    , m_selector(selector)
{}

CPropCopier::CPropCopier(const CPropCopier &other)
    : XObj(other)
    , IXPropSelector(other)
    , CObj(other)
    , m_assigner(other.m_assigner)
    , m_selector(other.m_selector)
    , m_destination(other.m_destination)
    , m_sourceProject(other.m_sourceProject)
{}

CPropCopier &CPropCopier::operator=(const CPropCopier &other)
{
    m_assigner = other.m_assigner;
    m_selector = other.m_selector;
    m_destination = other.m_destination;
    m_sourceProject = other.m_sourceProject;
    return *this;
}

CPropCopier::~CPropCopier() = default;

void CPropCopier::propcpy(XObj *dest, XObj *src, IXPropFilter *filter)
{
    if (!src)
        return;
    if (!m_sourceProject)
        m_sourceProject = XGetProject(src);
    m_destination = dest;
    auto *proped = dynamic_cast<XProped *>(src);
    if (!proped)
        return;
    // Every property is its own command; together they are one step of the destination.
    CDoingScope step(model_services::ChartProjectOf(dest));
    proped->EnumProps(false, nullptr, this, filter);
}

void CPropCopier::fullcpy(XObj *dest, XObj *src)
{
    CDoingScope step(model_services::ChartProjectOf(dest));
    propcpy(dest, src, nullptr);
    auto *object = dynamic_cast<XObject *>(src);
    XProject *project = XGetProject(dest);
    if (!object || !project)
        return;
    XVariant value;
    if (object->GetValueWatched(value))
        project->ExecuteCommand(XCommand(dest, value));
}

int CPropCopier::getPropIds(const EXProperty *&ids)
{
    if (m_selector)
        return m_selector->getPropIds(ids);
    ids = nullptr;
    auto *proped = dynamic_cast<XProped *>(m_destination);
    if (!proped)
        return 0;
    const int *kinds = nullptr;
    const int count = proped->GetPropIds(&kinds);
    if (count <= 0 || !kinds)
        return 0;
    m_destinationKinds.clear();
    for (int at = 0; at < count; ++at)
        m_destinationKinds.push_back(static_cast<EXProperty>(kinds[at]));
    ids = m_destinationKinds.data();
    return count;
}

bool CPropCopier::hasPropId(EXProperty id)
{
    return m_selector ? m_selector->hasPropId(id) : true;
}

bool CPropCopier::preAnalyze(XProperty *property)
{
    if (!property)
        return false;
    if (m_selector && !m_selector->preAnalyze(property))
        return false;
    XProject *destinationProject = XGetProject(m_destination);
    if (!destinationProject)
        return false;
    CPropCopyCheck(m_destination, destinationProject, m_sourceProject, m_assigner)
        .Adjust(*property);
    // A property with nothing left to say changes nothing: no empty step is made for it.
    if (property->GetMembers() != 0)
        destinationProject->ExecuteCommand(XCommand(m_destination, property));
    return true;
}

} // namespace kvx
