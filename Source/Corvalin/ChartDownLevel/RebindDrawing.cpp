#include "Corvalin/ChartDownLevel/RebindDrawing.h"

#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XProject.h"

namespace ZTX {

namespace {

/// The lengths the answer 0 comes with: header height, title height, width, height.
constexpr std::size_t rebindValueCount = 4;
/// The members that tell a drawing's binding: both option words and the anchor.
constexpr std::int32_t rebindBindingMembers =
    kvx::CDrawingStyle::mOptions1 | kvx::CDrawingStyle::mOptions2 | kvx::CDrawingStyle::mAnchor;

} // namespace

ERebindDrawing::ERebindDrawing(kvx::XProject *project)
    : CSaveError(project, kind)
{}

ERebindDrawing::~ERebindDrawing() = default;

void ERebindDrawing::AddDrawing(kvx::XObj *drawing)
{
    if (drawing)
        m_drawings.emplace_back(drawing);
}

bool ERebindDrawing::IsBound(kvx::XObj *drawing)
{
    kvx::CDataUnknown *data = drawing ? drawing->AsDataUnknown() : nullptr;
    if (!data)
        return false;
    kvx::XPropAuto<kvx::CDrawingStyleProp> style(rebindBindingMembers);
    if (!data->GetProp(&style, false))
        return false;
    const bool bound = style.m_options1 != 0 || style.m_options2 != 0;
    return bound && style.m_anchorMode != kvx::drawingAnchoredToPosition;
}

bool ERebindDrawing::Solve(int answer, std::span<const double> values)
{
    kvx::XProject *project = Target();
    if (!project)
        return false;
    if (answer == -1) {
        DownLevelDelete(*project, m_drawings);
        m_drawings.clear();
        return true;
    }
    if (answer != 0 || values.size() < rebindValueCount)
        return false;
    std::vector<kvx::XPtr<kvx::XObj>> drawings;
    drawings.swap(m_drawings);
    for (const kvx::XPtr<kvx::XObj> &drawing : drawings)
        unbind(drawing.Get(), values);
    return true;
}

void ERebindDrawing::unbind(kvx::XObj *drawing, std::span<const double> values)
{
    kvx::CDataUnknown *data = drawing ? drawing->AsDataUnknown() : nullptr;
    if (!data)
        return;
    const double headerHeight = values[0];
    const double titleHeight = values[1];
    const double width = values[2];
    const double height = values[3];
    kvx::XPropAuto<kvx::CDrawingStyleProp> style(kvx::CDrawingStyle::AllMembers);
    if (!data->GetProp(&style, false))
        return;
    std::int32_t changed = 0;
    double across = 0.0;
    if (style.m_options1 == bindCentre)
        across = width / 2;
    else if (style.m_options1 == bindRight)
        across = width;
    if (style.m_options1 == bindCentre || style.m_options1 == bindRight) {
        style.m_rect.left += across;
        style.m_rect.right += across;
        changed |= kvx::CDrawingStyle::mOptions1 | kvx::CDrawingStyle::mLeft |
                   kvx::CDrawingStyle::mRight;
    }
    style.m_options1 = 0;
    double down = 0.0;
    bool vertical = true;
    switch (style.m_options2) {
    case bindTop:
        down = headerHeight + titleHeight;
        break;
    case bindMiddle:
        down = height / 2;
        break;
    case bindBottom:
        down = height;
        break;
    default:
        vertical = false;
        break;
    }
    if (vertical) {
        style.m_rect.top += down;
        style.m_rect.bottom += down;
        changed |= kvx::CDrawingStyle::mOptions2 | kvx::CDrawingStyle::mTop |
                   kvx::CDrawingStyle::mBottom;
    }
    style.m_options2 = 0;
    // Both bindings are cleared whatever they were; only what moved is set besides them.
    style.m_members = changed | kvx::CDrawingStyle::mOptions1 | kvx::CDrawingStyle::mOptions2;
    Target()->ExecuteCommand(
        kvx::XCommand(drawing, static_cast<kvx::XProperty *>(&style)));
}

} // namespace ZTX
