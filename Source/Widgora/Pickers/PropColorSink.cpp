#include "Widgora/Pickers/PropColorSink.h"

#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "Widgora/PropInfo/FillEffectsRunner.h"
#include "Widgora/PropInfo/XPropAttr.h"
#include "Widgora/PropInfo/XPropCtgr.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Widgora/PropInfo/XPropSinks.h"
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

IXColorSink *CPropColorSink::colorSink() const
{
    return dynamic_cast<IXColorSink *>(Row(&m_info, m_target));
}

bool CPropColorSink::readCurrent(CBackground &background) const
{
    CXPropAttr *row = Row(&m_info, m_target);
    IXColorSink *sink = dynamic_cast<IXColorSink *>(row);
    if (!row || !sink || row->isDoubtful())
        return false;
    if (m_target == tgBoxFill) {
        sink->ExchangeFill(&background, false);
        return true;
    }
    background = CBackground();
    background.m_type = bkSimple;
    background.m_color = sink->GetColor();
    return true;
}

const CBackground *CPropColorSink::GetCurrentBkg()
{
    return readCurrent(m_current) ? &m_current : nullptr;
}

void CPropColorSink::OnColorSelected(std::uint32_t color)
{
    // The row's colour: a fill becomes a plain one of that colour (a gradient, texture or
    // picture gives way, in one step that Undo takes back; the fill keeps its picture object).
    if (IXColorSink *sink = colorSink())
        sink->SetColor(color);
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
    IXColorSink *sink = colorSink();
    if (m_target != tgBoxFill || !sink)
        return;
    CBackground background;
    if (!readCurrent(background))
        background = CBackground();
    const CBackground before = background;
    if (!background.m_picture)
        background.m_picture = m_pictures;
    // The selection's fill changes only when the sheet was accepted with another one.
    if (RunFillEffectsSheet(background, m_parent, 0, false) && !background.IsEqual(before))
        sink->ExchangeFill(&background, true);
}

void CPropColorSink::OnTransparentSelected()
{
    IXColorSink *sink = colorSink();
    if (m_target != tgBoxFill || !sink)
        return;
    sink->SetNoColor();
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
