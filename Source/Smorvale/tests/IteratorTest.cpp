#include "ModelTestObjects.h"
#include "Smorvale/Model/ListIterator.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <vector>

using namespace kvx;
using namespace kvx::test;

namespace {

// Builds a list iterator over `elements` and hands it out restarted, as filling code does.
XPtr<XIterator> listOf(std::initializer_list<XObj *> elements)
{
    auto *iterator = new CStdListIterator;
    for (XObj *element : elements)
        iterator->append(element);
    iterator->xiRestart();
    return XPtr<XIterator>(iterator);
}

std::vector<XObj *> walk(XIterator *iterator)
{
    std::vector<XObj *> seen;
    XPtr<XObj> element;
    while (iterator->xiGetNext(&element))
        seen.push_back(element.Get());
    EXPECT_TRUE(element.IsNull());
    return seen;
}

/// An owner of a list and a map of positions, as a chart owns its positions.
class CTestOwner : public CTestObject
{
public:
    using CTestObject::CTestObject;
    std::vector<XPtr<CTestPosition>> positions;
    std::list<CTestPerson *> people;
    std::map<int, CTestPosition *> byKey;
};

TEST(Iterator, AnswersItsOwnCast)
{
    XPtr<XIterator> iterator = listOf({});
    XObj *object = iterator.Get();
    EXPECT_EQ(object->AsIterator(), iterator.Get());
    EXPECT_EQ(object->AsDataUnknown(), nullptr);
}

TEST(Iterator, EmptyListIterator)
{
    XPtr<XIterator> iterator = listOf({});
    EXPECT_FALSE(iterator->xiRestart());
    EXPECT_EQ(iterator->xiGetSize(), 0);
    XPtr<XObj> element(new CTestPerson(1)); // the holder is emptied, not leaked
    EXPECT_FALSE(iterator->xiGetNext(&element));
    EXPECT_TRUE(element.IsNull());
}

TEST(Iterator, ListIteratorIsAtTheEndUntilRestarted)
{
    XPtr<CTestPerson> a(new CTestPerson(1));
    XPtr<CStdListIterator> iterator(new CStdListIterator);
    iterator->append(a.Get());
    XPtr<XObj> element;
    EXPECT_FALSE(iterator->xiGetNext(&element));
    EXPECT_TRUE(iterator->xiRestart());
    EXPECT_TRUE(iterator->xiGetNext(&element));
    EXPECT_TRUE(element.Equals(a.Get()));
}

TEST(Iterator, NullElementEndsTheWalkButCountsInTheSize)
{
    XPtr<CTestPerson> a(new CTestPerson(1));
    XPtr<CTestPerson> b(new CTestPerson(2));
    XPtr<XIterator> iterator = listOf({a.Get(), nullptr, b.Get()});
    EXPECT_EQ(walk(iterator.Get()), (std::vector<XObj *>{a.Get()}));
    EXPECT_EQ(iterator->xiGetSize(), 3);
    // Once ended, it stays at the end until restarted.
    XPtr<XObj> element;
    EXPECT_FALSE(iterator->xiGetNext(&element));
    EXPECT_TRUE(iterator->xiRestart());
    EXPECT_EQ(walk(iterator.Get()).size(), 1u);
}

TEST(Iterator, HandedOutElementCarriesOneReference)
{
    XPtr<CTestPerson> a(new CTestPerson(1));
    XPtr<XIterator> iterator = listOf({a.Get()});
    EXPECT_EQ(a->refCount(), 1); // the list does not count its elements
    XPtr<XObj> element;
    ASSERT_TRUE(iterator->Next(element));
    EXPECT_EQ(a->refCount(), 2);
    element.Release();
    EXPECT_EQ(a->refCount(), 1);
}

TEST(Iterator, FakeIterator)
{
    XPtr<XIterator> empty(new CFakeIterator(nullptr));
    EXPECT_EQ(empty->xiGetSize(), 0);
    EXPECT_TRUE(walk(empty.Get()).empty());
    EXPECT_FALSE(empty->xiRestart());

    XPtr<CTestPerson> a(new CTestPerson(1));
    XPtr<XIterator> one(new CFakeIterator(a.Get()));
    EXPECT_EQ(one->xiGetSize(), 1);
    EXPECT_EQ(walk(one.Get()), (std::vector<XObj *>{a.Get()}));
    EXPECT_TRUE(walk(one.Get()).empty());
    EXPECT_TRUE(one->Reset());
    EXPECT_EQ(walk(one.Get()), (std::vector<XObj *>{a.Get()}));
    EXPECT_EQ(one->Count(), 1);
    EXPECT_EQ(a->refCount(), 1);
}

TEST(Iterator, AutoIteratorSurvivesReleasesOfWhatItHandedOut)
{
    XPtr<CTestPerson> a(new CTestPerson(1));
    CAutoStdListIterator iterator;
    iterator.append(a.Get());
    iterator.xiRestart();
    EXPECT_EQ(iterator.refCount(), 1);
    {
        XPtr<XIterator> handedOut(&iterator);
        EXPECT_EQ(walk(handedOut.Get()).size(), 1u);
    }
    // Only its own reference is left; it is still usable and its scope destroys it.
    EXPECT_EQ(iterator.refCount(), 1);
    EXPECT_TRUE(iterator.xiRestart());
    EXPECT_EQ(walk(&iterator), (std::vector<XObj *>{a.Get()}));
    EXPECT_EQ(a->refCount(), 1);
}

TEST(Iterator, TypedWalkStopsAtTheFirstElementOfAnotherClass)
{
    XPtr<CTestPosition> p1(new CTestPosition(1));
    XPtr<CTestPerson> person(new CTestPerson(2));
    XPtr<CTestPosition> p2(new CTestPosition(3));
    XIter<XTestPosition> positions(listOf({p1.Get(), person.Get(), p2.Get()}));
    EXPECT_EQ(positions.Size(), 3);

    XTestPosition *position = nullptr;
    ASSERT_TRUE(positions.Next(&position));
    EXPECT_EQ(position->positionNumber(), 1);
    EXPECT_EQ(positions.Current(), position);
    EXPECT_EQ(p1->refCount(), 2); // the walker holds its current element
    EXPECT_FALSE(positions.Next(&position));
    EXPECT_EQ(position, nullptr);
    EXPECT_EQ(positions.Current(), nullptr);
    EXPECT_EQ(p1->refCount(), 1);
    EXPECT_EQ(person->refCount(), 1); // the refused element is not kept

    EXPECT_EQ(positions.Restart(), 3);
    int walked = 0;
    while (positions.Next())
        ++walked;
    EXPECT_EQ(walked, 1);
}

TEST(Iterator, TypedWalkWithoutIterator)
{
    XIter<XTestPerson> none;
    XTestPerson *person = reinterpret_cast<XTestPerson *>(0x1);
    EXPECT_FALSE(none.Next(&person));
    EXPECT_EQ(person, nullptr);
    EXPECT_EQ(none.Restart(), 0);
    EXPECT_EQ(none.Size(), 0);
}

TEST(Iterator, TypedWalkFilledThroughAnOutHolder)
{
    XPtr<CTestAssistant> assistant(new CTestAssistant);
    XIter<XTestPerson> people;
    *people.iteratorOut() = listOf({assistant.Get(), assistant.Get()});
    std::vector<int> numbers;
    XTestPerson *person = nullptr;
    while (people.Next(&person))
        numbers.push_back(person->personNumber());
    EXPECT_EQ(numbers, (std::vector<int>{7, 7}));
    people.Clear();
    EXPECT_EQ(people.iterator(), nullptr);
    EXPECT_EQ(assistant->refCount(), 1);
}

TEST(Iterator, ListIteratorOverAnOwnersList)
{
    DestructionLog log;
    XPtr<CTestOwner> owner(new CTestOwner(&log));
    owner->positions.emplace_back(new CTestPosition(1));
    owner->positions.emplace_back(new CTestPosition(2));
    XPtr<XIterator> iterator(new CListIterator<CTestPosition, std::vector<XPtr<CTestPosition>>>(
        owner.Get(), owner->positions));
    EXPECT_EQ(owner->refCount(), 2);
    EXPECT_EQ(iterator->xiGetSize(), 2);

    // The iterator keeps the owner, and so the list, alive.
    owner.Release();
    EXPECT_EQ(log.destroyed, 0);
    XIter<XTestPosition> walker(iterator);
    std::vector<int> numbers;
    XTestPosition *position = nullptr;
    while (walker.Next(&position))
        numbers.push_back(position->positionNumber());
    EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(walker.Restart(), 2);
    walker.Clear();
    iterator.Release();
    EXPECT_EQ(log.destroyed, 1);
}

TEST(Iterator, ListIteratorOverRawPointers)
{
    XPtr<CTestOwner> owner(new CTestOwner);
    XPtr<CTestPerson> a(new CTestPerson(1));
    XPtr<CTestPerson> b(new CTestPerson(2));
    owner->people = {a.Get(), b.Get()};
    XPtr<XIterator> iterator(
        new CListIterator<CTestPerson, std::list<CTestPerson *>>(owner.Get(), owner->people));
    EXPECT_EQ(walk(iterator.Get()), (std::vector<XObj *>{a.Get(), b.Get()}));
    EXPECT_TRUE(iterator->xiRestart());
    EXPECT_EQ(walk(iterator.Get()).size(), 2u);

    CTestOwner emptyOwner;
    emptyOwner.AddRef(); // lives in this scope; the iterator's reference must not destroy it
    XPtr<XIterator> none(
        new CListIterator<CTestPerson, std::list<CTestPerson *>>(&emptyOwner, emptyOwner.people));
    EXPECT_FALSE(none->xiRestart());
    EXPECT_EQ(none->xiGetSize(), 0);
    none.Release();
    EXPECT_EQ(emptyOwner.refCount(), 1);
}

TEST(Iterator, MapIteratorInKeyOrderAndEndKey)
{
    XPtr<CTestOwner> owner(new CTestOwner);
    XPtr<CTestPosition> p5(new CTestPosition(5));
    XPtr<CTestPosition> p2(new CTestPosition(2));
    owner->byKey = {{5, p5.Get()}, {2, p2.Get()}};
    XPtr<CMapIterator<int, CTestPosition>> iterator(
        new CMapIterator<int, CTestPosition>(owner.Get(), owner->byKey));

    std::vector<int> keys;
    int key = 0;
    XPtr<XObj> element;
    while (iterator->xmGetNext(&key, &element))
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<int>{2, 5}));
    EXPECT_EQ(key, -1);
    EXPECT_TRUE(element.IsNull());

    // The plain operations forward to the keyed ones.
    XIterator *plain = iterator.Get();
    EXPECT_EQ(plain->xiGetSize(), 2);
    EXPECT_TRUE(plain->xiRestart());
    EXPECT_EQ(walk(plain), (std::vector<XObj *>{p2.Get(), p5.Get()}));
    EXPECT_EQ(p2->refCount(), 1);
}

} // namespace
