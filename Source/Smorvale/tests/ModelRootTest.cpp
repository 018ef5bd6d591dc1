#include "ModelTestObjects.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace kvx;
using namespace kvx::test;

namespace kvx::test {
// An interface that no model object may ever be asked for by cast.
class XNeverCast : public virtual XObj
{};
} // namespace kvx::test

template <> struct kvx::XCastTraits<kvx::test::XNeverCast>
{
    static XNeverCast *cast(XObj *) { return nullptr; }
};

namespace {

// An object that is its own never-castable interface, to show the specialised cast is used.
class CNeverCastObject : public CTestObject, public XNeverCast
{};

TEST(ModelRoot, RootCastsAnswerNull)
{
    XPtr<CTestPerson> person(new CTestPerson(1));
    XObj *object = person.Get();
    EXPECT_EQ(object->AsLayoutItem(), nullptr);
    EXPECT_EQ(object->AsDataUnknown(), nullptr);
    EXPECT_EQ(object->AsFieldDef(), nullptr);
    EXPECT_EQ(object->AsProperty(), nullptr);
    EXPECT_EQ(object->AsIterator(), nullptr);
}

TEST(ModelRoot, CountStartsAtZeroAndLastReleaseDestroys)
{
    DestructionLog log;
    auto *object = new CTestPerson(1, &log);
    EXPECT_EQ(object->refCount(), 0);
    EXPECT_EQ(object->AddRef(), 1u);
    EXPECT_EQ(object->AddRef(), 2u);
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_EQ(log.destroyed, 0);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(log.destroyed, 1);
}

TEST(ModelRoot, DestructorSeesCountOneAndItsOwnReferencesDoNotDestroyAgain)
{
    DestructionLog log;
    auto *object = new CTestPerson(1, &log);
    std::vector<unsigned long> answersInsideDestructor;
    object->onDestroy = [&](CTestObject *self) {
        // Code run by the destruction takes and drops references on the dying object.
        answersInsideDestructor.push_back(self->AddRef());
        answersInsideDestructor.push_back(self->Release());
        XPtr<XObj> again(static_cast<XObj *>(self));
        again.Release();
    };
    object->AddRef();
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(log.destroyed, 1);
    ASSERT_EQ(log.countsSeenByDestructor.size(), 1u);
    EXPECT_EQ(log.countsSeenByDestructor[0], 1);
    EXPECT_EQ(answersInsideDestructor, (std::vector<unsigned long>{2u, 1u}));
}

TEST(ModelRoot, InterlockedCountSurvivesConcurrentHolders)
{
    DestructionLog log;
    XPtr<CTestPerson> shared(new CTestPerson(1, &log));
    constexpr int threads = 4;
    constexpr int rounds = 20000;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&shared] {
            for (int i = 0; i < rounds; ++i) {
                XPtr<CTestPerson> copy(shared);
                XPtr<XObj> other(copy);
            }
        });
    }
    for (auto &worker : workers)
        worker.join();
    EXPECT_EQ(shared->refCount(), 1);
    EXPECT_EQ(log.destroyed, 0);
    shared.Release();
    EXPECT_EQ(log.destroyed, 1);
}

TEST(ModelRoot, CopyOfAnObjectStartsUnowned)
{
    XPtr<CTestPerson> original(new CTestPerson(3));
    original->AddRef();
    auto *copy = new CTestPerson(*original);
    EXPECT_EQ(copy->refCount(), 0);
    EXPECT_EQ(copy->personNumber(), 3);
    XPtr<CTestPerson> holder(copy);
    EXPECT_EQ(copy->refCount(), 1);
    original->Release();
    EXPECT_EQ(original->refCount(), 1);
}

TEST(XPtrTest, HoldsExactlyOneReference)
{
    DestructionLog log;
    auto *object = new CTestPerson(1, &log);
    {
        XPtr<CTestPerson> a(object);
        EXPECT_EQ(object->refCount(), 1);
        XPtr<CTestPerson> b(a);
        EXPECT_EQ(object->refCount(), 2);
        XPtr<CTestPerson> c(std::move(b));
        EXPECT_TRUE(b.IsNull());
        EXPECT_EQ(object->refCount(), 2);
        XPtr<CTestPerson> d;
        d = a;
        EXPECT_EQ(object->refCount(), 3);
        d = nullptr;
        EXPECT_EQ(object->refCount(), 2);
    }
    EXPECT_EQ(log.destroyed, 1);
}

TEST(XPtrTest, SelfAssignmentKeepsTheObjectAlive)
{
    DestructionLog log;
    XPtr<CTestPerson> holder(new CTestPerson(5, &log));
    XPtr<CTestPerson> &alias = holder;
    holder = alias;
    EXPECT_EQ(log.destroyed, 0);
    EXPECT_EQ(holder->refCount(), 1);
    EXPECT_EQ(holder.Assign(holder.Get()), holder.Get());
    EXPECT_EQ(log.destroyed, 0);
    EXPECT_EQ(holder->refCount(), 1);
    holder = std::move(alias);
    EXPECT_EQ(log.destroyed, 0);
    ASSERT_FALSE(holder.IsNull());
    EXPECT_EQ(holder->personNumber(), 5);
}

TEST(XPtrTest, AssignTakesTheNewReferenceBeforeDroppingTheOld)
{
    // The old object's destruction drops the only other reference to the new one: if the
    // new reference were taken after the old release, the new object would die first.
    DestructionLog log;
    auto *newcomer = new CTestPerson(2, &log);
    auto *old = new CTestPerson(1, &log);
    newcomer->AddRef(); // the reference the old object owns
    old->onDestroy = [newcomer](CTestObject *) { newcomer->Release(); };
    XPtr<CTestPerson> holder(old);
    holder.Assign(newcomer);
    EXPECT_EQ(log.destroyed, 1);
    ASSERT_EQ(holder.Get(), newcomer);
    EXPECT_EQ(newcomer->refCount(), 1);
    EXPECT_EQ(holder->personNumber(), 2);
}

TEST(XPtrTest, ReleaseEmptiesTheHolderBeforeTheObjectDies)
{
    XPtr<CTestPerson> holder(new CTestPerson(1));
    bool holderWasNull = false;
    holder->onDestroy = [&](CTestObject *) { holderWasNull = holder.IsNull(); };
    holder.Release();
    EXPECT_TRUE(holderWasNull);
    holder.Release(); // nothing held: nothing happens
    EXPECT_TRUE(holder.IsNull());
}

TEST(XPtrTest, DetachHandsTheReferenceOver)
{
    DestructionLog log;
    auto *object = new CTestPerson(1, &log);
    XPtr<CTestPerson> holder(object);
    CTestPerson *raw = holder.Detach();
    EXPECT_EQ(raw, object);
    EXPECT_TRUE(holder.IsNull());
    EXPECT_EQ(object->refCount(), 1);
    EXPECT_EQ(log.destroyed, 0);
    XPtr<CTestPerson> again;
    again.Attach(raw);
    EXPECT_EQ(object->refCount(), 1);
    again.Release();
    EXPECT_EQ(log.destroyed, 1);
}

TEST(XPtrTest, QueryFromRefusesAWrongInterface)
{
    XPtr<CTestPerson> person(new CTestPerson(1));
    XPtr<XTestPosition> asPosition(new CTestPosition(9)); // must be emptied by the query
    EXPECT_FALSE(QueryFrom(person.Get(), &asPosition));
    EXPECT_TRUE(asPosition.IsNull());
    EXPECT_EQ(person->refCount(), 1);

    XPtr<XTestPerson> asPerson;
    EXPECT_TRUE(QueryFrom(person.Get(), &asPerson));
    ASSERT_FALSE(asPerson.IsNull());
    EXPECT_EQ(asPerson->personNumber(), 1);
    EXPECT_EQ(person->refCount(), 2);
}

TEST(XPtrTest, QueryFromWithNullSourceOrNullOut)
{
    XPtr<XTestPerson> out(new CTestPerson(1));
    EXPECT_FALSE(QueryFrom(nullptr, &out));
    EXPECT_TRUE(out.IsNull());

    XPtr<CTestPerson> person(new CTestPerson(2));
    EXPECT_TRUE(QueryFrom<XTestPerson>(person.Get(), nullptr));
    EXPECT_FALSE(QueryFrom<XTestPosition>(person.Get(), nullptr));
    EXPECT_EQ(person->refCount(), 1);
}

TEST(XPtrTest, CastingConstructionsGiveNullForAWrongClass)
{
    XPtr<CTestPerson> person(new CTestPerson(1));
    XPtr<XObj> asObject(person); // implicit: every model class is an XObj
    EXPECT_EQ(person->refCount(), 2);

    XPtr<XTestPosition> fromObject(asObject.Get());
    EXPECT_TRUE(fromObject.IsNull());
    XPtr<XTestPosition> fromHolder(person);
    EXPECT_TRUE(fromHolder.IsNull());
    XPtr<XTestPerson> back(asObject);
    ASSERT_FALSE(back.IsNull());
    EXPECT_EQ(back->personNumber(), 1);
    EXPECT_EQ(person->refCount(), 3);
}

TEST(XPtrTest, TwoInterfacesOfOneObjectAreEqual)
{
    XPtr<CTestAssistant> assistant(new CTestAssistant);
    XPtr<XTestPerson> asPerson(assistant);
    XPtr<XTestPosition> asPosition(asPerson);
    ASSERT_FALSE(asPosition.IsNull());
    // The interface pointers differ; the model identity does not.
    EXPECT_NE(static_cast<void *>(asPerson.Get()), static_cast<void *>(asPosition.Get()));
    EXPECT_TRUE(asPerson.Equals(asPosition));
    EXPECT_TRUE(asPerson == asPosition);
    EXPECT_TRUE(asPosition.Equals(static_cast<XObj *>(assistant.Get())));

    XPtr<CTestAssistant> other(new CTestAssistant);
    EXPECT_FALSE(asPerson.Equals(other));
    XPtr<XTestPerson> empty;
    EXPECT_TRUE(empty.Equals(nullptr));
    EXPECT_TRUE(empty.IsNull());
    EXPECT_FALSE(asPerson.Equals(nullptr));
    EXPECT_FALSE(empty.Equals(asPerson));
}

TEST(XPtrTest, OutAddressReleasesWhatTheHolderHeld)
{
    DestructionLog log;
    XPtr<XObj> holder(new CTestPerson(1, &log));
    XObj **out = &holder; // what a callee storing one counted reference receives
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_TRUE(holder.IsNull());
    auto *fresh = new CTestPerson(2, &log);
    fresh->AddRef();
    *out = fresh;
    EXPECT_EQ(holder.Get(), static_cast<XObj *>(fresh));
    holder.Release();
    EXPECT_EQ(log.destroyed, 2);
}

TEST(XPtrTest, CastTraitsCanRuleOutAnInterface)
{
    XPtr<CNeverCastObject> object(new CNeverCastObject);
    XPtr<XNeverCast> out;
    EXPECT_FALSE(QueryFrom(static_cast<XObj *>(object.Get()), &out));
    EXPECT_TRUE(out.IsNull());
    EXPECT_EQ(object->refCount(), 1);
}

} // namespace
