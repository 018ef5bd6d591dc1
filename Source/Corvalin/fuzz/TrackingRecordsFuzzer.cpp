// Feeds arbitrary stored records to the change tracking, a tracked change (item) or a tracked
// doing, as a chart reader would, then writes the object and applies what it wrote to a fresh
// one, twice: the second fresh one must write the same as the first. The first byte picks the
// class (its value modulo 3: tracking, item, doing) and, with the rest of it, the file version
// written; then records: a tag index, a count byte (its high values stand for huge and negative
// counts), then as many bytes as the tag's type and count take. Owner records whose low byte is
// 10 or less name an item made here, so that doings are filed under items.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/Tracking.h"
#include "FuzzProject.h"
#include "Smorvale/Model/FileVersions.h"
#include "StoredRecordWriter.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int trackingFuzzTags[] = {20, 36, 52, 68, 81, 100};
constexpr int trackItemFuzzTags[] = {2, 19, 40};
constexpr int trackDoingFuzzTags[] = {4, 17, 33, 49, 74, 81, 100, 113};
constexpr int trackingFuzzClasses[] = {kvx::ciTracking, kvx::ciTrackItem, kvx::ciTrackDoing};
/// The file versions around the one from which doings keep referenced formats.
constexpr int trackingFuzzVersions[] = {kvx::fileVersion9, kvx::fileVersion10Beta,
                                        kvx::fileVersion10, kvx::currentFileVersion};

void trackingFuzzCheck(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static kvx::XPtr<kvx::CProject> project = kvx::fuzz_support::NewAttachedProject();
    if (size < 1)
        return 0;
    const int which = data[0] % 3;
    const int classId = trackingFuzzClasses[which];
    const int version = trackingFuzzVersions[(data[0] / 3) % std::size(trackingFuzzVersions)];
    kvx::CTracking *tracking = kvx::CTracking::Of(project.Get());
    trackingFuzzCheck(tracking != nullptr);
    project->BeginBatch();
    std::vector<kvx::XPtr<kvx::CDataUnknown>> made;
    auto make = [&](int id) {
        kvx::XPtr<kvx::CDataUnknown> object;
        if (classId == kvx::ciTracking) {
            // A tracking of its own, beside the project's: made, never attached.
            kvx::CDataHolder::CreateByClass(project.Get(), classId, id, &object);
        } else {
            object = project->CreateObject(tracking, classId, id, nullptr);
            made.push_back(object);
        }
        trackingFuzzCheck(!object.IsNull());
        return object;
    };
    // Items 1 to 3 for owner records.
    for (int id = 1; id <= 3; ++id)
        made.push_back(project->CreateObject(tracking, kvx::ciTrackItem, id, nullptr));
    kvx::XPtr<kvx::CDataUnknown> target = make(10);

    const int *tags = which == 0   ? trackingFuzzTags
                      : which == 1 ? trackItemFuzzTags
                                   : trackDoingFuzzTags;
    const std::size_t tagCount = which == 0   ? std::size(trackingFuzzTags)
                                 : which == 1 ? std::size(trackItemFuzzTags)
                                              : std::size(trackDoingFuzzTags);
    kvx::fuzz_support::FeedStoredRecords(
        data, size, 1, tags, tagCount, [](int) { return false; },
        [&](int tag, char *bytes, int count) {
            if (which == 2 && tag == kvx::CTrackDoing::tagOwner &&
                static_cast<std::uint8_t>(bytes[0]) <= 10)
                bytes[1] = bytes[2] = bytes[3] = 0; // small ids name the items made above
            target->ExchAttr(tag, bytes, count);
        });

    auto written = kvx::fuzz_support::WrittenRecords(*target, version);
    trackingFuzzCheck(kvx::fuzz_support::RecordsReachFixedPoint(
        written, [&](int round) { return make(11 + round); },
        [&](kvx::CDataUnknown &again) {
            return kvx::fuzz_support::WrittenRecords(again, version);
        }));
    // Everything made goes again, doings before items, so that the project's tracking stays as
    // it was for the next input.
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        if (*it && !(*it)->IsDeleted())
            project->DeleteObject(it->Get());
    }
    project->EndBatch();
    return 0;
}
