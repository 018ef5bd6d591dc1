#pragma once
// CParamRunner: what a command line asks for beyond opening a file, carried out on the
// command-line reader's fields: the new-chart modes, a quiet import, a print ("-p", "-pt"),
// publishing ("-p<target>"), a stored task of the task database ("-s n"), a refresh from the
// data source ("-r") and the export of chart data (a stored task's kind 11). RunCommandLine
// answers a run result; the application maps it (0: its shell command; 1 and 3: the program
// stays; the rest end it) and sets the exit status's failure bit for a failed run, with the
// detail FailureStatus gives. A task log id above 0 records the outcome in the profile.
//
// A line of one of these modes (and a convert "-c", a quiet open "-q", "-n") runs without a
// window (IsBatchStart): the program starts on the offscreen platform, needs no display,
// answers every question with its safe answer and writes each message on stderr.
//
// Publishing prints: the targets "-ppr" (the application's printer) and "-ppdf" (the second
// file as a PDF); the other targets have no publisher here. A stored export task writes the
// chart into its second file through CBatchExport. Importing and refreshing from a data
// source are not built: such a run says so and fails with the status of a missing
// subsystem, never as a success.

#include "Sharvel/CommandLine/ParamParser.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <vector>

namespace kvx {

class CTaskDatabase;
class CZentrelApp;
struct STaskRecord;

class CParamRunner : public CParamParser
{
public:
    /// What a run answers.
    enum ERunResult : int {
        eNotRun = 0,        ///< nothing done here: the shell command runs
        eDone = 1,          ///< done, the program stays
        eFailed = 2,        ///< failed, the program ends
        eNotDoneStays = 3,  ///< not done (an import that did not complete), the program stays
        eNothingNeeded = 4, ///< nothing needed (refreshed recently)
        eDoneEnd = 5,       ///< done, the program ends
        eFailedEnd = 6,     ///< failed, the program ends
    };
    /// The profile section of the task log and the format of its value names.
    static constexpr const char *kTaskLogSection = "ShortcutsLog";
    /// The publish targets that print.
    static constexpr int kPrintTarget = 2;
    static constexpr int kPdfTarget = 8;
    /// The stored-task kinds of an import and of an export of chart data.
    static constexpr int kImportKind = 0;
    static constexpr int kExportKind = 11;

    /// `exitAfterBatch`: a finished refresh or publish ends the program (the start-up's).
    explicit CParamRunner(bool exitAfterBatch);

    static bool IsRunResultSuccess(int result);
    /// Whether a start with these arguments (the program word first) runs without a window.
    /// Read without a word of output; a line the reader rejects counts when one of its
    /// switches is such a mode.
    static bool IsBatchStart(const QStringList &arguments);

    /// Carries the command line out (the application keeps it as its running command line
    /// meanwhile); logs the result when the task log id is above 0.
    ERunResult RunCommandLine(CZentrelApp &app);
    /// The exit status bits of the last run beyond the failure bit (a missing subsystem, a
    /// kept file, a failed save); 0 for none.
    unsigned FailureStatus() const { return m_nFailureStatus; }

    /// Prepares the runner for a stored task without reading a line.
    void SetFromTask(const STaskRecord &record, const QString *chartPath,
                     const QString *secondPath);

    /// The path as the file system spells it (canonical when it exists, else absolute and
    /// cleaned); empty stays empty.
    static QString NormalizePathForCompare(const QString &path);
    /// Whether `other`, normalised, is the normalised path `normalised` (case-sensitive).
    static bool IsSamePath(const QString &normalised, const QString &other);

    /// The stored task of `tasks` whose chart path is the chart file (1 point) and whose
    /// second path is also the second file (2 points): the first with the most points; null
    /// when no chart path matches.
    static const STaskRecord *ChooseStoredTask(const std::vector<STaskRecord> &tasks,
                                               const QString &chartFile,
                                               const QString &secondFile);

    /// The task log value name of `logId` ("data%02X") and the entry of a run (the run's time
    /// as an automation date, the success byte, the text's length and its UTF-16 units).
    static QString TaskLogName(std::int32_t logId);
    static QByteArray TaskLogEntry(double runTime, bool success, const QString &text);

private:
    ERunResult RunStoredTask(CZentrelApp &app);
    ERunResult Publish(CZentrelApp &app, int target, std::int32_t taskParameter);
    ERunResult Refresh(CZentrelApp &app);
    /// The export a stored task of the export kind asks for (CBatchExport).
    ERunResult ExportData(CZentrelApp &app, const CTaskDatabase &database,
                          const STaskRecord &record);
    ERunResult Print(CZentrelApp &app, const QString &printer, const QString &port);
    /// The print of a publish target; eNotRun for a target that has no publisher here.
    ERunResult PublishByPrinting(CZentrelApp &app, int target);
    /// Says that `what` is not built (for `file`) and answers the failure that ends the run.
    ERunResult NotBuilt(std::uint32_t what, const QString &file);
    /// Whether the file `path` is missing (then "Can't open file" is said).
    static bool SourceMissing(const QString &path);
    /// The end a finished run takes when it ends the program.
    ERunResult Ended(bool done) const;
    /// Chooses the stored task whose paths match the chart file and the second file best.
    void UseStoredSettings(const CTaskDatabase &database, int target, std::int32_t &taskParameter);
    void WriteTaskLog(ERunResult result) const;
    /// Says the message `number` (its text id) with `text`.
    static void Say(std::uint32_t number, const QString &text, unsigned icon);

    bool m_bExitAfterBatch = true;
    unsigned m_nFailureStatus = 0;
};

} // namespace kvx
