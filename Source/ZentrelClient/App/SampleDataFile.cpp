#include "ZentrelClient/App/SampleDataFile.h"

#include "Panovex/Utilities/AppFolders.h"
#include "Platform/Prompter/Prompter.h"
#include "ZentrelClient/App/AppLinks.h"
#include "ZentrelClient/Texts/PanelCallbackTexts.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>

namespace kvx {
namespace {

QString inFolder(const QString &folder, std::uint32_t nameId)
{
    return QDir(folder).filePath(panelCallbackString(nameId));
}

bool openFile(const QString &path)
{
    return QFileInfo(path).isFile() && CAppLinks::OpenLink(QUrl::fromLocalFile(path).toString());
}

/// A copy of the CSV file as plain text in the temporary folder; empty when it cannot be made.
QString textCopy(const QString &csv)
{
    const QString copy =
        QDir(QDir::tempPath()).filePath(QFileInfo(csv).completeBaseName() + QStringLiteral(".txt"));
    QFile::remove(copy);
    return QFile::copy(csv, copy) ? copy : QString();
}

void tell(QWidget *parent, std::uint32_t textId, const QString &path)
{
    zt::platform::prompter().Message(parent, panelCallbackString(textId).arg(path), QString(),
                                     zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
}

} // namespace

QString CSampleDataFile::SheetPath(const QString &folder)
{
    return inFolder(folder, nmPanelCallbackText::kSampleSheetFile);
}

QString CSampleDataFile::CsvPath(const QString &folder)
{
    return inFolder(folder, nmPanelCallbackText::kSampleCsvFile);
}

CSampleDataFile::EOpened CSampleDataFile::Open(const QString &given, QWidget *parent)
{
    QString folder = given;
    if (folder.isEmpty() && !GetMyChartsFolder(folder))
        return eNoFolder;
    const QString sheet = SheetPath(folder);
    const QString csv = CsvPath(folder);
    if (!QFileInfo(sheet).isFile() && !QFileInfo(csv).isFile()) {
        tell(parent, nmPanelCallbackText::kSampleMissing, QDir::toNativeSeparators(folder));
        return eMissing;
    }
    if (openFile(sheet))
        return eSheet;
    if (openFile(csv))
        return eCsv;
    if (QFileInfo(csv).isFile()) {
        const QString text = textCopy(csv);
        if (!text.isEmpty() && openFile(text))
            return eText;
    }
    tell(parent, nmPanelCallbackText::kSampleNotOpened,
         QDir::toNativeSeparators(QFileInfo(csv).isFile() ? csv : sheet));
    return eNotOpened;
}

} // namespace kvx
