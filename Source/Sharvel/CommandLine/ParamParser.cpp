#include "Sharvel/CommandLine/ParamParser.h"

#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "Sharvel/Module/SharvelModule.h"

#include <cerrno>
#include <deque>
#include <cstdlib>
#include <limits>

namespace kvx {
namespace {

const zt::platform::StringTableRegistration paramParserTexts(
    kSharvelModuleName,
    {{CParamParser::kWrongCommandLineText, "Wrong command line %s"},
     {CParamParser::kFieldPairText, "When specifying position and reports to field, both hpos "
                                    "and hrepto parameters must be used."}});

/// The part letters of "-t" and their bits.
struct PartLetter
{
    char letter;
    std::uint32_t bits;
};
constexpr PartLetter kPartLetters[] = {
    {'d', 0x1},   {'b', 0x2},   {'l', 0x4},   {'i', 0x8},    {'r', 0x10},
    {'g', 0x20},  {'f', 0x80},  {'p', 0x40},  {'m', 0x100},  {'h', 0x200},
    {'c', 0x400}, {'s', 0x800}, {'a', 0xFFF}, {'o', 0x1000}, {'n', 0x2000},
};

/// The view's characters as 8-bit text for the C readers (characters past Latin-1 become
/// bytes no number reader takes).
std::string paramParserBytes(const CConstiStr &word)
{
    return word.ToString().toStdString();
}

/// A number read as "%ld" or "%d" read it: white space, a sign and decimal digits, the rest
/// ignored; clamped to 32 bits. False without a digit.
bool paramParserReadDecimal(const CConstiStr &word, std::int32_t &out)
{
    const std::string bytes = paramParserBytes(word);
    const char *begin = bytes.c_str();
    char *end = nullptr;
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    if (end == begin)
        return false;
    out = std::int32_t(std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max()));
    return true;
}

/// `count` characters from `from` read as one hexadecimal number ("%X": white space, a sign
/// and a "0x" allowed, the rest ignored). False without a digit.
bool paramParserReadHex(const CConstiStr &word, qsizetype from, qsizetype count, unsigned long &out)
{
    CConstiStr slice = word;
    slice.Advance(from);
    const std::string bytes = slice.Left(count).toStdString();
    const char *begin = bytes.c_str();
    char *end = nullptr;
    const unsigned long value = std::strtoul(begin, &end, 16);
    if (end == begin)
        return false;
    out = value;
    return true;
}

QString paramParserText(std::uint32_t id)
{
    return sharvelString(id);
}

} // namespace

const CParamParser::shrcmd CParamParser::shorts[6] = {
    {"pr", 2}, {"w", 3}, {"pp", 4}, {"o", 5}, {"html", 7}, {"pdf", 8},
};

CParamParser::CParamParser()
{
    Reset();
}

CParamParser::~CParamParser() = default;

void CParamParser::Reset()
{
    m_bShowSplash = true;
    m_bRunEmbedded = false;
    m_bRunAutomated = false;
    m_nShellCommand = FileNothing;
    m_strPrinterName.clear();
    m_strDriverName.clear();
    m_strPortName.clear();

    m_nParts = 0;
    m_nCommand = eNoCommand;
    m_nTarget = -1;
    m_strDocument.clear();
    m_strTemplate.clear();
    m_nSelectionKind = -1;
    m_nSelectS1 = -1;
    m_nSelectSS = -1;
    m_strSelectS2.clear();
    m_strSelectSN.clear();
    m_strSelectS3.clear();
    m_strSecondFile.clear();
    m_strFile.clear();
    m_strPassword.clear();
    m_nTask = -1;
    m_nTaskId = 0;
    m_bNoPrompts = false;
    m_bNoSave = false;
    m_bYes = false;
    m_bUpdate = false;
    m_bQuiet = false;
    m_bCloseOnError = false;
    m_bHandOff = false;
    m_nNoLaunch = 0;
    m_bRefreshCombined = false;
    m_bRefreshToTemp = false;
    m_bTopRecord = false;
    m_TopRecordKey.clear();
}

CParamParser::EError CParamParser::ParseLine(const QString &line, bool dropFirstWord,
                                             CConstiStr *errorWord)
{
    std::vector<Word> words;
    // The quoted words that held a doubled quote, as they read (the words view into them).
    std::deque<QString> unescaped;
    const QChar *text = line.constData();
    const qsizetype length = line.size();
    qsizetype at = 0;
    for (;;) {
        while (at < length && text[at].isSpace())
            ++at;
        if (at >= length)
            break;
        Word word;
        if (text[at] == u'"') {
            // Inside the quotes a doubled quote stands for one quote; any other quote closes.
            qsizetype close = at + 1;
            bool doubled = false;
            for (; close < length; ++close) {
                if (text[close] != u'"')
                    continue;
                if (close + 1 < length && text[close + 1] == u'"') {
                    doubled = true;
                    ++close;
                    continue;
                }
                break;
            }
            if (close < length) {
                word.source.Assign(text + at + 1, close - at - 1);
                word.text = word.source;
                if (doubled) {
                    unescaped.push_back(word.source.ToString().replace(
                        QStringLiteral("\"\""), QStringLiteral("\"")));
                    word.text.Assign(unescaped.back().constData(), unescaped.back().size());
                }
                word.quoted = true;
                at = close + 1;
            } else {
                // Without its closing quote the word is the rest of the line, as it stands.
                word.text.Assign(text + at, length - at);
                word.source = word.text;
                at = length;
            }
        } else {
            qsizetype end = at + 1;
            while (end < length && !text[end].isSpace() && text[end] != u'-')
                ++end;
            word.text.Assign(text + at, end - at);
            word.source = word.text;
            at = end;
        }
        // An empty quoted word ends the line.
        if (word.text.IsEmpty())
            break;
        words.push_back(word);
    }
    if (dropFirstWord && !words.empty())
        words.erase(words.begin());
    return ParseWords(words, errorWord);
}

CParamParser::EError CParamParser::ParseArguments(const QStringList &arguments, bool dropFirstWord,
                                                  CConstiStr *errorWord)
{
    std::vector<Word> words;
    for (qsizetype i = dropFirstWord ? 1 : 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument.isEmpty())
            break; // as an empty quoted word ends a line
        const CConstiStr text(argument.constData(), argument.size());
        words.push_back({text, text, !argument.startsWith(u'-')});
    }
    return ParseWords(words, errorWord);
}

CParamParser::EError CParamParser::ParseStartupArguments(const QStringList &arguments,
                                                         const QString &title)
{
    const EError error = ParseArguments(arguments, true);
    if (error != eOk) {
        QString text = paramParserText(kWrongCommandLineText);
        text.replace(QStringLiteral("%s"), arguments.join(u' '));
        zt::platform::prompter().Message(nullptr, text, title, zt::platform::MB_OK,
                                         zt::platform::MB_ICONERROR);
        Reset();
    }
    return error;
}

CParamParser::EError CParamParser::ParseWords(const std::vector<Word> &words, CConstiStr *errorWord)
{
    ENextItem next = eNone;
    bool pendingTask = false;
    for (const Word &word : words) {
        const bool isSwitch = !word.quoted && word.text.Data()[0] == u'-';
        EError error = eOk;
        if (!CheckForTwoCommands(next, pendingTask, isSwitch)) {
            error = eValueExpected;
        } else if (next == eNone && isSwitch) {
            error = ParseCommand(word.text, next);
        } else {
            error = TakeValue(word, next);
            next = eNone;
        }
        if (error != eOk) {
            if (errorWord && error != eBadTopRecord)
                *errorWord = word.source;
            return error;
        }
    }

    if (m_strDocument.isEmpty())
        m_strDocument = m_strFile;
    if (m_nCommand == eNoCommand && !m_strDocument.isEmpty())
        m_nCommand = eOpen;
    if (m_pFieldNames && (m_pFieldNames->first.isEmpty() || m_pFieldNames->second.isEmpty()) &&
        !m_bQuiet) {
        zt::platform::prompter().Message(nullptr, paramParserText(kFieldPairText), QString(),
                                         zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
    }
    UpdateBaseClass();
    return eOk;
}

CParamParser::EError CParamParser::TakeValue(const Word &word, ENextItem next)
{
    const QString value = word.text.ToString();
    switch (next) {
    case eNone:
        if (m_nCommand != eStoredTask && m_strFile.isEmpty()) {
            // The long path form of a path here is the path itself.
            m_strFile = value;
        } else if (m_nCommand == ePrintTo) {
            if (m_strPrinterName.isEmpty())
                m_strPrinterName = value;
            else if (m_strDriverName.isEmpty())
                m_strDriverName = value;
            else if (m_strPortName.isEmpty())
                m_strPortName = value;
            else
                return eTooManyFiles;
        } else {
            if (!m_strSecondFile.isEmpty())
                return eTooManyFiles;
            m_strSecondFile = value;
        }
        return eOk;
    case eImportSource:
        m_strDocument = value;
        return eOk;
    case eTaskNumber:
        return paramParserReadDecimal(word.text, m_nTask) ? eOk : eBadTaskNumber;
    case eTaskId:
        if (!paramParserReadDecimal(word.text, m_nTaskId))
            m_nTaskId = 0;
        return eOk;
    case ePassword:
        m_strPassword = value;
        return eOk;
    case eTopRecord:
        return ParseTopRec(word.text) ? eOk : eBadTopRecord;
    case eTemplateFile:
        m_strTemplate = value;
        return eOk;
    case eSelectionValue:
        if (m_nSelectionKind == 0) {
            std::int32_t number = 0;
            if (!paramParserReadDecimal(word.text, number))
                return eBadSelectionNumber;
            m_nSelectS1 = number;
        } else if (m_nSelectionKind == 1) {
            m_strSelectS2 = value;
        } else if (m_nSelectionKind == 2) {
            m_strSelectS3 = value;
            m_strSelectS3.replace(u',', u';');
        }
        return eOk;
    case eSelectSS: {
        std::int32_t number = 0;
        if (!paramParserReadDecimal(word.text, number))
            return eBadSelectionNumber;
        m_nSelectSS = number;
        return eOk;
    }
    case eSelectSN:
        m_strSelectSN = value;
        return eOk;
    case ePositionField:
        FieldNames().second = value;
        return eOk;
    case eReportsToField:
        FieldNames().first = value;
        return eOk;
    }
    return eOk;
}

bool CParamParser::CheckForTwoCommands(ENextItem &next, bool &pendingTask, bool isSwitch)
{
    if (isSwitch) {
        if (next == eTaskNumber) {
            // The number may follow later switches.
            next = eNone;
            pendingTask = true;
            return true;
        }
        // A password may begin with "-".
        return next == eNone || next == ePassword;
    }
    if (next == eNone && pendingTask) {
        next = eTaskNumber;
        pendingTask = false;
    }
    return true;
}

CParamParser::EError CParamParser::SetCommand(int command)
{
    if (m_nCommand != eNoCommand) {
        if (command != eRefresh && m_nCommand != eRefresh)
            return eTwoCommands;
        // A refresh joins the other command and never replaces it.
        m_bRefreshCombined = true;
        if (m_nCommand == eRefresh)
            m_nCommand = command;
        return eOk;
    }
    m_nCommand = command;
    if (command == eRefresh)
        m_nTarget = kRefreshTarget;
    return eOk;
}

void CParamParser::ReadTemplateParts(CConstiStr letters)
{
    // `letters` is the word after its "-t".
    if (letters.IsEmpty()) {
        m_nParts = kAllTemplateParts;
        return;
    }
    for (qsizetype i = 0; i < letters.Length(); ++i) {
        const QChar c = letters.At(i);
        if (c.isSpace())
            break;
        for (const PartLetter &part : kPartLetters) {
            if (c == QLatin1Char(part.letter))
                m_nParts |= part.bits;
        }
    }
}

std::pair<QString, QString> &CParamParser::FieldNames()
{
    if (!m_pFieldNames)
        m_pFieldNames = std::make_shared<std::pair<QString, QString>>();
    return *m_pFieldNames;
}

CParamParser::EError CParamParser::ParseCommand(CConstiStr word, ENextItem &next)
{
    if (word.At(0) == u'-' || word.At(0) == u'/')
        word.Advance();
    if (word.IsEmpty())
        return eUnknownSwitch;

    if (word.EqualsNoCase("q") || word.EqualsNoCase("f")) {
        m_bQuiet = true;
    } else if (word.EqualsNoCase("or")) {
        m_bHandOff = true;
    } else if (word.EqualsNoCase("CloseOnError")) {
        m_bCloseOnError = true;
    } else if (word.EqualsNoCase("NoSave")) {
        m_bNoSave = true;
    } else if (word.EqualsNoCase("TopRecord")) {
        next = eTopRecord;
    } else if (word.EqualsNoCase("pass")) {
        next = ePassword;
    } else if (word.EqualsNoCase("hpos")) {
        next = ePositionField;
    } else if (word.EqualsNoCase("hrepto")) {
        next = eReportsToField;
    } else if (word.EqualsNoCase("i")) {
        next = eImportSource;
    } else if (word.EqualsNoCase("TaskId")) {
        next = eTaskId;
    } else if (word.At(0) == u't') {
        next = eTemplateFile;
        CConstiStr letters = word;
        letters.Advance();
        ReadTemplateParts(letters);
    } else if (word.EqualsNoCase("s1") || word.EqualsNoCase("s2") || word.EqualsNoCase("s3")) {
        m_nSelectionKind = word.At(1).unicode() - u'1';
        next = eSelectionValue;
    } else if (word.EqualsNoCase("ss")) {
        next = eSelectSS;
    } else if (word.EqualsNoCase("sn")) {
        next = eSelectSN;
    } else if (word.EqualsNoCase("c") || word.EqualsNoCase("NoLaunch")) {
        m_nNoLaunch = 1;
        m_bNoLaunch = true;
    } else if (word.EqualsNoCase("y")) {
        m_bYes = true;
    } else if (word.EqualsNoCase("Embedding")) {
        m_bRunEmbedded = true;
    } else if (word.EqualsNoCase("Automation")) {
        m_bRunAutomated = true;
    } else if (word.EqualsNoCase("dde")) {
        return SetCommand(eDde);
    } else if (word.EqualsNoCase("p")) {
        return SetCommand(ePrint);
    } else if (word.EqualsNoCase("pt")) {
        return SetCommand(ePrintTo);
    } else if (word.EqualsNoCase("Register") || word.EqualsNoCase("Regserver")) {
        return SetCommand(eRegister);
    } else if (word.EqualsNoCase("Unregister") || word.EqualsNoCase("Unregserver")) {
        return SetCommand(eUnregister);
    } else if (word.EqualsNoCase("RefreshToTemp")) {
        m_bRefreshToTemp = true;
    } else if (word.EqualsNoCase("new")) {
        return SetCommand(eNew);
    } else if (word.EqualsNoCase("newTempl")) {
        return SetCommand(eNewFromTemplate);
    } else if (word.EqualsNoCase("startImport")) {
        return SetCommand(eStartImport);
    } else if (word.EqualsNoCase("r")) {
        return SetCommand(eRefresh);
    } else if (word.EqualsNoCase("s")) {
        next = eTaskNumber;
        return SetCommand(eStoredTask);
    } else if (word.EqualsNoCase("u")) {
        m_bUpdate = true;
    } else if (word.At(0) == u'p') {
        CConstiStr name = word;
        name.Advance();
        for (const shrcmd &target : shorts) {
            if (name.EqualsNoCase(target.name)) {
                m_nTarget = target.target;
                return SetCommand(ePublish);
            }
        }
        return eUnknownSwitch;
    } else if (word.EqualsNoCase("n")) {
        m_bNoPrompts = true;
    } else {
        return eUnknownSwitch;
    }
    return eOk;
}

bool CParamParser::ParseTopRec(CConstiStr word)
{
    if (word.Length() < 12)
        return false;
    unsigned long value = 0;
    unsigned long count = 0;
    if (!paramParserReadHex(word, 0, 8, value) || !paramParserReadHex(word, 8, 4, count))
        return false;
    // The count is a 16-bit signed number.
    const int keyLength = std::int16_t(std::uint16_t(count));
    if (keyLength < 0 || word.Length() - 12 != qsizetype(keyLength) * 2)
        return false;
    QByteArray key(keyLength, '\0');
    for (int i = 0; i < keyLength; ++i) {
        unsigned long byte = 0;
        if (!paramParserReadHex(word, 12 + 2 * i, 2, byte))
            return false;
        key[i] = char(byte & 0xFF);
    }
    m_nTopRecord = std::uint32_t(value);
    m_TopRecordKey = key;
    m_bTopRecord = true;
    return true;
}

void CParamParser::UpdateBaseClass()
{
    switch (m_nCommand) {
    case eNoCommand:
    case eRefresh:
        m_nShellCommand = FileNothing;
        break;
    case eNew:
        m_nShellCommand = FileNew;
        break;
    case eNewFromTemplate:
    case eStartImport:
        m_nShellCommand = FileNew;
        m_bNoPrompts = true;
        break;
    case eOpen:
        m_nShellCommand = FileOpen;
        break;
    case ePrint:
        m_nShellCommand = FilePrint;
        m_bNoPrompts = true;
        break;
    case ePrintTo:
        m_nShellCommand = FilePrintTo;
        m_bNoPrompts = true;
        break;
    case ePublish:
    case eStoredTask:
        m_bNoPrompts = true;
        break;
    case eRegister:
        m_nShellCommand = AppRegister;
        break;
    case eUnregister:
        m_nShellCommand = AppUnregister;
        break;
    case eDde:
        m_nShellCommand = FileDDE;
        break;
    default:
        break;
    }
    m_strFileName = m_strDocument;
    if (m_bRunAutomated || m_bRunEmbedded)
        m_bShowSplash = false;
}

} // namespace kvx
