#pragma once

// CZTViewLinks: the links a view opens, handed out by the view (CZTView::Links) to its pointer
// and mouse answers (ZTViewPointer.cpp): the link a free object or a line label carries, the
// opening of a link as the chart's links open, and where links are opened. It keeps nothing
// but the view.

#include <QtCore/QString>

namespace kvx {

class CZTElement;
class CZTView;
class ILinkLauncher;
class ILinkOpenerHelper;

class CZTViewLinks
{
public:
    explicit CZTViewLinks(CZTView &view)
        : m_view(view)
    {}
    CZTViewLinks(const CZTViewLinks &) = delete;
    CZTViewLinks &operator=(const CZTViewLinks &) = delete;

    /// The link of a free object or a line label that carries one (its drawing's address and,
    /// with `title`, the text it shows); false, both empty, for any other element.
    static bool GetElementLink(CZTElement *element, QString &address, QString *title);
    /// Opens `link` as the chart's links open (in the background for a host without the full
    /// application, relative to the document's folder); on failure the user is told (3052).
    bool OpenLink(const QString &link, ILinkOpenerHelper *helper);
    /// Where links are opened; none for the desktop's.
    void SetLinkLauncher(ILinkLauncher *launcher);
    ILinkLauncher *GetLinkLauncher() const { return m_linkLauncher; }

private:
    CZTView &m_view;
    ILinkLauncher *m_linkLauncher = nullptr;
};

} // namespace kvx
