// The rows of a multi-record box as a user meets them in the chart window: three boxes of one
// manager shown as the records of one box (through the model, as Box Layout makes them), the
// box selected by a click and a second click into a row handing over to the rows tool; Ctrl
// adds and takes out rows, a row dragged onto another goes before or after it in one step and
// stays selected, a Shift drop onto the head box with every row selected does nothing, a drop
// outside the rows changes nothing, Delete removes the rows' positions and returns to the
// select tool, and a click on another box leaves the rows and selects that box. A text format
// given to a selected row reaches that row's fields alone (a list for the selection's boxes
// with their records, scope 4, the whole box); given to the box, every row. A selected row
// gathers no layout of its own for the sheets (kinds 18 and 51 are its head box's), and a row
// selected alone is no selected position box for the looks given to the selection.

#include "RecordRowsToolSupport.h"

#include "ZentrelClient/Clipboard/ChartPaste.h"
#include "ZentrelClient/View/ViewSelectedBoxes.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "OrgFields.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

namespace kvx::test::RecordRowsToolTest {

using RecordRowsTool = CRecordRowsTest;

TEST_F(RecordRowsTool, ASecondClickEntersTheRowsAndCtrlClicksAddAndTakeOut)
{
    EnterRow(members[1]);
    ASSERT_EQ(view->GetCurrentTool(), int(CT_MRB_CHILD_BOX)) << "the rows tool took over";
    ASSERT_NE(Tool(), nullptr);
    EXPECT_TRUE(Head()->IsSubboxMode()) << "the box shows its rows apart";
    EXPECT_EQ(view->GetSelection()->GetSelectionType(), CZTSelection::stInnerBoxes);
    EXPECT_EQ(selectedBoxes(*view), Rows({members[1]}));
    EXPECT_EQ(Tool()->GetContextMenuId(), CMRBChildBoxController::kContextMenu);
    const SContextMenuTable *menu = findContextMenuTable(nmContextMenu::kMRBChild);
    ASSERT_NE(menu, nullptr);
    std::vector<std::uint32_t> commands;
    for (const SContextMenuItem &item : menu->items)
        commands.push_back(item.command);
    EXPECT_EQ(commands, (std::vector<std::uint32_t>{nmCommand::kEditCut, nmCommand::kEditCopy,
                                                    nmCommand::kCopyContents,
                                                    nmCommand::kCopyFormat, 0u,
                                                    nmCommand::kFontFace,
                                                    nmCommand::kBoxProperties}));
    EXPECT_TRUE(viewCommandState(*view, nmCommand::kEditCopy).m_bEnabled) << "a row to copy";

    struct Step
    {
        const char *name;
        CPosition *clicked;
        Qt::KeyboardModifiers held;
        std::vector<CPosition *> selected;
    };
    const Step steps[] = {
        {"Ctrl adds an unselected row", members[2], Qt::ControlModifier, {members[1], members[2]}},
        {"Ctrl takes a selected row out", members[1], Qt::ControlModifier, {members[2]}},
        {"Shift adds the head's own row", members[0], Qt::ShiftModifier, {members[0], members[2]}},
        {"a plain click selects one row alone", members[1], Qt::NoModifier, {members[1]}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        selectClick(*view, RowPoint(step.clicked), step.held);
        EXPECT_EQ(view->GetCurrentTool(), int(CT_MRB_CHILD_BOX));
        EXPECT_EQ(selectedBoxes(*view), Rows(step.selected));
    }
}

TEST_F(RecordRowsTool, ASelectedRowAloneIsNoSelectedBoxForTheLooksOfTheSelection)
{
    // The box selected: it is the selection's position box (what a template or a branch
    // style applied to the selection takes).
    selectClick(*view, RowPoint(members.front()));
    QApplication::processEvents();
    const std::vector<CZTGroupBox *> head = CViewSelectedBoxes::Of(*view);
    ASSERT_EQ(head.size(), 1u);
    EXPECT_EQ(head.front(), Head());
    EXPECT_TRUE(CViewSelectedBoxes::Any(*view));
    // A row alone selected: an element of the box kind is selected, but no position box.
    selectClick(*view, RowPoint(members[1]));
    QApplication::processEvents();
    ASSERT_EQ(view->GetSelection()->GetSelectionType(), CZTSelection::stInnerBoxes);
    ASSERT_TRUE(view->GetSelection()->IsElementSelected(zteBox));
    EXPECT_TRUE(CViewSelectedBoxes::Of(*view).empty());
    EXPECT_FALSE(CViewSelectedBoxes::Any(*view));
}

TEST_F(RecordRowsTool, ARowDraggedOntoAnotherGoesThereInOneStepAndStaysSelected)
{
    const std::vector<CPosition *> before = Order();
    ASSERT_EQ(before, members);
    EnterRow(members[2]);
    ASSERT_EQ(view->GetCurrentTool(), int(CT_MRB_CHILD_BOX));
    const long steps = org.UndoCount();
    // The last row dragged onto the upper half of the middle row: above it.
    ASSERT_TRUE(Drag(RowPoint(members[2]), RowPoint(members[1], true)));
    EXPECT_EQ(Order(), (std::vector<CPosition *>{members[0], members[2], members[1]}));
    EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(view->GetCurrentTool(), int(CT_MRB_CHILD_BOX)) << "the rows tool stays";
    EXPECT_EQ(selectedBoxes(*view), Rows({members[2]})) << "the moved row stays selected";
    EXPECT_TRUE(Head()->IsSubboxMode());
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditUndo));
    QApplication::processEvents();
    EXPECT_EQ(Order(), before) << "one Undo puts the row back";
}

TEST_F(RecordRowsTool, DropsThatCannotMoveTheRowsChangeNothing)
{
    EnterRow(members[1]);
    ASSERT_EQ(view->GetCurrentTool(), int(CT_MRB_CHILD_BOX));
    const long steps = org.UndoCount();
    // Onto empty chart space: outside the rows.
    ASSERT_TRUE(Drag(RowPoint(members[1]), EmptySpace()));
    EXPECT_EQ(Order(), members);
    EXPECT_EQ(org.UndoCount(), steps) << "no step for a drop outside the rows";
    ASSERT_EQ(view->GetCurrentTool(), int(CT_MRB_CHILD_BOX)) << "the rows tool stays";
    EXPECT_EQ(selectedBoxes(*view), Rows({members[1]}));
    // Every row selected and dropped with Shift onto the head box.
    selectClick(*view, RowPoint(members[0]), Qt::ControlModifier);
    selectClick(*view, RowPoint(members[2]), Qt::ControlModifier);
    ASSERT_EQ(selectedBoxes(*view), Rows(members));
    ASSERT_TRUE(Drag(RowPoint(members[2]), RowPoint(members[0]), Qt::ShiftModifier));
    EXPECT_EQ(Order(), members);
    EXPECT_EQ(org.UndoCount(), steps) << "no step with every row selected";
    EXPECT_EQ(selectedBoxes(*view), Rows(members)) << "the selection kept";
}

TEST_F(RecordRowsTool, DeleteRemovesTheSelectedRowsAndReturnsToTheSelectTool)
{
    EnterRow(members[1]);
    ASSERT_EQ(view->GetCurrentTool(), int(CT_MRB_CHILD_BOX));
    XPtr<XChPosition> deleted(members[1]);
    const long steps = org.UndoCount();
    ASSERT_TRUE(viewCommandState(*view, nmCommand::kEditClear).m_bEnabled);
    selectKey(*view, Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(view->GetCurrentTool(), int(CT_SELECT));
    EXPECT_EQ(Row(members[1]), nullptr) << "the row's position is gone from the chart";
    ASSERT_NE(Row(members[2]), nullptr) << "the other rows stay";
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Delete object(s)"));
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditUndo));
    QApplication::processEvents();
    EXPECT_EQ(Order(), members) << "Undo brings the row back";
}

TEST_F(RecordRowsTool, CutCopiesTheSelectedRowsAndRemovesThemInOneStep)
{
    EnterRow(members[1]);
    ASSERT_EQ(view->GetCurrentTool(), int(CT_MRB_CHILD_BOX));
    ASSERT_TRUE(viewCommandState(*view, nmCommand::kEditCut).m_bEnabled);
    QGuiApplication::clipboard()->clear();
    const long steps = org.UndoCount();
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditCut));
    QApplication::processEvents();
    const QMimeData *cut = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(cut && CChartPaste::Offers(cut)) << "the row on the clipboard";
    EXPECT_EQ(Row(members[1]), nullptr) << "the row's position is gone from the chart";
    EXPECT_NE(Row(members[2]), nullptr) << "the other rows stay";
    EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(view->GetCurrentTool(), int(CT_SELECT));
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditUndo));
    QApplication::processEvents();
    EXPECT_EQ(Order(), members) << "Undo brings the row back";
}

TEST_F(RecordRowsTool, AClickOnAnotherBoxLeavesTheRowsAndSelectsThatBox)
{
    EnterRow(members[1]);
    ASSERT_EQ(view->GetCurrentTool(), int(CT_MRB_CHILD_BOX));
    CZTElement *other = nullptr;
    std::size_t index = 0;
    for (; index < shown.size(); ++index)
        if (std::find(members.begin(), members.end(), shown[index]) == members.end()) {
            other = Shown(index);
            break;
        }
    ASSERT_NE(other, nullptr);
    selectClick(*view, Body(index));
    QApplication::processEvents();
    EXPECT_EQ(view->GetCurrentTool(), int(CT_SELECT));
    EXPECT_EQ(selectedBoxes(*view), std::set<CZTElement *>{other});
    EXPECT_FALSE(Head()->IsSubboxMode()) << "the box shows its records together again";
    EXPECT_EQ(view->GetSelection()->GetSelectionType(), CZTSelection::stElements);
}

TEST_F(RecordRowsTool, ATextFormatOnARowReachesThatRowAloneAndScopeFourTheWholeBox)
{
    // Whether the fields the row of `position` shows itself are italic: all (1), none (0) or
    // some (-1); none shown counts as -1.
    const auto italic = [this](CPosition *position) {
        CZTBox *row = dynamic_cast<CZTBox *>(Row(position));
        if (!row)
            return -1;
        int shown = 0, slanted = 0;
        CZTBoxFields walk(*row);
        for (CZTLabel *label = walk.GetFirstField(); label;
             label = walk.GetNextLabelOrField(label, false, nullptr, nullptr, 1, true)) {
            auto *field = dynamic_cast<CZTField *>(label);
            auto *proped = field && !field->IsPicture()
                               ? dynamic_cast<XProped *>(static_cast<XObj *>(field->GetXField()))
                               : nullptr;
            XPropAuto<CTextStyleProp> style(CTextStyle::AllMembers);
            if (!proped || !proped->GetProp(true, &style))
                continue;
            ++shown;
            slanted += style.m_font.lfItalic != 0;
        }
        return shown == 0 ? -1 : slanted == 0 ? 0 : slanted == shown ? 1 : -1;
    };
    enum class EHow { Property, List0, List4 };
    struct Row
    {
        const char *name;
        bool rows;          ///< the middle row selected in the rows tool, else the box clicked
        EHow how;
        std::vector<int> after; ///< the head's own row, the middle row, the last row
    };
    const Row table[] = {
        {"Italic on the middle row", true, EHow::Property, {0, 1, 0}},
        {"a list for the selection on the middle row", true, EHow::List0, {0, 1, 0}},
        {"a list for the boxes with their records on the middle row", true, EHow::List4, {1, 1, 1}},
        {"Italic on the box", false, EHow::Property, {1, 1, 1}},
    };
    for (const Row &row : table) {
        SCOPED_TRACE(row.name);
        for (CPosition *member : members)
            ASSERT_EQ(italic(member), 0) << "every row upright first";
        if (row.rows) {
            EnterRow(members[1]);
            ASSERT_EQ(view->GetCurrentTool(), int(CT_MRB_CHILD_BOX));
            ASSERT_EQ(selectedBoxes(*view), Rows({members[1]}));
        } else {
            selectClick(*view, RowPoint(members.front()));
            ASSERT_EQ(view->GetCurrentTool(), int(CT_SELECT));
            ASSERT_EQ(CSelectControllerBoxes::BoxOf(view->GetSelection()->GetActiveElement()),
                      Head());
        }
        CSelectController *tool = selectTool(*view);
        ASSERT_NE(tool, nullptr);
        const long steps = org.UndoCount();
        XPropAuto<CTextStyleProp> slant(CTextStyle::mItalic);
        slant.m_font.lfItalic = 1;
        if (row.how == EHow::Property) {
            ASSERT_TRUE(tool->SetXProp(&slant));
        } else {
            CStdPropList list;
            list.AddProperty(&slant);
            list.SetFlags(row.how == EHow::List0 ? CSelectController::scopeSelection
                                                 : CSelectController::scopeSelectionToo);
            const bool applied = tool->SetStdPropList(&list);
            list.Clear();
            ASSERT_TRUE(applied);
        }
        QApplication::processEvents();
        EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
        EXPECT_EQ((std::vector<int>{italic(members[0]), italic(members[1]), italic(members[2])}),
                  row.after);
        ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditUndo));
        QApplication::processEvents();
        for (CPosition *member : members)
            EXPECT_EQ(italic(member), 0) << "one Undo takes it all back";
        selectClick(*view, EmptySpace());
        QApplication::processEvents();
    }
}

/// The kinds a gathering hands out.
class CGatheredKinds final : public IXPropSink
{
public:
    bool analyze(XProperty *property) override
    {
        if (property)
            kinds.insert(int(property->GetPropId()));
        return property != nullptr;
    }
    std::set<int> kinds;
};

TEST_F(RecordRowsTool, ASelectedRowGathersNoLayoutOfItsOwnTheBoxDoes)
{
    // A record row has no layout or box style of its own (its head box places it): the
    // sheets opened over the row offer neither; over the box both are the box's.
    struct SCase
    {
        const char *what;
        bool row;
        bool layouts;
    };
    const SCase cases[] = {
        {"the middle row in the rows tool", true, false},
        {"the box clicked", false, true},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.row) {
            EnterRow(members[1]);
            ASSERT_EQ(view->GetCurrentTool(), int(CT_MRB_CHILD_BOX));
        } else {
            selectClick(*view, RowPoint(members.front()));
            ASSERT_EQ(view->GetCurrentTool(), int(CT_SELECT));
        }
        CSelectController *tool = selectTool(*view);
        ASSERT_NE(tool, nullptr);
        CGatheredKinds gathered;
        tool->EnumProps(&gathered, nullptr);
        EXPECT_FALSE(gathered.kinds.empty()) << "the row's other looks are gathered";
        EXPECT_EQ(gathered.kinds.count(int(xpPosLayout)) != 0, c.layouts);
        if (c.row) {
            EXPECT_EQ(gathered.kinds.count(int(xpL6PosStyle)), 0u);
        }
        selectClick(*view, EmptySpace());
        QApplication::processEvents();
    }
}

TEST_F(RecordRowsTool, ASecondClickIntoAnyRowEntersTheRowsWithThatRowTheBoxsOwnFirstRowToo)
{
    // The second row made tall by a title of many lines, typed as the user types it.
    {
        CFieldDef *title = org.generator->Fields().Fields()[COrgFields::designedTitleField];
        ASSERT_NE(title, nullptr);
        XPtr<XChPerson> person;
        ASSERT_TRUE(members[1]->Record() && members[1]->Record()->GetPerson(&person) && person);
        CPerson *own = person->AsDataUnknown()->AsPerson();
        XPtr<XObj> held;
        ASSERT_TRUE(own && own->GetFieldValue(int(title->GetId()), &held) && held);
        XVariant text;
        text.SetText(QStringLiteral("Senior principal coordinator of the western regional "
                                    "planning and long range development office"));
        CZTTransaction step(&org.Model(), QStringLiteral("Edit"));
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(held.Get(), text)), 0);
        ASSERT_EQ(step.End(), 0);
        QApplication::processEvents();
    }
    const CDRect tall = CSelectControllerBoxes::RectOf(Row(members[1]));
    const CDRect shortRow = CSelectControllerBoxes::RectOf(Row(members[2]));
    ASSERT_GT(tall.Height(), 1.3 * shortRow.Height()) << "the second row is the tall one";
    const struct
    {
        const char *what;
        CPosition *row;
        bool middle; ///< the middle of its rectangle, else a point the hit names it at
    } cases[] = {
        {"the middle of the tall row", members[1], true},
        {"the middle of a short row", members[2], true},
        {"the box's own first row", members[0], false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        view->OnToolSwitch(CT_SELECT, 0);
        view->ClearSelection(true, true, false);
        QApplication::processEvents();
        QPoint at;
        if (c.middle) {
            CDRect rect = CSelectControllerBoxes::RectOf(Row(c.row));
            view->ABStoDP(rect);
            at = QPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
        } else {
            at = RowPoint(c.row);
        }
        // The box selected by a click into another row than the one clicked next.
        selectClick(*view, RowPoint(c.row == members.front() ? members[2] : members.front()));
        ASSERT_EQ(CSelectControllerBoxes::BoxOf(view->GetSelection()->GetActiveElement()), Head())
            << "the box selected";
        selectClick(*view, at);
        QApplication::processEvents();
        EXPECT_EQ(view->GetCurrentTool(), int(CT_MRB_CHILD_BOX)) << "the rows tool took over";
        EXPECT_EQ(selectedBoxes(*view), Rows({c.row}));
        EXPECT_EQ(view->GetSelection()->GetSelectionType(), CZTSelection::stInnerBoxes);
    }
}

TEST_F(RecordRowsTool, TheSelectedRowsFieldsTextShadowIsReadAndGivenToThemInOneStep)
{
    // The text shadow of a row's name as its chart keeps it.
    const long name = long(org.generator->Fields().Fields()[COrgFields::designedNameField]->GetId());
    const auto shadowOf = [&](CPosition *row) {
        XPtr<XObj> object;
        CShadowStyle shadow(CShadowStyle::AllMembers);
        auto *field = row->FindField(int(name), &object) ? dynamic_cast<XChField *>(object.Get())
                                                        : nullptr;
        EXPECT_TRUE(field && field->GetShadowStyle(shadow, true));
        return shadow.m_style;
    };
    const std::int32_t before = shadowOf(members[2]);
    ASSERT_NE(before, std::int32_t(ssDrop));
    struct Row
    {
        const char *name;
        bool list; ///< a sheet's list, else one property (the catalogue's row)
    };
    for (const Row row : {Row{"the sheet's list", true}, Row{"the catalogue's row", false}}) {
        SCOPED_TRACE(row.name);
        EnterRow(members[1]);
        ASSERT_EQ(view->GetCurrentTool(), int(CT_MRB_CHILD_BOX));
        CSelectController *tool = selectTool(*view);
        ASSERT_NE(tool, nullptr);
        CGatheredKinds gathered;
        tool->EnumProps(&gathered, nullptr);
        EXPECT_EQ(gathered.kinds.count(int(xpTextShadow)), 1u) << "the fields' text shadow is read";
        XPropAuto<CTextShadowProp> shadow(CShadowStyle::mStyle);
        shadow.m_style = ssDrop;
        const long steps = org.UndoCount();
        if (row.list) {
            CStdPropList list;
            list.StoreDuplicateOf(&shadow);
            EXPECT_TRUE(tool->SetStdPropList(&list));
            list.Clear();
        } else {
            EXPECT_TRUE(tool->SetXProp(&shadow));
        }
        QApplication::processEvents();
        EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
        EXPECT_EQ(shadowOf(members[1]), std::int32_t(ssDrop)) << "the selected row's field";
        EXPECT_EQ(shadowOf(members[2]), before) << "the other row keeps its";
        ASSERT_TRUE(org.Model().Undo());
        QApplication::processEvents();
        EXPECT_EQ(shadowOf(members[1]), before) << "one Undo takes it back";
        selectClick(*view, EmptySpace());
        QApplication::processEvents();
    }
}

} // namespace kvx::test::RecordRowsToolTest
