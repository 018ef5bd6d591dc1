#include "ZentrelClient/Document/ChartMailer.h"

#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Texts/ClientStrings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

namespace kvx {
namespace {

const zt::platform::StringTableRegistration chartMailerTexts(
    kClientStringTable,
    {{CChartMailer::kNoMailClientText,
      "No mail program was found (xdg-email is not installed): %1 was not sent."},
     {CChartMailer::kMailFailedText, "%1 could not be handed to the mail program."}});

/// The private folder, made on the first mail, only the user's; it goes when the program ends.
QTemporaryDir &mailFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/zentrel-mail-XXXXXX"));
    static const bool secured =
        folder.isValid() &&
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner);
    (void)secured;
    return folder;
}

void mailerTell(const QString &text)
{
    zt::platform::prompter().Message(nullptr, text, QCoreApplication::applicationName(),
                                     zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
}

} // namespace

QString CChartMailer::AttachmentName(const QString &title)
{
    QString name = title.isEmpty() ? QStringLiteral("Untitled") : title;
    name.replace(u'/', u'_');
    name.replace(u'\\', u'_');
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot > 0)
        name.truncate(dot);
    return name + QStringLiteral(".ztx");
}

QString CChartMailer::PrivateFolder()
{
    QTemporaryDir &folder = mailFolder();
    return folder.isValid() ? folder.path() : QString();
}

bool CChartMailer::Send(CZentrelDoc &document)
{
    const QString name = AttachmentName(document.GetTitle());
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty()) {
        mailerTell(clientString(kNoMailClientText).arg(name));
        return false;
    }
    const QString folder = PrivateFolder();
    const QString path = folder.isEmpty() ? QString() : QDir(folder).filePath(name);
    if (path.isEmpty() || !document.SaveTemporaryCopy(path)) {
        mailerTell(clientString(kMailFailedText).arg(name));
        return false;
    }
    if (!QProcess::startDetached(program, {QStringLiteral("--attach"), path})) {
        mailerTell(clientString(kMailFailedText).arg(name));
        return false;
    }
    return true;
}

} // namespace kvx
