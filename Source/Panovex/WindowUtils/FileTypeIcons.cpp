#include "Panovex/WindowUtils/FileTypeIcons.h"

#include <QtCore/QMimeDatabase>
#include <QtCore/QMimeType>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>

namespace kvx {

int ExGetIconForExt(const QString &extension, QPixmap *large, QPixmap *small)
{
    const QString suffix = extension.startsWith(u'.') ? extension.mid(1) : extension;
    if (suffix.isEmpty() || suffix.contains(u'/'))
        return 0;
    const QMimeDatabase mimeTypes;
    const QMimeType type =
        mimeTypes.mimeTypeForFile(QStringLiteral("file.") + suffix, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return 0;
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull())
        return 0;
    const QPixmap large32 = icon.pixmap(32, 32);
    const QPixmap small16 = icon.pixmap(16, 16);
    if (large32.isNull() || small16.isNull())
        return 0;
    if (large)
        *large = large32;
    if (small)
        *small = small16;
    return 1;
}

} // namespace kvx
