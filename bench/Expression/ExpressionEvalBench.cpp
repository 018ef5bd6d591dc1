// A ten-node condition evaluated for each of 100,000 positions of a generated chart, as a
// criterion or conditional format is counted over a large chart. Target: all positions in
// under 200 ms.
//
// The condition: ([Pay] > 1000 OR [Name] LIKE "S%") AND NOT [Dept] IS HIDDEN

#include "Smorvale/Expression/ExprCountContext.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using namespace expression;
using kvx::XObj;
using kvx::XPtr;
using kvx::XVariant;

constexpr int positionCount = 100000;

class BenchField : public kvx::CObj, public kvx::XChFieldDef
{
public:
    BenchField(long id, int fieldType)
        : m_id(id)
        , m_fieldType(fieldType)
    {}
    long GetId() const override { return m_id; }
    int FieldType() const override { return m_fieldType; }
    int TypeWord() const override { return m_fieldType; }

private:
    long m_id;
    int m_fieldType;
};

class BenchLocale : public kvx::XLocaleInfo
{
public:
    void FormatName(QString &out, const QString &name, int) const override { out = name; }
    void FormatMoney(QString &out, std::int64_t amount, kvx::CMoneyStyle *) const override
    {
        out = QString::number(amount);
    }
};

struct Position
{
    XVariant pay;
    XVariant name;
    bool deptHidden;
};

// The generated chart: one context that moves from position to position.
class BenchContext : public kvx::CObj, public ICountContext
{
public:
    BenchContext(XObj *pay, XObj *name, XObj *dept)
        : m_pay(pay)
        , m_name(name)
        , m_dept(dept)
    {
        static const char16_t *const names[] = {u"Smith", u"Jones", u"Sanders", u"Miller",
                                                u"Stone", u"Brown", u"Taylor"};
        std::uint32_t seed = 12345;
        m_positions.resize(positionCount);
        for (Position &position : m_positions) {
            seed = seed * 1664525u + 1013904223u;
            position.pay.SetMoney(static_cast<std::int64_t>(seed % 2000u) * 10000);
            position.name.SetText(names[(seed >> 11) % 7]);
            position.deptHidden = ((seed >> 20) & 7u) == 0;
        }
    }

    void moveTo(int index) { m_current = &m_positions[static_cast<std::size_t>(index)]; }

    kvx::XLocaleInfo *GetLocaleInfo() override { return &m_locale; }
    bool GetFields(kvx::XIterator **) override { return false; }
    bool IsFieldHidden(XObj *field) override { return field == m_dept && m_current->deptHidden; }
    bool IsCountExcluded() override { return false; }
    bool IsCalculateExcluded(XObj *) override { return false; }
    bool IsFieldEmpty(XObj *field) override { return field == m_dept; }
    bool GetFieldValue(XObj *field, XVariant &out, bool) override
    {
        if (field == m_pay)
            out = m_current->pay;
        else if (field == m_name)
            out = m_current->name;
        else
            return false;
        return true;
    }
    bool GetFieldText(XObj *field, XVariant &out, bool watched) override
    {
        return GetFieldValue(field, out, watched);
    }
    int GetLevel() override { return 1; }
    bool GetVariable(QStringView, XVariant &) override { return false; }

private:
    XObj *m_pay;
    XObj *m_name;
    XObj *m_dept;
    BenchLocale m_locale;
    std::vector<Position> m_positions;
    const Position *m_current = nullptr;
};

void BM_ConditionOverPositions(benchmark::State &state)
{
    const XPtr<BenchField> pay(new BenchField(1, 3));
    const XPtr<BenchField> name(new BenchField(2, 1));
    const XPtr<BenchField> dept(new BenchField(3, 1));
    const XPtr<BenchContext> context(new BenchContext(pay.Get(), name.Get(), dept.Get()));

    XVariant thousand;
    thousand.SetMoney(1000 * 10000);
    XVariant pattern;
    pattern.SetText(u"S%");
    const IExprNodePtr payNode(new CExprValueNode(pay.Get()));
    const IExprNodePtr thousandNode(new CExprConstNode(thousand, false));
    const IExprNodePtr nameNode(new CExprValueNode(name.Get()));
    const IExprNodePtr patternNode(new CExprConstNode(pattern, false));
    const IExprNodePtr richer(new CExprBinaryNode(payNode.Get(), thousandNode.Get(), boGreater));
    const IExprNodePtr named(new CExprBinaryNode(nameNode.Get(), patternNode.Get(), boLike));
    const IExprNodePtr either(new CExprLogNode(richer.Get(), named.Get(), oaOr));
    const IExprNodePtr hidden(
        new CExprIsHiddenNode(static_cast<XObj *>(dept.Get()), CExprIsHiddenNode::opHidden));
    const IExprNodePtr shown(new CExprNotNode(hidden.Get()));
    const IExprNodePtr root(new CExprLogNode(either.Get(), shown.Get(), oaAnd));
    const XPtr<CExpression> condition(new CExpression(root.Get(), nullptr));

    int holding = 0;
    for (auto _ : state) {
        holding = 0;
        for (int i = 0; i < positionCount; ++i) {
            context->moveTo(i);
            if (condition->Count(context.Get()))
                ++holding;
        }
        benchmark::DoNotOptimize(holding);
    }
    state.counters["holding"] = holding;
    state.SetItemsProcessed(state.iterations() * positionCount);
}

BENCHMARK(BM_ConditionOverPositions)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
