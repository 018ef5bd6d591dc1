#include "Corvalin/Designs/DrawingDefaults.h"

#include "Corvalin/Designs/DesignFill.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/LineLabelStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XAction.h"

#include <climits>
#include <iterator>

namespace kvx {

namespace drawing_defaults_impl {

/// A thin line, in inches (one point).
constexpr double thinLineWidth = 0.013888888888888888;
/// The offset of a comment's shadow, in inches (two points).
constexpr double commentShadowOffset = 0.027777777777777776;
constexpr std::uint32_t commentBorderColor = 0x848484;
constexpr std::uint32_t shadowColor = 0xC0C0C0;
constexpr std::uint32_t whiteColor = 0xFFFFFF;
/// The connector code of auxiliary lines.
constexpr std::int32_t auxLineConnectorCode = 2;
constexpr int auxLineListId = -1;
/// The box a new picture drawing's picture starts in, in inches.
constexpr double pictureWidth = 0.2777777777777778;
constexpr double pictureHeight = 0.3472222222222222;
/// Alignment and word-wrap values of the starting text looks.
constexpr std::uint8_t centredText = 30;

void adjustDrawingStyle(int type, CDrawingStyle &style)
{
    style.m_kind = type;
    style.m_flag2 = type == CDrawing::typeLabel ? 1 : 0;
    style.m_members |= CDrawingStyle::mKind | CDrawingStyle::mFlag2;
}

void adjustBoxStyle(int type, CBoxStyle &style)
{
    const bool comment = type == CDrawing::typeComment;
    switch (type) {
    case CDrawing::typeFreeText:
    case CDrawing::typeLabel:
    case CDrawing::typeDate:
    case CDrawing::typePicture:
    case CDrawing::typeLineLabel:
    case CDrawing::typeComment:
        break;
    default:
        return;
    }
    style.m_shape = comment ? 100 : 1;
    style.m_outerFigure = 0;
    style.m_borderStyle = comment ? 1 : 0;
    style.m_borderColor = comment ? commentBorderColor : 0;
    style.m_borderPattern = lsSolid;
    style.m_background = CBackground();
    if (comment) {
        style.m_background.m_type = bkSimple;
        style.m_background.m_color = whiteColor;
    }
    style.m_members |= CBoxStyle::AllMembers;
}

void adjustTextStyle(int type, CTextStyle &style)
{
    if (type == CDrawing::typeComment) {
        style.SetFaceName(QStringLiteral("Verdana"));
        style.m_font.lfHeight = -8;
        style.m_alignment = 0;
        style.m_wordWrap = 1;
        style.m_members |= CTextStyle::mFaceName | CTextStyle::mHeight;
    } else if (type == CDrawing::typeLineLabel) {
        style.m_alignment = 0;
        style.m_wordWrap = 0;
    } else {
        style.m_alignment = centredText;
        style.m_wordWrap = 1;
    }
    style.m_members |= CTextStyle::mAlignment | CTextStyle::mWordWrap;
}

void adjustLineStyle(int type, CLineStyle &style)
{
    const bool auxLine = type == auxLineListId;
    style.m_pattern = auxLine ? lsDotted : lsSolid;
    style.m_direction = 0;
    style.m_color = 0;
    style.m_width = thinLineWidth;
    style.m_startArrow = CArrowSpec();
    style.m_endArrow = CArrowSpec();
    style.m_connectorCode = auxLine ? auxLineConnectorCode : 0;
    style.m_members |= CLineStyle::AllMembers;
}

/// A picture drawing starts at its natural size in a box of 20 by 25 points.
void adjustImage(int type, CZtImageStyle &style)
{
    if (type != CDrawing::typePicture)
        return;
    style.m_sizeMode = 0;
    style.m_rect = CDRect{0.0, 0.0, pictureWidth, pictureHeight};
    style.m_members |= CZtImageStyle::mSize;
}

void adjustShadow(int type, CShadowStyle &style)
{
    if (type != CDrawing::typeComment)
        return;
    style.m_style = 1;
    style.m_offsetX = commentShadowOffset;
    style.m_offsetY = commentShadowOffset;
    style.m_direction = 0;
    style.m_color = shadowColor;
    style.m_highlight = whiteColor;
    style.m_members |= CShadowStyle::AllMembers;
}

class CDrawingAdjuster final : public design_fill::IItemAdjuster
{
public:
    void Adjust(int type, XProperty &property) override
    {
        switch (property.GetPropId()) {
        case xpDrawingStyle:
            if (auto *style = dynamic_cast<CDrawingStyle *>(&property))
                adjustDrawingStyle(type, *style);
            break;
        case xpBoxStyle:
            if (auto *style = dynamic_cast<CBoxStyle *>(&property))
                adjustBoxStyle(type, *style);
            break;
        case xpTextStyle:
            if (auto *style = dynamic_cast<CTextStyle *>(&property))
                adjustTextStyle(type, *style);
            break;
        case xpLineStyle:
            if (auto *style = dynamic_cast<CLineStyle *>(&property))
                adjustLineStyle(type, *style);
            break;
        case xpBoxShadow:
            if (auto *style = dynamic_cast<CShadowStyle *>(&property))
                adjustShadow(type, *style);
            break;
        case xpImageStyle:
            if (auto *style = dynamic_cast<CZtImageStyle *>(&property))
                adjustImage(type, *style);
            break;
        case xpLineLabelStyle:
            if (auto *style = dynamic_cast<CLineLabelStyle *>(&property)) {
                style->m_labelMode = 0;
                style->m_labelText.clear();
                style->m_members |= CLineLabelStyle::AllMembers;
            }
            break;
        default:
            break;
        }
    }
};

} // namespace drawing_defaults_impl

CDrawingDefaults::CDrawingDefaults(CDataUnknown *holder)
    : CFilledDesignMap(holder, ciDrawing)
{}

int CDrawingDefaults::ListLimitFor(std::int32_t version)
{
    if (version >= fileVersion9)
        return INT_MAX;
    if (version >= fileVersion82)
        return 9;
    if (version >= fileVersion7)
        return 8;
    return 7;
}

bool CDrawingDefaults::fill()
{
    drawing_defaults_impl::CDrawingAdjuster adjuster;
    bool complete = true;
    for (int i = static_cast<int>(std::size(listIds)) - 1; i >= 0; --i) {
        const int *kinds = nullptr;
        const int count = XGetDrawingPropIds(&kinds, listIds[i]);
        complete = design_fill::FillList(*this, listIds[i], kinds, count, &adjuster) && complete;
    }
    return complete;
}

void CDrawingDefaults::WriteChildren(XAction &action)
{
    const int *named = action.GetVersion();
    const std::int32_t version = named ? *named : newestVersion;
    const int limit = ListLimitFor(version);
    for (int id : listIds) {
        XPtr<CDesignList> list;
        if (id < limit && FindList(id, &list))
            action.OnChild(static_cast<XObj *>(static_cast<XObject *>(list.Get())));
    }
}

} // namespace kvx
