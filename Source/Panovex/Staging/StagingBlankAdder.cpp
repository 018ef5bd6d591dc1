#include "Panovex/Staging/StagingBlankAdder.h"

#include "Panovex/Staging/StagingWrites.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

namespace kvx::SAWrap::Utils {

StagingAreaBlankAdderBase::StagingAreaBlankAdderBase(XChPerson *person,
                                                     XPtr<XChStagingAreaItem> *destination)
    : m_destination(destination ? destination : &m_own)
    , m_person(person)
{}

bool StagingAreaBlankAdderBase::Add()
{
    XProject *project = PlaceProject();
    if (!project)
        return false;
    XPtr<XChPerson> person = m_person;
    bool made = false;
    bool ok = true;
    if (!person) {
        // A new person of the project's only scenario.
        XPtr<XIterator> scenarios;
        if (auto *chartProject = dynamic_cast<XChProject *>(project))
            chartProject->GetScenarios(&scenarios);
        XPtr<XObj> first;
        XPtr<XChScenario> scenario;
        if (scenarios && scenarios->Next(first))
            scenario = XPtr<XChScenario>(first.Get());
        made = NewPerson(scenario.Get(), &person);
        ok = made && scenarios->xiGetSize() <= 1;
    }
    XPtr<XChStagingAreaItem> item;
    if (ok)
        ok = CreateBlank(&item) && item;
    if (ok) {
        *m_destination = item;
        Execute(project, XCommand(static_cast<XObj *>(item.Get()), PersonAsValue(person.Get())));
        XPtr<XChPerson> held;
        ok = item->GetPerson(&held) && held.Get() == person.Get();
    }
    if (ok)
        return true;
    // Nothing half made stays: the new item and a person made here go again.
    if (item)
        Execute(project, XCommand(static_cast<XObj *>(item.Get())));
    if (made && person)
        Execute(project, XCommand(static_cast<XObj *>(person.Get())));
    m_destination->Release();
    return false;
}

StagingAreaItemBlankAdder::StagingAreaItemBlankAdder(XChStagingAreaItem *parent,
                                                     XChPerson *person,
                                                     XPtr<XChStagingAreaItem> *destination)
    : StagingAreaBlankAdderBase(person, destination)
    , m_parent(parent)
{}

XProject *StagingAreaItemBlankAdder::PlaceProject()
{
    return ProjectOf(static_cast<XObj *>(m_parent.Get()));
}

bool StagingAreaItemBlankAdder::CreateBlank(XPtr<XChStagingAreaItem> *out)
{
    return m_parent && m_parent->CreateItem(out) != -1 && *out;
}

StagingAreaRootBlankAdder::StagingAreaRootBlankAdder(XChHierarchy *hierarchy, XChPerson *person,
                                                     XPtr<XChStagingAreaItem> *destination)
    : StagingAreaBlankAdderBase(person, destination)
    , m_hierarchy(hierarchy)
{}

XProject *StagingAreaRootBlankAdder::PlaceProject()
{
    return ProjectOf(static_cast<XObj *>(m_hierarchy));
}

bool StagingAreaRootBlankAdder::CreateBlank(XPtr<XChStagingAreaItem> *out)
{
    XPtr<XObj> made;
    if (!m_hierarchy || m_hierarchy->CreateStagingItem(&made) == -1 || !made)
        return false;
    *out = XPtr<XChStagingAreaItem>(made.Get());
    return bool(*out);
}

} // namespace kvx::SAWrap::Utils
