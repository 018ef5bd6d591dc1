#include "Tessarin/Services/ReportsHolder.h"

#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Model/ExactCast.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

namespace kvx {

namespace {

/// The engine's report behind a copy's original; null for none or another kind.
CReport *engineReport(const CReportWrap *wrap)
{
    return wrap ? ExactCast<CReport>(wrap->GetOriginalReport()) : nullptr;
}

} // namespace

void XReportsHolder::LoadReports(XProject *project, int reportId)
{
    m_items.clear();
    m_nSelected = -1;
    auto *chProject = dynamic_cast<XChProject *>(project);
    if (!chProject)
        return;
    XPtr<XIterator> reports;
    chProject->GetReports(&reports);
    if (!reports)
        return;
    reports->Reset();
    XPtr<XObj> next;
    while (reports->Next(next)) {
        auto *report = dynamic_cast<XChReport *>(next.Get());
        if (!report)
            continue;
        if (CReport *engine = ExactCast<CReport>(report); engine && engine->IsHidden())
            continue;
        if (reportId >= 0 && report->GetId() == reportId)
            m_nSelected = GetCount();
        m_items.emplace_back(new CReportWrap(report, project));
    }
}

bool XReportsHolder::IsNameFree(const QString &name, int except) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (i != except && m_items[std::size_t(i)]->m_name == name)
            return false;
    return true;
}

void XReportsHolder::SaveReports(XProject *project)
{
    for (const XPtr<CReportWrap> &wrap : m_items)
        if (wrap)
            wrap->Save(project);
}

CReportWrap *XReportsHolder::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_items[std::size_t(index)].Get() : nullptr;
}

QString XReportsHolder::NameAt(int index) const
{
    const CReportWrap *wrap = GetAt(index);
    if (!wrap)
        return {};
    const CReport *engine = engineReport(wrap);
    return engine && engine->IsPredefined() ? QLatin1String(predefinedPrefix) + wrap->m_name
                                            : wrap->m_name;
}

XReportsHolder::EButtonState XReportsHolder::GetButtonStateByItem(int index) const
{
    const CReport *engine = engineReport(GetAt(index));
    return engine && engine->IsPredefined() ? bsNoEditOrDelete : bsAll;
}

void XReportsHolder::Add(XPtr<CReportWrap> wrap)
{
    if (wrap)
        m_items.push_back(std::move(wrap));
}

} // namespace kvx
