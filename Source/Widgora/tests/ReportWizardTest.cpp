// The report settings sheet: which tabs it shows, when its OK may be pressed, its buttons'
// tooltips, and its Constants button closing an open cell editor before the constants show.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Expressions/DefineConstantDlg.h"
#include "Panovex/Grid/GridModel.h"
#include "Smorvale/Model/XProject.h"
#include "TessarinEdit/View/ConstantEdit.h"
#include "Widgora/ReportWizard/RepGroupPg.h"
#include "Widgora/ReportWizard/RepSelFieldsPg.h"
#include "Widgora/ReportWizard/RepSelectList.h"
#include "Widgora/tests/ReportWizardChart.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTreeWidget>

namespace kvx::test {
namespace {

using zt::test::RecordingPrompter;

/// Lists the chart's constants and records that it was asked.
class CRecordingConstants final : public IConstantEdit
{
public:
    explicit CRecordingConstants(XProject *project)
        : m_project(project)
    {}
    bool cvtValue(XVariant &, int, int) override { return false; }
    bool getConstants(XPtr<XIterator> *out) override
    {
        ++asked;
        if (out)
            if (auto *chProject = dynamic_cast<XChProject *>(m_project))
                chProject->GetConstants(out);
        return true;
    }
    int asked = 0;

private:
    XProject *m_project;
};

using ReportWizardSheet = ReportWizardChart;

QTreeWidgetItem *itemNamed(QTreeWidget *tree, const QString &text)
{
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

} // namespace

TEST_F(ReportWizardSheet, TheSummaryTabComesWithNumbersOrSummariesOnly)
{
    struct Case
    {
        const char *why;
        std::vector<EType> types;
        bool detail;
        bool summaryTab;
    };
    const Case cases[] = {
        {"text, name, picture and date with detail", {Text, Name, Picture, Date}, true, false},
        {"the same showing summaries only", {Text, Name, Picture, Date}, false, true},
        {"a money field", {Text, Money}, true, true},
        {"an amount field", {Amount, Date}, true, true},
    };
    const QStringList without = {"Select Fields", "Grouping", "Sorting", "Criteria", "Format",
                                 "Range"};
    const QStringList with = {"Select Fields",  "Grouping", "Sorting", "Criteria",
                              "Report Summary", "Format",   "Range"};
    for (const Case &c : cases) {
        TearDown();
        SetUp();
        int n = 0;
        for (EType type : c.types)
            ASSERT_NE(MakeField(QStringLiteral("F%1").arg(++n).toLatin1().constData(), type),
                      nullptr);
        report = XPtr<CReportWrap>(new CReportWrap(Project(), QString()));
        report->m_expand = c.detail ? 1 : 0;
        Open();
        EXPECT_EQ(Tabs(), c.summaryTab ? with : without) << c.why;
        EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Report Settings")) << c.why;
    }
}

TEST_F(ReportWizardSheet, OkWaitsForAColumnOrAGroup)
{
    MakeField("Name", Name);
    MakeField("Title", Text);
    CReportWizard &shown = Open();
    CRepSelFieldsPg *fields = shown.SelectFieldsPage();
    EXPECT_FALSE(OkEnabled()) << "a new report has nothing to show";
    Click(fields, CRepSelFieldsPg::kAddId);
    EXPECT_TRUE(OkEnabled()) << "one column";
    Click(fields, CRepSelFieldsPg::kRemoveAllId);
    EXPECT_FALSE(OkEnabled()) << "the last column removed";

    ASSERT_TRUE(shown.SetActivePage(1));
    CRepGroupPg *groups = shown.GroupPage();
    EXPECT_FALSE(OkEnabled()) << "the Grouping tab";
    groups->Tree()->setCurrentItem(itemNamed(groups->Tree(), QStringLiteral("Title")));
    Click(groups, CRepGroupPg::kAddId);
    EXPECT_TRUE(OkEnabled()) << "one group";
    Click(groups, CRepGroupPg::kRemoveId);
    EXPECT_FALSE(OkEnabled()) << "the group removed";
    ASSERT_TRUE(shown.SetActivePage(0));
    EXPECT_FALSE(OkEnabled()) << "back on Select Fields";
}

TEST_F(ReportWizardSheet, ButtonTooltipsAreTheTextAfterTheLineFeed)
{
    MakeField("Name", Name);
    CReportWizard &shown = Open();
    CRepSelFieldsPg *page = shown.SelectFieldsPage();
    struct Case
    {
        unsigned id;
        const char *tip;
    };
    for (const Case &c : {Case{CRepSelFieldsPg::kAddId, "Add Fields"},
                          Case{CRepSelFieldsPg::kRemoveId, "Remove Fields"},
                          Case{CRepSelFieldsPg::kAddAllId, "Add all fields"},
                          Case{CRepSelFieldsPg::kRemoveAllId, "Remove all fields"},
                          Case{CRepSelFieldsPg::kNameId, ""}}) {
        QWidget *control = Control(page, c.id);
        ASSERT_NE(control, nullptr) << c.id;
        EXPECT_EQ(control->toolTip(), QString::fromLatin1(c.tip)) << c.id;
    }
    EXPECT_EQ(shown.GroupPage()->TipOf(CRepGroupPg::kAddId), QString()) << "no tooltips there";
}

TEST_F(ReportWizardSheet, ConstantsClosesTheCellEditorFirst)
{
    MakeField("Name", Name);
    CRecordingConstants constants(Project());
    report = XPtr<CReportWrap>(new CReportWrap(Project(), QString()));
    sheet = std::make_unique<CReportWizard>(*report, chart.Get(), &constants, nullptr, 0);
    sheet->show();
    CRepSelFieldsPg *page = sheet->SelectFieldsPage();
    Click(page, CRepSelFieldsPg::kAddId);
    CRepSelectList *grid = page->SelectedGrid();
    const QModelIndex label = grid->Model().index(0, 0);
    grid->setCurrentIndex(label);
    grid->edit(label);
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Full name"));

    RecordingPrompter prompter;
    QString labelWhenShown;
    bool editorWhenShown = true;
    bool constantsDialog = false;
    prompter.OnModal([&](QDialog &dialog) {
        constantsDialog = dynamic_cast<CDefineConstantDlg *>(&dialog) != nullptr;
        labelWhenShown = report->m_selected.at(0).m_caption;
        QLineEdit *open = grid->viewport()->findChild<QLineEdit *>();
        editorWhenShown = open && open->isVisible();
        dialog.reject();
    });
    Click(sheet.get(), CReportWizard::kConstantsId);
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_TRUE(constantsDialog);
    EXPECT_EQ(labelWhenShown, QStringLiteral("Full name")) << "the edit was kept first";
    EXPECT_FALSE(editorWhenShown) << "the editor was closed first";
    EXPECT_GE(constants.asked, 1) << "the dialog read the chart's constants";
}

} // namespace kvx::test
