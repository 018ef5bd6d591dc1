#include "Panovex/TableExport/TableTemplate.h"

#include "Platform/CodePage/CodePage.h"
#include "Platform/Profile/Profile.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>

namespace kvx {

namespace {

const QString tableTemplateMeta = QStringLiteral("metadata");
const QString tableTemplateLabels = QStringLiteral("labels");
const QString tableTemplateKeys = QStringLiteral("keyorders");

/// Whether the file begins with a byte-order mark (then the ini layer decodes it itself).
bool tableTemplateHasMark(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(3);
    return head.startsWith("\xEF\xBB\xBF") || head.startsWith("\xFF\xFE");
}

} // namespace

bool CTableTemplate::Write(const QString &path) const
{
    {
        // A new UTF-8 file with its mark: the ini layer keeps the encoding of the file.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("\xEF\xBB\xBF") != 3 || !file.commit())
            return false;
    }
    using zt::platform::writeProfileString;
    bool written = writeProfileString(path, tableTemplateMeta, QStringLiteral("format"),
                                      QStringLiteral("CF_UTF8"));
    auto put = [&](const QString &section, const QString &key, const QString &value) {
        written = written && writeProfileString(path, section, key, value);
    };
    if (!labels.isEmpty())
        put(tableTemplateMeta, QStringLiteral("numLabels"), QString::number(labels.size()));
    if (headers)
        put(tableTemplateMeta, QStringLiteral("headers"), QStringLiteral("1"));
    if (reporting != reportingOff)
        put(tableTemplateMeta, QStringLiteral("reporting"), QString::number(reporting));
    put(tableTemplateMeta, QStringLiteral("apply"), QString::number(apply));
    if (!manager.isEmpty())
        put(tableTemplateMeta, QStringLiteral("manager"), manager);
    for (qsizetype i = 0; i < labels.size(); ++i)
        put(tableTemplateLabels, QStringLiteral("label%1").arg(i + 1), labels[i]);
    for (int slot = 0; slot < 3 && keys[slot] && !keys[slot]->isEmpty(); ++slot) {
        const QString number = QString::number(slot + 1);
        put(tableTemplateKeys, QStringLiteral("type") + number, QStringLiteral("REGULAR"));
        put(tableTemplateKeys, QStringLiteral("key") + number, *keys[slot]);
        put(tableTemplateKeys, QStringLiteral("order") + number,
            ascending[slot] ? QStringLiteral("Ascending") : QStringLiteral("Descending"));
    }
    return written;
}

bool CTableTemplate::Read(const QString &path)
{
    *this = CTableTemplate();
    if (!QFile::exists(path))
        return false;
    using zt::platform::readProfileString;
    const bool utf8 = readProfileString(path, tableTemplateMeta, QStringLiteral("format"), {}, 16)
                          .compare(QStringLiteral("CF_UTF8"), Qt::CaseInsensitive) == 0;
    // UTF-8 values in a file without a mark were read as the code page: their bytes again.
    const bool recode = utf8 && !tableTemplateHasMark(path);
    auto text = [&](const QString &section, const QString &key) {
        const QString read = readProfileString(path, section, key, {}, 1024);
        return recode ? QString::fromUtf8(zt::platform::unicodeToAnsi(read)) : read;
    };
    auto number = [&](const QString &key) { return text(tableTemplateMeta, key).toInt(); };
    const int count = number(QStringLiteral("numLabels"));
    headers = number(QStringLiteral("headers")) != 0;
    reporting = number(QStringLiteral("reporting"));
    apply = number(QStringLiteral("apply"));
    manager = text(tableTemplateMeta, QStringLiteral("manager"));
    for (int i = 1; i <= count && i <= 4096; ++i) {
        const QString label = text(tableTemplateLabels, QStringLiteral("label%1").arg(i));
        if (!label.isEmpty())
            labels << label;
    }
    for (int slot = 0; slot < 3; ++slot) {
        const QString number = QString::number(slot + 1);
        const QString key = text(tableTemplateKeys, QStringLiteral("key") + number);
        if (key.isEmpty())
            break;
        keys[slot] = key;
        ascending[slot] =
            text(tableTemplateKeys, QStringLiteral("order") + number) != QStringLiteral("Descending");
    }
    return true;
}

} // namespace kvx
