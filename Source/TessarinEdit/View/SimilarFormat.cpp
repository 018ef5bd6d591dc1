#include "TessarinEdit/View/SimilarFormat.h"

#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Boxes/ZTBox.h"

namespace kvx {

namespace {

// The members each comparison looks at.
constexpr std::int32_t similarBoxMask = 63;
constexpr std::int32_t similarShadowMask = 63;
constexpr std::int32_t similarLineMask = 127;
constexpr std::int32_t similarTextMask = 1023;
constexpr std::int32_t similarImageMask = 510;
constexpr std::int32_t similarLayoutMask = CPosLayout::mHidden | CPosLayout::mMultiRecord;

template <class Style> Style similarMasked(const Style &style, std::int32_t mask)
{
    Style out(style);
    out.m_members &= mask;
    return out;
}

template <class Style> bool similarEqual(const Style &a, const Style &b, std::int32_t mask)
{
    return similarMasked(a, mask).EqualMembers(similarMasked(b, mask));
}

CLineStyle similarLineOf(CZTBox *box)
{
    CLineStyle line(CLineStyle::AllMembers);
    if (!box->GetLineStyle(line))
        line.m_members = 0;
    return line;
}

CPosLayout similarLayoutOf(CZTBox *box)
{
    XPropAuto<CPosLayoutProp> layout(CPosLayout::AllMembers);
    XChPosition *position = box->GetRecord();
    CDataUnknown *object = position ? position->AsDataUnknown() : nullptr;
    IElementHost *chart = box->GetChart();
    if (!object || !object->GetProp(&layout, chart && chart->Flags().IsCondFormInUse()))
        layout.m_members = 0;
    return CPosLayout(layout);
}

/// What one element of a box's content is, for the comparison.
enum ESimilarKind : int { skOther = 0, skLabel = 1, skField = 2 };

ESimilarKind similarKindOf(CZTBoxElement *element, CZTLabel *&label, CZTField *&field)
{
    field = dynamic_cast<CZTField *>(element);
    label = dynamic_cast<CZTLabel *>(element);
    return field ? skField : label ? skLabel : skOther;
}

} // namespace

struct CZTSimilarFormat::SLooks
{
    int kind = skOther;
    int type = 0;
    long fieldId = -1;
    bool picture = false;
    CTextStyle text{0};
    CShadowStyle textShadow{0};
    CZtImageStyle image{0};
    CShadowStyle imageShadow{0};

    /// The looks of one element of a box's content.
    explicit SLooks(CZTBoxElement *element)
        : type(element ? element->GetType() : 0)
    {
        CZTLabel *label = nullptr;
        CZTField *field = nullptr;
        kind = element ? similarKindOf(element, label, field) : skOther;
        if (field)
            fieldId = field->GetID();
        if (!label)
            return;
        picture = label->IsPicture();
        if (picture && field) {
            CZtImageStyle style(CZtImageStyle::AllMembers);
            field->GetImageStyle(style);
            image = style;
            CShadowStyle shadow(CShadowStyle::AllMembers);
            field->GetImageShadow(shadow);
            imageShadow = shadow;
        } else if (!picture) {
            CTextStyle style(CTextStyle::AllMembers);
            label->GetTextStyle(style);
            text = style;
            CShadowStyle shadow(CShadowStyle::AllMembers);
            label->GetTextShadow(shadow);
            textShadow = shadow;
        }
    }

    /// Whether `other` (the same element of another box) looks the same.
    bool Matches(const SLooks &other) const
    {
        if (kind != other.kind || type != other.type || fieldId != other.fieldId ||
            picture != other.picture)
            return false;
        if (picture)
            return similarEqual(image, other.image, similarImageMask) &&
                   similarEqual(imageShadow, other.imageShadow, similarShadowMask);
        return similarEqual(text, other.text, similarTextMask) &&
               similarEqual(textShadow, other.textShadow, similarShadowMask);
    }
};

CZTSimilarFormat::CZTSimilarFormat(CZTBox *model)
    : m_model(model && model->GetRecord() ? model : nullptr)
{
    if (!m_model)
        return;
    const CZTBoxStyle &drawn = m_model->PaintStyle();
    m_box = drawn.BoxStyle();
    m_shadow = *CZTBoxStyle::BoxShadow(&drawn);
    m_line = similarLineOf(m_model);
    m_layout = similarLayoutOf(m_model);
    if (CZTBoxLayoutInfo *info = m_model->GetBoxLayoutInfo())
        for (CZTBoxElement *element : info->GetElementList())
            m_content.emplace_back(element);
}

CZTSimilarFormat::~CZTSimilarFormat() = default;

bool CZTSimilarFormat::IsSimilar(CZTBox *box) const
{
    if (!m_model || !box || !box->GetRecord())
        return false;
    if (box == m_model)
        return true;
    // The cheapest reads first; the first difference ends the test.
    const CZTBoxStyle &drawn = box->PaintStyle();
    if (!similarEqual(m_box, drawn.BoxStyle(), similarBoxMask) ||
        !similarEqual(m_shadow, *CZTBoxStyle::BoxShadow(&drawn), similarShadowMask))
        return false;
    if (!similarEqual(m_line, similarLineOf(box), similarLineMask) ||
        !similarEqual(m_layout, similarLayoutOf(box), similarLayoutMask))
        return false;
    CZTBoxLayoutInfo *info = box->GetBoxLayoutInfo();
    if (!info)
        return m_content.empty();
    CZTBoxElementList &elements = info->GetElementList();
    if (int(elements.GetCount()) != int(m_content.size()))
        return false;
    std::size_t at = 0;
    for (CZTBoxElement *element : elements)
        if (!m_content[at++].Matches(SLooks(element)))
            return false;
    return true;
}

} // namespace kvx
