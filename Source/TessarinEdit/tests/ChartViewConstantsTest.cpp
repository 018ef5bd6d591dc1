// The chart view's services to the constants editor: values converted between text, amount
// and date with the host's locale, and the project's constants; the plain view's editor opens
// no step and applies nothing. The view as a panel's select action selects the box of the
// position it is handed.

#include "ChartViewTestSupport.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Outputs/ZTHostHolder.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::ChartViewConstantsTest {

/// A generated organisation in a project of the chart library's host services, in a view.
struct CHostedChart
{
    CZTHostHolder host;
    XPtr<CProject> project = CProject::MakeProject(&host);
    std::unique_ptr<COrgGenerator> generator;
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CZTView> view = std::make_unique<CZTView>();

    CHostedChart()
    {
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, 10);
        if (generator->Build() != COrgGenerator::EBuild::Built)
            return;
        auto *chart =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        if (!chart || !chart->GetChartSubChart(&subChart))
            return;
        view->resize(420, 320);
        view->OnInitialUpdate();
        view->Init(subChart.Get());
    }
    ~CHostedChart()
    {
        view.reset();
        subChart.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    CHostedChart(const CHostedChart &) = delete;
    CHostedChart &operator=(const CHostedChart &) = delete;

    QString dateText(double date)
    {
        QString text;
        host.getLocaleInfo()->FormatDate(text, date, QString(), false);
        return text;
    }
};

XVariant text(const QString &value)
{
    XVariant out;
    out.SetText(value);
    return out;
}

TEST(ChartViewConstants, ValuesConvertBetweenTextAmountAndDate)
{
    CHostedChart hosted;
    ASSERT_TRUE(hosted.subChart);
    CZTView &view = *hosted.view;
    ASSERT_EQ(view.getXProject(), hosted.project.Get());
    const double firstOfJanuary1900 = 2.0; // days since 30 December 1899
    const QString firstText = hosted.dateText(firstOfJanuary1900);
    ASSERT_GE(firstText.count(QRegularExpression(QStringLiteral("[^0-9]"))), 2)
        << "a date is written with separators";

    struct Row
    {
        const char *what;
        XVariant value;
        int toKind;
        int hint;
        bool converted;
        int kind;
        double number;
    };
    XVariant amount;
    amount.SetAmount(2.0);
    XVariant date;
    date.SetDate(firstOfJanuary1900);
    const Row rows[] = {
        {"the text 2 as a date: 2 January 1900", text("2"), xvDate, xvText, true, xvDate, 3.0},
        {"the amount 2 as a date", amount, xvDate, 0, true, xvDate, 3.0},
        {"the date 1 January 1900 as an amount: 1", date, xvAmount, 0, true, xvAmount, 1.0},
        {"a written date as an amount takes the date path", text(firstText), xvAmount, 0, true,
         xvAmount, 1.0},
        {"a number as an amount", text("12"), xvAmount, 0, true, xvAmount, 12.0},
        {"the same kind stays", amount, xvAmount, 0, true, xvAmount, 2.0},
        {"a text that is neither", text("nothing"), xvAmount, 0, false, xvEmpty, 0.0},
        {"a text that is no date", text("nothing"), xvDate, xvDate, false, xvEmpty, 0.0},
    };
    for (const Row &row : rows) {
        XVariant value = row.value;
        EXPECT_EQ(view.cvtValue(value, row.toKind, row.hint), row.converted) << row.what;
        EXPECT_EQ(value.GetKind(), row.kind) << row.what;
        if (row.kind == xvAmount || row.kind == xvDate) {
            EXPECT_DOUBLE_EQ(value.GetDouble(), row.number) << row.what;
        }
    }

    // To text: an amount and a date as the locale writes them.
    XVariant asText = date;
    ASSERT_TRUE(view.cvtValue(asText, xvText, 0));
    EXPECT_EQ(asText.GetText(), firstText);
}

TEST(ChartViewConstants, NothingConvertsWithoutAProject)
{
    CZTView view;
    XVariant value = text("2");
    EXPECT_FALSE(view.cvtValue(value, xvDate, xvText));
    EXPECT_EQ(value.GetKind(), xvEmpty) << "the value is cleared";
    XPtr<XIterator> constants;
    EXPECT_FALSE(view.getConstants(&constants));
    EXPECT_FALSE(constants);
    XPtr<XChHierarchy> hierarchy;
    view.GetHierarchy(&hierarchy);
    EXPECT_FALSE(hierarchy) << "no sub-chart, no hierarchy";
}

TEST(ChartViewConstants, TheLibrarysHostMayNotEditTheConstants)
{
    CHostedChart hosted;
    ASSERT_TRUE(hosted.subChart);
    XPtr<XIterator> constants;
    // The chart library's own host services are a host of kind 2, not the full application.
    EXPECT_FALSE(hosted.view->getConstants(&constants));
    EXPECT_TRUE(constants) << "the project's constants are handed out all the same";

    // The hierarchy and scenario of the view's chart, held for the caller.
    XPtr<XChHierarchy> hierarchy;
    hosted.view->GetHierarchy(&hierarchy);
    ASSERT_TRUE(hierarchy);
    EXPECT_EQ(hierarchy.Get(), hosted.view->getXHierarchy());
    XPtr<XChScenario> scenario;
    hosted.view->GetScenario(&scenario);
    EXPECT_EQ(scenario.Get(), hosted.view->getXScenario());
}

/// The ids of the project's constants as the view's constants editor lists them.
std::vector<long> constantIds(IConstantEdit &edit)
{
    std::vector<long> ids;
    XPtr<XIterator> constants;
    edit.getConstants(&constants);
    if (!constants)
        return ids;
    constants->Reset();
    XPtr<XObj> object;
    while (constants->Next(object))
        if (auto *constant = dynamic_cast<XChConstant *>(object.Get()))
            ids.push_back(constant->GetId());
    return ids;
}

TEST(ChartViewConstants, ThePlainViewsConstantsEditorOpensNoStepAndAppliesNothing)
{
    CHostedChart hosted;
    ASSERT_TRUE(hosted.subChart);
    ISelectionChange &change = *hosted.view;
    IConstantEdit *edit = change.getCnstHelper();
    ASSERT_EQ(edit, static_cast<IConstantEdit *>(hosted.view.get()))
        << "the criteria editors get the view's own constants editor";
    EXPECT_EQ(change.getPropAgent(), nullptr) << "no tool edits in the plain view";

    const std::vector<long> before = constantIds(*edit);
    EXPECT_EQ(edit->beginEdit(QStringLiteral("Define Constants")), nullptr);
    const QString name = QStringLiteral("Budget");
    XVariant value;
    value.SetAmount(12.0);
    edit->setConstant(nullptr, &name, value, xvAmount);
    edit->endEdit(nullptr);
    EXPECT_EQ(constantIds(*edit), before) << "no constant is made";
}

TEST(ChartViewConstants, AsAPanelsSelectActionTheViewSelectsThePositionsBox)
{
    CHostedChart hosted;
    ASSERT_TRUE(hosted.subChart);
    ISelectAction &selector = *hosted.view;
    EXPECT_EQ(selector.getAction(), ISelectAction::eaSelect);
    XChPosition *wanted = static_cast<XChPosition *>(hosted.generator->Boxes()[4]);
    selector.doSelectAction(wanted);
    CZTBox *active = hosted.view->GetSelection()->GetActiveBox();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->GetRecord(), wanted);
    EXPECT_EQ(hosted.view->GetSelection()->GetCount(), 1);

    selector.doSelectAction(nullptr);
    EXPECT_EQ(hosted.view->GetSelection()->GetActiveBox(), active) << "none changes nothing";
}

} // namespace kvx::test::ChartViewConstantsTest
