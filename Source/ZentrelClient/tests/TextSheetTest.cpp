// The format sheet's Font and Alignment pages in the program's own window on a designed chart,
// as a user meets them: the select-fields tool, a click on one box's field and a Ctrl+click on
// another's, then Properties opens the sheet on the fields' text looks; a size chosen from the
// list, a colour picked from the popup and the right alignment pressed reach both fields on OK
// as one step that one Undo takes back, and the third box's field keeps its look; the
// alignment page offers the limit of lines for fields. Cancel changes nothing.

#include "EditingToolsSupport.h"
#include "ProgramFrameTestSupport.h"
#include "SelectToolTestSupport.h"
#include "SheetFillPick.h"
#include "UndoStepsSupport.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChPosition.h"
#include "Stepmora/Pages/XAlgnPg.h"
#include "Stepmora/Pages/XTxtStgPg.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Widgora/Pickers/ColorGridPopup.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "ZentrelClient/Controllers/BaseFieldController.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/SelectControllerBoxes.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include <functional>
#include <vector>

namespace kvx::test::TextSheetTest {

using nmZTUI::Popup::CColorGridPopup;

class TextSheet : public CProgramFrameFixture
{
protected:
    struct SFieldRef
    {
        CPosition *position = nullptr;
        long id = 0;
    };
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        view = dynamic_cast<CZentrelView *>(ShowPage(0));
        ASSERT_NE(view, nullptr);
        view->resize(1000, 700);
        QCoreApplication::processEvents();
        std::vector<XPtr<XChPosition>> positions;
        CControllerChart::Elements(view)->ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (node->AsBox() && node->GetRecord())
                    static_cast<std::vector<XPtr<XChPosition>> *>(data)->emplace_back(node->GetRecord());
            },
            7, &positions);
        for (const XPtr<XChPosition> &position : positions) {
            auto *box = dynamic_cast<CPosition *>(position->AsDataUnknown());
            CZTGroupBox *node = CControllerChart::FindBox(view, position.Get());
            auto *field = node ? static_cast<CZTField *>(CSelectControllerBoxes::FirstTextField(node)) : nullptr;
            if (!box || !field)
                continue;
            const QRect rect = selectDeviceRect(*view, field);
            if (view->viewport()->rect().adjusted(4, 4, -4, -4).contains(rect))
                fields.push_back({box, field->GetID()});
        }
        ASSERT_GE(fields.size(), 3u) << "three boxes' fields in sight";
    }
    /// The look the model gives the field `ref` (as drawn).
    CTextStyle Look(const SFieldRef &ref)
    {
        XPtr<XObj> object;
        CTextStyle look(CTextStyle::AllMembers);
        auto *field = ref.position->FindField(int(ref.id), &object)
                          ? dynamic_cast<XChField *>(object.Get())
                          : nullptr;
        EXPECT_TRUE(field && field->GetTextStyle(look, true));
        return look;
    }
    CZTField *Drawn(const SFieldRef &ref)
    {
        CZTGroupBox *node = CControllerChart::FindBox(view, ref.position);
        auto *field = node ? static_cast<CZTField *>(CSelectControllerBoxes::FirstTextField(node)) : nullptr;
        return field && field->GetID() == ref.id ? field : nullptr;
    }
    /// A point on the field `ref` that the tool finds it under.
    QPoint On(const SFieldRef &ref)
    {
        CZTField *field = Drawn(ref);
        auto *tool = dynamic_cast<CBaseFieldController *>(view->Viewport().GetController());
        EXPECT_TRUE(field && tool);
        if (!field || !tool)
            return {};
        const QRect rect = selectDeviceRect(*view, field);
        for (int y = rect.top() + 1; y < rect.bottom(); y += 2)
            for (int x = rect.left() + 1; x < rect.right(); x += 2)
                if (tool->FieldAt({x, y}) == field)
                    return {x, y};
        ADD_FAILURE() << "no point of the field finds it";
        return rect.center();
    }
    /// The select-fields tool; the first two fields selected by a click and a Ctrl+click.
    void SelectTwoFields()
    {
        ASSERT_TRUE(runViewCommand(*view, nmCommand::kSelectFields));
        QCoreApplication::processEvents();
        ASSERT_EQ(view->GetCurrentTool(), int(CT_FIELDS));
        selectClick(*view, On(fields[0]));
        selectClick(*view, On(fields[1]), Qt::ControlModifier);
        ASSERT_EQ(view->GetSelection()->GetCount(), 2);
    }
    long Steps() { return long(undoNames(document->GetModel().GetProject()).size()); }
    /// Properties, with its sheet worked by `drive`; whether a format sheet opened.
    bool RunProperties(std::function<void(CXNewPropSheet &)> drive)
    {
        bool seen = false;
        prompter.OnModal([&](QDialog &dialog) {
            auto *sheet = dynamic_cast<CXNewPropSheet *>(&dialog);
            if (!sheet) {
                dialog.reject();
                return;
            }
            seen = true;
            drive(*sheet);
            if (sheet->isVisible())
                sheet->reject();
        });
        EXPECT_TRUE(viewCommandState(*view, nmCommand::kFormatProperties).m_bEnabled);
        runViewCommand(*view, nmCommand::kFormatProperties);
        QCoreApplication::processEvents();
        prompter.OnModal({});
        return seen;
    }
    template <class Page> static Page *Show(CXNewPropSheet &sheet, unsigned type)
    {
        for (int i = 0; i < sheet.FormatPageCount(); ++i)
            if (sheet.FormatPage(i)->getPgType() == type) {
                sheet.SetActivePage(sheet.FormatPage(i));
                QCoreApplication::processEvents();
                return dynamic_cast<Page *>(sheet.FormatPage(i));
            }
        return nullptr;
    }
    /// The size `text` chosen from the size list with the mouse.
    static void ChooseSize(CXTxtStgPg &page, const QString &text)
    {
        QComboBox *sizes = page.Combo(CXTxtStgPg::idSize);
        ASSERT_NE(sizes, nullptr);
        const int row = sizes->findText(text);
        ASSERT_GE(row, 0);
        sizes->showPopup();
        QAbstractItemView *list = sizes->view();
        list->scrollTo(list->model()->index(row, 0));
        QCoreApplication::processEvents();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualRect(list->model()->index(row, 0)).center());
        QCoreApplication::processEvents();
    }
    /// The sixth named colour of the colour popup, clicked; the colour.
    static std::uint32_t PickColour(CXTxtStgPg &page)
    {
        return pickPickerColour(page.ColorPicker(), 5);
    }

    CZentrelView *view = nullptr;
    std::vector<SFieldRef> fields;
};

TEST_F(TextSheet, ASizeColourAndAlignmentChosenReachBothSelectedFieldsInOneStepThatUndoTakesBack)
{
    SelectTwoFields();
    const CTextStyle before[3] = {Look(fields[0]), Look(fields[1]), Look(fields[2])};
    const long steps = Steps();
    std::uint32_t colour = 0;
    ASSERT_TRUE(RunProperties([&](CXNewPropSheet &sheet) {
        auto *page = Show<CXTxtStgPg>(sheet, CXTxtStgPg::kPgType);
        ASSERT_NE(page, nullptr) << "the fields' Font page";
        ChooseSize(*page, QStringLiteral("20"));
        colour = PickColour(*page);
        auto *alignment = Show<CXAlgnPg>(sheet, CXAlgnPg::kPgType);
        ASSERT_NE(alignment, nullptr) << "the fields' Alignment page";
        EXPECT_TRUE(alignment->IsLimitAllowed()) << "fields can be limited to a number of lines";
        QTest::mouseClick(alignment->Button(CXAlgnPg::idRight), Qt::LeftButton);
        QTest::mouseClick(sheet.Control(CXNewPropSheet::kOkId), Qt::LeftButton);
        QCoreApplication::processEvents();
    }));
    QCoreApplication::processEvents();
    EXPECT_EQ(Steps(), steps + 1) << "one step";
    for (std::size_t i : {std::size_t(0), std::size_t(1)}) {
        SCOPED_TRACE(i);
        const CTextStyle after = Look(fields[i]);
        EXPECT_EQ(std::abs(after.m_font.lfHeight), 20);
        EXPECT_EQ(after.m_color, colour);
        EXPECT_EQ(after.m_alignment & CTextStyle::alignHorzMask, CTextStyle::alignRight);
        EXPECT_EQ(after.FaceName(), before[i].FaceName()) << "the face not touched";
    }
    EXPECT_NE(before[0].m_color, colour) << "a colour the fields did not have";
    EXPECT_TRUE(Look(fields[2]).EqualMembers(before[2])) << "the third box's field keeps its look";
    ASSERT_TRUE(document->GetModel().Undo());
    QCoreApplication::processEvents();
    for (std::size_t i : {std::size_t(0), std::size_t(1)}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Look(fields[i]).EqualMembers(before[i])) << "one Undo takes it back";
    }
}

TEST_F(TextSheet, CancelAfterAChoiceChangesNothing)
{
    SelectTwoFields();
    const CTextStyle before = Look(fields[0]);
    const long steps = Steps();
    ASSERT_TRUE(RunProperties([&](CXNewPropSheet &sheet) {
        auto *page = Show<CXTxtStgPg>(sheet, CXTxtStgPg::kPgType);
        ASSERT_NE(page, nullptr);
        ChooseSize(*page, QStringLiteral("28"));
        sheet.reject();
    }));
    EXPECT_EQ(Steps(), steps);
    EXPECT_TRUE(Look(fields[0]).EqualMembers(before));
}

} // namespace kvx::test::TextSheetTest
