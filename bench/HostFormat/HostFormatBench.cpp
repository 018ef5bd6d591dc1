// Money and amounts through the host over the 100,000-box organisation.
// Target: every value of the money and amount fields of its people formatted by its field
// (the field's own money or amount style, through the host's locale information) under 300 ms.
// The same values written through the host's formatter without the fields' lookup are
// reported beside it.

#include "HostFormatOrganisation.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XVariant.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

struct CMoneyAmountValues
{
    /// The field and the stored value of every money and amount value of the organisation.
    std::vector<std::pair<CFieldDef *, XVariant>> values;
    bool built = false;
};

CMoneyAmountValues &moneyAmountValues()
{
    static CMoneyAmountValues input = [] {
        CMoneyAmountValues out;
        bench::GeneratedOrganisation &organisation = *bench::hostFormatOrganisation().organisation;
        if (!organisation.Built())
            return out;
        std::vector<CFieldDef *> fields;
        for (CFieldDef *field : organisation.generator->Fields().Fields())
            if (field->FieldType() == 3 || field->FieldType() == 4)
                fields.push_back(field);
        for (CPosition *box : organisation.generator->Boxes())
            for (CFieldDef *field : fields) {
                CFieldVal *value = box_field_value::ValueOf(box, field);
                XVariant stored;
                if (value && value->GetValue(stored) &&
                    (stored.GetKind() == xvMoney || stored.GetKind() == xvAmount))
                    out.values.emplace_back(field, stored);
            }
        out.built = !out.values.empty();
        return out;
    }();
    return input;
}

void BM_MoneyAndAmountFields(benchmark::State &state)
{
    CMoneyAmountValues &input = moneyAmountValues();
    if (!input.built) {
        state.SkipWithError("the organisation holds no money or amount value");
        return;
    }
    XLocaleInfo *locale = bench::hostFormatOrganisation().host.getLocaleInfo();
    double byField = 0;
    double direct = 0;
    long characters = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (const auto &[field, stored] : input.values) {
            XVariant value(stored);
            field->FormatValue(value);
            characters += value.GetText().size();
        }
        byField = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        start = Clock::now();
        QString text;
        for (const auto &[field, stored] : input.values) {
            if (stored.GetKind() == xvMoney)
                locale->FormatMoney(text, stored.GetMoney(), nullptr);
            else
                locale->FormatAmount(text, stored.GetDouble(), nullptr);
            characters += text.size();
        }
        direct = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    benchmark::DoNotOptimize(characters);
    state.counters["values"] = double(input.values.size());
    state.counters["by_field_ms"] = byField;
    state.counters["host_only_ms"] = direct;
    state.counters["target_ms"] = 300;
}
BENCHMARK(BM_MoneyAndAmountFields)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
