// The 100,000 persons of a generated organisation sorted by one of their fields (the surname,
// a text; the salary, money) with std::sort over the field comparer, as a list sorts them:
// with a fresh cache that reads each value and its text once, filled during the sort (the
// cache keeps the comparer's key of each value).
// Targets: by surname under 300 ms, by salary under 100 ms.

#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Services/Comparer.h"
#include "Tessarin/Services/ICompareCacher.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using namespace kvx;

/// A sorting list's cache: each value's compare key worked out on first asking, kept in one
/// slot (one cache line) per value of an open-addressing table keyed by the value, so that a
/// comparison touches the two slots and nothing else; the table has twice as many slots as
/// values, so that a probe seldom runs on into a further line.
class ListCache final : public ICompareCacher
{
public:
    /// Room for `count` values: a table of twice as many slots or more, probed in turn.
    explicit ListCache(std::size_t count)
    {
        std::size_t room = 16;
        while (room < 2 * count)
            room *= 2;
        m_slots.resize(room);
        for (std::size_t bits = room; bits > 1; bits /= 2)
            --m_shift;
    }
    bool GetCachedNameText(XChFieldVal *, QString &) override { return false; }
    // The keys answer every comparison of these fields: the value itself is never asked.
    bool GetCachedValue(XChFieldVal *, XVariant &) override { return false; }
    bool GetCachedValueText(XChFieldVal *value, QString &out) override
    {
        const CCompareKey &key = slotOf(value).key;
        out = key.text;
        return key.kind == xvText;
    }
    const CCompareKey *GetCachedKey(XChFieldVal *value) override { return &slotOf(value).key; }

private:
    struct alignas(64) Slot
    {
        XChFieldVal *value = nullptr; ///< null: a free slot
        CCompareKey key;
    };
    Slot &slotOf(XChFieldVal *value)
    {
        const std::size_t mask = m_slots.size() - 1;
        // Fibonacci hashing: the top bits of the product pick the slot.
        std::size_t at = static_cast<std::size_t>(
            (reinterpret_cast<std::uintptr_t>(value) * 0x9E3779B97F4A7C15u) >> m_shift);
        while (m_slots[at].value && m_slots[at].value != value)
            at = (at + 1) & mask;
        Slot &slot = m_slots[at];
        if (!slot.value) {
            slot.value = value;
            CComparer::MakeCompareKey(value, slot.key);
        }
        return slot;
    }
    std::vector<Slot> m_slots;
    int m_shift = 64;
};

void sortPersonsBy(benchmark::State &state, int fieldIndex)
{
    bench::GeneratedOrganisation organisation(100000);
    if (!organisation.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CFieldDef *field = organisation.generator->Fields().Fields()[std::size_t(fieldIndex)];
    std::vector<XPtr<XChFieldVal>> held;
    std::vector<XChFieldVal *> values;
    for (CPosition *box : organisation.generator->Boxes()) {
        held.emplace_back(box_field_value::ValueOf(box, field));
        if (held.back())
            values.push_back(held.back().Get());
    }
    double compares = 0;
    for (auto _ : state) {
        std::vector<XChFieldVal *> sorted = values;
        ListCache cache(sorted.size());
        std::sort(sorted.begin(), sorted.end(), [&](XChFieldVal *a, XChFieldVal *b) {
            ++compares;
            return CComparer::CompareFieldVals(a, b, &cache) < 0;
        });
        benchmark::DoNotOptimize(sorted.data());
    }
    state.counters["persons"] = double(values.size());
    state.counters["compares"] = compares / double(state.iterations());
}

void BM_SortPersonsBySurname(benchmark::State &state)
{
    sortPersonsBy(state, test::COrgFields::surnameField);
}
BENCHMARK(BM_SortPersonsBySurname)->Unit(benchmark::kMillisecond);

void BM_SortPersonsBySalary(benchmark::State &state)
{
    sortPersonsBy(state, test::COrgFields::salaryField);
}
BENCHMARK(BM_SortPersonsBySalary)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
