// The text formatting commands in the program's own window, as a user reaches them: boxes
// selected with clicks, Bold, Italic, Underline and the alignments from their actions (the
// ribbon's Font group buttons) and keys, a face and a size picked in the Font group's fields.
// The selected boxes' fields change in one undoable step; a mixed selection shows the
// undetermined check; the text being edited in place takes the format itself; without a chart
// window every text command is disabled; a size the field refuses changes nothing.

#include "ProgramFrameTestSupport.h"
#include "UndoStepsSupport.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/ValueEntry/DataHoldersMap.h"
#include "Panovex/ValueEntry/FontFaceNameHolder.h"
#include "Panovex/ValueEntry/FontSizeHolderEx.h"
#include "Panovex/ValueEntry/ToolbarSink.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProped.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/Services/FontEnumerator.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "TessarinEdit/Editors/FieldEditLayout.h"
#include "TessarinEdit/Editors/ZTEditor.h"
#include "TessarinEdit/XRichEdit.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/TextEditController.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"
#include "Widgora/PropInfo/XPAColorRows.h"
#include "Widgora/PropInfo/XPATextRows.h"
#include "ZentrelClient/Frame/FrameTextFormat.h"
#include "Widgora/PropInfo/XPCText.h"
#include "Widgora/PropInfo/XPropInfo.h"

#include <QtGui/QAction>
#include <QtGui/QTextCursor>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QFontDialog>

#include <cstdlib>
#include <functional>
#include <vector>

namespace kvx::test::TextFormatCommandsTest {

class TextFormatCommands : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        view = dynamic_cast<CZentrelView *>(ShowPage(0));
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->GetTessarin(), nullptr);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        view->setFocus();
        QCoreApplication::processEvents();
        for (CZTGroupBox *box : Boxes())
            if (Inside(box) && Fields(box->GetRecord()).size() >= 2)
                shown.emplace_back(box->GetRecord());
        ASSERT_GE(shown.size(), 3u) << "three boxes with fields in the window";
    }
    void TearDown() override
    {
        // The boxes go before the program that holds their chart.
        shown.clear();
        CProgramFrameFixture::TearDown();
    }

    std::vector<CZTGroupBox *> Boxes()
    {
        std::vector<CZTGroupBox *> boxes;
        CControllerChart::Elements(view)->ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (node->AsBox())
                    static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
            },
            7, &boxes);
        return boxes;
    }
    QPoint Centre(XChPosition *position)
    {
        CZTGroupBox *box = CControllerChart::FindBox(view, position);
        if (!box)
            return {-1, -1};
        CDRect rect = box->GetDrawRect();
        view->ABStoDP(rect);
        return {int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2)};
    }
    bool Inside(CZTGroupBox *box)
    {
        CDRect rect = box->GetDrawRect();
        view->ABStoDP(rect);
        return view->viewport()->rect().adjusted(10, 10, -10, -10).contains(
            QPoint(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2)));
    }
    /// A click on the box of `position`, with Ctrl to add it to the selection.
    void Click(XChPosition *position, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, Centre(position));
        QCoreApplication::processEvents();
    }
    /// The field elements (not pictures) the box of `position` shows now.
    std::vector<CZTField *> Fields(XChPosition *position)
    {
        std::vector<CZTField *> fields;
        CZTGroupBox *node = CControllerChart::FindBox(view, position);
        CZTBox *box = node ? node->AsBox() : nullptr;
        if (!box)
            return fields;
        CZTBoxFields walk(*box);
        for (CZTLabel *label = walk.GetFirstField(); label;
             label = walk.GetNextLabelOrField(label, false, nullptr, nullptr, 1, true))
            if (auto *field = dynamic_cast<CZTField *>(label); field && !field->IsPicture())
                fields.push_back(field);
        return fields;
    }
    /// The text style the model gives each field of the box of `position` (as drawn).
    std::vector<CTextStyle> Styles(XChPosition *position, bool drawn = true)
    {
        std::vector<CTextStyle> styles;
        for (CZTField *field : Fields(position)) {
            auto *proped = dynamic_cast<XProped *>(static_cast<XObj *>(field->GetXField()));
            XPropAuto<CTextStyleProp> style(CTextStyle::AllMembers);
            if (proped && proped->GetProp(drawn, &style))
                styles.push_back(style);
        }
        return styles;
    }
    /// Whether every field of the box is bold (`bold`) or none is.
    bool AllBold(XChPosition *position, bool bold)
    {
        const std::vector<CTextStyle> styles = Styles(position);
        if (styles.empty())
            return false;
        for (const CTextStyle &style : styles)
            if ((style.m_font.lfWeight >= 700) != bold)
                return false;
        return true;
    }
    QAction *Updated(unsigned command)
    {
        main->MdiArea()->setActiveSubWindow(frame);
        main->Commands().UpdateAction(command);
        return main->Commands().FindAction(command);
    }
    bool Press(unsigned command)
    {
        main->MdiArea()->setActiveSubWindow(frame);
        const bool sent = main->SendCommand(command);
        QCoreApplication::processEvents();
        return sent;
    }
    /// The action's check as the command route answered it (0, 1, 2 undetermined).
    int Check(unsigned command)
    {
        main->MdiArea()->setActiveSubWindow(frame);
        const nmZTUI::Commands::CCmdUIState state = main->Commands().UpdateAction(command);
        return state.m_bEnabled ? state.m_nCheck : -1;
    }
    long Steps() { return long(undoNames(document->GetModel().GetProject()).size()); }
    QString LastStep()
    {
        const std::vector<QString> names = undoNames(document->GetModel().GetProject());
        return names.empty() ? QString() : names.front();
    }

    CZentrelView *view = nullptr;
    std::vector<XPtr<XChPosition>> shown;
};

TEST_F(TextFormatCommands, BoldOnAMixedSelectionSetsAllThenClearsInOneStepEach)
{
    XChPosition *first = shown[0].Get();
    XChPosition *second = shown[1].Get();
    ASSERT_TRUE(AllBold(second, false)) << "the design's fields start regular";
    Click(first);
    ASSERT_EQ(Check(nmCommand::kFontBold), 0);
    long before = Steps();
    ASSERT_TRUE(Press(nmCommand::kFontBold));
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(LastStep(), QStringLiteral("Change properties"));
    EXPECT_TRUE(AllBold(first, true));
    EXPECT_TRUE(AllBold(second, false)) << "only the selected box";

    Click(second, Qt::ControlModifier);
    ASSERT_EQ(view->GetSelection()->GetSelectionList().GetCount(), 2);
    EXPECT_EQ(Check(nmCommand::kFontBold), 2) << "mixed: undetermined, and enabled";
    before = Steps();
    ASSERT_TRUE(Press(nmCommand::kFontBold));
    EXPECT_EQ(Steps(), before + 1) << "both boxes in one step";
    EXPECT_TRUE(AllBold(first, true));
    EXPECT_TRUE(AllBold(second, true));
    EXPECT_EQ(Check(nmCommand::kFontBold), 1);

    ASSERT_TRUE(Press(nmCommand::kFontBold));
    EXPECT_TRUE(AllBold(first, false)) << "all bold: pressing clears";
    EXPECT_TRUE(AllBold(second, false));
    EXPECT_EQ(Check(nmCommand::kFontBold), 0);

    ASSERT_TRUE(document->GetModel().Undo());
    QCoreApplication::processEvents();
    EXPECT_TRUE(AllBold(first, true)) << "one undo takes one press back";
    EXPECT_TRUE(AllBold(second, true));
}

TEST_F(TextFormatCommands, KeysToggleItalicAndUnderlineOfTheSelection)
{
    struct SRow
    {
        Qt::Key key;
        unsigned command;
        std::uint8_t zt::platform::LogFontW::*byte;
    };
    const SRow rows[] = {
        {Qt::Key_I, nmCommand::kFontItalic, &zt::platform::LogFontW::lfItalic},
        {Qt::Key_U, nmCommand::kFontUnderline, &zt::platform::LogFontW::lfUnderline},
    };
    XChPosition *box = shown[2].Get();
    Click(box);
    for (const SRow &row : rows) {
        SCOPED_TRACE(row.command);
        const long before = Steps();
        const int passes = main->Commands().IdlePassCount();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : main, row.key,
                        Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return main->Commands().IdlePassCount() > passes; }, 2000));
        EXPECT_EQ(Steps(), before + 1);
        const std::vector<CTextStyle> styles = Styles(box);
        ASSERT_FALSE(styles.empty());
        for (const CTextStyle &style : styles)
            EXPECT_NE(style.m_font.*row.byte, 0);
        EXPECT_EQ(Check(row.command), 1);
    }
}

TEST_F(TextFormatCommands, AlignmentChecksFollowTheSelection)
{
    struct SRow
    {
        unsigned command;
        std::uint8_t alignment;
    };
    const SRow rows[] = {
        {nmCommand::kAlignTextRight, CTextStyle::alignRight},
        {nmCommand::kAlignTextCenter, CTextStyle::alignCenter},
        {nmCommand::kAlignTextLeft, CTextStyle::alignLeft},
    };
    XChPosition *box = shown[0].Get();
    Click(box);
    for (const SRow &row : rows) {
        SCOPED_TRACE(row.command);
        ASSERT_TRUE(Press(row.command));
        for (const CTextStyle &style : Styles(box))
            EXPECT_EQ(style.m_alignment & CTextStyle::alignHorzMask, row.alignment);
        for (const SRow &other : rows)
            EXPECT_EQ(Check(other.command), other.command == row.command ? 1 : 0);
    }
    // A second box aligned otherwise: the selection's alignment is mixed.
    Click(shown[1].Get());
    ASSERT_TRUE(Press(nmCommand::kAlignTextRight));
    Click(box, Qt::ControlModifier);
    for (const SRow &row : rows)
        EXPECT_EQ(Check(row.command), 2);
}

TEST_F(TextFormatCommands, AFacePickedInTheFontFieldReachesTheSelectionInOneStep)
{
    const CFontEnumerator &fonts = CFontEnumerator::GetFontEnumerator();
    XChPosition *first = shown[0].Get();
    XChPosition *second = shown[1].Get();
    const QString current = Styles(first).front().FaceName();
    int pick = -1;
    for (int index = 0; index < fonts.GetFontInfoCount() && pick < 0; ++index)
        if (fonts.GetFontInfo(index)->IsFirstOfFace() &&
            CFontEnumerator::FaceCmp(fonts.GetFontInfo(index)->GetFace(), current) != 0)
            pick = index;
    if (pick < 0)
        GTEST_SKIP() << "one font face only on this machine";
    const QString face = fonts.GetFontInfo(pick)->GetFace().left(31);
    Click(first);
    Click(second, Qt::ControlModifier);
    auto *sink = dynamic_cast<nmZTUI::ToolBar::IToolbarSink *>(main);
    ASSERT_NE(sink, nullptr);
    long before = Steps();
    // An entry the font list does not have changes nothing.
    sink->OnToolbarValue(unsigned(fonts.GetFontInfoCount() + 5), nmCommand::kFontFace);
    QCoreApplication::processEvents();
    EXPECT_EQ(Steps(), before);
    before = Steps();
    sink->OnToolbarValue(unsigned(pick), nmCommand::kFontFace);
    QCoreApplication::processEvents();
    EXPECT_EQ(Steps(), before + 1);
    for (XChPosition *box : {first, second})
        for (const CTextStyle &style : Styles(box))
            EXPECT_EQ(CFontEnumerator::FaceCmp(style.FaceName(), face), 0);
    // The field shows the uniform face.
    Updated(nmCommand::kFontFace);
    auto *holders =
        dynamic_cast<nmZTUI::ToolBar::CDataHoldersMap *>(main->GetGalleryHoldersEnum());
    ASSERT_NE(holders, nullptr);
    auto *faceField =
        dynamic_cast<nmZTUI::ToolBar::CFontFaceNameHolder *>(holders->GetDataHolder(
            nmCommand::kFontFace));
    ASSERT_NE(faceField, nullptr);
    EXPECT_EQ(CFontEnumerator::FaceCmp(faceField->GetStringValue(), face), 0);
}

TEST_F(TextFormatCommands, ASizeTheFieldTakesIsAppliedAndOneItRefusesChangesNothing)
{
    auto *sink = dynamic_cast<nmZTUI::ToolBar::IToolbarSink *>(main);
    ASSERT_NE(sink, nullptr);
    XChPosition *box = shown[1].Get();
    Click(box);
    long before = Steps();
    sink->OnToolbarValue(0u, nmCommand::kFontSize);
    sink->OnToolbarValue(100000u, nmCommand::kFontSize);
    QCoreApplication::processEvents();
    EXPECT_EQ(Steps(), before) << "sizes out of range change nothing";
    sink->OnToolbarValue(19u, nmCommand::kFontSize);
    QCoreApplication::processEvents();
    EXPECT_EQ(Steps(), before + 1);
    for (const CTextStyle &style : Styles(box))
        EXPECT_EQ(std::abs(style.m_font.lfHeight), 19);
    Updated(nmCommand::kFontSize);
    auto *holders =
        dynamic_cast<nmZTUI::ToolBar::CDataHoldersMap *>(main->GetGalleryHoldersEnum());
    auto *sizeField = holders ? dynamic_cast<nmZTUI::ToolBar::CFontSizeHolderEx *>(
                                    holders->GetDataHolder(nmCommand::kFontSize))
                              : nullptr;
    ASSERT_NE(sizeField, nullptr);
    EXPECT_EQ(sizeField->GetStringValue(), QStringLiteral("19"));
}

TEST_F(TextFormatCommands, TheTextEditedInPlaceTurnsBoldFromTheSameCommand)
{
    XChPosition *box = shown[0].Get();
    Click(box);
    // A letter typed on the selected box edits its first field, the text selected.
    QTest::keyClick(view->viewport(), Qt::Key_Q);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->GetCurrentTool() == CT_TEXT_EDIT; }, 2000));
    auto *tool = dynamic_cast<CTextEditController *>(view->Viewport().GetController());
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(tool->GetEditor(), nullptr);
    auto *control = dynamic_cast<CXRichEdit *>(tool->GetEditor()->GetControl());
    ASSERT_NE(control, nullptr);
    control->selectAll();
    const long before = Steps();
    ASSERT_TRUE(Press(nmCommand::kFontBold));
    EXPECT_EQ(Steps(), before) << "the editor holds the change until the edit ends";
    EXPECT_EQ(Check(nmCommand::kFontBold), 1);
    EXPECT_GE(control->textCursor().charFormat().fontWeight(), int(QFont::Bold));
    // Ctrl+I typed into the editor reaches the same commands.
    const int passes = main->Commands().IdlePassCount();
    QTest::keyClick(control, Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->Commands().IdlePassCount() > passes; }, 2000));
    EXPECT_TRUE(control->textCursor().charFormat().fontItalic());
    EXPECT_EQ(Check(nmCommand::kFontItalic), 1);
    ASSERT_EQ(tool->EndEdit(true), CTextEditController::EEnd::Committed);
    QCoreApplication::processEvents();
    const std::vector<CTextStyle> styles = Styles(box);
    ASSERT_FALSE(styles.empty());
    EXPECT_GE(styles.front().m_font.lfWeight, 700) << "the edited field is bold";
    EXPECT_NE(styles.front().m_font.lfItalic, 0) << "and italic";
}

TEST_F(TextFormatCommands, WithoutAChartWindowEveryTextCommandIsDisabled)
{
    const unsigned commands[] = {
        nmCommand::kFontBold,      nmCommand::kFontItalic,       nmCommand::kFontUnderline,
        nmCommand::kAlignTextLeft, nmCommand::kAlignTextCenter,  nmCommand::kAlignTextRight,
        nmCommand::kFontFace,      nmCommand::kFontSize,         nmCommand::kFontColor,
    };
    Click(shown[0].Get());
    for (unsigned command : commands)
        EXPECT_NE(Check(command), -1) << command << " enabled over a chart window";
    shown.clear();
    ASSERT_TRUE(main->SendCommand(nmCommand::kCloseAllWindows));
    QCoreApplication::processEvents();
    for (unsigned command : commands)
        EXPECT_FALSE(main->Commands().UpdateAction(command).m_bEnabled) << command;
}

} // namespace kvx::test::TextFormatCommandsTest

namespace kvx::test::TextFormatCommandsTest {

TEST_F(TextFormatCommands, TheFontDialogAndTheColourChooserChangeTheSelectionInOneStepEach)
{
    XChPosition *box = shown[1].Get();
    Click(box);
    const QString face = Styles(box).front().FaceName();
    prompter.OnModal([](QDialog &shown) {
        auto *dialog = dynamic_cast<QFontDialog *>(&shown);
        ASSERT_NE(dialog, nullptr);
        QFont font = dialog->currentFont();
        font.setItalic(true);
        font.setPointSize(20);
        dialog->setCurrentFont(font);
        dialog->accept();
    });
    long before = Steps();
    ASSERT_TRUE(Press(nmCommand::kFontFace));
    EXPECT_EQ(Steps(), before + 1);
    for (const CTextStyle &style : Styles(box, false)) {
        EXPECT_NE(style.m_font.lfItalic, 0);
        EXPECT_EQ(std::abs(style.m_font.lfHeight), 20) << "the size chosen";
        EXPECT_EQ(CFontEnumerator::FaceCmp(style.FaceName(), face), 0) << "the face kept";
    }
    prompter.OnModal([](QDialog &shown) {
        auto *dialog = dynamic_cast<QColorDialog *>(&shown);
        ASSERT_NE(dialog, nullptr);
        dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        dialog->accept();
    });
    before = Steps();
    ASSERT_TRUE(Press(nmCommand::kFontColor));
    EXPECT_EQ(Steps(), before + 1);
    for (const CTextStyle &style : Styles(box))
        EXPECT_EQ(style.m_color & 0xffffffu, 0x563412u);
    // Cancelled, neither changes anything.
    prompter.OnModal([](QDialog &shown) { shown.reject(); });
    before = Steps();
    ASSERT_TRUE(Press(nmCommand::kFontFace));
    ASSERT_TRUE(Press(nmCommand::kFontColor));
    EXPECT_EQ(Steps(), before);
    prompter.OnModal({});
}

} // namespace kvx::test::TextFormatCommandsTest

namespace kvx::test::TextFormatCommandsTest {

TEST_F(TextFormatCommands, FieldFillColorFillsTheSelectedBoxesFieldsInOneStep)
{
    XChPosition *first = shown[0].Get();
    XChPosition *second = shown[2].Get();
    view->ClearSelection(true, true, false);
    EXPECT_EQ(Check(nmCommand::kFieldFillColor), -1) << "nothing selected: no field to fill";
    Click(first);
    Click(second, Qt::ControlModifier);
    ASSERT_EQ(Check(nmCommand::kFieldFillColor), 0);
    prompter.OnModal([](QDialog &shown) {
        auto *dialog = dynamic_cast<QColorDialog *>(&shown);
        ASSERT_NE(dialog, nullptr);
        dialog->setCurrentColor(QColor(0x20, 0x40, 0x60));
        dialog->accept();
    });
    const long before = Steps();
    ASSERT_TRUE(Press(nmCommand::kFieldFillColor));
    prompter.OnModal({});
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(LastStep(), QStringLiteral("field fill color"));
    // Every field of both boxes shows the fill in its cell; the box between them none.
    const auto fills = [this](XChPosition *position) {
        int filled = 0;
        const std::vector<CZTField *> fields = Fields(position);
        for (CZTField *field : fields) {
            CFieldEditLayout layout;
            CBackground fill;
            if (layout.Make(field, field->GetZTBox()) && layout.GetBackground(fill) &&
                fill.m_type == bkSimple && (fill.m_color & 0xffffffu) == 0x604020u)
                ++filled;
        }
        return std::pair<int, int>(filled, int(fields.size()));
    };
    for (XChPosition *box : {first, second}) {
        const auto [filled, count] = fills(box);
        EXPECT_GT(count, 0);
        EXPECT_EQ(filled, count);
    }
    EXPECT_EQ(fills(shown[1].Get()).first, 0);
    ASSERT_TRUE(document->GetModel().Undo());
    QCoreApplication::processEvents();
    EXPECT_EQ(fills(first).first, 0) << "one undo takes every cell's fill back";
}

} // namespace kvx::test::TextFormatCommandsTest

namespace kvx::test::TextFormatCommandsTest {

TEST_F(TextFormatCommands, TheChecksFollowAChangeMadeByAnotherRoadAndItsUndo)
{
    XChPosition *box = shown[0].Get();
    Click(box);
    ASSERT_EQ(Check(nmCommand::kFontBold), 0);
    // The select tool's own agent road, as a format sheet takes it, without an idle pass.
    auto *tool = view->Viewport().GetController();
    ASSERT_NE(tool, nullptr);
    XPropAuto<CTextStyleProp> bold(CTextStyle::mWeight);
    bold.m_font.lfWeight = 700;
    ASSERT_TRUE(tool->SetXProp(&bold));
    EXPECT_EQ(Check(nmCommand::kFontBold), 1);
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_EQ(Check(nmCommand::kFontBold), 0);
}

TEST_F(TextFormatCommands, TheSizeFieldAndBoldGoThroughTheCataloguesTextRows)
{
    auto *sink = dynamic_cast<nmZTUI::ToolBar::IToolbarSink *>(main);
    ASSERT_NE(sink, nullptr);
    XChPosition *box = shown[1].Get();
    Click(box);
    Updated(nmCommand::kFontSize);
    CXPropInfo *catalogue = CXPropInfo::getGlobalPropInfo();
    ASSERT_NE(catalogue, nullptr);
    CXPCText *rows = catalogue->getTextRows();
    ASSERT_NE(rows, nullptr) << "the selected box's text is in the catalogue";
    const std::vector<CTextStyle> before = Styles(box);
    ASSERT_FALSE(before.empty());
    ASSERT_LT(before[0].m_font.lfHeight, 0) << "the chart keeps negative heights";
    auto *size = dynamic_cast<CXPAFontSize *>(rows->row(CXPCText::rSize));
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->value(), -before[0].m_font.lfHeight) << "the row shows the size positive";

    long steps = Steps();
    sink->OnToolbarValue(23u, nmCommand::kFontSize);
    QCoreApplication::processEvents();
    EXPECT_EQ(Steps(), steps + 1) << "one step";
    EXPECT_EQ(size->value(), 23) << "the size row took the new size";
    for (const CTextStyle &style : Styles(box))
        EXPECT_EQ(style.m_font.lfHeight, -23);

    steps = Steps();
    ASSERT_TRUE(Press(nmCommand::kFontBold));
    EXPECT_EQ(Steps(), steps + 1) << "one step";
    auto *bold = dynamic_cast<CXPABool *>(rows->row(CXPCText::rBold));
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->value(), 1) << "the bold row took the press";
    EXPECT_TRUE(AllBold(box, true));
    ASSERT_TRUE(document->GetModel().Undo());
    QCoreApplication::processEvents();
    EXPECT_TRUE(AllBold(box, false)) << "one undo takes the press back";
}

TEST_F(TextFormatCommands, ItalicUnderlineAlignmentAndColourGoThroughTheCataloguesTextRows)
{
    XChPosition *box = shown[2].Get();
    Click(box);
    Updated(nmCommand::kFontItalic);
    CXPropInfo *catalogue = CXPropInfo::getGlobalPropInfo();
    ASSERT_NE(catalogue, nullptr);
    CXPCText *rows = catalogue->getTextRows();
    ASSERT_NE(rows, nullptr) << "the selected box's text is in the catalogue";
    const auto flag = [rows](int row) {
        auto *attr = dynamic_cast<CXPABool *>(rows->row(row));
        return attr ? attr->value() : -1;
    };
    const auto alignment = [rows] {
        auto *attr = dynamic_cast<CXPAByteBits *>(rows->row(CXPCText::rHorizAlign));
        return attr ? int(attr->value()) : -1;
    };
    const auto colour = [rows] {
        auto *attr = dynamic_cast<CXPAColorBase *>(rows->row(CXPCText::rColor));
        return attr ? long(attr->GetColor() & 0xffffffu) : -1L;
    };
    struct SRow
    {
        const char *what;
        std::function<bool()> act;
        std::function<long()> row;
        long shown;
        unsigned checked; ///< the command whose check the row gives (0 none)
    };
    const SRow cases[] = {
        {"italic", [this] { return Press(nmCommand::kFontItalic); },
         [&flag] { return long(flag(CXPCText::rItalic)); }, 1, nmCommand::kFontItalic},
        {"underline", [this] { return Press(nmCommand::kFontUnderline); },
         [&flag] { return long(flag(CXPCText::rUnderline)); }, 1, nmCommand::kFontUnderline},
        {"right", [this] { return Press(nmCommand::kAlignTextRight); },
         [&alignment] { return long(alignment()); }, CTextStyle::alignRight,
         nmCommand::kAlignTextRight},
        {"colour",
         [this] { return CFrameTextFormat::SetSelectedTextColor(*main, 0x00336699u); },
         [&colour] { return colour(); }, 0x336699, 0},
    };
    for (const SRow &row : cases) {
        SCOPED_TRACE(row.what);
        const long steps = Steps();
        ASSERT_TRUE(row.act());
        QCoreApplication::processEvents();
        EXPECT_EQ(Steps(), steps + 1) << "one step";
        EXPECT_EQ(row.row(), row.shown) << "the row took the change";
        if (row.checked) {
            EXPECT_EQ(Check(row.checked), 1) << "the check read from the row";
        }
    }
    const std::vector<CTextStyle> styles = Styles(box);
    ASSERT_FALSE(styles.empty());
    for (const CTextStyle &style : styles) {
        EXPECT_NE(style.m_font.lfItalic, 0);
        EXPECT_NE(style.m_font.lfUnderline, 0);
        EXPECT_EQ(style.m_alignment & CTextStyle::alignHorzMask, CTextStyle::alignRight);
        EXPECT_EQ(style.m_color & 0xffffffu, 0x336699u);
    }
    // One undo takes the last change back, and the rows and checks follow it.
    ASSERT_TRUE(document->GetModel().Undo());
    QCoreApplication::processEvents();
    EXPECT_NE(colour(), 0x336699);
    EXPECT_EQ(Check(nmCommand::kFontItalic), 1) << "the earlier steps stay";
}

} // namespace kvx::test::TextFormatCommandsTest
