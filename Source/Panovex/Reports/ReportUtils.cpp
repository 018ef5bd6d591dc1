#include "Panovex/Reports/ReportUtils.h"

#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ReportStyle.h"
#include "Panovex/Reports/IPredefinedReportCache.h"
#include "Panovex/Reports/IReportEnumerator.h"
#include "Panovex/Reports/ReportTexts.h"
#include "Panovex/Reports/ReportsFactory.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Views/ZTEditStep.h"

#include <algorithm>
#include <map>
#include <vector>

const ReportUtils::ChMap ReportUtils::chmap[2] = {{u'0', u'-'}, {u'1', u'/'}};

namespace {

/// Collects the names of the cache, each not yet found in the project.
class CNameCollector final : public Report::IReportEnumerator
{
public:
    bool OnReport(const QString &name) override
    {
        names.emplace(name, false);
        return true;
    }
    std::map<QString, bool> names;
};

std::vector<kvx::XPtr<kvx::XObj>> listOf(kvx::XIterator *items)
{
    std::vector<kvx::XPtr<kvx::XObj>> list;
    if (!items)
        return list;
    items->Reset();
    kvx::XPtr<kvx::XObj> next;
    while (items->Next(next))
        if (next)
            list.push_back(next);
    return list;
}

std::vector<kvx::XPtr<kvx::XObj>> reportsOf(kvx::XChProject *project)
{
    kvx::XPtr<kvx::XIterator> reports;
    project->GetReports(&reports);
    return listOf(reports.Get());
}

kvx::CReport *engineReport(kvx::XObj *object)
{
    return object ? dynamic_cast<kvx::CReport *>(object->AsDataUnknown()) : nullptr;
}

/// The predefined name of `report`; false for a standard report.
bool predefinedName(kvx::XObj *report, QString &name)
{
    kvx::XPropAuto<kvx::CReportStyleProp> style(kvx::CReportStyle::mExtraValue);
    kvx::CDataUnknown *data = report ? report->AsDataUnknown() : nullptr;
    if (!data || !data->GetProp(&style, false) ||
        !(style.m_members & kvx::CReportStyle::mExtraValue))
        return false;
    name = style.m_extraValue.GetKind() == kvx::xvText ? style.m_extraValue.GetText() : QString();
    return true;
}

void showAllReports(kvx::CZTEditStep &step, const std::vector<kvx::XPtr<kvx::XObj>> &reports)
{
    for (const kvx::XPtr<kvx::XObj> &report : reports) {
        kvx::XPropAuto<kvx::CReportStyleProp> shown(kvx::CReportStyle::mExtraFlag);
        shown.m_extraFlag = 0;
        step.Execute(kvx::XCommand(report.Get(), &shown));
    }
}

void addHiddenReport(kvx::CZTEditStep &step, kvx::XChProject *project, const QString &name)
{
    kvx::XPtr<kvx::XChReport> made;
    if (project->NewReport(&made) == -1 || !made)
        return;
    kvx::XObj *target = made.Get();
    step.Execute(kvx::XCommand::ForText(target, name));
    kvx::XPropAuto<kvx::CReportStyleProp> style(kvx::CReportStyle::mExtraValue |
                                                kvx::CReportStyle::mExtraFlag);
    style.m_extraValue.SetText(name);
    style.m_extraFlag = 1;
    step.Execute(kvx::XCommand(target, &style));
}

/// Every chart of every scenario whose current report is none or hidden shows `shown`.
void showOnCharts(kvx::CZTEditStep &step, kvx::XChProject *project, kvx::XObj *shown)
{
    kvx::XPtr<kvx::XIterator> scenarios;
    project->GetScenarios(&scenarios);
    for (const kvx::XPtr<kvx::XObj> &object : listOf(scenarios.Get())) {
        auto *scenario = dynamic_cast<kvx::XChScenario *>(object.Get());
        if (!scenario)
            continue;
        kvx::XPtr<kvx::XIterator> charts;
        scenario->GetCharts(&charts);
        for (const kvx::XPtr<kvx::XObj> &chartObject : listOf(charts.Get())) {
            auto *chart = dynamic_cast<kvx::CChart *>(chartObject->AsDataUnknown());
            if (!chart)
                continue;
            kvx::XPtr<kvx::XObj> current;
            chart->GetReport(&current);
            kvx::CReport *report = engineReport(current.Get());
            if (report && !report->IsHidden())
                continue;
            step.Execute(kvx::XCommand(kvx::ckMoveTo, shown, chartObject.Get()));
        }
    }
}

} // namespace

void ReportUtils::UpdateReportsList(kvx::XProject *chart, bool showAll)
{
    auto *project = dynamic_cast<kvx::XChProject *>(chart);
    Report::IPredefinedReportCache *cache = Report::CReportsFactory::CacheOf(chart);
    // Without a cache nothing is known of the predefined reports: the project keeps its own.
    if (!project || !cache)
        return;
    CNameCollector collector;
    cache->EnumerateAvailableReports(&collector);

    kvx::CZTEditStep step(project, kvx::EZTEditAction::PredefinedReports);
    if (showAll)
        showAllReports(step, reportsOf(project));
    std::vector<kvx::XObj *> removed;
    std::vector<kvx::XPtr<kvx::XObj>> reports = reportsOf(project);
    for (const kvx::XPtr<kvx::XObj> &report : reports) {
        QString name;
        if (!predefinedName(report.Get(), name))
            continue;
        const auto found = collector.names.find(name);
        if (found == collector.names.end())
            removed.push_back(report.Get());
        else
            found->second = true;
    }
    if (!removed.empty()) {
        kvx::XPtr<kvx::CStdListIterator> list(new kvx::CStdListIterator(removed));
        list->Reset();
        step.Execute(kvx::XCommand(
            static_cast<kvx::XObj *>(static_cast<kvx::XIterator *>(list.Get()))));
    }
    for (const auto &[name, present] : collector.names)
        if (!present)
            addHiddenReport(step, project, name);

    kvx::XObj *firstShown = nullptr;
    reports = reportsOf(project);
    for (const kvx::XPtr<kvx::XObj> &report : reports)
        if (kvx::CReport *engine = engineReport(report.Get()); engine && !engine->IsHidden()) {
            firstShown = report.Get();
            break;
        }
    if (firstShown)
        showOnCharts(step, project, firstShown);
    step.End();
}

QString ReportUtils::ConvertFileToReport(const QString &path, bool predefined)
{
    // The file part: after the last separator (a backslash, or this system's slash).
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    QString file = cut < 0 ? path : path.mid(cut + 1);
    const qsizetype extension = file.indexOf(QStringLiteral(".ztxr"), 0, Qt::CaseSensitive);
    if (extension >= 0)
        file.truncate(extension);
    QString decoded;
    decoded.reserve(file.size());
    for (qsizetype at = 0; at < file.size(); ++at) {
        const QChar c = file.at(at);
        if (c != u'-') {
            decoded.append(c);
            continue;
        }
        if (++at >= file.size())
            break;
        QChar next = file.at(at);
        for (const ChMap &entry : chmap)
            if (next.unicode() == entry.code) {
                next = QChar(entry.replacement);
                break;
            }
        decoded.append(next);
    }
    if (!predefined)
        return decoded;
    return Report::ReportTexts::Text(Report::ReportTexts::kPredefinedReportName).arg(decoded);
}
