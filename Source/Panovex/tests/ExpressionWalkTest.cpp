// The walk over every expression of a project: its order and locations, the owners' names, the
// callback's answers that end the walk or one rule set, and the null arguments.

#include "Corvalin/Annotations/Criteria.h"
#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/App/ExpressionWalk.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kvx::test::ExpressionWalkTest {

/// One visit: the location and the owner's name.
struct Visit
{
    int location;
    QString name;
    bool operator==(const Visit &other) const
    {
        return location == other.location && name == other.name;
    }
};

void PrintTo(const Visit &visit, std::ostream *out)
{
    *out << visit.location << " \"" << visit.name.toStdString() << "\"";
}

/// Records every visit and answers what `answer` says for it (0 without one).
struct Recorder
{
    std::vector<Visit> visits;
    std::function<int(const Visit &)> answer;

    static int Callback(CExpression *expression, EExpLocation location, const QString *name,
                        void *context)
    {
        auto *self = static_cast<Recorder *>(context);
        EXPECT_NE(expression, nullptr);
        EXPECT_NE(name, nullptr);
        self->visits.push_back({location, name ? *name : QString()});
        return self->answer ? self->answer(self->visits.back()) : 0;
    }
};

/// A generated organisation given, through the engine's edits, a formula field, two criteria
/// with conditions and one without, a report with a filter and a chart split on a condition.
class ExpressionWalk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = CProject::MakeProject();
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, 12);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);

        XPtr<XChFieldDef> field;
        ASSERT_NE(project->NewFieldDef(&field, -1), -1);
        auto *formulaField = dynamic_cast<CFieldDef *>(field.Get());
        ASSERT_NE(formulaField, nullptr);
        {
            CDoingScope step(project.Get());
            XPropAuto<CFormula6Prop> formula(CFormula6::mFunction | CFormula6::mExpression);
            formula.m_function = ThreeLetterCode("sum");
            formula.m_scope = ThreeLetterCode("all");
            formula.m_hasExpression = 1;
            formula.m_expression = CExpression::New(true);
            formulaField->SetProp(&formula);
            Rename(formulaField, QStringLiteral("Bonus"));
        }
        ASSERT_EQ(field->GetKind(), 3);
        // A condition on the formula field's value.
        const QByteArray condition = CExpression(new expression::CExprValueNode(static_cast<XObj *>(
                                                     static_cast<XDataUnknown *>(formulaField))),
                                                 nullptr)
                                         .ToBytes();

        for (const QString &name :
             {QStringLiteral("Managers"), QStringLiteral("Plain"), QStringLiteral("Seniors")}) {
            XPtr<XChCriteria> made;
            ASSERT_NE(project->NewCriteria(&made, -1), -1);
            auto *criteria = dynamic_cast<CCriteria *>(made.Get());
            ASSERT_NE(criteria, nullptr);
            CDoingScope step(project.Get());
            Rename(criteria, name);
            if (name != QStringLiteral("Plain"))
                criteria->SetFieldValue(CCriteria::tagExpression, condition.constData(),
                                        static_cast<int>(condition.size()));
        }

        XPtr<XChReport> report;
        ASSERT_NE(project->NewReport(&report), -1);
        auto *filtered = dynamic_cast<CReport *>(report.Get());
        ASSERT_NE(filtered, nullptr);
        {
            CDoingScope step(project.Get());
            Rename(filtered, QStringLiteral("Filtered"));
            filtered->SetFieldValue(CReport::tagFilter, condition.constData(),
                                    static_cast<int>(condition.size()));
        }
        ASSERT_TRUE(filtered->GetFilter(nullptr));

        ASSERT_FALSE(generator->Charts().empty());
        auto *chart = dynamic_cast<CChart *>(generator->Charts().front());
        ASSERT_NE(chart, nullptr);
        XPropAuto<CSplitStyleProp> split(CSplitStyle::mSplitKind | CSplitStyle::mCriterion);
        split.m_splitKind = skLevelCondition;
        split.m_criterion.SetObject(CExpression::New(true).Get());
        CDoingScope step(project.Get());
        chart->SetProp(&split);
    }
    void TearDown() override
    {
        generator.reset();
        if (project)
            project->Detach();
    }
    static void Rename(CDataUnknown *object, const QString &name)
    {
        XVariant text;
        text.SetText(name);
        object->SetValue(text);
    }
    std::vector<Visit> Walk(Recorder &recorder, int expected = 0)
    {
        EXPECT_EQ(ForEachExpression(project.Get(), &Recorder::Callback, &recorder), expected);
        return recorder.visits;
    }

    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
};

/// The visits of a whole walk: formula fields (the generated data fields are passed over),
/// groups (every criterion carries a condition, the built-in one too), the report, each
/// chart's conditional formatting, the hierarchy's rules, then the one chart split on a
/// condition.
std::vector<Visit> WholeWalk()
{
    const QString managers = QStringLiteral("Managers");
    const QString plain = QStringLiteral("Plain");
    const QString seniors = QStringLiteral("Seniors");
    return {{elFormulaField, QStringLiteral("Bonus")},
            {elGroup, QStringLiteral("All Boxes")},
            {elGroup, managers},
            {elGroup, plain},
            {elGroup, seniors},
            {elReport, QStringLiteral("Filtered")},
            {elFormatting, managers},
            {elFormatting, plain},
            {elFormatting, seniors},
            {elFormatting, managers},
            {elFormatting, plain},
            {elFormatting, seniors},
            {elChartRule, managers},
            {elChartRule, plain},
            {elChartRule, seniors},
            {elSubcharting, QString()}};
}

TEST_F(ExpressionWalk, VisitsEveryExpressionInOrderWithItsLocationAndOwner)
{
    ASSERT_EQ(generator->Charts().size(), 2u) << "the order below counts two charts";
    Recorder recorder;
    EXPECT_EQ(Walk(recorder), WholeWalk());
}

TEST_F(ExpressionWalk, TheCallbacksAnswersEndTheWalkOrOneRuleSet)
{
    const std::vector<Visit> whole = WholeWalk();
    auto without = [&](std::size_t from, std::size_t count) {
        std::vector<Visit> visits = whole;
        visits.erase(visits.begin() + static_cast<long>(from),
                     visits.begin() + static_cast<long>(from + count));
        return visits;
    };
    struct Case
    {
        const char *what;
        std::size_t answeredAt; ///< the visit (counted from 0) that gets the answer
        int answer;
        int result;
        std::vector<Visit> visits;
    };
    const std::vector<Case> cases = {
        {"1 on the first formula field stops before the groups", 0, 1, 0, {whole[0]}},
        {"1 on the report stops before the scenarios", 5, 1, 0,
         std::vector<Visit>(whole.begin(), whole.begin() + 6)},
        {"-1 aborts", 5, -1, -1, std::vector<Visit>(whole.begin(), whole.begin() + 6)},
        {"-1 inside a rule set aborts", 13, -1, -1,
         std::vector<Visit>(whole.begin(), whole.begin() + 14)},
        {"2 inside a formatting set skips only its rest", 6, 2, 0, without(7, 2)},
        {"2 inside the hierarchy's rules skips only their rest", 12, 2, 0, without(13, 2)},
        {"2 outside a rule set goes on", 1, 2, 0, whole},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Recorder recorder;
        std::size_t seen = 0;
        recorder.answer = [&](const Visit &) { return seen++ == c.answeredAt ? c.answer : 0; };
        EXPECT_EQ(Walk(recorder, c.result), c.visits);
    }
}

TEST_F(ExpressionWalk, ANullProjectOrCallbackMakesNoCall)
{
    Recorder recorder;
    EXPECT_EQ(ForEachExpression(nullptr, &Recorder::Callback, &recorder), -1);
    EXPECT_EQ(ForEachExpression(project.Get(), nullptr, &recorder), -1);
    EXPECT_TRUE(recorder.visits.empty());
}

} // namespace kvx::test::ExpressionWalkTest
