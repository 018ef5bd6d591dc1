// Feeds arbitrary bytes, taken as a UTF-16 line, to the command-line reader, with and without
// the program word. Checks what its callers rely on: the answer is one of the reader's error
// codes, and after a successful reading the line written back reads again to the same values of
// every field the writer carries (parse(write(parse(x))) == parse(x)), and writes the same line.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/CommandLine/ParamParser.h"

#include <QtCore/QString>

#include <cstdint>
#include <cstring>

namespace {

/// Answers the field-pair notice without a line on stderr for every input.
class CommandLineFuzzPrompter final : public zt::platform::IPrompter
{
public:
    int Message(QWidget *, const QString &, const QString &, zt::platform::PromptButtons buttons,
                zt::platform::PromptIcon) override
    {
        return zt::platform::safeAnswer(buttons);
    }
    int RunModal(QDialog *) override { return 0; }
};

void commandLineFuzzSameWritten(const kvx::CParamParser &a, const kvx::CParamParser &b)
{
    using P = kvx::CParamParser;
    ZT_FUZZ_REQUIRE(a.m_nCommand == b.m_nCommand);
    if (a.m_nCommand == P::ePublish)
        ZT_FUZZ_REQUIRE(a.m_nTarget == b.m_nTarget);
    if (a.m_nCommand == P::eStoredTask) {
        ZT_FUZZ_REQUIRE(a.m_nTask == b.m_nTask);
        ZT_FUZZ_REQUIRE(a.m_bRefreshCombined == b.m_bRefreshCombined);
        if (a.m_bRefreshCombined)
            ZT_FUZZ_REQUIRE(a.m_bRefreshToTemp == b.m_bRefreshToTemp);
    }
    ZT_FUZZ_REQUIRE(a.m_strFile == b.m_strFile);
    ZT_FUZZ_REQUIRE(a.m_strSecondFile == b.m_strSecondFile);
    ZT_FUZZ_REQUIRE(a.m_strPrinterName == b.m_strPrinterName);
    ZT_FUZZ_REQUIRE(a.m_strDriverName == b.m_strDriverName);
    ZT_FUZZ_REQUIRE(a.m_strPortName == b.m_strPortName);
    ZT_FUZZ_REQUIRE(a.m_strDocument == b.m_strDocument);
    ZT_FUZZ_REQUIRE(a.m_nTaskId == b.m_nTaskId);
    ZT_FUZZ_REQUIRE(a.m_bYes == b.m_bYes);
    ZT_FUZZ_REQUIRE(a.m_bQuiet == b.m_bQuiet);
    ZT_FUZZ_REQUIRE(a.m_bNoSave == b.m_bNoSave);
    ZT_FUZZ_REQUIRE(a.m_bCloseOnError == b.m_bCloseOnError);
    ZT_FUZZ_REQUIRE(a.m_nNoLaunch == b.m_nNoLaunch);
    ZT_FUZZ_REQUIRE(a.m_bTopRecord == b.m_bTopRecord);
    if (a.m_bTopRecord) {
        ZT_FUZZ_REQUIRE(a.m_nTopRecord == b.m_nTopRecord);
        ZT_FUZZ_REQUIRE(a.m_TopRecordKey == b.m_TopRecordKey);
    }
    ZT_FUZZ_REQUIRE(a.m_bUpdate == b.m_bUpdate);
    ZT_FUZZ_REQUIRE(a.m_bNoPrompts == b.m_bNoPrompts);
}

void commandLineFuzzRead(const QString &line, bool dropFirstWord)
{
    kvx::CParamParser parser;
    kvx::CConstiStr errorWord;
    const int error = parser.ParseLine(line, dropFirstWord, &errorWord);
    ZT_FUZZ_REQUIRE(error >= kvx::CParamParser::eOk &&
                    error <= kvx::CParamParser::eBadSelectionNumber);
    if (error != kvx::CParamParser::eOk)
        return;
    const QString again = parser.CreateParamString();
    kvx::CParamParser reread;
    ZT_FUZZ_REQUIRE(reread.ParseLine(again, false) == kvx::CParamParser::eOk);
    commandLineFuzzSameWritten(parser, reread);
    ZT_FUZZ_REQUIRE(reread.CreateParamString() == again);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static CommandLineFuzzPrompter prompter;
    static const bool prompterSet = (zt::platform::setPrompter(&prompter), true);
    (void)prompterSet;
    // Copied: the bytes need not be aligned for UTF-16 units.
    QString line(qsizetype(size / 2), Qt::Uninitialized);
    if (size >= 2)
        std::memcpy(line.data(), data, (size / 2) * 2);
    commandLineFuzzRead(line, true);
    commandLineFuzzRead(line, false);
    return 0;
}
