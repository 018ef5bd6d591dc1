// In-place editing of a box's fields on a live, shown chart view of a generated organisation,
// driven by the editing controller with QTest keys: a double-click at a field edits it, Tab
// and Shift+Tab move between the box's fields, Return moves on, Escape ends; each end is one
// undo step holding the edit, a value that does not read is never written, and the box shows
// the new text.

#include "Tessarin/tests/ChartTestSupport.h"

#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "TessarinEdit/Editors/ZTEditorFactory.h"
#include "TessarinEdit/Editors/ZTFieldRichEditor.h"
#include "TessarinEdit/Validators/ZTEditFieldValidator.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewScroll.h"
#include "TessarinEdit/XRichEdit.h"
#include "Platform/Locale/Locale.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

#include "Tessarin/tests/BoxContentFakes.h"

#include "EditingController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::EditingControllerTest {

class EditingController : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zt::platform::setUserDefaultLCID(1033);
        CZTEditorFactory::Install();
        ASSERT_TRUE(org.built);
        {
            // Boxes large enough for three rows of fields, as a user's size command makes them.
            CDoingScope step(org.project.Get());
            for (CPosition *position : org.generator->Boxes()) {
                XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
                layout.m_boxSize = CDSize(2.0, 1.2);
                position->SetProp(&layout);
            }
        }
        view->resize(800, 600);
        view->show();
        view->OnInitialUpdate();
        view->Init(org.subChart.Get());
        CTessarin *chart = view->GetTessarin();
        ASSERT_NE(chart, nullptr);
        CZTBoxList boxes;
        chart->GetBoxList(&boxes, 0);
        ASSERT_FALSE(boxes.IsEmpty());
        box = boxes.GetHead();
        info = std::make_unique<CZTBoxLayoutInfo>(box);
        previousInfo = box->GetBoxLayoutInfo();
        box->SetBoxLayoutInfo(info.get());
        // The generated design shows no field of its own: the box shows these, one a row.
        for (int index : {COrgFields::surnameField, COrgFields::salaryField,
                          COrgFields::departmentField})
            ASSERT_NE(show(index), nullptr);
        view->Scrolling().ScrollToBox(box, false, false);
        QCoreApplication::processEvents();
        controller = std::make_unique<CEditingController>(*view, *org.project);
    }
    void TearDown() override
    {
        controller.reset();
        if (box)
            box->SetBoxLayoutInfo(previousInfo);
        info.reset();
        view.reset();
        CZTEditorFactory::Uninstall();
        zt::platform::setUserDefaultLCID(0);
    }

    CZTField *show(int index)
    {
        const int id = org.generator->Fields().Fields()[std::size_t(index)]->GetId();
        auto *position = dynamic_cast<CPosition *>(box->GetRecord());
        XPtr<XObj> found;
        if (!position || !position->FindField(id, &found) || !found)
            return nullptr;
        keep.push_back(found);
        auto *item = new boxfakes::CFakeFieldItem(id);
        keep.emplace_back(item);
        auto *field = new CZTField(box, item, info.get(), dynamic_cast<XChField *>(found.Get()));
        const double top = 0.1 + 0.3 * double(shown.size());
        field->SetItemRect(CDRect(0.1, top, 1.9, top + 0.25));
        info->AddElement(field);
        shown.push_back(field);
        return field;
    }
    /// The middle of a shown field, in the view's client pixels.
    QPoint middleOf(CZTElement *element)
    {
        CDRect rect = element->GetDrawRect();
        view->ABStoDP(rect);
        return QPoint(int((rect.left + rect.right) / 2 + 0.5), int((rect.top + rect.bottom) / 2 + 0.5));
    }
    XVariant valueOf(CZTField *field)
    {
        XVariant value;
        CZTEditFieldValidator::FieldValueOf(field->GetXField(), value);
        return value;
    }
    QString textOf(CZTField *field)
    {
        const XVariant value = valueOf(field);
        return value.GetKind() == xvText ? value.GetText() : QString();
    }
    /// Lets the controller's queued ends and starts run.
    static void settle() { QCoreApplication::processEvents(); }
    /// Replaces the control's whole text by `text`, as the user types it.
    static void retype(CXRichEdit *control, const QString &text)
    {
        control->SetSel(0, -1);
        QTest::keyClicks(control, text);
    }

    CGeneratedChart org{6, COrgGenerator::EShape::Organisation, true};
    std::unique_ptr<CZTView> view = std::make_unique<CZTView>();
    CZTBox *box = nullptr;
    std::unique_ptr<CZTBoxLayoutInfo> info;
    CZTBoxLayoutInfo *previousInfo = nullptr;
    std::vector<CZTField *> shown;
    std::vector<XPtr<XObj>> keep;
    std::unique_ptr<CEditingController> controller;
};

TEST_F(EditingController, ADoubleClickEditsTheFieldUnderItAndTheKeysMoveThroughTheBox)
{
    CZTField *surname = shown[0];
    CZTField *salary = shown[1];
    CZTField *department = shown[2];
    EXPECT_EQ(controller->ElementAt(middleOf(salary)), salary);
    const QString surnameBefore = textOf(surname);
    const QString departmentBefore = textOf(department);

    CXRichEdit *control = controller->EditAt(middleOf(surname));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(controller->Edited(), surname);
    EXPECT_NE(dynamic_cast<CZTFieldRichEditor *>(controller->Editor()), nullptr);
    EXPECT_TRUE(control->hasFocus() || !QApplication::focusWidget());
    retype(control, QStringLiteral("Quist"));

    // Tab: the surname is written and the salary is edited.
    QTest::keyClick(control, Qt::Key_Tab);
    settle();
    EXPECT_EQ(textOf(surname), QStringLiteral("Quist"));
    ASSERT_EQ(controller->Edited(), salary);
    retype(controller->Control(), QStringLiteral("4321.5"));

    // Shift+Tab: back to the surname, the salary written.
    QTest::keyClick(controller->Control(), Qt::Key_Tab, Qt::ShiftModifier);
    settle();
    ASSERT_EQ(controller->Edited(), surname);
    XVariant salaryNow = valueOf(salary);
    ASSERT_EQ(salaryNow.GetKind(), xvMoney);
    EXPECT_EQ(salaryNow.GetMoney(), 43215000);
    EXPECT_EQ(controller->steps, 2);

    // Return: on to the next field; Escape: the edit ends, still written.
    QTest::keyClick(controller->Control(), Qt::Key_Return);
    settle();
    ASSERT_EQ(controller->Edited(), salary);
    QTest::keyClick(controller->Control(), Qt::Key_Tab);
    settle();
    ASSERT_EQ(controller->Edited(), department);
    retype(controller->Control(), QStringLiteral("Audit"));
    QTest::keyClick(controller->Control(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(controller->Editor(), nullptr);
    EXPECT_EQ(view->GetEditElem(), nullptr);
    EXPECT_EQ(textOf(department), QStringLiteral("Audit"));
    EXPECT_EQ(controller->steps, 3) << "edits without changes write no step";

    // One undo each: the department, then the salary, then the surname come back.
    EXPECT_EQ(org.project->UndoRedo(-1), 0);
    EXPECT_EQ(textOf(department), departmentBefore);
    EXPECT_EQ(org.project->UndoRedo(-1), 0);
    EXPECT_TRUE(valueOf(salary).IsEmpty() || valueOf(salary).GetMoney() != 43215000);
    EXPECT_EQ(textOf(surname), QStringLiteral("Quist"));
    EXPECT_EQ(org.project->UndoRedo(-1), 0);
    EXPECT_EQ(textOf(surname), surnameBefore);
}

TEST_F(EditingController, AValueThatDoesNotReadIsNotWrittenWhenTheEditEnds)
{
    CZTField *salary = shown[1];
    CXRichEdit *control = controller->EditAt(middleOf(salary));
    ASSERT_NE(control, nullptr);
    retype(control, QStringLiteral("1000"));
    QTest::keyClick(control, Qt::Key_Escape);
    settle();
    ASSERT_EQ(valueOf(salary).GetKind(), xvMoney);
    const XVariant before = valueOf(salary);

    control = controller->EditAt(middleOf(salary));
    ASSERT_NE(control, nullptr);
    retype(control, QStringLiteral("a great deal"));
    QTest::keyClick(control, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(valueOf(salary) == before);
    // The refused edit left no step of its own: one undo takes back the 1000.
    EXPECT_EQ(org.project->UndoRedo(-1), 0);
    EXPECT_FALSE(valueOf(salary) == before);
}

} // namespace kvx::test::EditingControllerTest
