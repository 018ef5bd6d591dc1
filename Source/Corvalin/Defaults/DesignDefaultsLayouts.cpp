// The design defaults of the layout, picture and value-format kinds: the kinds the project's
// default formats fill, position layouts, version-5 and version-6 layout items, picture
// sources and picture placements.

#include "Corvalin/BoxLayouts/BoxLayoutVersions.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Defaults/DesignDefaultFills_p.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/DesignItemStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx::design_default_fills {

namespace design_defaults_layouts {

constexpr double pointInches = 1.0 / 72.0;

/// The project's default object of a cached class; null for none.
CDataUnknown *defaultObject(CProjectServices *project, int classId)
{
    CDataCacher *cache = project ? project->Factory().GetCache() : nullptr;
    return cache ? cache->DefaultOf(classId) : nullptr;
}

int defaultFormatClass(EXProperty kind)
{
    switch (kind) {
    case xpSubChartStyle:
        return fciSubChartFmt;
    case xpAmountStyle:
        return fciAmountFmt;
    case xpMoneyStyle:
        return fciMoneyFmt;
    default:
        return 0;
    }
}

} // namespace design_defaults_layouts

void FillFromDefaultFormat(CProjectServices *project, XProperty &property)
{
    const std::int32_t all = property.GetAllMembers();
    property.SetMembers(all);
    CDataUnknown *format = design_defaults_layouts::defaultObject(
        project, design_defaults_layouts::defaultFormatClass(property.GetPropId()));
    if (format) {
        XVariant carrier;
        carrier.SetObject(&property);
        format->GetValue(carrier);
    }
    property.SetMembers(all);
}

void FillPosLayout(CProjectServices *, CPosLayout &style)
{
    style.m_posKind = 4;
    // Auto width and auto height, every other option clear.
    style.m_options = poAutoWidth | poAutoHeight;
    style.m_boxSize = CDSize{0.625, 0.125};
    style.m_maxWidth = 0.625;
    style.m_offset = CDPoint{};
    style.m_members |= 0x3E7FB;
}

void FillLSItem(CProjectServices *project, CLSItemStyle &style)
{
    style.m_options = 0x121E;
    style.m_setting = 1;
    style.m_size = CDSize{};
    XPtr<kvxpu::IPUPicture> picture;
    if (project)
        project->Pictures().GetPicture0(&picture);
    style.m_data.SetObject(picture.Get());
    style.m_members |= CLSItemStyle::AllMembers;
}

void FillL5Pos(CProjectServices *project, CL5PosStyle &style)
{
    style.m_members = CL5PosStyle::mLayout;
    style.m_layout.Assign(design_defaults_layouts::defaultObject(project, ciBoxLayout5));
}

void FillPictureImage(CProjectServices *, CPictureImage &style)
{
    style.m_sourceKind = 0;
    style.m_dataFormat = 0;
    style.m_data.Clear();
    style.m_sourceText.SetText(QString());
    style.m_members |= CPictureImage::mSource;
}

void FillL6BoxLayout(CProjectServices *, CL6BoxLayoutStyle &style)
{
    style.m_members = CL6BoxLayoutStyle::AllMembers;
    const double margin = 2 * design_defaults_layouts::pointInches;
    style.m_margins = CL6Margins{margin, margin, margin, margin};
    style.m_firstExtraRows = 0;
    style.m_secondExtraRows = 0;
    style.m_rowCount = 1;
    style.m_columnCount = 1;
    style.m_sizeCount = 2;
    style.m_sizes.SetNumbers(0, nullptr);
    style.m_recordColumns = 1;
}

void FillL6Item(CProjectServices *project, CL6ItemStyle &style)
{
    style.m_members = CL6ItemStyle::AllMembers;
    style.m_options = 0;
    style.m_picture.Release();
    if (project)
        project->Pictures().GetPicture0(&style.m_picture);
    style.m_hotSpot.Release();
    style.m_criteria.Release();
}

void FillL6Pos(CProjectServices *project, CL6PosStyle &style)
{
    style.m_members = 0;
    style.m_boxLayout.Release();
    style.m_secondBoxLayout.Release();
    // Without host conversion or layout roots the first layout stays empty; both members are
    // defined all the same.
    if (project)
        style.m_boxLayout = box_layout_versions::DefaultVersion6Layout(project->Factory());
    style.m_members = CL6PosStyle::AllMembers;
}

void FillPicture(CProjectServices *, CPictureStyle &style)
{
    style.m_picture &=
        ~(CPictureStyle::bitStretched | CPictureStyle::bitScaleMode | CPictureStyle::alignmentMask);
    style.m_picture |= 30;
    style.m_sizeX = 20 * design_defaults_layouts::pointInches;
    style.m_sizeY = 25 * design_defaults_layouts::pointInches;
    style.m_members |= CPictureStyle::mStretched | CPictureStyle::mScaleMode |
                       CPictureStyle::mAlignment | CPictureStyle::mSize;
}

} // namespace kvx::design_default_fills
