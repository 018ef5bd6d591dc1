// The chart model's write-back of an edited field list (edit copies made as the define-fields
// editor makes them): new fields whose formulas read each other written in the order their
// formulas need, one undo step "Define Fields" taken back whole; a list whose formulas read
// each other in a cycle, an empty name and a doubled name refused with nothing changed;
// renames and deletions; new fields put into every box of a designed chart when the user
// agrees; and formulas recalculated at once or on request.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Undo/Doing.h"
#include "Smorvale/Model/XIterator.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/Misc/ReCalcFormulas.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "ZentrelClient/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kvx::test::FieldDefinitionsTest {

using EState = CCmnFieldDef::EState;

class FieldDefinitions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        grade = org.generator->Fields().Fields()[9];
        ASSERT_TRUE(grade && grade->FieldType() == 4) << "a number every person holds";
    }

    /// The live fields of the project by name.
    std::map<QString, CFieldDef *> Fields()
    {
        std::map<QString, CFieldDef *> fields;
        CCmnFieldDefList copies(org.Model().GetProject());
        for (const auto &copy : copies.Items())
            fields[copy->GetName()] = dynamic_cast<CFieldDef *>(copy->GetField());
        return fields;
    }
    /// A formula summing `read` over the box itself (its value, as a number).
    static CCmnFieldDef::SFormula Reading(long read)
    {
        CCmnFieldDef::SFormula formula;
        formula.function = ThreeLetterCode("sum");
        formula.range = ThreeLetterCode("slf");
        formula.uses.push_back({0, read});
        return formula;
    }
    /// The fields the formula of `field` reads, in order.
    static std::vector<XObj *> ReadBy(CFieldDef *field)
    {
        std::vector<XObj *> read;
        XPropAuto<CFormula6Prop> formula(CFormula6::mFunction);
        if (field && field->GetFormula(formula))
            for (const CFormulaArg &argument : formula.m_arguments)
                read.push_back(argument.value.GetObject());
        return read;
    }
    static XObj *AsObj(CFieldDef *field)
    {
        return static_cast<XObj *>(static_cast<XChFieldDef *>(field));
    }
    double ValueIn(CPosition *box, CFieldDef *field)
    {
        CFieldVal *held = box_field_value::ValueOf(box, field);
        const XVariant value = held ? held->StoredValue() : XVariant();
        return value.GetKind() == xvAmount ? value.GetDouble() : -1.0;
    }
    /// The user types a grade into the box: a step of the model.
    bool SetGrade(CPosition *box, double grade_)
    {
        XVariant value;
        value.SetDouble(grade_, xvAmount);
        CFieldVal *held = box_field_value::ValueOf(box, grade);
        return held && org.Model().ChangeContents(value, dynamic_cast<XObj *>(held), 6, nullptr);
    }
    QString NewestStep()
    {
        XPtr<XIterator> steps;
        XPtr<XObj> newest;
        if (!org.project->GetUndoSteps(&steps) || !steps || !steps->Next(newest))
            return {};
        auto *doing = dynamic_cast<XChDoing *>(newest.Get());
        return doing && doing->GetName() ? QString::fromUtf16(doing->GetName()) : QString();
    }

    zt::test::RecordingPrompter prompter;
    CModelTestApp app;
    COrgModel org{app, 30};
    CFieldDef *grade = nullptr;
};

TEST_F(FieldDefinitions, FormulasAmongNewFieldsAreWrittenAfterTheFieldsTheyRead)
{
    // Each row lists new fields (name, the row's field its formula reads or -1 for the
    // grade) in the order the editor holds them.
    const struct
    {
        const char *what;
        std::vector<std::pair<const char *, int>> fields;
    } rows[] = {
        {"the second reads the first", {{"Total", -1}, {"Copy", 0}}},
        {"listed before what it reads", {{"Copy", 1}, {"Total", -1}}},
        {"a chain listed backwards", {{"Third", 1}, {"Second", 2}, {"First", -1}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const long stepsBefore = org.UndoCount();
        const std::size_t fieldsBefore = Fields().size();
        CCmnFieldDefList list(org.Model().GetProject());
        std::vector<CCmnFieldDef *> made;
        for (const auto &field : row.fields)
            made.push_back(&list.AddNew(QString::fromLatin1(field.first), 4));
        for (std::size_t i = 0; i < row.fields.size(); ++i) {
            const int reads = row.fields[i].second;
            made[i]->SetFormula(Reading(reads < 0 ? grade->GetId() : made[std::size_t(reads)]->getID()));
        }
        ASSERT_EQ(org.Model().ApplyFieldDefinitions(list), EFieldDefsResult::Applied);
        EXPECT_EQ(org.UndoCount(), stepsBefore + 1) << "one step";
        EXPECT_EQ(NewestStep(), QStringLiteral("Define Fields"));
        std::map<QString, CFieldDef *> fields = Fields();
        ASSERT_EQ(fields.size(), fieldsBefore + row.fields.size());
        for (const auto &[name, reads] : row.fields) {
            CFieldDef *field = fields[QString::fromLatin1(name)];
            ASSERT_NE(field, nullptr) << name;
            EXPECT_TRUE(field->IsFormulaField()) << name;
            XObj *expected = reads < 0 ? AsObj(grade)
                                       : AsObj(fields[QString::fromLatin1(row.fields[std::size_t(reads)].first)]);
            EXPECT_EQ(ReadBy(field), std::vector<XObj *>{expected})
                << name << " reads the real field";
            for (int box : {0, 7, 19})
                EXPECT_EQ(ValueIn(org.Box(box), field), ValueIn(org.Box(box), grade))
                    << name << " in box " << box;
        }
        // One Undo takes the whole list back.
        ASSERT_TRUE(org.Model().Undo());
        EXPECT_EQ(Fields().size(), fieldsBefore);
        EXPECT_EQ(org.UndoCount(), stepsBefore);
    }
}

TEST_F(FieldDefinitions, FormulasReadingEachOtherInACycleAreRefusedAndNothingChanges)
{
    const struct
    {
        const char *what;
        std::function<void(CCmnFieldDefList &)> edit;
        std::vector<QString> named;
    } rows[] = {
        {"two new fields",
         [](CCmnFieldDefList &list) {
             CCmnFieldDef &east = list.AddNew(QStringLiteral("East"), 4);
             CCmnFieldDef &west = list.AddNew(QStringLiteral("West"), 4);
             east.SetFormula(Reading(west.getID()));
             west.SetFormula(Reading(east.getID()));
         },
         {QStringLiteral("East"), QStringLiteral("West")}},
        {"a field reading itself",
         [](CCmnFieldDefList &list) {
             CCmnFieldDef &self = list.AddNew(QStringLiteral("Self"), 4);
             self.SetFormula(Reading(self.getID()));
         },
         {QStringLiteral("Self")}},
        {"a new field and a renamed one",
         [this](CCmnFieldDefList &list) {
             CCmnFieldDef &added = list.AddNew(QStringLiteral("Added"), 4);
             CCmnFieldDef *existing = list.Find(grade->GetId());
             ASSERT_NE(existing, nullptr);
             existing->SetName(QStringLiteral("Grade renamed"));
             existing->SetFormula(Reading(added.getID()));
             added.SetFormula(Reading(existing->getID()));
         },
         {QStringLiteral("Grade renamed"), QStringLiteral("Added")}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const long stepsBefore = org.UndoCount();
        const std::map<QString, CFieldDef *> before = Fields();
        const std::size_t messages = prompter.Prompts().size();
        CCmnFieldDefList list(org.Model().GetProject());
        row.edit(list);
        EXPECT_EQ(org.Model().ApplyFieldDefinitions(list), EFieldDefsResult::FormulaCycle);
        EXPECT_EQ(Fields(), before) << "no field made, renamed or changed";
        EXPECT_FALSE(grade->IsFormulaField());
        EXPECT_EQ(org.UndoCount(), stepsBefore) << "no step left";
        EXPECT_FALSE(org.Model().IsModified());
        ASSERT_EQ(prompter.Prompts().size(), messages + 1);
        for (const QString &name : row.named)
            EXPECT_TRUE(prompter.Prompts().back().text.contains(name))
                << prompter.Prompts().back().text.toStdString();
    }
}

TEST_F(FieldDefinitions, AnEmptyOrDoubledNameIsRefusedByName)
{
    const QString existing = Fields().begin()->first;
    const struct
    {
        const char *what;
        QString name;
        EFieldDefsResult result;
        QString said;
    } rows[] = {
        {"empty", QStringLiteral("  "), EFieldDefsResult::EmptyName,
         QStringLiteral("A field needs a name")},
        {"taken", existing, EFieldDefsResult::NameTaken, existing},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const std::map<QString, CFieldDef *> before = Fields();
        const long stepsBefore = org.UndoCount();
        CCmnFieldDefList list(org.Model().GetProject());
        list.AddNew(row.name, 1);
        EXPECT_EQ(org.Model().ApplyFieldDefinitions(list), row.result);
        EXPECT_EQ(Fields(), before);
        EXPECT_EQ(org.UndoCount(), stepsBefore);
        ASSERT_FALSE(prompter.Prompts().empty());
        EXPECT_TRUE(prompter.Prompts().back().text.contains(row.said));
    }
}

TEST_F(FieldDefinitions, RenamesAndDeletionsAreOneStepAndTheViewsRebuildTheirBoxes)
{
    CStepListener listener(&app);
    CCmnFieldDefList list(org.Model().GetProject());
    CCmnFieldDef *renamed = list.Find(grade->GetId());
    ASSERT_NE(renamed, nullptr);
    renamed->SetName(QStringLiteral("Pay grade"));
    CCmnFieldDef *gone = nullptr;
    for (const auto &copy : list.Items())
        if (copy.get() != renamed && !copy->isFormula() && !gone &&
            copy->GetName() != QStringLiteral("Surname"))
            gone = copy.get();
    ASSERT_NE(gone, nullptr);
    const QString goneName = gone->GetName();
    gone->SetState(EState::Deleted);
    const long stepsBefore = org.UndoCount();
    ASSERT_EQ(org.Model().ApplyFieldDefinitions(list), EFieldDefsResult::Applied);
    std::map<QString, CFieldDef *> fields = Fields();
    EXPECT_EQ(fields[QStringLiteral("Pay grade")], grade);
    EXPECT_EQ(fields.count(goneName), 0u);
    EXPECT_EQ(org.UndoCount(), stepsBefore + 1);
    ASSERT_FALSE(listener.heard.empty());
    EXPECT_EQ(listener.heard.back().hint, 2) << "the views rebuild their boxes";
    ASSERT_TRUE(org.Model().Undo());
    fields = Fields();
    EXPECT_EQ(fields.count(QStringLiteral("Pay grade")), 0u);
    EXPECT_EQ(fields.count(goneName), 1u);
}

/// Whether the box layout `holder` (a box) holds shows the field `id`.
bool layoutShows(CDataUnknown *holder, long id)
{
    XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
    if (!holder || !holder->GetProp(&style, false) || !style.m_boxLayout)
        return false;
    CL6Root *root = CL6Root::Of(style.m_boxLayout.Get());
    if (!root)
        return false;
    for (const auto &[key, cell] : root->Cells()) {
        for (int at = 0; at < cell->GetItemCount(); ++at) {
            XPtr<kvxl6::ILSItem> entry;
            if (cell->GetItem(at, &entry) && entry && entry->GetFieldDef(nullptr) == id)
                return true;
        }
    }
    return false;
}

TEST(FieldDefinitionsIntoBoxes, NewFieldsGoIntoEveryBoxOfTheChartWhenTheUserAgrees)
{
    zt::test::RecordingPrompter prompter;
    CModelTestApp app;
    COrgModel org{app, 30, COrgGenerator::EShape::Organisation, COrgGenerator::EDesign::Default};
    ASSERT_TRUE(org.built);
    const struct
    {
        const char *what;
        bool mayAsk;
        int answer;
        bool inBoxes;
    } rows[] = {
        {"the user agrees", true, zt::platform::IDYES, true},
        {"the user declines", true, zt::platform::IDNO, false},
        {"not asked", false, zt::platform::IDYES, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const std::size_t asked = prompter.Prompts().size();
        prompter.Script({row.answer});
        const long stepsBefore = org.UndoCount();
        CCmnFieldDefList list(org.Model().GetProject());
        list.AddNew(QStringLiteral("Extension"), 4);
        list.AddNew(QStringLiteral("Room"), 4);
        ASSERT_EQ(org.Model().ApplyFieldDefinitions(list, row.mayAsk), EFieldDefsResult::Applied);
        EXPECT_EQ(prompter.Prompts().size(), asked + (row.mayAsk ? 1 : 0));
        EXPECT_EQ(org.UndoCount(), stepsBefore + 1) << "the fields and the boxes are one step";
        std::vector<long> made;
        CCmnFieldDefList after(org.Model().GetProject());
        for (const auto &copy : after.Items())
            if (copy->GetName() == QLatin1String("Extension") || copy->GetName() == QLatin1String("Room"))
                made.push_back(copy->getID());
        ASSERT_EQ(made.size(), 2u);
        for (long id : made) {
            int showing = 0;
            for (CPosition *box : org.generator->Boxes())
                showing += layoutShows(box->AsDataUnknown(), id) ? 1 : 0;
            EXPECT_EQ(showing, row.inBoxes ? int(org.generator->Boxes().size()) : 0) << id;
        }
        // One Undo takes the fields and their places in the boxes back.
        ASSERT_TRUE(org.Model().Undo());
        for (long id : made)
            for (CPosition *box : org.generator->Boxes())
                EXPECT_FALSE(layoutShows(box->AsDataUnknown(), id));
    }
}

TEST_F(FieldDefinitions, AutomaticRecalculationRecalculatesAtOnceManualWaitsForTheCommand)
{
    CCmnFieldDefList list(org.Model().GetProject());
    list.AddNew(QStringLiteral("Total"), 4).SetFormula(Reading(grade->GetId()));
    ASSERT_EQ(org.Model().ApplyFieldDefinitions(list), EFieldDefsResult::Applied);
    CFieldDef *total = Fields()[QStringLiteral("Total")];
    ASSERT_NE(total, nullptr);
    CPosition *box = org.Box(5);
    ASSERT_EQ(ValueIn(box, total), ValueIn(box, grade));

    ASSERT_FALSE(org.Model().IsManualRecalculation()) << "a new chart recalculates itself";
    ASSERT_TRUE(org.Model().SetAutomaticRecalculation(false));
    EXPECT_TRUE(org.Model().IsManualRecalculation());
    const double before = ValueIn(box, total);
    ASSERT_TRUE(SetGrade(box, before + 10));
    EXPECT_EQ(ValueIn(box, total), before) << "manual: the formula waits";

    // Turned on, it recalculates at once.
    ASSERT_TRUE(org.Model().SetAutomaticRecalculation(true));
    EXPECT_FALSE(org.Model().IsManualRecalculation());
    EXPECT_EQ(ValueIn(box, total), before + 10);

    // Turned off again it does not; Recalculate Formulas does.
    ASSERT_TRUE(org.Model().SetAutomaticRecalculation(false));
    EXPECT_EQ(NewestStep(), QStringLiteral("Change autorecalculate state"));
    ASSERT_TRUE(SetGrade(box, before + 20));
    EXPECT_EQ(ValueIn(box, total), before + 10);
    ASSERT_TRUE(org.Model().RecalculateFormulas());
    EXPECT_EQ(ValueIn(box, total), before + 20);
}

TEST_F(FieldDefinitions, AScenariosRecalculationFollowsAChangedSourceInEachOfItsCharts)
{
    CCmnFieldDefList list(org.Model().GetProject());
    list.AddNew(QStringLiteral("Total"), 4).SetFormula(Reading(grade->GetId()));
    ASSERT_EQ(org.Model().ApplyFieldDefinitions(list), EFieldDefsResult::Applied);
    CFieldDef *total = Fields()[QStringLiteral("Total")];
    ASSERT_NE(total, nullptr);
    ASSERT_TRUE(org.Model().SetAutomaticRecalculation(false));
    CPosition *box = org.Box(7);
    const double before = ValueIn(box, total);
    ASSERT_TRUE(SetGrade(box, before + 30));
    ASSERT_EQ(ValueIn(box, total), before) << "manual: the formula waits";

    EXPECT_EQ(ReCalcFormulas(nullptr), 0);
    auto *scenario = dynamic_cast<XChScenario *>(static_cast<XObj *>(org.generator->Scenario()));
    ASSERT_NE(scenario, nullptr);
    EXPECT_EQ(ReCalcFormulas(scenario), int(org.generator->Charts().size()));
    EXPECT_EQ(ValueIn(box, total), before + 30) << "the changed source's value";
}

} // namespace kvx::test::FieldDefinitionsTest
