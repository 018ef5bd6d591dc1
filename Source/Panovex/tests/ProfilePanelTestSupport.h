#pragma once
// What the profile grid's and panel's tests share (the engine's project through the view
// tests' support): a generated organisation in the new chart's design shown by a chart view
// that is the application's active one, a profile of its fields made through the engine, and
// a person editing that records what the panel asks.

#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/ProfileItemStyle.h"
#include "ExtViewTestSupport.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Panels/IPersonEdit.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"

#include <memory>
#include <vector>

namespace kvx::test::profile_support {

class CProfileTestApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
    CZTView *getActiveZTView() override { return active; }
    IChartView *GetActiveZTView() override { return active; }
    /// The application-services object's own kind (2) unless a test says otherwise.
    int GetHostKind() const override { return hostKind; }
    CZTView *active = nullptr;
    int hostKind = 2;
};

/// The person editing of the panel's tests: every change asked, answered `answer`.
class CRecordingPersonEdit final : public IPersonEdit
{
public:
    struct SCall
    {
        XChPerson *person;
        int fieldId;
        XVariant value;
    };
    bool ChangePerson(XChPerson *person, int fieldId, const XVariant &value) override
    {
        calls.push_back({person, fieldId, value});
        return answer;
    }
    bool DeletePersons(const std::vector<XChPerson *> &, void *, bool) override { return false; }

    std::vector<SCall> calls;
    bool answer = true;
};

/// The person of `box`; null for a box of none.
inline XChPerson *PersonOf(CPosition *box)
{
    XPtr<XChPerson> person;
    return box && box->Record() && box->Record()->GetPerson(&person) ? person.Get() : nullptr;
}

/// A designed organisation of `boxes` boxes in a view the application shows as its active one.
struct CProfileChart
{
    CProfileTestApp app;
    CRecordingPersonEdit personEdit;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    XPtr<XChSubChart> top;
    std::unique_ptr<CZTView> view;

    /// `personEditing`: the application offers its person editing (a reading host does not).
    explicit CProfileChart(int boxes = 8, bool personEditing = true)
        : m_personEditing(personEditing)
    {
        if (m_personEditing)
            app.Services().Register<IPersonEdit>(&personEdit);
        project = CProject::MakeProject(&app);
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, boxes);
        generator->SetDesign(COrgGenerator::EDesign::Default);
        if (generator->Build() != COrgGenerator::EBuild::Built)
            return;
        auto *chart =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        if (!chart || !chart->GetChartSubChart(&top))
            return;
        view = std::make_unique<CZTView>();
        view->resize(800, 600);
        view->show();
        view->OnInitialUpdate();
        view->Init(top.Get());
        view->ZoomCommands().DoSetZoomLevel(1.0);
        app.active = view.get();
    }
    ~CProfileChart()
    {
        app.active = nullptr;
        view.reset();
        top.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
        if (m_personEditing)
            app.Services().Unregister<IPersonEdit>(&personEdit);
    }
    CProfileChart(const CProfileChart &) = delete;
    CProfileChart &operator=(const CProfileChart &) = delete;

    bool Ready() const { return view != nullptr; }
    CFieldDef *Field(int index) const { return generator->Fields().Fields()[std::size_t(index)]; }
    /// The first field of the type (1 text, 3 money, 4 amount, 5 picture, 6 date).
    CFieldDef *FieldOfType(int type) const
    {
        for (CFieldDef *field : generator->Fields().Fields())
            if (field->FieldType() == type)
                return field;
        return nullptr;
    }
    /// The first box that has a person.
    CPosition *BoxWithPerson(std::size_t skip = 0) const
    {
        for (CPosition *box : generator->Boxes())
            if (PersonOf(box) && skip-- == 0)
                return box;
        return nullptr;
    }
    /// Selects the box of `position` alone, as a click on it does.
    void Select(CPosition *position)
    {
        view->DoSelectPosition(static_cast<XChPosition *>(position), false, false);
    }
    /// A new profile of the project with an item for each of `fields` (-1: an item of no
    /// field), as the engine's commands make them.
    XPtr<XChProfile> NewProfile(const std::vector<int> &fields,
                                std::vector<XPtr<XChProfileItem>> *items = nullptr)
    {
        XPtr<XChProfile> made;
        if (project->NewProfile(&made) < 0 || !made)
            return {};
        for (int field : fields) {
            XPtr<XChProfileItem> item;
            if (!made->AddItem(&item, field, nullptr))
                return {};
            if (items)
                items->push_back(item);
        }
        return made;
    }
    /// Gives `item` the look `style` as one command of the project.
    bool SetItemStyle(XChProfileItem *item, CProfileItemStyleProp &style)
    {
        return project->ExecuteCommand(XCommand(static_cast<XObj *>(item), &style)) == 0;
    }
    /// Writes `value` into the field `fieldId` of the person of `box` as the engine's
    /// command does.
    bool SetValue(CPosition *box, int fieldId, const XVariant &value)
    {
        XChPerson *person = PersonOf(box);
        CDataUnknown *data = person ? person->AsDataUnknown() : nullptr;
        CPerson *own = data ? data->AsPerson() : nullptr;
        XPtr<XObj> held;
        if (!own || !own->GetFieldValue(fieldId, &held) || !held)
            return false;
        return project->ExecuteCommand(XCommand(held.Get(), value)) == 0;
    }

private:
    bool m_personEditing;
};

} // namespace kvx::test::profile_support
