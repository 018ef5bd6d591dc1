#include "ZentrelClient/Clipboard/ClipboardOffer.h"

#include "Sharvel/Document/ZentrelDocBase.h"
#include "ZentrelClient/Clipboard/BoxClipboard.h"
#include "ZentrelClient/Clipboard/FieldValueData.h"
#include "ZentrelClient/Clipboard/ObjectPaste.h"
#include "ZentrelClient/Clipboard/PersonPaste.h"
#include "ZentrelClient/Clipboard/SrvItemSpecInfo.h"

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

namespace kvx {

CClipboardOffer::CClipboardOffer(QObject *parent)
    : QObject(parent)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &CClipboardOffer::Renew);
    Renew();
}

CClipboardOffer *CClipboardOffer::Instance()
{
    static QPointer<CClipboardOffer> offer;
    if (!offer && qApp)
        offer = new CClipboardOffer(qApp);
    return offer.data();
}

void CClipboardOffer::Renew()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    m_chart = data && !CZentrelDocBase::m_cfChart.isEmpty() &&
              data->hasFormat(CZentrelDocBase::m_cfChart);
    // Only the header is read, once per change of the clipboard.
    CSrvItemSpecInfo header;
    const bool read = m_chart && header.ReadFromDataObject(data);
    m_chartBoxes = read && header.HasBoxes();
    m_chartDrawingsOnly = read && header.HasFreeObjects() && !header.HasBoxes();
    m_setup = CBoxClipboard::Offers(data, CBoxClipboard::EKind::Format);
    m_content = CBoxClipboard::Offers(data, CBoxClipboard::EKind::Contents);
    m_person = CPersonPaste::Offers(data);
    m_text = CObjectPaste::OffersText(data);
    m_picture = CObjectPaste::OffersPicture(data);
    m_date = data && data->hasFormat(CFieldValueData::DateTimeFormat());
}

} // namespace kvx
