#include "Smorvale/Expression/ExprErrors.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/tests/ExpressionTestDoubles.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace ExpressionStoredFormTest {

using namespace expression;
using namespace exprtest;

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

QByteArray header()
{
    return hex("F70001F70101");
}

QByteArray nodeBytes(const IExprNodePtr &node, int format)
{
    QByteArray bytes(node->Size(format), '\0');
    char *cursor = bytes.data();
    node->Save(cursor, format);
    EXPECT_EQ(cursor, bytes.data() + bytes.size()) << "Size and Save disagree";
    return bytes;
}

struct Loaded
{
    XPtr<CExpression> expression;
    bool ok = false;
    qsizetype consumed = 0;
};

Loaded load(const QByteArray &block, IFieldDefHolder *holder = nullptr)
{
    Loaded result;
    const char *cursor = block.constData();
    result.expression =
        CExpression::Load(cursor, block.constData() + block.size(), holder, &result.ok);
    result.consumed = cursor - block.constData();
    return result;
}

XPtr<CExpression> wrap(const IExprNodePtr &root, const CountOptions *options = nullptr)
{
    return XPtr<CExpression>(new CExpression(root.Get(), options));
}

// A project's worth of fields and constants that the holder resolves.
struct Project
{
    XPtr<CFakeFieldDef> salary{new CFakeFieldDef(7, "Salary", 4)};
    XPtr<CFakeFieldDef> name{new CFakeFieldDef(8, "Name", 2)};
    XPtr<CFakeConstant> budget;
    CFakeHolder holder;

    Project()
    {
        XVariant value;
        value.SetAmount(3.5);
        budget = new CFakeConstant(5, "Budget", value);
        holder.addField(salary.Get(), 7);
        holder.addField(name.Get(), 8);
        holder.addConstant(budget.Get(), 5);
    }

    // ([Salary] > [$Budget] * 2 OR NOT [Name] IS EMPTY) AND [Name].[Salary] CONTAINS TEXT(LEVEL)
    // AND [Salary] IS EXCLUDED_FROM_COUNT AND [Name] IS EXCLUDED_FROM_CALCULATE AND "é€" <>
    // ABSLEVEL
    IExprNodePtr everyKind() const
    {
        const IExprNodePtr var(new CExprVarNode(budget.Get()));
        const IExprNodePtr hidden(new CExprIsHiddenNode(name.Get(), CExprIsHiddenNode::opEmpty));
        const IExprNodePtr either =
            logical(binary(valueOf(salary.Get()), boGreater, binary(var, boMultiply, intConst(2))),
                    oaOr, IExprNodePtr(new CExprNotNode(hidden.Get())));
        const IExprNodePtr dot(
            new CExprDotNode(valueOf(name.Get()).Get(), valueOf(salary.Get()).Get()));
        const IExprNodePtr level(new CExprLevelNode());
        const IExprNodePtr toText(new CExprToTextNode(level.Get()));
        const IExprNodePtr count(new CExprIsCountExcludedNode(salary.Get()));
        const IExprNodePtr calculate(new CExprIsCalculateExcludedNode(name.Get()));
        const IExprNodePtr abs(new CExprVarNode(u"ABSLEVEL", rvNumber));
        IExprNodePtr all = logical(either, oaAnd, binary(dot, boContains, toText));
        all = logical(all, oaAnd, count);
        all = logical(all, oaAnd, calculate);
        all = logical(all, oaAnd, binary(textConst(QString::fromUtf8("é€")), boNotEqual, abs));
        return logical(all, oaAnd,
                       binary(IExprNodePtr(new CExprAnyFieldNode()), boEqual, textConst("x")));
    }
};

} // namespace

TEST(ExpressionStoredForm, ConstantTrueBlock)
{
    const XPtr<CExpression> yes = CExpression::New(true);
    EXPECT_EQ(yes->Size600(), 10);
    EXPECT_EQ(yes->ToBytes(), hex("F70001F701010604"
                                  "0101"));
    std::vector<char> buffer(10);
    char *cursor = buffer.data();
    yes->SaveEx(cursor);
    EXPECT_EQ(QByteArray(buffer.data(), 10), yes->ToBytes());

    const CountOptions options{true, false};
    EXPECT_EQ(wrap(boolConst(false), &options)->ToBytes(), hex("F70001F7000106040001"));
}

TEST(ExpressionStoredForm, NodeRecordsByteForByte)
{
    Project project;
    QString narrow254(254, u'a'), narrow255(255, u'b');
    XVariant money, date, empty, unstorable;
    money.SetMoney(-2);
    date.SetDate(43891.5);
    unstorable.SetBytes(2, "xy");
    struct Row
    {
        IExprNodePtr node;
        int format;
        QByteArray bytes;
    };
    const Row rows[] = {
        {textConst("abc"), 1,
         hex("0603036162630"
             "1")},
        {textConst(QString::fromUtf8("aĀ")), 1,
         hex("0603FFFFFFFFFF02"
             "6100"
             "0001"
             "01")},
        {textConst(narrow254), 1, hex("0603FE") + QByteArray(254, 'a') + hex("01")},
        {textConst(narrow255), 1, hex("0603FFFF000000") + QByteArray(255, 'b') + hex("01")},
        {IExprNodePtr(new CExprLevelNode()), 1, hex("0B")},
        {IExprNodePtr(new CExprAnyFieldNode()), 0, hex("0A")},
        {IExprNodePtr(new CExprVarNode(u"RELLEVEL", rvNumber)), 1, hex("08FEFFFFFF")},
        {IExprNodePtr(new CExprVarNode(u"RELLEVEL", rvNumber)), 0,
         hex("0808"
             "52454C4C4556454C"
             "03000000")},
        {IExprNodePtr(new CExprVarNode(project.budget.Get())), 1, hex("0805000000")},
        {IExprNodePtr(new CExprVarNode(project.budget.Get())), 0,
         hex("0607"
             "0000000000000C40"
             "01")},
        {valueOf(project.salary.Get()), 1,
         hex("05070000000"
             "1")},
        {IExprNodePtr(new CExprValueNode(nullptr)), 1, hex("05FFFFFFFF01")},
        {IExprNodePtr(new CExprIsHiddenNode(project.name.Get(), CExprIsHiddenNode::opNotHidden)), 1,
         hex("070108000000")},
        {IExprNodePtr(new CExprIsCountExcludedNode(project.salary.Get())), 1, hex("0D07000000")},
        {IExprNodePtr(new CExprIsCalculateExcludedNode(project.salary.Get())), 1,
         hex("0E07000000")},
        {IExprNodePtr(new CExprConstNode(money, true)), 1, hex("0606FEFFFFFFFFFFFFFF00")},
        {IExprNodePtr(new CExprConstNode(date, false)), 1,
         hex("0608"
             "00000000706ee540"
             "01")},
        {IExprNodePtr(new CExprConstNode(empty, false)), 1, hex("060001")},
        {IExprNodePtr(new CExprConstNode(unstorable, false)), 1, hex("060B01")},
        {intConst(-2), 1, hex("0605FEFFFFFF01")},
        {logical(boolConst(true), oaOr, intConst(1)), 1,
         hex("0200"
             "06040101"
             "06050100000001")},
        {binary(intConst(1), boDivide, intConst(2)), 1,
         hex("040C"
             "06050100000001"
             "06050200000001")},
        {IExprNodePtr(new CExprNotNode(boolConst(false).Get())), 1,
         hex("03"
             "06040001")},
        {IExprNodePtr(new CExprToTextNode(IExprNodePtr(new CExprLevelNode()).Get())), 1,
         hex("0C0B")},
        {IExprNodePtr(new CExprDotNode(IExprNodePtr(new CExprLevelNode()).Get(),
                                       IExprNodePtr(new CExprAnyFieldNode()).Get())),
         1, hex("090B0A")},
    };
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(nodeBytes(rows[i].node, rows[i].format).toHex(), rows[i].bytes.toHex()) << i;
}

TEST(ExpressionStoredForm, BothFormatsReadBack)
{
    Project project;
    const IExprNodePtr tree = project.everyKind();
    const CountOptions options{false, true};
    const XPtr<CExpression> expression = wrap(tree, &options);
    const QString text = expression->Stringize();

    const Loaded current = load(expression->ToBytes(CExpression::format600), &project.holder);
    ASSERT_TRUE(current.expression);
    EXPECT_TRUE(current.ok);
    EXPECT_EQ(current.consumed, expression->Size600());
    EXPECT_EQ(current.expression->Stringize(), text);
    EXPECT_EQ(current.expression->GetCountOptions(), options);
    EXPECT_EQ(current.expression->ToBytes(), expression->ToBytes()); // stable
    EXPECT_EQ(project.holder.constantLookups, std::vector<long>{5});

    // The older form freezes the constant into its value; everything else reads back the same.
    const Loaded old = load(expression->ToBytes(CExpression::format511), &project.holder);
    ASSERT_TRUE(old.expression);
    EXPECT_TRUE(old.ok);
    EXPECT_EQ(old.consumed, expression->Size511());
    QString frozen = text;
    frozen.replace("[$Budget]", "3.5");
    EXPECT_EQ(old.expression->Stringize(), frozen);
}

TEST(ExpressionStoredForm, LevelVariablesReadBackFromBothForms)
{
    for (const char16_t *name : {u"ABSLEVEL", u"RELLEVEL"}) {
        const XPtr<CExpression> expression = wrap(IExprNodePtr(new CExprVarNode(name, rvNumber)));
        for (int format : {0, 1}) {
            const Loaded loaded = load(expression->ToBytes(format));
            ASSERT_TRUE(loaded.expression && loaded.ok);
            auto *var = dynamic_cast<CExprVarNode *>(loaded.expression->Root());
            ASSERT_NE(var, nullptr);
            EXPECT_EQ(var->Name(), QString::fromUtf16(name));
            EXPECT_EQ(loaded.consumed, format == 0 ? 6 + 14 : 6 + 5);
        }
    }
}

TEST(ExpressionStoredForm, ConstantReferenceKeptWhenUnknown)
{
    // A variable whose constant the holder does not know still loads (without a constant).
    CFakeHolder empty;
    const Loaded loaded = load(header() + hex("0863000000"), &empty);
    ASSERT_TRUE(loaded.expression);
    EXPECT_TRUE(loaded.ok);
    auto *var = dynamic_cast<CExprVarNode *>(loaded.expression->Root());
    ASSERT_NE(var, nullptr);
    EXPECT_EQ(var->GetId(), 0x63);
    EXPECT_EQ(var->GetConstant(), nullptr);
}

TEST(ExpressionStoredForm, FailedNodes)
{
    Project project;
    struct Row
    {
        const char *what;
        QByteArray block;
        bool hasResult, hasRoot;
        QString text;
    };
    const Row rows[] = {
        {"root constant without its last byte", header() + hex("060401"), true, false, ""},
        {"cut inside the version", hex("F70001"), false, false, ""},
        {"unknown version",
         hex("F70002F70101060401"
             "01"),
         false, false, ""},
        {"unknown field in a comparison",
         header() + hex("0201"
                        "0400"
                        "056300000001"
                        "06050100000001"
                        "0B"),
         true, true, "FALSE AND LEVEL"},
        {"NOT over an unknown field",
         header() + hex("03"
                        "056300000001"),
         true, false, ""},
        {"unknown tag under AND",
         header() + hex("0201"
                        "0B"
                        "20"),
         true, false, ""},
        {"unknown root tag", header() + hex("2F0B0B"), true, false, ""},
        {"field test with operator 4", header() + hex("070407000000"), true, false, ""},
        {"a constant holding an object", header() + hex("060101"), true, false, ""},
        {"negative text length",
         header() + hex("0603FF"
                        "F0FFFFFF"
                        "6101"),
         true, false, ""},
        {"huge text length",
         header() + hex("0603FF"
                        "FFFFFF7F"
                        "6101"),
         true, false, ""},
        {"huge wide text length",
         header() + hex("0603FFFFFFFFFFFF"
                        "FFFFFF7F"
                        "610001"),
         true, false, ""},
        {"negative wide text length",
         header() + hex("0603FFFFFFFFFFFF"
                        "FEFFFFFF"
                        "610001"),
         true, false, ""},
        {"old level form cut short", header() + hex("080852454C4C45"), true, false, ""},
    };
    for (const Row &row : rows) {
        const Loaded loaded = load(row.block, &project.holder);
        EXPECT_FALSE(loaded.ok) << row.what;
        EXPECT_EQ(loaded.consumed, row.block.size()) << row.what;
        EXPECT_EQ(bool(loaded.expression), row.hasResult) << row.what;
        if (!loaded.expression)
            continue;
        EXPECT_EQ(loaded.expression->Root() != nullptr, row.hasRoot) << row.what;
        EXPECT_EQ(loaded.expression->IsEmpty(), !row.hasRoot) << row.what;
        EXPECT_EQ(loaded.expression->Stringize(), row.text) << row.what;
    }
}

TEST(ExpressionStoredForm, NothingIsReadAtTheEnd)
{
    const QByteArray block = CExpression::New(true)->ToBytes();
    const char *cursor = block.constData() + block.size();
    bool ok = true;
    EXPECT_FALSE(CExpression::Load(cursor, cursor, nullptr, &ok));
    EXPECT_FALSE(ok);
    EXPECT_EQ(cursor, block.constData() + block.size());
    const char *none = nullptr;
    EXPECT_FALSE(CExpression::Load(none, nullptr, nullptr, nullptr)); // ok is optional
}

TEST(ExpressionStoredForm, BlocksFollowEachOtherInOneBuffer)
{
    const QByteArray first = CExpression::New(false)->ToBytes();
    const QByteArray second = wrap(binary(intConst(1), boAdd, intConst(2)))->ToBytes();
    const QByteArray buffer = first + second;
    const char *cursor = buffer.constData();
    const char *end = cursor + buffer.size();
    bool ok = false;
    const XPtr<CExpression> a = CExpression::Load(cursor, end, nullptr, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(cursor - buffer.constData(), first.size());
    const XPtr<CExpression> b = CExpression::Load(cursor, end, nullptr, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(cursor, end);
    EXPECT_EQ(a->Stringize(), "FALSE");
    EXPECT_EQ(b->Stringize(), "1 + 2");
}

TEST(ExpressionStoredForm, EveryCutOfABlockFailsCleanly)
{
    Project project;
    const QByteArray block = wrap(project.everyKind())->ToBytes();
    for (qsizetype length = 0; length < block.size(); ++length) {
        // A copy of exactly `length` bytes, so that the sanitizer sees any read beyond it.
        std::unique_ptr<char[]> cut(new char[std::max<qsizetype>(length, 1)]);
        std::memcpy(cut.get(), block.constData(), length);
        const char *cursor = cut.get();
        bool ok = true;
        const XPtr<CExpression> loaded =
            CExpression::Load(cursor, cut.get() + length, &project.holder, &ok);
        EXPECT_FALSE(ok) << length;
        EXPECT_EQ(cursor, cut.get() + length) << length;
    }
}

TEST(ExpressionStoredForm, NestingDepthIsBounded)
{
    auto nested = [](int depth) {
        QByteArray block = header();
        block += QByteArray(depth, '\x03'); // NOT NOT ... NOT
        block += hex("06040101");
        return block;
    };
    const Loaded shallow = load(nested(IExprNode::maxLoadDepth - 1));
    EXPECT_TRUE(shallow.ok);
    ASSERT_TRUE(shallow.expression && shallow.expression->Root());
    EXPECT_EQ(shallow.expression->Root()->GetType(), etNot);

    const Loaded deep = load(nested(100000));
    EXPECT_FALSE(deep.ok);
    ASSERT_TRUE(deep.expression);
    EXPECT_TRUE(deep.expression->IsEmpty());
    // The depth count is back to zero: the next block loads.
    EXPECT_TRUE(load(nested(10)).ok);
}

TEST(ExpressionStoredForm, RandomBytesNeverEscape)
{
    Project project;
    std::mt19937 random(20240521);
    const QByteArray valid = wrap(project.everyKind())->ToBytes();
    for (int round = 0; round < 3000; ++round) {
        QByteArray block = valid;
        const int flips = 1 + int(random() % 6);
        for (int i = 0; i < flips; ++i)
            block[random() % block.size()] = char(random());
        if (round % 3 == 0)
            block.truncate(random() % block.size());
        const Loaded loaded = load(block, &project.holder);
        EXPECT_LE(loaded.consumed, block.size());
        if (!loaded.ok) {
            EXPECT_EQ(loaded.consumed, block.size());
        }
        if (loaded.ok && loaded.expression) {
            ASSERT_NE(loaded.expression->Root(), nullptr);
            // A block that loads writes itself again.
            EXPECT_GT(loaded.expression->ToBytes().size(), 6);
        }
    }
}

TEST(ExpressionStoredForm, UnstorableConstantsAndMissingPieces)
{
    XVariant object, wide;
    object.SetObject(nullptr);
    wide.SetInt64(1);
    for (const XVariant &value : {object, wide}) {
        const XPtr<CExpression> expression =
            wrap(binary(intConst(1), boEqual, IExprNodePtr(new CExprConstNode(value, false))));
        EXPECT_THROW(expression->Size600(), CExprGeneralError);
        std::vector<char> buffer(64, '\x55');
        char *cursor = buffer.data();
        EXPECT_THROW(expression->Save511(cursor), CExprGeneralError);
    }
    const XPtr<CExpression> none(new CExpression());
    EXPECT_THROW(none->SizeEx(), CExprGeneralError);
    const XPtr<CExpression> halfBuilt = wrap(binary(intConst(1), boEqual, nullptr));
    EXPECT_THROW(halfBuilt->Size600(), CExprGeneralError);
}

TEST(ExpressionStoredForm, SaveIntoABufferChecksItsSize)
{
    const XPtr<CExpression> expression = CExpression::New(true);
    std::vector<char> buffer(10, '\x55');
    EXPECT_FALSE(expression->SaveEx(buffer.data(), 9));
    EXPECT_EQ(buffer, std::vector<char>(10, '\x55'));
    EXPECT_TRUE(expression->SaveEx(buffer.data(), 10));
    EXPECT_EQ(QByteArray(buffer.data(), 10), expression->ToBytes());
}

} // namespace ExpressionStoredFormTest
