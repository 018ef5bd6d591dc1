// The command record: what each builder puts in it, deep copies of its value, and the
// references it holds and gives back.

#include "ModelTestObjects.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XCompare.h"
#include "Smorvale/Model/XProperty.h"

#include <QString>

#include <gtest/gtest.h>

namespace kvx::test {

namespace {

class TestCompare final : public CObj, public XCompare
{
public:
    int GetSortedClassId() override { return -39; }
    int Compare(XObj *, XObj *) override { return 0; }
};

class TestProp final : public XProperty
{
public:
    bool Intersect(const XProperty &) override { return false; }
    bool CopyFrom(const XProperty &) override { return false; }
    bool CompleteFrom(const XProperty &, std::int32_t) override { return false; }
    bool IsEqual(const XProperty &) const override { return false; }
};

template <class T> XPtr<T> Make()
{
    XPtr<T> made;
    made.Assign(new T);
    return made;
}

} // namespace

TEST(XCommand, BuildersSetKindValueAndTarget)
{
    XPtr<CTestObject> target;
    target.Assign(new CTestObject);
    XObj *object = target.Get();
    auto comparer = Make<TestCompare>();
    auto property = Make<TestProp>();
    XPtr<CStdListIterator> list;
    list.Assign(new CStdListIterator);
    XVariant number;
    number.SetInt(4);

    struct Row
    {
        const char *what;
        XCommand command;
        int kind;
        int valueKind;
    };
    const Row rows[] = {
        {"empty", XCommand(), ckNone, xvEmpty},
        {"create", XCommand(object, -39, 7), ckCreate, xvInt64},
        {"delete", XCommand(object), ckDelete, xvEmpty},
        {"delete by object", XCommand::ForObject(object), ckDelete, xvEmpty},
        {"value", XCommand(object, number), ckSetValue, xvInt},
        {"text", XCommand::ForText(object, QStringLiteral("a longer name")), ckSetValue, xvText},
        {"property", XCommand::ForValue(object, property.Get()), ckSetProperty, xvObject},
        {"sort", XCommand::ForSort(object, comparer.Get()), ckSort, xvObject},
        {"branch style", XCommand(list.Get(), 20), ckBranchStyle, xvInt},
        {"attach", XCommand(object, object, 2), ckAttach, xvTaggedObject},
        {"integer", XCommand::ForInteger(ckUndoRedo, -3, nullptr), ckUndoRedo, xvInt},
        {"general", XCommand(ckMoveTo, object, object), ckMoveTo, xvObject},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.command.m_kind, row.kind);
        EXPECT_EQ(row.command.m_value.GetKind(), row.valueKind);
    }
    EXPECT_EQ(rows[1].command.m_value.GetInt64(), (std::int64_t(-39) << 32) | 7);
    EXPECT_EQ(rows[9].command.m_value.GetTag(), 2);
    EXPECT_EQ(rows[6].command.m_value.GetObject(), static_cast<XObj *>(property.Get()));
    EXPECT_EQ(rows[8].command.m_target.Get(), static_cast<XObj *>(list.Get()));
    EXPECT_TRUE(rows[10].command.m_target.IsNull());
}

TEST(XCommand, CopiesHoldTheirOwnReferencesAndValues)
{
    DestructionLog log;
    XPtr<CTestObject> target;
    target.Assign(new CTestObject(&log));
    {
        XCommand original = XCommand::ForText(target.Get(), QStringLiteral("a text of some length"));
        EXPECT_EQ(target->refCount(), 2);
        {
            XCommand copy(original);
            EXPECT_EQ(target->refCount(), 3);
            EXPECT_EQ(copy.m_value.GetText(), QStringLiteral("a text of some length"));
            EXPECT_NE(copy.m_value.GetTextData(), original.m_value.GetTextData())
                << "the text is copied, not shared";
            XCommand assigned;
            assigned = copy;
            assigned = assigned;
            EXPECT_EQ(target->refCount(), 4);
            EXPECT_EQ(assigned.m_kind, ckSetValue);
        }
        EXPECT_EQ(target->refCount(), 2) << "copies give their references back";
    }
    EXPECT_EQ(target->refCount(), 1);
    target.Release();
    EXPECT_EQ(log.destroyed, 1);
}

} // namespace kvx::test
