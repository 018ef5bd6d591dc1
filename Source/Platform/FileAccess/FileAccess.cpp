#include "Platform/FileAccess/FileAccess.h"

#include <QtCore/QFile>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace zt::platform {

bool readFileAccessInfo(const QString &path, FileAccessInfo &info)
{
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    info.mode = st.st_mode;
    info.owner = st.st_uid;
    info.group = st.st_gid;
    return true;
}

std::vector<gid_t> groupsOfUser(uid_t uid)
{
    std::vector<gid_t> groups;
    if (uid == ::geteuid()) {
        groups.push_back(::getegid());
        const int count = ::getgroups(0, nullptr);
        if (count > 0) {
            std::vector<gid_t> extra(static_cast<std::size_t>(count));
            const int got = ::getgroups(count, extra.data());
            if (got > 0)
                groups.insert(groups.end(), extra.begin(), extra.begin() + got);
        }
        return groups;
    }
    long bufferSize = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(bufferSize > 0 ? bufferSize : 16384));
    struct passwd entry;
    struct passwd *found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return groups;
    int count = 32;
    std::vector<gid_t> list(static_cast<std::size_t>(count));
    if (::getgrouplist(found->pw_name, found->pw_gid, list.data(), &count) < 0) {
        list.resize(static_cast<std::size_t>(count));
        if (::getgrouplist(found->pw_name, found->pw_gid, list.data(), &count) < 0)
            count = 0;
    }
    groups.push_back(found->pw_gid);
    for (int i = 0; i < count; ++i) {
        if (list[static_cast<std::size_t>(i)] != found->pw_gid)
            groups.push_back(list[static_cast<std::size_t>(i)]);
    }
    return groups;
}

uint32_t accessMaskFor(const FileAccessInfo &info, uid_t uid, const std::vector<gid_t> &groups)
{
    const bool isFolder = S_ISDIR(info.mode);
    const bool isRoot = uid == 0;
    bool canRead = false;
    bool canWrite = false;
    bool canExecute = false;
    if (isRoot) {
        canRead = canWrite = true;
        canExecute = isFolder || (info.mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
    } else {
        mode_t bits = 0;
        if (uid == info.owner)
            bits = (info.mode >> 6) & 7;
        else if (std::find(groups.begin(), groups.end(), info.group) != groups.end())
            bits = (info.mode >> 3) & 7;
        else
            bits = info.mode & 7;
        canRead = bits & 4;
        canWrite = bits & 2;
        canExecute = bits & 1;
    }

    uint32_t mask = FILE_READ_ATTRIBUTES | READ_CONTROL | SYNCHRONIZE;
    if (canRead)
        mask |= FILE_READ_DATA | FILE_READ_EA;
    if (canWrite) {
        mask |= FILE_WRITE_EA;
        if (!isFolder)
            mask |= FILE_WRITE_DATA | FILE_APPEND_DATA;
        else if (canExecute)
            mask |= FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_DELETE_CHILD;
    }
    if (canExecute)
        mask |= FILE_EXECUTE;
    if (isRoot || uid == info.owner)
        mask |= WRITE_DAC | FILE_WRITE_ATTRIBUTES;
    if (isRoot)
        mask |= WRITE_OWNER;
    return mask;
}

QByteArray folderOfPath(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

mode_t currentFileCreationMask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        while (!status.atEnd()) {
            const QByteArray line = status.readLine();
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const unsigned mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask & 0777);
            }
        }
    }
    return 022;
}

bool syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace zt::platform
