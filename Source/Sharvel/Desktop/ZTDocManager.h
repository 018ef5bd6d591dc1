#pragma once
// CZTDocManager: the document manager of the main program, as far as the desktop is
// concerned: it keeps the program's document types (file type id, name and extension of
// each document template) and registers them with the desktop for the user: a desktop entry
// under $XDG_DATA_HOME/applications whose open command carries "-or" (so that a second start
// hands the file to the running instance), a shared-mime-info package under
// $XDG_DATA_HOME/mime/packages with one MIME type per document type, the two databases
// brought up to date (update-mime-database, update-desktop-database) and the program made the
// default for its types in the user's mimeapps.list ($XDG_CONFIG_HOME), another program's
// default taken over. A file that already holds the bytes it would get is not rewritten, and
// without a change no database is updated. Unregistering removes what registering wrote.
//
// The desktop has no counterpart of a registered print or print-to command or of a "new
// file" entry: a desktop entry opens files only, so those are not registered.

#include "Sharvel/Desktop/DesktopFiles.h"

#include <QtCore/QString>

#include <vector>

namespace kvx {

class CZTDocManager
{
public:
    CZTDocManager();
    virtual ~CZTDocManager();

    /// Adds a document template's type; one without a file type id is never registered.
    void AddDocTemplate(const nmDesktop::ShellFileType &type);
    const std::vector<nmDesktop::ShellFileType> &GetDocTemplates() const { return m_types; }

    /// Registers the types for the user. Without `bCompat` only each type and the open command
    /// are written (no icons). False when a file cannot be written (what was written stays,
    /// nothing is half-written).
    virtual bool RegisterShellFileTypes(bool bCompat);
    /// Removes the desktop entry, the MIME package and the program's defaults; false when one
    /// of them cannot be removed.
    virtual bool UnregisterShellFileTypes();
    /// How many files the last registration or unregistration changed.
    int ChangedFiles() const { return m_nChanged; }

    /// The user's folders: $XDG_DATA_HOME (else ~/.local/share) and $XDG_CONFIG_HOME (else
    /// ~/.config).
    static QString DataHome();
    static QString ConfigHome();

protected:
    /// The types that are registered: those with a file type id.
    std::vector<nmDesktop::ShellFileType> RegisteredTypes() const;
    /// Runs a database tool on `folder`; false when it is missing or fails.
    static bool RunDatabaseTool(const QString &tool, const QString &folder);

private:
    std::vector<nmDesktop::ShellFileType> m_types;
    int m_nChanged = 0;
};

} // namespace kvx
