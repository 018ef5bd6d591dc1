// The chart window's header and footer fields (the Insert tab's Auto Text, page number to
// sub-chart number) through the window's commands: while a free text is edited in place each
// field is offered exactly when it has a value for the sub-chart shown (not the path of a
// chart never saved, nor an author's e-mail nobody gave), and the chosen one goes into the
// text being edited; in a box's name (its editor takes no fields) none is offered (the select
// tool's new free text of a field is SelectTextObjectsTest's).

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Tessarin/AutoText/AutoTextTag.h"
#include "TextEditTestSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::ChartWindowAutoTextTest {

class ChartWindowAutoText : public TextEdit
{
protected:
    bool Enabled(int field)
    {
        nmZTUI::Commands::CCmdUIState state(unsigned(nmCommand::kAutoTextPage + field));
        EXPECT_TRUE(view->ViewCommands().OnUpdateCommand(state));
        return state.m_bEnabled;
    }
    /// How many of the seventeen fields are offered.
    int Offered()
    {
        int offered = 0;
        for (int field = 0; field < autoTextTagCount; ++field)
            offered += Enabled(field) ? 1 : 0;
        return offered;
    }
    /// A free text as the text tool makes it, opened for editing.
    void EditNewFreeText()
    {
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | CDrawingStyle::mTop |
                                           CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                           CDrawingStyle::mBottom);
        style.m_kind = CDrawing::typeFreeText;
        style.m_rect = {0.2, 0.2, 1.4, 0.7};
        CXPropList defaults;
        defaults.AddTail(&style);
        ASSERT_TRUE(org.Model().InsertFloatingObject(&defaults, subChart.Get(), nullptr, 0));
        XPtr<XObj> made(static_cast<XObj *>(org.Model().GetLastFloatingObject()));
        ASSERT_TRUE(made);
        QApplication::processEvents();
        auto *text =
            dynamic_cast<CZTFreeObjBox *>(textEditFinder(view.get())->Find(made.Get(), true));
        ASSERT_NE(text, nullptr);
        text->SetJustCreated(true);
        view->Viewport().StartEditor(text, nullptr, 0, 0, CZTEditor::smSelectAll, false, true, 0);
        QApplication::processEvents();
        ASSERT_EQ(Tool(), CT_TEXT_EDIT);
        ASSERT_NE(Control(), nullptr);
    }
};

TEST_F(ChartWindowAutoText, AFieldIsOfferedInAFreeTextWhenItHasAValueAndGoesIntoTheText)
{
    EditNewFreeText();
    if (HasFatalFailure())
        return;
    struct Row
    {
        const char *field;
        int tag;
        bool offered;
    };
    const Row rows[] = {
        {"today's date", attToday, true},
        {"the current time", attTime, true},
        {"the sub-chart's name", attSubchart, true},
        {"the author, the user's name when the chart names none", attAuthor, true},
        {"the author's e-mail, which nobody gave", attEMail, false},
        {"the path of a chart never saved", attPath, false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(Enabled(row.tag), row.offered) << row.field;

    QTest::keyClicks(Control(), QStringLiteral("As of "));
    const QString typed = Typed();
    ASSERT_TRUE(view->ViewCommands().OnCommand(nmCommand::kAutoTextPage + attToday));
    QApplication::processEvents();
    EXPECT_EQ(Tool(), CT_TEXT_EDIT);
    EXPECT_TRUE(Typed().startsWith(typed)) << Typed().toStdString();
    EXPECT_GT(Typed().size(), typed.size()) << "the field went into the text";
    // A field without a value inserts nothing, even when asked.
    const QString withDate = Typed();
    ASSERT_TRUE(view->ViewCommands().OnCommand(nmCommand::kAutoTextPage + attPath));
    QApplication::processEvents();
    EXPECT_EQ(Typed(), withDate);

    // A box's name: its editor takes no fields.
    Click(EmptySpot());
    ASSERT_EQ(Tool(), CT_SELECT);
    CPosition *box = FreshBox();
    ASSERT_NE(box, nullptr);
    TypeOnBox(box, u'K');
    ASSERT_EQ(Tool(), CT_TEXT_EDIT);
    EXPECT_EQ(Offered(), 0);
}

} // namespace kvx::test::ChartWindowAutoTextTest
