// The Criteria and Range pages of the report settings sheet, worked as a user works them:
// criteria built in the editor's rows (none from an empty editor, a fault keeping the page
// with the editor's message), ranges chosen by the radios and typed or stepped counts,
// impossible ranges and counts outside 1 to 99 refused with their messages, counts of a
// saved report outside that range shown clamped, and the range and criteria the engine's
// saved report keeps after OK; a field type changed in the report's project retypes its criteria
// (those typed on the page and not yet left, else those stored).

#include "Panovex/Expressions/CriteriaEdit.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/PageSetup/PageSetupSpin.h"
#include "Panovex/Parsing/ExprParser.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Smorvale/Expression/Expression.h"
#include "Widgora/ReportWizard/RepExpressionPg.h"
#include "Widgora/ReportWizard/RepRangePg.h"
#include "Widgora/ReportWizard/RepSortPg.h"
#include "Widgora/ReportWizard/ReportFields.h"
#include "Widgora/tests/ReportPagesChart.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace kvx::test {
namespace {

constexpr const char *kRangeMessage = "The top level must be above the bottom level.";
constexpr const char *kCountMessage = "Please enter an integer between 1 and 99.";

class RepCriteriaRangePages : public ReportPagesChart
{
protected:
    /// A new report (or `loaded`) with the column Name, its sheet on `page`'s tab.
    template <class Page> Page *OpenOn(Page *(CReportWizard::*which)() const,
                                       XPtr<CReportWrap> loaded = {})
    {
        sheet.reset();
        report = loaded;
        OpenWithColumns({QStringLiteral("Name")});
        Page *page = (sheet.get()->*which)();
        EXPECT_TRUE(ClickTab(page));
        return page;
    }
    /// Leaves the shown page for Sorting; whether the sheet let the user go.
    bool Leave() { return ClickTab(sheet->SortPage()); }
    QLineEdit *Edit(unsigned id) const { return Control<QLineEdit>(sheet->RangePage(), id); }
    /// The report saved through the engine and read back from its project.
    XPtr<CReportWrap> SavedAndReadBack(CReportWrap &edited)
    {
        {
            CDoingScope step(project.Get());
            edited.Save(Project());
        }
        return XPtr<CReportWrap>(new CReportWrap(edited.GetOriginalReport(), Project()));
    }
    std::string Read(const QString &text)
    {
        CExprParser parser(false, nullptr, false, true);
        XPtr<CExpression> read = parser.ReadExpression(text, Project());
        return read ? read->Stringize().toStdString() : "<unreadable>";
    }
    static std::int32_t Packed(int up, int down) { return up << 16 | down; }
};

TEST_F(RepCriteriaRangePages, CriteriaAreWhatTheEditorsRowsSay)
{
    struct Case
    {
        const char *why;
        const char *field, *comparison, *contents; ///< null field: the editor left empty
        bool leaves;
        const char *criteria; ///< null: the report has none
        bool message;
    } const cases[] = {
        {"an empty editor gives no criteria, not an empty one", nullptr, nullptr, nullptr, true,
         nullptr, false},
        {"a row gives its criterion", "Department", "equal to", "Sales", true,
         "[Department] = \"Sales\"", false},
        {"a money field with words keeps the page without criteria", "Salary", "equal to", "a lot",
         false, nullptr, true},
    };
    for (const Case &c : cases) {
        CRepExpressionPg *page = OpenOn(&CReportWizard::CriteriaPage);
        ASSERT_NE(page->Editor(), nullptr);
        const std::size_t before = prompter.Prompts().size();
        if (c.field) {
            Choose(page->Editor()->fieldBox(0), QString::fromLatin1(c.field));
            Choose(page->Editor()->comparisonBox(0), QString::fromLatin1(c.comparison));
            Type(page->Editor()->contentsBox(0)->lineEdit(), QString::fromLatin1(c.contents));
        }
        EXPECT_EQ(Leave(), c.leaves) << c.why;
        EXPECT_EQ(sheet->GetActivePage() == page, !c.leaves) << c.why;
        EXPECT_EQ(prompter.Prompts().size(), before + (c.message ? 1 : 0)) << c.why;
        if (!c.criteria) {
            EXPECT_FALSE(report->m_expression) << c.why;
            continue;
        }
        ASSERT_TRUE(report->m_expression) << c.why;
        EXPECT_EQ(report->m_expression->Stringize().toStdString(),
                  Read(QString::fromLatin1(c.criteria)))
            << c.why;
        EXPECT_TRUE(report->m_members & CReportStyle::mExpression) << c.why;
    }
}

TEST_F(RepCriteriaRangePages, EveryLabelWithAnAccessKeyLeadsToItsControl)
{
    for (int which = 0; which < 2; ++which) {
        CExtPropertyPage *page =
            which == 0 ? static_cast<CExtPropertyPage *>(OpenOn(&CReportWizard::CriteriaPage))
                       : static_cast<CExtPropertyPage *>(OpenOn(&CReportWizard::SortPage));
        int keyed = 0;
        for (const QLabel *label : page->findChildren<QLabel *>()) {
            if (!label->isVisible() || !label->text().contains(QLatin1Char('&')))
                continue;
            ++keyed;
            EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString()
                                               << ": shown with its ampersand";
        }
        EXPECT_GT(keyed, 0);
    }
}

TEST_F(RepCriteriaRangePages, CriteriaOfASavedReportComeBackAndAreKeptAfterOk)
{
    CRepExpressionPg *page = OpenOn(&CReportWizard::CriteriaPage);
    Choose(page->Editor()->fieldBox(0), QStringLiteral("Department"));
    Choose(page->Editor()->comparisonBox(0), QStringLiteral("equal to"));
    Type(page->Editor()->contentsBox(0)->lineEdit(), QStringLiteral("Sales"));
    Click(sheet.get(), CExtPropertySheet::kOkId);
    ASSERT_FALSE(sheet->isVisible());
    XPtr<CReportWrap> saved = SavedAndReadBack(*report);
    ASSERT_TRUE(saved->m_expression);
    EXPECT_EQ(saved->m_expression->Stringize().toStdString(),
              Read(QStringLiteral("[Department] = \"Sales\"")));

    // Opened again, the editor shows them; emptied, the report has none.
    page = OpenOn(&CReportWizard::CriteriaPage, saved);
    EXPECT_EQ(page->Editor()->fieldBox(0)->currentText(), QStringLiteral("Department"));
    EXPECT_EQ(page->Editor()->contentsBox(0)->lineEdit()->text(), QStringLiteral("Sales"));
    Choose(page->Editor()->fieldBox(0), QStringLiteral("Any Field"));
    Type(page->Editor()->contentsBox(0)->lineEdit(), QString());
    Choose(page->Editor()->comparisonBox(0), QStringLiteral("contains"));
    ASSERT_TRUE(Leave());
    EXPECT_FALSE(report->m_expression) << "an emptied editor leaves no criteria";
}

TEST_F(RepCriteriaRangePages, RangesAreRefusedUnlessTheTopIsAboveTheBottom)
{
    struct Case
    {
        unsigned top;
        int topCount; ///< typed into the top option's count; 0: none typed
        unsigned bottom;
        int bottomCount;
        bool accepted;
        std::int32_t topKind, bottomKind;
    };
    using P = CRepRangePg;
    const Case cases[] = {
        {P::kTopUpId, 2, P::kBottomUpId, 2, false, P::kLevelsUp, P::kLevelsUp},
        {P::kTopUpId, 3, P::kBottomUpId, 2, true, P::kLevelsUp, P::kLevelsUp},
        {P::kTopDownId, 1, P::kBottomSelfId, 0, false, P::kLevelsDown, P::kSelf},
        {P::kTopSelfId, 0, P::kBottomSelfId, 0, true, P::kSelf, P::kSelf},
        {P::kTopDownId, 2, P::kBottomDownId, 2, false, P::kLevelsDown, P::kLevelsDown},
        {P::kTopDownId, 2, P::kBottomDownId, 3, true, P::kLevelsDown, P::kLevelsDown},
        {P::kTopSelfId, 0, P::kBottomUpId, 1, false, P::kSelf, P::kLevelsUp},
        {P::kTopSelfId, 0, P::kBottomDownId, 2, true, P::kSelf, P::kLevelsDown},
        {P::kTopOfChartId, 0, P::kBottomOfChartId, 0, true, P::kTopOfChart, P::kBottomOfChart},
        {P::kTopOfChartId, 0, P::kBottomSelfId, 0, true, P::kTopOfChart, P::kSelf},
        {P::kTopOfChartId, 0, P::kBottomUpId, 5, true, P::kTopOfChart, P::kLevelsUp},
        {P::kTopOfChartId, 0, P::kBottomDownId, 1, true, P::kTopOfChart, P::kLevelsDown},
    };
    const auto countEdit = [](unsigned radio) -> unsigned {
        switch (radio) {
        case P::kTopUpId: return P::kTopUpEditId;
        case P::kTopDownId: return P::kTopDownEditId;
        case P::kBottomUpId: return P::kBottomUpEditId;
        case P::kBottomDownId: return P::kBottomDownEditId;
        default: return 0;
        }
    };
    for (const Case &c : cases) {
        const std::string why = std::to_string(c.top) + "/" + std::to_string(c.topCount) +
                                " to " + std::to_string(c.bottom) + "/" +
                                std::to_string(c.bottomCount);
        CRepRangePg *page = OpenOn(&CReportWizard::RangePage);
        const std::size_t before = prompter.Prompts().size();
        Click(page, c.top);
        if (c.topCount)
            Type(Edit(countEdit(c.top)), QString::number(c.topCount));
        Click(page, c.bottom);
        if (c.bottomCount)
            Type(Edit(countEdit(c.bottom)), QString::number(c.bottomCount));
        EXPECT_EQ(Leave(), c.accepted) << why;
        const auto prompts = prompter.Prompts();
        if (c.accepted) {
            EXPECT_EQ(prompts.size(), before) << why;
        } else {
            ASSERT_EQ(prompts.size(), before + 1) << why;
            EXPECT_EQ(prompts.back().text, QLatin1String(kRangeMessage)) << why;
            EXPECT_EQ(sheet->GetActivePage(), page) << why << ": the page stays";
        }
        // Refused or not, what the user chose is in the edit copy.
        EXPECT_EQ(report->m_highRange, c.topKind) << why;
        EXPECT_EQ(report->m_lowRange, c.bottomKind) << why;
        if (c.top == P::kTopUpId) {
            EXPECT_EQ(report->m_highLevel >> 16, c.topCount) << why;
        }
        if (c.bottom == P::kBottomDownId) {
            EXPECT_EQ(report->m_lowLevel & 0xFFFF, c.bottomCount) << why;
        }
    }
}

TEST_F(RepCriteriaRangePages, CountsStayBetweenOneAndNinetyNine)
{
    using P = CRepRangePg;
    // A saved report whose top counts are 0 up and 150 down, bottom counts 150 up, 0 down.
    XPtr<CReportWrap> stored(new CReportWrap(Project(), QStringLiteral("Stored")));
    stored->m_highRange = P::kLevelsUp;
    stored->m_highLevel = Packed(0, 150);
    stored->m_lowRange = P::kBottomOfChart;
    stored->m_lowLevel = Packed(150, 0);
    XPtr<CReportWrap> loaded = SavedAndReadBack(*stored);
    CRepRangePg *page = OpenOn(&CReportWizard::RangePage, loaded);
    const struct
    {
        unsigned edit;
        const char *text;
        bool enabled;
    } shown[] = {{P::kTopUpEditId, "1", true},
                 {P::kTopDownEditId, "99", false},
                 {P::kBottomUpEditId, "99", false},
                 {P::kBottomDownEditId, "1", false}};
    for (const auto &s : shown) {
        EXPECT_EQ(Edit(s.edit)->text(), QLatin1String(s.text)) << s.edit;
        EXPECT_EQ(Edit(s.edit)->isEnabled(), s.enabled) << s.edit;
    }
    EXPECT_TRUE(Control<QRadioButton>(page, P::kTopUpId)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(page, P::kBottomOfChartId)->isChecked());
    const struct
    {
        unsigned id;
        const char *text;
    } radios[] = {{P::kTopOfChartId, "&Top of Chart"},     {P::kTopSelfId, "&Self"},
                  {P::kTopUpId, "Level &Up"},              {P::kTopDownId, "Level &Down"},
                  {P::kBottomOfChartId, "&Bottom of Chart"}, {P::kBottomSelfId, "S&elf"},
                  {P::kBottomUpId, "Level U&p"},           {P::kBottomDownId, "Level D&own"}};
    for (const auto &radio : radios)
        EXPECT_EQ(Control<QRadioButton>(page, radio.id)->text(), QLatin1String(radio.text));

    // Digits only; 0 or 100 typed keeps the page with the count's message, changing nothing.
    for (const char *typed : {"x-0", "100"}) {
        const std::size_t before = prompter.Prompts().size();
        Type(Edit(P::kTopUpEditId), QString::fromLatin1(typed));
        EXPECT_EQ(Edit(P::kTopUpEditId)->text(),
                  QString::fromLatin1(typed).remove(QRegularExpression(QStringLiteral("[^0-9]"))));
        EXPECT_FALSE(Leave()) << typed;
        ASSERT_EQ(prompter.Prompts().size(), before + 1) << typed;
        EXPECT_EQ(prompter.Prompts().back().text, QLatin1String(kCountMessage)) << typed;
        EXPECT_EQ(sheet->GetActivePage(), page) << typed;
        EXPECT_EQ(report->m_highLevel, Packed(0, 150)) << typed;
    }
    Type(Edit(P::kTopUpEditId), QStringLiteral("0"));

    // Another top option: the count left is disabled and made valid; its own is enabled.
    Click(page, P::kTopDownId);
    EXPECT_FALSE(Edit(P::kTopUpEditId)->isEnabled());
    EXPECT_EQ(Edit(P::kTopUpEditId)->text(), QStringLiteral("1"));
    EXPECT_TRUE(Edit(P::kTopDownEditId)->isEnabled());
    EXPECT_FALSE(Control<QWidget>(page, P::kTopUpSpinId)->isEnabled());

    // The spin buttons step the count and stop at 1 and 99.
    auto *spin = Control<CPageSetupSpin>(page, P::kTopDownSpinId);
    ASSERT_NE(spin, nullptr);
    QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Edit(P::kTopDownEditId)->text(), QStringLiteral("99"));
    QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
    EXPECT_EQ(Edit(P::kTopDownEditId)->text(), QStringLiteral("98"));
    Type(Edit(P::kTopDownEditId), QStringLiteral("1"));
    QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
    EXPECT_EQ(Edit(P::kTopDownEditId)->text(), QStringLiteral("1"));

    // Peers, two levels down to the bottom of the chart: stored, and saved after OK.
    QTest::mouseClick(Control<QCheckBox>(page, P::kIncludePeersId), Qt::LeftButton,
                      {}, QPoint(6, 6));
    Type(Edit(P::kTopDownEditId), QStringLiteral("2"));
    Click(sheet.get(), CExtPropertySheet::kOkId);
    ASSERT_FALSE(sheet->isVisible());
    XPtr<CReportWrap> saved = SavedAndReadBack(*report);
    EXPECT_EQ(saved->m_highRange, P::kLevelsDown);
    EXPECT_EQ(saved->m_highLevel, Packed(1, 2));
    EXPECT_EQ(saved->m_lowRange, P::kBottomOfChart);
    EXPECT_EQ(saved->m_lowLevel, Packed(99, 1));
    EXPECT_EQ(saved->m_includePeers, 1);
}


/// The field of the sheet's project named `name`.
CFieldDef *FieldNamed(XProject *project, const QString &name)
{
    for (const XPtr<XChFieldDef> &field : nmReportFields::ProjectFields(project))
        if (nmReportFields::FieldName(field.Get()) == name)
            return dynamic_cast<CFieldDef *>(field.Get());
    return nullptr;
}

/// Makes `field` a text field in one step of its project and tells the application of it, as
/// a document tells it of every step.
void MakeText(CFieldDefsApp &app, CProject &project, CFieldDef &field)
{
    std::int32_t text = 1;
    project.OpenStep(1, 2, true);
    field.SetFieldValue(CFieldDef::tagSchema, &text, 0);
    XUpdator *update = project.FinishStep();
    ASSERT_NE(update, nullptr);
    app.NotifyItemsChanged(update);
    update->Reset();
}

TEST_F(RepCriteriaRangePages, ATypeChangeInTheSameProjectReachesTheCriteriaInAnotherDoesNot)
{
    CRepExpressionPg *page = OpenOn(&CReportWizard::CriteriaPage);
    Choose(page->Editor()->fieldBox(0), QStringLiteral("Salary"));
    Choose(page->Editor()->comparisonBox(0), QStringLiteral("equal to"));
    Type(page->Editor()->contentsBox(0)->lineEdit(), QStringLiteral("100"));
    ASSERT_TRUE(Leave());
    ASSERT_TRUE(report->m_expression);
    const XPtr<CExpression> entered = report->m_expression;
    const QString before = entered->Stringize();

    // A field of the same name made text in another project of the application.
    XPtr<CProject> other = CProject::MakeProject(&host);
    other->Attach();
    {
        CDoingScope step(other.Get());
        XPtr<XChFieldDef> made;
        other->NewFieldDef(&made, -1);
        auto *field = dynamic_cast<CFieldDef *>(made.Get());
        ASSERT_NE(field, nullptr);
        std::int32_t money = Money;
        field->SetFieldValue(CFieldDef::tagSchema, &money, 0);
        XVariant name;
        name.SetText(QStringLiteral("Salary"));
        field->SetValue(name);
    }
    CFieldDef *elsewhere = FieldNamed(static_cast<XProject *>(other.Get()), QStringLiteral("Salary"));
    ASSERT_NE(elsewhere, nullptr);
    MakeText(host, *other, *elsewhere);
    EXPECT_EQ(report->m_expression.Get(), entered.Get()) << "another project's change";
    EXPECT_EQ(report->m_expression->Stringize(), before);
    other->ClearHistory(true, true);
    other->Detach();

    // The report's own Salary made text: the criteria are retyped, as a copy.
    CFieldDef *salary = FieldNamed(Project(), QStringLiteral("Salary"));
    ASSERT_NE(salary, nullptr);
    MakeText(host, *project, *salary);
    ASSERT_TRUE(report->m_expression);
    EXPECT_NE(report->m_expression.Get(), entered.Get()) << "the criteria are a copy of their own";
    EXPECT_EQ(entered->Stringize(), before) << "the criteria entered are left as they were";
    const QString retyped = report->m_expression->Stringize();

    // The Criteria page shows the retyped copy, and OK keeps it.
    ASSERT_TRUE(ClickTab(page));
    XPtr<CExpression> shown;
    ASSERT_TRUE(page->Editor()->getExpression(shown, false));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Stringize().toStdString(), retyped.toStdString());
    Click(sheet.get(), CExtPropertySheet::kOkId);
    ASSERT_TRUE(report->m_expression);
    EXPECT_EQ(report->m_expression->Stringize().toStdString(), retyped.toStdString());
}

TEST_F(RepCriteriaRangePages, ATypeChangeRetypesTheCriteriaTypedOnThePageNotTheOnesLeftBefore)
{
    CRepExpressionPg *page = OpenOn(&CReportWizard::CriteriaPage);
    Choose(page->Editor()->fieldBox(0), QStringLiteral("Salary"));
    Choose(page->Editor()->comparisonBox(0), QStringLiteral("equal to"));
    Type(page->Editor()->contentsBox(0)->lineEdit(), QStringLiteral("100"));
    ASSERT_TRUE(Leave());
    ASSERT_TRUE(ClickTab(page));
    // Typed again on the page and not yet left when the field changes type (as when the
    // sheet's Constants dialog or Define Fields retypes it while the sheet is open).
    Type(page->Editor()->contentsBox(0)->lineEdit(), QStringLiteral("250"));
    CFieldDef *salary = FieldNamed(Project(), QStringLiteral("Salary"));
    ASSERT_NE(salary, nullptr);
    MakeText(host, *project, *salary);

    XPtr<CExpression> shown;
    ASSERT_TRUE(page->Editor()->getExpression(shown, false));
    ASSERT_TRUE(shown);
    const std::string text = shown->Stringize().toStdString();
    EXPECT_NE(text.find("250"), std::string::npos) << text;
    EXPECT_EQ(text.find("100"), std::string::npos) << text;
    Click(sheet.get(), CExtPropertySheet::kOkId);
    ASSERT_TRUE(report->m_expression);
    EXPECT_EQ(report->m_expression->Stringize().toStdString(), text);
}

} // namespace
} // namespace kvx::test
