// Feeds arbitrary bytes to the reader of stored expressions. Besides the sanitizers, it checks
// what callers rely on: the cursor never leaves the block, a failure puts it at the end, and a
// tree that loads writes itself in both formats, reads back from its own bytes and writes the
// same bytes again, and copies into the same text.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/ExprResolvers.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/ConstantStyle.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XChFieldDef.h"

#include <QByteArray>
#include <QString>

#include <cstring>
#include <memory>

namespace {

class FuzzField : public kvx::CObj, public kvx::XChFieldDef
{
public:
    explicit FuzzField(long id)
        : m_id(id)
    {}
    long GetId() const override { return m_id; }
    int FieldType() const override { return int(m_id % 7); }
    int TypeWord() const override { return FieldType(); }

private:
    long m_id;
};

class FuzzConstant : public kvx::CObj, public kvx::XChConstant
{
public:
    explicit FuzzConstant(long id)
        : m_id(id)
    {}
    long GetId() const override { return m_id; }
    void GetConstantStyle(kvx::CConstantStyle &style) const override
    {
        if (style.m_members & kvx::CConstantStyle::maskName)
            style.m_name.SetText(QStringLiteral("C]%1").arg(m_id));
        if (style.m_members & kvx::CConstantStyle::maskKind)
            style.m_kindWord = int(m_id % 16);
    }

private:
    long m_id;
};

// Knows the fields 0 to 15 and the constants 0 to 3.
class FuzzHolder : public expression::IFieldDefHolder
{
public:
    bool LookupFieldDef(long id, kvx::XObj **out) override
    {
        return hand(
            id >= 0 && id < 16 ? static_cast<kvx::XChFieldDef *>(new FuzzField(id)) : nullptr, out);
    }
    bool LookupConstant(long id, kvx::XObj **out) override
    {
        return hand(id >= 0 && id < 4 ? static_cast<kvx::XChConstant *>(new FuzzConstant(id))
                                      : nullptr,
                    out);
    }

private:
    static bool hand(kvx::XObj *object, kvx::XObj **out)
    {
        *out = object;
        if (object)
            object->AddRef();
        return object != nullptr;
    }
};

kvx::XPtr<CExpression> loadExactly(const QByteArray &block, FuzzHolder &holder, bool &ok)
{
    const char *cursor = block.constData();
    const char *end = cursor + block.size();
    kvx::XPtr<CExpression> expression = CExpression::Load(cursor, end, &holder, &ok);
    ZT_FUZZ_REQUIRE(cursor == end);
    return expression;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // An exact-size copy, so that any read beyond the block is caught.
    std::unique_ptr<char[]> block(new char[size ? size : 1]);
    if (size)
        std::memcpy(block.get(), data, size);
    const char *cursor = block.get();
    const char *end = cursor + size;

    FuzzHolder holder;
    bool ok = false;
    const kvx::XPtr<CExpression> expression = CExpression::Load(cursor, end, &holder, &ok);
    ZT_FUZZ_REQUIRE(cursor >= block.get() && cursor <= end);
    if (!ok) {
        ZT_FUZZ_REQUIRE(cursor == end);
        return 0;
    }
    ZT_FUZZ_REQUIRE(expression && expression->Root());

    const QString text = expression->Stringize();
    const QByteArray current = expression->ToBytes(CExpression::format600);
    const QByteArray older = expression->ToBytes(CExpression::format511);

    bool again = false;
    const kvx::XPtr<CExpression> reread = loadExactly(current, holder, again);
    ZT_FUZZ_REQUIRE(again && reread);
    ZT_FUZZ_REQUIRE(reread->ToBytes(CExpression::format600) == current);
    ZT_FUZZ_REQUIRE(reread->Stringize() == text);

    const kvx::XPtr<CExpression> old = loadExactly(older, holder, again);
    ZT_FUZZ_REQUIRE(again && old);

    ZT_FUZZ_REQUIRE(expression->Copy()->Stringize() == text);
    return 0;
}
