#pragma once
// CZTDocument: the document base the shell's chart document stands on, what the class
// library's server document is to it: the path it shows, the modified flag, whether it is an
// embedded item, and the open and save that serialise the document through an archive over
// the file GetFile answers. Object embedding does not exist here: a document is never embedded
// unless a derived document says so, and a save without a path (an embedded item's save into
// its container) answers false.
//
// A save never writes over the bytes of the file it replaces: the file GetFile answers starts a
// replacement beside its target, the document is serialised into it, and only a complete
// serialisation is put in place (zt::platform::KeptFile). A failed save leaves the file, its
// lock and the modified flag as they were.

#include "Platform/KeptFile/KeptFile.h"

#include <QtCore/QString>

namespace zt::platform {
class Archive;
}

namespace kvx {

class CZTDocument
{
public:
    /// The access a GetFile is asked for.
    enum EFileAccess : unsigned { faRead = 0x0, faWrite = 0x1 };

    CZTDocument();
    virtual ~CZTDocument();
    CZTDocument(const CZTDocument &) = delete;
    CZTDocument &operator=(const CZTDocument &) = delete;

    /// Reads the document from `path` through GetFile; false when there is no file or the
    /// serialisation fails.
    virtual bool OnOpenDocument(const wchar_t *path);
    /// Writes the document to `path` through GetFile's replacement; false (nothing changed on
    /// disk) when any step fails. Clears the modified flag on success.
    virtual bool OnSaveDocument(const wchar_t *path);
    /// The document goes: its contents are deleted.
    virtual void OnCloseDocument();
    /// The document's frames are shown or hidden; nothing in the base.
    virtual void OnShowDocument(bool show) { (void)show; }

    /// The file the open and the save serialise through; none in the base.
    virtual zt::platform::KeptFile *GetFile(const wchar_t *path, unsigned access);
    /// Ends the use of `file` by an open or a save; `abort` after a failure.
    virtual void ReleaseFile(zt::platform::KeptFile *file, bool abort);

    /// Reads or writes the document's content.
    virtual void Serialize(zt::platform::Archive &archive) = 0;
    /// Empties the document before an open reads it.
    virtual void DeleteContents() {}

    QString GetPathName() const { return m_strPathName; }
    void SetPathName(const QString &path) { m_strPathName = path; }
    /// The name the document shows (an unsaved document's proposed name).
    QString GetTitle() const { return m_strTitle; }
    void SetTitle(const QString &title) { m_strTitle = title; }
    /// Whether the document has unsaved changes; a derived document may add its own.
    virtual bool IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(bool modified = true) { m_bModified = modified; }
    bool IsEmbedded() const { return m_bEmbedded; }

protected:
    QString m_strPathName;
    QString m_strTitle;
    bool m_bModified = false;
    /// Never set here (no object embedding); a derived document may.
    bool m_bEmbedded = false;
};

} // namespace kvx
