// The Profile panel's grid over the generated organisation of 100,000 boxes in the new chart's
// design, with a profile of 40 items (the chart's 20 fields and 20 items of their own text).
// BM_ProfileSetBox: the grid given another box and painted (target under 30 ms; `first_ms`
// the first round, `warm_ms` the median of the rounds after it).
// BM_ProfileCommit: a name typed into the grid's editor and Return: the text read, the value
// written through the person editing (the engine's command, as the application's step runs
// it) and the grid filled again (target under 50 ms; `first_ms`, `warm_ms`).
// BM_HtmlProfileNextBox: an HTML profile's page of 40 references (the chart's 20 fields, each
// as a value and again as a value inside a table cell) rewritten for the next box and
// painted (target under 30 ms; `first_ms`, `warm_ms`).
// BM_ProfileBalloon: the 40-item profile's balloon over a box's hot spot in a chart view of
// the organisation: from the rest's end (the manager's rest timer firing) to the balloon
// painted (target under 50 ms; `first_ms`, `warm_ms`).
// BM_CompositeSwitch: the panel's control switched from the 40-item profile to a composite of
// four members of ten fields each side by side with a tab row of two more, for a box, and
// painted (target under 100 ms; `first_ms`, `warm_ms`).
// BM_ProfilePanelHidden: the docked Profile panel, hidden, told of a selection change of the
// chart (target under 0.1 ms; `first_ms`, `warm_ms`).
// BM_ProfilePanelSelectionChange: another box selected in the active chart view, the Profile
// panel told through the application's observers, following it, and painted (target under
// 30 ms; `first_ms`, `warm_ms`).

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/ProfileItemStyle.h"
#include "OrgDesign.h"
#include "OrgGenerator.h"
#include "Panovex/ChartView/ProfileTooltip.h"
#include "Panovex/ChartView/ZTBaseTooltip.h"
#include "Panovex/ChartView/ZTExtView.h"
#include "Panovex/ChartView/ZTTooltipManager.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "TessarinEdit/View/ZTViewScroll.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "Smorvale/Model/XChChart.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Panels/IPersonEdit.h"
#include "Panovex/Profile/CompositeProfileCtl.h"
#include "Panovex/Profile/HtmlProfileCtl.h"
#include "Panovex/Profile/ProfilePanel.h"
#include "Panovex/Profile/HtmlProfileText.h"
#include "Panovex/Profile/ProfileCtl.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XCommand.h"
#include "../Support/Rounds.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QCursor>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class CBenchApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
    CZTView *getActiveZTView() override { return active; }
    IChartView *GetActiveZTView() override { return active; }
    CZTView *active = nullptr;
};

/// Writes a value as the application's step does: the engine's command on the person's value.
class CEnginePersonEdit final : public IPersonEdit
{
public:
    explicit CEnginePersonEdit(CProject &project)
        : m_project(project)
    {}
    bool ChangePerson(XChPerson *person, int fieldId, const XVariant &value) override
    {
        CDataUnknown *data = person ? person->AsDataUnknown() : nullptr;
        CPerson *own = data ? data->AsPerson() : nullptr;
        XPtr<XObj> held;
        if (!own || !own->GetFieldValue(fieldId, &held) || !held)
            return false;
        return m_project.ExecuteCommand(XCommand(held.Get(), value)) == 0;
    }
    bool DeletePersons(const std::vector<XChPerson *> &, void *, bool) override { return false; }

private:
    CProject &m_project;
};

struct CBenchChart
{
    CBenchApp app;
    XPtr<CProject> project;
    std::unique_ptr<test::COrgGenerator> generator;
    std::unique_ptr<CEnginePersonEdit> edit;
    XPtr<XChProfile> profile;
    std::vector<CPosition *> boxes;

    CBenchChart()
    {
        project = CProject::MakeProject(&app);
        project->Attach();
        generator = std::make_unique<test::COrgGenerator>(*project, 100000);
        generator->SetDesign(test::COrgGenerator::EDesign::Default);
        if (generator->Build() != test::COrgGenerator::EBuild::Built)
            return;
        edit = std::make_unique<CEnginePersonEdit>(*project);
        app.Services().Register<IPersonEdit>(edit.get());
        XPtr<XChProfile> made;
        if (project->NewProfile(&made) < 0 || !made)
            return;
        for (CFieldDef *field : generator->Fields().Fields()) {
            XPtr<XChProfileItem> item;
            made->AddItem(&item, int(field->GetId()), nullptr);
        }
        for (int i = 0; i < 20; ++i) {
            XPtr<XChProfileItem> item;
            if (!made->AddItem(&item, -1, nullptr))
                continue;
            XPropAuto<CProfileItemStyleProp> text(CProfileItemStyle::mFirstText);
            text.m_firstText.SetText(QStringLiteral("Note %1 of the profile").arg(i));
            project->ExecuteCommand(XCommand(static_cast<XObj *>(item.Get()), &text));
        }
        profile = made;
        for (CPosition *box : generator->Boxes()) {
            XPtr<XChPerson> person;
            if (box->Record() && box->Record()->GetPerson(&person) && person)
                boxes.push_back(box);
        }
    }
};

CBenchChart &benchChart()
{
    static auto *chart = new CBenchChart;
    return *chart;
}

void BM_ProfileSetBox(benchmark::State &state)
{
    CBenchChart &chart = benchChart();
    if (!chart.profile || chart.boxes.size() < 100) {
        state.SkipWithError("no organisation");
        return;
    }
    CProfileCtl grid;
    grid.resize(330, 900);
    grid.SetChartApp(&chart.app);
    grid.SetProject(chart.project.Get());
    grid.SetProfile(chart.profile.Get());
    grid.show();
    QImage page(grid.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> rounds;
    std::size_t next = 0;
    for (auto _ : state) {
        CPosition *box = chart.boxes[(next++ * 997) % chart.boxes.size()];
        const auto start = Clock::now();
        grid.SetPosition(box);
        grid.render(&page);
        rounds.push_back(msSince(start));
    }
    state.counters["rows"] = double(grid.GetRowCount());
    kvx::bench::putRounds(state, rounds);
    state.counters["target_ms"] = 30;
}
BENCHMARK(BM_ProfileSetBox)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_ProfileCommit(benchmark::State &state)
{
    CBenchChart &chart = benchChart();
    if (!chart.profile || chart.boxes.size() < 100) {
        state.SkipWithError("no organisation");
        return;
    }
    CProfileCtl grid;
    grid.resize(330, 900);
    grid.SetChartApp(&chart.app);
    grid.SetProject(chart.project.Get());
    grid.SetProfile(chart.profile.Get());
    grid.SetPosition(chart.boxes[chart.boxes.size() / 2]);
    grid.show();
    std::vector<double> rounds;
    int written = 0;
    int round = 0;
    for (auto _ : state) {
        grid.setCurrentIndex(grid.model()->index(0, 1));
        if (!grid.DoCommand(CProfileCtl::pcEditCell)) {
            state.SkipWithError("the name cannot be edited");
            return;
        }
        auto *editor = qobject_cast<QLineEdit *>(grid.indexWidget(grid.currentIndex()));
        if (!editor) {
            state.SkipWithError("no editor");
            return;
        }
        editor->setText(QStringLiteral("Name %1").arg(++round));
        const auto start = Clock::now();
        QTest::keyClick(editor, Qt::Key_Return);
        while (grid.IsEditing() || grid.LastCommit() == CProfileCtl::ECommit::None)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        rounds.push_back(msSince(start));
        written += grid.LastCommit() == CProfileCtl::ECommit::Written ? 1 : 0;
    }
    state.counters["written"] = written;
    kvx::bench::putRounds(state, rounds);
    state.counters["target_ms"] = 50;
}
BENCHMARK(BM_ProfileCommit)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_HtmlProfileNextBox(benchmark::State &state)
{
    CBenchChart &chart = benchChart();
    if (!chart.profile || chart.boxes.size() < 100) {
        state.SkipWithError("no organisation");
        return;
    }
    // A template of 40 references of the chart's fields, in a file of the bench's own.
    QTemporaryDir folder;
    QString page = QStringLiteral("<html><body><table>");
    const HtmlNames names = HtmlFieldNames(chart.project.Get());
    for (CFieldDef *field : chart.generator->Fields().Fields()) {
        for (const auto &[name, id] : names) {
            if (id != int(field->GetId()) || name != HtmlReferenceName(name))
                continue;
            page += QStringLiteral("<tr><td>[@%1@]</td><td><b>[@%1@]</b></td></tr>").arg(name);
            break;
        }
    }
    page += QStringLiteral("</table></body></html>");
    const QString path = folder.filePath(QStringLiteral("bench.html"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(page.toUtf8()) < 0) {
        state.SkipWithError("no template file");
        return;
    }
    file.close();
    XPtr<XChProfile> html;
    if (chart.project->NewProfile(&html) < 0 || !html) {
        state.SkipWithError("no profile");
        return;
    }
    XPropAuto<CProfileStyleProp> style(CProfileStyle::mProfileData);
    style.m_profileData.SetText(path);
    chart.project->ExecuteCommand(XCommand(static_cast<XObj *>(html.Get()), &style));
    CHtmlProfileCtl control;
    control.resize(330, 900);
    control.SetChartApp(&chart.app);
    control.SetProject(chart.project.Get());
    control.SetProfile(html.Get());
    control.show();
    while (control.IsLoading())
        QCoreApplication::processEvents();
    QImage shown(control.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> rounds;
    std::size_t next = 0;
    for (auto _ : state) {
        CPosition *box = chart.boxes[(next++ * 997) % chart.boxes.size()];
        const auto start = Clock::now();
        control.SetPosition(box);
        control.render(&shown);
        rounds.push_back(msSince(start));
    }
    state.counters["references"] = control.ReferenceCount();
    kvx::bench::putRounds(state, rounds);
    state.counters["target_ms"] = 30;
}
BENCHMARK(BM_HtmlProfileNextBox)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_ProfileBalloon(benchmark::State &state)
{
    CBenchChart &chart = benchChart();
    if (!chart.profile || chart.boxes.size() < 100) {
        state.SkipWithError("no organisation");
        return;
    }
    CPosition *target = chart.boxes[1];
    XPtr<XChSubChart> subChart;
    auto *model = dynamic_cast<XChart *>(
        static_cast<XDataUnknown *>(chart.generator->Charts().front()));
    if (!model || !model->GetChartSubChart(&subChart) ||
        !test::COrgDesign::GiveHotSpotLabel(*chart.project, *target,
                                            static_cast<XObj *>(chart.profile.Get()),
                                            QStringLiteral("Card"))) {
        state.SkipWithError("no hot spot");
        return;
    }
    CZTExtView view;
    view.resize(1600, 1000);
    view.SetFitOnNavigate(false);
    view.show();
    view.OnInitialUpdate();
    view.Init(subChart.Get());
    view.ZoomCommands().DoSetZoomLevel(1.0);
    chart.app.active = &view;
    view.DoSelectPosition(static_cast<XChPosition *>(target), false, false);
    CZTBox *box = view.GetActiveBox();
    if (box)
        view.Scrolling().ScrollToBox(box, true, false);
    QCoreApplication::processEvents();
    view.ClearSelection(true, true, false);
    QPoint spot(-1, -1);
    if (box) {
        const CZTBoxFields fields(*box);
        for (short order = 0; order < 64 && spot.x() < 0; ++order) {
            CZTLabel *label = fields.GetLabel(order);
            CDRect rect;
            if (label && label->GetHotSpotID() != -1 && label->GetEditRect(rect)) {
                view.ABStoDP(rect);
                spot = QPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
            }
        }
    }
    CZTTooltipManager *manager = view.GetTooltipManager();
    if (spot.x() < 0 || !manager) {
        chart.app.active = nullptr;
        state.SkipWithError("the hot spot is not in sight");
        return;
    }
    const QPoint global = view.viewport()->mapToGlobal(spot);
    std::vector<double> rounds;
    int shown = 0;
    for (auto _ : state) {
        manager->HideTooltip();
        QCursor::setPos(global);
        QMouseEvent move(QEvent::MouseMove, QPointF(spot), QPointF(global), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        const auto start = Clock::now();
        const bool opened = manager->IsWaiting() && manager->ShowWaitingBalloon();
        if (opened && manager->Window())
            manager->Window()->repaint();
        rounds.push_back(msSince(start));
        shown += opened ? 1 : 0;
    }
    manager->HideTooltip();
    chart.app.active = nullptr;
    state.counters["shown"] = shown;
    kvx::bench::putRounds(state, rounds);
    state.counters["target_ms"] = 50;
}
BENCHMARK(BM_ProfileBalloon)->Unit(benchmark::kMillisecond)->Iterations(20);

/// A composite of four members of ten fields each and two tabs, made by the engine.
XPtr<XChProfile> fourCellComposite(CBenchChart &chart)
{
    const std::vector<CFieldDef *> &fields = chart.generator->Fields().Fields();
    std::vector<XPtr<XChProfile>> members;
    for (int m = 0; m < 6; ++m) {
        XPtr<XChProfile> member;
        if (chart.project->NewProfile(&member) < 0 || !member)
            return {};
        for (std::size_t f = 0; f < 10 && f < fields.size(); ++f) {
            XPtr<XChProfileItem> item;
            member->AddItem(&item, int(fields[(std::size_t(m) * 3 + f) % fields.size()]->GetId()),
                            nullptr);
        }
        members.push_back(member);
    }
    XPtr<XChProfile> made;
    if (chart.project->NewProfile(&made) < 0 || !made)
        return {};
    for (int m = 0; m < 6; ++m)
        if (!made->AddCompositeProfile(m >= 4, static_cast<XObj *>(members[std::size_t(m)].Get())))
            return {};
    return made;
}

void BM_CompositeSwitch(benchmark::State &state)
{
    CBenchChart &chart = benchChart();
    XPtr<XChProfile> composite = chart.profile ? fourCellComposite(chart) : XPtr<XChProfile>();
    if (!composite || chart.boxes.size() < 100) {
        state.SkipWithError("no organisation");
        return;
    }
    CCompositeProfileCtl control;
    control.resize(900, 600);
    control.SetChartApp(&chart.app);
    control.SetProject(chart.project.Get());
    control.show();
    QImage page(control.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> rounds;
    std::size_t next = 0;
    for (auto _ : state) {
        CPosition *box = chart.boxes[(next++ * 997) % chart.boxes.size()];
        control.SetProfile(chart.profile.Get());
        control.SetPosition(box);
        const auto start = Clock::now();
        control.SetProfile(composite.Get());
        control.render(&page);
        rounds.push_back(msSince(start));
    }
    state.counters["cells"] = double(control.Cells().size());
    kvx::bench::putRounds(state, rounds);
    state.counters["target_ms"] = 100;
}
BENCHMARK(BM_CompositeSwitch)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ProfilePanelHidden(benchmark::State &state)
{
    CBenchChart &chart = benchChart();
    if (!chart.profile) {
        state.SkipWithError("no organisation");
        return;
    }
    CProfilePanel panel(nullptr);
    panel.resize(330, 600);
    if (!panel.doCreate(&chart.app, nullptr)) {
        state.SkipWithError("no panel");
        return;
    }
    panel.show();
    panel.SetProject(chart.project.Get());
    panel.SetProfile(chart.profile.Get());
    panel.SetPosition(chart.boxes.front());
    panel.NotifyHideShow(1);
    std::vector<double> rounds;
    for (auto _ : state) {
        const auto start = Clock::now();
        panel.OnSelectionChanged(nullptr, nullptr);
        rounds.push_back(msSince(start));
    }
    kvx::bench::putRounds(state, rounds);
    state.counters["target_ms"] = 0.1;
}
BENCHMARK(BM_ProfilePanelHidden)->Unit(benchmark::kMicrosecond)->Iterations(50);

void BM_ProfilePanelSelectionChange(benchmark::State &state)
{
    CBenchChart &chart = benchChart();
    XPtr<XChSubChart> subChart;
    auto *model = dynamic_cast<XChart *>(
        static_cast<XDataUnknown *>(chart.generator->Charts().front()));
    if (!chart.profile || chart.boxes.size() < 100 || !model ||
        !model->GetChartSubChart(&subChart)) {
        state.SkipWithError("no organisation");
        return;
    }
    CZTExtView view;
    view.resize(1200, 800);
    view.SetFitOnNavigate(false);
    view.show();
    view.OnInitialUpdate();
    view.Init(subChart.Get());
    view.ZoomCommands().DoSetZoomLevel(1.0);
    chart.app.active = &view;
    CProfilePanel panel(nullptr);
    panel.resize(330, 900);
    if (!panel.doCreate(&chart.app, nullptr)) {
        chart.app.active = nullptr;
        state.SkipWithError("no panel");
        return;
    }
    panel.show();
    panel.SetProfile(chart.profile.Get());
    QImage page(panel.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> rounds;
    std::size_t next = 0;
    int followed = 0;
    for (auto _ : state) {
        CPosition *box = chart.boxes[(next++ * 997) % chart.boxes.size()];
        const auto start = Clock::now();
        view.DoSelectPosition(static_cast<XChPosition *>(box), false, false);
        panel.render(&page);
        rounds.push_back(msSince(start));
        if (panel.GetPosition() != static_cast<XChPosition *>(box)) {
            state.SkipWithError("the panel did not follow");
            break;
        }
        ++followed;
    }
    chart.app.active = nullptr;
    state.counters["followed"] = followed;
    kvx::bench::putRounds(state, rounds);
    state.counters["target_ms"] = 30;
}
BENCHMARK(BM_ProfilePanelSelectionChange)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
