#include "Corvalin/Templates/BranchTemplateBuilder.h"

#include "Corvalin/Position/PositionLevel.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Templates/StarterChartBuilder.h"
#include "Corvalin/Templates/TemplateProject.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChEasyDesign.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <QByteArray>

#include <cstdlib>

namespace kvx {

namespace {

/// The easy design of `key` in `project`, made for `propertyId` when missing.
XPtr<XObj> branchTemplateEasyDesign(CProject &project, int propertyId, int key)
{
    XPtr<XChEasyDesign> design;
    if (project.GetEasyDesign(key, &design) && design)
        return XPtr<XObj>(static_cast<XObj *>(design.Get()));
    XPtr<CDataUnknown> made;
    if (project.Creation().NewEasyDesign(&made, propertyId, key) == -1 || !made)
        return {};
    return XPtr<XObj>(static_cast<XObj *>(made.Get()));
}

/// Reads every value of `holder`'s kind from `position` and puts it onto the easy design.
template <class Holder>
void branchTemplateStore(CProject &project, XChPosition *position, int key, Holder &holder)
{
    if (CDataUnknown *data = position->AsDataUnknown())
        data->GetProp(&holder, false);
    XPtr<XObj> design = branchTemplateEasyDesign(project, holder.GetPropId(), key);
    if (design)
        templates::ExecuteProperty(&project, design.Get(), &holder);
}

void branchTemplateSetting(CProject &project, int index, std::int32_t value)
{
    XVariant setting;
    setting.SetInt(value);
    project.Parameters().SetParamValue(CBranchTemplateBuilder::chartStyleSetting, index, setting);
}

} // namespace

CBranchTemplateBuilder::CBranchTemplateBuilder(XChartApp *host)
    : m_project(templates::NewTemplateProject(host, 2))
    , m_chartStyle(0)
{}

CBranchTemplateBuilder::~CBranchTemplateBuilder() = default;

int CBranchTemplateBuilder::Build(XPtr<XProject> *out, XChPosition *subject)
{
    CProject *project = ProjectObject(m_project.Get());
    if (!out || !project) {
        if (out)
            out->Release();
        return -3;
    }
    project->BeginBatch();
    if (templates::IsChartBox(subject)) {
        subject->GetParent(&m_root);
        m_baseLevel = PositionLevel(subject);
    } else {
        m_root = XPtr<XChPosition>(subject);
        m_baseLevel = 1;
    }
    if (m_root)
        templates::ForEachPositionBelow(m_root.Get(),
                                        [this](XChPosition *box) { copyBranch(box); });
    project->EndBatch();
    makePreview();
    *out = m_project;
    m_project.Release();
    return 0;
}

void CBranchTemplateBuilder::copyBranch(XChPosition *position)
{
    if (position == m_root.Get()) {
        XPtr<XChPosition> top(position);
        if (position->GetKind() == 6) {
            XPtr<XChPosition> parent;
            if (position->GetParent(&parent) && parent)
                top = parent;
        }
        recordChartStyle(position);
        copyLevel(top.Get(), -1);
    } else if (templates::IsChartBox(position) && !templates::IsIntermediate(position)) {
        const int level = position->GetKind() == 3 ? 0 : PositionLevel(position) - m_baseLevel + 1;
        copyLevel(position, level);
    }
}

void CBranchTemplateBuilder::copyLevel(XChPosition *position, int level)
{
    CProject *project = ProjectObject(m_project.Get());
    if (!project || level >= levelCount || m_done[level] == 1)
        return;
    m_done[level] = 1;
    {
        XPropAuto<CLineStyleProp> line(0);
        branchTemplateStore(*project, position, KeyOf(xpLineStyle, level), line);
    }
    {
        XPropAuto<CLineShadowProp> shadow(0);
        branchTemplateStore(*project, position, KeyOf(xpLineShadow, level), shadow);
    }
    {
        XPropAuto<CBranchLayoutProp> layout(0);
        if (CDataUnknown *data = position->AsDataUnknown())
            data->GetProp(&layout, false);
        // The template records how a branch hangs, never where one box was moved to.
        layout.m_displacement = CBranchPoint();
        XPtr<XObj> design =
            branchTemplateEasyDesign(*project, xpBranchLayout, KeyOf(xpBranchLayout, level));
        if (design)
            templates::ExecuteProperty(project, design.Get(), &layout);
    }
    {
        XPropAuto<CSpacingStyleProp> spacing(0);
        branchTemplateStore(*project, position, KeyOf(xpSpacingStyle, level), spacing);
    }
    if (level == -1) {
        // The top's values stand in for the assistants and the first level until a box of
        // those levels is met.
        copyLevel(position, 0);
        m_done[0] = 0;
        copyLevel(position, 1);
        m_done[1] = 0;
    }
}

void CBranchTemplateBuilder::recordChartStyle(XChPosition *position)
{
    CProject *project = ProjectObject(m_project.Get());
    XPtr<XChSubChart> subChart = templates::SubChartOf(position);
    XPtr<XChart> chart = templates::ChartOf(subChart.Get());
    if (!project || !chart || !chart->AsDataUnknown())
        return;
    chart->AsDataUnknown()->GetProp(&m_chartStyle, false);
    branchTemplateSetting(*project, 0, m_chartStyle.m_orientation);
    branchTemplateSetting(*project, 1, m_chartStyle.m_boxAlignment);
    branchTemplateSetting(*project, 2, m_chartStyle.m_arrowStyle);
    branchTemplateSetting(*project, 3, std::int32_t(m_chartStyle.m_arrowFillColor));
    branchTemplateSetting(*project, 4, std::int32_t(m_chartStyle.m_arrowBorderColor));
}

void CBranchTemplateBuilder::makePreview()
{
    CProject *project = ProjectObject(m_project.Get());
    if (!project)
        return;
    void *buffer = nullptr;
    long length = 0;
    int width = 0;
    int height = 0;
    const int kind = templates::StarterChartBuilder(m_project.Get())
                         .MakePreview(&buffer, length, width, height, false);
    CPreviewPicture &preview = project->FileInfo().PreviewPicture();
    if (kind != 0 && buffer && length > 0) {
        XPtr<CPreviewImage> image;
        image.Assign(new CPreviewImage(
            kind, QByteArray(static_cast<const char *>(buffer), qsizetype(length))));
        preview.picture = XPtr<XObj>(static_cast<XObj *>(image.Get()));
        preview.width = width;
        preview.height = height;
    } else {
        preview.Clear();
    }
    std::free(buffer);
}

} // namespace kvx
