#include "ZentrelClient/App/ParamRunner.h"

#include "Platform/Prompter/Prompter.h"
#include "Platform/Registry/AppProfile.h"
#include "ZentrelClient/App/AppDataFiles.h"
#include "ZentrelClient/App/BatchExport.h"
#include "ZentrelClient/App/CommandLinePrint.h"
#include "ZentrelClient/App/ExitStatus.h"
#include "ZentrelClient/App/TaskDatabase.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Texts/BatchStrings.h"
#include "ZentrelClient/Texts/ClientStrings.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QtEndian>

#include <cstring>

namespace kvx {
namespace {

namespace bt = nmBatchText;

/// Answers every question with nothing said: the reading of a line before the program is up.
class CQuietPrompter final : public zt::platform::IPrompter
{
public:
    int Message(QWidget *, const QString &, const QString &, zt::platform::PromptButtons buttons,
                zt::platform::PromptIcon) override
    {
        return zt::platform::safeAnswer(buttons);
    }
    int RunModal(QDialog *) override { return 0; }
};

/// The switches of the modes that run without a window (after the "-").
bool paramRunnerIsBatchSwitch(const QString &name)
{
    static const char *const names[] = {"p",        "pt", "s", "r", "c",         "NoLaunch",
                                        "q",        "f",  "n", "dde", "Embedding", "Automation"};
    for (const char *known : names) {
        if (name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return true;
    }
    if (name.size() > 1 && name.at(0).toLower() == u'p') {
        const QString target = name.mid(1);
        for (const CParamParser::shrcmd &publish : CParamParser::shorts) {
            if (target.compare(QLatin1String(publish.name), Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

/// The time now as an automation date: days since 30 December 1899, local time.
double paramRunnerAutomationDate()
{
    const QDateTime now = QDateTime::currentDateTime();
    return double(QDate(1899, 12, 30).daysTo(now.date())) +
           double(now.time().msecsSinceStartOfDay()) / 86400000.0;
}

} // namespace

CParamRunner::CParamRunner(bool exitAfterBatch)
    : m_bExitAfterBatch(exitAfterBatch)
{}

bool CParamRunner::IsRunResultSuccess(int result)
{
    return result == eDone || result == eNotDoneStays || result == eNothingNeeded ||
           result == eDoneEnd;
}

bool CParamRunner::IsBatchStart(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &word = arguments.at(i);
        if (word.startsWith(u'-') && word.mid(1).compare(QLatin1String("n"), Qt::CaseInsensitive) == 0)
            return true;
    }
    CQuietPrompter quiet;
    zt::platform::IPrompter *former = zt::platform::setPrompter(&quiet);
    CParamParser parser;
    const EError error = parser.ParseArguments(arguments, true);
    zt::platform::setPrompter(former);
    if (error == eOk) {
        // The starts that are refused (no object server here) end at once as well.
        if (parser.m_bRunEmbedded || parser.m_bRunAutomated)
            return true;
        switch (parser.m_nCommand) {
        case eDde:
        case ePrint:
        case ePrintTo:
        case ePublish:
        case eStoredTask:
        case eRefresh:
            return true;
        case eOpen:
            return parser.m_bQuiet || parser.m_bNoLaunch;
        default:
            return false;
        }
    }
    // A line the reader rejects: what its switches ask for.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &word = arguments.at(i);
        if (word.startsWith(u'-') && paramRunnerIsBatchSwitch(word.mid(1)))
            return true;
    }
    return false;
}

CParamRunner::ERunResult CParamRunner::RunCommandLine(CZentrelApp &app)
{
    m_nFailureStatus = 0;
    ERunResult result = eNotRun;
    switch (m_nCommand) {
    case eNew:
    case eNewFromTemplate:
    case eStartImport:
        app.SetNewChartMode(m_nCommand);
        break;
    case eOpen:
        // A template named with "-t" is applied by the chart document as the chart opens.
        // A quiet open imports the source (the "-i" file, else the chart file); a missing
        // source fails the run.
        if (m_bQuiet)
            result = SourceMissing(m_strDocument) ? Ended(false)
                                                  : NotBuilt(bt::kWhatImport, m_strDocument);
        break;
    case ePrint:
        result = Print(app, {}, {});
        break;
    case ePrintTo:
        result = Print(app, m_strPrinterName, m_strPortName);
        break;
    case ePublish:
        result = Publish(app, m_nTarget, -1);
        break;
    case eStoredTask:
        result = RunStoredTask(app);
        break;
    case eRefresh:
        result = Refresh(app);
        break;
    default:
        break;
    }
    if (result != eNotRun && m_nTaskId > 0)
        WriteTaskLog(result);
    return result;
}

CParamRunner::ERunResult CParamRunner::Ended(bool done) const
{
    if (m_bExitAfterBatch)
        return done ? eDoneEnd : eFailedEnd;
    return done ? eDone : eFailed;
}

CParamRunner::ERunResult CParamRunner::NotBuilt(std::uint32_t what, const QString &file)
{
    Say(bt::kNotBuilt, bt::batchString(bt::kNotBuilt).arg(bt::batchString(what), file),
        zt::platform::MB_ICONERROR);
    m_nFailureStatus = nmExitStatus::kNotBuilt;
    return Ended(false);
}

CParamRunner::ERunResult CParamRunner::Print(CZentrelApp &app, const QString &printer,
                                             const QString &port)
{
    CCommandLinePrint print(app);
    switch (print.Print(m_strFileName, printer, port, m_bYes)) {
    case CCommandLinePrint::EPrinted::Printed:
        return eDoneEnd;
    case CCommandLinePrint::EPrinted::FileKept:
        m_nFailureStatus = nmExitStatus::kTargetKept;
        return eFailedEnd;
    case CCommandLinePrint::EPrinted::NotWritable:
        m_nFailureStatus = nmExitStatus::kSaveFailed;
        return eFailedEnd;
    case CCommandLinePrint::EPrinted::Failed:
        break;
    }
    return eFailedEnd;
}

CParamRunner::ERunResult CParamRunner::RunStoredTask(CZentrelApp &app)
{
    CTaskDatabase *database = app.DataFiles().GetTaskDatabase();
    if (!database)
        return eFailed; // said
    const std::optional<STaskRecord> record = database->GetShortcut(m_nTask);
    if (!record) {
        Say(bt::kTaskNotFound, bt::batchString(bt::kTaskNotFound).arg(m_nTask).arg(database->Path()),
            zt::platform::MB_ICONERROR);
        return eFailed;
    }
    if (m_strDocument.isEmpty())
        m_strDocument = record->chartPath;
    if (m_strFile.isEmpty())
        m_strFile = record->chartPath;
    if (m_strSecondFile.isEmpty())
        m_strSecondFile = record->secondPath;
    m_strFileName = m_strFile;
    if (m_strFile.isEmpty()) {
        Say(bt::kTaskWithoutPaths, bt::batchString(bt::kTaskWithoutPaths).arg(m_nTask), zt::platform::MB_ICONERROR);
        return eFailed;
    }
    if (record->kind == kImportKind)
        return NotBuilt(bt::kWhatImport, m_strDocument);
    if (record->kind == kExportKind)
        return ExportData(app, *database, *record);
    return Publish(app, record->kind, record->id);
}

CParamRunner::ERunResult CParamRunner::Publish(CZentrelApp &app, int target,
                                               std::int32_t taskParameter)
{
    CTaskDatabase *database = app.DataFiles().GetTaskDatabase();
    if (!database)
        return Ended(false); // said; publishing without its tasks' settings is no success
    if (m_bRefreshCombined)
        return NotBuilt(bt::kWhatRefresh, m_strDocument);
    if (m_bUpdate && taskParameter < 0)
        UseStoredSettings(*database, target, taskParameter);
    const ERunResult printed = PublishByPrinting(app, target);
    if (printed != eNotRun)
        return printed;
    Say(bt::kNoPublishers, bt::batchString(bt::kNoPublishers), zt::platform::MB_ICONERROR);
    m_nFailureStatus = nmExitStatus::kNotBuilt;
    return Ended(false);
}

CParamRunner::ERunResult CParamRunner::PublishByPrinting(CZentrelApp &app, int target)
{
    if (target != kPrintTarget && target != kPdfTarget)
        return eNotRun;
    CCommandLinePrint print(app);
    QString pdf;
    if (target == kPdfTarget) {
        pdf = m_strSecondFile;
        if (pdf.isEmpty()) {
            const QFileInfo chart(m_strFile);
            pdf = chart.dir().filePath(chart.completeBaseName() + QStringLiteral(".pdf"));
        }
    }
    const QString printer =
        target == kPdfTarget ? QString::fromLatin1(CCommandLinePrint::kPdfPrinter) : QString();
    switch (print.Print(m_strFile, printer, pdf, m_bYes)) {
    case CCommandLinePrint::EPrinted::Printed:
        return Ended(true);
    case CCommandLinePrint::EPrinted::FileKept:
        m_nFailureStatus = nmExitStatus::kTargetKept;
        break;
    case CCommandLinePrint::EPrinted::NotWritable:
        m_nFailureStatus = nmExitStatus::kSaveFailed;
        break;
    case CCommandLinePrint::EPrinted::Failed:
        break;
    }
    return m_bExitAfterBatch || m_bCloseOnError ? eFailedEnd : eFailed;
}

CParamRunner::ERunResult CParamRunner::ExportData(CZentrelApp &app, const CTaskDatabase &database,
                                                  const STaskRecord &record)
{
    // Refreshing first needs the data source's refresh, which is not there.
    if (m_bRefreshCombined)
        return NotBuilt(bt::kWhatRefresh, m_strDocument);
    CBatchExport::STask task;
    task.id = record.id;
    task.chart = m_strFile;
    task.target = m_strSecondFile;
    task.adapter = record.adapterName;
    task.replace = m_bYes;
    switch (CBatchExport(app, database).Export(task)) {
    case CBatchExport::EExported::Exported:
        return Ended(true);
    case CBatchExport::EExported::FileKept:
        m_nFailureStatus = nmExitStatus::kTargetKept;
        break;
    case CBatchExport::EExported::NotWritable:
        m_nFailureStatus = nmExitStatus::kSaveFailed;
        break;
    case CBatchExport::EExported::NotBuilt:
        m_nFailureStatus = nmExitStatus::kNotBuilt;
        break;
    case CBatchExport::EExported::Failed:
        break;
    }
    return eFailed;
}

const STaskRecord *CParamRunner::ChooseStoredTask(const std::vector<STaskRecord> &tasks,
                                                  const QString &chartFile,
                                                  const QString &secondFile)
{
    const QString chart = NormalizePathForCompare(chartFile);
    const QString second = NormalizePathForCompare(secondFile);
    const STaskRecord *chosen = nullptr;
    int best = 0;
    for (const STaskRecord &task : tasks) {
        if (!IsSamePath(chart, task.chartPath))
            continue;
        const int score = IsSamePath(second, task.secondPath) ? 2 : 1;
        if (score > best) {
            best = score;
            chosen = &task;
        }
        if (best == 2)
            break;
    }
    return chosen;
}

void CParamRunner::UseStoredSettings(const CTaskDatabase &database, int target,
                                     std::int32_t &taskParameter)
{
    const std::vector<STaskRecord> tasks = database.ListShortcuts(target);
    const STaskRecord *chosen = ChooseStoredTask(tasks, m_strFile, m_strSecondFile);
    if (!chosen)
        return;
    taskParameter = chosen->id;
    if (m_strSecondFile.isEmpty())
        m_strSecondFile = chosen->secondPath;
}

bool CParamRunner::SourceMissing(const QString &path)
{
    if (QFileInfo(path).isFile())
        return false;
    QString text = clientString(nmClientText::kCantOpenFile);
    Say(nmClientText::kCantOpenFile, text.replace(QStringLiteral("%s"), path),
        zt::platform::MB_ICONERROR);
    return true;
}

CParamRunner::ERunResult CParamRunner::Refresh(CZentrelApp &)
{
    // The chart is looked for first: a missing one is said as such.
    if (SourceMissing(m_strFile))
        return m_bExitAfterBatch && m_bCloseOnError ? eFailedEnd : eFailed;
    return NotBuilt(bt::kWhatRefresh, m_strDocument);
}

void CParamRunner::SetFromTask(const STaskRecord &record, const QString *chartPath,
                               const QString *secondPath)
{
    m_nCommand = eStoredTask;
    const bool secondDiffers = secondPath && !secondPath->isEmpty() &&
                               !IsSamePath(NormalizePathForCompare(*secondPath), record.secondPath);
    const bool chartDiffers = chartPath && !chartPath->isEmpty() &&
                              !IsSamePath(NormalizePathForCompare(*chartPath), record.chartPath);
    if (secondDiffers && !chartDiffers)
        m_strDocument = record.chartPath;
    if (chartDiffers)
        m_strDocument = *chartPath;
    if (secondDiffers)
        m_strSecondFile = *secondPath;
    m_nTask = record.id;
    if (record.kind >= 0 && record.kind <= 9)
        m_nTarget = record.kind;
    else if (record.kind >= 20 && record.kind <= 99)
        m_nTarget = 20;
    else if (record.kind == kExportKind)
        m_nTarget = kExportKind;
}

QString CParamRunner::NormalizePathForCompare(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool CParamRunner::IsSamePath(const QString &normalised, const QString &other)
{
    return !normalised.isEmpty() && normalised == NormalizePathForCompare(other);
}

QString CParamRunner::TaskLogName(std::int32_t logId)
{
    return QStringLiteral("data") +
           QString::number(std::uint32_t(logId), 16).toUpper().rightJustified(2, u'0');
}

QByteArray CParamRunner::TaskLogEntry(double runTime, bool success, const QString &text)
{
    QByteArray entry(13 + 2 * text.size(), '\0');
    char *out = entry.data();
    quint64 bits = 0;
    std::memcpy(&bits, &runTime, sizeof bits);
    qToLittleEndian(bits, out);
    out[8] = success ? 1 : 0;
    qToLittleEndian(quint32(text.size()), out + 9);
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian(quint16(text.at(i).unicode()), out + 13 + 2 * i);
    return entry;
}

void CParamRunner::WriteTaskLog(ERunResult result) const
{
    const QString text = m_nCommand == eRefresh ? m_strFile : QString::number(m_nTask);
    zt::platform::writeProfileBinary(
        QString::fromLatin1(kTaskLogSection), TaskLogName(m_nTaskId),
        TaskLogEntry(paramRunnerAutomationDate(), IsRunResultSuccess(result), text));
}

void CParamRunner::Say(std::uint32_t number, const QString &text, unsigned icon)
{
    zt::platform::numberedMessage(number, nullptr, text, clientString(nmClientText::kAppTitle),
                                  zt::platform::MB_OK, zt::platform::PromptIcon(icon));
}

} // namespace kvx
