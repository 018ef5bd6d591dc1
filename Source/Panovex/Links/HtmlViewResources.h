#pragma once
// CHtmlViewResources: what a page of the HTML view may show beside its text (pictures, style
// sheets): the program's own resources, and regular files that lie under the page's own folder
// (links followed first, so a link cannot lead out of it), each of at most kMaxBytes. A page
// names a file relative to its folder, by an absolute path or by a "file:" address; any other
// file (another folder, a device such as /dev/zero, a pipe, a folder), a file that is too large
// and every other scheme give nothing, so a page can neither read the user's files nor stop the
// program by naming an endless or blocking one.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class QUrl;

namespace kvx {

class CHtmlViewResources
{
public:
    /// The largest resource read.
    static constexpr qint64 kMaxBytes = 16 * 1024 * 1024;

    CHtmlViewResources();
    ~CHtmlViewResources();

    /// The page's folder: a local folder, or a folder of the program's resources (":/..." or
    /// "qrc:/..."); empty: the page has none and may show only the program's resources.
    void SetPageFolder(const QString &folder);
    const QString &PageFolder() const { return m_pageFolder; }

    /// A file the page may show wherever it lies (a picture its owner wrote or chose for it),
    /// still only a regular file of at most kMaxBytes.
    void AllowFile(const QString &path);
    void ClearAllowedFiles() { m_allowed.clear(); }

    /// The bytes of the resource `name` names, or nothing when the page may not show it.
    std::optional<QByteArray> Load(const QUrl &name) const;

private:
    /// The resource path (":/...") or the local path `name` names; empty when none.
    QString Resolve(const QUrl &name, bool &resource) const;
    std::optional<QByteArray> LoadLocal(const QString &path) const;
    static std::optional<QByteArray> ReadAtMost(const QString &path);

    QString m_pageFolder;
    /// The canonical local page folder; empty when the page has no local folder.
    QString m_localFolder;
    /// The resource page folder (":/..."); empty when the page's folder is not one.
    QString m_resourceFolder;
    /// The canonical paths of the files allowed one by one.
    QStringList m_allowed;
};

} // namespace kvx
