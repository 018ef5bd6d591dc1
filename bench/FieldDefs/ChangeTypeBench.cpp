// The items that follow a field's type: the change objects over a designed organisation of
// 1,000 boxes whose department is shown in 250 profiles and 250 directories: the department
// made a hyperlink in the edit copies, the change objects made over the project and handed
// every copy, as the write-back of "Define Fields" does, each profile entry and directory
// column of the department given the hyperlink's look in a step of its own: target under
// 100 ms (`looks_median_ms`, `looks_first_ms` the first round).
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProped.h"
#include "Widgora/FieldDefs/ChangeTypeObjects.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/FieldDefs/ChangeTypeColl.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "../Support/GeneratedOrganisation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace kvx::change_type_bench {

using Clock = std::chrono::steady_clock;

double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

CFieldDef *fieldNamed(XChProject *project, const QString &name)
{
    XPtr<XIterator> fields;
    project->GetFieldDefs(&fields);
    XPtr<XObj> each;
    while (fields && fields->Next(each))
        if (auto *field = dynamic_cast<CFieldDef *>(each.Get()); field && field->NameText() == name)
            return field;
    return nullptr;
}

void BM_LinkLooksOverFiveHundred(benchmark::State &state)
{
    bench::GeneratedOrganisation org(1000, true, test::COrgGenerator::EShape::Organisation,
                                     nullptr, test::COrgGenerator::EDesign::Default);
    if (org.result != test::COrgGenerator::EBuild::Built) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    XChProject *project = org.project.Get();
    CFieldDef *department = fieldNamed(project, QStringLiteral("Department"));
    if (!department) {
        state.SkipWithError("no department field");
        return;
    }
    const int count = int(state.range(0));
    XPtr<XChProfileItem> item;
    for (int at = 0; at < count; ++at) {
        if (at % 2 == 0) {
            XPtr<XChProfile> profile;
            if (project->NewProfile(&profile) < 0 || !profile ||
                !profile->AddItem(&item, int(department->GetId()), nullptr)) {
                state.SkipWithError("no profile");
                return;
            }
        } else {
            XPtr<XChIndex> directory;
            XPtr<XChIndexItem> column;
            if (project->NewIndex(&directory) < 0 || !directory ||
                !directory->AddField(&column, int(department->GetId()), nullptr)) {
                state.SkipWithError("no directory");
                return;
            }
        }
    }
    project->ClearHistory(true, true);
    std::vector<double> times;
    for (auto _ : state) {
        CCmnFieldDefList list(static_cast<XProject *>(project));
        CCmnFieldDef *copy = list.Find(department->GetId());
        XPropAuto<CFieldDefStyleProp> flag(CFieldDefStyle::mLink);
        flag.m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mLink);
        if (!copy || !copy->canbeLink() || (copy->setPropItem(CFieldDefStyle::mLink, &flag), !copy->isLink())) {
            state.SkipWithError("the department does not become a hyperlink");
            return;
        }
        const auto start = Clock::now();
        nmChangeFldType::CChangeTypeColl looks;
        looks.InitChngTypeCol(static_cast<XProject *>(project));
        for (const auto &each : list.Items())
            looks.OnChangeFieldsType(each.get());
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        XPropAuto<CTextStyleProp> look(CTextStyle::mColor);
        auto *proped = dynamic_cast<XProped *>(static_cast<XObj *>(item.Get()));
        if (looks.Count() < std::size_t(count) || !proped || !proped->GetProp(false, &look) ||
            look.m_color != nmChangeFldType::kLinkColor) {
            state.SkipWithError("the profiles do not show the hyperlink's look");
            return;
        }
        project->ClearHistory(true, true);
    }
    state.counters["looks_median_ms"] = medianOf(times);
    state.counters["looks_first_ms"] = times.empty() ? 0 : times.front();
    project->ClearHistory(true, true);
}
BENCHMARK(BM_LinkLooksOverFiveHundred)->Arg(500)->Iterations(9)->Unit(benchmark::kMillisecond);

} // namespace kvx::change_type_bench
