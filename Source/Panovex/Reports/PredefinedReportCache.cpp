#include "Panovex/Reports/PredefinedReportCache.h"

#include "Panovex/Reports/IReportEnumerator.h"
#include "Panovex/Reports/ReportXml.h"
#include "Panovex/Utilities/AppFolders.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace Report {

PredefinedReportCache::PredefinedReportCache()
    : PredefinedReportCache(kvx::ReportsFolderPath())
{}

PredefinedReportCache::PredefinedReportCache(const QString &folder)
    : m_folder(folder)
{
    RescanReports();
}

bool PredefinedReportCache::IsReportExist(const QString &name) const
{
    return m_reports.count(name) != 0;
}

QString PredefinedReportCache::GetDataByName(const QString &name) const
{
    const auto found = m_reports.find(name);
    return found == m_reports.end() ? QString() : found->second;
}

void PredefinedReportCache::EnumerateAvailableReports(IReportEnumerator *enumerator) const
{
    if (!enumerator)
        return;
    for (const auto &entry : m_reports)
        if (!enumerator->OnReport(entry.first))
            return;
}

void PredefinedReportCache::Update()
{
    RescanReports();
}

void PredefinedReportCache::RescanReports()
{
    m_reports.clear();
    if (m_folder.isEmpty())
        return;
    const QDir folder(m_folder);
    if (!folder.exists())
        return;
    const QFileInfoList files = folder.entryInfoList({QStringLiteral("*.ztxr")},
                                                     QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QFileInfo &file : files) {
        QString name;
        QString text;
        Read(file.absoluteFilePath(), name, text);
        if (!name.isEmpty() && !text.isEmpty())
            m_reports[name] = text;
    }
}

void PredefinedReportCache::Read(const QString &path, QString &name, QString &text)
{
    const QFileInfo info(path);
    // Only a plain file of at most the limit: never a device or a pipe behind the name.
    if (!info.isFile() || info.size() > Xml::kMaxBytes)
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.read(Xml::kMaxBytes + 1);
    if (bytes.size() > Xml::kMaxBytes)
        return;
    ReadBytes(bytes, name, text);
}

void PredefinedReportCache::ReadBytes(const QByteArray &bytes, QString &name, QString &text)
{
    Xml::Document doc = Xml::ParseBytes(bytes);
    if (!doc)
        return;
    text = Xml::Serialise(doc.get());
    Xml::Node *report = Xml::DocumentChild(doc.get(), "report");
    Xml::Node *nameElement = Xml::FirstChild(report, "name");
    QString read;
    if (nameElement && Xml::TextOf(nameElement, read))
        name = read;
}

} // namespace Report
