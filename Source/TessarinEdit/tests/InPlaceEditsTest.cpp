// In-place edits on a live, shown chart view of a generated organisation, each started by a
// double-click through the editing controller and closed by a key: the boxes show a layout of
// their own (a label, the surname in a cell with a red left border, the department, and a
// sub-box whose one cell holds the salary), the chart has a title and a comment on the first
// box. After each close the model holds the edit, one undo restores everything, and the view
// draws the new text.

#include "Tessarin/tests/BoxContentLayouts.h"
#include "Tessarin/tests/FreeObjectsFixture.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/BoxContent/ZTSubBox.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/FreeObjects/ZTTitle.h"
#include "TessarinEdit/Editors/ZTCommentEditor.h"
#include "TessarinEdit/Editors/ZTEditorFactory.h"
#include "TessarinEdit/Editors/ZTFieldRichEditor.h"
#include "TessarinEdit/Editors/ZTTitleEditor.h"
#include "TessarinEdit/Validators/ZTEditFieldValidator.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewScroll.h"
#include "TessarinEdit/XEmptyFieldRichEdit.h"
#include "TessarinEdit/XRichEdit.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

#include "EditingController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace kvx::test::InPlaceEditsTest {

using boxcontent::CContentLayout;

constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;

struct CTestUser final : XUserInfo
{
    void CurrentUser(QString &out) override { out = QStringLiteral("Ines Ostby"); }
    void DefaultUserEmail(QString &out) override { out.clear(); }
};

class InPlaceEdits : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CZTEditorFactory::Install();
        org.holder.userInfo = &user;
        ASSERT_TRUE(org.built);
        const auto &fields = org.generator->Fields().Fields();
        surnameId = fields[std::size_t(COrgFields::surnameField)]->GetId();
        departmentId = fields[std::size_t(COrgFields::departmentField)]->GetId();
        salaryId = fields[std::size_t(COrgFields::salaryField)]->GetId();
        layout = std::make_unique<CContentLayout>(org.project.Get());
        ASSERT_TRUE(layout->root);
        layout->SetGrid(4, 1);
        ASSERT_NE(layout->Place(0, 0, QStringLiteral("Team")), nullptr);
        kvxl6::ILSItem *surname = layout->PlaceField(1, 0, surnameId);
        ASSERT_NE(surname, nullptr);
        ASSERT_TRUE(CContentLayout::Border(surname, 1, 1, kRed));
        ASSERT_NE(layout->PlaceField(2, 0, departmentId), nullptr);
        nested = std::make_unique<CContentLayout>(layout->PlaceSubBox(3, 0));
        ASSERT_TRUE(nested->root);
        nested->SetGrid(1, 1);
        kvxl6::ILSItem *salary = nested->PlaceField(0, 0, salaryId);
        ASSERT_NE(salary, nullptr);
        ASSERT_TRUE(CContentLayout::Border(salary, 2, 1, kRed));
        for (CPosition *position : org.generator->Boxes()) {
            XPropAuto<CL6PosStyleProp> shown(CL6PosStyle::mBoxLayout);
            shown.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(layout->root.Get());
            ASSERT_EQ(org.project->ExecuteCommand(XCommand(position, &shown)), 0);
            CDoingScope step(org.project.Get());
            XPropAuto<CPosLayoutProp> size(CPosLayout::mBoxSize);
            size.m_boxSize = CDSize(2.4, 1.6);
            position->SetProp(&size);
        }
        // A comment on the first box, made as a user makes one.
        page = dynamic_cast<CChart *>(org.generator->Charts().front());
        ASSERT_NE(page, nullptr);
        XPtr<CDrawing> made;
        CChart::NewDrawing request;
        request.out = &made;
        request.binding = org.generator->Boxes().front();
        ASSERT_GE(page->AddDrawing(request), 0);
        {
            CDoingScope step(org.project.Get());
            std::int16_t type = CDrawing::typeComment;
            made->SetFieldValue(CDrawing::tagType, &type, 0);
            made->SetRect(CDRect(0, 0, 2, 1.2));
        }
        note = made;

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
        note.Release();
        CZTEditorFactory::Uninstall();
    }

    /// The chart's box of the first position (the chart may have built its boxes anew).
    CZTBox *shownBox()
    {
        CZTBoxList boxes;
        view->GetTessarin()->GetBoxList(&boxes, 0);
        for (CZTBox *box : boxes)
            if (box->GetRecord() == org.generator->Boxes().front())
                return box;
        return nullptr;
    }
    /// The element that shows field `id` in the first box, in its own layout or its sub-box.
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
        if (CZTSubBox *subBox = info->GetSubBox()) {
            CZTElementList fields;
            subBox->GetMainBoxFieldList(fields);
            for (CZTElement *element : fields)
                if (auto *field = dynamic_cast<CZTField *>(element);
                    field && field->GetXField() && field->GetXField()->GetId() == id)
                    return field;
        }
        return nullptr;
    }
    CZTComment *shownComment()
    {
        for (CZTFreeObj *object : view->GetTessarin()->Items().GetFreeObjList())
            if (auto *comment = dynamic_cast<CZTComment *>(object))
                return comment;
        return nullptr;
    }
    /// The middle of a shown element, in the view's client pixels.
    QPoint middleOf(CZTElement *element)
    {
        CDRect rect = element->GetDrawRect();
        view->ABStoDP(rect);
        return QPoint(int((rect.left + rect.right) / 2 + 0.5),
                      int((rect.top + rect.bottom) / 2 + 0.5));
    }
    CPosition *position() { return org.generator->Boxes().front(); }
    /// The position's own layout now.
    kvxl6::ILSBoxLayout *positionLayout()
    {
        XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
        return position()->GetProp(&style, false) ? style.m_boxLayout.Get() : nullptr;
    }
    /// The first item of cell (row, 0) of `in`.
    static XPtr<kvxl6::ILSItem> itemAt(kvxl6::ILSBoxLayout *in, int row)
    {
        XPtr<kvxl6::ILSItem> out;
        kvxl6::ILSCell *cell = nullptr;
        if (!in || !in->GetCell(row, 0, &cell) || !cell)
            return out;
        XPtr<kvxl6::ILSCell> heldCell;
        heldCell.Attach(cell);
        kvxl6::ILSItem *item = nullptr;
        if (cell->GetItem(0, &item))
            out.Attach(item);
        return out;
    }
    /// The field's value in the first box's person.
    XVariant valueOf(int id)
    {
        XVariant value;
        XPtr<XObj> found;
        if (position()->FindField(id, &found) && found)
            CZTEditFieldValidator::FieldValueOf(dynamic_cast<XChField *>(found.Get()), value);
        return value;
    }
    /// The texts the view draws for the chart now.
    QString drawnTexts()
    {
        zt::gfx::RecordingCanvas canvas;
        zt::gfx::GdiDc dc(canvas);
        CZTView::DrawChartPreview(dc, *view->GetTessarin());
        return canvas.log().filter(QStringLiteral("drawText")).join(u'\n');
    }
    /// The plain text of a stored text value (rich or plain).
    static QString plainOf(const XVariant &value)
    {
        if (value.GetKind() != xvText)
            return {};
        const QString text = value.GetText();
        if (!text.startsWith(QStringLiteral("{\\rtf")))
            return text;
        CXRichEdit reader(nullptr, nullptr, true);
        reader.SetRTFText(text);
        return reader.toPlainText();
    }
    static void settle() { QCoreApplication::processEvents(); }
    /// A border of one pixel line in `colour`, as the border command gives it.
    static CBoxStyle border(std::uint32_t colour)
    {
        CBoxStyle style(CBoxStyle::mBorderStyle | CBoxStyle::mBorderColor |
                        CBoxStyle::mBorderPattern);
        style.m_borderStyle = 1;
        style.m_borderColor = colour;
        style.m_borderPattern = lsSolid;
        return style;
    }

    RichChart org;
    CTestUser user;
    int surnameId = -1, departmentId = -1, salaryId = -1;
    std::unique_ptr<CContentLayout> layout;
    std::unique_ptr<CContentLayout> nested;
    CChart *page = nullptr;
    XPtr<CDrawing> note;
    std::unique_ptr<CZTView> view = std::make_unique<CZTView>();
    std::unique_ptr<CEditingController> controller;
};

TEST_F(InPlaceEdits, AnEmptyFieldShowsItsNameUntilTypedAndTheViewDrawsTheTypedValue)
{
    // The user empties the department first: blank text clears the field.
    CXRichEdit *control = controller->EditAt(middleOf(shownField(departmentId)));
    ASSERT_NE(control, nullptr);
    control->SetSel(0, -1);
    QTest::keyClick(control, Qt::Key_Delete);
    QTest::keyClick(control, Qt::Key_Escape);
    settle();
    EXPECT_EQ(controller->steps, 1);
    ASSERT_TRUE(plainOf(valueOf(departmentId)).isEmpty());
    CZTField *field = shownField(departmentId);
    ASSERT_NE(field, nullptr);
    const QString name = field->GetFieldName();

    control = controller->EditAt(middleOf(field));
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(controller->Edited(), field);
    auto *editor = dynamic_cast<CZTFieldRichEditor *>(controller->Editor());
    ASSERT_NE(editor, nullptr);
    CXEmptyFieldRichEdit *placeholder = editor->GetPlaceholder();
    ASSERT_NE(placeholder, nullptr);
    QString shown;
    placeholder->GetText(shown);
    EXPECT_EQ(shown, u'<' + name + u'>');
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_FALSE(control->isVisible());
    EXPECT_EQ(placeholder->SelStart(), 0);
    EXPECT_EQ(placeholder->SelEnd(), placeholder->GetTomTextLength()) << "fully selected";

    QTest::keyClicks(control, QStringLiteral("Audit"));
    EXPECT_TRUE(control->isVisible());
    EXPECT_FALSE(placeholder->isVisible());
    QTest::keyClick(control, Qt::Key_Escape);
    settle();
    EXPECT_EQ(controller->Editor(), nullptr);
    EXPECT_EQ(controller->steps, 2);
    EXPECT_EQ(plainOf(valueOf(departmentId)), QStringLiteral("Audit"));
    EXPECT_TRUE(drawnTexts().contains(QStringLiteral("\"Audit\"")));
    // The box lays the value out in the department's cell, below the surname.
    CZTField *department = shownField(departmentId);
    CZTField *surname = shownField(surnameId);
    ASSERT_NE(department, nullptr);
    ASSERT_NE(surname, nullptr);
    EXPECT_EQ(department->GetFieldValueText(false), QStringLiteral("Audit"));
    EXPECT_GE(department->GetDrawRect().top, surname->GetDrawRect().bottom - 1e-9);

    EXPECT_EQ(org.project->UndoRedo(-1), 0);
    EXPECT_TRUE(plainOf(valueOf(departmentId)).isEmpty());
    EXPECT_FALSE(drawnTexts().contains(QStringLiteral("\"Audit\"")));
}

TEST_F(InPlaceEdits, ABorderSetOnACellWhoseBordersAreRedIsRed)
{
    struct Case
    {
        const char *what;
        int field;
        bool inSubBox;
    };
    const Case cases[] = {
        {"a cell of the box's layout", surnameId, false},
        {"a cell of the sub-box's nested layout", salaryId, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        kvxl6::ILSBoxLayout *before = positionLayout();
        ASSERT_NE(before, nullptr);
        CZTField *field = shownField(c.field);
        ASSERT_NE(field, nullptr);
        ASSERT_NE(controller->EditAt(middleOf(field)), nullptr);
        ASSERT_EQ(controller->Edited(), field);
        auto *editor = dynamic_cast<CZTFieldRichEditor *>(controller->Editor());
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->HasEditLayout());
        // The border command: the right edge, asked in green.
        CBoxStyle green = border(kGreen);
        ASSERT_TRUE(editor->GetSetFieldBorder(green, 3, false));
        editor->UpdateBoxArea(true);
        EXPECT_EQ(positionLayout(), before) << "the edit layout stays out of the model";
        QTest::keyClick(controller->Control(), Qt::Key_Escape);
        settle();
        EXPECT_EQ(controller->Editor(), nullptr);

        kvxl6::ILSBoxLayout *now = positionLayout();
        ASSERT_NE(now, nullptr);
        EXPECT_NE(now, before);
        XPtr<kvxl6::ILSItem> item = c.inSubBox ? itemAt(dynamic_cast<kvxl6::ILSBoxLayout *>(
                                                            itemAt(now, 3).Get()),
                                                        0)
                                               : itemAt(now, 1);
        ASSERT_TRUE(item);
        CBoxStyle right(CBoxStyle::mBorderStyle | CBoxStyle::mBorderColor);
        ASSERT_TRUE(item->GetBorder(3, right));
        EXPECT_EQ(right.m_borderStyle, 1);
        EXPECT_EQ(right.m_borderColor, kRed) << "the colour of the borders the cell has";
        EXPECT_NE(shownField(c.field), nullptr) << "the box shows the field again";

        EXPECT_EQ(org.project->UndoRedo(-1), 0);
        EXPECT_EQ(positionLayout(), before) << "one undo brings the layout back";
    }
}

TEST_F(InPlaceEdits, AFontChangeOnSomeCharactersOfATitleIsWrittenAsRichTextOnly)
{
    CZTTitle *title = view->GetTessarin()->Items().GetTitle(sttTitle);
    ASSERT_NE(title, nullptr);
    {
        XVariant text;
        text.SetText(QStringLiteral("Board of Directors"));
        ASSERT_TRUE(controller->ApplyValue(text, title->GetXObj()));
    }
    XVariant before;
    ASSERT_TRUE(title->GetXObj()->AsDataUnknown()->GetValue(before));

    CXRichEdit *control = controller->EditAt(middleOf(title));
    ASSERT_NE(control, nullptr);
    ASSERT_NE(dynamic_cast<CZTTitleEditor *>(controller->Editor()), nullptr);
    // "Board" in bold.
    control->SetSel(0, 5);
    CTextStyle bold(CTextStyle::mWeight);
    bold.m_font.lfWeight = 700;
    controller->Editor()->SetTextStyle(bold, true);
    controller->written.clear();
    QTest::keyClick(control, Qt::Key_Escape);
    settle();
    EXPECT_EQ(controller->Editor(), nullptr);
    EXPECT_EQ(controller->written, (std::vector<int>{CEditingController::wroteValue}))
        << "the rich text and no style property";

    XVariant stored;
    ASSERT_TRUE(title->GetXObj()->AsDataUnknown()->GetValue(stored));
    ASSERT_EQ(stored.GetKind(), xvText);
    ASSERT_TRUE(stored.GetText().startsWith(QStringLiteral("{\\rtf")));
    CXRichEdit reader(nullptr, nullptr, true);
    reader.SetRTFText(stored.GetText());
    EXPECT_EQ(reader.toPlainText(), QStringLiteral("Board of Directors"));
    QTextCursor at(reader.document());
    at.setPosition(3);
    EXPECT_GE(at.charFormat().fontWeight(), int(QFont::Bold)) << "inside the changed characters";
    at.setPosition(12);
    EXPECT_LT(at.charFormat().fontWeight(), int(QFont::Bold)) << "outside them";

    EXPECT_EQ(org.project->UndoRedo(-1), 0);
    XVariant undone;
    title->GetXObj()->AsDataUnknown()->GetValue(undone);
    EXPECT_TRUE(undone == before);

    // A change of alignment is a style property of the title.
    control = controller->EditAt(middleOf(view->GetTessarin()->Items().GetTitle(sttTitle)));
    ASSERT_NE(control, nullptr);
    CTextStyle right(CTextStyle::mAlignment);
    right.m_alignment = 2;
    controller->Editor()->SetTextStyle(right, false);
    controller->written.clear();
    QTest::keyClick(controller->Control(), Qt::Key_Escape);
    settle();
    ASSERT_FALSE(controller->written.empty());
    EXPECT_EQ(controller->written.front(), int(xpTextStyle));
}

TEST_F(InPlaceEdits, AClosedCommentsAuthorIsWrittenInTheStepOfItsText)
{
    CZTComment *comment = shownComment();
    ASSERT_NE(comment, nullptr);
    ASSERT_TRUE(note->GetCommentExtra().isEmpty());
    // The balloon stands partly over its box: the user double-clicks the part above the box.
    CDRect balloon = comment->GetDrawRect();
    const double boxTop = shownBox()->GetDrawRect().top;
    ASSERT_LT(balloon.top, boxTop);
    CDRect above(balloon.left, balloon.top, balloon.right, std::min(balloon.bottom, boxTop));
    view->ABStoDP(above);
    const QPoint click(int((above.left + above.right) / 2 + 0.5),
                       int((above.top + above.bottom) / 2 + 0.5));
    ASSERT_EQ(controller->ElementAt(click), comment);
    CXRichEdit *control = controller->EditAt(click);
    ASSERT_NE(control, nullptr);
    ASSERT_NE(dynamic_cast<CZTCommentEditor *>(controller->Editor()), nullptr);
    QTest::keyClicks(control, QStringLiteral("Moves in May"));
    QTest::keyClick(control, Qt::Key_Escape);
    settle();
    EXPECT_EQ(controller->Editor(), nullptr);
    EXPECT_EQ(controller->steps, 1);
    EXPECT_EQ(note->GetCommentExtra(), QStringLiteral("Ines Ostby"));
    XVariant stored;
    note->GetValue(stored);
    EXPECT_EQ(plainOf(stored).trimmed(), QStringLiteral("Moves in May"));
    EXPECT_TRUE(drawnTexts().contains(QStringLiteral("Moves in May")));

    EXPECT_EQ(org.project->UndoRedo(-1), 0);
    note->GetValue(stored);
    EXPECT_TRUE(plainOf(stored).trimmed().isEmpty());
    EXPECT_TRUE(note->GetCommentExtra().isEmpty()) << "the author left with the text";
}

TEST_F(InPlaceEdits, SettingTheEditorUpIsNothingToUndoInIt)
{
    CZTField *surname = shownField(surnameId);
    ASSERT_NE(surname, nullptr);
    CXRichEdit *control = controller->EditAt(middleOf(surname));
    ASSERT_NE(control, nullptr);
    const QString opened = control->toPlainText();
    const auto fontAtStart = [&control] {
        QTextCursor at(control->document());
        at.setPosition(1);
        return at.charFormat().font();
    };
    const QFont look = fontAtStart();
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_FALSE(control->document()->isUndoAvailable());
    EXPECT_FALSE(controller->Editor()->CanUndo());
    control->SetSel(0, -1);
    QTest::keyClicks(control, QStringLiteral("Quist"));
    ASSERT_TRUE(controller->Editor()->CanUndo());
    EXPECT_TRUE(controller->Editor()->DoUndo());
    EXPECT_EQ(control->toPlainText(), opened);
    EXPECT_FALSE(control->document()->isUndoAvailable()) << "the typing was the one step";
    EXPECT_EQ(fontAtStart(), look) << "the field's text style stays";
}

} // namespace kvx::test::InPlaceEditsTest
