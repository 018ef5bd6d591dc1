#include "ZentrelClient/App/SmtpPasswordKeeper.h"

#include "Platform/Registry/AppProfile.h"
#include "ZentrelClient/Texts/OptionsTexts.h"
#include "ZentrelClient/App/SmtpProp.h"

#include <QtCore/QLoggingCategory>

namespace kvx {
namespace {

Q_LOGGING_CATEGORY(lcSecrets, "zentrel.options.secrets")

using zt::platform::ESecretPlace;

QString keeperSection()
{
    return QStringLiteral("Options");
}

QString keeperEntry()
{
    return QString::fromLatin1(CSmtpPasswordKeeper::kEntry);
}

QString keeperSecretName()
{
    return QString::fromLatin1(CSmtpPasswordKeeper::kSecretName);
}

} // namespace

CSmtpPasswordKeeper::CSmtpPasswordKeeper()
    : m_store(QString::fromLatin1(kServiceName))
{
}

bool CSmtpPasswordKeeper::Load(CSmtpProp &smtp)
{
    m_note.clear();
    if (!smtp.m_strPassword.isEmpty()) {
        // An earlier program kept the password in the record itself: it stays in memory and
        // goes to a safe place at the next save.
        m_place = ESecretPlace::None;
        m_kept.clear();
        return true;
    }
    const QString kept = zt::platform::getProfileString(keeperSection(), keeperEntry());
    m_place = ESecretPlace::None;
    m_kept.clear();
    if (kept.isEmpty() || !smtp.m_bRememberPassword)
        return true;
    const QByteArray sealed =
        kept == QLatin1String(kKeyringMark) ? QByteArray() : kept.toLatin1();
    const zt::platform::SSecretResult result = m_store.read(keeperSecretName(), sealed);
    if (result.place == ESecretPlace::None) {
        m_note = optionsString(nmOptionsText::kPasswordUnreadable).arg(result.note);
        qCWarning(lcSecrets).noquote() << m_note;
        return false;
    }
    smtp.m_strPassword = QString::fromUtf8(result.secret);
    m_kept = smtp.m_strPassword;
    m_place = result.place;
    Tell();
    return true;
}

bool CSmtpPasswordKeeper::Save(const CSmtpProp &smtp)
{
    const bool keep = smtp.m_bRememberPassword && !smtp.m_strPassword.isEmpty();
    if (!keep) {
        if (m_place == ESecretPlace::Keyring ||
            zt::platform::getProfileString(keeperSection(), keeperEntry()) == QLatin1String(kKeyringMark))
            m_store.remove(keeperSecretName());
        zt::platform::deleteProfileEntry(keeperSection(), keeperEntry());
        m_place = ESecretPlace::None;
        m_kept.clear();
        return true;
    }
    if (m_place != ESecretPlace::None && smtp.m_strPassword == m_kept)
        return true;
    m_note.clear();
    const zt::platform::SSecretResult result =
        m_store.store(keeperSecretName(), smtp.m_strPassword.toUtf8());
    if (result.place == ESecretPlace::None) {
        m_note = optionsString(nmOptionsText::kPasswordNotKept).arg(result.note);
        qCWarning(lcSecrets).noquote() << m_note;
        zt::platform::deleteProfileEntry(keeperSection(), keeperEntry());
        m_place = ESecretPlace::None;
        m_kept.clear();
        return false;
    }
    if (result.place == ESecretPlace::Keyring) {
        zt::platform::writeProfileString(keeperSection(), keeperEntry(), QString::fromLatin1(kKeyringMark));
    } else {
        if (!result.note.isEmpty())
            qCInfo(lcSecrets).noquote() << result.note;
        zt::platform::writeProfileString(keeperSection(), keeperEntry(), QString::fromLatin1(result.sealed));
    }
    m_place = result.place;
    m_kept = smtp.m_strPassword;
    Tell();
    return true;
}

QString CSmtpPasswordKeeper::PlaceText() const
{
    switch (m_place) {
    case ESecretPlace::Keyring:
        return optionsString(nmOptionsText::kPasswordInKeyring);
    case ESecretPlace::KeyFile:
        return optionsString(nmOptionsText::kPasswordSealed)
            .arg(m_store.keyPath());
    case ESecretPlace::None:
        break;
    }
    return {};
}

void CSmtpPasswordKeeper::Tell()
{
    if (m_told == m_place)
        return;
    m_told = m_place;
    qCInfo(lcSecrets).noquote() << PlaceText();
}

} // namespace kvx
