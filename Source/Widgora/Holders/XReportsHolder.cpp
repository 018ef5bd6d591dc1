#include "Widgora/Holders/XReportsHolder.h"

#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/ExactCast.h"
#include "Panovex/ChartView/XObjList.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "Widgora/Holders/HolderFaces.h"
#include "Widgora/Holders/IApplyer.h"
#include "Widgora/Holders/ReportCopyConversion.h"
#include "Widgora/Texts/EditCopyTexts.h"
#include "Widgora/Texts/HolderTexts.h"

namespace kvx {

namespace {

using nmZTUI::View::CXObjList;
namespace zp = zt::platform;

bool reportsHolderDone(int code)
{
    return code >= 0 && code <= 9;
}

CReport *engineReportOf(XObj *report)
{
    return report ? ExactCast<CReport>(report) : nullptr;
}

bool reportHidden(XObj *report)
{
    CReport *engine = engineReportOf(report);
    return engine && engine->IsHidden();
}

/// The project's reports in its order.
std::vector<XPtr<XChReport>> projectReports(XProject *project)
{
    std::vector<XPtr<XChReport>> all;
    auto *chProject = dynamic_cast<XChProject *>(project);
    XPtr<XIterator> reports;
    if (chProject)
        chProject->GetReports(&reports);
    if (!reports)
        return all;
    reports->Reset();
    XPtr<XObj> next;
    while (reports->Next(next))
        if (XPtr<XChReport> report{next.Get()})
            all.push_back(report);
    return all;
}

int reportIdOf(XChReport *report)
{
    auto *data = report ? dynamic_cast<XDataUnknown *>(static_cast<XObj *>(report)) : nullptr;
    return data ? int(data->GetId()) : -1;
}

} // namespace

void XReportsHolder::LoadReports(XProject *project, int currentId)
{
    clearItems();
    m_pProject = project;
    m_bModified = false;
    m_nCurrent = 0;
    for (const XPtr<XChReport> &report : projectReports(project)) {
        if (reportHidden(static_cast<XObj *>(report.Get())))
            continue;
        if (currentId >= 0 && reportIdOf(report.Get()) == currentId)
            m_nCurrent = GetSize();
        m_items.emplace_back(new CReportWrap(report.Get(), project));
    }
    if (m_items.empty())
        m_nCurrent = -1;
}

void XReportsHolder::CheckForNew(XProject *project)
{
    for (const XPtr<XChReport> &report : projectReports(project)) {
        if (reportHidden(static_cast<XObj *>(report.Get())))
            continue;
        bool listed = false;
        for (const XPtr<CReportWrap> &wrap : m_items)
            listed = listed || (wrap && wrap->GetOriginalReport() == report.Get());
        if (!listed)
            m_items.emplace_back(new CReportWrap(report.Get(), project));
    }
}

bool XReportsHolder::SaveReports(XProject *project)
{
    if (!m_bModified || !project)
        return true;
    CZTEditStep step(project, EZTEditAction::ChangeReports);
    bool allDone = true;
    CXObjList list;
    for (const XPtr<CReportWrap> &wrap : m_items) {
        if (!wrap)
            continue;
        wrap->Save(project);
        if (XChReport *original = wrap->GetOriginalReport())
            list.AddTail(static_cast<XObj *>(original));
    }
    if (!list.IsEmpty())
        allDone = reportsHolderDone(step.Execute(XCommand(ckMoveBefore, nullptr, &list))) && allDone;
    list.RemoveAll();
    for (const XPtr<XChReport> &deleted : m_deletedOriginals) {
        if (!deleted)
            continue;
        CReport *engine = engineReportOf(static_cast<XObj *>(deleted.Get()));
        if (engine && engine->IsPredefined()) {
            // A predefined report stays in the catalogue: it is hidden, never deleted.
            XPropAuto<CReportStyleProp> hidden(CReportStyle::mExtraFlag);
            hidden.m_extraFlag = 1;
            allDone = reportsHolderDone(step.Execute(
                          XCommand::ForValue(static_cast<XObj *>(deleted.Get()), &hidden))) &&
                      allDone;
            continue;
        }
        list.AddHead(static_cast<XObj *>(deleted.Get()));
    }
    if (!list.IsEmpty())
        allDone = reportsHolderDone(step.Execute(XCommand::ForObject(&list))) && allDone;
    m_deletedOriginals.clear();
    if (m_pChart)
        allDone = keepActiveReport(project, step) && allDone;
    m_bModified = false;
    if (!allDone) {
        step.Cancel();
        return false;
    }
    return step.End() <= 9;
}

bool XReportsHolder::keepActiveReport(XProject *project, CZTEditStep &step)
{
    auto *own = dynamic_cast<CChart *>(static_cast<XObj *>(m_pChart));
    if (!own)
        return true;
    XPtr<XObj> active;
    own->GetReport(&active);
    if (active && !reportHidden(active.Get()))
        return true;
    for (const XPtr<XChReport> &report : projectReports(project)) {
        auto *object = static_cast<XObj *>(report.Get());
        if (reportHidden(object))
            continue;
        return reportsHolderDone(step.Execute(XCommand(ckMoveTo, object, m_pChart)));
    }
    return true;
}

bool XReportsHolder::IsPredefinedCopy(const CReportWrap *wrap)
{
    CReport *engine = wrap ? engineReportOf(static_cast<XObj *>(wrap->GetOriginalReport())) : nullptr;
    return engine && engine->IsPredefined();
}

bool XReportsHolder::Copy(int index)
{
    CReportWrap *source = CopyAt(index);
    QString name;
    if (!source || !GetCopyName(index, name))
        return false;
    XPtr<CReportWrap> copy(new CReportWrap(*source));
    XChReport *original = source->GetOriginalReport();
    const Report::ReportWrapPtr definition =
        original ? ReportDefinitionFace()->GetReportWrap(original) : Report::ReportWrapPtr();
    const bool convert = IsPredefinedCopy(source);
    if (convert && !(definition && nmReportCopy::AllFieldsMapped(*definition)) &&
        zp::prompter().Message(nullptr, nmHolderText::holderString(nmHolderText::kUnmappedReportFields),
                               QString(), zp::MB_OKCANCEL, zp::MB_ICONWARNING) != zp::IDOK)
        return false;
    copy->ResetOriginal();
    copy->m_name = name;
    if (convert && definition)
        nmReportCopy::TakePredefinedDefinition(*copy, *definition, m_pProject);
    if (definition)
        nmReportCopy::AppendSortKeys(*copy, *definition, m_pProject);
    m_items.push_back(copy);
    SetModified();
    return true;
}

void XReportsHolder::SetNameAt(int index, const QString &name)
{
    CReportWrap *wrap = CopyAt(index);
    if (!wrap)
        return;
    wrap->m_name = name;
    SetModified();
}

QString XReportsHolder::NameAt(int index) const
{
    const CReportWrap *wrap = CopyAt(index);
    if (!wrap)
        return {};
    return IsPredefinedCopy(wrap) ? QLatin1String(predefinedPrefix) + wrap->m_name : wrap->m_name;
}

int XReportsHolder::GetButtonStateByItem(int index) const
{
    return IsPredefinedCopy(CopyAt(index)) ? bsNoEditOrDelete : bsAll;
}

void XReportsHolder::Add(XPtr<CReportWrap> wrap)
{
    if (!wrap)
        return;
    m_items.push_back(std::move(wrap));
    SetModified();
}

bool XReportsHolder::runWizard(CReportWrap &copy, int skip, QWidget *parent,
                               IConstantEdit *constants) const
{
    IReportWizardFace *wizard = ReportWizardFace();
    if (!wizard)
        return false;
    for (;;) {
        if (!wizard->RunReportWizard(copy, m_pChart, constants, parent))
            return false;
        if (copy.m_name.isEmpty())
            zp::prompter().Message(parent, nmHolderText::holderString(nmHolderText::kEnterReportName),
                                   QString(), zp::MB_OK, zp::MB_ICONERROR);
        else if (!IsNameFree(copy.m_name, skip))
            zp::prompter().Message(
                parent, nmHolderText::holderString(nmHolderText::kReportNameTaken, copy.m_name),
                QString(), zp::MB_OK, zp::MB_ICONERROR);
        else
            return true;
    }
}

bool XReportsHolder::ModifyAt(int index, QWidget *parent, XProject *project, IApplyer *applyer,
                              IConstantEdit *constants)
{
    (void)project;
    CReportWrap *source = CopyAt(index);
    // The sheet shows a report for a chart: without one there is nothing to show it in.
    if (!source || !m_pChart)
        return false;
    XPtr<CReportWrap> copy(new CReportWrap(*source));
    if (!runWizard(*copy, index, parent, constants))
        return false;
    takeEditedCopy(index, copy, applyer);
    return true;
}

bool XReportsHolder::AddItem(QWidget *parent, XProject *project, IApplyer *applyer,
                             IConstantEdit *constants)
{
    if (!m_pChart || !project)
        return false;
    m_pProject = project;
    XPtr<CReportWrap> copy(new CReportWrap(project, GetFreeName(nmEditCopyText::kReportName)));
    if (!runWizard(*copy, -1, parent, constants))
        return false;
    takeEditedCopy(-1, copy, applyer);
    return true;
}

} // namespace kvx
