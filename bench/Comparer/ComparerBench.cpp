// The 100,000 persons of a generated organisation sorted by one of their fields (the surname,
// a text; the salary, money) with std::sort over the field comparer, as a list sorts them:
// with a fresh cache that reads each value and its text once, filled during the sort.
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

/// A sorting list's cache: each value and its display text worked out on first asking, kept
/// in one cache line per value (an open-addressing table keyed by the value).
class ListCache final : public ICompareCacher
{
public:
    /// Room for `count` values: a table of a quarter more slots or more, probed in turn.
    explicit ListCache(std::size_t count)
    {
        std::size_t room = 16;
        while (room < count + count / 4)
            room *= 2;
        m_slots.resize(room);
        for (std::size_t bits = room; bits > 1; bits /= 2)
            --m_shift;
    }
    bool GetCachedNameText(XChFieldVal *, QString &) override { return false; }
    bool GetCachedValue(XChFieldVal *value, XVariant &out) override
    {
        out = slotOf(value).value;
        return true;
    }
    bool GetCachedValueText(XChFieldVal *value, QString &out) override
    {
        Slot &slot = slotOf(value);
        if (!slot.textMade) {
            slot.textMade = true;
            XVariant shown(slot.value);
            XPtr<XChFieldDef> definition;
            CFieldDef *field =
                value->GetFieldDef(&definition) ? CFieldDef::Of(definition.Get()) : nullptr;
            if (field)
                field->FormatValue(shown);
            slot.isText = shown.GetKind() == xvText;
            if (slot.isText)
                slot.text = shown.GetText();
        }
        out = slot.text;
        return slot.isText;
    }

private:
    struct alignas(64) Slot
    {
        XChFieldVal *key = nullptr; ///< null: a free slot
        XVariant value;
        QString text;
        bool textMade = false;
        bool isText = false;
    };
    Slot &slotOf(XChFieldVal *value)
    {
        const std::size_t mask = m_slots.size() - 1;
        // Fibonacci hashing: the top bits of the product pick the slot.
        std::size_t at = static_cast<std::size_t>(
            (reinterpret_cast<std::uintptr_t>(value) * 0x9E3779B97F4A7C15u) >> m_shift);
        while (m_slots[at].key && m_slots[at].key != value)
            at = (at + 1) & mask;
        Slot &slot = m_slots[at];
        if (!slot.key) {
            slot.key = value;
            value->AsDataUnknown()->GetValue(slot.value);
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
