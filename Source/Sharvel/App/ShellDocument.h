#pragma once
// IShellDocument: what the application base asks of an open document: the file it shows, the
// renumbering of its frames' titles, and whether a view is one of its views. The shell's
// document base implements it; the application lists its documents through
// CZTWinApp::GetDocuments.

#include <QtCore/QString>

namespace kvx {

class CZTView;

class IShellDocument
{
public:
    /// The path of the chart file the document shows; empty for a chart never saved.
    virtual QString GetPathName() const = 0;
    /// Numbers the titles of the document's frames ("Chart:1", "Chart:2"), or drops the
    /// number when it has one frame.
    virtual void UpdateFrameCounts() = 0;
    /// Whether `view` shows this document.
    virtual bool ShowsView(const CZTView *view) const = 0;
    /// Before the application closes: a modified document asks whether to save it; true when
    /// it may close (saved, or not to be saved), false when the user refused the close.
    virtual bool SaveModified() { return true; }

protected:
    ~IShellDocument() = default;
};

} // namespace kvx
