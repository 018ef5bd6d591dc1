// Feeds arbitrary stored records to a profile or a profile item, as a chart reader would, then
// writes the object and applies what it wrote to a fresh one, twice: the second fresh one must
// write the same as the first. The first byte picks the class (even: profile, odd: item) and,
// with its other bits, the file version written; then records: a tag index, a count byte (its
// high values stand for huge and negative counts), then as many bytes as the tag's type and
// count take. Member records whose low byte is 10 or less name a profile made here (the target
// among them), so that compositions, and attempts at loops, are reached.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Profiles/Profile.h"
#include "Corvalin/Project/Project.h"
#include "FuzzProject.h"
#include "Smorvale/Model/FileVersions.h"
#include "StoredRecordWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int profileFuzzTags[] = {26,  35,  48,  74,  90,  96,  112, 138,
                                   154, 170, 186, 202, 214, 229, 3};
constexpr int profileItemFuzzTags[] = {20,  36,  58,  74,  90,  106, 122, 138, 154, 163,
                                       186, 202, 218, 234, 250, 266, 282, 298, 314, 330,
                                       346, 362, 378, 394, 410, 426, 442, 451, 3};

void profileFuzzCheck(bool condition)
{
    if (!condition)
        std::abort();
}

/// The file versions that change what profiles and their items write.
constexpr int profileFuzzVersions[] = {kvx::fileVersion5,  kvx::fileVersion6,
                                       kvx::fileVersion7,  kvx::fileVersion71Beta,
                                       kvx::fileVersion71, kvx::currentFileVersion};

std::vector<kvx::fuzz_support::StoredRecord> profileFuzzWritten(kvx::CDataUnknown &object,
                                                                int version)
{
    kvx::fuzz_support::StoredRecordWriter writer;
    writer.version = version;
    object.WriteFields(writer);
    return writer.records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static kvx::XPtr<kvx::CProject> project = kvx::fuzz_support::NewAttachedProject();
    if (size < 1)
        return 0;
    const bool item = data[0] & 1;
    const int version = profileFuzzVersions[(data[0] >> 1) % std::size(profileFuzzVersions)];
    project->BeginBatch();
    std::vector<kvx::XPtr<kvx::CDataUnknown>> made;
    auto make = [&](kvx::CDataUnknown *holder, int classId, int id) {
        kvx::XPtr<kvx::CDataUnknown> object = project->CreateObject(holder, classId, id, nullptr);
        profileFuzzCheck(!object.IsNull());
        made.push_back(object);
        return object;
    };
    // Profiles 1 to 3 for member records; profile 4 holds the items.
    for (int id = 1; id <= 3; ++id)
        make(project.Get(), kvx::ciProfile, id);
    kvx::XPtr<kvx::CDataUnknown> itemHolder = make(project.Get(), kvx::ciProfile, 4);
    auto fresh = [&](int id) {
        return item ? make(itemHolder.Get(), kvx::ciProfileItem, id)
                    : make(project.Get(), kvx::ciProfile, id);
    };
    kvx::XPtr<kvx::CDataUnknown> target = fresh(10);

    const int *tags = item ? profileItemFuzzTags : profileFuzzTags;
    const std::size_t tagCount = item ? std::size(profileItemFuzzTags) : std::size(profileFuzzTags);
    kvx::fuzz_support::FeedStoredRecords(
        data, size, 1, tags, tagCount, [](int) { return false; },
        [&](int tag, char *bytes, int count) {
            if (!item && (tag == 138 || tag == 154 || tag == 214) &&
                static_cast<std::uint8_t>(bytes[0]) <= 10) {
                // Small ids name the profiles made above, the target among them.
                bytes[1] = bytes[2] = bytes[3] = 0;
            }
            target->ExchAttr(tag, bytes, count);
        });

    auto written = profileFuzzWritten(*target, version);
    // A profile's kind is not stored but follows from its records. An HTML profile with an
    // empty text still writes its text record, and a composite profile whose members all left
    // still writes its text looks; each reads back as an empty profile, which writes neither:
    // the copies are given what they keep.
    if (!item) {
        using kvx::CProfile;
        const bool members = std::any_of(written.begin(), written.end(), [](const auto &record) {
            return record.tag == CProfile::tagPrimaryMember ||
                   record.tag == CProfile::tagSecondaryMember;
        });
        std::erase_if(written, [members](const kvx::fuzz_support::StoredRecord &record) {
            const bool looks = record.tag == CProfile::tagFont ||
                               record.tag == CProfile::tagTextFormat ||
                               record.tag == CProfile::tagTextShadow;
            return (record.tag == CProfile::tagHtml && record.count == 0) || (looks && !members);
        });
    }
    profileFuzzCheck(kvx::fuzz_support::RecordsReachFixedPoint(
        written,
        [&](int round) {
            // A profile made now has a name; one a reader makes has none until its record.
            kvx::XPtr<kvx::CDataUnknown> twin = fresh(11 + round);
            const char16_t noName[1] = {0};
            if (!item)
                twin->ExchAttr(kvx::CDataTNamed::nameTag, noName, 0);
            return twin;
        },
        [&](kvx::CDataUnknown &again) { return profileFuzzWritten(again, version); }));
    // Everything made goes again, the target and its twins first, so that the project stays
    // as it was for the next input.
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        if (!(*it)->IsDeleted())
            project->DeleteObject(it->Get());
    }
    project->EndBatch();
    return 0;
}
