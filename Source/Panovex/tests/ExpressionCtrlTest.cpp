// The criteria editor over a generated chart, driven through its real boxes by the keyboard:
// the comparisons each field kind offers, a comparison that comes back with its field kind,
// rows enabled by their and/or boxes, criteria built from four rows (the same tree as the
// criteria text parser makes of the same criterion), level texts built and refused, bracketed
// references, trees read back into rows (exact or not), the text form, the options of each
// mode, messages on and off, and the values the chart suggests for a chosen field.

#include "Common/TestSupport/RecordingPrompter.h"
#include "CriteriaTestChart.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Expressions/CriteriaEdit.h"
#include "Panovex/Expressions/CriteriaTexts.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Expressions/SearchPanelHost.h"
#include "Panovex/Parsing/ExprParserTexts.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <iostream>
#include <random>


namespace kvx::test::ExpressionCtrlTest {

using zt::test::RecordingPrompter;

/// Chooses the item whose text is `text` (the last of that text: the test chart's own fields
/// come after the generated organisation's) as a user does, by the arrow keys.
void choose(QComboBox *box, const QString &text)
{
    int target = -1;
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i) == text)
            target = i;
    ASSERT_GE(target, 0) << text.toStdString();
    ASSERT_TRUE(box->isEnabled()) << text.toStdString();
    box->setFocus();
    for (int step = 0; step < box->count() && box->currentIndex() != target; ++step)
        QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(box->currentIndex(), target);
}

void type(CCriteriaEdit *box, const QString &text)
{
    box->lineEdit()->selectAll();
    QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(box->lineEdit(), text);
}

QStringList items(QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

struct Fixture : ::testing::Test
{
    CCriteriaTestChart chart;
    RecordingPrompter prompter;

    std::unique_ptr<CExpressionCtrl> Make(EExprCtrlMode mode, std::uint8_t flags = 0)
    {
        auto ctrl = std::make_unique<CExpressionCtrl>(chart.project.Get(), mode, nullptr, flags);
        ctrl->resize(600, 300);
        ctrl->show();
        ctrl->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ctrl.get()));
        return ctrl;
    }
    void Row(CExpressionCtrl &ctrl, int row, const QString &field, const QString &comparison,
             const QString &contents)
    {
        choose(ctrl.fieldBox(row), field);
        choose(ctrl.comparisonBox(row), comparison);
        if (ctrl.contentsBox(row)->isEnabled())
            type(ctrl.contentsBox(row), contents);
    }
    std::string Built(CExpressionCtrl &ctrl)
    {
        XPtr<CExpression> built;
        if (!ctrl.getExpression(built, true) || !built)
            return "<failed>";
        return built->Stringize().toStdString();
    }
    std::string Parsed(const QString &text)
    {
        XPtr<CExpression> read = chart.Read(text);
        return read ? read->Stringize().toStdString() : "<unreadable>";
    }
    QStringList Messages() const
    {
        QStringList out;
        for (const auto &prompt : prompter.Prompts())
            out << prompt.text;
        return out;
    }
};

using ExpressionCtrl = Fixture;

TEST_F(ExpressionCtrl, ComparisonsFollowTheFieldKind)
{
    ASSERT_TRUE(chart.built);
    auto ctrl = Make(emList);
    const struct
    {
        const char *field;
        QStringList expected;
    } cases[] = {
        {"Any Field", {"contains", "=", "!=", ">", "<", ">=", "<=", "like", "not like", "is empty"}},
        {"Name",
         {"contains", "=", "!=", ">", "<", ">=", "<=", "like", "not like", "is empty",
          "is not empty", "is hidden", "is not hidden"}},
        {"Hired",
         {"=", "!=", ">", "<", ">=", "<=", "is empty", "is not empty", "is hidden",
          "is not hidden"}},
        {"Salary",
         {"=", "!=", ">", "<", ">=", "<=", "is empty", "is not empty", "is hidden",
          "is not hidden"}},
    };
    for (const auto &c : cases) {
        choose(ctrl->fieldBox(0), QString::fromLatin1(c.field));
        EXPECT_EQ(items(ctrl->comparisonBox(0)), c.expected) << c.field;
    }
}

TEST_F(ExpressionCtrl, ContainsComesBackWithATextField)
{
    auto ctrl = Make(emList);
    choose(ctrl->fieldBox(0), QStringLiteral("Name"));
    choose(ctrl->comparisonBox(0), QStringLiteral("like"));
    choose(ctrl->fieldBox(0), QStringLiteral("Hired"));
    EXPECT_EQ(ctrl->comparisonBox(0)->currentText(), QStringLiteral("="));
    choose(ctrl->fieldBox(0), QStringLiteral("Name"));
    EXPECT_EQ(ctrl->comparisonBox(0)->currentText(), QStringLiteral("like"));
}

TEST_F(ExpressionCtrl, AndOrBoxesEnableRowsAndStatesDisableContents)
{
    auto ctrl = Make(emList);
    for (int row = 1; row < 4; ++row) {
        EXPECT_FALSE(ctrl->fieldBox(row)->isEnabled()) << row;
        EXPECT_FALSE(ctrl->contentsBox(row)->isEnabled()) << row;
    }
    EXPECT_FALSE(ctrl->andOrBox(2)->isEnabled());
    choose(ctrl->andOrBox(1), QStringLiteral("and"));
    EXPECT_TRUE(ctrl->fieldBox(1)->isEnabled());
    EXPECT_TRUE(ctrl->andOrBox(2)->isEnabled());
    EXPECT_FALSE(ctrl->fieldBox(2)->isEnabled());
    choose(ctrl->fieldBox(1), QStringLiteral("Name"));
    choose(ctrl->comparisonBox(1), QStringLiteral("is empty"));
    EXPECT_FALSE(ctrl->contentsBox(1)->isEnabled());
    choose(ctrl->comparisonBox(1), QStringLiteral("="));
    EXPECT_TRUE(ctrl->contentsBox(1)->isEnabled());
}

TEST_F(ExpressionCtrl, FourRowsJoinLeftToRight)
{
    auto ctrl = Make(emList);
    Row(*ctrl, 0, QStringLiteral("Name"), QStringLiteral("contains"), QStringLiteral("Sales"));
    choose(ctrl->andOrBox(1), QStringLiteral("and"));
    Row(*ctrl, 1, QStringLiteral("Unused"), QStringLiteral(">="), QStringLiteral("1000"));
    choose(ctrl->andOrBox(2), QStringLiteral("or"));
    Row(*ctrl, 2, QStringLiteral("Name"), QStringLiteral("is empty"), QString());
    choose(ctrl->andOrBox(3), QStringLiteral("and"));
    Row(*ctrl, 3, QStringLiteral("Any Field"), QStringLiteral("is empty"), QString());
    QTest::mouseClick(ctrl->matchCase(), Qt::LeftButton);
    XPtr<CExpression> built;
    ASSERT_TRUE(ctrl->getExpression(built, true));
    EXPECT_EQ(built->Stringize().toStdString(),
              Parsed(QStringLiteral("(([Name] CONTAINS \"Sales\" AND [Unused] >= 1000) OR "
                                    "[Name] IS EMPTY) AND ANYFIELD = \"\"")));
    EXPECT_TRUE(built->GetCountOptions().caseSensitive);
    EXPECT_FALSE(built->GetCountOptions().wholeWord);
    // While nothing changes the same criteria is handed out; an edit drops it.
    XPtr<CExpression> again;
    ASSERT_TRUE(ctrl->getExpression(again, true));
    EXPECT_EQ(again.Get(), built.Get());
    type(ctrl->contentsBox(0), QStringLiteral("Finance"));
    ASSERT_TRUE(ctrl->getExpression(again, true));
    EXPECT_NE(again.Get(), built.Get());
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(ExpressionCtrl, RowFaultsAreNamedAndFocused)
{
    chart.AddConstant(QStringLiteral("Budget"), 7, XVariant());
    auto ctrl = Make(emList);
    const struct
    {
        const char *field, *comparison, *contents;
        std::uint32_t message; ///< 0: builds
        int focus;             ///< 0 field box, 1 contents box
    } cases[] = {
        {"Name", "=", "[Salary]", ExprParserTexts::kTypeMismatch, 1},
        {"Name", "=", "[Nobody]", ExprParserTexts::kFieldNotFound, 1},
        {"Salary", "=", "[$Budget]", 0, 0},
        {"Salary", "=", "a lot", CriteriaTexts::kEnterNumber, 1},
        {"Salary", ">", "", CriteriaTexts::kEnterNumber, 1},
        {"Pay", "=", "  ", CriteriaTexts::kEnterNumber, 1},
        {"Hired", "=", "not a day", CriteriaTexts::kEnterDate, 1},
        {"Hired", "=", "12.5.2007", 0, 0},
        {"Any Field", "is empty", "", 0, 0},
    };
    for (const auto &c : cases) {
        const std::size_t before = prompter.Prompts().size();
        Row(*ctrl, 0, QString::fromLatin1(c.field), QString::fromLatin1(c.comparison),
            QString::fromLatin1(c.contents));
        XPtr<CExpression> built;
        const bool ok = ctrl->getExpression(built, true);
        EXPECT_EQ(ok, c.message == 0) << c.contents;
        const auto prompts = prompter.Prompts();
        if (c.message) {
            ASSERT_EQ(prompts.size(), before + 1) << c.contents;
            const QString expected = c.message == ExprParserTexts::kTypeMismatch ||
                                             c.message == ExprParserTexts::kFieldNotFound
                                         ? ExprParserTexts::Text(c.message)
                                         : CriteriaTexts::Text(c.message);
            EXPECT_EQ(prompts.back().text, expected) << c.contents;
            QWidget *focus = c.focus ? static_cast<QWidget *>(ctrl->contentsBox(0))
                                     : static_cast<QWidget *>(ctrl->fieldBox(0));
            EXPECT_TRUE(QApplication::focusWidget() == focus ||
                        focus->isAncestorOf(QApplication::focusWidget()))
                << c.contents;
        } else {
            EXPECT_EQ(prompts.size(), before) << c.contents;
        }
    }
    Row(*ctrl, 0, QStringLiteral("Hired"), QStringLiteral("="), QStringLiteral("12.5.2007"));
    EXPECT_EQ(Built(*ctrl), Parsed(QStringLiteral("[Hired] = 12/5/2007")));
    Row(*ctrl, 0, QStringLiteral("Unused"), QStringLiteral("="), QStringLiteral("[$Budget]"));
    EXPECT_EQ(Built(*ctrl), Parsed(QStringLiteral("[Unused] = [$Budget]")));
    // A money field's contents are read by its money format (a money amount), else as a
    // number in the user's locale.
    const struct
    {
        const char *contents;
        int kind;
        double value; ///< money in units of 1/10000, a number as it is
    } amounts[] = {
        {"$1,000.50", xvMoney, 10005000},
        {"1000.5", xvAmount, 1000.5},
    };
    for (const auto &c : amounts) {
        Row(*ctrl, 0, QStringLiteral("Pay"), QStringLiteral(">"), QString::fromLatin1(c.contents));
        XPtr<CExpression> money;
        ASSERT_TRUE(ctrl->getExpression(money, true)) << c.contents;
        auto *compare = dynamic_cast<expression::CExprBinaryNode *>(money->Root());
        ASSERT_NE(compare, nullptr);
        auto *amount = dynamic_cast<expression::CExprConstNode *>(compare->GetRight().Get());
        ASSERT_NE(amount, nullptr);
        EXPECT_EQ(amount->GetValue().GetKind(), c.kind) << c.contents;
        if (c.kind == xvMoney) {
            EXPECT_EQ(double(amount->GetValue().GetMoney()), c.value) << c.contents;
        } else {
            EXPECT_EQ(amount->GetValue().GetDouble(), c.value) << c.contents;
        }
    }
}

TEST_F(ExpressionCtrl, LevelTextsBuildOrAreRefusedWithTheCaret)
{
    auto ctrl = Make(emFull);
    QTest::mouseClick(ctrl->limitTo(), Qt::LeftButton);
    ASSERT_TRUE(ctrl->levelEdit()->isEnabled());
    const struct
    {
        const char *text;
        const char *same; ///< null: refused
    } cases[] = {
        {"1, 3-5, >=8",
         "ABSLEVEL = 1 OR (ABSLEVEL >= 3 AND ABSLEVEL <= 5) OR ABSLEVEL >= 8"},
        {"5-3", "ABSLEVEL >= 3 AND ABSLEVEL <= 5"},
        {"<>4", "ABSLEVEL <> 4"},
        {"1073741824", "ABSLEVEL = 1073741824"},
        {"0", nullptr},
        {"3-", nullptr},
        {"x", nullptr},
        {"1,", nullptr},
        {"", nullptr},
        {"1073741825", nullptr},
        {"99999999999999999999", nullptr},
        {">=4294967297", nullptr},
    };
    for (const auto &c : cases) {
        ctrl->levelEdit()->setFocus();
        ctrl->levelEdit()->selectAll();
        QTest::keyClick(ctrl->levelEdit(), Qt::Key_Delete);
        QTest::keyClicks(ctrl->levelEdit(), QString::fromLatin1(c.text));
        const std::size_t before = prompter.Prompts().size();
        XPtr<CExpression> built;
        const bool ok = ctrl->getExpression(built, true);
        if (c.same) {
            ASSERT_TRUE(ok) << c.text;
            EXPECT_EQ(built->Stringize().toStdString(), Parsed(QString::fromLatin1(c.same))) << c.text;
        } else {
            EXPECT_FALSE(ok) << c.text;
            ASSERT_EQ(prompter.Prompts().size(), before + 1) << c.text;
            EXPECT_EQ(prompter.Prompts().back().text,
                      CriteriaTexts::Text(CriteriaTexts::kEnterLevels));
            EXPECT_EQ(QApplication::focusWidget(), ctrl->levelEdit()) << c.text;
        }
    }
}

TEST_F(ExpressionCtrl, TreesReadIntoRowsExactOrNot)
{
    auto ctrl = Make(emFull);
    const struct
    {
        const char *text;
        bool exact;
        const char *level;
    } cases[] = {
        {"([Name] = \"A\" AND [Unused] > 3) OR [Name] IS EMPTY", true, ""},
        {"[Name] = \"A\" AND ([Salary] > 3 OR [Name] IS EMPTY)", false, ""},
        {"[Name] = \"A\" OR [Name] = \"B\" OR [Name] = \"C\" OR [Name] = \"D\" OR "
         "[Name] = \"E\"",
         false, ""},
        {"[Name] CONTAINS \"x\" AND (ABSLEVEL >= 2 AND ABSLEVEL <= 4)", true, "2-4"},
        {"[Name] CONTAINS \"x\" AND ABSLEVEL = 3000000000", false, ""},
    };
    for (const auto &c : cases) {
        XPtr<CExpression> read = chart.Read(QString::fromLatin1(c.text));
        ASSERT_TRUE(read);
        if (!c.exact)
            prompter.Script({zt::platform::IDYES});
        const std::size_t before = prompter.Prompts().size();
        ctrl->setExpression(read.Get(), false);
        // An inexact tree asks whether to translate it; Yes keeps the rows.
        EXPECT_EQ(prompter.Prompts().size(), before + (c.exact ? 0 : 1)) << c.text;
        EXPECT_TRUE(ctrl->isWizard()) << c.text;
        EXPECT_EQ(ctrl->levelEdit()->text().toStdString(), std::string(c.level)) << c.text;
        if (c.exact) {
            EXPECT_EQ(Built(*ctrl), read->Stringize().toStdString()) << c.text;
        }
    }
    // No: the editor shows the criteria as text.
    XPtr<CExpression> nested =
        chart.Read(QStringLiteral("[Name] = \"A\" AND ([Salary] > 3 OR [Name] IS EMPTY)"));
    prompter.Script({zt::platform::IDNO});
    ctrl->setExpression(nested.Get(), false);
    EXPECT_FALSE(ctrl->isWizard());
    EXPECT_EQ(ctrl->manualText()->text().toStdString(), nested->Stringize().toStdString());
    EXPECT_EQ(Built(*ctrl), nested->Stringize().toStdString());
}

TEST_F(ExpressionCtrl, TextModeGoesThroughTheParser)
{
    auto ctrl = Make(emFull);
    Row(*ctrl, 0, QStringLiteral("Name"), QStringLiteral("contains"), QStringLiteral("Sales"));
    QTest::mouseClick(ctrl->manualButton(), Qt::LeftButton);
    ASSERT_FALSE(ctrl->isWizard());
    EXPECT_EQ(ctrl->manualText()->text().toStdString(), Parsed(QStringLiteral("[Name] CONTAINS \"Sales\"")));
    ctrl->manualText()->setFocus();
    ctrl->manualText()->selectAll();
    QTest::keyClicks(ctrl->manualText(), QStringLiteral("[Unused] > 5 AND [Nobody] = 1"));
    XPtr<CExpression> built;
    EXPECT_FALSE(ctrl->getExpression(built, true));
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), ctrl->manualText());
    EXPECT_TRUE(ctrl->manualText()->selectedText().startsWith(QStringLiteral("[Nobody]")));
    // Messages off: nothing shown, the answer is false.
    EXPECT_FALSE(ctrl->getExpression(built, false));
    EXPECT_EQ(prompter.Prompts().size(), 1u);
    ctrl->RestoreShowMsg();
    ctrl->manualText()->selectAll();
    QTest::keyClicks(ctrl->manualText(), QStringLiteral("[Unused] > 5 AND [Name] = \"B\""));
    QTest::mouseClick(ctrl->wizardButton(), Qt::LeftButton);
    EXPECT_TRUE(ctrl->isWizard());
    EXPECT_EQ(ctrl->fieldBox(0)->currentText(), QStringLiteral("Unused"));
    EXPECT_EQ(ctrl->andOrBox(1)->currentText(), QStringLiteral("and"));
    EXPECT_EQ(ctrl->contentsBox(1)->currentText(), QStringLiteral("B"));
    EXPECT_EQ(Built(*ctrl), Parsed(QStringLiteral("[Unused] > 5 AND [Name] = \"B\"")));
}

TEST_F(ExpressionCtrl, SingleRowHasNoOptions)
{
    auto ctrl = Make(emSingle);
    EXPECT_EQ(ctrl->matchCase(), nullptr);
    Row(*ctrl, 0, QStringLiteral("Name"), QStringLiteral("="), QStringLiteral("Sales"));
    XPtr<CExpression> built;
    ASSERT_TRUE(ctrl->getExpression(built, true));
    EXPECT_EQ(built->GetCountOptions(), expression::CountOptions());
}

TEST_F(ExpressionCtrl, ChosenFieldSuggestsTheChartsValues)
{
    auto ctrl = Make(emList);
    // Some field of the generated organisation has values in its boxes.
    int withValues = -1;
    for (int i = 1; i < ctrl->fieldBox(0)->count() && withValues < 0; ++i) {
        choose(ctrl->fieldBox(0), ctrl->fieldBox(0)->itemText(i));
        if (ctrl->contentsBox(0)->count() > 1)
            withValues = i;
    }
    ASSERT_GE(withValues, 0);
    CCriteriaEdit *box = ctrl->contentsBox(0);
    QStringList shown = items(box);
    EXPECT_FALSE(shown.contains(QString()));
    EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()).size(), shown.size());
    // Typed text survives refills.
    type(box, QStringLiteral("typed"));
    choose(ctrl->fieldBox(0), QStringLiteral("Any Field"));
    EXPECT_EQ(box->count(), 0);
    EXPECT_EQ(box->currentText(), QStringLiteral("typed"));
}

TEST_F(ExpressionCtrl, SuggestionsAreTheChartsValuesOnceEachInOrder)
{
    ASSERT_TRUE(chart.built);
    const std::vector<CPosition *> &boxes = chart.generator->Boxes();
    ASSERT_GE(boxes.size(), 5u);
    XObj *title = chart.FieldObject(QStringLiteral("Title"));
    ASSERT_NE(title, nullptr);
    const char *const written[] = {"Sales", "sales", "Sales", "", "Sales"};
    for (std::size_t at = 0; at < std::size(written); ++at) {
        XVariant value;
        if (*written[at])
            value.SetText(QString::fromLatin1(written[at]));
        ASSERT_TRUE(chart.SetValue(boxes[at], title, value)) << at;
    }
    auto ctrl = Make(emList);
    choose(ctrl->fieldBox(0), QStringLiteral("Title"));
    const QStringList shown = items(ctrl->contentsBox(0));
    EXPECT_EQ(shown.count(QStringLiteral("Sales")), 1) << shown.join(u'|').toStdString();
    EXPECT_EQ(shown.count(QStringLiteral("sales")), 1) << shown.join(u'|').toStdString();
    EXPECT_FALSE(shown.contains(QString()));
    // Ordinal order, each once: "Sales" before "sales", the other titles between and after.
    for (qsizetype at = 1; at < shown.size(); ++at)
        EXPECT_LT(shown[at - 1], shown[at]) << shown.join(u'|').toStdString();
    // The generated titles of the other boxes are there too.
    EXPECT_GT(shown.size(), 2);
}

TEST_F(ExpressionCtrl, MoneyAndNumbersReadBackAsTheyWereBuilt)
{
    const struct
    {
        const char *field;
        const char *contents;
    } cases[] = {{"Pay", "$1,000.50"}, {"Pay", "1000.5"}, {"Salary", "2.25"}, {"Pay", "$0.05"}};
    for (const auto &c : cases) {
        auto first = Make(emList);
        Row(*first, 0, QString::fromLatin1(c.field), QStringLiteral(">"),
            QString::fromLatin1(c.contents));
        XPtr<CExpression> built;
        ASSERT_TRUE(first->getExpression(built, true)) << c.contents;
        auto second = Make(emList);
        second->setExpression(built.Get(), true);
        // Any edit drops the shown criteria: the rows are read again.
        QTest::mouseClick(second->matchCase(), Qt::LeftButton);
        QTest::mouseClick(second->matchCase(), Qt::LeftButton);
        XPtr<CExpression> again;
        ASSERT_TRUE(second->getExpression(again, true)) << c.contents;
        ASSERT_NE(again.Get(), built.Get());
        auto constantOf = [](CExpression *criteria) {
            auto *compare = dynamic_cast<expression::CExprBinaryNode *>(criteria->Root());
            return compare ? dynamic_cast<expression::CExprConstNode *>(compare->GetRight().Get())
                           : nullptr;
        };
        auto *before = constantOf(built.Get());
        auto *after = constantOf(again.Get());
        ASSERT_TRUE(before && after) << c.contents;
        EXPECT_EQ(after->GetValue().GetKind(), before->GetValue().GetKind())
            << c.contents << ": " << second->contentsBox(0)->currentText().toStdString();
        EXPECT_EQ(after->GetValue().GetDouble(), before->GetValue().GetDouble()) << c.contents;
        EXPECT_EQ(again->Stringize(), built->Stringize()) << c.contents;
    }
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
}

TEST_F(ExpressionCtrl, RandomRowsReadBackTheSame)
{
    auto ctrl = Make(emList);
    std::mt19937 random(20270103);
    const QStringList fields = {QStringLiteral("Name"), QStringLiteral("Unused")};
    for (int round = 0; round < 12; ++round) {
        const int rows = 1 + int(random() % 4);
        // Blank joins from the last one back, then the wanted ones from the first.
        for (int row = 3; row >= rows; --row)
            if (row >= 1 && ctrl->andOrBox(row)->isEnabled())
                choose(ctrl->andOrBox(row), ctrl->andOrBox(row)->itemText(0));
        for (int row = 1; row < rows; ++row)
            choose(ctrl->andOrBox(row),
                   random() % 2 ? QStringLiteral("and") : QStringLiteral("or"));
        for (int row = 0; row < rows; ++row) {
            const QString field = fields[int(random() % 2)];
            choose(ctrl->fieldBox(row), field);
            QComboBox *comparison = ctrl->comparisonBox(row);
            const QString code = comparison->itemText(int(random() % comparison->count()));
            Row(*ctrl, row, field, code, QString::number(random() % 100));
        }
        XPtr<CExpression> built;
        ASSERT_TRUE(ctrl->getExpression(built, true)) << round;
        const QString text = built->Stringize();
        auto other = Make(emList);
        other->setExpression(built.Get(), true);
        XPtr<CExpression> copy = built->Copy();
        XPtr<CExpression> shown;
        type(other->contentsBox(0), other->contentsBox(0)->currentText());
        ASSERT_TRUE(other->getExpression(shown, true)) << round;
        EXPECT_EQ(shown->Stringize().toStdString(), text.toStdString()) << round;
    }
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
}

/// A search panel's side: its search takes the editor's criterion as the panel would.
class CTestSearchHost final : public ISearchPanelHost
{
public:
    void Search() override
    {
        XPtr<CExpression> criterion;
        if (editor && editor->getExpression(criterion, true))
            received.push_back(criterion->Stringize().toStdString());
    }
    bool ShowResultMenu(const QPoint &) override { return false; }
    QWidget *SearchButton() const override { return button; }
    QWidget *SearchWhatBox() const override { return what; }

    CExpressionCtrl *editor = nullptr;
    QWidget *button = nullptr;
    QWidget *what = nullptr;
    std::vector<std::string> received;
};

TEST_F(ExpressionCtrl, EnterSearchesAndTabLeavesForThePanel)
{
    QWidget panel;
    auto *button = new QPushButton(QStringLiteral("Search"), &panel);
    auto *what = new QLineEdit(&panel);
    auto *ctrl = new CExpressionCtrl(chart.project.Get(), emList, nullptr, 2, nullptr, &panel);
    CTestSearchHost host;
    host.editor = ctrl;
    host.button = button;
    host.what = what;
    ctrl->setSearchPanel(&host);
    panel.resize(700, 300);
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    Row(*ctrl, 0, QStringLiteral("Name"), QStringLiteral("contains"), QStringLiteral("Sales"));
    choose(ctrl->andOrBox(1), QStringLiteral("and"));
    Row(*ctrl, 1, QStringLiteral("Unused"), QStringLiteral(">"), QStringLiteral("2"));
    QTest::mouseClick(ctrl->matchCase(), Qt::LeftButton);
    QTest::keyClick(ctrl->contentsBox(1)->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(host.received.size(), 1u);
    EXPECT_EQ(host.received.back(),
              Parsed(QStringLiteral("[Name] CONTAINS \"Sales\" AND [Unused] > 2")));
    // Enter elsewhere waits for the next choice in the first rows.
    ctrl->matchWholeWord()->setFocus();
    QTest::keyClick(ctrl->matchWholeWord(), Qt::Key_Return);
    EXPECT_EQ(host.received.size(), 1u);
    choose(ctrl->comparisonBox(0), QStringLiteral("="));
    EXPECT_EQ(host.received.size(), 2u);
    // Enter in the open list of the first row's comparisons picks "!=" and searches.
    ctrl->comparisonBox(0)->showPopup();
    QAbstractItemView *list = ctrl->comparisonBox(0)->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(ctrl->comparisonBox(0)->currentText(), QStringLiteral("!="));
    ASSERT_EQ(host.received.size(), 3u);
    EXPECT_EQ(host.received.back(),
              Parsed(QStringLiteral("[Name] <> \"Sales\" AND [Unused] > 2")));
    // So does Enter on a value in the open list of the first row's suggestions (the chart's
    // titles).
    choose(ctrl->fieldBox(0), QStringLiteral("Title"));
    ASSERT_EQ(host.received.size(), 3u);
    CCriteriaEdit *contents = ctrl->contentsBox(0);
    ASSERT_GE(contents->count(), 1);
    contents->showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(contents->view()->window()));
    QTest::keyClick(contents->view(), Qt::Key_Home);
    QTest::keyClick(contents->view(), Qt::Key_Return);
    const QString value = contents->itemText(0);
    EXPECT_EQ(contents->currentText(), value);
    ASSERT_EQ(host.received.size(), 4u);
    EXPECT_EQ(host.received.back(),
              Parsed(QStringLiteral("[Title] <> \"%1\" AND [Unused] > 2").arg(value)));
    QTest::keyClick(ctrl->matchWholeWord(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), what);
    ctrl->fieldBox(0)->setFocus();
    QTest::keyClick(ctrl->fieldBox(0), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), button);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(ExpressionCtrl, GroupCriteriaOnAnExcludedFormulaShowFalse)
{
    chart.AddFormulaField(QStringLiteral("Total"), 0);
    XPtr<CExpression> criteria = chart.Read(QStringLiteral("[Total] > 3"));
    ASSERT_TRUE(criteria);
    CExpressionCtrl ctrl(chart.project.Get(), emFull, criteria.Get(),
                         CExpressionCtrl::flagGroup);
    EXPECT_EQ(ctrl.fieldBox(0)->findText(QStringLiteral("Total")), -1);
    EXPECT_FALSE(ctrl.isWizard());
    EXPECT_EQ(ctrl.manualText()->text(), QStringLiteral("FALSE"));
    EXPECT_TRUE(prompter.Prompts().empty());
    // Outside group mode the field is offered and the criteria shows as rows.
    CExpressionCtrl plain(chart.project.Get(), emFull, criteria.Get(), 0);
    EXPECT_GE(plain.fieldBox(0)->findText(QStringLiteral("Total")), 0);
    EXPECT_TRUE(plain.isWizard());
    EXPECT_EQ(plain.fieldBox(0)->currentText(), QStringLiteral("Total"));
}

} // namespace kvx::test::ExpressionCtrlTest
