#include "Panovex/Links/HtmlViewResources.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>

namespace kvx {

namespace {

/// The resource path (":/...") of a resource address or of a path that names one; empty for
/// anything else.
QString htmlResourcePath(const QString &text)
{
    if (text.startsWith(QLatin1String("qrc:"), Qt::CaseInsensitive)) {
        const QString path = QUrl(text).path();
        return path.startsWith(QLatin1Char('/')) ? QLatin1Char(':') + path : QString();
    }
    if (text.startsWith(QLatin1String(":/")))
        return text;
    return {};
}

} // namespace

CHtmlViewResources::CHtmlViewResources() = default;

CHtmlViewResources::~CHtmlViewResources() = default;

void CHtmlViewResources::SetPageFolder(const QString &folder)
{
    m_pageFolder = folder;
    m_localFolder.clear();
    m_resourceFolder.clear();
    if (folder.isEmpty())
        return;
    const QString resource = htmlResourcePath(folder);
    if (!resource.isEmpty()) {
        m_resourceFolder = QDir::cleanPath(resource);
        return;
    }
    const QFileInfo local(folder);
    if (local.isDir())
        m_localFolder = local.canonicalFilePath();
}

QString CHtmlViewResources::Resolve(const QUrl &name, bool &resource) const
{
    resource = false;
    const QString scheme = name.scheme().toLower();
    if (scheme == QLatin1String("qrc")) {
        resource = true;
        return QLatin1Char(':') + QDir::cleanPath(name.path());
    }
    if (scheme == QLatin1String("file")) {
        // A file of another machine is none of the page's.
        if (!name.host().isEmpty() && name.host() != QLatin1String("localhost"))
            return {};
        return name.toLocalFile();
    }
    if (!scheme.isEmpty())
        return {};
    const QString path = name.path();
    if (path.isEmpty())
        return {};
    const QString named = htmlResourcePath(path);
    if (!named.isEmpty()) {
        resource = true;
        return QDir::cleanPath(named);
    }
    if (QDir::isAbsolutePath(path))
        return path;
    // A relative name is the page's folder's.
    if (!m_resourceFolder.isEmpty()) {
        resource = true;
        return QDir::cleanPath(m_resourceFolder + QLatin1Char('/') + path);
    }
    if (!m_localFolder.isEmpty())
        return m_localFolder + QLatin1Char('/') + path;
    return {};
}

std::optional<QByteArray> CHtmlViewResources::Load(const QUrl &name) const
{
    bool resource = false;
    const QString path = Resolve(name, resource);
    if (path.isEmpty())
        return std::nullopt;
    if (resource)
        return ReadAtMost(path);
    return LoadLocal(path);
}

void CHtmlViewResources::AllowFile(const QString &path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    if (!target.isEmpty() && !m_allowed.contains(target))
        m_allowed.push_back(target);
}

std::optional<QByteArray> CHtmlViewResources::LoadLocal(const QString &path) const
{
    // The file itself, links followed: it must lie under the page's folder, or be one the
    // owner allowed.
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return std::nullopt;
    const bool inFolder =
        !m_localFolder.isEmpty() && target.startsWith(m_localFolder + QLatin1Char('/'));
    if (!inFolder && !m_allowed.contains(target))
        return std::nullopt;
    // Only a regular file: a device reads on without end, a pipe blocks the reader.
    const QFileInfo file(target);
    if (!file.isFile() || file.size() > kMaxBytes)
        return std::nullopt;
    return ReadAtMost(target);
}

std::optional<QByteArray> CHtmlViewResources::ReadAtMost(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A file that grew past the limit since it was measured is refused as well.
    QByteArray bytes = file.read(kMaxBytes + 1);
    if (bytes.size() > kMaxBytes)
        return std::nullopt;
    return bytes;
}

} // namespace kvx
