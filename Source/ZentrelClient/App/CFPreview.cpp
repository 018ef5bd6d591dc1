#include "ZentrelClient/App/CFPreview.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Widgora/PropList/StdPropList.h"
#include "ZentrelClient/Model/CFItemFormats.h"
#include "ZentrelClient/Model/CFListItem.h"
#include "ZentrelClient/Texts/CondFormatTexts.h"

#include <QtGui/QPainter>

namespace kvx {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr int kMargin = 10;

QColor colourOf(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace

CCFPreview::CCFPreview(QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setMinimumSize(160, 90);
}

void CCFPreview::SetItem(CCFListItem *item)
{
    m_item = item;
    update();
}

bool CCFPreview::SampleColours(std::uint32_t &fill, std::uint32_t &border) const
{
    if (!m_item || !m_item->HasFormat())
        return false;
    fill = kWhite;
    border = kBlack;
    CStdPropList *box = m_item->Formats()->GetList(CCFItemFormats::kBoxLevel);
    auto *style = box ? dynamic_cast<CBoxStyle *>(box->Find(xpBoxStyle)) : nullptr;
    if (style && (style->m_members & CBoxStyle::mBackground) &&
        style->m_background.m_type != bkTransparent)
        fill = style->m_background.m_color;
    if (style && (style->m_members & CBoxStyle::mBorderColor))
        border = style->m_borderColor;
    return true;
}

void CCFPreview::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.fillRect(area, palette().color(QPalette::Base));
    if (!m_item)
        return;
    std::uint32_t fill = 0;
    std::uint32_t border = 0;
    if (!SampleColours(fill, border)) {
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine,
                         condFormatString(nmCondFormatText::kFormatNotSet));
        return;
    }
    const QRect sample = area.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    painter.setBrush(colourOf(fill));
    painter.setPen(QPen(colourOf(border), 1));
    painter.drawRect(sample.adjusted(0, 0, -1, -1));
}

} // namespace kvx
