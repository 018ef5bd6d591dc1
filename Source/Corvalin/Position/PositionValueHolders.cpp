// The answers to what a field value asks of the box or person that holds it (declared with
// the values, FieldValues/ValueHolders.h). A value hands in its holder as the engine's box or
// person (the holder answers which it is).

#include "Corvalin/FieldValues/ValueHolders.h"

#include "Corvalin/FieldValues/ValueSubstitutions.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/IProjectNotices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/RuleCacheEpoch.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Persons/PersonValueReports.h"
#include "Corvalin/Position/Position.h"

#include <memory>

namespace kvx::value_holders {

namespace {

/// Whether an item of `substitutions` replaces the value the box keeps for the field (later
/// items only replace what an earlier one gave).
bool holdersAnySubstitutionOf(const CPosition &box, int fieldDefId,
                              const nsField::Score &substitutions)
{
    XVariant kept;
    if (!box.ReadOwnValue(fieldDefId, kept))
        return false;
    for (int i = 0; i < substitutions.GetItemsCount(); ++i) {
        XVariant old;
        const std::shared_ptr<nsField::ScoreItem> item = substitutions.GetItem(i);
        if (item && item->GetOldVal(old) && old == kept)
            return true;
    }
    return false;
}

struct HoldersBoxReport
{
    CDataFactory *recorder;
    bool designated;
    /// The charts and sub-charts reported last (null: none is remembered); one of them is not
    /// reported again.
    CFieldVal::PersonReportMemo *memo;
};

// Reached once for every box of a person whose value changed: its chart and sub-chart are
// its holders.
void holdersReportValueToBox(CPosition &box, void *context)
{
    const auto &report = *static_cast<const HoldersBoxReport *>(context);
    CDataUnknown *subChart = box.SubChartHolder();
    CDataUnknown *chart = box.ChartView() ? box.ChartObject() : nullptr;
    CFieldVal::PersonReportMemo *memo = report.memo;
    int chartAt = -1;
    for (int at = 0; memo && chart && at < CFieldVal::PersonReportMemo::kept; ++at)
        chartAt = memo->charts[at] == chart ? at : chartAt;
    if (chartAt < 0 || (report.designated && !memo->chartsDesignated[chartAt])) {
        report.recorder->RecordObjectChange(chart, CFieldVal::chChartValues);
        if (report.designated)
            report.recorder->RecordObjectChange(chart, CFieldVal::chChartDesignated);
        if (memo && chart && chartAt < 0) {
            chartAt = memo->nextChart;
            memo->nextChart = (chartAt + 1) % CFieldVal::PersonReportMemo::kept;
            memo->charts[chartAt] = chart;
            memo->chartsDesignated[chartAt] = false;
        }
        if (chartAt >= 0)
            memo->chartsDesignated[chartAt] = memo->chartsDesignated[chartAt] || report.designated;
    }
    report.recorder->RecordObjectChange(&box, CFieldVal::chBox);
    bool subChartKnown = false;
    for (int at = 0; memo && subChart && at < CFieldVal::PersonReportMemo::kept; ++at)
        subChartKnown = subChartKnown || memo->subCharts[at] == subChart;
    if (subChart && !subChartKnown) {
        report.recorder->RecordObjectChange(subChart, CFieldVal::chSubChart);
        if (memo) {
            memo->subCharts[memo->nextSubChart] = subChart;
            memo->nextSubChart = (memo->nextSubChart + 1) % CFieldVal::PersonReportMemo::kept;
        }
    }
    box.ResetRuleCache();
}

void holdersResetBoxRuleCache(CPosition &box, void * /*context*/)
{
    box.ResetRuleCache();
}

} // namespace

// ---- boxes ----

void ResetRuleCache(CPosition *box)
{
    if (box)
        box->ResetRuleCache();
}

CPosition *PartnerOf(CPosition *box)
{
    return box ? box->Partner() : nullptr;
}

CFieldVal *OwnValueOf(CPosition *box, int fieldDefId)
{
    XPtr<XObj> found;
    if (!box || !box->FindChild(ciFieldVal, fieldDefId, &found) || !found)
        return nullptr;
    CDataUnknown *data = found->AsDataUnknown();
    return data ? data->AsFieldVal() : nullptr; // the box keeps it
}

bool KeepsUnsubstituted(CPosition *box, int fieldDefId, const nsField::Score &substitutions)
{
    return box && box->ValueTable().Has(fieldDefId) &&
           !holdersAnySubstitutionOf(*box, fieldDefId, substitutions);
}

// ---- persons ----

XChPosition *FirstBoxOfPerson(CPerson *person)
{
    CRecord *record = person ? person->OwnRecordAt(0) : nullptr;
    return record ? record->FirstBox() : nullptr;
}

CFieldVal *PersonValueOf(CPerson *person, int fieldDefId, XPtr<XObj> &keep)
{
    CDataUnknown *value = person && person->GetFieldValue(fieldDefId, &keep) && keep
                              ? keep->AsDataUnknown()
                              : nullptr;
    return value ? value->AsFieldVal() : nullptr;
}

bool AdoptStandIn(CPerson *person, CFieldVal *value)
{
    return person && person->AdoptStandIn(value);
}

bool ReportToBoxesOf(CPerson *person, CDataFactory *recorder, bool designated,
                     CFieldVal::PersonReportMemo *memo)
{
    if (!person)
        return false;
    HoldersBoxReport report{recorder, designated, memo};
    person->ForEachBox(&holdersReportValueToBox, &report);
    return true;
}

void ReportFormulaInputOf(CPerson *person, CDataFactory *recorder)
{
    if (!person || !recorder || recorder->IsRecordingOff())
        return;
    // A person's boxes mostly lie in one chart: it is told once in a row.
    struct SCharts
    {
        CDataFactory *recorder;
        CDataUnknown *last = nullptr;
    } charts{recorder};
    person->ForEachBox(
        [](CPosition &box, void *context) {
            auto &told = *static_cast<SCharts *>(context);
            CDataUnknown *chart = box.ChartView() ? box.ChartObject() : nullptr;
            if (!chart || chart == told.last)
                return;
            told.recorder->RecordObjectChange(chart, CFieldVal::chChartMarked);
            told.last = chart;
        },
        &charts);
}

void ResetRuleCachesOfBoxesOf(CPerson *person)
{
    if (!person)
        return;
    // Nothing changed in the model and no box filled its cache or joined the person since its
    // boxes were reset last: they are clear still.
    CProjectServices *project = ProjectOf(person);
    CPersonValueReports *reports = project ? &project->Notices().PersonValueReports() : nullptr;
    const std::uint64_t serial = project ? project->Factory().ChangeSerial() : 0;
    const std::uint64_t epoch = rule_cache_epoch::Current();
    if (reports && reports->RuleCachesClear(*person, serial, epoch))
        return;
    person->ForEachBox(&holdersResetBoxRuleCache, nullptr);
    if (reports)
        reports->NoteRuleCachesCleared(*person, serial, epoch);
}

} // namespace kvx::value_holders
