#include "Corvalin/Templates/ApplyTemplateFile.h"

#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Copy/PropCopyCheck.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/ProjectCharts.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVersion.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Smorvale/Model/XChBox.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"

#include <initializer_list>
#include <vector>
#include <string>

namespace kvx {

namespace {

/// The deepest level a chart keeps a design of its own for.
constexpr int applyTemplateLastLevel = 15;

/// The looks of a box as a whole, by the part of a template they belong to.
std::initializer_list<EXProperty> applyTemplateKindsOf(unsigned part)
{
    static constexpr std::initializer_list<EXProperty> boxDesigns = {xpBoxStyle, xpBoxShadow};
    static constexpr std::initializer_list<EXProperty> branchFormats = {
        xpBranchLayout, xpSpacingStyle, xpLineStyle, xpLineShadow, xpLineLabelStyle};
    static constexpr std::initializer_list<EXProperty> boxLayouts = {xpPosLayout, xpL6PosStyle};
    switch (part) {
    case CApplyTemplateFile::eBoxDesigns:
        return boxDesigns;
    case CApplyTemplateFile::eBranchFormats:
        return branchFormats;
    default:
        return boxLayouts;
    }
}

/// What `item` holds of `kind`, as a new property; null when it defines no member.
XPtr<XProperty> applyTemplateLookOf(CDesignItem *item, EXProperty kind)
{
    XPtr<XProperty> look;
    if (!item || item->HeldKind() != kind || !XCreateProp(&look, kind) || !look)
        return {};
    look->SetMembers(0);
    if (!item->GetProp(look.Get(), false) || look->GetMembers() == 0)
        return {};
    return look;
}

/// Every box of `chart` takes the looks its level's design now gives it, as a new box would.
void applyTemplateRestyle(XChart *chart)
{
    XPtr<XChHierarchy> hierarchy;
    chart->GetHierarchy(&hierarchy);
    CHierarchy *own = CHierarchy::Of(hierarchy.Get());
    CDataUnknown *chartObject = chart->AsDataUnknown();
    if (!own || !chartObject)
        return;
    std::vector<XPtr<CPosition>> boxes;
    chart->ForEachBox(
        [](XChBox *box, void *data) {
            if (CPosition *position = CPosition::Of(box))
                static_cast<std::vector<XPtr<CPosition>> *>(data)->emplace_back(position);
        },
        &boxes, true, false);
    CHierarchyEdit edit(*own);
    for (const XPtr<CPosition> &box : boxes)
        edit.ApplyDefaultFormat(box.Get(), chartObject);
}

} // namespace

CDesignList *CApplyTemplateFile::WholeBoxListOf(XChart *chart, int level)
{
    XPtr<XChBoxDesign> design;
    if (!chart || !chart->GetBoxDesign(level, &design) || !design)
        return nullptr;
    XPtr<XObj> list;
    if (!design->FindList(CDesignList::defaultListId, &list) || !list)
        return nullptr;
    CDataUnknown *data = list->AsDataUnknown();
    return data ? data->AsDesignList() : nullptr;
}

CApplyTemplateFile::CApplyTemplateFile(XProject *project)
    : m_project(project)
{}

CApplyTemplateFile::~CApplyTemplateFile()
{
    m_templateChart.Release();
    if (auto *own = dynamic_cast<XChProject *>(m_template.Get()))
        own->ClearHistory(true, true);
}

bool CApplyTemplateFile::LoadTemplate(const QString &path, bool messages)
{
    (void)messages;
    m_templateChart.Release();
    m_template.Release();
    m_templateType = eNoTemplate;
    auto *target = dynamic_cast<XChProject *>(m_project.Get());
    if (!target || path.isEmpty())
        return false;
    XIFHolder *holder = target->GetHolder();
    XChartApp *host = holder ? holder->getApp() : nullptr;
    const std::wstring wide = path.toStdWString();
    XProject *read = nullptr;
    // The template reader refuses a chart file that is no template.
    if (XOpenProjectFile(&read, host, wide.c_str(), 0, -1) != 0 || !read)
        return false;
    m_template.Attach(read);
    auto *own = dynamic_cast<XChProject *>(read);
    XVersion *version = own ? own->GetVersion() : nullptr;
    const int fileType = version ? version->GetFileType() : -1;
    // A box or branch template may hold no chart: it loads, and gives a chart no level looks.
    m_templateChart = FirstChartOf(read);
    if (!version || fileType <= 0 || fileType % 4 != 2) {
        m_templateChart.Release();
        if (own)
            own->ClearHistory(true, true);
        m_template.Release();
        return false;
    }
    m_templateType = version->GetTemplateType();
    return true;
}

int CApplyTemplateFile::GetTemplateType() const
{
    return m_template ? m_templateType : eNoTemplate;
}

long CApplyTemplateFile::PrepareCopying(XChart *chart)
{
    m_copied = 0;
    if (!m_template || !chart || !m_project || XGetProject(chart) != m_project.Get())
        return -2;
    return 0;
}

bool CApplyTemplateFile::CopyChartProperties(XChart *chart)
{
    return PrepareCopying(chart) == 0;
}

bool CApplyTemplateFile::ApplyToChart(XChart *chart)
{
    m_copiedTitles = 0;
    if (!m_subTitles)
        return copyLevelLooks(chart, m_parts);
    auto *project = dynamic_cast<XChProject *>(m_project.Get());
    if (!project || PrepareCopying(chart) != 0 || !m_templateChart)
        return false;
    // The looks and the titles are one step.
    CDoingScope step(project);
    const bool looks = m_parts == 0 || copyLevelLooks(chart, m_parts);
    m_copiedTitles = copySubTitles(chart);
    return looks;
}

bool CApplyTemplateFile::ApplyDesignStyleToChart(XChart *chart)
{
    return copyLevelLooks(chart, eBoxDesigns | eBranchFormats | eBoxLayouts);
}

bool CApplyTemplateFile::copyLevelLooks(XChart *chart, unsigned parts)
{
    m_copied = 0;
    if (parts == 0 || PrepareCopying(chart) != 0 || !m_templateChart)
        return false;
    auto *project = dynamic_cast<XChProject *>(m_project.Get());
    if (!project)
        return false;
    // One step: the user takes the whole template back with one undo.
    CDoingScope step(project);
    for (int level = -1; level <= applyTemplateLastLevel; ++level) {
        CDesignList *from = CApplyTemplateFile::WholeBoxListOf(m_templateChart.Get(), level);
        if (!from)
            continue;
        CDesignList *to = nullptr;
        for (unsigned part : {unsigned(eBoxDesigns), unsigned(eBranchFormats),
                              unsigned(eBoxLayouts)}) {
            if ((parts & part) == 0)
                continue;
            for (EXProperty kind : applyTemplateKindsOf(part)) {
                XPtr<CDesignItem> source;
                if (!from->FindItem(kind, &source))
                    continue;
                XPtr<XProperty> look = applyTemplateLookOf(source.Get(), kind);
                if (!look)
                    continue;
                if (!to)
                    to = CApplyTemplateFile::WholeBoxListOf(chart, level);
                // Through the field pairs: the look's layouts and fields become the chart's.
                if (m_assigner && to) {
                    CPropCopyCheck(static_cast<XObj *>(static_cast<XObject *>(to)), m_project.Get(),
                                   m_template.Get(), m_assigner)
                        .Adjust(*look);
                    if (look->GetMembers() == 0)
                        continue;
                }
                XPtr<CDesignItem> present;
                // A look the chart already shows is left alone: it is no change.
                if (to && to->FindItem(kind, &present)) {
                    XPtr<XProperty> shown = applyTemplateLookOf(present.Get(), kind);
                    if (shown && shown->GetMembers() == look->GetMembers() &&
                        shown->IsEqual(*look))
                        continue;
                }
                XPtr<CDesignItem> target;
                if (!to || !to->SetItem(&target, kind, look->GetMembers()) || !target)
                    continue;
                target->SetProp(look.Get());
                XPtr<XProperty> taken = applyTemplateLookOf(target.Get(), kind);
                if (taken && taken->IsEqual(*look))
                    ++m_copied;
            }
        }
    }
    // The chart is restyled from its new designs.
    if (m_copied > 0)
        applyTemplateRestyle(chart);
    return true;
}

} // namespace kvx
