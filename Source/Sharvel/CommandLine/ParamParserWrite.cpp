// The writing half of the command-line reader: the fields as a line that reads the same again.

#include "Sharvel/CommandLine/ParamParser.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

#include <initializer_list>

namespace kvx {
namespace {

/// A value between double quotes and a blank.
void paramWriterQuoted(QString &line, const QString &value)
{
    line += u'"';
    line += value;
    line += QStringLiteral("\" ");
}

} // namespace

QString CParamParser::CreateParamString(bool *written)
{
    if (m_strFile.isEmpty())
        m_strFile = m_strDocument;
    const QString document = m_strDocument == m_strFile ? QString() : m_strDocument;

    // Values are written between double quotes with nothing escaped: a value holding one would
    // read back as other fields, so such a set is not written at all.
    for (const QString *value :
         std::initializer_list<const QString *>{&m_strFile, &m_strSecondFile, &m_strPrinterName,
                                                &m_strDriverName, &m_strPortName, &document}) {
        if (value->contains(u'"')) {
            if (m_strDocument.isEmpty())
                m_strDocument = m_strFile;
            if (written)
                *written = false;
            return {};
        }
    }

    QString line;
    // A stored task's chart file goes before its number: after it, a free word reads as the
    // run's second file.
    const bool fileFirst = m_nCommand == eStoredTask && !m_strFile.isEmpty();
    if (fileFirst)
        paramWriterQuoted(line, m_strFile);

    switch (m_nCommand) {
    case eNew:
        line += QStringLiteral("-new ");
        break;
    case eNewFromTemplate:
        line += QStringLiteral("-newTempl ");
        break;
    case eStartImport:
        line += QStringLiteral("-startImport ");
        break;
    case ePrint:
        line += QStringLiteral("-p ");
        break;
    case ePrintTo:
        line += QStringLiteral("-pt ");
        break;
    case ePublish: {
        const char *name = "w";
        for (const shrcmd &target : shorts) {
            if (target.target == m_nTarget) {
                name = target.name;
                break;
            }
        }
        line += QStringLiteral("-p") + QLatin1String(name) + u' ';
        break;
    }
    case eStoredTask:
        // A negative number in quotes: bare, it would read as a switch.
        if (m_nTask < 0)
            line += QStringLiteral("-s \"%1\" ").arg(m_nTask);
        else
            line += QStringLiteral("-s %1 ").arg(m_nTask);
        break;
    case eRefresh:
        line += QStringLiteral("-r ");
        break;
    case eRegister:
        line += QStringLiteral("-RegServer ");
        break;
    case eUnregister:
        line += QStringLiteral("-Unregserver ");
        break;
    case eDde:
        line += QStringLiteral("-DDE ");
        break;
    default:
        break;
    }

    for (const QString *value : std::initializer_list<const QString *>{
             &m_strFile, &m_strSecondFile, &m_strPrinterName, &m_strDriverName, &m_strPortName}) {
        if (value == &m_strFile && fileFirst)
            continue;
        if (!value->isEmpty())
            paramWriterQuoted(line, *value);
    }
    if (!document.isEmpty()) {
        line += QStringLiteral("-i ");
        paramWriterQuoted(line, document);
    }
    if (m_nTaskId > 0)
        line += QStringLiteral("-TaskId %1 ").arg(m_nTaskId);
    if (m_bYes)
        line += QStringLiteral("-y ");
    if (m_bQuiet)
        line += QStringLiteral("-q ");
    if (m_bNoSave)
        line += QStringLiteral("-NoSave ");
    if (m_bCloseOnError)
        line += QStringLiteral("-CloseOnError ");
    if (m_nNoLaunch == 1)
        line += QStringLiteral("-NoLaunch ");
    if (m_bRefreshCombined && m_nCommand == eStoredTask) {
        line += QStringLiteral("-r ");
        if (m_bRefreshToTemp)
            line += QStringLiteral("-RefreshToTemp ");
    }
    if (m_bTopRecord) {
        line += QStringLiteral("-TopRecord ");
        line += QString::asprintf("%08X%04hX", m_nTopRecord,
                                  static_cast<unsigned short>(m_TopRecordKey.size()));
        for (const char byte : m_TopRecordKey)
            line += QString::asprintf("%02X", unsigned(std::uint8_t(byte)));
        line += u' ';
    }
    if (m_bUpdate)
        line += QStringLiteral("-u ");
    if (m_bNoPrompts)
        line += QStringLiteral("-n ");

    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    if (m_strDocument.isEmpty())
        m_strDocument = m_strFile;
    if (written)
        *written = true;
    return line;
}

QString CParamParser::GetAppPathName()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

} // namespace kvx
