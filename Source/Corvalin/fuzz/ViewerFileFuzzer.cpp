// Feeds arbitrary bytes to the viewer-file reader through the registry's factory, into a new
// project without a host (so no password can be given). Invariants: the factory takes the
// bytes exactly when the probe recognises them; the file information agrees with the header
// (its protection bits are the header's protection type); Read answers 0, 11, 121, 180 or
// 200, and 0 only when no record was refused as damaged; a protected payload of a viewer file
// type never reads (200, or 180 when it is cut short) and leaves the project empty. A seed the
// viewer writer wrote from a generated organisation (Common/FuzzSupport/SeedOrigin.h) opens
// and saves again as the same bytes (fuzz/WrittenSeeds.h): what a read dropped would be
// missing from them.

#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/Boundary/ViewerFormat.h"
#include "Corvalin/Boundary/XReadBytes.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/ObjectStream/ViewerHeader.h"
#include "Corvalin/ObjectStream/ViewerReader.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/tests/BytesSource.h"
#include "Common/FuzzSupport/SeedOrigin.h"
#include "Corvalin/Boundary/FileTypes.h"
#include "FuzzProject.h"
#include "WrittenSeeds.h"
#include "Smorvale/Model/XIterator.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

std::int32_t viewerFuzzInt(const QByteArray &bytes, int at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return std::int32_t(value);
}

bool viewerFuzzEmpty(kvx::CProject &project)
{
    kvx::XPtr<kvx::XIterator> scenarios;
    project.GetChildren(kvx::ciScenario, &scenarios);
    kvx::XPtr<kvx::XObj> element;
    return !scenarios || !scenarios->Next(element);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const zt::fuzz::SeedOrigin origin = zt::fuzz::splitSeedOrigin(data, size);
    if (origin.payload.size() > 1 << 16)
        return 0;
    const QByteArray input = origin.payload.toByteArray();
    if (origin.present && origin.intact &&
        kvx::fuzz_support::WrittenFileRound(input, kvx::ftCurrentViewer, L".qyv") != input)
        std::abort(); // the writer's seed opened and saved again is not the file it is
    const bool recognised = QY5::ProbeViewerBytes(input.constData(), long(input.size()));

    kvx::test::BytesSource source(input);
    kvx::XPtr<kvx::CReadFilter> filter;
    filter.Assign(new kvx::CReadFilter(&source, 1024));
    kvx::XPtr<kvx::XDataReader> reader;
    if (kvx::ViewerReaderFactory(filter.Get(), &reader, -1, nullptr) != recognised ||
        bool(reader) != recognised)
        std::abort();
    if (!recognised)
        return 0;

    const bool viewer = std::memcmp(input.constData(), QY5::viewerMagic, 4) == 0;
    const std::int32_t headerVersion = viewer ? viewerFuzzInt(input, 8) : 0;
    const std::int32_t protection =
        viewer && headerVersion > QY5::lastVersionWithoutProtection ? viewerFuzzInt(input, 52) : 0;
    {
        kvx::test::BytesSource again(input);
        kvx::XPtr<kvx::CReadFilter> infoFilter;
        infoFilter.Assign(new kvx::CReadFilter(&again, 1024));
        kvx::XPtr<QY5::CReader> infoReader;
        infoReader.Assign(new QY5::CReader(infoFilter.Get()));
        kvx::CProjectFileInfo info;
        if (infoReader->GetFileInfo(info) != 0)
            std::abort();
        if (viewer && (info.version != viewerFuzzInt(input, 4) ||
                       int(info.flags & 0xF0) != (protection & 0xF0)))
            std::abort();
    }

    kvx::XPtr<kvx::CProject> project = kvx::fuzz_support::NewAttachedProject();
    project->BeginBatch();
    project->Clear();
    project->EndBatch();
    const int result = reader->Read(project.Get());
    if (result != 0 && result != 11 && result != 121 && result != 180 && result != 200)
        std::abort();
    const auto *viewerReader = dynamic_cast<const QY5::CReader *>(reader.Get());
    if (!viewerReader || (result == 0 && viewerReader->RecordError()))
        std::abort();
    const bool viewerType = viewer && (viewerFuzzInt(input, 4) & 0xFFFF) > 0 &&
                            (viewerFuzzInt(input, 4) & 0xFFFF) % 4 == 3;
    if (viewerType && protection != 0) {
        if (result == 0 || !viewerFuzzEmpty(*project))
            std::abort(); // no password was given: nothing may be read
    }
    return 0;
}
