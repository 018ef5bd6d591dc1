// The typed lists: checked access, ownership handed over by the transfer insertions (an
// object the list cannot take is destroyed exactly once and the list stays as it was), and
// owning element lists.

#include "Tessarin/Elements/ZTElement.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/FreeObjects/ZTTitle.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kvx::test::ListsTest {

/// An element that counts its destructions.
class CountedElement : public CZTElement
{
public:
    explicit CountedElement(int &deaths)
        : m_deaths(deaths)
    {}
    ~CountedElement() override { ++m_deaths; }
    CDRect GetDrawRect() override { return {}; }

private:
    int &m_deaths;
};

TEST(Lists, AccessIsChecked)
{
    CZTElementList list;
    EXPECT_THROW(list.GetHead(), std::invalid_argument);
    EXPECT_THROW(list.GetTail(), std::invalid_argument);
    EXPECT_THROW(list.RemoveHead(), std::invalid_argument);
    CZTElementList::POSITION none;
    EXPECT_THROW(list.GetNext(none), std::invalid_argument);
    EXPECT_THROW(list.InsertBefore(none, nullptr), std::invalid_argument);
    CTypedPtrArray<CZTElement> array;
    EXPECT_THROW(array.GetAt(0), std::invalid_argument);
    EXPECT_THROW(array.SetAt(-1, nullptr), std::invalid_argument);
    array.SetAtGrow(2, nullptr);
    EXPECT_EQ(array.GetSize(), 3);
}

TEST(Lists, TransferOfNullAddsANullEntry)
{
    CZTElementList list;
    EXPECT_TRUE(list.TransferAddTail(nullptr));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetHead(), nullptr);
    CListNodeFailure failing;
    EXPECT_THROW(list.TransferAddTail(nullptr), std::bad_alloc);
}

TEST(Lists, AnObjectTheListCannotTakeIsDestroyedOnce)
{
    struct Row
    {
        const char *how;
        int which;
    };
    for (const Row row : {Row{"add head", 0}, Row{"add tail", 1}, Row{"insert before", 2},
                          Row{"insert after", 3}}) {
        int deaths = 0;
        CZTElementList list(false);
        CZTTitle kept;
        list.AddTail(&kept);
        auto *handed = new CountedElement(deaths);
        {
            CListNodeFailure failing;
            auto at = list.GetHeadPosition();
            switch (row.which) {
            case 0:
                EXPECT_THROW(list.TransferAddHead(handed), std::bad_alloc) << row.how;
                break;
            case 1:
                EXPECT_THROW(list.TransferAddTail(handed), std::bad_alloc) << row.how;
                break;
            case 2:
                EXPECT_THROW(list.TransferInsertBefore(at, handed), std::bad_alloc) << row.how;
                break;
            default:
                EXPECT_THROW(list.TransferInsertAfter(at, handed), std::bad_alloc) << row.how;
                break;
            }
        }
        EXPECT_EQ(deaths, 1) << row.how;
        ASSERT_EQ(list.GetCount(), 1) << row.how;
        EXPECT_EQ(list.GetHead(), &kept) << row.how;
    }
}

TEST(Lists, OwningListsDeleteNonOwningListsOnlyEmpty)
{
    int deaths = 0;
    {
        CZTElementList owning(true);
        owning.TransferAddTail(new CountedElement(deaths));
        owning.TransferAddTail(new CountedElement(deaths));
        owning.Clear();
        EXPECT_EQ(deaths, 2);
        EXPECT_TRUE(owning.IsEmpty());
        owning.TransferAddTail(new CountedElement(deaths));
    }
    EXPECT_EQ(deaths, 3) << "the owning list's destructor clears it";
    CountedElement alive(deaths);
    {
        CZTElementList borrowing(false);
        borrowing.AddTail(&alive);
        borrowing.Clear();
        EXPECT_TRUE(borrowing.IsEmpty());
    }
    EXPECT_EQ(deaths, 3);
}

TEST(Lists, WalkingBothWays)
{
    CZTTitle a, b, c;
    CZTElementList list;
    list.AddTail(&b);
    list.AddHead(&a);
    auto at = list.Find(&b);
    list.InsertAfter(at, &c);
    std::vector<CZTElement *> forward;
    for (auto position = list.GetHeadPosition(); position;)
        forward.push_back(list.GetNext(position));
    EXPECT_EQ(forward, (std::vector<CZTElement *>{&a, &b, &c}));
    std::vector<CZTElement *> backward;
    for (auto position = list.GetTailPosition(); position;)
        backward.push_back(list.GetPrev(position));
    EXPECT_EQ(backward, (std::vector<CZTElement *>{&c, &b, &a}));
}

} // namespace kvx::test::ListsTest
