// Feeds arbitrary bytes to the engine's open, the XML chart format registered after the
// engine's own. Invariants: an XML input answers 0, 11, 106 or 154 (any other input a code of
// the readers' table); a failed open hands out no project; a project that opens is written
// again, the document validates against the installed schema, opens, and is written again as
// the same bytes; the opened project (read into a new project inside one batch, where the
// project makes nothing of its own, such as the persons of new boxes) writes the document that
// a read of the same bytes into a project in use writes. A seed the writer wrote from a
// generated organisation (Common/FuzzSupport/SeedOrigin.h) opens and is written again as
// itself, byte for byte (fuzz/ZtmlWrittenRound.h): an element the read skipped or a value it
// lost would be missing from it. An XML input whose parse passes the bounds of the section
// reader (an element with more attributes or namespace declarations than it allows) answers
// 106 with the one notice that says so, and no other input shows it.

#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/Boundary/XSaveFilter.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/Project.h"
#include "Common/FuzzSupport/SeedOrigin.h"
#include "Corvalin/fuzz/ReaderResultCodes.h"
#include "Corvalin/tests/BytesSource.h"
#include "Marquelle/Module/ZtmlFactories.h"
#include "Marquelle/Reader/ZtmlReader.h"
#include "Marquelle/fuzz/ZtmlWrittenRound.h"
#include "Marquelle/Writer/ZtmlWriter.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/Xml/XmlDocument.h"
#include "Platform/Xml/XmlSchema.h"
#include "Platform/Xml/XmlSectionReader.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

/// Counts the notices of a document past the bounds, without a line on stderr for any.
class ZtmlFuzzPrompter final : public zt::platform::IPrompter
{
public:
    int Message(QWidget *, const QString &text, const QString &,
                zt::platform::PromptButtons buttons, zt::platform::PromptIcon) override
    {
        const QString opening = ZTML::CReader::PastBoundsText().section(u'%', 0, 0);
        if (text.startsWith(opening))
            ++pastBounds;
        return zt::platform::safeAnswer(buttons);
    }
    int RunModal(QDialog *) override { return 0; }

    int pastBounds = 0;
};

ZtmlFuzzPrompter &ztmlFuzzPrompter()
{
    static ZtmlFuzzPrompter prompter;
    static const bool set = (zt::platform::setPrompter(&prompter), true);
    (void)set;
    return prompter;
}

/// Whether the section reader's parse of `bytes` passes its bounds.
bool ztmlFuzzPastBounds(const QByteArray &bytes)
{
    zt::platform::XmlSectionReader::Outcome outcome =
        zt::platform::XmlSectionReader::Outcome::NotWellFormed;
    zt::platform::XmlSectionReader::parseWithoutSection(bytes, nullptr, "people", outcome);
    return outcome == zt::platform::XmlSectionReader::Outcome::PastBounds;
}

kvx::CProject *ztmlFuzzOpen(const QByteArray &bytes, int &result)
{
    kvx::CProject *project = ZTML::fuzz_support::ZtmlOpen(bytes, result);
    const bool xml = ZTML::IsXmlHead(bytes.constData(), long(bytes.size()));
    const bool known = xml ? (result == 0 || result == 11 || result == 106 || result == 154)
                           : kvx::fuzz_support::IsReaderResultCode(result);
    if (!known || bool(project) != kvx::IsResultSuccess(result))
        std::abort();
    return project;
}

QByteArray ztmlFuzzWrite(kvx::CProject &project)
{
    const QByteArray bytes = ZTML::fuzz_support::ZtmlWrite(project);
    if (bytes.isEmpty())
        std::abort(); // every project can be written
    return bytes;
}

/// The document that a read of `bytes` into a project in use writes; empty when it fails.
QByteArray ztmlFuzzReadInUse(const QByteArray &bytes)
{
    kvx::test::BytesSource source(bytes);
    kvx::XPtr<kvx::CReadFilter> filter;
    filter.Assign(new kvx::CReadFilter(&source, 12));
    kvx::XPtr<ZTML::CReader> reader;
    reader.Assign(new ZTML::CReader(filter.Get(), ZTML::CReader::installedSchemaPath()));
    kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    project->Attach();
    QByteArray written;
    if (reader->Read(project.Get()) == 0)
        written = ztmlFuzzWrite(*project);
    project->ClearHistory(true, true);
    project->Detach();
    return written;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    const zt::fuzz::SeedOrigin origin = zt::fuzz::splitSeedOrigin(data, size);
    const QByteArray input = origin.payload.toByteArray();
    if (zt::fuzz::isIntactOrigin(origin) &&
        ZTML::fuzz_support::ZtmlWrittenRound(input) != std::optional<QByteArray>(input))
        std::abort(); // the writer's document opened and written again is not itself
    const bool xml = ZTML::IsXmlHead(input.constData(), long(input.size()));
    ZtmlFuzzPrompter &prompter = ztmlFuzzPrompter();
    prompter.pastBounds = 0;
    int result = -1;
    kvx::CProject *project = ztmlFuzzOpen(input, result);
    const bool pastBounds = xml && ztmlFuzzPastBounds(input);
    if (prompter.pastBounds != (pastBounds ? 1 : 0) || (pastBounds && result != 106))
        std::abort(); // past the bounds, and only then: refused as damaged, with its notice
    if (!project)
        return 0;
    if (xml) {
        const QByteArray written = ztmlFuzzWrite(*project);
        if (ztmlFuzzReadInUse(input) != written)
            std::abort(); // nothing the document holds is lost by the engine's open
        static const std::unique_ptr<zt::platform::XmlSchema> schema =
            zt::platform::XmlSchema::load(ZTML::CReader::installedSchemaPath());
        // Parsed as the reader parses: a deep hierarchy nests past libxml2's default bound.
        const std::unique_ptr<zt::platform::XmlDocument> document = zt::platform::XmlDocument::parse(
            written, nullptr, zt::platform::XmlDocument::ParseMode::LongTextsWithoutDocumentType);
        if (!schema || !document || !schema->validate(*document))
            std::abort(); // what the writer wrote must validate
        int again = -1;
        kvx::CProject *reopened = ztmlFuzzOpen(written, again);
        if (again != 0 || !reopened)
            std::abort(); // and open
        if (ztmlFuzzWrite(*reopened) != written)
            std::abort(); // and read back as the same document
        reopened->ClearHistory(true, true);
        reopened->Release();
    }
    project->ClearHistory(true, true);
    project->Release();
    return 0;
}
