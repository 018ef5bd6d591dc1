#pragma once
// What the extended chart view's tests share: an application with the find engine's holder
// (the view searches its chart through its find callback), a find-by-photo panel
// that records its selector and its dialogs, and a generated organisation in a project held by
// that application, shown by an extended view offscreen at 600 x 400.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/support/OrgFields.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/ChartView/ViewFindCallback.h"
#include "Panovex/ChartView/XFindByPhoto.h"
#include "Panovex/ChartView/ZTExtView.h"
#include "Panovex/Find/FindHolder.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Views/ZTEditSession.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "TestChartApp.h"

#include <QtCore/QStringList>

#include <memory>

namespace kvx::test {

/// An extended view that searches its chart: it makes the chart view's find callback, which
/// registers with the application's find holder.
class CFindingExtView final : public CZTExtView
{
protected:
    std::shared_ptr<nsFind::IFindCallback> GenerateFindCallback() override
    {
        XChartApp *app = getXChartApp();
        nsFind::IFindHolder *holder = app ? app->getFindHolder() : nullptr;
        return holder ? std::make_shared<nsFind::FindCallback>(holder, this) : nullptr;
    }
};

class CRecordingFindByPhoto final : public CXFindByPhoto
{
public:
    void SetSelector(ISelectAction *action) override { selector = action; }
    void ShowFindDlg() override { ++dialogs; }
    ISelectAction *selector = nullptr;
    int dialogs = 0;
};

class CFindTestApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
    nsFind::IFindHolder *getFindHolder() const override { return holder; }
    nsFind::IFindHolder *holder = nullptr;
};

/// A generated organisation whose project is held by the application, shown by a view.
struct CExtViewChart
{
    CRecordingFindByPhoto photo;
    CFindTestApp app;
    std::unique_ptr<nsFind::FindHolder> finder; // the application's find holder
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CZTExtView> view;

    /// With `forbidSelector`, the view's selector is forbidden before it gets its chart; with
    /// `design` the organisation is in the new chart's design (every box shows its person's
    /// name, title and department).
    explicit CExtViewChart(int boxes, bool registerHolder = true, bool forbidSelector = false,
                           COrgGenerator::EDesign design = COrgGenerator::EDesign::Bare)
    {
        if (registerHolder) {
            finder = std::make_unique<nsFind::FindHolder>(&app);
            app.holder = finder.get();
        }
        photo.Attach(&app);
        project = CProject::MakeProject(&app);
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, boxes);
        generator->SetDesign(design);
        if (generator->Build() != COrgGenerator::EBuild::Built)
            return;
        auto *chart =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        if (!chart || !chart->GetChartSubChart(&subChart))
            return;
        view = std::make_unique<CFindingExtView>();
        view->resize(600, 400);
        view->SetFitOnNavigate(false);
        if (forbidSelector)
            view->ForbidSelector();
        view->show();
        view->OnInitialUpdate();
        view->Init(subChart.Get());
    }
    ~CExtViewChart()
    {
        view.reset();
        finder.reset();
        app.holder = nullptr;
        photo.Detach();
        subChart.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    /// The box's field value of `field` (an index of the generator's fields); none.
    XObj *FieldValue(int index, int field) const
    {
        CPosition *box = generator->Boxes()[std::size_t(index)];
        XPtr<XChPerson> person;
        if (!box->Record() || !box->Record()->GetPerson(&person) || !person)
            return nullptr;
        auto *own = dynamic_cast<CPerson *>(person.Get());
        const int id = static_cast<int>(generator->Fields().Fields()[std::size_t(field)]->GetId());
        XPtr<XObj> held;
        if (!own || !own->GetFieldValue(id, &held))
            return nullptr;
        return held.Get(); // the person keeps it
    }
    /// Writes the box's title (the designed form) as an edit of the chart does (one step); the
    /// engine's answer.
    int SetTitle(int index, const QString &text)
    {
        CZTEditStep step(project.Get(), EZTEditAction::ChangeText);
        const int result = step.Execute(
            XCommand::ForText(FieldValue(index, COrgFields::designedTitleField), text));
        step.End();
        return result;
    }
    /// The box's title as the engine holds it.
    QString Title(int index) const
    {
        auto *value = dynamic_cast<XObject *>(FieldValue(index, COrgFields::designedTitleField));
        XVariant out;
        return value && value->GetValueWatched(out) ? out.GetText() : QString();
    }
    XChPosition *Box(int index) const { return generator->Boxes()[std::size_t(index)]; }

    CExtViewChart(const CExtViewChart &) = delete;
    CExtViewChart &operator=(const CExtViewChart &) = delete;
};

} // namespace kvx::test
