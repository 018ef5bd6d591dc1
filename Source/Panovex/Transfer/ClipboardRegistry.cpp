#include "Panovex/Transfer/ClipboardRegistry.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

namespace kvx {
namespace {

struct ClipboardFormatRegistry
{
    QMutex mutex;
    QHash<QString, int> entries;
};

ClipboardFormatRegistry &clipboardFormatRegistry()
{
    static ClipboardFormatRegistry registry;
    return registry;
}

bool clipboardMimeCharacter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
           c == QLatin1Char('-');
}

} // namespace

QString ClipboardMimeType(const QString &name)
{
    if (name.isEmpty())
        return QString();
    QString body = name;
    if (body.startsWith(QLatin1String("CF_"), Qt::CaseInsensitive))
        body.remove(0, 3);
    body = body.toLower();
    for (QChar &c : body) {
        if (!clipboardMimeCharacter(c))
            c = QLatin1Char('-');
    }
    return QStringLiteral("application/x-") + body;
}

QString RegisterClipboardFormat(const QString &name)
{
    const QString mime = ClipboardMimeType(name);
    if (mime.isEmpty())
        return mime;
    ClipboardFormatRegistry &registry = clipboardFormatRegistry();
    QMutexLocker lock(&registry.mutex);
    ++registry.entries[name];
    return mime;
}

int ClipboardFormatRegistrations(const QString &name)
{
    ClipboardFormatRegistry &registry = clipboardFormatRegistry();
    QMutexLocker lock(&registry.mutex);
    return registry.entries.value(name, 0);
}

} // namespace kvx
