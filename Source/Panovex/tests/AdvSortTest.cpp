// The order of an import's or a refresh's boxes and persons by field definitions: levels set
// and checked against the project's fields, boxes and persons compared level by level (a box
// or person without the value first when ascending), the boxes a project sort collects, the
// sort of every manager's subordinates over a designed chart undone by one Undo of the
// caller's step, and the order's dialog (fields, help, title, OK without a change).

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/ProjectWalks.h"
#include "Panovex/Sorting/AdvPositionCompare.h"
#include "Panovex/Sorting/AdvSortDlg.h"
#include "Panovex/Sorting/AdvSortInfo.h"
#include "RecordingHelpService.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Services/Comparer.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "Tessarin/tests/ChartTestSupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kvx::test::AdvSortTest {

/// The id of the project's field definition named `name`; -1 without one.
long fieldId(XProject *project, const QString &name)
{
    XPtr<XIterator> list;
    if (auto *chartProject = dynamic_cast<XChProject *>(project))
        chartProject->GetFieldDefs(&list);
    XPtr<XObj> object;
    for (bool more = list && list->Reset(); more && list->Next(object);) {
        XChFieldDef *field = object->AsFieldDef();
        CDataUnknown *data = field ? static_cast<XObj *>(field)->AsDataUnknown() : nullptr;
        if (!data || !data->HasName())
            continue;
        XVariant text;
        data->GetDisplayName(text);
        if (text.GetText() == name)
            return field->GetId();
    }
    return -1;
}

/// Every position of the project's charts with its children's ids in order.
std::map<long, std::vector<long>> childOrders(CProject &project)
{
    std::map<long, std::vector<long>> orders;
    project.Walks().ForEachPosition(
        [](XChPosition *box, void *data) {
            XPtr<XIterator> children;
            std::vector<long> ids;
            XPtr<XObj> child;
            if (box->GetChildren(&children) && children && children->Reset())
                while (children->Next(child))
                    if (XPtr<XChPosition> position(child.Get()); position)
                        ids.push_back(position->GetID());
            (*static_cast<std::map<long, std::vector<long>> *>(data))[box->GetID()] = ids;
        },
        &orders);
    return orders;
}

XChPosition *boxWithId(CGeneratedChart &org, long id)
{
    for (CPosition *box : org.generator->Boxes())
        if (static_cast<XChPosition *>(box)->GetID() == id)
            return box;
    return nullptr;
}

struct CDesigned
{
    CGeneratedChart org{60, COrgGenerator::EShape::Organisation, true, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default};
    XProject *project() const { return org.project.Get(); }
    long surname = fieldId(project(), QStringLiteral("Name"));
    long first = fieldId(project(), QStringLiteral("Department"));
    long title = fieldId(project(), QStringLiteral("Title"));
};

TEST(AdvSortInfo, LevelsAreSetAndCheckedAgainstTheProjectsFields)
{
    CDesigned shown;
    ASSERT_TRUE(shown.org.built);
    ASSERT_NE(shown.surname, -1);
    ASSERT_NE(shown.title, -1);
    ASSERT_NE(shown.first, -1);
    long gone = -1;
    {
        CDoingScope step(shown.org.project.Get());
        gone = shown.org.NewFieldDef(1, "Soon gone");
    }
    ASSERT_NE(gone, -1);
    const long a = shown.surname, b = gone, c = shown.title;
    using Levels = std::vector<std::pair<long, bool>>;
    auto levelsOf = [](const CAdvSortInfo &order) {
        Levels out;
        for (int index = 0; index < 3; ++index) {
            bool ascending = false;
            const long id = order.GetSortInfo(index, ascending);
            out.emplace_back(id, ascending);
        }
        return out;
    };
    struct Case
    {
        std::vector<std::tuple<int, long, bool>> sets;
        bool deleteB;
        Levels after;
        int count;
        const char *why;
    };
    const Case cases[] = {
        {{{1, a, false}}, false, {{-1, true}, {-1, true}, {-1, true}}, 0,
         "level 2 under an unset level 1 changes nothing"},
        {{{0, a, false}, {1, c, false}, {2, shown.first, false}, {0, -1, false}}, false,
         {{-1, true}, {-1, true}, {-1, true}}, 0, "id -1 for level 1 unsets all three"},
        {{{0, a, false}, {1, 987654, false}}, false, {{a, false}, {-1, true}, {-1, true}}, 1,
         "an id the project does not know unsets its level"},
        {{{0, a, true}, {1, b, false}, {2, c, false}}, true, {{a, true}, {c, false}, {-1, true}},
         2, "(A, B, C) with B's definition deleted: (A, C, unset)"},
        {{{0, a, true}, {7, c, false}}, false, {{a, true}, {-1, true}, {-1, true}}, 1,
         "an index outside 0..2 is ignored"},
    };
    for (const Case &c0 : cases) {
        CAdvSortInfo order(shown.project(), spImport);
        for (const auto &[index, id, ascending] : c0.sets)
            order.SetSortInfo(index, id, ascending);
        CAdvSortInfo copy(order);
        if (c0.deleteB) {
            // The definition goes: the order's check finds it no more.
            XChFieldDef *definition = nullptr;
            ASSERT_TRUE(shown.project()->GetFieldDef(b, &definition));
            XPtr<XChFieldDef> held;
            held.Attach(definition);
            ASSERT_EQ(shown.project()->ExecuteCommand(XCommand(static_cast<XObj *>(definition))),
                      0);
        }
        order.CheckSortInfo();
        EXPECT_EQ(levelsOf(order), c0.after) << c0.why;
        EXPECT_EQ(order.GetSortFieldsNum(), c0.count) << c0.why;
        EXPECT_EQ(order.IsEmpty(), c0.count == 0) << c0.why;
        EXPECT_EQ(copy == order, !c0.deleteB) << c0.why;
        CAdvSortInfo refresh(shown.project(), spRefresh);
        refresh = order;
        EXPECT_TRUE(refresh == order) << "the place is not compared";
    }
    bool ascending = false;
    EXPECT_EQ(CAdvSortInfo(shown.project(), spImport).GetSortInfo(3, ascending), -1);
    EXPECT_TRUE(ascending);
    EXPECT_EQ(CAdvSortInfo::GetMaxSortFields(), 3);
}

TEST(AdvSortInfo, BoxesAndPersonsCompareLevelByLevel)
{
    CDesigned shown;
    ASSERT_TRUE(shown.org.built);
    long missing = -1;
    {
        CDoingScope step(shown.org.project.Get());
        missing = shown.org.NewFieldDef(1, "No box has it");
    }
    const std::vector<CPosition *> &boxes = shown.org.generator->Boxes();
    ASSERT_GE(boxes.size(), 3u);
    // Two boxes whose surnames differ.
    XChPosition *a = nullptr, *b = nullptr;
    for (std::size_t i = 1; i < boxes.size() && !b; ++i)
        if (CComparer::CompareFields(boxes[0], boxes[i], QStringLiteral("Name")) != 0)
            a = boxes[0], b = boxes[i];
    ASSERT_NE(b, nullptr);
    const int bySurname = CComparer::CompareFields(a, b, QStringLiteral("Name"));
    auto sign = [](int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); };
    struct Case
    {
        std::vector<std::pair<long, bool>> levels;
        int order;
        const char *why;
    };
    const Case cases[] = {
        {{{shown.surname, true}}, sign(bySurname), "the field's order"},
        {{{shown.surname, false}}, -sign(bySurname), "descending turns it round"},
        {{{missing, true}, {shown.surname, true}}, sign(bySurname),
         "neither box has the first field: the next level decides"},
        {{{missing, false}, {shown.surname, false}}, -sign(bySurname), "the same descending"},
        {{}, 0, "no level: equal"},
    };
    for (const Case &c : cases) {
        CAdvSortInfo order(shown.project(), spImport);
        for (std::size_t index = 0; index < c.levels.size(); ++index)
            order.SetSortInfo(int(index), c.levels[index].first, c.levels[index].second);
        EXPECT_EQ(sign(order.ComparePositions(a, b)), c.order) << c.why;
        EXPECT_EQ(sign(order.ComparePositions(b, a)), -c.order) << c.why;
        const XPtr<CAdvPositionCompare> comparer(new CAdvPositionCompare(order));
        EXPECT_EQ(comparer->GetSortedClassId(), -39);
        EXPECT_EQ(sign(comparer->Compare(a, b)), c.order) << c.why << " (the engine's comparer)";
    }

    // Persons: two of a person field where only the second keeps a value.
    std::vector<XPtr<XChPerson>> persons;
    for (CPosition *box : boxes) {
        XPtr<XChRecord> record;
        XPtr<XChPerson> person;
        if (box->GetRecord(&record) && record && record->GetPerson(&person) && person)
            persons.push_back(person);
    }
    ASSERT_GE(persons.size(), 2u);
    long personField = -1;
    XChPerson *without = nullptr, *with = nullptr;
    XPtr<XIterator> definitions;
    static_cast<XChProject *>(shown.project())->GetFieldDefs(&definitions);
    XPtr<XObj> object;
    for (bool more = definitions && definitions->Reset(); more && !with && definitions->Next(object);) {
        XChFieldDef *definition = object->AsFieldDef();
        if (!definition || (definition->GetKind() != 1 && definition->GetKind() != 2))
            continue;
        const int id = int(definition->GetId());
        XChPerson *keeps = nullptr, *lacks = nullptr;
        for (const XPtr<XChPerson> &person : persons)
            (dynamic_cast<CPerson *>(person.Get())->KeepsValueOf(id) ? keeps : lacks) = person.Get();
        if (keeps && lacks)
            personField = id, without = lacks, with = keeps;
    }
    ASSERT_NE(with, nullptr) << "a person field only some persons keep a value of";
    for (bool ascending : {true, false}) {
        CAdvSortInfo order(shown.project(), spImport);
        order.SetSortInfo(0, personField, ascending);
        EXPECT_EQ(order.ComparePersons(without, with), ascending ? -1 : 1);
        EXPECT_EQ(order.ComparePersons(with, without), ascending ? 1 : -1);
        EXPECT_EQ(order.ComparePersons(without, without), 0);
    }
}

TEST(AdvSortInfo, SortProjectOrdersEveryManagersBoxesAndOneUndoOfTheCallersStepTakesItBack)
{
    CDesigned shown;
    ASSERT_TRUE(shown.org.built);
    auto &project = *shown.org.project;
    CAdvSortInfo order(shown.project(), spImport);
    order.SetSortInfo(0, shown.surname, true);
    order.SetSortInfo(1, shown.first, false);
    ASSERT_EQ(order.GetSortFieldsNum(), 2);

    // The boxes collected: those with subordinates, none without.
    std::vector<XPtr<XChPosition>> collected;
    project.Walks().ForEachPosition(&CAdvSortInfo::PreSort, &collected);
    const auto before = childOrders(project);
    std::size_t managers = 0;
    for (const auto &[id, children] : before)
        managers += children.empty() ? 0 : 1;
    std::set<long> collectedIds;
    for (const XPtr<XChPosition> &box : collected) {
        collectedIds.insert(box->GetID());
        EXPECT_FALSE(before.at(box->GetID()).empty()) << "a box without subordinates collected";
    }
    EXPECT_EQ(collectedIds.size(), managers);

    {
        CZTEditStep callers(shown.project(), EZTEditAction::SortSubordinates);
        EXPECT_LT(order.SortProject(), 10);
        EXPECT_LT(callers.End(), 10);
    }
    const auto after = childOrders(project);
    int changed = 0;
    for (const auto &[id, children] : after) {
        changed += children != before.at(id);
        for (std::size_t i = 1; i < children.size(); ++i)
            EXPECT_LE(order.ComparePositions(boxWithId(shown.org, children[i - 1]),
                                             boxWithId(shown.org, children[i])),
                      0)
                << "box " << children[i - 1] << " before " << children[i];
    }
    EXPECT_GT(changed, 0) << "the generated order was already sorted";
    EXPECT_EQ(project.UndoRedo(-1), 0);
    EXPECT_EQ(childOrders(project), before) << "one undo gives every former order back";
}

TEST(AdvSortDialog, TheFieldsTheHelpTheTitleAndOkWithoutAChange)
{
    CDesigned shown;
    ASSERT_TRUE(shown.org.built);
    CRecordingHelpService help;
    zt::test::RecordingPrompter prompter;
    for (ESortPlace place : {spImport, spRefresh, ESortPlace(7)}) {
        CAdvSortInfo order(shown.project(), place);
        order.SetSortInfo(0, shown.title, false);
        prompter.OnModal([&](QDialog &shownDialog) {
            auto &dialog = dynamic_cast<CAdvSortDlg &>(shownDialog);
            EXPECT_EQ(dialog.windowTitle(),
                      place == spRefresh ? QStringLiteral("Refresh Sort") : QStringLiteral("Sort"));
            QComboBox *first = dialog.KeyList(0);
            EXPECT_EQ(first->itemText(0), QStringLiteral("<none>"));
            EXPECT_EQ(first->itemData(0).toLongLong(), -1);
            EXPECT_EQ(first->findText(QStringLiteral("Photo")), -1) << "no picture field";
            EXPECT_EQ(first->currentData().toLongLong(), shown.title);
            EXPECT_TRUE(static_cast<QAbstractButton *>(dialog.Control(12604))->isChecked());
            EXPECT_TRUE(dialog.KeyList(1)->isEnabled());
            EXPECT_FALSE(dialog.KeyList(2)->isEnabled()) << "level 2 has no field";
            EXPECT_FALSE(dialog.Control(12605)->isEnabled());
            QTest::keyClick(first, Qt::Key_F1);
            dialog.accept(); // nothing changed
        });
        EXPECT_FALSE(order.doSortDlgModal(nullptr, 0)) << "OK without a change";
        prompter.OnModal([&](QDialog &shownDialog) {
            auto &dialog = dynamic_cast<CAdvSortDlg &>(shownDialog);
            dialog.KeyList(1)->setCurrentIndex(dialog.KeyList(1)->findData(qlonglong(shown.surname)));
            EXPECT_TRUE(dialog.KeyList(2)->isEnabled());
            dialog.KeyList(0)->setCurrentIndex(0);
            EXPECT_FALSE(dialog.KeyList(1)->isEnabled());
            dialog.accept();
        });
        EXPECT_TRUE(order.doSortDlgModal(nullptr, 0));
        EXPECT_TRUE(order.IsEmpty()) << "\"<none>\" for level 1 clears the rest";
    }
    EXPECT_EQ(help.asked, (std::vector<std::string>{"topic 335", "topic 26", "topic 243"}));
}

} // namespace kvx::test::AdvSortTest
