// The list of field-definition edit copies: the project's order and back after a reordering,
// the ids of new fields, unique names, and the property lists of a schema.

#include "FieldDefsProject.h"

#include "Corvalin/Boundary/PropIdLists.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/FieldDefs/CmnPropFormulaFmt.h"

#include <algorithm>

namespace kvx::test {
namespace {

using EState = CCmnFieldDef::EState;
using ECheckName = CCmnFieldDefList::ECheckName;

class FieldDefList : public FieldDefsProject
{
protected:
    std::vector<QString> Names(const CCmnFieldDefList &list)
    {
        std::vector<QString> names;
        for (const auto &copy : list.Items())
            names.push_back(copy->GetName());
        return names;
    }
};

TEST_F(FieldDefList, TheProjectsOrderComesBackAfterAReorderingAndTwoAdditions)
{
    for (const char *name : {"First", "Second", "Third"})
        MakeField(QString::fromLatin1(name), 0x101);
    CCmnFieldDefList list(project.Get());
    std::vector<int> orders;
    for (const auto &copy : list.Items())
        orders.push_back(copy->getListOrder());
    EXPECT_EQ(orders, (std::vector<int>{2, 1, 0}));
    // The user moves the last field first and adds two.
    std::rotate(list.Items().begin(), list.Items().end() - 1, list.Items().end());
    CCmnFieldDef &one = list.addNewField(0x101, QStringLiteral("Added"), true, false);
    CCmnFieldDef &two = list.addNewField(0x904, QString(), false, true);
    EXPECT_EQ(one.getID(), -2);
    EXPECT_EQ(two.getID(), -3);
    EXPECT_EQ(one.GetState(), EState::New);
    EXPECT_EQ(one.getListOrder(), -1);
    EXPECT_EQ(two.GetName(), QStringLiteral("UnnamedField"));
    EXPECT_FALSE(two.isLink()) << "a number cannot be a link";
    EXPECT_TRUE(list.HasNewFieldDefs());
    std::rotate(list.Items().begin(), list.Items().begin() + 3, list.Items().end());
    list.restoreFirstOrder();
    EXPECT_EQ(Names(list), (std::vector<QString>{QStringLiteral("First"), QStringLiteral("Second"),
                                                 QStringLiteral("Third"), QStringLiteral("Added"),
                                                 QStringLiteral("UnnamedField")}));
    EXPECT_EQ(list.getFieldDefByID(-3), &two);
    EXPECT_EQ(list.getFieldDefByID(-4), nullptr);
    EXPECT_FALSE(list.HasField(-4));
    list.Init(project.Get());
    EXPECT_EQ(list.Items().size(), 3u) << "starting over drops the additions";
    EXPECT_EQ(list.GetNextId(), -2);
}

TEST_F(FieldDefList, NameChecks)
{
    struct Row
    {
        const char *what;
        std::vector<QString> names;
        int deleted;         ///< index of a deleted copy, -1 for none
        int skipped;         ///< index of the copy checked, -1 for none
        ECheckName kind;
        bool numbered;
        QString name;
        bool unique;
        QString made;
    } rows[] = {
        {"no field holds it", {QStringLiteral("Name")}, -1, -1, ECheckName::Unnamed, false, {},
         true, QStringLiteral("UnnamedField")},
        {"one holds it", {QStringLiteral("UnnamedField")}, -1, -1, ECheckName::Unnamed, false, {},
         true, QStringLiteral("UnnamedField1")},
        {"it and 1", {QStringLiteral("UnnamedField"), QStringLiteral("UnnamedField1")}, -1, -1,
         ECheckName::Unnamed, false, {}, true, QStringLiteral("UnnamedField2")},
        {"only 5", {QStringLiteral("UnnamedField5")}, -1, -1, ECheckName::Unnamed, false, {},
         true, QStringLiteral("UnnamedField")},
        {"exact and at the end", {QStringLiteral("Grade"), QStringLiteral("Pay Grade")}, -1, -1,
         ECheckName::Typed, true, QStringLiteral("Grade"), true, QStringLiteral("Grade1")},
        {"typed, taken", {QStringLiteral("Grade"), QStringLiteral("Other")}, -1, -1,
         ECheckName::Typed, false, QStringLiteral("Grade"), false, QStringLiteral("Grade")},
        {"typed, only itself", {QStringLiteral("Grade"), QStringLiteral("Other")}, -1, 0,
         ECheckName::Typed, false, QStringLiteral("Grade"), true, QStringLiteral("Grade")},
        {"typed, only deleted", {QStringLiteral("Grade"), QStringLiteral("Other")}, 0, -1,
         ECheckName::Typed, false, QStringLiteral("Grade"), true, QStringLiteral("Grade")},
        {"case counts", {QStringLiteral("grade")}, -1, -1, ECheckName::Typed, false,
         QStringLiteral("Grade"), true, QStringLiteral("Grade")},
        {"digits past the integer range count as none",
         {QStringLiteral("Grade"), QStringLiteral("Grade4294967297"),
          QStringLiteral("Grade99999999999999999999")},
         -1, -1,
         ECheckName::Typed, true, QStringLiteral("Grade"), true, QStringLiteral("Grade1")},
        {"a name ending in digits", {QStringLiteral("Room1")}, -1, -1, ECheckName::Typed, true,
         QStringLiteral("Room1"), true, QStringLiteral("Room12")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        CCmnFieldDefList list(project.Get());
        std::vector<CCmnFieldDef *> made;
        for (const QString &name : row.names)
            made.push_back(&list.AddNew(name, 0x101));
        if (row.deleted >= 0)
            made[std::size_t(row.deleted)]->SetState(EState::Deleted);
        QString name = row.name;
        const CCmnFieldDef *skip = row.skipped >= 0 ? made[std::size_t(row.skipped)] : nullptr;
        EXPECT_EQ(list.checkUnique(row.kind, name, skip, row.numbered), row.unique);
        EXPECT_EQ(name, row.made);
    }
}

TEST_F(FieldDefList, ThePropertyListsOfASchema)
{
    CCmnFieldDefList list(project.Get());
    for (const std::int32_t schema : kEverySchema) {
        SCOPED_TRACE(schema);
        CStdPropList props;
        list.BuildPropList(schema, props);
        const int *ids = nullptr;
        const int count = XGetFieldDefPropIds(&ids, schema);
        for (int at = 0; at < count; ++at)
            EXPECT_NE(props.Find(EXProperty(ids[at])), nullptr) << ids[at];
        ASSERT_NE(props.Find(xpFieldDefStyle), nullptr);
        EXPECT_NE(dynamic_cast<CCmnPropFormulaFmt *>(props.Find(xpFormula6)), nullptr);
        // Moving to another schema keeps the kinds both have and their values.
        XProperty *style = props.Find(xpFieldDefStyle);
        list.doChangeFormulaGtg(0xA03, props);
        EXPECT_EQ(props.Find(xpFieldDefStyle), style);
        EXPECT_NE(props.Find(xpMoneyStyle), nullptr);
        const int *moneyIds = nullptr;
        const int moneyCount = XGetFieldDefPropIds(&moneyIds, 0xA03);
        EXPECT_EQ(props.Count(), moneyCount);
        // A computed field's formats come from another list, replacing its own.
        CStdPropList formats;
        list.BuildFormulaPropList(&props, formats, 0xA03);
        EXPECT_EQ(formats.Find(xpFieldDefStyle), nullptr);
        EXPECT_EQ(formats.Find(xpFormula6), nullptr);
        ASSERT_NE(formats.Find(xpMoneyStyle), nullptr);
        EXPECT_NE(formats.Find(xpMoneyStyle), props.Find(xpMoneyStyle)) << "a duplicate";
        EXPECT_TRUE(formats.Find(xpMoneyStyle)->IsEqual(*props.Find(xpMoneyStyle)));
    }
}

} // namespace
} // namespace kvx::test
