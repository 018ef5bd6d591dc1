// Money and amounts through the host over the 100,000-box organisation.
// Target: every value of the money and amount fields of its people formatted through the
// host's locale information with its field's money or amount style (read once per field, as a
// chart's drawing reads it) under 300 ms. Reported beside it: the same values by the field's
// own FormatValue (which looks the style up for every value) and without a style.

#include "HostFormatOrganisation.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/XVariant.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

struct CMoneyAmountValues
{
    /// The field and the stored value of every money and amount value of the organisation.
    std::vector<std::pair<CFieldDef *, XVariant>> values;
    /// Each value's field style, as the field gives it (null when it gives none).
    std::vector<CMoneyStyle *> moneyStyles;
    std::vector<CAmountStyle *> amountStyles;
    std::vector<std::unique_ptr<XPropAuto<CMoneyStyleProp>>> moneyKept;
    std::vector<std::unique_ptr<XPropAuto<CAmountStyleProp>>> amountKept;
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
        std::vector<CMoneyStyle *> moneyOfField;
        std::vector<CAmountStyle *> amountOfField;
        for (CFieldDef *field : organisation.generator->Fields().Fields()) {
            if (field->FieldType() != 3 && field->FieldType() != 4)
                continue;
            fields.push_back(field);
            auto money = std::make_unique<XPropAuto<CMoneyStyleProp>>();
            auto amount = std::make_unique<XPropAuto<CAmountStyleProp>>();
            moneyOfField.push_back(field->FieldType() == 3 && field->GetProp(money.get(), false)
                                       ? static_cast<CMoneyStyle *>(money.get())
                                       : nullptr);
            amountOfField.push_back(field->FieldType() == 4 &&
                                            field->GetProp(amount.get(), false)
                                        ? static_cast<CAmountStyle *>(amount.get())
                                        : nullptr);
            out.moneyKept.push_back(std::move(money));
            out.amountKept.push_back(std::move(amount));
        }
        for (CPosition *box : organisation.generator->Boxes())
            for (std::size_t f = 0; f < fields.size(); ++f) {
                CFieldVal *value = box_field_value::ValueOf(box, fields[f]);
                XVariant stored;
                if (value && value->GetValue(stored) &&
                    (stored.GetKind() == xvMoney || stored.GetKind() == xvAmount)) {
                    out.values.emplace_back(fields[f], stored);
                    out.moneyStyles.push_back(moneyOfField[f]);
                    out.amountStyles.push_back(amountOfField[f]);
                }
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
    double styled = 0;
    double byField = 0;
    double direct = 0;
    long characters = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        QString shown;
        for (std::size_t i = 0; i < input.values.size(); ++i) {
            const XVariant &stored = input.values[i].second;
            if (stored.GetKind() == xvMoney)
                locale->FormatMoney(shown, stored.GetMoney(), input.moneyStyles[i]);
            else
                locale->FormatAmount(shown, stored.GetDouble(), input.amountStyles[i]);
            characters += shown.size();
        }
        styled = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        start = Clock::now();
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
    state.counters["styled_ms"] = styled;
    state.counters["by_field_ms"] = byField;
    state.counters["host_only_ms"] = direct;
    state.counters["target_ms"] = 300;
}
BENCHMARK(BM_MoneyAndAmountFields)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
