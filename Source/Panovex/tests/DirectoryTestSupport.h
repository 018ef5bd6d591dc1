#pragma once
// What the directory grid's, the Directory panel's and the Find by Photo panel's tests share:
// the profile tests' designed organisation in an active chart view, a directory of its
// fields made through the engine, and a directory editing that carries its changes out with
// the engine's own commands while it records what the panel asked.

#include "Corvalin/Persons/Index.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/Persons/IndexItem.h"
#include "Corvalin/Styles/IndexStyles.h"
#include "Panovex/Panels/IDirectoryEdit.h"
#include "ProfilePanelTestSupport.h"
#include "Smorvale/Model/XChIndex.h"

#include <memory>
#include <vector>

namespace kvx::test::directory_support {

using profile_support::PersonOf;

/// The directory editing of the tests: each change is the engine's command; the asks are kept.
class CEngineDirectoryEdit final : public IDirectoryEdit
{
public:
    explicit CEngineDirectoryEdit(CProject &project)
        : m_project(project)
    {}
    bool NewPerson(XChScenario *scenario, XPtr<XChPerson> *out) override
    {
        ++newPersons;
        return scenario && scenario->CreatePerson(out) >= 0 && out && *out;
    }
    bool PlacePerson(XChPerson *person, XChPosition *position) override
    {
        CPosition *box = CPosition::Of(position);
        if (!box || !box->Record() || PersonOf(box))
            return false;
        XVariant value;
        value.SetObject(static_cast<XObj *>(person));
        return m_project.ExecuteCommand(XCommand(static_cast<XObj *>(box->Record()), value)) == 0;
    }
    bool SetIndexColumnWidth(XChIndexItem *item, int points) override
    {
        widths.push_back(points);
        XPropAuto<CIndexItemStyleProp> width(CIndexItemStyle::mColumnWidth);
        width.m_columnWidth = points;
        return m_project.ExecuteCommand(XCommand(static_cast<XObj *>(item), &width)) == 0;
    }

    int newPersons = 0;
    std::vector<int> widths;

private:
    CProject &m_project;
};

/// The person editing of the directory's tests: changes recorded (and answered) by the
/// profile tests' recorder, deletions kept here and carried out by nobody.
class CRecordingDeletes final : public IPersonEdit
{
public:
    explicit CRecordingDeletes(profile_support::CRecordingPersonEdit &changes)
        : m_changes(changes)
    {}
    bool ChangePerson(XChPerson *person, int fieldId, const XVariant &value) override
    {
        return m_changes.ChangePerson(person, fieldId, value);
    }
    bool DeletePersons(const std::vector<XChPerson *> &persons, void *, bool orphans) override
    {
        deletions.push_back({persons, orphans});
        return true;
    }

    struct SDeletion
    {
        std::vector<XChPerson *> persons;
        bool orphans;
    };
    std::vector<SDeletion> deletions;

private:
    profile_support::CRecordingPersonEdit &m_changes;
};

/// The profile tests' chart with a directory of `fields` (the generator's field numbers; all
/// of them for none) and the directory editing registered.
struct CDirectoryChart : profile_support::CProfileChart
{
    explicit CDirectoryChart(int boxes = 12)
        : CProfileChart(boxes)
        , directoryEdit(*project)
        , persons(personEdit)
    {
        app.Services().Register<IDirectoryEdit>(&directoryEdit);
        app.Services().Unregister<IPersonEdit>(&personEdit);
        app.Services().Register<IPersonEdit>(&persons);
    }
    ~CDirectoryChart()
    {
        app.Services().Unregister<IDirectoryEdit>(&directoryEdit);
        app.Services().Unregister<IPersonEdit>(&persons);
        app.Services().Register<IPersonEdit>(&personEdit);
    }

    XPtr<XChIndex> NewDirectory(std::vector<int> fields = {})
    {
        if (fields.empty())
            for (std::size_t at = 0; at < generator->Fields().Fields().size(); ++at)
                fields.push_back(int(at));
        XPtr<XChIndex> made;
        if (project->NewIndex(&made) < 0 || !made)
            return {};
        for (int field : fields) {
            XPtr<XChIndexItem> item;
            made->AddField(&item, Field(field)->CDataTNamed::GetId(), nullptr);
        }
        return made;
    }
    /// Makes `box` name the person of `other` (or nobody) as the engine's command does.
    bool SetBoxPerson(CPosition *box, XChPerson *person)
    {
        XVariant value;
        if (person)
            value.SetObject(static_cast<XObj *>(person));
        return project->ExecuteCommand(XCommand(static_cast<XObj *>(box->Record()), value)) == 0;
    }
    XChScenario *Scenario() const
    {
        return dynamic_cast<XChScenario *>(generator->Scenario());
    }
    XChart *Chart() const
    {
        return dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
    }

    CEngineDirectoryEdit directoryEdit;
    CRecordingDeletes persons;
};

} // namespace kvx::test::directory_support
