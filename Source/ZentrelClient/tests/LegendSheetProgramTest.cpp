// The legend sheet in the program's own window on a designed chart, as a user meets it: Insert
// Legend places a legend and opens "Legend Properties" at its Legend page; entries added and
// typed in show in the legend after OK, all of it one step "Insert legend object" that one
// undo takes back; Cancel leaves no legend and no step. On a selected legend, Legend
// Properties deletes an entry (after Yes; No keeps it) and moves another up in one step
// "Legend Properties"; Cancel leaves the entries as they were and no step.

#include "EditingToolsSupport.h"
#include "ProgramFrameTestSupport.h"
#include "SheetFillPick.h"
#include "UndoStepsSupport.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Prompter/Prompter.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XProped.h"
#include "Smorvale/Model/XChDrawingLegend.h"
#include "Stepmora/Pages/XLegendProp.h"
#include "Stepmora/Sheets/XLegendPropSheet.h"
#include "Tessarin/Elements/ChartItems.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/ZTLegend.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <functional>

namespace kvx::test::LegendSheetProgramTest {

class LegendSheet : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        view = dynamic_cast<CZentrelView *>(ShowPage(0));
        ASSERT_NE(view, nullptr);
    }
    long Steps() { return long(undoNames(document->GetModel().GetProject()).size()); }
    QString LastStep() { return undoNames(document->GetModel().GetProject()).front(); }
    /// The selected legend; none.
    CZTLegend *SelectedLegend()
    {
        CZTSelection *selection = view->GetSelection();
        return selection ? dynamic_cast<CZTLegend *>(selection->GetActiveElement()) : nullptr;
    }
    /// The legends the chart shows.
    std::vector<CZTLegend *> Legends()
    {
        std::vector<CZTLegend *> legends;
        for (CZTFreeObj *object : CControllerChart::Elements(view)->Items().GetFreeObjList())
            if (auto *legend = dynamic_cast<CZTLegend *>(object))
                legends.push_back(legend);
        return legends;
    }
    int LegendCount() { return int(Legends().size()); }
    static std::vector<QString> Entries(CZTLegend *legend)
    {
        std::vector<QString> texts;
        if (legend)
            for (CZTLegendItem *key : legend->GetLegendItemList())
                texts.push_back(key->GetEntryText());
        return texts;
    }
    bool RunSheet(std::uint32_t command,
                  std::function<void(CXLegendPropSheet &, CXLegendProp &)> drive)
    {
        const int before = prompter.ModalRuns();
        bool seen = false;
        prompter.OnModal([&](QDialog &dialog) {
            auto *sheet = dynamic_cast<CXLegendPropSheet *>(&dialog);
            auto *page = sheet ? dynamic_cast<CXLegendProp *>(sheet->ActiveFormatPage()) : nullptr;
            if (!page) {
                ADD_FAILURE() << "the legend sheet at its Legend page";
                dialog.reject();
                return;
            }
            seen = true;
            drive(*sheet, *page);
            if (sheet->isVisible())
                sheet->reject();
        });
        runViewCommand(*view, command);
        QCoreApplication::processEvents();
        return seen && prompter.ModalRuns() == before + 1;
    }
    static void Click(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isEnabled());
        QTest::mouseClick(widget, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    /// Types `text` into the entry cell of row `row`.
    static void TypeEntry(CXLegendProp &page, int row, const QString &text)
    {
        QTableWidget *table = page.Table();
        ASSERT_NE(table, nullptr);
        ASSERT_LT(row, table->rowCount());
        table->setCurrentCell(row, CXLegendProp::colEntry);
        table->editItem(table->item(row, CXLegendProp::colEntry));
        QCoreApplication::processEvents();
        auto *editor = table->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr) << "the entry is edited in place";
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    static void Ok(CXLegendPropSheet &sheet)
    {
        QTest::mouseClick(sheet.Control(CXNewPropSheet::kOkId), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    /// A legend of the entries `names` inserted as a user inserts it; selected.
    void InsertLegend(const std::vector<QString> &names)
    {
        ASSERT_TRUE(RunSheet(nmCommand::kInsertLegend, [&](CXLegendPropSheet &sheet,
                                                           CXLegendProp &page) {
            for (std::size_t i = 0; i < names.size(); ++i) {
                Click(page.Button(CXLegendProp::idAdd));
                TypeEntry(page, int(i), names[i]);
            }
            Ok(sheet);
        }));
        // The legend tool hands back to the select tool once its turn is over.
        ASSERT_TRUE(QTest::qWaitFor([this] { return view->GetCurrentTool() == CT_SELECT; }));
        ASSERT_NE(SelectedLegend(), nullptr);
    }

    /// The fill of `key`'s sample box.
    static std::uint32_t KeyFill(CZTLegendItem *key)
    {
        CBoxStyle box(CBoxStyle::AllMembers);
        XChDrawingLegendItem *entry = key ? key->GetEntry() : nullptr;
        return entry && entry->GetBoxStyle(box) ? box.m_background.m_color : 0u;
    }
    CZentrelView *view = nullptr;
};

TEST_F(LegendSheet, InsertLegendKeepsTheTypedEntriesInOneStepThatOneUndoTakesBack)
{
    ASSERT_TRUE(viewCommandState(*view, nmCommand::kInsertLegend).m_bEnabled)
        << "the program's legend sheet offers the legend tool";
    const long steps = Steps();
    ASSERT_TRUE(RunSheet(nmCommand::kInsertLegend, [&](CXLegendPropSheet &sheet,
                                                       CXLegendProp &page) {
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Legend Properties"));
        EXPECT_FALSE(sheet.Control(CXNewPropSheet::kOkId)->isEnabled()) << "no entry yet";
        EXPECT_FALSE(page.Button(CXLegendProp::idDelete)->isEnabled());
        Click(page.Button(CXLegendProp::idAdd));
        Click(page.Button(CXLegendProp::idAdd));
        EXPECT_TRUE(sheet.Control(CXNewPropSheet::kOkId)->isEnabled());
        TypeEntry(page, 0, QStringLiteral("Staff"));
        TypeEntry(page, 1, QStringLiteral("Contractors"));
        Ok(sheet);
    }));
    EXPECT_EQ(Steps(), steps + 1) << "one step";
    EXPECT_EQ(LastStep(), QStringLiteral("Insert legend object"));
    CZTLegend *legend = SelectedLegend();
    ASSERT_NE(legend, nullptr) << "the new legend is selected";
    EXPECT_FALSE(legend->IsHiddenLegend()) << "the placed legend shows once its sheet is OK";
    EXPECT_EQ(Entries(legend),
              (std::vector<QString>{QStringLiteral("Staff"), QStringLiteral("Contractors")}));
    ASSERT_TRUE(document->GetModel().Undo());
    QCoreApplication::processEvents();
    EXPECT_EQ(LegendCount(), 0) << "one undo takes the legend away";
}

TEST_F(LegendSheet, InsertLegendCancelledLeavesNoLegendAndNoStep)
{
    const long steps = Steps();
    ASSERT_TRUE(RunSheet(nmCommand::kInsertLegend, [&](CXLegendPropSheet &sheet,
                                                       CXLegendProp &page) {
        Click(page.Button(CXLegendProp::idAdd));
        sheet.reject();
    }));
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(LegendCount(), 0);
}

TEST_F(LegendSheet, LegendPropertiesDeletesAndMovesEntriesInOneStepAndCancelKeepsThem)
{
    InsertLegend({QStringLiteral("Staff"), QStringLiteral("Contractors"),
                  QStringLiteral("Interim")});
    if (HasFatalFailure())
        return;
    const std::vector<QString> three = Entries(SelectedLegend());
    ASSERT_EQ(three.size(), 3u);
    ASSERT_TRUE(viewCommandState(*view, nmCommand::kLegendProperties).m_bEnabled);
    const long steps = Steps();
    // Cancel: what the page did is dropped.
    prompter.Script({zt::platform::IDYES});
    ASSERT_TRUE(RunSheet(nmCommand::kLegendProperties, [&](CXLegendPropSheet &sheet,
                                                           CXLegendProp &page) {
        page.Table()->setCurrentCell(0, CXLegendProp::colEntry);
        Click(page.Button(CXLegendProp::idDelete));
        EXPECT_EQ(page.Table()->rowCount(), 2);
        sheet.reject();
    }));
    EXPECT_EQ(Steps(), steps) << "Cancel leaves no step";
    ASSERT_NE(SelectedLegend(), nullptr);
    EXPECT_EQ(Entries(SelectedLegend()), three);

    // No to the question keeps the entry; Yes deletes it; the last one moved up.
    prompter.Script({zt::platform::IDNO, zt::platform::IDYES});
    ASSERT_TRUE(RunSheet(nmCommand::kLegendProperties, [&](CXLegendPropSheet &sheet,
                                                           CXLegendProp &page) {
        page.Table()->setCurrentCell(0, CXLegendProp::colEntry);
        Click(page.Button(CXLegendProp::idDelete));
        EXPECT_EQ(page.Table()->rowCount(), 3) << "No keeps it";
        Click(page.Button(CXLegendProp::idDelete));
        ASSERT_EQ(page.Table()->rowCount(), 2);
        page.Table()->setCurrentCell(1, CXLegendProp::colEntry);
        EXPECT_FALSE(page.Button(CXLegendProp::idDown)->isEnabled()) << "the last row";
        Click(page.Button(CXLegendProp::idUp));
        EXPECT_EQ(page.Table()->currentRow(), 0);
        Ok(sheet);
    }));
    EXPECT_EQ(Steps(), steps + 1) << "one step";
    EXPECT_EQ(LastStep(), QStringLiteral("Legend Properties"));
    ASSERT_NE(SelectedLegend(), nullptr);
    EXPECT_EQ(Entries(SelectedLegend()),
              (std::vector<QString>{QStringLiteral("Interim"), QStringLiteral("Contractors")}));
    ASSERT_TRUE(document->GetModel().Undo());
    QCoreApplication::processEvents();
    const std::vector<CZTLegend *> legends = Legends();
    ASSERT_EQ(legends.size(), 1u);
    EXPECT_EQ(Entries(legends.front()), three) << "one undo brings the entries back";
    const auto prompts = prompter.Prompts();
    ASSERT_EQ(prompts.size(), checkedPrompts + 3) << "one question per Delete";
    for (std::size_t i = checkedPrompts; i < prompts.size(); ++i)
        EXPECT_EQ(prompts[i].text, QStringLiteral("Do you want to permanently delete this key?"));
    checkedPrompts = prompts.size();
}

TEST_F(LegendSheet, FormatKeyOnTheLegendPageColoursTheEntrysKeyWithTheLegendsStep)
{
    InsertLegend({QStringLiteral("Staff"), QStringLiteral("Contractors")});
    if (HasFatalFailure())
        return;
    const long steps = Steps();
    std::uint32_t colour = 0;
    bool keySheet = false;
    prompter.OnModal([&](QDialog &dialog) {
        if (auto *legendSheet = dynamic_cast<CXLegendPropSheet *>(&dialog)) {
            auto *page = dynamic_cast<CXLegendProp *>(legendSheet->ActiveFormatPage());
            ASSERT_NE(page, nullptr);
            page->Table()->setCurrentCell(1, CXLegendProp::colEntry);
            Click(page->Button(CXLegendProp::idFormatKey));
            Ok(*legendSheet);
            return;
        }
        auto *sheet = dynamic_cast<CXNewPropSheet *>(&dialog);
        ASSERT_NE(sheet, nullptr);
        keySheet = true;
        EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Format Legend Key Properties"));
        EXPECT_EQ(sheet->BottomPanel(), nullptr) << "the key alone: no scope";
        colour = pickSheetFill(*sheet);
        QTest::mouseClick(sheet->Control(CXNewPropSheet::kOkId), Qt::LeftButton);
        QCoreApplication::processEvents();
    });
    runViewCommand(*view, nmCommand::kLegendProperties);
    QCoreApplication::processEvents();
    ASSERT_TRUE(keySheet);
    EXPECT_EQ(Steps(), steps + 1) << "one step";
    EXPECT_EQ(LastStep(), QStringLiteral("Legend Properties"));
    ASSERT_NE(SelectedLegend(), nullptr);
    const std::vector<CZTLegendItem *> &keys = SelectedLegend()->GetLegendItemList();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(KeyFill(keys[1]), colour) << "the second entry's key";
    EXPECT_NE(KeyFill(keys[0]), colour) << "the first keeps its own";
}

TEST_F(LegendSheet, TheLegendsOwnFillIsOneStepAndAnUnchangedOkMakesNone)
{
    InsertLegend({QStringLiteral("Staff")});
    if (HasFatalFailure())
        return;
    const auto fill = [this] {
        XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
        CZTLegend *legend = SelectedLegend();
        auto *drawing = legend ? dynamic_cast<XProped *>(static_cast<XObj *>(legend->GetXDrawing()))
                               : nullptr;
        return drawing && drawing->GetProp(true, &look) ? look.m_background.m_color : 0u;
    };
    const long steps = Steps();
    ASSERT_TRUE(RunSheet(nmCommand::kLegendProperties,
                         [&](CXLegendPropSheet &sheet, CXLegendProp &) { Ok(sheet); }));
    EXPECT_EQ(Steps(), steps) << "nothing changed: no step";
    const std::uint32_t before = fill();
    std::uint32_t colour = 0;
    ASSERT_TRUE(RunSheet(nmCommand::kLegendProperties,
                         [&](CXLegendPropSheet &sheet, CXLegendProp &) {
                             colour = pickSheetFill(sheet);
                             Ok(sheet);
                         }));
    ASSERT_NE(colour, before);
    EXPECT_EQ(Steps(), steps + 1) << "one step";
    EXPECT_EQ(LastStep(), QStringLiteral("Legend Properties"));
    EXPECT_EQ(fill(), colour) << "the legend's own box";
    ASSERT_TRUE(document->GetModel().Undo());
    QCoreApplication::processEvents();
    EXPECT_EQ(fill(), before);
}

} // namespace kvx::test::LegendSheetProgramTest
