// The import's combine settings kept in the project and in a parameter store: saved and loaded
// whole, blocks of every version, the field found again by its name, the condition in the
// formula engine's stored form, and the record reset when a block cannot be read.

#include "ChartTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Tessarin/Services/CombineInfo.h"
#include "Tessarin/Services/DataBuffer.h"
#include "Tessarin/Services/ProjectPidMgr.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kvx::test::CombineInfoTest {

using ImportData::CCombineInfo;

/// A block of `version` in the stored layout, with the members given.
struct CBlock
{
    unsigned char version = 5;
    std::int32_t fieldId = -1;
    QString name;
    unsigned char enabled = 1;
    unsigned char leaves = 1;
    QByteArray condition; // empty: length `conditionLength`
    std::int32_t conditionLength = -1;
    unsigned char peers = 1;
    unsigned char reservedByte = 0;
    std::int32_t reservedLong = 0;
    std::int32_t columns = 4;

    std::vector<unsigned char> Bytes() const
    {
        CDataBuffer buffer;
        buffer.AppendData(&version, 1);
        buffer.AppendData(&fieldId, 4);
        buffer.AppendString(name);
        buffer.AppendData(&enabled, 1);
        if (version >= 2) {
            buffer.AppendData(&leaves, 1);
            const std::int32_t length =
                condition.isEmpty() ? conditionLength : std::int32_t(condition.size());
            buffer.AppendData(&length, 4);
            buffer.AppendData(condition.constData(), int(condition.size()));
        }
        if (version >= 3)
            buffer.AppendData(&peers, 1);
        if (version >= 4) {
            buffer.AppendData(&reservedByte, 1);
            buffer.AppendData(&reservedLong, 4);
        }
        if (version >= 5)
            buffer.AppendData(&columns, 4);
        return std::vector<unsigned char>(buffer.GetData(),
                                          buffer.GetData() + buffer.GetLength());
    }
};

class CombineInfo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        {
            CDoingScope step(org.project.Get());
            region = org.NewFieldDef(0, "Region");
        }
        ASSERT_NE(region, -1);
    }
    XProject *project() { return org.project.Get(); }

    /// "[Region] = "North"" over the project's field.
    XPtr<CExpression> regionCondition()
    {
        XPtr<XChFieldDef> field;
        EXPECT_TRUE(project()->GetFieldDef(region, &field));
        XVariant north;
        north.SetText(QStringLiteral("North"));
        const expression::IExprNodePtr root(new expression::CExprBinaryNode(
            new expression::CExprValueNode(field.Get()), new expression::CExprConstNode(north, false),
            expression::boEqual));
        return XPtr<CExpression>(new CExpression(root.Get(), nullptr));
    }
    CCombineInfo fullRecord()
    {
        CCombineInfo info;
        info.fieldId = region;
        info.enabled = true;
        info.leavesOnly = true;
        info.withoutPeers = true;
        info.condition = regionCondition();
        info.columns = 3;
        return info;
    }
    /// The block stored in the project, as bytes.
    std::vector<unsigned char> storedBlock()
    {
        CDataBuffer buffer;
        if (!buffer.LoadData(static_cast<const XProject *>(project()),
                             ImportData::combineInfoParameter, -1))
            return {};
        return std::vector<unsigned char>(buffer.GetData(),
                                          buffer.GetData() + buffer.GetLength());
    }
    bool storeBlock(const std::vector<unsigned char> &bytes)
    {
        CDataBuffer buffer;
        buffer.CopyFrom(bytes.data(), int(bytes.size()));
        CDoingScope step(org.project.Get());
        buffer.SaveData(project(), ImportData::combineInfoParameter, -1);
        return true;
    }
    bool save(const CCombineInfo &info)
    {
        CDoingScope step(org.project.Get());
        return ImportData::SaveCombineInfo(project(), info);
    }

    CGeneratedChart org{3, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default};
    int region = -1;
};

void expectSameRecord(const CCombineInfo &a, const CCombineInfo &b)
{
    EXPECT_EQ(a.fieldId, b.fieldId);
    EXPECT_EQ(a.enabled, b.enabled);
    EXPECT_EQ(a.leavesOnly, b.leavesOnly);
    EXPECT_EQ(a.withoutPeers, b.withoutPeers);
    EXPECT_EQ(a.columns, b.columns);
    ASSERT_EQ(bool(a.condition), bool(b.condition));
    if (a.condition) {
        EXPECT_EQ(a.condition->ToBytes(), b.condition->ToBytes());
    }
}

void expectReset(const CCombineInfo &info)
{
    expectSameRecord(info, CCombineInfo());
}

TEST_F(CombineInfo, ARecordSavedInTheProjectOrAStoreLoadsBackWhole)
{
    const CCombineInfo saved = fullRecord();
    ASSERT_TRUE(save(saved));
    CCombineInfo loaded;
    ASSERT_TRUE(ImportData::LoadCombineInfo(project(), loaded));
    expectSameRecord(loaded, saved);
    EXPECT_EQ(loaded.condition->Stringize(), saved.condition->Stringize());

    // The store over the project's parameters reads and writes the same block.
    CProjectPidMgr store(project());
    CCombineInfo fromStore;
    ASSERT_TRUE(ImportData::LoadCombineInfo(&store, project(), fromStore));
    expectSameRecord(fromStore, saved);
    CCombineInfo other = fullRecord();
    other.columns = 7;
    other.condition.Release();
    {
        CDoingScope step(org.project.Get());
        ASSERT_TRUE(ImportData::SaveCombineInfo(&store, project(), other));
    }
    CCombineInfo reloaded;
    ASSERT_TRUE(ImportData::LoadCombineInfo(project(), reloaded));
    expectSameRecord(reloaded, other);
}

TEST_F(CombineInfo, TheBlockHoldsVersionFiveWithTheReservedItemsWrittenZero)
{
    ASSERT_TRUE(save(fullRecord()));
    CBlock expected;
    expected.fieldId = region;
    expected.name = QStringLiteral("Region");
    expected.condition = regionCondition()->ToBytes();
    expected.columns = 3;
    EXPECT_EQ(storedBlock(), expected.Bytes());
}

TEST_F(CombineInfo, ARecordOffWithoutAFieldOrWithAMissingFieldIsNotSaved)
{
    ASSERT_TRUE(save(fullRecord()));
    const std::vector<unsigned char> before = storedBlock();
    CCombineInfo off;
    off.withoutPeers = true;
    EXPECT_FALSE(save(off));
    CCombineInfo missing = fullRecord();
    missing.fieldId = 987654;
    EXPECT_FALSE(save(missing));
    EXPECT_EQ(storedBlock(), before) << "the earlier block stays";

    // Off with a field, or on without one, is saved.
    CCombineInfo onWithoutField;
    onWithoutField.enabled = true;
    EXPECT_TRUE(save(onWithoutField));
    CCombineInfo loaded = fullRecord();
    ASSERT_TRUE(ImportData::LoadCombineInfo(project(), loaded));
    EXPECT_EQ(loaded.fieldId, region) << "a stored id of -1 leaves the record's field";
    EXPECT_TRUE(loaded.enabled);
    ASSERT_TRUE(loaded.condition) << "no stored condition leaves the record's one";
    EXPECT_EQ(loaded.condition->ToBytes(), regionCondition()->ToBytes());
}

TEST_F(CombineInfo, NoBlockLeavesTheRecordUnchanged)
{
    CCombineInfo info = fullRecord();
    const CCombineInfo before = fullRecord();
    EXPECT_FALSE(ImportData::LoadCombineInfo(project(), info));
    expectSameRecord(info, before);
}

TEST_F(CombineInfo, BlocksOfEachVersionSetOnlyTheMembersTheyHold)
{
    struct Case
    {
        unsigned char version;
        bool leaves, peers;
        std::int32_t columns;
    };
    // The record starts with leaves, peers off and 2 columns; the blocks hold them on and 4.
    const Case cases[] = {
        {1, false, false, 2}, {2, true, false, 2}, {3, true, true, 2},
        {4, true, true, 2},   {5, true, true, 4},  {9, true, true, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.version));
        CBlock block;
        block.version = c.version;
        block.fieldId = region;
        block.name = QStringLiteral("Region");
        block.reservedByte = 0x55;
        block.reservedLong = 0x12345678;
        ASSERT_TRUE(storeBlock(block.Bytes()));
        CCombineInfo info;
        info.columns = 2;
        info.condition = CExpression::New(true);
        const QByteArray condition = info.condition->ToBytes();
        ASSERT_TRUE(ImportData::LoadCombineInfo(project(), info));
        EXPECT_EQ(info.fieldId, region);
        EXPECT_TRUE(info.enabled);
        EXPECT_EQ(info.leavesOnly, c.leaves);
        EXPECT_EQ(info.withoutPeers, c.peers);
        EXPECT_EQ(info.columns, c.columns);
        ASSERT_TRUE(info.condition);
        EXPECT_EQ(info.condition->ToBytes(), condition) << "length -1 keeps the condition";
    }
}

TEST_F(CombineInfo, TheFieldIsFoundByItsStoredNameElseByItsStoredId)
{
    struct Case
    {
        std::int32_t storedId;
        const char *name;
        std::int32_t expected; // -2: the region's id
    };
    const Case cases[] = {
        {424242, "Region", -2},  // a new id, the same name
        {-2, "Area", -2},        // renamed: the stored id
        {515151, "Gone", 515151}, // no such field any more
        {-2, "region", -2},      // names match case-sensitively: the stored id
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CBlock block;
        block.fieldId = c.storedId == -2 ? region : c.storedId;
        block.name = QString::fromLatin1(c.name);
        ASSERT_TRUE(storeBlock(block.Bytes()));
        CCombineInfo info;
        ASSERT_TRUE(ImportData::LoadCombineInfo(project(), info));
        EXPECT_EQ(info.fieldId, c.expected == -2 ? region : c.expected);
    }
}

TEST_F(CombineInfo, ConditionsOfLengthZeroAreKeptAndAConstantFalseBecomesTrue)
{
    for (std::int32_t length : {0, -1}) {
        CBlock block;
        block.conditionLength = length;
        ASSERT_TRUE(storeBlock(block.Bytes()));
        CCombineInfo info;
        info.condition = regionCondition();
        ASSERT_TRUE(ImportData::LoadCombineInfo(project(), info));
        ASSERT_TRUE(info.condition);
        EXPECT_EQ(info.condition->ToBytes(), regionCondition()->ToBytes());
    }
    CBlock falseBlock;
    falseBlock.condition = CExpression::New(false)->ToBytes();
    ASSERT_TRUE(storeBlock(falseBlock.Bytes()));
    CCombineInfo info;
    ASSERT_TRUE(ImportData::LoadCombineInfo(project(), info));
    ASSERT_TRUE(info.condition);
    EXPECT_FALSE(info.condition->IsFalse());
    EXPECT_EQ(info.condition->ToBytes(), CExpression::New(true)->ToBytes());
}

TEST_F(CombineInfo, ABlockThatCannotBeReadResetsTheRecord)
{
    ASSERT_TRUE(save(fullRecord()));
    const std::vector<unsigned char> whole = storedBlock();
    const std::size_t conditionStart = 1 + 4 + 2 * 7 + 1 + 1 + 4;
    for (std::size_t cut : {std::size_t(1), std::size_t(3), conditionStart + 3,
                            whole.size() - 1}) {
        SCOPED_TRACE(cut);
        ASSERT_TRUE(storeBlock(std::vector<unsigned char>(whole.begin(), whole.begin() + cut)));
        CCombineInfo info = fullRecord();
        EXPECT_FALSE(ImportData::LoadCombineInfo(project(), info));
        expectReset(info);
    }
    // A condition whose bytes are not an expression.
    CBlock garbage;
    garbage.condition = QByteArray("\x01\x02\x03\x04\x05\x06", 6);
    ASSERT_TRUE(storeBlock(garbage.Bytes()));
    CCombineInfo info = fullRecord();
    EXPECT_FALSE(ImportData::LoadCombineInfo(project(), info));
    expectReset(info);
}

TEST_F(CombineInfo, SettingsSavedInAProjectSurviveTheFile)
{
    ASSERT_TRUE(save(fullRecord()));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::wstring file = QDir(dir.path()).filePath(QStringLiteral("combine.ztx")).toStdWString();
    ASSERT_EQ(project()->SaveToFile(file.c_str(), 0), 0);
    XPtr<CProject> reopened = CProject::MakeProject();
    reopened->Attach();
    ASSERT_EQ(static_cast<XProject *>(reopened.Get())->OpenFile(file.c_str(), 0), 0);
    CCombineInfo loaded;
    ASSERT_TRUE(ImportData::LoadCombineInfo(reopened.Get(), loaded));
    EXPECT_TRUE(loaded.enabled);
    EXPECT_TRUE(loaded.leavesOnly);
    EXPECT_TRUE(loaded.withoutPeers);
    EXPECT_EQ(loaded.columns, 3);
    XPtr<XChFieldDef> field;
    ASSERT_TRUE(reopened->GetFieldDef(loaded.fieldId, &field));
    XVariant name;
    dynamic_cast<CFieldDef *>(field.Get())->GetDisplayName(name);
    EXPECT_EQ(name.GetText(), QStringLiteral("Region"));
    ASSERT_TRUE(loaded.condition);
    EXPECT_EQ(loaded.condition->Stringize(), fullRecord().condition->Stringize());
    reopened->ClearHistory(true, true);
    reopened->Detach();
}

} // namespace kvx::test::CombineInfoTest
