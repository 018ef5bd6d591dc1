#include "Widgora/Pickers/ColorPicker.h"

#include "Platform/Prompter/Prompter.h"
#include "Widgora/Pickers/ColorGridPopup.h"
#include "Widgora/Pickers/ColorRef.h"
#include "Widgora/Pickers/RecentCustomColors.h"
#include "Widgora/Texts/PickerTexts.h"

#include <QtGui/QPainter>
#include <QtWidgets/QColorDialog>

namespace kvx {

using namespace nmZTUI::Popup;

CColorPicker::CColorPicker(QWidget *parent)
    : CZTBasePicker(parent)
    , m_customText(nmPickerText::pickerString(nmPickerText::kMoreColors))
    , m_bkColor(colorRefOf(palette().color(QPalette::Button)))
    , m_textColor(colorRefOf(palette().color(QPalette::ButtonText)))
{}

CColorPicker::~CColorPicker() = default;

std::uint32_t CColorPicker::GetColor() const
{
    return m_selectionMode == 1 ? m_textColor : m_bkColor;
}

void CColorPicker::SetColor(std::uint32_t color)
{
    if (m_selectionMode == 1)
        SetTextColor(color);
    else
        SetBkColor(color);
}

void CColorPicker::SetBkColor(std::uint32_t color)
{
    m_bkColor = color;
    update();
}

void CColorPicker::SetTextColor(std::uint32_t color)
{
    m_textColor = color;
    update();
}

CColorGridPopup *CColorPicker::OpenPopup() const
{
    for (QObject *child : children())
        if (auto *popup = dynamic_cast<CColorGridPopup *>(child); popup && popup->isVisible())
            return popup;
    return nullptr;
}

void CColorPicker::OnColorSelected(std::uint32_t color)
{
    SetColor(color);
    handleSelEndOK(color);
}

void CColorPicker::OnSelectCustomColor()
{
    const std::uint32_t chosen = DoCustomColorDlg(GetColor(), this);
    // Through the sink: a background picker's own choice runs.
    getColorReceiver(this)->OnColorSelected(chosen);
}

void CColorPicker::OnTransparentSelected()
{
    setActive(false);
    SetColor(noColor);
}

void CColorPicker::OnSelectFillEffects() {}

bool CColorPicker::GetName(EFillColorInit entry, QString &text)
{
    switch (entry) {
    case fciDefault: text = m_defaultText; return true;
    case fciCustom: text = m_customText; return true;
    default: return false;
    }
}

const CBackground *CColorPicker::GetCurrentBkg()
{
    m_current.m_type = bkSimple;
    m_current.m_color = GetColor();
    return &m_current;
}

void CColorPicker::OnColorPopupCancelled()
{
    handleSelEndCancel(GetColor());
}

std::uint32_t CColorPicker::DoCustomColorDlg(std::uint32_t color, QWidget *parent)
{
    return RunCustomColorDlg(color, parent).value_or(color);
}

std::optional<std::uint32_t> CColorPicker::RunCustomColorDlg(std::uint32_t color, QWidget *parent)
{
    QColorDialog dialog(Qt::white, parent);
    dialog.setWindowTitle(nmPickerText::pickerString(nmPickerText::kCustomColorCaption));
    if (color <= 0xFFFFFFu)
        dialog.setCurrentColor(qColorOf(color));
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return std::nullopt;
    const QColor chosen = dialog.selectedColor().isValid() ? dialog.selectedColor()
                                                            : dialog.currentColor();
    if (!chosen.isValid())
        return std::nullopt;
    const std::uint32_t ref = colorRefOf(chosen);
    CRecentCustomColors::Shared().Add(ref);
    return ref;
}

unsigned CColorPicker::PopupFlags() const
{
    return (m_noTransparent ? 0u : unsigned(fciDefault)) | fciCustom;
}

void CColorPicker::doPopup(const QRect &windowRect)
{
    auto *popup = new CColorGridPopup(getColorReceiver(this), PopupFlags(), this);
    popup->Popup(windowRect.bottomLeft() + QPoint(0, 1));
}

void CColorPicker::drawBkgnd(QPainter &painter, const QRect &rect)
{
    QColor fill;
    if (!isEnabled())
        fill = palette().color(QPalette::Button);
    else if (m_bkColor == noColor)
        fill = palette().color(m_noTransparent ? QPalette::Base : QPalette::Button);
    else
        fill = qColorOf(m_bkColor);
    painter.fillRect(rect, fill);
}

void CColorPicker::drawCentredText(QPainter &painter, const QRect &rect, const QString &text,
                                   const QColor &colour)
{
    if (text.isEmpty())
        return;
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    if (!isEnabled()) {
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(rect.translated(1, 1), flags, text);
        painter.setPen(palette().color(QPalette::Dark));
    } else {
        painter.setPen(colour);
    }
    painter.drawText(rect, flags, text);
}

void CColorPicker::drawWindowText(QPainter &painter, const QRect &rect)
{
    if (m_bkColor <= 0xFFFFFFu || m_noTransparent)
        return;
    drawCentredText(painter, rect, m_defaultText,
                    m_textColor == noColor ? QColor(Qt::black) : qColorOf(m_textColor));
}

void DDX_ColorPicker(bool save, CColorPicker &picker, std::uint32_t &value)
{
    if (save)
        value = picker.GetColor();
    else
        picker.SetColor(value);
}

} // namespace kvx
