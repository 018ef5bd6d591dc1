// The select-fields tool on a chart window of a designed organisation (every box showing its
// fields), as a user meets it: entering the tool turns the selected boxes into the selection of
// their fields and leaving it turns the selected fields back into their boxes (each once);
// clicks with and without Shift or Ctrl; the keys travelling from field to field and from box
// to box; Delete clearing three fields in one step that one Undo reverts; Copy offered only for
// one field with a value; the clipboard's text pasted into the selected fields in one step,
// and a picture that no text field takes pasting nothing; Select All selecting every field.

#include "FieldsToolSupport.h"

namespace kvx::test::FieldsToolTest {

using namespace nmCommand;
using modelchanges::NewestUndoName;

using FieldsTool = CFieldsToolTest;

TEST_F(FieldsTool, EnteringSelectsTheDrawnFieldsOfTheBoxesAndLeavingSelectsEachBoxOnce)
{
    SelectByClicks({0, 1, 2});
    ASSERT_EQ(selectedBoxes(*view), Boxes({0, 1, 2}));
    EnterTool();
    std::set<CZTElement *> expected;
    for (std::size_t index : {0u, 1u, 2u})
        for (CZTElement *field : FieldsOf(index))
            expected.insert(field);
    ASSERT_GE(expected.size(), 6u) << "every box shows fields";
    EXPECT_EQ(Selected(), expected);
    EXPECT_EQ(view->GetSelection()->GetSelectionType(), CZTSelection::stFields);
    // Two fields of one box and one of another: back in the select tool each box once.
    const std::vector<CZTElement *> second = FieldsOf(1), third = FieldsOf(2);
    ASSERT_GE(second.size(), 2u);
    selectClick(*view, On(second[0]));
    selectClick(*view, On(second[1]), Qt::ControlModifier);
    selectClick(*view, On(third[0]), Qt::ShiftModifier);
    ASSERT_EQ(Selected(), (std::set<CZTElement *>{second[0], second[1], third[0]}));
    ASSERT_TRUE(runViewCommand(*view, kSelectTool));
    QApplication::processEvents();
    EXPECT_EQ(view->GetCurrentTool(), int(CT_SELECT));
    EXPECT_EQ(view->GetSelection()->GetSelectionList().GetCount(), 2);
    EXPECT_EQ(selectedBoxes(*view), Boxes({1, 2}));
    EXPECT_EQ(view->GetSelection()->GetSelectionType(), CZTSelection::stElements);
}

TEST_F(FieldsTool, EnteringWithNothingSelectedSelectsNothing)
{
    selectClick(*view, EmptySpace());
    EnterTool();
    EXPECT_TRUE(Selected().empty());
}

TEST_F(FieldsTool, ClicksSelectOneFieldModifiersAddAndCtrlTakesASelectedOneAway)
{
    const QPoint empty = EmptySpace();
    EnterTool();
    const std::vector<CZTElement *> fields = FieldsOf(1);
    ASSERT_GE(fields.size(), 2u);
    CZTElement *a = fields[0], *b = fields[1];
    selectClick(*view, On(a));
    EXPECT_EQ(Selected(), std::set<CZTElement *>{a});
    selectClick(*view, On(b), Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::set<CZTElement *>{a, b}));
    selectClick(*view, On(a), Qt::ControlModifier);
    EXPECT_EQ(Selected(), std::set<CZTElement *>{b}) << "Ctrl+click takes a selected field away";
    selectClick(*view, On(a), Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (std::set<CZTElement *>{a, b}));
    selectClick(*view, On(b));
    EXPECT_EQ(Selected(), std::set<CZTElement *>{b}) << "a plain click leaves it alone";
    EXPECT_EQ(Active(), b);
    selectClick(*view, empty);
    EXPECT_TRUE(Selected().empty()) << "a click on empty space empties the selection";
}

TEST_F(FieldsTool, ARubberBandSelectsTheFieldsInItAndAroundNothingKeepsOnlyWithShift)
{
    const QPoint empty = EmptySpace();
    const QRect around = selectDeviceRect(*view, Shown(1)).adjusted(-4, -4, 4, 4);
    EnterTool();
    ASSERT_EQ(Tool()->FieldAt(around.topLeft()), nullptr);
    ASSERT_TRUE(selectBand(*view, around.topLeft(), around.bottomRight()));
    const std::vector<CZTElement *> fields = FieldsOf(1);
    EXPECT_EQ(Selected(), std::set<CZTElement *>(fields.begin(), fields.end()));
    // Around nothing: Shift keeps the selection, a plain band empties it.
    ASSERT_TRUE(selectBand(*view, empty, empty + QPoint(24, 24), Qt::ShiftModifier));
    EXPECT_EQ(Selected(), std::set<CZTElement *>(fields.begin(), fields.end()));
    ASSERT_TRUE(selectBand(*view, empty, empty + QPoint(24, 24)));
    EXPECT_TRUE(Selected().empty());
}

TEST_F(FieldsTool, TheKeysTravelFromFieldToFieldAndFromBoxToBox)
{
    EnterTool();
    CZTBox *box = static_cast<CZTGroupBox *>(Shown(2))->AsBox();
    CZTBoxFields own(*box);
    CZTBox *next = CZTBoxNavigation(*box).GetNextBox(true, false);
    CZTBox *prev = CZTBoxNavigation(*box).GetPrevBox(true, false);
    ASSERT_TRUE(next && prev && next != box && prev != box);
    CZTElement *first = own.GetFirstField(), *last = own.GetLastField();
    ASSERT_TRUE(first && last && first != last);
    CZTLabel *afterFirst = own.GetNextLabelOrField(static_cast<CZTLabel *>(first), false);
    struct Case
    {
        const char *name;
        CZTElement *from;
        int key;
        Qt::KeyboardModifiers held;
        CZTElement *to;
    };
    const Case cases[] = {
        {"Tab on the last field", last, Qt::Key_Tab, {}, CZTBoxFields(*next).GetFirstField()},
        {"Right", first, Qt::Key_Right, {}, CZTBoxFields(*next).GetFirstField()},
        {"Left", last, Qt::Key_Left, {}, CZTBoxFields(*prev).GetLastField()},
        {"Up on the first field", first, Qt::Key_Up, {}, CZTBoxFields(*prev).GetLastField()},
        {"Shift+Tab on the first", first, Qt::Key_Backtab, Qt::ShiftModifier,
         CZTBoxFields(*prev).GetLastField()},
        {"Home", last, Qt::Key_Home, {}, first},
        {"End", first, Qt::Key_End, {}, last},
        {"Down on the first field", first, Qt::Key_Down, {},
         afterFirst && afterFirst->GetType() == zteField ? static_cast<CZTElement *>(afterFirst)
                                                          : CZTBoxFields(*next).GetFirstField()},
        {"Ctrl+Enter", first, Qt::Key_Return, Qt::ControlModifier, first},
    };
    for (const Case &c : cases) {
        ASSERT_NE(c.to, nullptr) << c.name;
        view->SetActiveElement(c.from, true, true, true, false);
        selectKey(*view, c.key, {}, c.held);
        EXPECT_EQ(Active(), c.to) << c.name;
        EXPECT_EQ(view->GetSelection()->GetSelectionList().GetCount(), 1) << c.name;
    }
    EXPECT_EQ(view->GetCurrentTool(), int(CT_FIELDS)) << "Ctrl+Enter starts no editing";
    EXPECT_FALSE(view->Viewport().EditorInfo().HasTarget());
}

TEST_F(FieldsTool, DeleteClearsThreeFieldsInOneStepThatOneUndoReverts)
{
    EnterTool();
    const std::vector<SFieldRef> models = {TextFieldOf(1), TextFieldOf(2), TextFieldOf(3)};
    std::vector<QString> before;
    for (const SFieldRef &model : models) {
        before.push_back(Value(model));
        ASSERT_FALSE(before.back().isEmpty()) << "a field with a value";
    }
    SelectFields(models);
    const long steps = org.UndoCount();
    ASSERT_TRUE(runViewCommand(*view, kEditClear));
    QApplication::processEvents();
    EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Delete fields"));
    for (const SFieldRef &model : models)
        EXPECT_EQ(Value(model), QString());
    EXPECT_FALSE(viewCommandState(*view, kEditClear).m_bEnabled) << "nothing left to delete";
    ASSERT_TRUE(runViewCommand(*view, kEditUndo));
    QApplication::processEvents();
    for (std::size_t i = 0; i < models.size(); ++i)
        EXPECT_EQ(Value(models[i]), before[i]) << "one Undo gives every value back";
}

TEST_F(FieldsTool, CopyIsOfferedForOneFieldWithAValueOnly)
{
    EnterTool();
    const SFieldRef one = TextFieldOf(1), two = TextFieldOf(2);
    SelectFields({one, two});
    EXPECT_FALSE(viewCommandState(*view, kEditCopy).m_bEnabled) << "two fields";
    SelectFields({one});
    ASSERT_TRUE(runViewCommand(*view, kEditCopy));
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text(), Value(one));
    ASSERT_TRUE(runViewCommand(*view, kEditClear));
    QApplication::processEvents();
    SelectFields({one});
    EXPECT_FALSE(viewCommandState(*view, kEditCopy).m_bEnabled) << "an empty field";
}

TEST_F(FieldsTool, TheClipboardsTextGoesIntoEverySelectedFieldInOneStepAPictureIntoNone)
{
    EnterTool();
    const SFieldRef one = TextFieldOf(1), two = TextFieldOf(4);
    SelectFields({one, two});
    const QString oneBefore = Value(one), twoBefore = Value(two);
    // A picture alone: no text field takes it, nothing changes and no step opens.
    auto picture = new QMimeData;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    picture->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(picture);
    QApplication::processEvents();
    const long steps = org.UndoCount();
    EXPECT_FALSE(viewCommandState(*view, kEditPaste).m_bEnabled);
    EXPECT_FALSE(runViewCommand(*view, kEditPaste));
    EXPECT_EQ(org.UndoCount(), steps);
    EXPECT_EQ(Value(one), oneBefore);
    EXPECT_EQ(Value(two), twoBefore);
    // Text: both fields take it in one step.
    QGuiApplication::clipboard()->setText(QStringLiteral("Zora Quill"));
    QApplication::processEvents();
    SelectFields({one, two});
    ASSERT_TRUE(runViewCommand(*view, kEditPaste));
    QApplication::processEvents();
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Paste text"));
    EXPECT_EQ(Value(one), QStringLiteral("Zora Quill"));
    EXPECT_EQ(Value(two), QStringLiteral("Zora Quill"));
}

TEST_F(FieldsTool, ADateOnTheClipboardGoesIntoTheSelectedDateFieldsInOneStep)
{
    // The boxes' department made a date field, as Define Fields changes a field's type.
    CCmnFieldDefList list(org.Model().GetProject());
    CCmnFieldDef *department = list.FindByName(QStringLiteral("Department"));
    ASSERT_NE(department, nullptr);
    department->SetSchema((8 << 8) | CZTField::ftDate);
    ASSERT_EQ(org.Model().ApplyFieldDefinitions(list), EFieldDefsResult::Applied);
    QApplication::processEvents();
    EnterTool();
    const auto dateFieldOf = [&](std::size_t index) {
        for (CZTElement *element : FieldsOf(index))
            if (static_cast<CZTField *>(element)->GetFieldType() == CZTField::ftDate)
                return SFieldRef{shown.at(index), static_cast<CZTField *>(element)->GetID()};
        ADD_FAILURE() << "box " << index << " shows no date";
        return SFieldRef{};
    };
    const auto dateOf = [&](const SFieldRef &ref) {
        XPtr<XChFieldVal> held;
        XVariant value;
        CZTField *field = Drawn(ref);
        if (!field || !field->GetXField()->GetFieldVal(&held) || !held ||
            !held->AsDataUnknown()->GetValue(value) || value.GetKind() != xvDate)
            return -1.0;
        return value.GetDouble();
    };
    const SFieldRef one = dateFieldOf(1), two = dateFieldOf(2);
    const double oneBefore = dateOf(one), twoBefore = dateOf(two);
    const double day = 45716.375; // 1 March 2025, 9:00
    const auto dateBytes = [](double date) {
        QByteArray bytes(8, '\0');
        qToLittleEndian<double>(date, bytes.data());
        return bytes;
    };
    struct Row
    {
        const char *name;
        QByteArray bytes;
        bool pasted;
    };
    const Row rows[] = {
        {"seven bytes", dateBytes(day).left(7), false},
        {"not a number", dateBytes(std::nan("")), false},
        {"after the year 9999", dateBytes(3.0e6), false},
        {"a date", dateBytes(day), true},
    };
    const long steps = org.UndoCount();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto *data = new QMimeData;
        data->setData(CFieldValueData::DateTimeFormat(), row.bytes);
        QGuiApplication::clipboard()->setMimeData(data);
        QApplication::processEvents();
        SelectFields({one, two});
        ASSERT_TRUE(viewCommandState(*view, kEditPaste).m_bEnabled) << "a date offered";
        runViewCommand(*view, kEditPaste);
        QApplication::processEvents();
        if (!row.pasted) {
            EXPECT_EQ(org.UndoCount(), steps) << "nothing pasted, no step";
            EXPECT_EQ(dateOf(one), oneBefore);
            continue;
        }
        EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
        EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Paste date"));
        EXPECT_EQ(dateOf(one), day);
        EXPECT_EQ(dateOf(two), day);
    }
    ASSERT_TRUE(runViewCommand(*view, kEditUndo));
    QApplication::processEvents();
    EXPECT_EQ(dateOf(one), oneBefore) << "one Undo gives both back";
    EXPECT_EQ(dateOf(two), twoBefore);
}

TEST_F(FieldsTool, SelectAllSelectsEveryFieldOfTheChartsBoxes)
{
    EnterTool();
    std::set<CZTElement *> expected;
    for (CZTGroupBox *node : CDesignedViewTest::Boxes()) {
        CZTBox *box = node->AsBox();
        if (!box || box->IsIntermediate())
            continue;
        CZTBoxFields walk(*box);
        for (CZTLabel *at = walk.GetFirstField(); at;
             at = walk.GetNextLabelOrField(at, false, nullptr, nullptr, 1, true))
            expected.insert(at);
    }
    ASSERT_GT(expected.size(), shown.size());
    ASSERT_TRUE(runViewCommand(*view, kSelectAll));
    EXPECT_EQ(Selected(), expected);
}

TEST_F(FieldsTool, TheSheetsListGoesToTheSelectedFieldsOrByScopeToEveryFieldInOneStep)
{
    selectClick(*view, EmptySpace());
    EnterTool();
    EXPECT_EQ(Tool()->GetSheetTitle(), QString()) << "nothing selected";
    const SFieldRef one = TextFieldOf(1), two = TextFieldOf(3), other = TextFieldOf(2);
    SelectFields({one, two});
    EXPECT_EQ(Tool()->GetSheetTitle(), QStringLiteral("Fields Properties"));
    const auto italic = [&](const SFieldRef &ref) {
        CZTField *field = Drawn(ref);
        auto *proped = field ? dynamic_cast<XProped *>(field->GetXObj()) : nullptr;
        XPropAuto<CTextStyleProp> style(CTextStyle::AllMembers);
        return proped && proped->GetProp(true, &style) && style.m_font.lfItalic != 0;
    };
    const auto apply = [&](int flags) {
        CStdPropList list(nullptr);
        XPropAuto<CTextStyleProp> style(CTextStyle::mItalic);
        style.m_font.lfItalic = 1;
        list.AddProperty(&style);
        list.SetFlags(flags);
        const bool applied = Tool()->SetStdPropList(&list);
        list.Clear();
        QApplication::processEvents();
        return applied;
    };
    ASSERT_FALSE(italic(one) || italic(two) || italic(other));
    const long steps = org.UndoCount();
    EXPECT_FALSE(apply(CFieldsController::kAsDefaultsFlag | 5)) << "no such scope: nothing";
    EXPECT_EQ(org.UndoCount(), steps);
    // A sheet whose "Default for new objects" is ticked: the selection still takes the list
    // (the fields tool keeps no defaults of its own).
    ASSERT_TRUE(apply(CFieldsController::kAsDefaultsFlag | CFieldsController::kScopeSelection));
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_TRUE(italic(one) && italic(two));
    EXPECT_FALSE(italic(other)) << "a field not selected";
    ASSERT_TRUE(runViewCommand(*view, kEditUndo));
    ASSERT_TRUE(apply(CFieldsController::kScopeWholeChart));
    EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Change field properties"));
    for (std::size_t index = 0; index < shown.size(); ++index)
        EXPECT_TRUE(italic(TextFieldOf(index))) << "box " << index;
}

TEST_F(FieldsTool, SelectFieldsSelectsTheTickedDefinitionsFieldsInEveryBox)
{
    EnterTool();
    CCmnFieldDefList list(org.Model().GetProject());
    const CCmnFieldDef *titleDef = list.FindByName(QStringLiteral("Title"));
    ASSERT_NE(titleDef, nullptr);
    const long title = titleDef->getID();
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([](QDialog &shown) {
        auto &dialog = dynamic_cast<CSelectFieldsDialog &>(shown);
        for (int row = 0; row < dialog.CheckList()->count(); ++row)
            dialog.SetCheck(row, dialog.CheckList()->item(row)->text() == QStringLiteral("Title"));
        dialog.accept();
    });
    // The window's frame asks the current tool first, as for every command.
    nmZTUI::Commands::CCmdUIState state(kSelectBoxFields);
    ASSERT_TRUE(Tool()->OnUpdateCommand(state));
    ASSERT_TRUE(state.m_bEnabled);
    ASSERT_TRUE(Tool()->OnCommand(kSelectBoxFields));
    const CZTElementList &selected = view->GetSelection()->GetSelectionList();
    ASSERT_GE(selected.GetCount(), int(shown.size()));
    for (CZTElement *element : selected) {
        auto *field = dynamic_cast<CZTField *>(element);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(long(field->GetXField()->GetId()), title);
    }
    EXPECT_EQ(view->GetCurrentTool(), int(CT_FIELDS));
    EXPECT_FALSE(CFieldSelection::AllSelectedFieldsArePictures(view->GetSelection()))
        << "text fields";
}

TEST_F(FieldsTool, AllSelectedFieldsArePicturesAsksOnlyTheFields)
{
    SelectByClicks({1, 2});
    EXPECT_TRUE(CFieldSelection::AllSelectedFieldsArePictures(view->GetSelection()))
        << "boxes only: no field that is not a picture";
    selectClick(*view, EmptySpace());
    EXPECT_FALSE(CFieldSelection::AllSelectedFieldsArePictures(view->GetSelection()))
        << "nothing selected";
    EXPECT_FALSE(CFieldSelection::AllSelectedFieldsArePictures(nullptr));
}

TEST_F(FieldsTool, ABoxsCollapseButtonFoldsItsBranchInOneStepAndClearsTheSelection)
{
    // A manager in sight whose collapse button the view shows, and a field of a box below it.
    const CViewInfo unit(*view);
    CZTBox *manager = nullptr;
    QPoint button;
    std::size_t below = shown.size();
    for (std::size_t index = 0; index < shown.size() && !manager; ++index) {
        CZTBox *box = static_cast<CZTGroupBox *>(Shown(index))->AsBox();
        if (!box || !box->HasChilds() || box->IsIntermediate())
            continue;
        CDRect symbol = box->SymbolGeometry().GetSymbolRect(&unit, CZTBox::stCollapse);
        view->ABStoDP(symbol);
        const QPoint at(int((symbol.left + symbol.right) / 2), int((symbol.top + symbol.bottom) / 2));
        if (!view->viewport()->rect().contains(at) || selectHitAt(*view, at).code != htCollapse)
            continue;
        for (std::size_t other = 0; other < shown.size(); ++other)
            if (CSelectControllerBoxes::Travel(Shown(other), CSelectControllerBoxes::EStep::Parent) ==
                    Shown(index) &&
                CSelectControllerBoxes::FirstTextField(Shown(other))) {
                manager = box;
                button = at;
                below = other;
                break;
            }
    }
    ASSERT_NE(manager, nullptr) << "a collapse button in sight";
    XPtr<XChPosition> folded(manager->GetRecord());
    const auto collapsed = [&] {
        CZTGroupBox *node = CControllerChart::FindBox(view.get(), folded.Get());
        return node && node->AsBox() && node->AsBox()->IsCollapsed();
    };
    EnterTool();
    SelectFields({TextFieldOf(below)});
    const long steps = org.UndoCount();
    selectClick(*view, button);
    QApplication::processEvents();
    EXPECT_TRUE(collapsed()) << "the branch folded";
    EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(modelchanges::NewestUndoName(*org.project), QStringLiteral("Collapse"));
    EXPECT_EQ(view->GetCurrentTool(), int(CT_FIELDS)) << "the tool stays";
    EXPECT_TRUE(view->GetSelection()->IsEmpty()) << "nothing selected";
    ASSERT_TRUE(runViewCommand(*view, kEditUndo));
    QApplication::processEvents();
    EXPECT_FALSE(collapsed()) << "one Undo unfolds it";
}

} // namespace kvx::test::FieldsToolTest
