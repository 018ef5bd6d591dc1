#pragma once
// ZtHtmlView: shows HTML that its owner supplies and never runs a script. Once the view
// starts (an empty page first, then the owner's page on the next turn of the event loop) it
// asks `getHtmlData` for the text and `htmlParser` to finish it, and loads it; one leading
// byte-order mark is dropped. The owner's listener hears of each page loaded after that. The
// page has no context menu and no text selection; a click on a link opens it through the
// link opener (never by the view itself), so a link to a program or a script opens nothing.
// What the page shows beside its text (pictures, style sheets) comes only from the program's
// resources and from regular files under the page's own folder, each of a limited size
// (CHtmlViewResources); every other name the page gives shows nothing, on the screen and in
// the measuring copies alike.

#include "Panovex/Links/HtmlViewResources.h"

#include <QtWidgets/QTextBrowser>

#include <functional>

class QTextDocument;
class QUrl;

namespace kvx {

class ILinkLauncher;

/// Told when the view has loaded a page.
class IIEStaticState
{
public:
    virtual ~IIEStaticState() = default;
    virtual void OnDocumentReady(QTextDocument *document) = 0;
};

class ZtHtmlView : public QTextBrowser
{
    Q_OBJECT

public:
    using GetHtmlData = std::function<bool(QString &html, unsigned param)>;
    using HtmlParser = std::function<bool(QString &html, unsigned param)>;

    /// The widest answer of `GetWidthByHeight`.
    static constexpr int kMaxMeasuredWidth = 100;
    /// The side of the empty square a picture the page may not show takes.
    static constexpr int kRefusedPictureSide = 16;

    explicit ZtHtmlView(QWidget *parent = nullptr, GetHtmlData getHtmlData = {},
                        unsigned getHtmlDataParam = 0, HtmlParser htmlParser = {},
                        unsigned htmlParserParam = 0, IIEStaticState *stateListener = nullptr);
    ~ZtHtmlView() override;

    void SetGetHtmlData(GetHtmlData getHtmlData, unsigned param);
    void SetHtmlParserData(HtmlParser htmlParser, unsigned param);
    /// Starts again: the empty page, then the owner's page on the next turn of the loop.
    void ReInitIE();

    /// The loaded page; null while none is.
    QTextDocument *GetHtmlDocument() const;
    /// The height the page needs at `width` pixels; -1 without a page.
    int GetHeightByWidth(int width) const;
    /// The width the page needs, at most kMaxMeasuredWidth; -1 without a page.
    int GetWidthByHeight(int height) const;
    int GetIEHeight() const;
    int GetIEWidth() const;
    /// The view runs no scripts: always false, `result` untouched.
    bool CallScriptFunction(const QString &function, const QStringList *arguments,
                            QVariant *result);

    /// Tests put a recording launcher here; null: the desktop's.
    void SetLinkLauncher(ILinkLauncher *launcher) { m_launcher = launcher; }

    /// The folder the page's own files lie in (a local folder or one of the program's
    /// resources, ":/..."): its relative names are taken from it, and no local file outside it
    /// is shown. None (the default): the page shows only the program's resources.
    void SetPageFolder(const QString &folder) { m_resources.SetPageFolder(folder); }
    const QString &PageFolder() const { return m_resources.PageFolder(); }

    /// A file the page may show wherever it lies (see CHtmlViewResources::AllowFile).
    void AllowFile(const QString &path) { m_resources.AllowFile(path); }
    void ClearAllowedFiles() { m_resources.ClearAllowedFiles(); }

    /// Shows `html` as the page at once (one leading byte-order mark dropped); the listener
    /// hears of it on the next turn of the loop.
    void ShowPage(QString html);

    /// Told each clicked link the link opener did not open.
    void SetLinkRefusedSink(std::function<void(const QString &)> sink)
    {
        m_linkRefused = std::move(sink);
    }

    /// A resource the page names: its bytes when CHtmlViewResources allows it (a picture
    /// decoded), else an empty answer (an empty square for a picture), never a null one, so
    /// that the document reads no file by itself.
    QVariant loadResource(int type, const QUrl &name) override;

    /// A completed page: the empty page's completion loads the owner's HTML; any later one is
    /// told to the listener.
    void OnDocumentComplete();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void openClickedLink(const QUrl &link);
    void queueDocumentComplete();

    GetHtmlData m_getHtmlData;
    unsigned m_getHtmlDataParam = 0;
    HtmlParser m_htmlParser;
    unsigned m_htmlParserParam = 0;
    IIEStaticState *m_stateListener = nullptr;
    ILinkLauncher *m_launcher = nullptr;
    std::function<void(const QString &)> m_linkRefused;
    CHtmlViewResources m_resources;
    bool m_loadingBlank = false;
    bool m_hasPage = false;
};

} // namespace kvx
