// The writing half of the command-line reader: the fields as a line that reads the same again.

#include "Sharvel/CommandLine/ParamParser.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

#include <cstdint>
#include <initializer_list>

namespace kvx {
namespace {

/// A value between double quotes, a quote inside doubled, and a blank.
void paramWriterQuoted(QString &line, const QString &value)
{
    line += u'"';
    for (const QChar c : value) {
        if (c == u'"')
            line += u'"';
        line += c;
    }
    line += QStringLiteral("\" ");
}

/// A number; a negative one in quotes: bare, it would read as a switch.
void paramWriterNumber(QString &line, std::int32_t number)
{
    if (number < 0)
        line += QStringLiteral("\"%1\" ").arg(number);
    else
        line += QStringLiteral("%1 ").arg(number);
}

} // namespace

QString CParamParser::CreateParamString() const
{
    // An import source that is the chart file itself is read as such.
    const QString document = m_strDocument == m_strFile ? QString() : m_strDocument;

    // Where the reader puts a free word depends on the command read before it: after a
    // stored task's switch the first one is the run's second file, after a print-to's the
    // printer. The files go before such a switch when they were read before it.
    QString line;
    const bool filesFirst =
        !m_strFile.isEmpty() && (m_nCommand == eStoredTask ||
                                 (m_nCommand == ePrintTo && !m_strSecondFile.isEmpty()));
    if (filesFirst) {
        paramWriterQuoted(line, m_strFile);
        if (m_nCommand == ePrintTo)
            paramWriterQuoted(line, m_strSecondFile);
    }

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
        line += QStringLiteral("-s ");
        paramWriterNumber(line, m_nTask);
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
        const bool written = filesFirst && (value == &m_strFile ||
                                            (value == &m_strSecondFile && m_nCommand == ePrintTo));
        if (!written && !value->isEmpty())
            paramWriterQuoted(line, *value);
    }
    if (!document.isEmpty()) {
        line += QStringLiteral("-i ");
        paramWriterQuoted(line, document);
    }
    if (m_nTaskId != 0) {
        line += QStringLiteral("-TaskId ");
        paramWriterNumber(line, m_nTaskId);
    }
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
    return line;
}

QString CParamParser::GetAppPathName()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

} // namespace kvx
