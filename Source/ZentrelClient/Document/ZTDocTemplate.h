#pragma once
// CZTDocTemplate: the one document template of the main program: it makes the chart document,
// its child frame in the main frame's QMdiArea and the frame's chart tabs, names the file type,
// owns the open documents, and opens files. A file of a type the document base opens directly
// becomes the document's path; a template opens as a new untitled chart; an imported file
// gives a chart titled by the file's base name with no path, so that a later save asks for a
// name.
//
// Convert-and-exit ("-c" with an imported file): the chart is saved to the second file of the
// command line, or beside the source with the extension ".ztx". An existing target is replaced
// only with "-y" (there is nobody to ask in a batch run); a target kept or a save that fails
// sets the exit code, and the program closes either way.

#include "Sharvel/Desktop/DesktopFiles.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

namespace kvx {

class CChildFrame;
class CParamParser;
class IDocumentHost;
class CZentrelDoc;

class CZTDocTemplate
{
public:
    /// The document resource's seven fields.
    static constexpr const char *kDocString =
        "\nUntitled\nVeltrane Zentrel\nVeltrane Zentrel Files (*.ztx)\n.ztx\n"
        "VeltraneZentrel11.Chart\nVeltrane Zentrel Chart";
    /// The update hint the views of a new document hear.
    static constexpr int kNewDocumentHint = 2426;
    /// The exit code of a conversion whose target was kept, and of one whose save failed.
    /// (the failure bit with its detail, App/ExitStatus.h).
    static constexpr unsigned kConvertTargetKeptCode = 0x0014;
    static constexpr unsigned kConvertSaveFailedCode = 0x0024;

    enum EDocString : int {
        windowTitle = 0,
        docName = 1,
        fileNewName = 2,
        filterName = 3,
        filterExt = 4,
        regFileTypeId = 5,
        regFileTypeName = 6,
    };

    explicit CZTDocTemplate(IDocumentHost &host);
    virtual ~CZTDocTemplate();
    CZTDocTemplate(const CZTDocTemplate &) = delete;
    CZTDocTemplate &operator=(const CZTDocTemplate &) = delete;

    /// Field `index` of the document string; false for an index outside them.
    virtual bool GetDocString(QString &out, int index) const;
    /// The file type the desktop registers for the template.
    nmDesktop::ShellFileType ShellFileType() const;

    /// Opens `path` into a new document (a new chart without a path); the document, or null
    /// with the document's message shown and nothing left open.
    virtual CZentrelDoc *OpenDocumentFile(const QString *path, bool makeVisible);
    /// A new child frame of `document` in the main frame's area; null without a main frame.
    virtual CChildFrame *CreateNewFrame(CZentrelDoc *document);
    /// The frame's tabs are built from the document and its current tab activated.
    virtual void InitialUpdateFrame(CChildFrame *frame, CZentrelDoc *document, bool makeVisible);

    /// Closes and deletes `document` with its frames.
    void CloseDocument(CZentrelDoc *document);
    void CloseAllDocuments();
    std::vector<CZentrelDoc *> GetDocuments() const;
    /// The open document showing the file `path` (canonical paths compared); null for none.
    CZentrelDoc *FindDocument(const QString &path) const;

    /// Saves the chart converted from `openedPath` where `runner` says (its second file, else
    /// beside the source with the extension ".ztx"); an existing target only with "-y". 0, or
    /// the exit code of a target kept or of a save that failed (its message shown).
    static unsigned SaveConversion(CZentrelDoc &document, const QString &openedPath,
                                   const CParamParser &runner);

private:
    /// Whether `document` is one of the open documents.
    bool FindOpen(const CZentrelDoc *document) const;
    void SetDefaultTitle(CZentrelDoc &document);
    void DestroyFrame(CZentrelDoc &document, CChildFrame *frame);
    /// Saves an imported chart where the running command line says, then closes the program.
    void ConvertAndExit(CZentrelDoc &document, const QString &openedPath);

    IDocumentHost &m_app;
    std::vector<std::unique_ptr<CZentrelDoc>> m_documents;
    int m_nUntitledCount = 0;
};

} // namespace kvx
