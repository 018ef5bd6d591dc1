#include "Widgora/Backgrounds/BackgroundSheetSample.h"

#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Widgora/Backgrounds/BackgroundSheet.h"
#include "Widgora/Backgrounds/XBaseBkPage.h"
#include "Widgora/Texts/PickerTexts.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>

#include <algorithm>

namespace kvx {

CBackgroundSheetSample::CBackgroundSheetSample(CBackgroundSheet &sheet, QWidget *parent)
    : QWidget(parent)
    , m_sheet(sheet)
{
    setObjectName(QStringLiteral("sample"));
}

void CBackgroundSheetSample::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.state |= QStyle::State_Sunken;
    frame.lineWidth = 1;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
    const QRect inner = rect().adjusted(2, 2, -2, -2);
    if (inner.isEmpty())
        return;
    painter.setClipRect(inner);
    if (CXBaseBkPage *page = m_sheet.ActiveBkPage()) {
        page->drawSample(painter, inner);
        return;
    }
    zt::gfx::QtCanvas canvas(painter);
    zt::gfx::GdiDc dc(canvas);
    const zt::platform::Rect fill{inner.left(), inner.top(), inner.right() + 1, inner.bottom() + 1};
    CZTBoxStyle::DrawBackground(dc, m_sheet.getBB(), fill, fill, nullptr);
}

CBSLeftPanel::CBSLeftPanel(CBackgroundSheet &sheet, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("samplePanel"));
    m_label = new QLabel(nmPickerText::pickerString(nmPickerText::kSampleLabel), this);
    m_sample = new CBackgroundSheetSample(sheet, this);
    setMinimumWidth(100);
}

void CBSLeftPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_label->setGeometry(5, 0, std::max(0, width() - 10), 25);
    const int side = std::max(0, std::min(width() - 10, height() - 25));
    m_sample->setGeometry(5, 25, side, side);
}

} // namespace kvx
