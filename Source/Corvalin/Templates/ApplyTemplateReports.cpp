// The report definitions of a template taken into the project a template is applied to, as
// one undoable step: each report of the template the chart lacks by name (or every one, when
// duplicates are overwritten) with its columns, grouping levels, their summaries and its sort
// keys on the chart's fields the template's were paired with. A predefined report is not
// copied: only whether it is shown passes to the chart's predefined report of that name.

#include "Corvalin/Annotations/RepGroupItem.h"
#include "Corvalin/Annotations/RepSummary.h"
#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Copy/PropCopier.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ReportStyle.h"
#include "Corvalin/Templates/ApplyTemplateFile.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"

#include <vector>

namespace kvx {

namespace {

std::vector<XPtr<CReport>> applyReportsOf(XChProject *project)
{
    std::vector<XPtr<CReport>> out;
    XPtr<XIterator> list;
    project->GetReports(&list);
    XPtr<XObj> each;
    while (list && list->Next(each)) {
        if (auto *report = dynamic_cast<CReport *>(each.Get()))
            out.emplace_back(report);
    }
    return out;
}

QString applyReportName(CReport *report)
{
    XVariant name;
    static_cast<XObject *>(report)->GetDisplayName(name);
    return name.GetText();
}

XObj *applyReportObject(CDataUnknown *data)
{
    return static_cast<XObject *>(data);
}

} // namespace

bool CApplyTemplateFile::CopyReports()
{
    m_copiedReports = 0;
    auto *target = dynamic_cast<XChProject *>(m_project.Get());
    auto *source = dynamic_cast<XChProject *>(m_template.Get());
    if (!target || !source)
        return false;
    const std::vector<XPtr<CReport>> from = applyReportsOf(source);
    const std::vector<XPtr<CReport>> present = applyReportsOf(target);
    CDoingScope step(target);
    for (const XPtr<CReport> &report : from) {
        const QString name = applyReportName(report.Get());
        CReport *into = nullptr;
        for (const XPtr<CReport> &each : present) {
            if (each->IsPredefined() == report->IsPredefined() &&
                applyReportName(each.Get()) == name) {
                into = each.Get();
                break;
            }
        }
        if (report->IsPredefined()) {
            // Whether the predefined report is shown is all the chart takes of it.
            if (into && into->IsHidden() != report->IsHidden()) {
                XPropAuto<CReportStyleProp> shown;
                shown.m_extraFlag = report->IsHidden() ? 1 : 0;
                shown.SetMembers(CReportStyle::mExtraFlag);
                target->ExecuteCommand(XCommand(static_cast<XObject *>(into), &shown));
            }
            continue;
        }
        if (into && !m_overwrite)
            continue;
        XPtr<XChReport> made;
        if (!into) {
            if (target->NewReport(&made) < 0 || !(into = dynamic_cast<CReport *>(made.Get())))
                continue;
        }
        copyReport(report.Get(), into);
        ++m_copiedReports;
    }
    // The project-wide report setting comes with the reports, when the template holds one.
    XPropAuto<CProjectStyleProp> setting(CProjectStyle::mText7);
    XPropAuto<CProjectStyleProp> shown(CProjectStyle::mText7);
    if (source->GetProjectStyle(setting) && (setting.m_members & CProjectStyle::mText7)) {
        const bool held = target->GetProjectStyle(shown) &&
                          (shown.m_members & CProjectStyle::mText7);
        if (!held || shown.m_text7.GetText() != setting.m_text7.GetText() ||
            shown.m_text7.GetKind() != setting.m_text7.GetKind()) {
            XPropAuto<CProjectStyleProp> taken(CProjectStyle::mText7);
            taken.m_text7 = setting.m_text7;
            target->ExecuteCommand(XCommand(static_cast<XObj *>(target), &taken));
        }
    }
    return true;
}

void CApplyTemplateFile::copyReport(CReport *from, CReport *into)
{
    XProject *target = m_project.Get();
    XObj *intoObject = static_cast<XObject *>(into);
    for (const int list : {int(ciRepGroupItem), int(ciRepSortItem), int(ciRepSelItem)}) {
        XPtr<XIterator> items;
        into->GetChildren(list, &items);
        if (items && !into->Items(list).empty())
            target->ExecuteCommand(XCommand(static_cast<XObj *>(items.Get())));
    }
    // The report's own filter names fields: it goes through the pairs.
    CPropCopier(nullptr, m_assigner).fullcpy(intoObject, static_cast<XObject *>(from));
    for (const int list : {int(ciRepGroupItem), int(ciRepSortItem), int(ciRepSelItem)}) {
        for (const XPtr<CDataUnknown> &item : from->Items(list)) {
            // An item on a field of the template goes to its partner, or is left out; one on
            // no field (the report's total, the reporting line) keeps its id.
            long id = TargetFieldOf(item->GetId());
            if (id == -1)
                continue;
            if (id == kNoTemplateField)
                id = item->GetId();
            XPtr<CDataUnknown> made(into->AddItem(list, int(id), nullptr));
            if (!made)
                continue;
            CPropCopier().fullcpy(applyReportObject(made.Get()), applyReportObject(item.Get()));
            auto *group = dynamic_cast<CRepGroupItem *>(item.Get());
            auto *madeGroup = dynamic_cast<CRepGroupItem *>(made.Get());
            if (group && madeGroup)
                copyReportSummaries(group, madeGroup);
        }
    }
}

void CApplyTemplateFile::copyReportSummaries(CRepGroupItem *from, CRepGroupItem *into)
{
    XProject *target = m_project.Get();
    XPtr<XIterator> summaries;
    from->GetSummaries(&summaries);
    XPtr<XObj> each;
    while (summaries && summaries->Next(each)) {
        auto *summary = dynamic_cast<CRepSummary *>(each.Get());
        if (!summary)
            continue;
        XPtr<CDataUnknown> made(into->AddSummary(summary->GetType()));
        if (!made)
            continue;
        CPropCopier().fullcpy(applyReportObject(made.Get()), applyReportObject(summary));
        for (const XPtr<CDataUnknown> &field : summary->FieldDefs()) {
            const long id = field ? TargetFieldOf(field->GetId()) : -1;
            XChFieldDef *partner = nullptr;
            if (id < 0 || !target->GetFieldDef(id, &partner) || !partner)
                continue;
            target->ExecuteCommand(
                XCommand(ckAddLink, static_cast<XObj *>(partner), applyReportObject(made.Get())));
            partner->Release();
        }
    }
}

} // namespace kvx
