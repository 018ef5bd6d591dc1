// A chart read and written unchanged is written the same way again: open, save, open, save
// gives the same bytes (the clock held still, so that the save stamp is the same too), and
// every shared format keeps its id, the line format a box layout names for its default grid
// line among them (nothing else refers to it, and a format dropped as unused was made anew
// under the next id at every save).

#include "BytesSource.h"
#include "ChartFileFixture.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Copy/MarkPass.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/ObjectStream/LoadBuffer.h"
#include "Corvalin/ObjectStream/ObjectStreamDecoder.h"
#include "Corvalin/ObjectStream/ViewerHeader.h"
#include "HolderDoubles.h"
#include "Smorvale/Compression/StreamCompression.h"
#include "Smorvale/Streams/MemoryStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace kvx::test::ChartFileStableIdsTest {

using namespace chart_file;

/// The ids of every shared format of the project, by class.
std::map<int, std::vector<int>> formatIds(CProject &project)
{
    std::map<int, std::vector<int>> ids;
    CDataCacher *cache = project.GetFactory() ? project.GetFactory()->GetCache() : nullptr;
    if (!cache)
        return ids;
    for (int classId : CDataCacher::DefaultCachedClasses()) {
        for (CDataCached *format : cache->ObjectsOf(classId))
            ids[classId].push_back(format->GetId());
    }
    return ids;
}

/// The ids of the records of `classId` in the object stream of a chart file's embedded copy
/// (unprotected, as the writer keeps it: compressed, a viewer file whose payload is the stream).
std::vector<int> copyRecordIds(const QByteArray &file, int classId)
{
    struct Listing final : XStorage
    {
        bool BeginObject(int objectClass, int id, bool nested) override
        {
            if (nested && objectClass == wanted)
                ids.push_back(id);
            return true;
        }
        void WriteField(int, const void *, int) override {}
        void EndObject(int, int, bool) override {}
        int wanted = 0;
        std::vector<int> ids;
    } listing;
    listing.wanted = classId;
    sm::CMemoryStream stream(ChartFile(file).Copy());
    EXPECT_EQ(XCompressStream(&stream, sm::kDecompress), 0);
    const QByteArray viewer = stream.data();
    const int payload = QY5::viewerFixedHeaderSize + 4;
    EXPECT_GE(viewer.size(), payload);
    if (viewer.size() < payload)
        return {};
    QY5::CLoadBuffer buffer;
    buffer.SetBlock(viewer.mid(payload, longAt(viewer, QY5::viewerFixedHeaderSize)));
    EXPECT_EQ(QY5::DecodeObjectStream(buffer, listing), 0);
    std::sort(listing.ids.begin(), listing.ids.end());
    return listing.ids;
}

XPtr<CProject> openedFrom(Host &host, const QByteArray &bytes)
{
    BytesSource source(bytes);
    XProject *out = nullptr;
    EXPECT_EQ(XOpenProject(&out, &host.app, &source, -1, nullptr), 0);
    XPtr<CProject> project;
    project.Attach(out ? dynamic_cast<CProject *>(out->AsDataUnknown()) : nullptr);
    return project;
}

TEST(ChartFileStableIds, OpenSaveOpenSaveWritesTheSameBytesAndKeepsEveryId)
{
    Host host;
    LocaleDouble clock;
    clock.date = 46000.5; // the save stamp of every save
    host.app.locale = &clock;
    XPtr<CProject> source = organisation(host, 40);
    ASSERT_TRUE(source);
    const QByteArray first = saved(*source, 29);

    XPtr<CProject> opened = openedFrom(host, first);
    ASSERT_TRUE(opened);
    const std::map<int, std::vector<int>> openedIds = formatIds(*opened);
    // Every line format the file names stays in the project under its id.
    const std::vector<int> lineIds = copyRecordIds(first, fciLineFmt);
    ASSERT_FALSE(lineIds.empty());
    EXPECT_EQ(openedIds.at(fciLineFmt), lineIds);
    const QByteArray second = saved(*opened, 29);
    EXPECT_EQ(formatIds(*opened), openedIds) << "saving made or dropped a format";

    XPtr<CProject> again = openedFrom(host, second);
    ASSERT_TRUE(again);
    EXPECT_EQ(formatIds(*again), openedIds) << "the formats of the file kept their ids";
    const QByteArray third = saved(*again, 29);
    EXPECT_EQ(formatIds(*again), openedIds);
    EXPECT_EQ(copyRecordIds(second, fciLineFmt), lineIds);
    EXPECT_EQ(copyRecordIds(third, fciLineFmt), lineIds);
    EXPECT_EQ(ChartFile(third).Copy(), ChartFile(second).Copy()) << "the embedded copy";
    EXPECT_EQ(third, second);

    for (CProject *project : {source.Get(), opened.Get(), again.Get()})
        project->ClearHistory(true, true);
}

} // namespace kvx::test::ChartFileStableIdsTest
