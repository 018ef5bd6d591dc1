#include "Corvalin/Designs/SubChartDesign.h"

#include "Corvalin/Designs/DesignFill.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"

namespace kvx {

namespace sub_chart_design_impl {

constexpr int ownList = -1;
constexpr int titleFontHeight = -14;

/// The title types whose titles start without a width of their own.
bool startsWithoutWidth(int titleType)
{
    return titleType == 0 || titleType == 2 || titleType == 5;
}

class CSubChartAdjuster final : public design_fill::IItemAdjuster
{
public:
    void Adjust(int listId, XProperty &property) override
    {
        const EXProperty kind = property.GetPropId();
        if (listId == ownList && kind == xpBoxStyle) {
            if (auto *box = dynamic_cast<CBoxStyle *>(&property)) {
                box->m_shape = 1;
                box->m_borderStyle = 0;
                box->m_members |= CBoxStyle::mShape | CBoxStyle::mBorderStyle;
                // The sub-chart's shape is its own: no design change reaches it.
                property.SetApplicableMembers(property.GetApplicableMembers() &
                                              ~CBoxStyle::mShape);
            }
        } else if (listId != ownList && kind == xpTextStyle) {
            if (auto *text = dynamic_cast<CTextStyle *>(&property)) {
                text->SetFaceName(QStringLiteral("Calibri"));
                text->m_font.lfHeight = titleFontHeight;
                text->m_wordWrap = 1;
                text->m_members |=
                    CTextStyle::mFaceName | CTextStyle::mHeight | CTextStyle::mWordWrap;
            }
        } else if (kind == xpSubTitleStyle && startsWithoutWidth(listId)) {
            if (auto *title = dynamic_cast<CSubTitleStyle *>(&property)) {
                title->m_width = 0.0;
                title->m_members |= CSubTitleStyle::mWidth;
                property.SetApplicableMembers(property.GetApplicableMembers() &
                                              ~CSubTitleStyle::mWidth);
            }
        }
    }
};

} // namespace sub_chart_design_impl

CSubChartDesign::CSubChartDesign(CDataUnknown *holder)
    : CFilledDesignMap(holder, ciSubChart)
{}

bool CSubChartDesign::fill()
{
    sub_chart_design_impl::CSubChartAdjuster adjuster;
    bool complete = true;
    for (int list = sub_chart_design_impl::ownList; list <= lastTitleList; ++list) {
        const int *kinds = nullptr;
        const int count = XGetSubChartPropIds(&kinds, list);
        complete = design_fill::FillList(*this, list, kinds, count, &adjuster) && complete;
    }
    return complete;
}

} // namespace kvx
