#include "Widgora/Pickers/PropColorSink.h"

#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "Widgora/PropInfo/FillEffectsRunner.h"
#include "Widgora/PropInfo/XPropAttr.h"
#include "Widgora/PropInfo/XPropCtgr.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Widgora/Texts/PickerTexts.h"

namespace kvx::nmZTUI::Popup {

CPropColorSink::CPropColorSink(CXPropInfo &info, ETarget target, QWidget *parent,
                               XPtr<kvxpu::IPUPicture> pictures)
    : m_info(info)
    , m_target(target)
    , m_parent(parent)
    , m_pictures(std::move(pictures))
{}

unsigned CPropColorSink::Flags(ETarget target)
{
    return target == tgBoxFill ? unsigned(fciDefault | fciCustom | fciFillEffects)
                               : unsigned(fciCustom);
}

CXPropAttr *CPropColorSink::Row(const CXPropInfo *info, ETarget target)
{
    if (!info)
        return nullptr;
    switch (target) {
    case tgBoxFill: return info->getBoxBackground();
    case tgBorderColor: return info->getBorderColor();
    case tgLineColor: return info->getLnColor();
    }
    return nullptr;
}

bool CPropColorSink::readCurrent(CBackground &background) const
{
    CXPropAttr *row = Row(&m_info, m_target);
    if (!row || row->isDoubtful() || !row->getPropCtgr())
        return false;
    XProperty *property = row->getPropCtgr()->getXProperty();
    if (m_target == tgLineColor) {
        auto *line = dynamic_cast<CLineStyleProp *>(property);
        if (!line || !(line->m_members & CLineStyle::mColor))
            return false;
        background = CBackground();
        background.m_type = bkSimple;
        background.m_color = line->m_color;
        return true;
    }
    auto *box = dynamic_cast<CBoxStyleProp *>(property);
    if (!box)
        return false;
    if (m_target == tgBoxFill) {
        if (!(box->m_members & CBoxStyle::mBackground))
            return false;
        background = box->m_background;
        return true;
    }
    if (!(box->m_members & CBoxStyle::mBorderColor))
        return false;
    background = CBackground();
    background.m_type = bkSimple;
    background.m_color = box->m_borderColor;
    return true;
}

const CBackground *CPropColorSink::GetCurrentBkg()
{
    return readCurrent(m_current) ? &m_current : nullptr;
}

bool CPropColorSink::apply(const CBackground &background)
{
    CXPropAttr *row = Row(&m_info, m_target);
    if (!row)
        return false;
    if (m_target == tgLineColor) {
        XPtr<CLineStyleProp> value(new CLineStyleProp);
        value->SetMembers(CLineStyle::mColor);
        value->m_color = background.m_color;
        return row->setValue(*value);
    }
    XPtr<CBoxStyleProp> value(new CBoxStyleProp);
    if (m_target == tgBoxFill) {
        value->SetMembers(CBoxStyle::mBackground);
        value->m_background = background;
    } else {
        value->SetMembers(CBoxStyle::mBorderColor);
        value->m_borderColor = background.m_color;
    }
    return row->setValue(*value);
}

void CPropColorSink::OnColorSelected(std::uint32_t color)
{
    CBackground background;
    // A fill keeps what it had beside its colour (a gradient's second colour, its flags).
    if (m_target != tgBoxFill || !readCurrent(background))
        background = CBackground();
    background.m_type = bkSimple;
    background.m_color = color;
    apply(background);
}

void CPropColorSink::OnSelectCustomColor()
{
    CBackground current;
    const std::uint32_t start = readCurrent(current) ? current.m_color : 0xFFFFFFu;
    if (const std::optional<std::uint32_t> chosen = CColorPicker::RunCustomColorDlg(start, m_parent))
        OnColorSelected(*chosen);
}

void CPropColorSink::OnSelectFillEffects()
{
    if (m_target != tgBoxFill)
        return;
    CBackground background;
    if (!readCurrent(background))
        background = CBackground();
    const CBackground before = background;
    if (!background.m_picture)
        background.m_picture = m_pictures;
    // The selection's fill changes only when the sheet was accepted with another one.
    if (RunFillEffectsSheet(background, m_parent, 0, false) &&
        !background.IsEqual(before))
        apply(background);
}

void CPropColorSink::OnTransparentSelected()
{
    if (m_target != tgBoxFill)
        return;
    CBackground none;
    none.SetType(bkTransparent);
    apply(none);
}

bool CPropColorSink::GetName(EFillColorInit entry, QString &text)
{
    switch (entry) {
    case fciDefault:
        text = nmPickerText::pickerString(m_target == tgBoxFill ? nmPickerText::kTransparent
                                                                : nmPickerText::kNoColor);
        return true;
    case fciCustom:
        text = nmPickerText::pickerString(m_target == tgBoxFill ? nmPickerText::kMoreFillColors
                                                                : nmPickerText::kMoreColors);
        return true;
    case fciFillEffects: text = nmPickerText::pickerString(nmPickerText::kFillEffects); return true;
    default: return false;
    }
}

} // namespace kvx::nmZTUI::Popup
