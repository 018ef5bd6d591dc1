#pragma once

// The round of the XML chart reader's harness (ZtmlReaderFuzzer) over a seed the chart
// document writer wrote from a generated organisation (Common/FuzzSupport/SeedOrigin.h): the
// bytes opened through the engine's open, the format registered after the engine's own, and
// the project written again by the writer. The maker of those seeds (the test
// ZtmlWrittenSeedTest) takes the organisation through the writer and then through this round
// until the bytes stay the same, so that for such a seed the harness demands the round give
// the seed back exactly: an element the reader skips or a value it loses is missing from what
// the writer writes again, on every read alike, where comparing two reads would see nothing.

#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/BytesSource.h"
#include "Marquelle/Module/ZtmlFactories.h"
#include "Marquelle/Writer/ZtmlWriter.h"

#include <QtCore/QByteArray>

#include <optional>

namespace ZTML::fuzz_support {

/// `bytes` opened through the engine's open on no host: the project the open handed out (a
/// new reference, null on failure) and the open's answer in `result`.
inline kvx::CProject *ZtmlOpen(const QByteArray &bytes, int &result)
{
    static const bool registered = [] {
        XAddSerializer(&ZTML::MakeSerializerModule);
        return true;
    }();
    (void)registered;
    kvx::test::BytesSource source(bytes);
    kvx::XProject *out = nullptr;
    result = XOpenProject(&out, nullptr, &source, -1, nullptr);
    kvx::CProject *project = out ? dynamic_cast<kvx::CProject *>(out->AsDataUnknown()) : nullptr;
    if (out && !project)
        out->Release();
    return project;
}

/// The document the writer makes of `project`; empty when it fails.
inline QByteArray ZtmlWrite(kvx::CProject &project)
{
    QByteArray bytes;
    if (!ZT4::CWriter::DocumentBytes(&project, bytes))
        return QByteArray();
    return bytes;
}

/// `bytes` opened and written again; none when the open fails or the writer writes nothing.
inline std::optional<QByteArray> ZtmlWrittenRound(const QByteArray &bytes)
{
    int result = -1;
    kvx::CProject *project = ZtmlOpen(bytes, result);
    if (!project)
        return std::nullopt;
    const QByteArray written = result == 0 ? ZtmlWrite(*project) : QByteArray();
    project->ClearHistory(true, true);
    project->Release();
    if (written.isEmpty())
        return std::nullopt;
    return written;
}

} // namespace ZTML::fuzz_support
