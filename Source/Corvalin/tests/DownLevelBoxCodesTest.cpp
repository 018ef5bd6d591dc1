// The code tables of the version 4.1 box group: branch and assistant arrangements, lengths in
// 1/144 inch, border, corner and pattern codes, and the signed offsets of a shadow.

#include "Corvalin/ChartDownLevel/DownLevelBoxRecords.h"
#include "Corvalin/ChartDownLevel/DownLevelBranchCodes.h"
#include "Corvalin/ChartDownLevel/DownLevelValues.h"
#include "Corvalin/ChartFile/FixedRecord.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Smorvale/ColourTable/ZT4SEColor.h"

#include <QByteArray>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace kvx::test::DownLevelBoxCodesTest {

TEST(DownLevelBoxCodes, BranchArrangementsMapToTheirFileCodesAndVariants)
{
    struct Row
    {
        std::int32_t style;
        std::int32_t firstDistance;
        std::uint16_t code;
        std::uint16_t variant;
    };
    const Row rows[] = {
        {0, 0, 0, 0},    {1, 0, 0, 2},    {2, 0, 0, 1},   {3, 0, 1, 0},   {4, 0, 1, 2},
        {5, 0, 1, 1},    {6, 0, 3, 0},    {7, 0, 15, 0},  {8, 0, 4, 0},   {9, 0, 8, 0},
        {10, 0, 2, 0},   {23, 0, 2, 0},   {11, 0, 16, 0}, {24, 0, 16, 0}, {12, 0, 12, 0},
        {13, 0, 22, 0},  {14, 0, 5, 0},   {15, 0, 18, 0}, {16, 0, 6, 0},  {17, 0, 9, 0},
        {18, 0, 7, 0},   {19, 0, 19, 0},  {20, 0, 34, 0}, {21, 0, 0, 0},  {99, 0, 0, 0},
        {-1, 0, 0, 0},
        // A tree arrangement with a first distance keeps no variant; the others keep theirs.
        {3, 72, 1, 0xFFFF}, {0, -5, 0, 0xFFFF}, {5, 1, 1, 0xFFFF}, {6, 72, 3, 0},
        {20, 72, 34, 0},
    };
    for (const Row &row : rows) {
        const ZTX::CDownLevelBranchCode code = ZTX::DownLevelBranchCode(row.style, row.firstDistance);
        EXPECT_EQ(code.code, row.code) << "style " << row.style;
        EXPECT_EQ(code.variant, row.variant) << "style " << row.style << " distance "
                                             << row.firstDistance;
    }
}

TEST(DownLevelBoxCodes, AssistantArrangementsMapToTheirFileCodes)
{
    const std::pair<std::int32_t, std::uint16_t> rows[] = {
        {21, 23}, {53, 29}, {85, 25}, {117, 28}, {149, 32}, {181, 24},
        {213, 26}, {245, 33}, {0, 29},  {22, 29},  {277, 29},
    };
    for (const auto &[style, code] : rows)
        EXPECT_EQ(ZTX::DownLevelAssistantCode(style), code) << "style " << style;
}

TEST(DownLevelBoxCodes, LengthsAreWholeUnitsOf144PerInch)
{
    const std::pair<double, std::int32_t> rows[] = {
        {0.6, 86}, {0.5, 72}, {0.0, 0}, {-0.25, -36}, {1.0 / 288.0, 1}, {1e12, 2147483647},
        {-1e12, -2147483647 - 1},
    };
    for (const auto &[inches, units] : rows)
        EXPECT_EQ(ZTX::ToDownLevelUnits(inches), units) << inches << " inch";
}

TEST(DownLevelBoxCodes, BorderAndCornerCodesFollowTheStyleValues)
{
    const std::pair<std::int32_t, std::uint16_t> borders[] = {
        {0, 0}, {1, 10}, {2, 1}, {3, 12}, {4, 13}, {5, 14}, {6, 4}, {7, 31},
        {8, 41}, {9, 51}, {10, 22}, {11, 23}, {12, 24}, {13, 1}, {-1, 1},
    };
    for (const auto &[style, code] : borders)
        EXPECT_EQ(ZTX::CDownLevelBoxRecords::BorderCodeOf(style), code) << "border " << style;
    EXPECT_EQ(ZTX::CDownLevelBoxRecords::CornerCodeOf(bsRoundRect), 1);
    EXPECT_EQ(ZTX::CDownLevelBoxRecords::CornerCodeOf(bsOctagon), 2);
    EXPECT_EQ(ZTX::CDownLevelBoxRecords::CornerCodeOf(bsRectangle), 0);
    EXPECT_EQ(ZTX::CDownLevelBoxRecords::BorderPatternOf(lsDashed), 4);
    EXPECT_EQ(ZTX::CDownLevelBoxRecords::BorderPatternOf(lsDotted), 3);
    EXPECT_EQ(ZTX::CDownLevelBoxRecords::BorderPatternOf(lsSolid), 1);
}

TEST(DownLevelBoxCodes, ShadowOffsetsAreSignedByDirection)
{
    struct Row
    {
        std::int32_t direction;
        std::int16_t vertical;   // at 4
        std::int16_t horizontal; // at 6
    };
    const Row rows[] = {{sdAsStored, 36, 72}, {sdHorzNegated, 36, -72},
                        {sdBothNegated, -36, -72}, {sdVertNegated, -36, 72}};
    for (const Row &row : rows) {
        CShadowStyle shadow(CShadowStyle::AllMembers);
        shadow.m_style = ssDrop;
        shadow.m_offsetX = 0.5;
        shadow.m_offsetY = 0.25;
        shadow.m_direction = row.direction;
        shadow.m_color = sm::rgb(0, 0, 0);
        shadow.m_highlight = sm::rgb(255, 255, 255);
        const ZTX::CFixedRecord record =
            ZTX::CDownLevelBoxRecords::ShadowRecordOf(shadow, sm::CZT4SEColor());
        const QByteArray data(reinterpret_cast<const char *>(record.Bytes()) + 4,
                              record.DataSize());
        EXPECT_EQ(qFromLittleEndian<quint16>(data.constData() + 2), 1);
        EXPECT_EQ(qFromLittleEndian<qint16>(data.constData() + 4), row.vertical) << "direction " << row.direction;
        EXPECT_EQ(qFromLittleEndian<qint16>(data.constData() + 6), row.horizontal) << "direction " << row.direction;
        EXPECT_EQ(data.mid(8, 4), QByteArray::fromHex("00000000"));
        EXPECT_EQ(data.mid(12, 4), QByteArray::fromHex("ffffff00"));
    }
    CShadowStyle odd(CShadowStyle::AllMembers);
    odd.m_style = 12;
    const ZTX::CFixedRecord record = ZTX::CDownLevelBoxRecords::ShadowRecordOf(odd, sm::CZT4SEColor());
    EXPECT_EQ(record.Bytes()[6], 0) << "a shadow type past 9 is written as none";
}

} // namespace kvx::test::DownLevelBoxCodesTest
