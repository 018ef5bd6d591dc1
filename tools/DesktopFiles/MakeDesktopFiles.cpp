// Writes the desktop entry and the MIME package of the program's document types into
// <share>/applications and <share>/mime/packages, the same bytes the program registers for a
// user, for the system-wide install.
// Usage: MakeDesktopFiles <share folder>

#include "Sharvel/Desktop/DesktopFiles.h"

#include <QtCore/QDir>
#include <QtCore/QSaveFile>

#include <cstdio>

namespace {

bool makeDesktopFile(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeDesktopFiles <share folder>\n");
        return 2;
    }
    namespace d = kvx::nmDesktop;
    const QDir share(QString::fromLocal8Bit(argv[1]));
    const auto types = d::standardShellFileTypes();
    if (!makeDesktopFile(share.filePath(QStringLiteral("applications/")) +
                             QString::fromLatin1(d::kDesktopFileName),
                         d::desktopEntryText(types, true)) ||
        !makeDesktopFile(share.filePath(QStringLiteral("mime/packages/")) +
                             QString::fromLatin1(d::kMimePackageName),
                         d::mimePackageText(types, true))) {
        std::fprintf(stderr, "MakeDesktopFiles: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
