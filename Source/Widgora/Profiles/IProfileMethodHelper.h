#pragma once
// IProfileMethodHelper: what the profile settings dialog asks of each of its three pages (the
// standard, HTML and composite page): make its window inside the page host, write what it
// holds into the edit copy, refresh itself when it becomes the page shown, and the smallest
// size of the whole dialog while it shows.

#include <QtCore/QSize>

class QWidget;

namespace kvx {

class IProfileMethodHelper
{
public:
    virtual ~IProfileMethodHelper() = default;
    /// Makes the page's window inside `host`; true.
    virtual bool CreatePage(QWidget *host) = 0;
    /// Writes the page into the edit copy; false when it could not.
    virtual bool CommitPage() = 0;
    /// Refreshes the page shown now (its buttons, the dialog's OK).
    virtual bool ActivatePage() = 0;
    /// The smallest dialog size while this page shows; false (and 0 x 0) before its window
    /// exists or without `out`.
    virtual bool GetMinTrackSize(QSize *out) const = 0;

protected:
    /// The page's window made inside `host` (added to its layout), named by `templateId`.
    static QWidget *MakePageWindow(QWidget *host, int templateId);
    /// `size` into `out` once `page` exists, else 0 x 0; whether it was given.
    static bool MinTrackSizeOf(const QWidget *page, QSize size, QSize *out);
};

} // namespace kvx
