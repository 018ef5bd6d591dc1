#include "Platform/Registry/Registry.h"

#include "Platform/Registry/RegistryStore_p.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <new>

namespace zt::platform {

namespace {

constexpr int kMaxValueNameLength = 16383;

QString registryFolderWithSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString fileNameOf(RegRoot root)
{
    switch (root) {
    case HKEY_CURRENT_USER:
        return QStringLiteral("user.reg.ini");
    case HKEY_LOCAL_MACHINE:
        return QStringLiteral("machine.reg.ini");
    case HKEY_CLASSES_ROOT:
        return QStringLiteral("classes.reg.ini");
    case HKEY_USERS:
        return QStringLiteral("users.reg.ini");
    case HKEY_CURRENT_CONFIG:
        return QStringLiteral("config.reg.ini");
    default:
        return {};
    }
}

/// Identity of a file's current content: an atomic save gives a new inode, an edit in
/// place a new size or time.
struct FileStamp
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    bool operator==(const FileStamp &) const = default;
};

FileStamp stampOf(const QString &path)
{
    FileStamp stamp;
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        stamp.exists = true;
        stamp.device = st.st_dev;
        stamp.inode = st.st_ino;
        stamp.size = st.st_size;
        stamp.mtimeNs =
            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    }
    return stamp;
}

/// True when files can be created in the folder, or the folder can be made: its first
/// existing ancestor is a folder we may write to.
bool canWriteFolder(const QString &folder)
{
    QString probe = folder;
    while (!probe.isEmpty()) {
        struct stat st;
        const QByteArray native = QFile::encodeName(probe);
        if (::stat(native.constData(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                return false;
            return ::access(native.constData(), W_OK | X_OK) == 0;
        }
        if (errno != ENOENT)
            return false;
        const QString parent = QFileInfo(QDir::cleanPath(probe)).path();
        if (parent == QDir::cleanPath(probe))
            return false;
        probe = parent;
    }
    return false;
}

struct Store
{
    RegNode tree;
    FileStamp stamp;
    bool loaded = false;
};

std::mutex &storeMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<QString, Store> &stores()
{
    static std::map<QString, Store> all;
    return all;
}

QString storeFile(RegRoot root)
{
    const QString folder = registryFolder(root);
    return folder.isEmpty() ? QString() : folder + fileNameOf(root);
}

/// Brings the cached tree up to date with the file. Called with the store mutex held.
void refresh(Store &store, const QString &file)
{
    const FileStamp now = stampOf(file);
    if (store.loaded && now == store.stamp)
        return;
    store.tree = RegNode();
    if (now.exists) {
        QFile in(file);
        if (in.open(QIODevice::ReadOnly))
            parseRegistryText(in.readAll(), store.tree);
    }
    store.stamp = now;
    store.loaded = true;
}

bool save(Store &store, const QString &file)
{
    const QString folder = QFileInfo(file).path();
    if (!QDir().mkpath(folder))
        return false;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = writeRegistryText(store.tree);
    if (out.write(text) != text.size() || !out.commit())
        return false;
    store.stamp = stampOf(file);
    return true;
}

/// Runs `op` on the up-to-date tree of a root. `op` answers an error code and sets its
/// `modified` argument when it changed the tree; a change is saved under a lock file that
/// other processes respect, and a change that cannot be saved is dropped and answers
/// ERROR_ACCESS_DENIED.
template <typename Op> int32_t withStore(RegRoot root, bool write, Op op)
{
    const QString file = storeFile(root);
    if (file.isEmpty())
        return ERROR_INVALID_HANDLE;
    std::lock_guard<std::mutex> guard(storeMutex());
    Store &store = stores()[file];
    try {
        if (!write) {
            refresh(store, file);
            bool modified = false;
            return op(store.tree, modified);
        }
        const QString folder = QFileInfo(file).path();
        if (!canWriteFolder(folder) || !QDir().mkpath(folder))
            return ERROR_ACCESS_DENIED;
        QLockFile lock(file + QStringLiteral(".lock"));
        lock.setStaleLockTime(30000);
        if (!lock.tryLock(10000))
            return ERROR_ACCESS_DENIED;
        store.loaded = false; // another process may have written since our last look
        refresh(store, file);
        bool modified = false;
        const int32_t result = op(store.tree, modified);
        if (modified && !save(store, file)) {
            store.loaded = false;
            return ERROR_ACCESS_DENIED;
        }
        return result;
    } catch (const std::bad_alloc &) {
        store.loaded = false;
        return ERROR_OUTOFMEMORY;
    }
}

/// Splits a backslash-separated sub-key path; empty components are skipped. False when a
/// component is longer than a key name may be.
bool splitPath(const QString &path, QStringList &parts)
{
    parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part.size() > kMaxKeyNameLength)
            return false;
    }
    return true;
}

const RegNode *findNode(const RegNode &from, const QStringList &parts)
{
    const RegNode *node = &from;
    for (const QString &part : parts) {
        node = node->child(part);
        if (!node)
            return nullptr;
    }
    return node;
}

RegNode *findNode(RegNode &from, const QStringList &parts)
{
    return const_cast<RegNode *>(findNode(static_cast<const RegNode &>(from), parts));
}

/// Runs an operation on the node of an open key's path; a key deleted since it was
/// opened answers ERROR_KEY_DELETED.
template <typename Op> int32_t withKeyNode(RegRoot root, const QString &path, bool write, Op op)
{
    QStringList parts;
    splitPath(path, parts);
    return withStore(root, write, [&](RegNode &tree, bool &modified) -> int32_t {
        RegNode *node = findNode(tree, parts);
        if (!node)
            return ERROR_KEY_DELETED;
        return op(*node, modified);
    });
}

} // namespace

// ---------------------------------------------------------------------------------------

QString registryFolder(RegRoot root)
{
    if (root == HKEY_CURRENT_USER) {
        return registryFolderWithSlash(
                   QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) +
               QStringLiteral("zentrel/");
    }
    if (!isPredefinedRoot(root))
        return {};
    const QString machine = qEnvironmentVariable("ZT_MACHINE_CONFIG_DIR");
    return machine.isEmpty() ? QStringLiteral("/etc/xdg/zentrel/")
                             : registryFolderWithSlash(machine);
}

bool isPredefinedRoot(RegRoot root)
{
    return !fileNameOf(root).isEmpty();
}

RegKey::RegKey(RegKey &&other) noexcept
    : m_root(other.m_root)
    , m_path(std::move(other.m_path))
    , m_access(other.m_access)
    , m_open(other.m_open)
{
    other.m_open = false;
}

RegKey &RegKey::operator=(RegKey &&other) noexcept
{
    if (this != &other) {
        m_root = other.m_root;
        m_path = std::move(other.m_path);
        m_access = other.m_access;
        m_open = other.m_open;
        other.m_open = false;
    }
    return *this;
}

void RegKey::close()
{
    m_open = false;
    m_root = 0;
    m_path.clear();
}

int32_t RegKey::open(RegRoot root, const QString &subKey, RegAccess access)
{
    return openImpl(root, subKey, access, false, nullptr);
}

int32_t RegKey::open(const RegKey &parent, const QString &subKey, RegAccess access)
{
    if (!parent.m_open)
        return ERROR_INVALID_HANDLE;
    return openImpl(parent.m_root, parent.m_path + QLatin1Char('\\') + subKey, access, false,
                    nullptr);
}

int32_t RegKey::create(RegRoot root, const QString &subKey, RegAccess access, bool *created)
{
    return openImpl(root, subKey, access, true, created);
}

int32_t RegKey::create(const RegKey &parent, const QString &subKey, RegAccess access, bool *created)
{
    if (!parent.m_open)
        return ERROR_INVALID_HANDLE;
    return openImpl(parent.m_root, parent.m_path + QLatin1Char('\\') + subKey, access, true,
                    created);
}

int32_t RegKey::openImpl(RegRoot root, const QString &path, RegAccess access, bool create,
                         bool *created)
{
    close();
    if (created)
        *created = false;
    if (!isPredefinedRoot(root))
        return ERROR_INVALID_HANDLE;
    QStringList parts;
    if (!splitPath(path, parts))
        return ERROR_INVALID_PARAMETER;
    // As on Windows, write rights are refused at open time when the store cannot be written.
    if ((access == RegAccess::All || create) && !canWriteFolder(registryFolder(root)))
        return ERROR_ACCESS_DENIED;

    QStringList storedNames;
    bool isNew = false;
    const int32_t result = withStore(root, create, [&](RegNode &tree, bool &modified) {
        RegNode *node = &tree;
        for (const QString &part : parts) {
            RegNode *next = node->child(part);
            if (!next) {
                if (!create)
                    return ERROR_FILE_NOT_FOUND;
                next = node->addChild(part);
                modified = true;
                isNew = true;
            }
            storedNames.append(next->name);
            node = next;
        }
        return ERROR_SUCCESS;
    });
    if (result != ERROR_SUCCESS)
        return result;
    m_root = root;
    m_path = storedNames.join(QLatin1Char('\\'));
    m_access = access;
    m_open = true;
    if (created)
        *created = isNew;
    return ERROR_SUCCESS;
}

int32_t RegKey::queryValue(const QString &valueName, uint32_t *type, void *buffer,
                           uint32_t *size) const
{
    QByteArray data;
    uint32_t storedType = REG_NONE;
    const int32_t result = queryValue(valueName, &storedType, &data);
    if (result != ERROR_SUCCESS)
        return result;
    if (type)
        *type = storedType;
    if (!size)
        return buffer ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    const auto needed = static_cast<uint32_t>(data.size());
    if (buffer && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (buffer && needed > 0)
        std::memcpy(buffer, data.constData(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

int32_t RegKey::queryValue(const QString &valueName, uint32_t *type, QByteArray *data) const
{
    if (!m_open)
        return ERROR_INVALID_HANDLE;
    return withKeyNode(m_root, m_path, false, [&](RegNode &node, bool &) {
        const RegValue *value = node.value(valueName);
        if (!value)
            return ERROR_FILE_NOT_FOUND;
        if (type)
            *type = value->type;
        if (data)
            *data = value->data;
        return ERROR_SUCCESS;
    });
}

int32_t RegKey::setValue(const QString &valueName, uint32_t type, const QByteArray &data)
{
    if (!m_open)
        return ERROR_INVALID_HANDLE;
    if (m_access != RegAccess::All)
        return ERROR_ACCESS_DENIED;
    if (valueName.size() > kMaxValueNameLength)
        return ERROR_INVALID_PARAMETER;
    return withKeyNode(m_root, m_path, true, [&](RegNode &node, bool &modified) {
        node.setValue(valueName, type, data);
        modified = true;
        return ERROR_SUCCESS;
    });
}

int32_t RegKey::deleteValue(const QString &valueName)
{
    if (!m_open)
        return ERROR_INVALID_HANDLE;
    if (m_access != RegAccess::All)
        return ERROR_ACCESS_DENIED;
    return withKeyNode(m_root, m_path, true, [&](RegNode &node, bool &modified) {
        if (!node.removeValue(valueName))
            return ERROR_FILE_NOT_FOUND;
        modified = true;
        return ERROR_SUCCESS;
    });
}

int32_t RegKey::enumKey(uint32_t index, QString *name) const
{
    if (!m_open)
        return ERROR_INVALID_HANDLE;
    return withKeyNode(m_root, m_path, false, [&](RegNode &node, bool &) {
        if (index >= node.children.size())
            return ERROR_NO_MORE_ITEMS;
        if (name)
            *name = std::next(node.children.begin(), index)->second->name;
        return ERROR_SUCCESS;
    });
}

int32_t RegKey::enumValue(uint32_t index, QString *name, uint32_t *type, QByteArray *data) const
{
    if (!m_open)
        return ERROR_INVALID_HANDLE;
    return withKeyNode(m_root, m_path, false, [&](RegNode &node, bool &) {
        if (index >= node.values.size())
            return ERROR_NO_MORE_ITEMS;
        const RegValue &value = node.values[index];
        if (name)
            *name = value.name;
        if (type)
            *type = value.type;
        if (data)
            *data = value.data;
        return ERROR_SUCCESS;
    });
}

int32_t RegKey::subKeyNames(QStringList *names) const
{
    if (!m_open)
        return ERROR_INVALID_HANDLE;
    return withKeyNode(m_root, m_path, false, [&](RegNode &node, bool &) {
        if (names) {
            names->clear();
            for (const auto &entry : node.children)
                names->append(entry.second->name);
        }
        return ERROR_SUCCESS;
    });
}

int32_t RegKey::valueNames(QStringList *names) const
{
    if (!m_open)
        return ERROR_INVALID_HANDLE;
    return withKeyNode(m_root, m_path, false, [&](RegNode &node, bool &) {
        if (names) {
            names->clear();
            for (const RegValue &value : node.values)
                names->append(value.name);
        }
        return ERROR_SUCCESS;
    });
}

int32_t RegKey::deleteSubKey(const QString &subKey)
{
    if (!m_open)
        return ERROR_INVALID_HANDLE;
    if (m_access != RegAccess::All)
        return ERROR_ACCESS_DENIED;
    QStringList relative;
    if (!splitPath(subKey, relative) || relative.isEmpty())
        return ERROR_INVALID_PARAMETER;
    return withKeyNode(m_root, m_path, true, [&](RegNode &node, bool &modified) {
        RegNode *parent = findNode(node, relative.mid(0, relative.size() - 1));
        const RegNode *target = parent ? parent->child(relative.last()) : nullptr;
        if (!target)
            return ERROR_FILE_NOT_FOUND;
        if (!target->children.empty())
            return ERROR_ACCESS_DENIED;
        parent->removeChild(relative.last());
        modified = true;
        return ERROR_SUCCESS;
    });
}

int32_t RegKey::deleteTree(const QString &subKey)
{
    if (!m_open)
        return ERROR_INVALID_HANDLE;
    if (m_access != RegAccess::All)
        return ERROR_ACCESS_DENIED;
    QStringList relative;
    if (!splitPath(subKey, relative))
        return ERROR_INVALID_PARAMETER;
    return withKeyNode(m_root, m_path, true, [&](RegNode &node, bool &modified) {
        if (relative.isEmpty()) {
            node.children.clear();
            node.values.clear();
            modified = true;
            return ERROR_SUCCESS;
        }
        RegNode *parent = findNode(node, relative.mid(0, relative.size() - 1));
        if (!parent || !parent->removeChild(relative.last()))
            return ERROR_FILE_NOT_FOUND;
        modified = true;
        return ERROR_SUCCESS;
    });
}

} // namespace zt::platform
