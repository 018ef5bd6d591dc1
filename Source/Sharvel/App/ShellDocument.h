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

protected:
    ~IShellDocument() = default;
};

} // namespace kvx
