#include "ZentrelClient/App/SessionRecovery.h"

#include "Corvalin/Boundary/FileTypes.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/Registry/AppProfile.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Document/SaveExportChoice.h"
#include "ZentrelClient/Document/ZTDocTemplate.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Texts/ClientStrings.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

namespace kvx {
namespace {

QString recoveryEntryName(int index)
{
    return QString::asprintf(CSessionRecovery::kEntryFormat, index + 1);
}

void writeList(const QStringList &copies)
{
    const QString section = QString::fromLatin1(CSessionRecovery::kSection);
    zt::platform::deleteProfileSection(section);
    for (int i = 0; i < copies.size() && i < CSessionRecovery::kMaxEntries; ++i)
        zt::platform::writeProfileString(section, recoveryEntryName(i), copies.at(i));
}

} // namespace

bool CSessionRecovery::CommitData(bool canInteract)
{
    // As a close of the program asks: a refused question holds the session's end.
    if (canInteract)
        return m_app.SaveAllModified();
    CZTDocTemplate *docTemplate = m_app.GetDocTemplate();
    if (!docTemplate)
        return true;
    QStringList copies = RecoveredCopies();
    for (CZentrelDoc *document : docTemplate->GetDocuments()) {
        if (!document || !document->IsModified())
            continue;
        const QString copy = WriteCopy(*document);
        if (!copy.isEmpty() && !copies.contains(copy))
            copies.append(copy);
    }
    // Written at once: the session may end the process right after this.
    writeList(copies);
    return true;
}

QStringList CSessionRecovery::RecoveredCopies()
{
    QStringList copies;
    const QString section = QString::fromLatin1(kSection);
    for (int i = 0; i < kMaxEntries; ++i) {
        const QString path = zt::platform::getProfileString(section, recoveryEntryName(i), QString());
        if (!path.isEmpty())
            copies.append(path);
    }
    return copies;
}

QStringList CSessionRecovery::TellRecoveredCopies()
{
    const QStringList copies = RecoveredCopies();
    if (copies.isEmpty())
        return copies;
    zt::platform::deleteProfileSection(QString::fromLatin1(kSection));
    zt::platform::prompter().Message(
        m_app.GetMainWnd(),
        clientString(nmClientText::kRecoveredCopies).arg(copies.join(QLatin1Char('\n'))),
        clientString(nmClientText::kAppTitle), zt::platform::MB_OK,
        zt::platform::MB_ICONWARNING);
    return copies;
}

QString CSessionRecovery::RecoveryPath(const QString &chartPath, const QString &title)
{
    const QString suffix = clientString(nmClientText::kRecoveredSuffix);
    if (!chartPath.isEmpty()) {
        const QFileInfo info(chartPath);
        const QString extension = info.suffix().isEmpty() ? QStringLiteral("ztx") : info.suffix();
        return info.absoluteDir().filePath(info.completeBaseName() + suffix +
                                           QLatin1Char('.') + extension);
    }
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QString name = title;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (name.isEmpty())
        name = clientString(nmClientText::kAppTitle);
    return QDir(folder).filePath(name + suffix + QStringLiteral(".ztx"));
}

QString CSessionRecovery::WriteCopy(CZentrelDoc &document)
{
    auto *project = dynamic_cast<XChProject *>(document.GetProject());
    if (!project)
        return {};
    const QString path = RecoveryPath(document.GetPathName(), document.GetTitle());
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The chart as it is, written as an export: its own file, its undo history and its
    // modified flag stay as they are.
    if (CSaveExportChoice::WriteCopy(static_cast<XObj *>(project), 0, path, ftCurrentChart) != 0)
        return {};
    return path;
}

} // namespace kvx
