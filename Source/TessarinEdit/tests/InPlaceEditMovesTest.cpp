// Moving an in-place edit from field to field of a box on a live, shown chart view of a
// generated organisation: the boxes show a layout of their own with two field rows (the
// surname above the department). The user double-clicks the surname, types, presses Return
// (the edit moves to the department), undoes the typing or not, then double-clicks the
// surname again: each close writes its change into the model and lays the box out anew
// (measured again, a box keeps its layout measured before beside the new one), while the
// next editor opens over an element of that box.

#include "Tessarin/tests/BoxContentLayouts.h"
#include "Tessarin/tests/FreeObjectsFixture.h"

#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "TessarinEdit/Editors/ZTEditorFactory.h"
#include "TessarinEdit/Validators/ZTEditFieldValidator.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewScroll.h"
#include "TessarinEdit/XRichEdit.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

#include "EditingController.h"

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::InPlaceEditMovesTest {

using boxcontent::CContentLayout;

class InPlaceEditMoves : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CZTEditorFactory::Install();
        ASSERT_TRUE(org.built);
        const auto &fields = org.generator->Fields().Fields();
        surnameId = fields[std::size_t(COrgFields::surnameField)]->GetId();
        departmentId = fields[std::size_t(COrgFields::departmentField)]->GetId();
        layout = std::make_unique<CContentLayout>(org.project.Get());
        ASSERT_TRUE(layout->root);
        layout->SetGrid(2, 1);
        ASSERT_NE(layout->PlaceField(0, 0, surnameId), nullptr);
        ASSERT_NE(layout->PlaceField(1, 0, departmentId), nullptr);
        for (CPosition *position : org.generator->Boxes()) {
            XPropAuto<CL6PosStyleProp> shown(CL6PosStyle::mBoxLayout);
            shown.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(layout->root.Get());
            ASSERT_EQ(org.project->ExecuteCommand(XCommand(position, &shown)), 0);
            CDoingScope step(org.project.Get());
            XPropAuto<CPosLayoutProp> size(CPosLayout::mBoxSize);
            size.m_boxSize = CDSize(2.4, 1.2);
            position->SetProp(&size);
        }
        view->resize(900, 700);
        view->show();
        view->OnInitialUpdate();
        view->Init(org.subChart.Get());
        ASSERT_NE(view->GetTessarin(), nullptr);
        controller = std::make_unique<CEditingController>(*view, *org.project);
        ASSERT_NE(shownBox(), nullptr);
        view->Scrolling().ScrollToBox(shownBox(), false, false);
        settle();
    }
    void TearDown() override
    {
        controller.reset();
        view.reset();
        CZTEditorFactory::Uninstall();
    }

    CPosition *position() { return org.generator->Boxes().front(); }
    /// The chart's box of the first position (the chart may have built its boxes anew).
    CZTBox *shownBox()
    {
        CZTBoxList boxes;
        view->GetTessarin()->GetBoxList(&boxes, 0);
        for (CZTBox *box : boxes)
            if (box->GetRecord() == position())
                return box;
        return nullptr;
    }
    /// The element that shows field `id` in the first box now.
    CZTField *shownField(int id)
    {
        CZTBox *box = shownBox();
        CZTBoxLayoutInfo *info = box ? box->GetBoxLayoutInfo() : nullptr;
        if (!info)
            return nullptr;
        for (CZTBoxElement *element : info->GetElementList())
            if (auto *field = dynamic_cast<CZTField *>(element);
                field && field->GetXField() && field->GetXField()->GetId() == id)
                return field;
        return nullptr;
    }
    /// The middle of the field showing `id`, in the view's client pixels.
    QPoint middleOf(int id)
    {
        CZTField *field = shownField(id);
        if (!field)
            return {};
        CDRect rect = field->GetDrawRect();
        view->ABStoDP(rect);
        return QPoint(int((rect.left + rect.right) / 2 + 0.5),
                      int((rect.top + rect.bottom) / 2 + 0.5));
    }
    /// The plain text of field `id` in the first box's person.
    QString valueOf(int id)
    {
        XVariant value;
        XPtr<XObj> found;
        if (position()->FindField(id, &found) && found)
            CZTEditFieldValidator::FieldValueOf(dynamic_cast<XChField *>(found.Get()), value);
        return value.GetKind() == xvText ? value.GetText() : QString();
    }
    /// The edited element is the one the box shows for field `id`.
    ::testing::AssertionResult editsShownField(int id)
    {
        CZTField *shown = shownField(id);
        if (!shown)
            return ::testing::AssertionFailure() << "the box shows no field " << id;
        if (controller->Edited() != shown)
            return ::testing::AssertionFailure() << "the editor holds another element";
        return ::testing::AssertionSuccess();
    }
    static void settle() { QCoreApplication::processEvents(); }

    RichChart org;
    int surnameId = -1, departmentId = -1;
    std::unique_ptr<CContentLayout> layout;
    std::unique_ptr<CZTView> view = std::make_unique<CZTView>();
    std::unique_ptr<CEditingController> controller;
};

TEST_F(InPlaceEditMoves, ReturnMovesToTheNextFieldAndTheFirstFieldIsEditedAgain)
{
    struct Case
    {
        const char *what;
        bool undo;
    };
    const Case cases[] = {
        {"straight back to the first field", false},
        {"the typing undone while the next field is edited", true},
    };
    const QString typed = QStringLiteral("Quistgaard-Lindholm");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = valueOf(surnameId);
        ASSERT_FALSE(before.isEmpty());
        const int stepsBefore = controller->steps;

        CXRichEdit *control = controller->EditAt(middleOf(surnameId));
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(editsShownField(surnameId));
        control->SetSel(0, -1);
        QTest::keyClicks(control, typed);
        QTest::keyClick(control, Qt::Key_Return);
        settle();
        ASSERT_NE(controller->Editor(), nullptr) << "the edit moved on";
        ASSERT_TRUE(editsShownField(departmentId));
        EXPECT_EQ(valueOf(surnameId), typed);
        EXPECT_EQ(controller->steps, stepsBefore + 1);

        if (c.undo) {
            ASSERT_EQ(org.project->UndoRedo(-1), 0);
            settle();
            EXPECT_EQ(valueOf(surnameId), before);
        }

        control = controller->EditAt(middleOf(surnameId));
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(editsShownField(surnameId));
        QTest::keyClick(control, Qt::Key_End);
        QTest::keyClicks(control, QStringLiteral(" Jr"));
        EXPECT_TRUE(editsShownField(surnameId)) << "the editor's field is the one shown";
        QTest::keyClick(control, Qt::Key_Escape);
        settle();
        ASSERT_EQ(controller->Editor(), nullptr);
        const QString now = (c.undo ? before : typed) + QStringLiteral(" Jr");
        EXPECT_EQ(valueOf(surnameId), now);
        ASSERT_NE(shownField(surnameId), nullptr);
        EXPECT_EQ(shownField(surnameId)->GetFieldValueText(false), now);
    }
}

} // namespace kvx::test::InPlaceEditMovesTest
