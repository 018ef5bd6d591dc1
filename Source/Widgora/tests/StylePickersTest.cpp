// The line width and line arrow pickers as a dialog's owner meets them: the face names the
// value's row (a width outside the table "Custom..."), a row clicked in the list is stored and
// committed (a width's notices carry it truncated, so 0.5 point sends 0), "Custom..." asks the
// custom width (OK commits it, Cancel tells nothing and keeps the width), Escape cancels; the
// arrowhead exchange writes nothing into a style without arrowheads and maps pairs of kinds.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Widgora/Pickers/LineArrowPicker.h"
#include "Widgora/Pickers/LineStylePicker.h"
#include "Widgora/Pickers/LineWidthPicker.h"
#include "Widgora/Pickers/LnWdDlg.h"
#include "Widgora/Pickers/StyleTables.h"
#include "Widgora/Pickers/ValueListPopup.h"
#include "Widgora/Texts/WidgoraTexts.h"
#include "Widgora/tests/PickerSupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::StylePickersTest {

using nmZTUI::Popup::CValueListPopup;

/// The notices a picker sent, in order ("close:0", "ok:0", ...).
using CNotices = test::CPickerNotices;

/// The text the face of `picker` names.
QString FaceText(const nmZTUI::Popup::CZTBasePicker &picker)
{
    return nmWidgoraText::widgoraString(picker.GetStringID());
}

class StylePickers : public CValueListPickersFixture
{
protected:
    void SetUp() override
    {
        window.resize(300, 100);
        width = new CXLineWidthPicker(&window);
        width->setGeometry(10, 10, 150, 24);
        arrows = new CXLineArrowPicker(false, &window);
        arrows->setGeometry(10, 50, 150, 24);
        ShowWindow();
    }

    CXLineWidthPicker *width = nullptr;
    CXLineArrowPicker *arrows = nullptr;
};

TEST_F(StylePickers, AWidthShowsItsRowAndAnyOtherShowsCustom)
{
    struct Row
    {
        double points;
        const char *text;
    };
    const Row rows[] = {
        {0, "Hair"},      {0.5, "0.5 [pt]"}, {1, "1 [pt]"},      {2, "2 [pt]"},
        {3, "3 [pt]"},    {4, "4 [pt]"},     {5, "5 [pt]"},      {6, "6 [pt]"},
        {0.75, "Custom..."}, {1.5, "Custom..."}, {7, "Custom..."},
    };
    for (const Row &row : rows) {
        double value = row.points / 72.0;
        DDX_LineWidth(false, *width, value);
        EXPECT_EQ(FaceText(*width).toStdString(), row.text) << row.points;
        EXPECT_NE(width->GetIconID(), unsigned(-1));
    }
}

TEST_F(StylePickers, ARowPickedIsCommittedWithTheWidthTruncatedAndCustomAsksForOne)
{
    width->setLineWidth(2.0 / 72.0);
    {
        CNotices notices(*width);
        CValueListPopup *popup = Open(width);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->RowCount(), 9);
        EXPECT_EQ(popup->HotRow(), 3) << "the current width's row";
        ClickRow(popup, 1); // 0.5 point
        EXPECT_DOUBLE_EQ(width->getLineWidth(), 1.0 / 144.0);
        EXPECT_EQ(notices.seen, (std::vector<std::string>{"close:0", "ok:0", "change:0"}));
    }
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([](QDialog &dialog) {
        auto *asked = dynamic_cast<CLnWdDlg *>(&dialog);
        ASSERT_NE(asked, nullptr);
        EXPECT_EQ(asked->WidthEdit()->text(), QStringLiteral("0.5")) << "the width handed over";
        asked->WidthEdit()->setText(QStringLiteral("108"));
        asked->OkButton()->click();
        if (asked->isVisible())
            asked->reject();
    });
    {
        // 108 points is outside the range: refused, then cancelled: nothing is told.
        CNotices notices(*width);
        CValueListPopup *popup = Open(width);
        ASSERT_NE(popup, nullptr);
        ClickRow(popup, 8);
        EXPECT_EQ(prompter.ModalRuns(), 1);
        EXPECT_EQ(prompter.Prompts().size(), 1u) << "the range message";
        EXPECT_TRUE(notices.seen.empty());
        EXPECT_DOUBLE_EQ(width->getLineWidth(), 1.0 / 144.0);
        EXPECT_FALSE(width->isActive());
    }
    prompter.OnModal([](QDialog &dialog) {
        auto *asked = dynamic_cast<CLnWdDlg *>(&dialog);
        ASSERT_NE(asked, nullptr);
        asked->WidthEdit()->setText(QStringLiteral("9"));
        asked->OkButton()->click();
    });
    CNotices notices(*width);
    CValueListPopup *popup = Open(width);
    ASSERT_NE(popup, nullptr);
    ClickRow(popup, 8);
    EXPECT_DOUBLE_EQ(width->getLineWidth(), 9.0 / 72.0);
    EXPECT_EQ(notices.seen, (std::vector<std::string>{"close:0", "ok:0", "change:0"}));
    EXPECT_EQ(FaceText(*width), QStringLiteral("Custom..."));
}

TEST_F(StylePickers, AnArrowRowPickedIsCommittedAndEscapeCancels)
{
    arrows->setLineArrow(0);
    {
        CNotices notices(*arrows);
        CValueListPopup *popup = Open(arrows);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->RowCount(), 7);
        ClickRow(popup, 3); // Both
        EXPECT_EQ(arrows->getLineArrow(), 3);
        EXPECT_EQ(FaceText(*arrows), QStringLiteral("Both"));
        EXPECT_EQ(notices.seen, (std::vector<std::string>{"close:3", "ok:3", "change:3"}));
    }
    CNotices notices(*arrows);
    CValueListPopup *popup = Open(arrows);
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(arrows->getLineArrow(), 3);
    EXPECT_EQ(notices.seen, (std::vector<std::string>{"close:3", "cancel:3"}));

    CXLineArrowPicker reduced(true, &window);
    reduced.setGeometry(170, 10, 120, 24);
    reduced.show();
    CValueListPopup *few = Open(&reduced);
    ASSERT_NE(few, nullptr);
    EXPECT_EQ(few->RowCount(), 4) << "the reduced set";
    QTest::keyClick(few, Qt::Key_Escape);
    QCoreApplication::processEvents();
}

/// How many pixels of the left half of `picker`'s face differ from the field colour.
int inked(QWidget &picker)
{
    const QImage face = picker.grab().toImage();
    const QColor field = picker.palette().color(QPalette::Base);
    int count = 0;
    for (int y = 5; y < face.height() - 5; ++y)
        for (int x = 5; x < face.width() / 2; ++x)
            count += QColor(face.pixel(x, y)) != field;
    return count;
}

TEST_F(StylePickers, MinusOneShowsTheDefaultTextAndAValueOutsideTheTableShowsNothing)
{
    struct Row
    {
        std::int32_t value;
        const char *defaultText;
        bool ink;
        const char *text;
    };
    const Row rows[] = {
        {-1, "As before", true, ""}, {-1, "", false, ""}, {20, "As before", false, ""},
        {3, "As before", true, "Double Line"}, {0, "", true, "No Border"},
    };
    for (const Row &row : rows) {
        CXBorderStylePicker border(true, &window);
        border.setGeometry(10, 10, 200, 24);
        border.show();
        border.SetDefaultText(QString::fromLatin1(row.defaultText));
        std::int32_t value = row.value;
        DDX_BorderStyle(false, border, value);
        EXPECT_EQ(inked(border) > 0, row.ink) << row.value << " '" << row.defaultText << "'";
        EXPECT_EQ(FaceText(border).toStdString(), row.text) << row.value;
        EXPECT_EQ(border.GetIconID() == unsigned(-1), *row.text == 0) << row.value;
    }
}

TEST_F(StylePickers, TheLineStyleListLeavesNoLineOutWhenSwitchedOffAndCommitsTheRowPicked)
{
    CXLineStylePicker line(&window);
    line.setGeometry(170, 50, 120, 24);
    line.show();
    line.setLineStyle(0x12000);
    EXPECT_EQ(FaceText(line), QStringLiteral("Solid Line"));
    struct Row
    {
        bool noLine;
        int rows;
        int picked;
        std::int32_t style;
    };
    for (const Row row : {Row{true, 4, 0, 5}, Row{false, 3, 2, 0x12001}}) {
        line.setSupportNoLine(row.noLine);
        CNotices notices(line);
        CValueListPopup *popup = Open(&line);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->RowCount(), row.rows);
        ClickRow(popup, row.picked);
        std::int32_t saved = 0;
        DDX_LineStyle(true, line, saved);
        EXPECT_EQ(saved, row.style);
        const std::string value = std::to_string(row.style);
        EXPECT_EQ(notices.seen, (std::vector<std::string>{"close:" + value, "ok:" + value, "change:" + value}));
    }
}

TEST(LineArrowExchange, TheKindsOfTheTwoArrowheadsMapToTheValueAndBack)
{
    struct Load
    {
        std::int32_t begin;
        std::int32_t end;
        std::int32_t value;
        const char *text;
    };
    const Load loads[] = {
        {1, 1, 3, "Both"},        {1, 0, 1, "Begin"},     {0, 1, 2, "End"},
        {2, 2, 6, "Both Points"}, {2, 0, 4, "Begin Point"}, {0, 2, 5, "End Point"},
        {0, 0, 0, "None"},        {1, 2, 0, "None"},      {2, 1, 0, "None"},
    };
    for (const Load &row : loads) {
        CXLineArrowPicker picker;
        CLineStyle style(0); // the presence bits are not consulted when loading
        style.m_startArrow.m_kind = row.begin;
        style.m_endArrow.m_kind = row.end;
        DDX_LineArrow(false, picker, style);
        EXPECT_EQ(picker.getLineArrow(), row.value) << row.begin << "," << row.end;
        EXPECT_EQ(FaceText(picker).toStdString(), row.text);
    }
    struct Save
    {
        std::int32_t members;
        std::int32_t value;
        std::int32_t begin;
        std::int32_t end;
    };
    const Save saves[] = {
        {CLineStyle::mStartArrow | CLineStyle::mEndArrow, 6, 2, 2},
        {CLineStyle::mStartArrow, 2, 0, 1},
        {CLineStyle::mEndArrow, 4, 2, 0},
        {CLineStyle::mColor, 3, 9, 9},      // neither arrowhead: untouched
        {CLineStyle::mStartArrow, 7, 9, 9}, // outside the table: untouched
        {CLineStyle::mStartArrow, -1, 9, 9},
    };
    for (const Save &row : saves) {
        CXLineArrowPicker picker;
        picker.setLineArrow(row.value);
        CLineStyle style(row.members);
        style.m_startArrow.m_kind = 9;
        style.m_endArrow.m_kind = 9;
        style.m_startArrow.m_length = 0.25;
        DDX_LineArrow(true, picker, style);
        EXPECT_EQ(style.m_startArrow.m_kind, row.begin) << row.value;
        EXPECT_EQ(style.m_endArrow.m_kind, row.end) << row.value;
        EXPECT_EQ(style.m_members, row.members) << "the presence mask stays";
        EXPECT_DOUBLE_EQ(style.m_startArrow.m_length, 0.25) << "the other fields stay";
    }
}

} // namespace kvx::test::StylePickersTest
