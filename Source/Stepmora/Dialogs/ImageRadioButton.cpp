#include "Stepmora/Dialogs/ImageRadioButton.h"

#include "Panovex/Dialogs/DrawStatusString.h"
#include "Stepmora/Texts/AdvChartStyleTexts.h"

namespace kvx {

CImageRadioButton::CImageRadioButton(IDrawStatusString *sink, int textId, const QString &text,
                                     QWidget *parent)
    : QRadioButton(text, parent)
    , m_sink(sink)
    , m_status(nmAdvChartStyleText::advChartStyleString(
          textId == -1 ? nmAdvChartStyleText::kDefaultStatus : std::uint32_t(textId)))
{
    setMouseTracking(true);
}

void CImageRadioButton::mouseMoveEvent(QMouseEvent *event)
{
    if (m_sink)
        m_sink->DrawStatusString(m_status);
    QRadioButton::mouseMoveEvent(event);
}

void CImageRadioButton::enterEvent(QEnterEvent *event)
{
    if (m_sink)
        m_sink->DrawStatusString(m_status);
    QRadioButton::enterEvent(event);
}

} // namespace kvx
