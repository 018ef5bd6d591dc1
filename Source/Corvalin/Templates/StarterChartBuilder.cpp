#include "Corvalin/Templates/StarterChartBuilder.h"

#include "Corvalin/Boundary/ItemProperty.h"
#include "Corvalin/Boundary/ModelUtilities.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/StarterChart.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Corvalin/Project/TemplatePreview.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Templates/BranchTemplateBuilder.h"
#include "Corvalin/Templates/TemplateProject.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChEasyDesign.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVersion.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace kvx::templates {

namespace {

/// The sample tree's box sizes (width, height) by level: -1 (the root), 1, 2, 3, 4.
struct StarterSize
{
    double width;
    double height;
};

StarterSize starterSizeOf(int level)
{
    switch (level) {
    case 1:
        return {0.9, 0.7};
    case 2:
        return {0.7, 0.5};
    case 3:
        return {0.5, 0.5};
    default:
        return {0.3, 0.3};
    }
}

XProject *starterProjectOfObject(XObj *object)
{
    return object ? XGetProject(object) : nullptr;
}

/// The box's look of the sample tree and of the starter sub-chart: a rectangle filled with
/// `fill`, with the border `border`, and no shadow.
void starterApplyLook(XProject *project, XObj *target, std::uint32_t fill, int border)
{
    XPropAuto<CBoxStyleProp> look(0x3F);
    look.m_shape = bsRectangle;
    look.m_background.m_type = bkSimple;
    look.m_background.m_color = fill;
    look.m_borderStyle = border;
    look.m_borderColor = 0;
    look.m_borderPattern = lsSolid;
    look.m_outerFigure = 0;
    ExecuteProperty(project, target, &look);
    XPropAuto<CBoxShadowProp> shadow(CShadowStyle::mStyle);
    shadow.m_style = 0;
    ExecuteProperty(project, target, &shadow);
}

} // namespace

StarterChartBuilder::StarterChartBuilder(XProject *templateProject)
    : m_template(templateProject)
{}

StarterChartBuilder::~StarterChartBuilder() = default;

void StarterChartBuilder::BuildStarterChart(XProject *project, XPtr<XChSubChart> *out)
{
    if (!out)
        return;
    out->Release();
    CProject *target = ProjectObject(project);
    if (!target)
        return;
    XPtr<XChScenario> scenario;
    if (target->Creation().NewScenarioWithChart(&scenario) == -1 || !scenario)
        return;
    XPtr<XIterator> charts;
    scenario->GetCharts(&charts);
    XPtr<XObj> first;
    if (!charts || !charts->Next(first) || !first)
        return;
    XPtr<XChart> chart(first.Get());
    XPtr<XChSubChart> subChart;
    if (!chart || !chart->GetChartSubChart(&subChart) || !subChart)
        return;
    XPtr<XChPosition> root = RootOf(subChart.Get());
    for (int id : {xpBranchLayout, xpSpacingStyle, xpLineStyle, xpLineShadow})
        ApplyLevelProperty(chart.Get(), id, root.Get());

    XPropAuto<CChartStyleProp> chartStyle(0);
    std::int32_t value = 0;
    if (GetIntSetting(m_template.Get(), CBranchTemplateBuilder::chartStyleSetting, 0, value, 0)) {
        chartStyle.m_orientation = value;
        chartStyle.m_members |= CChartStyle::mOrientation;
    }
    if (GetIntSetting(m_template.Get(), CBranchTemplateBuilder::chartStyleSetting, 1, value, 0)) {
        chartStyle.m_boxAlignment = value;
        chartStyle.m_members |= CChartStyle::mBoxAlignment;
    }
    if (GetIntSetting(m_template.Get(), CBranchTemplateBuilder::chartStyleSetting, 2, value, 0)) {
        chartStyle.m_arrowStyle = value;
        chartStyle.m_members |= CChartStyle::mArrowStyle;
    }
    const std::int32_t none = std::int32_t(noColor);
    std::int32_t fillColor = none;
    std::int32_t borderColor = none;
    if (GetIntSetting(m_template.Get(), CBranchTemplateBuilder::chartStyleSetting, 3, fillColor,
                      none))
        chartStyle.m_members |= CChartStyle::mArrowColors;
    if (GetIntSetting(m_template.Get(), CBranchTemplateBuilder::chartStyleSetting, 4, borderColor,
                      none))
        chartStyle.m_members |= CChartStyle::mArrowColors;
    chartStyle.m_arrowFillColor = std::uint32_t(fillColor);
    chartStyle.m_arrowBorderColor = std::uint32_t(borderColor);
    chartStyle.m_useBoxColors = fillColor == none && borderColor == none ? 1 : 0;
    if (chartStyle.m_members != 0)
        ExecuteProperty(project, static_cast<XObj *>(chart.Get()), &chartStyle);

    XIFHolder *holder = target->GetHolder();
    XBacking *backing = holder ? holder->getBacking() : nullptr;
    starterApplyLook(project, static_cast<XObj *>(subChart.Get()),
                     backing ? backing->GetTemplatesBkColor() : 0xFFFFFF, brNone);
    if (root)
        AddStarterBoxes(root.Get(), -1, false);
    *out = subChart;
}

void StarterChartBuilder::ApplyLevelProperty(XChart *chart, int propertyId, XChPosition *root)
{
    CProject *source = ProjectObject(m_template.Get());
    if (!chart || !source)
        return;
    XProject *project = starterProjectOfObject(static_cast<XObj *>(chart));
    int lowest = 16;
    int highest = -2;
    XPtr<XIterator> designs;
    source->GetEasyDesigns(&designs);
    XPtr<XObj> item;
    while (designs && designs->Next(item)) {
        auto *design = dynamic_cast<XChEasyDesign *>(item.Get());
        if (!design)
            continue;
        const std::uint32_t key = std::uint32_t(design->GetId());
        if (std::int16_t(key >> 16) != propertyId)
            continue;
        const int level = std::int16_t(key & 0xFFFF);
        lowest = std::min(lowest, level);
        highest = std::max(highest, level);
    }
    for (int level = -1; level < highest; ++level) {
        XPtr<XChEasyDesign> stored;
        const int key = CBranchTemplateBuilder::KeyOf(propertyId, std::max(level, lowest));
        if (!source->GetEasyDesign(key, &stored) || !stored)
            continue;
        XPtr<XProperty> look;
        if (!MakeItemProperty(static_cast<XObj *>(stored.Get()), &look) || !look)
            continue;
        XPtr<XChBoxDesign> design;
        auto *levelDesign =
            chart->GetBoxDesign(level, &design) && design ? CBoxDesign::Of(design.Get()) : nullptr;
        XPtr<CDesignList> list = levelDesign ? levelDesign->EnsureList(-1) : nullptr;
        XPtr<CDesignItem> target = list ? list->EnsureItem(EXProperty(propertyId)) : nullptr;
        if (target)
            ExecuteProperty(project, static_cast<XObject *>(target.Get()), look.Get());
        if (level == -1 && root)
            ExecuteProperty(project, static_cast<XObj *>(root), look.Get());
    }
}

void StarterChartBuilder::AddStarterBoxes(XChPosition *position, int level, bool leaf)
{
    if (!position)
        return;
    XProject *project = starterProjectOfObject(static_cast<XObj *>(position));
    XPropAuto<CPosLayoutProp> layout(0);
    static_cast<CPosLayout &>(layout) = CPosLayout::DesignDefault();
    layout.m_members = 0x3E3F8 & CPosLayout::AllMembers;
    layout.m_options = 0;
    const StarterSize size = starterSizeOf(level);
    layout.m_boxSize.cx = size.width;
    layout.m_boxSize.cy = size.height;
    ExecuteProperty(project, static_cast<XObj *>(position), &layout);
    starterApplyLook(project, static_cast<XObj *>(position), 0xFFFFFF, brSingle);
    if (leaf)
        return;
    XPtr<XChPosition> child;
    if (level == -1) {
        if (!AddChildBox(position, &child))
            return;
        AddStarterBoxes(child.Get(), 1, false);
        if (child->GetKind() == 2 && AddChildBox(position, &child))
            AddStarterBoxes(child.Get(), 1, true);
        return;
    }
    if (level < 1 || level > 3)
        return;
    if (!AddChildBox(position, &child))
        return;
    AddStarterBoxes(child.Get(), level + 1, false);
    const bool coManaged = child->GetKind() == 2;
    for (int further = 0; further < 5 - 2 * level; ++further) {
        if (!AddChildBox(position, &child))
            return;
        AddStarterBoxes(child.Get(), level + 1, coManaged);
    }
}

int StarterChartBuilder::MakePreview(void **buffer, long &length, int &width, int &height,
                                     bool sizeOnly)
{
    CProject *source = ProjectObject(m_template.Get());
    XIFHolder *holder = source ? source->GetHolder() : nullptr;
    XBacking *backing = holder ? holder->getBacking() : nullptr;
    if (!buffer || !backing)
        return 0;
    XProject *made = nullptr;
    XCreateProject(&made, holder->getApp(), false, nullptr);
    XPtr<XProject> temporary;
    temporary.Attach(made);
    CProject *preview = ProjectObject(temporary.Get());
    if (!preview)
        return 0;
    XPtr<XChSubChart> subChart;
    preview->BeginBatch();
    preview->Clear();
    BuildStarterChart(preview, &subChart);
    preview->EndBatch();
    if (!subChart)
        return 0;
    preview->VersionInfo().FileTypeWord() = source->VersionInfo().FileTypeWord();
    QString text;
    source->GetVersion()->GetVersionText1(text);
    preview->GetVersion()->SetVersionText1(text);
    text.clear();
    source->GetVersion()->GetVersionText2(text);
    preview->GetVersion()->SetVersionText2(text);
    void *room = nullptr;
    if (sizeOnly) {
        *buffer = nullptr;
        length = 0;
        room = static_cast<void *>(buffer);
    } else {
        if (!*buffer) {
            if (width < 1)
                width = defaultPreviewSide;
            if (height < 1)
                height = defaultPreviewSide;
            // One byte per pixel, rows padded to four bytes, after the file and information
            // headers and a 256-colour table.
            length = std::max(long((width + 3) & ~3) * height + 1078, leastPreviewLength);
            *buffer = std::malloc(std::size_t(length));
            if (!*buffer)
                return 0;
        }
        room = *buffer;
    }
    return backing->GetPreview(room, length, width, height, static_cast<XObj *>(subChart.Get()));
}

} // namespace kvx::templates

namespace kvx {

namespace {

/// What a project made from a branch template asks for its first chart.
class CInstalledStarterChart final : public IStarterChartBuilder
{
public:
    int BuildStarterChart(XProject *project, XProject *templateProject,
                          XPtr<XChSubChart> *out) override
    {
        templates::StarterChartBuilder(templateProject).BuildStarterChart(project, out);
        return out && *out ? 0 : -2;
    }
};

CInstalledStarterChart g_installedStarterChart;
const IStarterChartBuilder *const g_starterChartBefore =
    InstallStarterChartBuilder(&g_installedStarterChart);

/// The preview a branch template's file information shows: its starter chart drawn by the
/// host into the caller's buffer, or, when only the size is asked (`sizeOnly`), into a new
/// buffer whose address `buffer` receives.
int starterChartTemplatePreview(XProject *project, void *buffer, long &length, int &width,
                                int &height, bool sizeOnly)
{
    templates::StarterChartBuilder builder(project);
    if (sizeOnly)
        return builder.MakePreview(static_cast<void **>(buffer), length, width, height, true);
    void *room = buffer;
    return builder.MakePreview(&room, length, width, height, false);
}

const kvxutils::BuildTemplatePreviewFn g_templatePreviewBefore =
    kvxutils::InstallBuildTemplatePreview(&starterChartTemplatePreview);

} // namespace

} // namespace kvx
