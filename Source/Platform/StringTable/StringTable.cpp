#include "StringTable.h"

#include "Platform/Localisation/Localisation.h"
#include "Platform/Paths/AppPaths.h"
#include "TranslationCheck.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QReadWriteLock>
#include <QtCore/QTranslator>

#include <cstring>
#include <memory>

namespace zt::platform {
namespace {

/// A loaded translation file: the translator reads from the bytes it was given, so
/// they live beside it.
struct Translation
{
    QString langCode;
    QByteArray bytes;
    std::unique_ptr<QTranslator> translator;
};

struct Tables
{
    QReadWriteLock lock;
    QHash<QString, QHash<uint32_t, QString>> english;
    QHash<QString, std::shared_ptr<const Translation>> translations;
    QStringList loadTimeClashes;
};

Tables &tables()
{
    static Tables instance;
    return instance;
}

// Translation files are small; anything far larger is not one of ours.
constexpr qint64 kMaxTranslationFileSize = 64 * 1024 * 1024;

} // namespace

void registerStrings(const QString &library, std::span<const StringEntry> entries)
{
    if (library.isEmpty())
        return;
    Tables &t = tables();
    QWriteLocker locker(&t.lock);
    auto &table = t.english[library];
    for (const StringEntry &entry : entries) {
        if (entry.text)
            table.insert(entry.id, QString::fromUtf8(entry.text));
    }
}

void registerStrings(const QString &library, std::initializer_list<StringEntry> entries)
{
    registerStrings(library, std::span<const StringEntry>(entries.begin(), entries.size()));
}

StringTableRegistration::StringTableRegistration(const char *library,
                                                 std::initializer_list<StringEntry> entries)
{
    const QString name = QString::fromUtf8(library);
    {
        Tables &t = tables();
        QWriteLocker locker(&t.lock);
        // One id given two texts within one registration is a clash too.
        QHash<std::uint32_t, const char *> given;
        for (const StringEntry &entry : entries) {
            if (!entry.text)
                continue;
            const auto earlier = given.constFind(entry.id);
            if (earlier != given.constEnd() && std::strcmp(*earlier, entry.text) != 0)
                t.loadTimeClashes.append(QStringLiteral("%1 %2: \"%3\" / \"%4\"")
                                             .arg(name)
                                             .arg(entry.id)
                                             .arg(QString::fromUtf8(*earlier),
                                                  QString::fromUtf8(entry.text)));
            given.insert(entry.id, entry.text);
        }
        const auto table = t.english.constFind(name);
        if (table != t.english.constEnd()) {
            for (const StringEntry &entry : entries) {
                const auto found = table->constFind(entry.id);
                if (entry.text && found != table->constEnd() &&
                    *found != QString::fromUtf8(entry.text))
                    t.loadTimeClashes.append(QStringLiteral("%1 %2: \"%3\" / \"%4\"")
                                                 .arg(name)
                                                 .arg(entry.id)
                                                 .arg(*found, QString::fromUtf8(entry.text)));
            }
        }
    }
    registerStrings(name, entries);
}

QStringList stringTableClashes()
{
    Tables &t = tables();
    QReadLocker locker(&t.lock);
    return t.loadTimeClashes;
}

bool hasString(const QString &library, uint32_t id)
{
    Tables &t = tables();
    QReadLocker locker(&t.lock);
    const auto table = t.english.constFind(library);
    return table != t.english.cend() && table->contains(id);
}

QString englishString(const QString &library, uint32_t id)
{
    Tables &t = tables();
    QReadLocker locker(&t.lock);
    const auto table = t.english.constFind(library);
    if (table == t.english.cend())
        return {};
    return table->value(id);
}

QString loadString(const QString &library, uint32_t id)
{
    Tables &t = tables();
    QReadLocker locker(&t.lock);
    const auto table = t.english.constFind(library);
    if (table == t.english.cend())
        return {};
    const auto text = table->constFind(id);
    if (text == table->cend())
        return {};
    const auto translation = t.translations.value(library);
    if (translation && !text->isEmpty()) {
        const QByteArray context = library.toUtf8();
        const QByteArray source = text->toUtf8();
        const QString translated =
            translation->translator->translate(context.constData(), source.constData());
        if (!translated.isEmpty())
            return translated;
    }
    return *text;
}

QString translationsFolder()
{
    return dataFolder() + QStringLiteral("translations/");
}

bool isSafeTranslationName(QStringView name)
{
    if (name.isEmpty() || name.size() > 64)
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                        (u >= u'0' && u <= u'9') || u == u'_' || u == u'-';
        if (!ok)
            return false;
    }
    return true;
}

bool loadTranslations(const QString &library, const QString &langCode, const QString &folder)
{
    if (!isSafeTranslationName(library))
        return false;
    if (langCode.isEmpty() || langCode.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0) {
        unloadTranslations(library);
        return true;
    }
    if (!isSafeTranslationName(langCode) || folder.isEmpty())
        return false;

    QString path = folder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += library + QLatin1Char('_') + langCode + QStringLiteral(".qm");

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxTranslationFileSize)
        return false;
    auto translation = std::make_shared<Translation>();
    translation->langCode = langCode;
    translation->bytes = file.readAll();
    translation->translator = std::make_unique<QTranslator>();
    // The bytes are handed over directly: loading by name would let QTranslator fall
    // back to other files ("<library>.qm") that were never asked for.
    if (!isSoundTranslationFile(translation->bytes) ||
        !translation->translator->load(
            reinterpret_cast<const uchar *>(translation->bytes.constData()),
            int(translation->bytes.size()))) {
        return false;
    }

    Tables &t = tables();
    QWriteLocker locker(&t.lock);
    t.translations.insert(library, std::move(translation));
    return true;
}

bool loadTranslationsForCurrentLanguage(const QString &library)
{
    return loadTranslations(library, currentLangCode());
}

void unloadTranslations(const QString &library)
{
    std::shared_ptr<const Translation> dropped;
    Tables &t = tables();
    QWriteLocker locker(&t.lock);
    dropped = t.translations.take(library);
}

QString translationLanguage(const QString &library)
{
    Tables &t = tables();
    QReadLocker locker(&t.lock);
    const auto translation = t.translations.value(library);
    return translation ? translation->langCode : QString();
}

} // namespace zt::platform
