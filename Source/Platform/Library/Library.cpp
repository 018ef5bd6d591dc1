#include "Platform/Library/Library.h"

#include "Platform/Paths/AppPaths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <utility>

namespace zt::platform {

Library::Library(void *handle, QString path)
    : m_handle(handle)
    , m_path(std::move(path))
{}

Library::~Library()
{
    unload();
}

Library::Library(Library &&other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr))
    , m_path(std::move(other.m_path))
{}

Library &Library::operator=(Library &&other) noexcept
{
    if (this != &other) {
        unload();
        m_handle = std::exchange(other.m_handle, nullptr);
        m_path = std::move(other.m_path);
    }
    return *this;
}

void Library::unload()
{
    if (m_handle)
        dlclose(m_handle);
    m_handle = nullptr;
    m_path.clear();
}

void *Library::resolve(const char *symbol) const
{
    if (!m_handle || !symbol)
        return nullptr;
    return dlsym(m_handle, symbol);
}

Library Library::loadFromPath(const QString &absolutePath)
{
    if (absolutePath.isEmpty() || !QDir::isAbsolutePath(absolutePath))
        return {};
    // A path with a slash is never searched for: dlopen opens exactly this file.
    void *handle = dlopen(QFile::encodeName(absolutePath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return {};
    return Library(handle, absolutePath);
}

namespace {
bool isPlainFileName(const QString &fileName)
{
    return !fileName.isEmpty() && fileName != QLatin1String(".") &&
           fileName != QLatin1String("..") && !fileName.contains(QLatin1Char('/')) &&
           !fileName.contains(QLatin1Char('\\')) && !fileName.contains(QChar(0));
}

QString joinFolder(const QString &folder, const QString &fileName)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + fileName
                                             : folder + QLatin1Char('/') + fileName;
}
} // namespace

Library Library::loadFromFolder(const QString &folder, const QString &fileName)
{
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !isPlainFileName(fileName))
        return {};
    return loadFromPath(joinFolder(folder, fileName));
}

Library Library::loadByName(const QString &fileName)
{
    if (!isPlainFileName(fileName))
        return {};
    const QString searchPath = QString::fromLocal8Bit(qgetenv("LD_LIBRARY_PATH"));
    const QStringList entries = searchPath.split(QLatin1Char(':'));
    bool unsafe = false;
    if (!searchPath.isEmpty()) {
        for (const QString &entry : entries)
            unsafe = unsafe || entry.isEmpty() || !QDir::isAbsolutePath(entry);
    }
    if (!unsafe) {
        void *handle = dlopen(QFile::encodeName(fileName).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return {};
        // Report where the loader found it.
        QString path = fileName;
        link_map *map = nullptr;
        if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && *map->l_name)
            path = QFile::decodeName(map->l_name);
        return Library(handle, path);
    }
    // The loader would try the current folder for a relative entry: search the safe
    // entries ourselves, each by absolute path.
    QStringList folders;
    for (const QString &entry : entries) {
        if (!entry.isEmpty() && QDir::isAbsolutePath(entry))
            folders << entry;
    }
    folders << systemLibraryFolder() << QStringLiteral("/usr/local/lib")
            << QStringLiteral("/usr/lib") << QStringLiteral("/lib");
    for (const QString &folder : std::as_const(folders)) {
        if (folder.isEmpty())
            continue;
        const QString candidate = joinFolder(folder, fileName);
        if (!QFileInfo::exists(candidate))
            continue;
        Library library = loadFromPath(candidate);
        if (library.isLoaded())
            return library;
    }
    return {};
}

QString systemLibraryFolder()
{
    // gnu_get_libc_version exists only in the C library and no sanitizer runtime
    // replaces it, so its address names the C library's own file.
    static const QString folder = moduleFolderOf(dlsym(RTLD_DEFAULT, "gnu_get_libc_version"));
    return folder;
}

} // namespace zt::platform
