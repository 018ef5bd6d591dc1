#pragma once
// CParamParser: the one reader and writer of the main program's command line. It turns a line
// (or the process's arguments) into modes, values and flags, fills the shell's start request
// from them, and writes such a set back as a line that reads the same again (what a scheduled
// task stores as its parameters).
//
// Words: on a text line a word is a run up to white space or "-" (its first character
// excepted), or a run between double quotes, which is taken as quoted; inside the quotes a
// doubled quote ("") stands for one quote character. Among the process's
// arguments each argument is one word, quoted unless it begins with "-". Only an unquoted word
// beginning with "-" is a switch, so paths ("/home/a-b/c.ztx") and names holding "-" read whole
// as arguments.

#include "Sharvel/CommandLine/CommandLineInfo.h"
#include "Sharvel/CommandLine/ConstiStr.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kvx {

class CParamParser : public CCommandLineInfo
{
public:
    /// The result of reading a line.
    enum EError : int {
        eOk = 0,
        eValueExpected = 1,     ///< a switch stands where a value was expected
        eTooManyFiles = 2,      ///< too many free words
        eBadTopRecord = 3,      ///< a malformed top record
        eUnknownSwitch = 4,     ///< an unknown or empty switch, or an unknown publish target
        eTwoCommands = 5,       ///< two commands
        eBadTaskNumber = 6,     ///< the stored-task number is not a number
        eBadSelectionNumber = 7 ///< a selection number is not a number
    };
    /// What the next word supplies.
    enum ENextItem : int {
        eNone = 0,
        eImportSource = 1,
        eTaskNumber = 2,
        eTaskId = 3,
        ePassword = 4,
        eTopRecord = 5,
        eTemplateFile = 6,
        eSelectionValue = 7,
        eSelectSS = 8,
        eSelectSN = 9,
        ePositionField = 10,
        eReportsToField = 11,
    };
    /// The command kinds.
    enum ECommand : int {
        eNoCommand = 0,
        eNew = 1,
        eNewFromTemplate = 2,
        eStartImport = 3,
        eOpen = 4,
        ePrint = 5,
        ePrintTo = 6,
        ePublish = 7,
        eStoredTask = 8,
        eRefresh = 9,
        eRegister = 10,
        eUnregister = 11,
        eDde = 12,
    };
    /// The refresh's publish target.
    static constexpr int kRefreshTarget = 100;
    /// The mask of a bare "-t".
    static constexpr std::uint32_t kAllTemplateParts = 0x3FFF;
    /// The texts the reader shows.
    static constexpr std::uint32_t kWrongCommandLineText = 553;
    static constexpr std::uint32_t kFieldPairText = 6742;

    /// A publish target's switch name ("-p" followed by it) and its target.
    struct shrcmd
    {
        const char *name;
        int target;
    };
    static const shrcmd shorts[6];

    CParamParser();
    ~CParamParser() override;

    /// Every field to its starting value; the field pair, the no-launch flag, the top record's
    /// value, the file name and the per-user registration stay.
    void Reset();

    /// Reads a text line; `dropFirstWord` skips the program word. On errors 1, 2, 4, 5, 6 and 7
    /// the offending word goes to `errorWord` (a view into `line`). Fields set before an error
    /// keep their values.
    EError ParseLine(const QString &line, bool dropFirstWord, CConstiStr *errorWord = nullptr);
    /// Reads the process's arguments (the program word first when `dropFirstWord`); the error
    /// word views into `arguments`.
    EError ParseArguments(const QStringList &arguments, bool dropFirstWord,
                          CConstiStr *errorWord = nullptr);
    /// The start-up's reading of the process's arguments (the program word first): on an
    /// error it shows "Wrong command line" with the whole line under `title` (the program's),
    /// resets and answers the error.
    EError ParseStartupArguments(const QStringList &arguments, const QString &title);

    /// The fields written back as a line that reads, without a program word, to the same
    /// values of every field it carries: the command (with its publish target, its stored task
    /// and the refresh joined to a stored task), the files, the printer, driver and port, the
    /// import source, the task id and the flags -y, -q, -NoSave, -CloseOnError, -NoLaunch,
    /// -TopRecord, -u and -n. Values are quoted, a quote inside doubled. Not carried: the
    /// password, the selections, the template and its parts, the field pair, -Embedding,
    /// -Automation, -or, and a refresh joined to another command than a stored task.
    QString CreateParamString() const;

    /// The running program's path (what a scheduled task starts).
    static QString GetAppPathName();

    std::uint32_t m_nParts = 0;
    int m_nCommand = eNoCommand;
    int m_nTarget = -1;
    QString m_strDocument;
    QString m_strTemplate;
    int m_nSelectionKind = -1;
    int m_nSelectS1 = -1;
    int m_nSelectSS = -1;
    QString m_strSelectS2;
    QString m_strSelectSN;
    QString m_strSelectS3;
    QString m_strSecondFile;
    QString m_strFile;
    QString m_strPassword;
    /// The reports-to field's name, then the position field's; made by the first of the two
    /// switches.
    std::shared_ptr<std::pair<QString, QString>> m_pFieldNames;
    std::int32_t m_nTask = -1;
    std::int32_t m_nTaskId = 0;
    bool m_bNoPrompts = false;
    bool m_bNoSave = false;
    bool m_bYes = false;
    bool m_bUpdate = false;
    bool m_bQuiet = false;
    bool m_bCloseOnError = false;
    bool m_bHandOff = false;
    int m_nNoLaunch = 0;
    bool m_bNoLaunch = false;
    bool m_bRefreshCombined = false;
    bool m_bRefreshToTemp = false;
    bool m_bTopRecord = false;
    std::uint32_t m_nTopRecord = 0;
    QByteArray m_TopRecordKey;

protected:
    /// One switch word (its leading "-" included); `next` says what the next word supplies.
    EError ParseCommand(CConstiStr word, ENextItem &next);
    /// Whether the word may stand here; adjusts the expectation of a stored-task number that
    /// later switches may put off.
    bool CheckForTwoCommands(ENextItem &next, bool &pendingTask, bool isSwitch);
    /// The value of "-TopRecord": 8 hexadecimal digits of value, 4 of key length, the key.
    bool ParseTopRec(CConstiStr word);
    /// Fills the shell's start request from the fields read.
    void UpdateBaseClass();

private:
    /// A word as it reads (`text`) and as it stands in the line or argument (`source`, what
    /// an error names): they differ for a quoted word holding a doubled quote.
    struct Word
    {
        CConstiStr text;
        CConstiStr source;
        bool quoted = false;
    };
    EError ParseWords(const std::vector<Word> &words, CConstiStr *errorWord);
    EError TakeValue(const Word &word, ENextItem next);
    EError SetCommand(int command);
    void ReadTemplateParts(CConstiStr letters);
    std::pair<QString, QString> &FieldNames();
};

} // namespace kvx
