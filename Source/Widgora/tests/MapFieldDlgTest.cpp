// "Map Fields" between two projects made by the application's services: the user's mouse drags
// between its lists (what each drop maps, makes new or leaves out, which drops are refused and
// the cursor saying so), the new fields its OK creates in the chart, and the assigner opening
// it when a source field is left without a partner.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/FieldDefs/FormulaCheck.h"
#include "Platform/Prompter/Prompter.h"
#include "Widgora/FieldMapping/FieldAssigner.h"
#include "MapFieldsProjects.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>
#include <set>

namespace kvx::test::MapFieldDlgTest {

using namespace mapfields;

namespace {

/// One drag: from the source ('S') or destination ('D') list, the row (a name for the
/// unmapped list, a row index for the destination, -1 below the rows), to the lists, the
/// dialog's hint ('L'), its OK button ('O') or outside the dialog ('X').
struct SDrag
{
    char from;
    const char *name;
    int row;
    char to;
    int toRow; ///< -1: below the rows
};

class MapFieldDlg : public ::testing::Test
{
protected:
    void TearDown() override { Reset(); }
    void Reset()
    {
        dialog.reset();
        assigner.reset();
        src.reset();
        dst.reset();
    }
    void Open(long mode, bool lock = false)
    {
        Reset();
        src = std::make_unique<CFieldsProject>(host);
        dst = std::make_unique<CFieldsProject>(host);
        ASSERT_TRUE(src->Make({{"Name", kText}, {"Title", kText}, {"Cost_Center", kText},
                              {"Hired", kDate}}));
        ASSERT_TRUE(dst->Make({{"Name", kText}, {"Title", kText}, {"Office", kText}}));
        if (lock) {
            ASSERT_TRUE(dst->LockDefinitions());
        }
        assigner =
            std::make_unique<CFieldAssigner>(dst->project.Get(), src->project.Get(), mode);
        ASSERT_EQ(assigner->Assign(nullptr, nullptr, 0, false, 0), 2);
        dialog = std::make_unique<CMapFieldDlg>(assigner.get(), nullptr, nullptr, 0, false);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    int UnmappedRow(const char *name) const
    {
        const auto names = unmappedOf(*dialog);
        for (std::size_t at = 0; at < names.size(); ++at)
            if (names[at] == name)
                return int(at);
        return -1;
    }
    Qt::CursorShape Do(const SDrag &step)
    {
        QTreeWidget *from = step.from == 'S' ? static_cast<QTreeWidget *>(dialog->SrcList())
                                             : dialog->DstList();
        const int row = step.from == 'S' ? UnmappedRow(step.name) : step.row;
        const QPoint at = rowCentre(from, row);
        switch (step.to) {
        case 'S':
        case 'D': {
            QTreeWidget *to = step.to == 'S' ? static_cast<QTreeWidget *>(dialog->SrcList())
                                             : dialog->DstList();
            if (step.to == 'S') // anywhere on the unmapped list
                return drag(from, at, to->viewport(), to->viewport()->rect().center());
            return step.toRow < 0 ? drag(from, at, to, belowRows(to))
                                  : drag(from, at, to->viewport(), rowCentre(to, step.toRow));
        }
        case 'L':
            return drag(from, at, dialog.get(), dialog->childrenRect().topLeft() + QPoint(20, 6));
        case 'O':
            return drag(from, at, dialog->OkButton(), dialog->OkButton()->rect().center());
        default:
            return drag(from, at, dialog.get(), QPoint(-300, -300));
        }
    }

    CFieldDefsApp host;
    std::unique_ptr<CFieldsProject> src, dst;
    std::unique_ptr<CFieldAssigner> assigner;
    std::unique_ptr<CMapFieldDlg> dialog;
};

} // namespace

TEST_F(MapFieldDlg, DragsMapMakeNewOrLeaveOutAndRefusedDropsChangeNothing)
{
    using Rows = std::vector<std::string>;
    const Rows opened{"Name <- Name", "Title <- Title", "Office <- -"};
    const Rows bothUnmapped{"Cost_Center", "Hired"};
    const Qt::CursorShape none = Qt::BitmapCursor; // no drag began
    const struct
    {
        const char *what;
        long mode;
        std::vector<SDrag> drags;
        Rows rows, unmapped;
        Qt::CursorShape lastCursor;
    } cases[] = {
        {"a source dropped below the rows becomes a new field", CFieldAssigner::amChartData,
         {{'S', "Cost_Center", 0, 'D', -1}},
         {"Name <- Name", "Title <- Title", "Office <- -", "+ <- Cost_Center"}, {"Hired"},
         Qt::ArrowCursor},
        {"a source dropped on a chart field's row feeds it", CFieldAssigner::amChartData,
         {{'S', "Cost_Center", 0, 'D', 2}},
         {"Name <- Name", "Title <- Title", "Office <- Cost_Center"}, {"Hired"},
         Qt::ArrowCursor},
        {"a row's source dropped on the unmapped list is left out", CFieldAssigner::amChartData,
         {{'D', nullptr, 0, 'S', -1}}, {"Name <- -", "Title <- Title", "Office <- -"},
         {"Cost_Center", "Hired", "Name"}, Qt::ArrowCursor},
        {"a row's source moved to another chart field", CFieldAssigner::amChartData,
         {{'D', nullptr, 0, 'D', 2}}, {"Name <- -", "Title <- Title", "Office <- Name"},
         bothUnmapped, Qt::ArrowCursor},
        {"a date goes into a text field", CFieldAssigner::amChartData,
         {{'S', "Hired", 0, 'D', 2}}, {"Name <- Name", "Title <- Title", "Office <- Hired"},
         {"Cost_Center"}, Qt::ArrowCursor},
        {"released over the dialog's background", CFieldAssigner::amChartData,
         {{'S', "Cost_Center", 0, 'L', 0}}, opened, bothUnmapped, Qt::ForbiddenCursor},
        {"released over a button", CFieldAssigner::amChartData,
         {{'D', nullptr, 1, 'O', 0}}, opened, bothUnmapped, Qt::ForbiddenCursor},
        {"released outside the dialog", CFieldAssigner::amChartData,
         {{'S', "Cost_Center", 0, 'X', 0}}, opened, bothUnmapped, Qt::ForbiddenCursor},
        {"a chart field without a source starts no drag", CFieldAssigner::amChartData,
         {{'D', nullptr, 2, 'S', -1}}, opened, bothUnmapped, none},
        {"a row dropped on itself", CFieldAssigner::amChartData, {{'D', nullptr, 1, 'D', 1}},
         opened, bothUnmapped, Qt::ArrowCursor},
        {"a new field dropped below the rows stays a new field", CFieldAssigner::amChartData,
         {{'S', "Cost_Center", 0, 'D', -1}, {'D', nullptr, 3, 'D', -1}},
         {"Name <- Name", "Title <- Title", "Office <- -", "+ <- Cost_Center"}, {"Hired"},
         Qt::ArrowCursor},
        {"a new field dropped back is left out again", CFieldAssigner::amChartData,
         {{'S', "Cost_Center", 0, 'D', -1}, {'D', nullptr, 3, 'S', -1}}, opened, bothUnmapped,
         Qt::ArrowCursor},
        {"pasting contents makes no new field", CFieldAssigner::amContents,
         {{'S', "Cost_Center", 0, 'D', -1}}, opened, bothUnmapped, Qt::ForbiddenCursor},
        {"pasting formats makes no new field", CFieldAssigner::amFormats,
         {{'S', "Cost_Center", 0, 'D', -1}}, opened, bothUnmapped, Qt::ForbiddenCursor},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.what);
        Open(row.mode);
        ASSERT_EQ(rowsOf(*dialog), opened);
        Qt::CursorShape last = none;
        for (const SDrag &step : row.drags)
            last = Do(step);
        EXPECT_EQ(rowsOf(*dialog), row.rows);
        EXPECT_EQ(unmappedOf(*dialog), row.unmapped);
        EXPECT_EQ(last, row.lastCursor);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor is given back";
        EXPECT_EQ(dialog->DstList()->DropHiliteRow(), -1) << "no highlight is left";
        EXPECT_EQ(dialog->DstList()->IsEmphasised(2), row.rows[2] == "Office <- -")
            << "a chart field waiting for a source stands out";
    }
}

TEST_F(MapFieldDlg, LockedDefinitionsKeepTheAutomaticMap)
{
    Open(CFieldAssigner::amChartData, true);
    ASSERT_FALSE(dialog->SrcList()->isEnabled());
    const auto rows = rowsOf(*dialog);
    // The unmapped list is neither a drag source nor a drop target.
    EXPECT_EQ(Do({'S', "Cost_Center", 0, 'D', -1}), Qt::BitmapCursor);
    EXPECT_EQ(Do({'D', nullptr, 0, 'S', -1}), Qt::ForbiddenCursor);
    EXPECT_EQ(rowsOf(*dialog), rows);
    const std::size_t fields = dst->Fields().size();
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dst->Fields().size(), fields) << "no field is made";
    EXPECT_EQ(assigner->SrcToDst(src->ByName("Name")->GetId()), dst->ByName("Name")->GetId());
    EXPECT_EQ(assigner->SrcToDst(src->ByName("Cost_Center")->GetId()), -1);
}

TEST_F(MapFieldDlg, OkNeedsASourceOnSomeRow)
{
    Open(CFieldAssigner::amChartData);
    EXPECT_TRUE(dialog->OkButton()->isEnabled());
    Do({'D', nullptr, 0, 'S', -1});
    Do({'D', nullptr, 1, 'S', -1});
    EXPECT_FALSE(dialog->OkButton()->isEnabled()) << "no row has a source";
    Do({'S', "Cost_Center", 0, 'D', -1});
    EXPECT_TRUE(dialog->OkButton()->isEnabled()) << "a new field is a source";
}

/// A formula of the source dragged in as a new field, with its basic field.
class MapFieldFormulas : public MapFieldDlg
{
protected:
    void OpenFormulas(const std::vector<SField> &dstFields)
    {
        Reset();
        src = std::make_unique<CFieldsProject>(host);
        dst = std::make_unique<CFieldsProject>(host);
        ASSERT_TRUE(src->Make({{"Name", kText}, {"Base", kText}, {"Loud", kText, "Base"}}));
        ASSERT_TRUE(dst->Make(dstFields));
        assigner = std::make_unique<CFieldAssigner>(dst->project.Get(), src->project.Get(),
                                                    CFieldAssigner::amTemplate);
        assigner->Assign(nullptr, nullptr, 0, false, 0);
        dialog = std::make_unique<CMapFieldDlg>(assigner.get(), nullptr, nullptr, 0, false);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
};

TEST_F(MapFieldFormulas, AFormulaBringsItsBasicFieldAboveItOrIsLeftOut)
{
    const struct
    {
        const char *what;
        std::vector<int> answers;
        std::vector<std::string> rows;
        std::size_t questions;
    } cases[] = {
        {"OK copies the basic field first", {zt::platform::IDOK},
         {"Name <- Name", "+ <- Base", "+ <- Loud"}, 1},
        {"Cancel abandons the drop", {zt::platform::IDCANCEL}, {"Name <- Name"}, 1},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.what);
        OpenFormulas({{"Name", kText}});
        zt::test::RecordingPrompter prompter;
        for (int answer : row.answers)
            prompter.Script({answer});
        Do({'S', "Loud", 0, 'D', -1});
        EXPECT_EQ(rowsOf(*dialog), row.rows);
        ASSERT_EQ(prompter.Prompts().size(), row.questions);
        EXPECT_TRUE(prompter.Prompts()[0].text.startsWith(QLatin1String("Formula is dependant")));
    }
    // Taking the basic field back out takes its new formula with it (after the question).
    OpenFormulas({{"Name", kText}});
    {
        zt::test::RecordingPrompter prompter;
        prompter.Script({zt::platform::IDOK, zt::platform::IDOK});
        Do({'S', "Loud", 0, 'D', -1});
        Do({'D', nullptr, 1, 'S', -1});
        EXPECT_EQ(rowsOf(*dialog), (std::vector<std::string>{"Name <- Name"}));
        EXPECT_EQ(unmappedOf(*dialog), (std::vector<std::string>{"Base", "Loud"}));
        ASSERT_EQ(prompter.Prompts().size(), 2u);
        EXPECT_TRUE(prompter.Prompts()[1].text.startsWith(QLatin1String("One or more formulas")));
    }
}

TEST_F(MapFieldFormulas, OkCreatesTheNewFieldsBasicFieldsFirstAndRewritesTheMap)
{
    OpenFormulas({{"Name", kText}, {"Loud", kDate}, {"Loud1", kText}});
    zt::test::RecordingPrompter prompter;
    prompter.Script({zt::platform::IDOK});
    Do({'S', "Loud", 0, 'D', -1});
    ASSERT_EQ(rowsOf(*dialog),
              (std::vector<std::string>{"Name <- Name", "Loud <- -", "Loud1 <- -", "+ <- Base",
                                        "+ <- Loud"}));
    {
        CDoingScope step(dst->project.Get());
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    }
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dst->Names(),
              (std::vector<std::string>{"Name", "Loud", "Loud1", "Base", "Loud2"}))
        << "names made unique with a counter";
    CFieldDef *base = dst->ByName("Base");
    CFieldDef *loud = dst->ByName("Loud2");
    ASSERT_TRUE(base && loud);
    EXPECT_EQ(base->Schema() & 0xFFFF, kText);
    ASSERT_TRUE(loud->IsFormulaField()) << "the formula comes along";
    CFormula6 formula(CFormula6::AllMembers);
    ASSERT_TRUE(loud->GetFormula(formula));
    std::set<XChFieldDef *> reads;
    XGetBasicFieldDefs(reads, &formula, true, true, false, nullptr);
    EXPECT_EQ(reads, (std::set<XChFieldDef *>{base})) << "it reads the new basic field";
    EXPECT_EQ(assigner->SrcToDst(src->ByName("Base")->GetId()), base->GetId());
    EXPECT_EQ(assigner->SrcToDst(src->ByName("Loud")->GetId()), loud->GetId());
    EXPECT_EQ(assigner->SrcToDst(src->ByName("Name")->GetId()), dst->ByName("Name")->GetId());
}

TEST_F(MapFieldFormulas, ANameDiffersOnlyByCaseKeepsItsName)
{
    OpenFormulas({{"name", kText}, {"base", kText}});
    Do({'S', "Base", 0, 'D', -1});
    {
        CDoingScope step(dst->project.Get());
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    }
    EXPECT_EQ(dst->Names(), (std::vector<std::string>{"name", "base", "Base"}));
}

TEST_F(MapFieldDlg, TheAssignerOpensTheDialogForAFieldWithoutAPartner)
{
    const struct
    {
        const char *what;
        bool ok;
        int answer;
        std::vector<std::string> names;
    } cases[] = {
        {"OK after the drag makes the field", true, 3,
         {"Name", "Title", "Office", "Cost_Center"}},
        {"Cancel cancels", false, -1, {"Name", "Title", "Office"}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.what);
        Reset();
        src = std::make_unique<CFieldsProject>(host);
        dst = std::make_unique<CFieldsProject>(host);
        ASSERT_TRUE(src->Make({{"Name", kText}, {"Title", kText}, {"Cost_Center", kText}}));
        ASSERT_TRUE(dst->Make({{"Name", kText}, {"Title", kText}, {"Office", kText}}));
        assigner = std::make_unique<CFieldAssigner>(dst->project.Get(), src->project.Get(),
                                                    CFieldAssigner::amChartData);
        zt::test::RecordingPrompter prompter;
        const bool ok = row.ok;
        prompter.OnModal([ok](QDialog &shown) {
            auto *map = dynamic_cast<CMapFieldDlg *>(&shown);
            ASSERT_NE(map, nullptr);
            EXPECT_EQ(map->windowTitle(), QStringLiteral("Map Fields"));
            drag(map->SrcList(), rowCentre(map->SrcList(), 0), map->DstList(),
                 belowRows(map->DstList()));
            QTest::mouseClick(ok ? map->OkButton()
                                 : map->findChild<QPushButton *>(QStringLiteral("2")),
                              Qt::LeftButton);
        });
        QWidget window;
        CDoingScope step(dst->project.Get());
        EXPECT_EQ(assigner->Assign(&window, nullptr, 0, false, CFieldAssigner::afShowDialog),
                  row.answer);
        EXPECT_EQ(prompter.ModalRuns(), 1);
        EXPECT_EQ(dst->Names(), row.names);
        CFieldDef *made = dst->ByName("Cost_Center");
        EXPECT_EQ(assigner->SrcToDst(src->ByName("Cost_Center")->GetId()),
                  made ? made->GetId() : -1);
    }
}

TEST_F(MapFieldDlg, EveryFieldPairedOpensNoDialog)
{
    src = std::make_unique<CFieldsProject>(host);
    dst = std::make_unique<CFieldsProject>(host);
    ASSERT_TRUE(src->Make({{"Name", kText}}));
    ASSERT_TRUE(dst->Make({{"Name", kText}, {"Office", kText}}));
    CFieldAssigner paired(dst->project.Get(), src->project.Get(), CFieldAssigner::amChartData);
    zt::test::RecordingPrompter prompter;
    QWidget window;
    EXPECT_EQ(paired.Assign(&window, nullptr, 0, false, CFieldAssigner::afShowDialog), 1);
    EXPECT_EQ(prompter.ModalRuns(), 0);
}

} // namespace kvx::test::MapFieldDlgTest
