// The named persistent base: names through values and records, undo of name changes, the
// stored records and the look-up of the project's shared objects.

#include "ChildList.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Undo/UndoHistory.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::NamedObjectTest {

namespace {

constexpr int tciNamed = -1101;

// A project that writes undo records into its history, keeps its children by class and id,
// and can be told that it is reading stored records.
class NamingProject final : public CDataFactory
{
public:
    static XPtr<NamingProject> Make()
    {
        XPtr<NamingProject> project;
        project.Assign(new NamingProject);
        return project;
    }

    int GetClassId() override { return ciProject; }
    bool AcceptChild(CDataUnknown *child) override
    {
        children.push_back(XPtr<CDataUnknown>(child));
        return true;
    }
    void RemoveChild(CDataUnknown *child) override
    {
        for (auto it = children.begin(); it != children.end(); ++it) {
            if (it->Get() == child) {
                XPtr<CDataUnknown> kept = *it;
                children.erase(it);
                Delete(child);
                return;
            }
        }
    }
    bool FindChild(int classId, int id, XPtr<XObj> *out) override
    {
        return children.Find(classId, id, out);
    }
    void WriteFields(XAction &action) override { action.OnField(-1, nullptr, 0); }
    void Finalize() override
    {
        children.clear();
        history.ClearHistory(true, true);
        CDataFactory::Finalize();
    }

    bool RecordFieldChange(CDataUnknown *object, int tag, const void *oldData, const void *newData,
                           int oldCount, int newCount) override
    {
        ++recordedChanges;
        if (CDoing *doing = history.Recorder())
            doing->RecordValue(object, tag, oldData, oldCount, newData, newCount);
        return true;
    }
    bool RecordFieldOld(CDataUnknown *object, int tag, const void *oldData, int count) override
    {
        return RecordFieldChange(object, tag, oldData, nullptr, count, 0);
    }
    bool RecordFieldNew(CDataUnknown *object, int tag, const void *newData, int count) override
    {
        return RecordFieldChange(object, tag, nullptr, newData, 0, count);
    }
    bool RecordRefChange(CDataUnknown *, int, CDataUnknown *, CDataUnknown *) override
    {
        return true;
    }
    bool RecordRefOld(CDataUnknown *, int, CDataUnknown *) override { return true; }
    bool RecordRefNew(CDataUnknown *, int, CDataUnknown *) override { return true; }
    bool RecordRefChangeReversed(CDataUnknown *, int, CDataUnknown *, CDataUnknown *) override
    {
        return true;
    }
    bool RecordChildChange(CDataUnknown *, int, CDataUnknown *, int) override { return true; }
    bool RecordCallback(CDataUnknown *, std::int32_t, CallbackFn, std::intptr_t) override
    {
        return true;
    }
    bool DoFinalize(CDataUnknown *, const XVariant &, bool) override { return true; }
    void NotifyChanged(CDataUnknown *, int) override {}

    /// Stored records are being read: nothing is recorded.
    void setReading(bool reading) { m_quiet += reading ? 1 : -1; }

    CUndoHistory history;
    int recordedChanges = 0;
    test::ChildList children;

private:
    NamingProject() = default;
};

class TestNamed final : public CDataTNamed
{
public:
    class Creator;

    int GetClassId() override { return tciNamed; }
    std::int64_t GetKey64() override { return key; }
    void SetKeyNumber(int number) override { keyNumbers.push_back(number); }

    std::int64_t key = XObject::noKey;
    std::vector<int> keyNumbers;

private:
    TestNamed(CDataUnknown *holder, int id)
        : CDataTNamed(holder, id)
    {}
};

class TestNamed::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(tciNamed, sizeof(TestNamed), "TestNamed")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new TestNamed(holder, id), out);
    }
};

TestNamed::Creator g_namedCreator;

XPtr<TestNamed> makeNamed(CDataUnknown *holder, int id = 1)
{
    XPtr<CDataUnknown> made;
    CDataHolder::CreateByClass(holder, tciNamed, id, std::addressof(made));
    return XPtr<TestNamed>(made.Get() ? dynamic_cast<TestNamed *>(made.Get()) : nullptr);
}

QString nameOf(CDataTNamed &object)
{
    XVariant value;
    EXPECT_TRUE(object.GetValue(value));
    EXPECT_EQ(value.GetKind(), xvText);
    return value.GetText();
}

XVariant textValue(const QString &text)
{
    XVariant value;
    value.SetText(text);
    return value;
}

// Collects what an object writes.
class FieldLog final : public XAction
{
public:
    struct Field
    {
        int tag;
        std::u16string text;
        std::int32_t number;
        int count;
    };

    void OnReference(XObj *) override {}
    void OnField(int tag, const void *data, int count) override
    {
        Field field{tag, {}, 0, count};
        if (tag == CDataTNamed::nameTag)
            field.text.assign(static_cast<const char16_t *>(data), std::size_t(count));
        else if (tag == CDataTNamed::keyNumberTag)
            field.number = *static_cast<const std::int32_t *>(data);
        fields.push_back(field);
    }
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return nullptr; }

    std::vector<Field> fields;
};

} // namespace

TEST(NamedObject, NamesThroughValues)
{
    auto project = NamingProject::Make();
    XPtr<TestNamed> named = makeNamed(project.Get());
    ASSERT_TRUE(named);
    EXPECT_FALSE(named->HasName());
    EXPECT_EQ(nameOf(*named), QString());
    EXPECT_EQ(named->GetClassId(), tciNamed);

    named->SetValue(textValue(QStringLiteral("Head office")));
    EXPECT_TRUE(named->HasName());
    EXPECT_EQ(nameOf(*named), QStringLiteral("Head office"));
    XVariant display;
    named->GetDisplayName(display);
    EXPECT_EQ(display.GetText(), QStringLiteral("Head office"));

    // Any value that is not text removes the name, as does empty text.
    struct Row
    {
        const char *why;
        XVariant value;
    };
    XVariant number;
    number.SetInt(5);
    Row rows[] = {
        {"a number", number}, {"an empty value", XVariant()}, {"empty text", textValue(QString())}};
    for (Row &row : rows) {
        SCOPED_TRACE(row.why);
        named->SetValue(textValue(QStringLiteral("Sales")));
        ASSERT_TRUE(named->HasName());
        named->SetValue(row.value);
        EXPECT_FALSE(named->HasName());
        EXPECT_EQ(nameOf(*named), QString());
        FieldLog log;
        named->WriteOwnFields(log);
        EXPECT_TRUE(log.fields.empty()) << "no name record without a name";
    }
}

TEST(NamedObject, NameRecordsAndTheirChangeMask)
{
    auto project = NamingProject::Make();
    XPtr<TestNamed> named = makeNamed(project.Get());
    const char16_t text[] = u"Research\0hidden";
    struct Row
    {
        const char *why;
        const char16_t *data;
        int count;
        QString nameAfter;
        int mask;
    };
    const Row rows[] = {
        {"count 0: up to the terminator", text, 0, QStringLiteral("Research"), 8},
        {"the same name again", text, 0, QStringLiteral("Research"), 0},
        {"a shorter count takes that many units", text, 3, QStringLiteral("Res"), 8},
        {"a terminator inside the count ends the text", text, 12, QStringLiteral("Research"), 8},
        {"only the letter case differs", u"RESEARCH", 0, QStringLiteral("RESEARCH"), 8},
        {"a negative count reads up to the terminator", u"Legal", -4, QStringLiteral("Legal"), 8},
        {"no data removes the name", nullptr, 0, QString(), 8},
        {"no data on no name", nullptr, 0, QString(), 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(named->ExchAttr(CDataTNamed::nameTag, row.data, row.count), row.mask);
        EXPECT_EQ(nameOf(*named), row.nameAfter);
        EXPECT_EQ(named->HasName(), !row.nameAfter.isEmpty());
    }
    EXPECT_EQ(named->ExchAttr(0x14, text, 0), 0) << "other tags change nothing";
    EXPECT_EQ(named->ExchAttr(-1, nullptr, 0), 0);
}

TEST(NamedObject, EachRealChangeIsRecordedAndUndone)
{
    auto project = NamingProject::Make();
    XPtr<TestNamed> named = makeNamed(project.Get());
    named->SetValue(textValue(QStringLiteral("Finance")));
    ASSERT_EQ(project->recordedChanges, 1);

    project->history.OpenStep(1, true);
    named->SetValue(textValue(QStringLiteral("Finance")));
    EXPECT_EQ(project->recordedChanges, 1) << "setting the same name records nothing";
    named->SetValue(textValue(QStringLiteral("FINANCE")));
    EXPECT_EQ(project->recordedChanges, 2) << "a change of letter case is a change";
    project->history.CloseStep(0);
    ASSERT_EQ(project->history.UndoList().size(), 1u);

    project->history.OpenStep(2, true);
    named->SetValue(XVariant());
    project->history.CloseStep(0);

    project->history.UndoRedo(-1);
    EXPECT_EQ(nameOf(*named), QStringLiteral("FINANCE"));
    project->history.UndoRedo(-1);
    EXPECT_EQ(nameOf(*named), QStringLiteral("Finance"));
    project->history.UndoRedo(2);
    EXPECT_FALSE(named->HasName());

    // While stored records are read nothing is recorded.
    const int before = project->recordedChanges;
    project->setReading(true);
    named->SetValue(textValue(QStringLiteral("Read")));
    project->setReading(false);
    EXPECT_EQ(project->recordedChanges, before);
    EXPECT_EQ(nameOf(*named), QStringLiteral("Read"));

    // An object without a factory changes its name all the same.
    XPtr<TestNamed> loose = makeNamed(nullptr);
    EXPECT_EQ(loose->ExchAttr(CDataTNamed::nameTag, u"Loose", 0), 8);
    EXPECT_EQ(nameOf(*loose), QStringLiteral("Loose"));
}

TEST(NamedObject, KeyNumbersAreTakenOnlyFromStoredRecords)
{
    auto project = NamingProject::Make();
    XPtr<TestNamed> named = makeNamed(project.Get());
    const std::int32_t number = 77;
    EXPECT_EQ(named->ExchAttr(CDataTNamed::keyNumberTag, &number, 0), 0);
    EXPECT_TRUE(named->keyNumbers.empty());
    project->setReading(true);
    EXPECT_EQ(named->ExchAttr(CDataTNamed::keyNumberTag, &number, 0), 0);
    EXPECT_EQ(named->ExchAttr(CDataTNamed::keyNumberTag, nullptr, 0), 0);
    project->setReading(false);
    EXPECT_EQ(named->keyNumbers, std::vector<int>{77});
}

TEST(NamedObject, WrittenRecords)
{
    auto project = NamingProject::Make();
    XPtr<TestNamed> named = makeNamed(project.Get());
    named->SetValue(textValue(QStringLiteral("Board")));
    struct Row
    {
        const char *why;
        std::int64_t key;
        bool keyRecord;
        std::int32_t number;
    };
    const Row rows[] = {
        {"a key the project numbers", (std::int64_t(-48) << 32) | 0x1234, true, 0x1234},
        {"a low half with its top bit set", (std::int64_t(-48) << 32) | 0xfffffffe, true, -2},
        {"another key family", (std::int64_t(-39) << 32) | 5, false, 0},
        {"no key", XObject::noKey, false, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        named->key = row.key;
        FieldLog log;
        named->WriteOwnFields(log);
        ASSERT_EQ(log.fields.size(), row.keyRecord ? 2u : 1u);
        EXPECT_EQ(log.fields[0].tag, CDataTNamed::nameTag);
        EXPECT_EQ(log.fields[0].text, u"Board");
        EXPECT_EQ(log.fields[0].count, 5);
        if (row.keyRecord) {
            EXPECT_EQ(log.fields[1].tag, CDataTNamed::keyNumberTag);
            EXPECT_EQ(log.fields[1].number, row.number);
        }
    }
}

TEST(NamedObject, FindCachedObjectAsksTheProject)
{
    auto project = NamingProject::Make();
    XPtr<TestNamed> shared = makeNamed(project.Get(), 12);
    ASSERT_TRUE(project->InsertObject(shared.Get()));
    XPtr<TestNamed> named = makeNamed(project.Get(), 13);

    XPtr<XObj> found;
    EXPECT_TRUE(named->FindCachedObject(tciNamed, 12, std::addressof(found)));
    EXPECT_TRUE(found.Equals(static_cast<XObj *>(shared.Get())));

    // Misses empty the out place, also when it held an object.
    EXPECT_FALSE(named->FindCachedObject(tciNamed, 99, std::addressof(found)));
    EXPECT_TRUE(found.IsNull());
    found = XPtr<XObj>(static_cast<XObj *>(shared.Get()));
    EXPECT_FALSE(named->FindCachedObject(ciFieldDef, 12, std::addressof(found)));
    EXPECT_TRUE(found.IsNull());

    XPtr<TestNamed> loose = makeNamed(nullptr);
    found = XPtr<XObj>(static_cast<XObj *>(shared.Get()));
    EXPECT_FALSE(loose->FindCachedObject(tciNamed, 12, std::addressof(found)));
    EXPECT_TRUE(found.IsNull());
    EXPECT_TRUE(named->FindCachedObject(tciNamed, 12, nullptr));
}

} // namespace kvx::NamedObjectTest
