#include "Panovex/Links/ZTHyperLink.h"

#include "Panovex/Links/LinkOpen.h"

#include <QtGui/QColor>
#include <QtGui/QPalette>

namespace kvx {

CZTHyperLink::CZTHyperLink(QWidget *parent)
    : QPushButton(parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    QFont linkFont = font();
    linkFont.setUnderline(true);
    setFont(linkFont);
    QPalette linkPalette = palette();
    linkPalette.setColor(QPalette::ButtonText, QColor(0, 0, 255));
    setPalette(linkPalette);
    connect(this, &QPushButton::clicked, this, [this] {
        OnHyperLinkOpen(m_link.isEmpty() ? text() : m_link, 0, false);
    });
}

CZTHyperLink::~CZTHyperLink() = default;

bool CZTHyperLink::OnHyperLinkOpen(const QString &link, int, bool)
{
    return OpenLinkThroughOpener(link, m_launcher);
}

} // namespace kvx
