#include "Stepmora/Sheets/PropLeftPanel.h"

#include "Stepmora/Sheets/XBasePropPage.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Stepmora/Texts/SheetTexts.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>

#include <algorithm>

namespace kvx {
namespace {

/// The framed square the active page paints into.
class CSampleSquare final : public QWidget
{
public:
    CSampleSquare(CXNewPropSheet &sheet, QWidget *parent)
        : QWidget(parent)
        , m_sheet(sheet)
    {
        setObjectName(QStringLiteral("sample"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.state |= QStyle::State_Sunken;
        frame.lineWidth = 1;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
        const QRect inner = rect().adjusted(1, 1, -1, -1);
        painter.fillRect(inner, palette().base());
        if (CXBasePropPage *page = m_sheet.ActiveFormatPage()) {
            painter.setClipRect(inner);
            page->drawSample(painter, inner.adjusted(1, 1, -1, -1));
        }
    }

private:
    CXNewPropSheet &m_sheet;
};

} // namespace

CPropLeftPanel::CPropLeftPanel(CXNewPropSheet &sheet, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("samplePanel"));
    m_label = new QLabel(nmSheetText::sheetString(nmSheetText::kSampleLabel), this);
    m_sample = new CSampleSquare(sheet, this);
}

void CPropLeftPanel::UpdateSample()
{
    m_sample->update();
}

void CPropLeftPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_label->setGeometry(5, 0, std::max(0, width() - 10), 25);
    const int side = std::max(0, std::min(width() - 10, height() - 25));
    m_sample->setGeometry(5, 25, side, side);
}

} // namespace kvx
