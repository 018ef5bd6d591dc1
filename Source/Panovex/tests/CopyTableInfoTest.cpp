// The settings of a table export: the stored block (its size asked without a buffer, written
// whole into a buffer of that size and piece by piece into a shorter one, read back equal; a
// version-1 block sets no sort keys or encoding; stored names are appended; cut, unterminated
// and oversized blocks change only what they hold whole), and the sort of a generated
// organisation's boxes by fields, by level, by manager and in collected order.

#include "Corvalin/Position/Position.h"
#include "Panovex/TableExport/CopyTableInfo.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Services/Comparer.h"
#include "Tessarin/tests/ChartTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace kvx::test::CopyTableInfoTest {

/// Settings that differ from the defaults in every stored member.
CCopyTableInfo filled()
{
    CCopyTableInfo info(nullptr);
    info.m_target = CCopyTableInfo::TARGET_CSV;
    info.m_reportingKind = CCopyTableInfo::reportsToRowNumbers;
    info.m_headers = false;
    info.m_fields = {QStringLiteral("Surname"), QStringLiteral("Отдел"), QString()};
    info.m_basedOn = QStringLiteral("Employee number");
    info.m_mode = CCopyTableInfo::modePushData;
    info.setStrInfo(0, QStringLiteral("Department"), false);
    info.setStrInfo(1, CCopyTableInfo::ManagerKey(), true);
    info.m_unicodeFile = 0;
    return info;
}

std::vector<unsigned char> blockOf(const CCopyTableInfo &info)
{
    std::vector<unsigned char> block(std::size_t(info.GetBinaryData(nullptr, 0)));
    EXPECT_EQ(info.GetBinaryData(block.data(), long(block.size())), long(block.size()));
    return block;
}

void expectSame(const CCopyTableInfo &a, const CCopyTableInfo &b)
{
    EXPECT_EQ(a.m_target, b.m_target);
    EXPECT_EQ(a.m_reportingKind, b.m_reportingKind);
    EXPECT_EQ(a.m_headers, b.m_headers);
    EXPECT_EQ(a.m_fields, b.m_fields);
    EXPECT_EQ(a.m_basedOn, b.m_basedOn);
    EXPECT_EQ(a.m_mode, b.m_mode);
    for (int slot = 0; slot < CCopyTableInfo::kKeys; ++slot) {
        EXPECT_EQ(a.m_sortKeys[slot], b.m_sortKeys[slot]) << slot;
        EXPECT_EQ(a.m_ascending[slot], b.m_ascending[slot]) << slot;
    }
    EXPECT_EQ(a.m_unicodeFile, b.m_unicodeFile);
}

TEST(CopyTableBlock, TheBlockIsAskedForWrittenAndReadBack)
{
    const CCopyTableInfo info = filled();
    const long size = info.GetBinaryData(nullptr, 0);
    // 4 version, 4 target, 4 kind, 1 headers, 4 count, the names, based-on, 4 mode, 4 keys,
    // the keys, 3 flags, 4 encoding.
    const long names = 2 * (7 + 1) + 2 * (5 + 1) + 2;
    const long keys = 2 * (10 + 1) + 2 * (CCopyTableInfo::ManagerKey().size() + 1) + 2;
    EXPECT_EQ(size, 4 + 4 + 4 + 1 + 4 + names + 2 * (15 + 1) + 4 + 4 + keys + 3 + 4);
    const std::vector<unsigned char> block = blockOf(info);
    CCopyTableInfo read(nullptr);
    EXPECT_EQ(read.SetBinaryData(block.data(), long(block.size())), size);
    expectSame(read, info);

    // A buffer too short for the whole block takes the pieces that fit, and no byte more.
    std::vector<unsigned char> shorter(block.size(), 0xEE);
    EXPECT_EQ(info.GetBinaryData(shorter.data(), 14), size);
    EXPECT_EQ(std::memcmp(shorter.data(), block.data(), 13), 0) << "version, target, kind, headers";
    EXPECT_EQ(shorter[13], 0xEE) << "the count does not fit";
}

TEST(CopyTableBlock, AVersionOneBlockLeavesTheKeysAndStoredNamesAreAppended)
{
    std::vector<unsigned char> block = blockOf(filled());
    block[0] = 1;
    CCopyTableInfo read(nullptr);
    read.m_fields = {QStringLiteral("Title")};
    read.setStrInfo(0, QStringLiteral("Location"), true);
    read.SetBinaryData(block.data(), long(block.size()));
    EXPECT_EQ(read.m_fields, (QStringList{QStringLiteral("Title"), QStringLiteral("Surname"),
                                          QStringLiteral("Отдел"), QString()}));
    EXPECT_EQ(read.m_basedOn, QStringLiteral("Employee number"));
    EXPECT_EQ(read.m_mode, CCopyTableInfo::modePushData);
    EXPECT_EQ(read.m_sortKeys[0], QStringLiteral("Location")) << "no keys in version 1";
    EXPECT_TRUE(read.m_ascending[0]);
    EXPECT_EQ(read.m_unicodeFile, 1) << "no encoding before version 3";
}

TEST(CopyTableBlock, CutAndDamagedBlocksChangeOnlyWhatTheyHoldWhole)
{
    const CCopyTableInfo info = filled();
    const std::vector<unsigned char> block = blockOf(info);
    // Every cut of the block: what is read comes from the block, nothing beyond it.
    for (std::size_t cut = 0; cut < block.size(); ++cut) {
        std::vector<unsigned char> part(block.begin(), block.begin() + long(cut));
        CCopyTableInfo read(nullptr);
        const long used = read.SetBinaryData(part.empty() ? nullptr : part.data(), long(cut));
        if (cut <= 3) {
            EXPECT_EQ(used, 4) << cut;
        } else {
            EXPECT_LE(used, long(cut)) << cut;
        }
        EXPECT_LE(read.m_fields.size(), info.m_fields.size()) << cut;
        for (qsizetype i = 0; i < read.m_fields.size(); ++i)
            EXPECT_EQ(read.m_fields[i], info.m_fields[i]) << cut;
        if (cut < 17) {
            EXPECT_TRUE(read.m_fields.isEmpty()) << cut;
        }
        if (cut < block.size() - 4) {
            EXPECT_EQ(read.m_unicodeFile, 1) << cut;
        }
    }
    // A count far beyond the block appends only the names the block holds.
    std::vector<unsigned char> huge = block;
    huge[13] = huge[14] = huge[15] = 0xFF;
    huge[16] = 0x7F;
    CCopyTableInfo read(nullptr);
    EXPECT_LE(read.SetBinaryData(huge.data(), long(huge.size())), long(huge.size()));
    EXPECT_LE(read.m_fields.size(), qsizetype(huge.size() / 2));
    EXPECT_EQ(read.m_fields.mid(0, 3), info.m_fields);
}

/// The boxes of a generated organisation in the order they were made.
std::unique_ptr<CXPositionList> boxesOf(const CGeneratedChart &org)
{
    auto list = std::make_unique<CXPositionList>();
    for (CPosition *box : org.generator->Boxes())
        list->AddItemRef(box);
    return list;
}

std::vector<XChPosition *> inOrder(const CXPositionList &list)
{
    return std::vector<XChPosition *>(list.begin(), list.end());
}

TEST(CopyTableSort, FieldKeysDecideInTurnAndEqualBoxesKeepTheirOrder)
{
    CGeneratedChart org(300, COrgGenerator::EShape::Organisation, true);
    ASSERT_TRUE(org.built);
    std::unique_ptr<CXPositionList> list = boxesOf(org);
    const std::vector<XChPosition *> collected = inOrder(*list);
    auto collectedAt = [&](XChPosition *box) {
        return std::find(collected.begin(), collected.end(), box) - collected.begin();
    };
    struct Case
    {
        const char *first;
        bool firstAscending;
        const char *second;
        bool secondAscending;
    };
    // Texts, amounts, dates, money and digit strings; the later fields not on every person.
    for (const Case &c : {Case{"Department", true, "Grade", false},
                          Case{"Start date", false, "Salary", true},
                          Case{"Phone", true, "Surname", false},
                          Case{"Budget", false, "Title", true}}) {
        const QString first = QString::fromLatin1(c.first);
        const QString second = QString::fromLatin1(c.second);
        CCopyTableInfo info(org.project.Get());
        info.setStrInfo(0, first, c.firstAscending);
        info.setStrInfo(1, second, c.secondAscending);
        list = boxesOf(org);
        info.SortPositions(list.get());
        const std::vector<XChPosition *> sorted = inOrder(*list);
        ASSERT_EQ(sorted.size(), collected.size()) << c.first;
        EXPECT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), collected.begin()));
        int firstSeen = 1;
        for (std::size_t i = 1; i < sorted.size(); ++i) {
            XChPosition *a = sorted[i - 1];
            XChPosition *b = sorted[i];
            const int byFirst = CComparer::CompareFields(a, b, first);
            ASSERT_TRUE(c.firstAscending ? byFirst <= 0 : byFirst >= 0) << c.first << " " << i;
            if (byFirst != 0) {
                ++firstSeen;
                continue;
            }
            const int bySecond = CComparer::CompareFields(a, b, second);
            ASSERT_TRUE(c.secondAscending ? bySecond <= 0 : bySecond >= 0)
                << c.second << " within one " << c.first << " " << i;
            if (bySecond == 0) {
                EXPECT_LT(collectedAt(a), collectedAt(b))
                    << "equal boxes keep their order " << c.first << " " << i;
            }
        }
        EXPECT_GT(firstSeen, 2) << c.first;
    }

    // The collected order alone, and no key at all, change nothing.
    for (const QString &key : {CCopyTableInfo::HierarchyOrderKey(), QString()}) {
        CCopyTableInfo plain(org.project.Get());
        plain.setStrInfo(0, key, true);
        std::unique_ptr<CXPositionList> again = boxesOf(org);
        plain.SortPositions(again.get());
        EXPECT_EQ(inOrder(*again), collected);
    }
    CCopyTableInfo(org.project.Get()).SortPositions(nullptr);
}

TEST(CopyTableSort, LevelsAndManagersOrderTheBoxesAndBoxesWithoutAManagerComeLast)
{
    CGeneratedChart org(200, COrgGenerator::EShape::Organisation, true);
    ASSERT_TRUE(org.built);
    ASSERT_GT(org.generator->CoWorkerCount(), 0);
    CCopyTableInfo info(org.project.Get());
    info.m_basedOn = QStringLiteral("Surname");

    XChPosition *top = org.generator->Boxes().front();
    QString text;
    EXPECT_FALSE(info.GetManagerString(text, top)) << "the top box has no manager";
    EXPECT_EQ(CCopyTableInfo::LevelOf(top), 1);
    for (bool ascending : {true, false}) {
        info.setStrInfo(0, CCopyTableInfo::ManagerKey(), ascending);
        info.setStrInfo(1, CCopyTableInfo::LevelByLevelKey(), true);
        std::unique_ptr<CXPositionList> list = boxesOf(org);
        info.SortPositions(list.get());
        const std::vector<XChPosition *> sorted = inOrder(*list);
        EXPECT_EQ(sorted.back(), top) << "without a manager: last, in either direction";
        QString before;
        for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
            XPtr<XChPosition> manager;
            XChPosition *found = nullptr;
            ASSERT_TRUE(info.GetManagerString(text, sorted[i], &found)) << i;
            manager.Attach(found);
            ASSERT_TRUE(manager);
            EXPECT_EQ(CCopyTableInfo::LevelOf(manager.Get()) + 1 >= CCopyTableInfo::LevelOf(sorted[i]),
                      true);
            if (i > 0) {
                const int order = before.compare(text, Qt::CaseSensitive);
                EXPECT_TRUE(ascending ? order <= 0 : order >= 0) << i;
            }
            before = text;
        }
    }
    // Level by level: the levels never fall.
    info.setStrInfo(0, CCopyTableInfo::LevelByLevelKey(), true);
    info.setStrInfo(1, QString(), true);
    std::unique_ptr<CXPositionList> list = boxesOf(org);
    info.SortPositions(list.get());
    int level = 0;
    for (XChPosition *box : *list) {
        EXPECT_GE(CCopyTableInfo::LevelOf(box), level);
        level = CCopyTableInfo::LevelOf(box);
    }
    EXPECT_GT(level, 2);
}

} // namespace kvx::test::CopyTableInfoTest
