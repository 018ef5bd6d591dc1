// The values a box keeps for its own fields: kept in its table without objects, made into value
// objects when asked for as objects, and taken back once nobody else holds them; undo, redo,
// the stored form and a field's type change see the same values either way.

#include "Corvalin/Copy/MarkPass.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxValueTable.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/FieldValues/ValueSubstitutions.h"
#include "Corvalin/Formulas/PosCountContext.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/EngineHeap.h"
#include "Corvalin/ObjectStream/SaveStorage.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "FieldTestSupport.h"
#include "ObjectStreamBytes.h"
#include "OrgGenerator.h"
#include "Platform/Heap/PrivateHeap.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Model/XVariant.h"
#include "StoredTree.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace kvx::test::BoxValueTableTest {

XVariant textValue(const char16_t *text)
{
    XVariant value;
    value.SetText(text);
    return value;
}

XVariant moneyValue(std::int64_t money)
{
    XVariant value;
    value.SetMoney(money);
    return value;
}

XVariant numberValue(double number, std::int32_t kind)
{
    XVariant value;
    value.SetDouble(number, kind);
    return value;
}

struct KeptCase
{
    const char *what;
    XVariant value;
};

TEST(BoxValueTable, KeepsEveryKindOfAPlainValueAndReadsItBackUnchanged)
{
    const std::vector<KeptCase> cases = {
        {"nothing", XVariant()},
        {"the empty text", textValue(u"")},
        {"a text kept in the entry", textValue(u"Sales")},
        {"a text one unit too long for the entry", textValue(u"Region")},
        {"a long text", textValue(u"A department with a long name")},
        {"money", moneyValue(125000)},
        {"an amount", numberValue(12.5, xvAmount)},
        {"a date", numberValue(45000.25, xvDate)},
    };
    CBoxValueTable table;
    // Put in reverse order of ids: the table keeps them sorted.
    for (int at = static_cast<int>(cases.size()) - 1; at >= 0; --at)
        ASSERT_TRUE(table.Put(100 + at, cases[at].value)) << cases[at].what;
    ASSERT_EQ(table.Size(), cases.size());
    for (std::size_t at = 0; at < cases.size(); ++at) {
        XVariant read;
        ASSERT_TRUE(table.Read(100 + static_cast<int>(at), read)) << cases[at].what;
        EXPECT_EQ(read.GetKind(), cases[at].value.GetKind()) << cases[at].what;
        EXPECT_TRUE(read == cases[at].value) << cases[at].what;
        EXPECT_EQ(table.IdAt(at), 100 + static_cast<int>(at));
    }
    // A new value takes the place of the old one; a removed one is gone.
    ASSERT_TRUE(table.Put(102, moneyValue(7)));
    EXPECT_EQ(table.Size(), cases.size());
    XVariant read;
    ASSERT_TRUE(table.Read(102, read));
    EXPECT_EQ(read.GetMoney(), 7);
    EXPECT_TRUE(table.Remove(104));
    EXPECT_FALSE(table.Remove(104));
    EXPECT_FALSE(table.Read(104, read));
    EXPECT_EQ(read.GetMoney(), 7) << "a value not found leaves the output alone";
}

TEST(BoxValueTable, KeepsItsEntriesSortedWhateverOrderTheyComeIn)
{
    // A value put above the last entry goes to the end without a search; any other order,
    // and the last entry put again, must leave the same sorted table.
    struct OrderCase
    {
        const char *what;
        std::vector<int> ids;
        std::vector<int> sorted;
    };
    const std::vector<OrderCase> cases = {
        {"ascending", {3, 5, 9, 12}, {3, 5, 9, 12}},
        {"ascending, then one between", {3, 5, 9, 12, 7}, {3, 5, 7, 9, 12}},
        {"the last put again", {3, 5, 9, 9}, {3, 5, 9}},
        {"one below the first, then above the last", {5, 9, 2, 14}, {2, 5, 9, 14}},
        {"the first put again at the end", {4, 8, 4}, {4, 8}},
    };
    for (const OrderCase &order : cases) {
        CBoxValueTable table;
        for (std::size_t at = 0; at < order.ids.size(); ++at)
            ASSERT_TRUE(table.Put(order.ids[at], moneyValue(std::int64_t(at)))) << order.what;
        ASSERT_EQ(table.Size(), order.sorted.size()) << order.what;
        for (std::size_t at = 0; at < order.sorted.size(); ++at) {
            EXPECT_EQ(table.IdAt(at), order.sorted[at]) << order.what;
            // Each id holds the value put for it last.
            std::int64_t last = -1;
            for (std::size_t put = 0; put < order.ids.size(); ++put) {
                if (order.ids[put] == order.sorted[at])
                    last = std::int64_t(put);
            }
            XVariant read;
            ASSERT_TRUE(table.Read(order.sorted[at], read)) << order.what;
            EXPECT_EQ(read.GetMoney(), last) << order.what;
        }
    }
}

TEST(BoxValueTable, RefusesWhatOnlyAnObjectCanCarry)
{
    XVariant number;
    number.SetInt(3);
    XVariant object;
    object.SetObject(nullptr);
    CBoxValueTable table;
    EXPECT_FALSE(table.Put(1, number));
    EXPECT_FALSE(table.Put(1, object));
    EXPECT_TRUE(table.Empty());
}

TEST(BoxValueTable, EqualLongTextsOfAFieldShareOneBlockWhileInUse)
{
    zt::platform::PrivateHeap *heap = EngineHeap();
    ASSERT_NE(heap, nullptr);
    const std::size_t before = heap->blockCount();
    {
        std::vector<std::unique_ptr<CBoxValueTable>> tables(50);
        for (auto &table : tables) {
            table = std::make_unique<CBoxValueTable>();
            ASSERT_TRUE(table->Put(7, textValue(u"A department with a long name")));
        }
        EXPECT_EQ(heap->blockCount() - before, tables.size() + 1) << "a block each, one text";
        ASSERT_TRUE(tables.front()->Put(8, textValue(u"A department with a long name")));
        EXPECT_EQ(heap->blockCount() - before, tables.size() + 2) << "another field, another text";
        XVariant read;
        ASSERT_TRUE(tables.back()->Read(7, read));
        EXPECT_EQ(read.GetText(), QStringLiteral("A department with a long name"));
    }
    EXPECT_EQ(heap->blockCount(), before) << "the last table let the texts go";
}

constexpr std::int16_t boxesOwner = 3;

// An organisation whose department field is kept per box, every box's value in its table.
class BoxValues : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        generator = std::make_unique<COrgGenerator>(Project(), 12);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        field = generator->Fields().Fields()[COrgFields::departmentField];
        fieldId = field->CDataTNamed::GetId();
        // A formula field's recalculation would empty the values the boxes took over.
        ASSERT_TRUE(field_test_support::HoldFormulaRecalculation(Project()));
        {
            CDoingScope step(&Project());
            field->SetFieldValue(CFieldDef::tagOwner, &boxesOwner, 0);
        }
        boxes = generator->RecordBoxesOfEveryChart();
        ASSERT_EQ(boxes.size(), 24u);
        LetHistoryGo();
    }
    void TearDown() override
    {
        boxes.clear();
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }

    /// Gives the box's value a text through its object, then lets the object go.
    void KeepInTable(CPosition *box, const char16_t *text)
    {
        {
            CDoingScope step(&Project());
            XPtr<XObj> held;
            CFieldVal *value = ValueObject(box, held);
            ASSERT_TRUE(value);
            value->SetValue(textValue(text));
        }
        LetHistoryGo();
        ASSERT_TRUE(InTable(box));
    }
    /// The history lets its records go; the end of the next step folds what they held.
    void LetHistoryGo()
    {
        Project().ClearHistory(true, true);
        CDoingScope step(&Project());
    }
    bool InTable(CPosition *box) const { return box->ValueTable().Has(fieldId); }
    QString TextOf(CPosition *box) const
    {
        XVariant read;
        EXPECT_TRUE(box->ReadOwnValue(fieldId, read));
        return read.GetKind() == xvText ? read.GetText() : QString();
    }
    CFieldVal *ValueObject(CPosition *box, XPtr<XObj> &held) const
    {
        return box->FindChild(ciFieldVal, fieldId, &held) && held
                   ? dynamic_cast<CFieldVal *>(held.Get())
                   : nullptr;
    }
    int UndoSteps()
    {
        XPtr<XIterator> steps;
        return Project().GetUndoSteps(&steps) && steps ? static_cast<int>(steps->xiGetSize()) : 0;
    }

    std::unique_ptr<COrgGenerator> generator;
    CFieldDef *field = nullptr;
    int fieldId = -1;
    std::vector<CPosition *> boxes;
};

TEST_F(BoxValues, EveryBoxKeepsItsValueInItsTableOnceTheHistoryLetsTheObjectsGo)
{
    for (CPosition *box : boxes)
        EXPECT_TRUE(InTable(box)) << "box " << box->GetId();
}

TEST_F(BoxValues, ANewBoxKeepsItsEmptyValueInItsTableAndWritesItAsAnObjectWould)
{
    XPtr<XChPosition> made;
    {
        CDoingScope step(&Project());
        ASSERT_TRUE(boxes.front()->AddBox(CPosition::awSubordinate, &made));
    }
    auto *box = dynamic_cast<CPosition *>(made.Get());
    ASSERT_TRUE(box);
    EXPECT_TRUE(InTable(box));
    XVariant read;
    ASSERT_TRUE(box->ReadOwnValue(fieldId, read));
    EXPECT_TRUE(read.IsEmpty());
    const StoredTreeNode kept = WriteStoredTree(*box);
    XPtr<XObj> held;
    ASSERT_TRUE(ValueObject(box, held));
    EXPECT_FALSE(InTable(box));
    EXPECT_EQ(WriteStoredTree(*box), kept);
}

/// The whole project as its object stream (what a viewer file or a chart file's copy holds).
QByteArray objectStreamOf(CProject &project)
{
    return object_stream::WrittenStream(project);
}

// The object stream's save writes a box's table entries straight from its table: the same
// bytes as the value objects write once they are asked for (a text kept in a block, one kept
// in the entry, a new box's empty value).
TEST_F(BoxValues, TheObjectStreamWritesATableEntryAsItsValueObjectWould)
{
    XPtr<XChPosition> made;
    {
        CDoingScope step(&Project());
        ASSERT_TRUE(boxes.front()->AddBox(CPosition::awSubordinate, &made));
    }
    auto *added = dynamic_cast<CPosition *>(made.Get());
    ASSERT_TRUE(added);
    KeepInTable(boxes[0], u"A department with a long name");
    KeepInTable(boxes[1], u"Ops");
    const std::vector<CPosition *> kept = {boxes[0], boxes[1], added};
    for (CPosition *box : kept)
        ASSERT_TRUE(InTable(box)) << "box " << box->GetId();
    const QByteArray fromTables = objectStreamOf(Project());
    ASSERT_GT(fromTables.size(), 1000);
    std::vector<XPtr<XObj>> held(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        ASSERT_TRUE(ValueObject(kept[i], held[i])) << "box " << kept[i]->GetId();
        EXPECT_FALSE(InTable(kept[i]));
    }
    EXPECT_EQ(objectStreamOf(Project()), fromTables);
}

TEST_F(BoxValues, AValueAskedForAsAnObjectCarriesItsValueAndChangesNothing)
{
    CPosition *box = boxes.front();
    const QString before = TextOf(box);
    const StoredTreeNode kept = WriteStoredTree(*box);
    ASSERT_EQ(UndoSteps(), 0);
    XPtr<XObj> held;
    CFieldVal *value = ValueObject(box, held);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->StoredValue().GetKind() == xvText ? value->StoredValue().GetText() : QString(),
              before);
    EXPECT_EQ(value->GetHolder(), box);
    EXPECT_FALSE(value->IsDeleted());
    EXPECT_EQ(UndoSteps(), 0) << "making the object is no step";
    EXPECT_EQ(WriteStoredTree(*box), kept) << "a folded value and an object write the same";
    held.Release();
    LetHistoryGo();
    EXPECT_TRUE(InTable(box));
    EXPECT_EQ(TextOf(box), before);
}

TEST_F(BoxValues, AnEditOfTheObjectIsUndoneAndRedoneAndFoldsBackOnceTheHistoryLetsItGo)
{
    CPosition *box = boxes.front();
    const QString before = TextOf(box);
    {
        CDoingScope step(&Project());
        XPtr<XObj> held;
        CFieldVal *value = ValueObject(box, held);
        ASSERT_TRUE(value);
        value->SetValue(textValue(u"Research"));
    }
    EXPECT_FALSE(InTable(box)) << "the undo record holds the object";
    EXPECT_EQ(TextOf(box), QStringLiteral("Research"));
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_EQ(TextOf(box), before);
    ASSERT_EQ(Project().UndoRedo(1), 0);
    EXPECT_EQ(TextOf(box), QStringLiteral("Research"));
    Project().ClearHistory(true, true);
    EXPECT_TRUE(InTable(box));
    EXPECT_EQ(TextOf(box), QStringLiteral("Research"));
}

TEST_F(BoxValues, AStoredValueReadIntoAnotherBoxEndsInItsTable)
{
    CPosition *from = boxes.front();
    CPosition *into = boxes[1];
    KeepInTable(from, u"A department with a long name");
    const StoredTreeNode written = WriteStoredTree(*from);
    StoredTreeNode values{into->GetClassId(), into->GetId(), {}, {}};
    for (const StoredTreeNode &child : written.children) {
        if (child.classId == ciFieldVal && child.id == fieldId)
            values.children.push_back(child);
    }
    ASSERT_EQ(values.children.size(), 1u);
    Project().BeginBatch();
    ReadStoredTree(Project(), *into, values);
    Project().EndBatch();
    EXPECT_TRUE(InTable(into));
    EXPECT_EQ(TextOf(into), QStringLiteral("A department with a long name"));
}

TEST_F(BoxValues, AReaderCompletingAValueWithoutUndoLeavesItInTheTableAtOnce)
{
    CPosition *box = boxes.front();
    Project().BeginBatch();
    {
        XPtr<CDataUnknown> made = Project().CreateObject(box, ciFieldVal, fieldId, nullptr);
        ASSERT_TRUE(made);
        static_cast<CFieldVal *>(made.Get())->SetValue(textValue(u"Finance"));
        Project().EndObjectCopy(made.Get());
        EXPECT_TRUE(InTable(box));
    }
    EXPECT_EQ(TextOf(box), QStringLiteral("Finance"));
    Project().EndBatch();
    EXPECT_EQ(TextOf(box), QStringLiteral("Finance"));
}

TEST_F(BoxValues, ACompletedValueStaysAnObjectWhileUndoMayNeedIt)
{
    CPosition *box = boxes.front();
    {
        CDoingScope step(&Project());
        XPtr<CDataUnknown> made = Project().CreateObject(box, ciFieldVal, fieldId, nullptr);
        ASSERT_TRUE(made);
        static_cast<CFieldVal *>(made.Get())->SetValue(textValue(u"Finance"));
        Project().EndObjectCopy(made.Get());
        EXPECT_FALSE(InTable(box));
    }
    EXPECT_FALSE(InTable(box)) << "the undo record holds the object";
    EXPECT_EQ(TextOf(box), QStringLiteral("Finance"));
    LetHistoryGo();
    EXPECT_TRUE(InTable(box));
    EXPECT_EQ(TextOf(box), QStringLiteral("Finance"));
}

TEST_F(BoxValues, AFieldsTypeChangeConvertsTheValuesKeptInTables)
{
    CPosition *box = boxes.front();
    KeepInTable(box, u"12.5");
    constexpr std::int32_t amountType = 4;
    {
        CDoingScope step(&Project());
        const std::int32_t schema = (field->Schema() & ~0xff) | amountType;
        field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
    }
    XVariant read;
    ASSERT_TRUE(box->ReadOwnValue(fieldId, read));
    EXPECT_EQ(read.GetKind(), xvAmount);
    EXPECT_DOUBLE_EQ(read.GetDouble(), 12.5);
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    ASSERT_TRUE(box->ReadOwnValue(fieldId, read));
    EXPECT_EQ(read.GetKind(), xvText);
    EXPECT_EQ(read.GetText(), QStringLiteral("12.5"));
}

TEST_F(BoxValues, AFormulaReadsTheValueKeptInTheTableWithoutMakingAnObject)
{
    CPosition *box = boxes.front();
    KeepInTable(box, u"A department with a long name");
    kvxutils::CPosCountContext context(&Project(), false);
    context.SetPosition(box, nullptr);
    XObj *asField = static_cast<XObj *>(static_cast<XChFieldDef *>(field));
    XVariant read;
    ASSERT_TRUE(context.GetFieldValue(asField, read, false));
    EXPECT_EQ(read.GetText(), QStringLiteral("A department with a long name"));
    XVariant text;
    ASSERT_TRUE(context.GetFieldText(asField, text, false));
    EXPECT_EQ(text.GetText(), QStringLiteral("A department with a long name"));
    EXPECT_FALSE(context.IsFieldEmpty(asField));
    EXPECT_TRUE(InTable(box)) << "reading made no object";
}

TEST_F(BoxValues, ASubstitutionReplacesTheValuesItNamesAndLeavesTheOthersInTheirTables)
{
    CPosition *named = boxes[0];
    CPosition *other = boxes[1];
    KeepInTable(named, u"Sales");
    KeepInTable(other, u"Research");
    auto substitutions = std::make_shared<nsField::Score>(xvText);
    for (auto [from, to] :
         {std::pair{u"Sales", u"Marketing"}, std::pair{u"Marketing", u"Markets"}}) {
        auto entry = std::make_shared<nsField::ScoreItem>(textValue(from));
        entry->SetVal(textValue(to));
        substitutions->SetItemPlace(entry, substitutions->GetItemsCount());
    }
    {
        CDoingScope step(&Project());
        named->ApplyValueSubstitutions(fieldId, substitutions);
        other->ApplyValueSubstitutions(fieldId, substitutions);
        EXPECT_FALSE(InTable(named)) << "the changed value is an object the step records";
        EXPECT_TRUE(InTable(other)) << "a value no item names stays in the table";
    }
    EXPECT_EQ(TextOf(named), QStringLiteral("Markets"));
    EXPECT_EQ(TextOf(other), QStringLiteral("Research"));
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_EQ(TextOf(named), QStringLiteral("Sales"));
}

} // namespace kvx::test::BoxValueTableTest
