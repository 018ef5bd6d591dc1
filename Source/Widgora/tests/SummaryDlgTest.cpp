// The summary settings dialog on a generated organisation of designed boxes with two formulas
// totalling the chart: what it offers, the rows a user adds, removes, moves, merges, renames
// and colours, and what the call saves after OK (one step) or leaves after Cancel.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Annotations/Summary.h"
#include "Corvalin/Annotations/SummaryItem.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Model/XChExpGroup.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SummaryStyles.h"
#include "Corvalin/tests/support/NamedField.h"
#include "Panovex/Grid/GridModel.h"
#include "Smorvale/Model/XChSummary.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Widgora/PropInfo/XPropSheetCallBack.h"
#include "Widgora/Summary/SummaryDlg.h"
#include "Widgora/Summary/SummarySelGrid.h"
#include "Widgora/tests/EditCopiesChart.h"
#include "Widgora/tests/SizeSheet.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QItemSelectionModel>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace kvx::test {
namespace {

using Dlg = CSummaryDlg;

class SummaryDlgTest : public EditCopiesChart
{
public:
    /// A field of `schema` named `name` whose formula is `function` over every box of the
    /// chart, reading the organisation's first field; made in one step.
    CFieldDef *MakeTotal(const QString &name, const char (&function)[4])
    {
        CFieldDef *field = MakeNamedField(*Project(), name, 0x806);
        if (!field)
            return nullptr;
        XPropAuto<CFormula6Prop> formula(CFormula6::mFunction);
        formula.m_function = ThreeLetterCode(function);
        formula.m_scope = ThreeLetterCode("all");
        CFormulaArg argument;
        argument.key = 1;
        argument.value.SetObject(static_cast<XObj *>(Field(0)));
        formula.m_arguments.push_back(argument);
        CDoingScope step(project.Get());
        field->SetProp(&formula);
        return field->IsFormulaField() ? field : nullptr;
    }
    std::unique_ptr<Dlg> Show(XSummary *shown)
    {
        auto dialog = std::make_unique<Dlg>(AsProject(), shown);
        dialog->show();
        QCoreApplication::processEvents();
        return dialog;
    }
    static std::vector<QString> Offered(Dlg &dialog)
    {
        std::vector<QString> names;
        for (int i = 0; i < dialog.Available()->count(); ++i)
            names.push_back(dialog.Available()->item(i)->text());
        return names;
    }
    static void Offer(Dlg &dialog, const QString &name)
    {
        const QList<QListWidgetItem *> found =
            dialog.Available()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        dialog.Available()->setCurrentItem(found.front(), QItemSelectionModel::ClearAndSelect);
    }
    /// Chooses `name` in the list and clicks "Add >>".
    static void Add(Dlg &dialog, const QString &name)
    {
        Offer(dialog, name);
        dialog.Button(Dlg::kAddId)->click();
        QCoreApplication::processEvents();
    }
    static void Focus(Dlg &dialog, int row, int col)
    {
        CSummarySelGrid &grid = *dialog.Grid();
        grid.setCurrentIndex(grid.Model().index(row, col));
        grid.selectionModel()->select(grid.Model().index(row, col),
                                      QItemSelectionModel::ClearAndSelect);
        QCoreApplication::processEvents();
    }
    static void SelectRows(Dlg &dialog, std::initializer_list<int> rows)
    {
        CSummarySelGrid &grid = *dialog.Grid();
        grid.clearSelection();
        for (int row : rows)
            grid.selectionModel()->setCurrentIndex(grid.Model().index(row, 0),
                                                   QItemSelectionModel::Select |
                                                       QItemSelectionModel::Rows);
        QCoreApplication::processEvents();
    }
    static QString Cell(Dlg &dialog, int row, int col)
    {
        QString text;
        dialog.Grid()->GetInnerText(col, row, text);
        return text;
    }
    static void Type(Dlg &dialog, int row, int col, const QString &text)
    {
        CSummarySelGrid &grid = *dialog.Grid();
        const QModelIndex cell = grid.Model().index(row, col);
        grid.setCurrentIndex(cell);
        grid.edit(cell);
        auto *line = qobject_cast<QLineEdit *>(grid.indexWidget(cell));
        ASSERT_NE(line, nullptr) << "cell " << row << "," << col << " takes no text";
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
    }
    static std::vector<QString> Labels(const XSummary &shown)
    {
        std::vector<QString> labels;
        for (const auto &row : shown.Items())
            labels.push_back(row->Label());
        return labels;
    }
    static CSummaryItemStyle *Look(XSummaryItem &row)
    {
        return dynamic_cast<CSummaryItemStyle *>(row.Props().Find(xpSummaryItemStyle));
    }
    std::vector<XPtr<XChSummary>> Summaries() const
    {
        XPtr<XIterator> summaries;
        project->GetSummaries(&summaries);
        return All<XChSummary>(summaries.Get());
    }
    XPtr<XSummary> NewSummary() const
    {
        return XPtr<XSummary>(new XSummary(QStringLiteral("Summary"), AsProject()));
    }

    zt::test::RecordingPrompter prompter;
};

TEST_F(SummaryDlgTest, OffersTheSummarysFieldsAndTheFormulasTotallingTheChartThenText)
{
    {
        XPtr<XSummary> plain = NewSummary();
        auto dialog = Show(plain.Get());
        EXPECT_EQ(Offered(*dialog), std::vector<QString>{QStringLiteral("Text")})
            << "a project without chart totals offers text rows only";
        EXPECT_TRUE(dialog->Available()->item(0)->font().bold());
        EXPECT_FALSE(dialog->Button(Dlg::kAddAllId)->isEnabled());
    }
    ASSERT_NE(MakeTotal(QStringLiteral("Head count"), "cnt"), nullptr);
    ASSERT_NE(MakeTotal(QStringLiteral("Largest"), "max"), nullptr);
    XPtr<XSummary> summary = NewSummary();
    auto dialog = Show(summary.Get());
    EXPECT_EQ(Offered(*dialog),
              (std::vector<QString>{QStringLiteral("Head count"), QStringLiteral("Largest"),
                                    QStringLiteral("Text")}));
    dialog->Button(Dlg::kAddAllId)->click();
    EXPECT_EQ(Labels(*summary),
              (std::vector<QString>{QStringLiteral("Head count"), QStringLiteral("Largest")}))
        << "Add All adds every field, no text row";
    EXPECT_EQ(Offered(*dialog), std::vector<QString>{QStringLiteral("Text")});
    EXPECT_TRUE(summary->IsModified());
    dialog->Button(Dlg::kRemoveAllId)->click();
    EXPECT_TRUE(summary->Items().empty());
    EXPECT_EQ(Offered(*dialog).size(), 3U);
}

TEST_F(SummaryDlgTest, RowsAsAUserAddsRemovesMovesMergesRenamesAndColoursThem)
{
    ASSERT_NE(MakeTotal(QStringLiteral("Head count"), "cnt"), nullptr);
    ASSERT_NE(MakeTotal(QStringLiteral("Largest"), "max"), nullptr);
    XPtr<XSummary> summary = NewSummary();
    auto dialog = Show(summary.Get());

    // "Text" twice: two rows, each with its own text.
    Add(*dialog, QStringLiteral("Text"));
    Add(*dialog, QStringLiteral("Text"));
    ASSERT_EQ(summary->Items().size(), 2U);
    Type(*dialog, 0, 1, QStringLiteral("Alpha"));
    EXPECT_EQ(summary->Items()[0]->Text(), QStringLiteral("Alpha"));
    EXPECT_EQ(summary->Items()[1]->Text(), QStringLiteral("Text"));

    // Five rows; removing rows 1 and 3 removes exactly those.
    Add(*dialog, QStringLiteral("Head count"));
    Add(*dialog, QStringLiteral("Largest"));
    Add(*dialog, QStringLiteral("Text"));
    ASSERT_EQ(summary->Items().size(), 5U);
    std::vector<XSummaryItem *> before;
    for (const auto &row : summary->Items())
        before.push_back(row.Get());
    SelectRows(*dialog, {1, 3});
    dialog->Button(Dlg::kRemoveId)->click();
    ASSERT_EQ(summary->Items().size(), 3U);
    EXPECT_EQ(summary->Items()[0].Get(), before[0]);
    EXPECT_EQ(summary->Items()[1].Get(), before[2]);
    EXPECT_EQ(summary->Items()[2].Get(), before[4]);
    EXPECT_EQ(Offered(*dialog),
              (std::vector<QString>{QStringLiteral("Largest"), QStringLiteral("Text")}))
        << "the removed field is offered again";
    // Rows now: Alpha (text), Head count (field), Text (text).

    struct Edit
    {
        const char *name;
        int row;
        bool mergeIt;
        bool labelEditable;
        bool valueEditable;
        int span;
        const char *label;
        const char *value;
    };
    const Edit edits[] = {
        {"an unmerged field row: its label only", 1, false, true, false, 1, "Head count",
         "Head count"},
        {"a merged field row: the name over both cells, read only", 1, true, false, false, 2,
         "Head count", ""},
        {"a text row: both cells", 0, false, true, true, 1, "Text", "Alpha"},
    };
    for (const Edit &edit : edits) {
        SCOPED_TRACE(edit.name);
        Focus(*dialog, edit.row, 0);
        if (dialog->MergeBox()->isChecked() != edit.mergeIt)
            dialog->MergeBox()->click();
        EXPECT_EQ(dialog->IsMergedItem(edit.row), edit.mergeIt);
        EXPECT_EQ(dialog->CanEditCell(edit.row, 0), edit.labelEditable);
        EXPECT_EQ(dialog->CanEditCell(edit.row, 1), edit.valueEditable);
        EXPECT_EQ(dialog->Grid()->columnSpan(edit.row, 0), edit.span);
        EXPECT_EQ(Cell(*dialog, edit.row, 0), QString::fromLatin1(edit.label));
        if (edit.span == 1) {
            EXPECT_EQ(Cell(*dialog, edit.row, 1), QString::fromLatin1(edit.value));
        }
    }
    EXPECT_TRUE(Look(*summary->Items()[1])->m_members & CSummaryItemStyle::mRowFlag);

    // A text row's label renamed, then its original label back from the grid's menu.
    Type(*dialog, 2, 0, QStringLiteral("Renamed"));
    EXPECT_EQ(summary->Items()[2]->Label(), QStringLiteral("Renamed"));
    Focus(*dialog, 2, 0);
    const QRect cell = dialog->Grid()->visualRect(dialog->Grid()->Model().index(2, 0));
    QTest::mouseClick(dialog->Grid()->viewport(), Qt::RightButton, {}, cell.center());
    QMenu *menu = dialog->Grid()->ContextMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2) << "Format and Use Original Label";
    EXPECT_EQ(menu->actions()[0]->data().toUInt(), CSummarySelGrid::kFormatCommand);
    ASSERT_EQ(menu->actions()[1]->data().toUInt(), CSummarySelGrid::kResetLabelCommand);
    menu->actions()[1]->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(summary->Items()[2]->Label(), QStringLiteral("Text"));
    EXPECT_EQ(Cell(*dialog, 2, 0), QStringLiteral("Text"));

    // The first row up and the last row down change nothing; the middle one moves.
    const std::vector<QString> order = Labels(*summary);
    Focus(*dialog, 0, 0);
    EXPECT_FALSE(dialog->Button(Dlg::kMoveUpId)->isEnabled());
    dialog->OnMoveUp();
    Focus(*dialog, 2, 0);
    EXPECT_FALSE(dialog->Button(Dlg::kMoveDownId)->isEnabled());
    dialog->OnMoveDown();
    EXPECT_EQ(Labels(*summary), order);
    Focus(*dialog, 1, 1);
    dialog->Button(Dlg::kMoveUpId)->click();
    EXPECT_EQ(Labels(*summary), (std::vector<QString>{order[1], order[0], order[2]}));
    long row = -1, col = -1;
    ASSERT_TRUE(dialog->Grid()->GetCurrentCell(row, col, false));
    EXPECT_EQ(row, 0) << "the focus moves with the row";
    EXPECT_EQ(col, 1);
    // Rows now: Head count (merged), Alpha, Text.

    // A colour over both columns: label fills for label cells and value fills for value
    // cells of unmerged rows, value fills for the merged row.
    dialog->Grid()->selectionModel()->select(
        QItemSelection(dialog->Grid()->Model().index(0, 0), dialog->Grid()->Model().index(1, 1)),
        QItemSelectionModel::ClearAndSelect);
    QCoreApplication::processEvents();
    const std::uint32_t mergedLabel = Look(*summary->Items()[0])->m_firstBackground.m_color;
    const std::uint32_t lastLabel = Look(*summary->Items()[2])->m_firstBackground.m_color;
    const std::uint32_t lastValue = Look(*summary->Items()[2])->m_secondBackground.m_color;
    ASSERT_NE(mergedLabel, 0x3366CCu);
    ASSERT_EQ(dialog->OnColorSelected(0x3366CC), 0);
    EXPECT_EQ(Look(*summary->Items()[0])->m_firstBackground.m_color, mergedLabel)
        << "a merged row keeps its label fill";
    EXPECT_EQ(Look(*summary->Items()[0])->m_secondBackground.m_color, 0x3366CCu);
    EXPECT_EQ(Look(*summary->Items()[1])->m_firstBackground.m_color, 0x3366CCu);
    EXPECT_EQ(Look(*summary->Items()[1])->m_secondBackground.m_color, 0x3366CCu);
    EXPECT_EQ(Look(*summary->Items()[1])->m_firstBackground.m_type, bkSimple);
    EXPECT_EQ(Look(*summary->Items()[2])->m_firstBackground.m_color, lastLabel)
        << "a row outside the selection keeps its fills";
    EXPECT_EQ(Look(*summary->Items()[2])->m_secondBackground.m_color, lastValue);
    EXPECT_TRUE(summary->Items()[1]->IsModified());
    dialog->Grid()->clearSelection();
    EXPECT_EQ(dialog->OnColorSelected(0x3366CC), -1) << "no cell selected";
}

TEST_F(SummaryDlgTest, OkSavesTheCopyInTheCallersStepAndCancelLeavesTheProject)
{
    ASSERT_NE(MakeTotal(QStringLiteral("Head count"), "cnt"), nullptr);
    const auto call = [this](XChSummary *summary, std::function<void(Dlg &)> drive) {
        prompter.OnModal([drive](QDialog &shown) {
            auto *dialog = dynamic_cast<Dlg *>(&shown);
            ASSERT_NE(dialog, nullptr);
            drive(*dialog);
        });
        bool saved = false;
        InStep([&] { saved = DoCallSummaryDlg(AsProject(), summary, nullptr); });
        return saved;
    };
    struct Case
    {
        const char *name;
        bool ok;
        bool addRows;
        bool saved;
        std::size_t rows;
    };
    const Case cases[] = {
        {"a new summary cancelled", false, true, false, 0},
        {"a new summary given no row", true, false, false, 0},
        {"a new summary with two rows", true, true, true, 2},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        const int undo = UndoCount();
        const bool saved = call(nullptr, [&](Dlg &dialog) {
            if (each.addRows) {
                Add(dialog, QStringLiteral("Head count"));
                Add(dialog, QStringLiteral("Text"));
                dialog.SetItemText(1, 1, QStringLiteral("Totals"));
                dialog.SetItemText(0, 0, QStringLiteral("People"));
            }
            if (each.ok)
                dialog.accept();
            else
                dialog.reject();
        });
        EXPECT_EQ(saved, each.saved);
        EXPECT_EQ(UndoCount(), undo + (each.saved ? 1 : 0));
        ASSERT_EQ(Summaries().size(), each.rows ? 1U : 0U);
    }
    XPtr<XChSummary> stored = Summaries().front();
    CSummary *model = ExactCast<CSummary>(static_cast<XObj *>(stored.Get()));
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->Items().size(), 2U);
    auto *text = dynamic_cast<CSummaryItem *>(model->Items()[1].Get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), QStringLiteral("Totals"));
    EXPECT_EQ(NameOf(static_cast<XObj *>(static_cast<XDataUnknown *>(model->Items()[0].Get()))),
              QStringLiteral("People"));

    // The stored summary edited: its rows offered back; a cancel leaves it as it was.
    const int undo = UndoCount();
    EXPECT_FALSE(call(stored.Get(), [](Dlg &dialog) {
        ASSERT_EQ(dialog.Grid()->GetRowCount(), 2);
        EXPECT_EQ(Cell(dialog, 0, 0), QStringLiteral("People"));
        EXPECT_EQ(Cell(dialog, 1, 1), QStringLiteral("Totals"));
        dialog.Button(Dlg::kRemoveAllId)->click();
        dialog.reject();
    }));
    EXPECT_EQ(UndoCount(), undo);
    EXPECT_EQ(model->Items().size(), 2U);
    // Grid lines off and the text row moved first, kept by OK.
    EXPECT_TRUE(call(stored.Get(), [](Dlg &dialog) {
        dialog.ShowGridBox()->click();
        Focus(dialog, 1, 0);
        dialog.Button(Dlg::kMoveUpId)->click();
        dialog.accept();
    }));
    EXPECT_EQ(UndoCount(), undo + 1);
    EXPECT_FALSE(model->IsShowGrid());
    ASSERT_EQ(model->Items().size(), 2U);
    EXPECT_EQ(dynamic_cast<CSummaryItem *>(model->Items()[0].Get())->Text(),
              QStringLiteral("Totals"));
}

TEST_F(SummaryDlgTest, FormatChangesTheLabelsOrTheValuesTextAsTheCellsSelected)
{
    ASSERT_NE(MakeTotal(QStringLiteral("Head count"), "cnt"), nullptr);
    XPtr<XSummary> summary = NewSummary();
    IXPropSheetCallBack *former = CXPropInfo::getGlobalPropSheetCallBack();
    CXPropInfo::setGlobalPropSheetCallBack(nullptr);
    auto dialog = Show(summary.Get());
    Add(*dialog, QStringLiteral("Head count"));
    Add(*dialog, QStringLiteral("Text"));
    Focus(*dialog, 0, 0);
    EXPECT_FALSE(dialog->Button(Dlg::kFormatId)->isEnabled()) << "no format sheet";
    CSizeSheet sheet;
    CXPropInfo::setGlobalPropSheetCallBack(&sheet);
    Focus(*dialog, 1, 0);
    const auto textOf = [&](int row, EXProperty kind) {
        return dynamic_cast<CTextStyle *>(summary->Items()[std::size_t(row)]->Props().Find(kind));
    };
    ASSERT_NE(textOf(0, xpTextStyle2), nullptr);
    ASSERT_NE(textOf(0, xpTextStyle), nullptr);
    struct Case
    {
        const char *name;
        int row;
        int col;
        bool merge;
        EXProperty changed;
        EXProperty kept;
    };
    const Case cases[] = {
        {"a label cell: the label's text", 0, 0, false, xpTextStyle2, xpTextStyle},
        {"a value cell: the value's text", 1, 1, false, xpTextStyle, xpTextStyle2},
        {"a merged row's cell: the value's text", 0, 0, true, xpTextStyle, xpTextStyle2},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        sheet.points += 2;
        Focus(*dialog, each.row, each.col);
        if (each.merge)
            dialog->MergeBox()->click();
        Focus(*dialog, each.row, each.col);
        const std::int32_t kept = textOf(each.row, each.kept)->m_font.lfHeight;
        ASSERT_TRUE(dialog->Button(Dlg::kFormatId)->isEnabled());
        const int shown = sheet.shown;
        dialog->Button(Dlg::kFormatId)->click();
        EXPECT_EQ(sheet.shown, shown + 1);
        EXPECT_EQ(std::abs(textOf(each.row, each.changed)->m_font.lfHeight), sheet.points);
        EXPECT_EQ(textOf(each.row, each.kept)->m_font.lfHeight, kept);
        EXPECT_TRUE(summary->Items()[std::size_t(each.row)]->IsModified());
    }
    CXPropInfo::setGlobalPropSheetCallBack(former);
}

} // namespace
} // namespace kvx::test
