#include "Widgora/Pickers/BkgndPicker.h"

#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Widgora/PropInfo/FillEffectsRunner.h"
#include "Widgora/Texts/PickerTexts.h"

#include <QtGui/QPainter>

namespace kvx {

using namespace nmZTUI::Popup;

CMyBkgndPicker::CMyBkgndPicker(bool alignToBox, QWidget *parent)
    : CColorPicker(parent)
    , m_alignToBox(alignToBox)
{
    m_defaultText = nmPickerText::pickerString(nmPickerText::kTransparent);
    m_customText = nmPickerText::pickerString(nmPickerText::kMoreFillColors);
}

CMyBkgndPicker::~CMyBkgndPicker() = default;

void CMyBkgndPicker::SetColor(std::uint32_t color)
{
    m_background.m_type = bkSimple;
    m_background.m_flags = 0;
    m_background.m_color = color;
    repaint();
}

void CMyBkgndPicker::commit()
{
    setActive(false);
    emit pickerClose(0, controlId());
    emit selEndOk(0, controlId());
}

void CMyBkgndPicker::OnColorSelected(std::uint32_t color)
{
    m_background.m_type = bkSimple;
    m_background.m_color = color;
    commit();
    update();
}

void CMyBkgndPicker::OnTransparentSelected()
{
    m_background.m_type = bkTransparent;
    m_background.m_flags = 0;
    m_background.m_color = noColor;
    commit();
    repaint();
}

void CMyBkgndPicker::OnSelectFillEffects()
{
    setActive(false);
    if (RunFillEffectsSheet(m_background, this, m_showFlags, m_alignToBox))
        commit();
    repaint();
}

bool CMyBkgndPicker::GetName(EFillColorInit entry, QString &text)
{
    if (entry == fciFillEffects) {
        text = nmPickerText::pickerString(nmPickerText::kFillEffects);
        return true;
    }
    return CColorPicker::GetName(entry, text);
}

void CMyBkgndPicker::OnColorPopupCancelled()
{
    setActive(false);
    emit pickerClose(0, controlId());
    emit selEndCancel(0, controlId());
}

unsigned CMyBkgndPicker::PopupFlags() const
{
    return CColorPicker::PopupFlags() | (m_noFillEffect ? 0u : unsigned(fciFillEffects));
}

void CMyBkgndPicker::drawBkgnd(QPainter &painter, const QRect &rect)
{
    if (!isEnabled()) {
        painter.fillRect(rect, palette().color(QPalette::Button));
        return;
    }
    if (m_background.m_type == bkTransparent)
        painter.fillRect(rect, m_noTransparent ? QColor(Qt::white) : palette().color(QPalette::Button));
    painter.save();
    painter.setClipRect(rect);
    {
        zt::gfx::QtCanvas canvas(painter);
        zt::gfx::GdiDc dc(canvas);
        const zt::platform::Rect face{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
        CZTBoxStyle::DrawBackground(dc, m_background, face, face, nullptr);
    }
    painter.restore();
}

void CMyBkgndPicker::drawWindowText(QPainter &painter, const QRect &rect)
{
    if (m_background.m_type != bkTransparent || m_noTransparent)
        return;
    drawCentredText(painter, rect, nmPickerText::pickerString(nmPickerText::kTransparent),
                    palette().color(QPalette::ButtonText));
}

void DDX_BkgndPicker(bool save, CMyBkgndPicker &picker, CBackground &value)
{
    if (save)
        value = picker.getBoxBkgnd();
    else
        picker.setBoxBkgnd(value);
}

} // namespace kvx
