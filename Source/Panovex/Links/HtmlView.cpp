#include "Panovex/Links/HtmlView.h"

#include "Panovex/Links/LinkOpen.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QImage>
#include <QtGui/QTextDocument>

#include <cmath>
#include <memory>

namespace kvx {

ZtHtmlView::ZtHtmlView(QWidget *parent, GetHtmlData getHtmlData, unsigned getHtmlDataParam,
                       HtmlParser htmlParser, unsigned htmlParserParam,
                       IIEStaticState *stateListener)
    : QTextBrowser(parent)
    , m_getHtmlData(std::move(getHtmlData))
    , m_getHtmlDataParam(getHtmlDataParam)
    , m_htmlParser(std::move(htmlParser))
    , m_htmlParserParam(htmlParserParam)
    , m_stateListener(stateListener)
{
    // Links are ours to open; the view neither follows nor hands them on by itself.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setFrameShape(QFrame::NoFrame);
    connect(this, &QTextBrowser::anchorClicked, this, &ZtHtmlView::openClickedLink);
    ReInitIE();
}

ZtHtmlView::~ZtHtmlView() = default;

void ZtHtmlView::SetGetHtmlData(GetHtmlData getHtmlData, unsigned param)
{
    m_getHtmlData = std::move(getHtmlData);
    m_getHtmlDataParam = param;
}

void ZtHtmlView::SetHtmlParserData(HtmlParser htmlParser, unsigned param)
{
    m_htmlParser = std::move(htmlParser);
    m_htmlParserParam = param;
}

void ZtHtmlView::ReInitIE()
{
    clear();
    m_hasPage = false;
    m_loadingBlank = true;
    queueDocumentComplete();
}

void ZtHtmlView::queueDocumentComplete()
{
    QMetaObject::invokeMethod(this, &ZtHtmlView::OnDocumentComplete, Qt::QueuedConnection);
}

void ZtHtmlView::OnDocumentComplete()
{
    if (!m_loadingBlank) {
        if (m_stateListener && m_hasPage)
            m_stateListener->OnDocumentReady(document());
        return;
    }
    m_loadingBlank = false;
    if (!m_getHtmlData || !m_htmlParser)
        return;
    QString html;
    if (!m_getHtmlData(html, m_getHtmlDataParam) || !m_htmlParser(html, m_htmlParserParam))
        return;
    ShowPage(std::move(html));
}

void ZtHtmlView::ShowPage(QString html)
{
    if (html.startsWith(QChar(0xFEFF)))
        html.remove(0, 1);
    m_loadingBlank = false;
    setHtml(html);
    m_hasPage = true;
    queueDocumentComplete();
}

QTextDocument *ZtHtmlView::GetHtmlDocument() const
{
    return m_hasPage ? document() : nullptr;
}

int ZtHtmlView::GetHeightByWidth(int width) const
{
    if (!m_hasPage)
        return -1;
    // Measured on a copy, so the shown page keeps its own layout; the copy asks the view for
    // its resources (a copy of no owner would read any file a page names).
    std::unique_ptr<QTextDocument> copy(document()->clone(const_cast<ZtHtmlView *>(this)));
    copy->setTextWidth(width);
    return int(std::ceil(copy->size().height()));
}

int ZtHtmlView::GetWidthByHeight(int) const
{
    if (!m_hasPage)
        return -1;
    std::unique_ptr<QTextDocument> copy(document()->clone(const_cast<ZtHtmlView *>(this)));
    copy->setTextWidth(-1);
    const int width = int(std::ceil(copy->idealWidth()));
    return width < kMaxMeasuredWidth ? width : kMaxMeasuredWidth;
}

int ZtHtmlView::GetIEHeight() const
{
    return GetHeightByWidth(viewport()->width());
}

int ZtHtmlView::GetIEWidth() const
{
    return GetWidthByHeight(viewport()->height());
}

bool ZtHtmlView::CallScriptFunction(const QString &, const QStringList *, QVariant *)
{
    return false;
}

QVariant ZtHtmlView::loadResource(int type, const QUrl &name)
{
    // A "data:" address holds its bytes in the page itself: the document decodes it.
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        return {};
    const std::optional<QByteArray> bytes = m_resources.Load(name);
    if (type != QTextDocument::ImageResource)
        return bytes ? QVariant(*bytes) : QVariant(QByteArray());
    // A picture is answered decoded, and one refused or unreadable as an empty square: given
    // no picture, the document's picture handler would load the file by its name itself.
    QImage picture;
    if (bytes)
        picture.loadFromData(*bytes);
    if (picture.isNull()) {
        picture = QImage(kRefusedPictureSide, kRefusedPictureSide, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
    }
    return picture;
}

void ZtHtmlView::contextMenuEvent(QContextMenuEvent *event)
{
    // The page offers no menu of its own, and the parent's does not show over it.
    event->accept();
}

void ZtHtmlView::openClickedLink(const QUrl &link)
{
    if (!OpenLinkThroughOpener(link.toString(), m_launcher) && m_linkRefused)
        m_linkRefused(link.toString());
}

} // namespace kvx
