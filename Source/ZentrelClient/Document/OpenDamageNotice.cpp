#include "ZentrelClient/Document/OpenDamageNotice.h"

#include "Corvalin/ChartFile/RecordNames.h"
#include "Corvalin/Model/ReadDamage.h"
#include "ZentrelClient/Texts/ClientStrings.h"

#include <QtCore/QStringList>

namespace kvx {

namespace {

/// One line per kind of damage the read passed over, each with what it means.
QStringList openDamageKindLines(const CReadDamage &damage)
{
    QStringList lines;
    for (const CReadDamageKind &row : readDamageKinds) {
        if (damage.Has(row.kind))
            lines.append(QStringLiteral("- ") + QString::fromLatin1(row.text));
    }
    return lines;
}

} // namespace

QString COpenDamageNotice::RecordName(int tag)
{
    if (tag < 0 || tag > 0xFFFF)
        return QStringLiteral("whose tag is cut short");
    QString name =
        QStringLiteral("0x") + QString::number(tag, 16).rightJustified(4, u'0').toUpper();
    if (const char *what = ZTX::RecordTagName(std::uint16_t(tag)))
        name += QStringLiteral(" (") + QString::fromLatin1(what) + u')';
    return name;
}

QString COpenDamageNotice::Failed(const QString &path, const CReadDamage &damage)
{
    if (!damage.Broken())
        return {};
    QString text =
        clientString(nmClientText::kDamagedAtRecord)
            .arg(path, QString::number(damage.Break().offset), RecordName(damage.Break().tag));
    const QStringList also = openDamageKindLines(damage);
    if (!also.isEmpty())
        text += u'\n' + clientString(nmClientText::kAlsoDamaged) + u'\n' + also.join(u'\n');
    return text;
}

QString COpenDamageNotice::Opened(const QString &path, const CReadDamage &damage)
{
    if (!damage.Any())
        return {};
    return clientString(nmClientText::kOpenedDamaged)
        .arg(path, openDamageKindLines(damage).join(u'\n'));
}

} // namespace kvx
