#pragma once
// Stands for LoadLibrary / GetProcAddress / FreeLibrary and for the "system folder"
// (GetSystemDirectory). Libraries are opened with dlopen, always by absolute path, so
// the current folder can never supply a library. The one exception is loadByName,
// which asks the system's loader for a client library installed system-wide and
// still never lets the current folder answer.

#include <QtCore/QString>

namespace zt::platform {

/// An open shared library; move-only, closed when the last owner goes.
class Library
{
public:
    Library() = default;
    ~Library();
    Library(Library &&other) noexcept;
    Library &operator=(Library &&other) noexcept;
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;

    /// Opens the library at an absolute path; a relative or empty path loads nothing.
    static Library loadFromPath(const QString &absolutePath);

    /// Opens `fileName` inside `folder` (which must be absolute). A file name that
    /// reaches out of the folder ("..", a slash) loads nothing.
    static Library loadFromFolder(const QString &folder, const QString &fileName);

    /// Opens a library that is installed system-wide by its bare file name (no
    /// slash). The loader searches its usual places; when LD_LIBRARY_PATH holds an
    /// empty or relative entry (which would make the loader try the current folder)
    /// only its absolute entries and the standard library folders are tried.
    static Library loadByName(const QString &fileName);

    bool isLoaded() const { return m_handle != nullptr; }
    /// The path of the library's file (empty when not loaded).
    QString path() const { return m_path; }
    /// The address of an exported symbol, or null.
    void *resolve(const char *symbol) const;
    /// Closes the library; harmless when not loaded.
    void unload();

private:
    Library(void *handle, QString path);

    void *m_handle = nullptr;
    QString m_path;
};

/// The folder that holds the C library, with a trailing "/"; asked once and kept.
/// Empty when it cannot be found.
QString systemLibraryFolder();

} // namespace zt::platform
