// The stored form of the shared format objects (the cached classes): what a new project holds
// after boxes took a background of every type (a simple colour, a gradient, a texture and a
// picture, the last two with their picture source and placement) is pinned by digests of every
// cached class it writes at every file version, taken from the writers as they were before the
// classes' records were checked from outside. A damaged record from outside (a value without
// data, a negative count, fewer elements than the value is made of) is refused with its class,
// tag, place and reason, and the shared object it was offered to stays as it was; what every
// cached object writes is never refused.

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Formats/BackgroundFormat.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Formats/PictureUrl.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/fuzz/StoredRecordReader.h"
#include "FormatRecords.h"
#include "SampleBackground.h"
#include "StoredClassDigests.h"
#include "StoredRecordsSupport.h"
#include "StoredTree.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kvx::test::CachedRecordsTest {

namespace {

// Taken from the writers before their records were checked from outside.
const stored_records::GoldenDigest goldenDigests[] = {
#include "CachedGolden.inc"
};

bool isCachedClass(int classId)
{
    return (classId >= fciPictureUrl && classId <= fciSpacingFmt);
}

struct CachedRecords : ::testing::Test
{
    XPtr<CProject> project = CProject::MakeProject();

    void SetUp() override
    {
        ASSERT_TRUE(project->Attach());
        auto *empty = dynamic_cast<CPictureUrl *>(project->GetCache()->DefaultOf(fciPictureUrl));
        ASSERT_TRUE(empty);
        XPtr<kvxpu::IPUPicture> picture;
        empty->PictureFromName(picture, QStringLiteral("/bg/Marble.jpg"), psFile);
        ASSERT_TRUE(picture);
        for (std::int32_t type : {bkSimple, bkGradient, bkTexture, bkPicture}) {
            XPropAuto<CBoxStyleProp> box(CBoxStyle::mBackground);
            GiveSampleBackground(box.m_background, type, picture);
            ASSERT_TRUE(InternFormat(*project, box, fciBckFmt));
        }
    }
};

} // namespace

TEST_F(CachedRecords, EveryCachedClassWritesTheSameRecordsAtEveryVersion)
{
    stored_records::ExpectPinnedDigests(
        goldenDigests, stored_records::everyFileVersion, [&](std::int32_t version) {
            const std::map<int, std::string> digests =
                StoredClassDigests(WriteStoredTree(*project, version), isCachedClass);
            for (int classId : {int(fciPictureUrl), int(fciPictureFmt), int(fciBckFmt)})
                EXPECT_TRUE(digests.count(classId)) << "picture sources, placements, backgrounds";
            return digests;
        });
}

TEST_F(CachedRecords, ADamagedRecordIsRefusedAndTheSharedObjectStaysAsItWas)
{
    using stored_records::bytesOf;
    std::vector<CDataUnknown *> written;
    stored_records::ObjectTree(*project, written);
    // The first object of a class the project writes.
    const auto object = [&](int classId) -> CDataUnknown * {
        for (CDataUnknown *each : written) {
            if (each->GetClassId() == classId)
                return each;
        }
        ADD_FAILURE() << "no object of class " << classId;
        return nullptr;
    };
    const double one = 1.0;
    const std::vector<stored_records::DamagedRecords> cases = {
        {object(fciLineFmt),
         {{0x14, 0, {}}},
         0x14,
         0,
         ERecordFault::NoData,
         "a line pattern without its value"},
        {object(fciLineFmt),
         {{0x14, 0, bytesOf(std::int32_t(0))}, {0x38, 0, {}}},
         0x38,
         1,
         ERecordFault::NoData,
         "a line width without its value after a sound pattern"},
        {object(fciLogFont),
         {{0x13, -5, QByteArray(10, 'a')}},
         0x13,
         0,
         ERecordFault::BadCount,
         "a face name of negative length"},
        {object(fciPictureFmt),
         {{0x29, 1, bytesOf(one)}},
         0x29,
         0,
         ERecordFault::ShortRecord,
         "one scale of two"},
        {object(fciPictureFmt),
         {{0x12, 0, {}}},
         0x12,
         0,
         ERecordFault::NoData,
         "a placement without its value"},
        {object(fciBckFmt),
         {{0x65, 2, QByteArray(8, '\1')}},
         0x65,
         0,
         ERecordFault::ShortRecord,
         "two of a rectangle's four sides"},
        {object(fciPictureUrl),
         {{0x33, -1, QByteArray(2, 'a')}},
         0x33,
         0,
         ERecordFault::BadCount,
         "a picture name of negative length"},
        {object(fciPictureUrl),
         {{0x21, -4, QByteArray(4, 'a')}},
         0x21,
         0,
         ERecordFault::BadCount,
         "picture data of negative length"},
    };
    stored_records::ExpectRefused(*project, cases);
}

TEST_F(CachedRecords, WhatEveryCachedObjectWritesIsNeverRefused)
{
    std::vector<CDataUnknown *> objects;
    stored_records::ObjectTree(*project, objects);
    int checked = 0;
    for (CDataUnknown *object : objects) {
        if (!isCachedClass(object->GetClassId()))
            continue;
        ++checked;
        for (const auto &record : fuzz_support::WrittenRecords(*object)) {
            SCOPED_TRACE(record.tag);
            const void *data = record.data.isEmpty() ? nullptr : record.data.constData();
            EXPECT_EQ(object->CheckField(record.tag, data, record.count), ERecordFault::None);
        }
    }
    EXPECT_GT(checked, 12);
}

} // namespace kvx::test::CachedRecordsTest
