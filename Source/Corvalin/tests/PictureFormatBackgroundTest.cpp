// Background formats: interning backgrounds of box and image styles, the picture source and
// picture format a texture or picture background refers to, the record round trip into a
// second project, the older file form, and the image filter over textures and pictures.

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Formats/BackgroundFormat.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Formats/PictureFmt.h"
#include "Corvalin/Formats/PictureUrl.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "FormatRecords.h"
#include "ImageHelper/ZtImage.h"
#include "SampleBackground.h"
#include "Smorvale/Model/XVariant.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace kvx::test {

namespace {

XPtr<CProject> attachedProject()
{
    XPtr<CProject> project = CProject::MakeProject();
    EXPECT_TRUE(project->Attach());
    return project;
}

XPtr<kvxpu::IPUPicture> pictureOf(CProject &project, const QString &path)
{
    auto *empty = dynamic_cast<CPictureUrl *>(project.GetCache()->DefaultOf(fciPictureUrl));
    XPtr<kvxpu::IPUPicture> picture;
    if (empty)
        empty->PictureFromName(picture, path, psFile);
    return picture;
}

XPropAuto<CBoxStyleProp> boxWith(const std::function<void(CBackground &)> &set)
{
    XPropAuto<CBoxStyleProp> box(CBoxStyle::mBackground);
    set(box.m_background);
    return box;
}

CBckFmt *asBck(CDataCached *object)
{
    return object ? dynamic_cast<CBckFmt *>(object) : nullptr;
}

} // namespace

TEST(PictureFormatBackground, EqualBackgroundsShareOneFormat)
{
    HeapBalance balance;
    auto project = attachedProject();
    auto picture = pictureOf(*project, "/bg/Paper.png");
    ASSERT_TRUE(picture);
    auto texture = [&](double size) {
        return boxWith([&, size](CBackground &b) {
            b.SetType(bkTexture);
            b.m_picture = picture;
            b.m_sizeX = size;
        });
    };
    struct Row
    {
        const char *why;
        std::function<XPropAuto<CBoxStyleProp>()> a;
        std::function<XPropAuto<CBoxStyleProp>()> b;
        bool shared;
    } rows[] = {
        {"no colour is white for a simple colour",
         [] { return boxWith([](CBackground &b) { b.m_type = bkSimple, b.m_color = noColor; }); },
         [] { return boxWith([](CBackground &b) { b.m_type = bkSimple, b.m_color = 0xffffff; }); },
         true},
        {"simple colours", [] { return boxWith([](CBackground &b) { b.SetType(bkSimple); }); },
         [] {
             return boxWith([](CBackground &b) { b.SetType(bkSimple), b.m_color = 0xff; });
         },
         false},
        {"gradients of one word",
         [] {
             return boxWith([](CBackground &b) {
                 b.SetType(bkGradient), b.m_gradientStyle = 0x300, b.m_gradientVariant = 2;
             });
         },
         [] {
             return boxWith([](CBackground &b) {
                 b.SetType(bkGradient), b.m_gradientStyle = 0x300, b.m_gradientVariant = 2;
             });
         },
         true},
        {"gradients of another second colour",
         [] { return boxWith([](CBackground &b) { b.SetType(bkGradient); }); },
         [] {
             return boxWith([](CBackground &b) { b.SetType(bkGradient), b.m_secondColor = 7; });
         },
         false},
        {"one texture, one placement", [&] { return texture(0.5); },
         [&] { return texture(0.5); }, true},
        {"one texture, another scale", [&] { return texture(0.5); },
         [&] { return texture(0.75); }, false},
        {"a texture and a picture of one source", [&] { return texture(0.5); },
         [&] {
             return boxWith([&](CBackground &b) {
                 b.SetType(bkPicture);
                 b.m_picture = picture;
             });
         },
         false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        auto a = row.a();
        auto b = row.b();
        auto first = InternFormat(*project, a, fciBckFmt);
        auto second = InternFormat(*project, b, fciBckFmt);
        ASSERT_TRUE(first);
        ASSERT_TRUE(second);
        EXPECT_EQ(first.Get() == second.Get(), row.shared);
        auto again = row.b();
        EXPECT_EQ(InternFormat(*project, again, fciBckFmt).Get(), second.Get());
    }
    EXPECT_EQ(project->GetResult(), 0);

    // The background behind an image style is the same background.
    XPropAuto<CImageStyleProp> image(CZtImageStyle::mBackground);
    image.m_background.SetType(bkSimple);
    image.m_background.m_color = 0xff;
    auto box = boxWith([](CBackground &b) { b.SetType(bkSimple), b.m_color = 0xff; });
    EXPECT_EQ(InternFormat(*project, image, fciBckFmt).Get(),
              InternFormat(*project, box, fciBckFmt).Get());

    // A property without a defined background gives nothing to take.
    XPropAuto<CBoxStyleProp> none(CBoxStyle::mShape);
    const std::size_t count = project->GetCache()->Count(fciBckFmt);
    EXPECT_FALSE(InternFormat(*project, none, fciBckFmt));
    EXPECT_EQ(project->GetCache()->Count(fciBckFmt), count);
    EXPECT_EQ(project->GetResult(), formatTakeError);
}

TEST(PictureFormatBackground, FillGivesBackThePictureAndItsPlacement)
{
    HeapBalance balance;
    auto project = attachedProject();
    auto picture = pictureOf(*project, "/bg/Logo.png");
    auto box = boxWith([&](CBackground &b) {
        b.SetType(bkPicture);
        b.m_flags = 0x80;
        b.m_color = 0x123456;
        b.m_picture = picture;
        b.m_fitting = 0x100 | 0x18;
        b.m_sizeX = 1.5;
        b.m_sizeY = 0.75;
        b.m_rectFlags = 1;
        b.m_rect = {1, 2, 3, 4};
    });
    auto format = InternFormat(*project, box, fciBckFmt);
    ASSERT_TRUE(format);
    CBckFmt *background = asBck(format.Get());
    EXPECT_EQ(background->m_typeByte, bkPicture | 0x80);
    EXPECT_EQ(background->Picture(), dynamic_cast<CPictureUrl *>(picture.Get()));
    ASSERT_NE(background->Placement(), nullptr);

    XPropAuto<CBoxStyleProp> probe(CBoxStyle::mBackground | CBoxStyle::mShape);
    XVariant value;
    value.SetObject(&probe);
    ASSERT_TRUE(format->GetValue(value));
    EXPECT_EQ(probe.m_members, CBoxStyle::mBackground | CBoxStyle::mShape);
    EXPECT_TRUE(probe.m_background.IsEqual(box.m_background)) << "the same background again";
    EXPECT_EQ(probe.m_background.m_fitting, 0x118);
    EXPECT_DOUBLE_EQ(probe.m_background.m_sizeX, 1.5);
    EXPECT_EQ(probe.m_background.m_rect[3], 4);
    EXPECT_TRUE(format->IsEqual(&probe));

    // A background without a picture is given the empty picture.
    auto simple = boxWith([](CBackground &b) { b.SetType(bkSimple); });
    auto plain = InternFormat(*project, simple, fciBckFmt);
    ASSERT_TRUE(plain);
    XPropAuto<CBoxStyleProp> filled(CBoxStyle::mBackground);
    XVariant filledValue;
    filledValue.SetObject(&filled);
    ASSERT_TRUE(plain->GetValue(filledValue));
    EXPECT_EQ(filled.m_background.m_picture.Get(),
              dynamic_cast<kvxpu::IPUPicture *>(project->GetCache()->DefaultOf(fciPictureUrl)));
}

TEST(PictureFormatBackground, RoundTripIntoASecondProjectRewritesByteForByte)
{
    struct Row
    {
        const char *why;
        std::int32_t type;
        int version;
        std::size_t recordCount; ///< with the end mark
        const char *golden = ""; ///< RecordsDigest of the stored form
    } rows[] = {
        // The picture rows refer to the picture's formats by id: those follow the formats a
        // new project's starting designs take first.
        {"none", bkTransparent, currentFileVersion, 2, "bb9d466904a17658/2"},
        {"simple colour", bkSimple, currentFileVersion, 3, "0adabbe93c515c18/3"},
        {"gradient", bkGradient, currentFileVersion, 5, "c059f87e91553094/5"},
        {"texture", bkTexture, currentFileVersion, 7, "783ef7577eb1b5a0/7"},
        {"picture", bkPicture, currentFileVersion, 7, "d520cb0a2b2ac9d0/7"},
        {"picture for an older file", bkPicture, backgroundRectVersion, 5, "4dbdd3f8b415468c/5"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        HeapBalance balance;
        auto first = attachedProject();
        auto second = attachedProject();
        auto picture = pictureOf(*first, "/bg/Marble.jpg");
        auto box = boxWith([&](CBackground &b) { GiveSampleBackground(b, row.type, picture); });
        auto written = InternFormat(*first, box, fciBckFmt);
        ASSERT_TRUE(written);
        FormatRecordSink sink(row.version);
        written->WriteFields(sink);
        EXPECT_EQ(sink.records.size(), row.recordCount);
        EXPECT_EQ(RecordsDigest(sink.records), row.golden) << "the stored form of the class";

        // The referenced objects stand in the file first; the reader makes them first.
        const bool withPicture = row.type == bkTexture || row.type == bkPicture;
        ASSERT_EQ(sink.references.size(), withPicture ? 2u : 0u);
        for (XObj *referenced : sink.references) {
            auto *shared = dynamic_cast<CDataCached *>(referenced->AsDataUnknown());
            ASSERT_NE(shared, nullptr);
            ASSERT_TRUE(ReadFormat(*second, shared->GetClassId(), shared->GetId() + 10,
                                   WrittenRecords(*shared), false));
        }
        std::vector<FormatRecord> records = sink.records;
        for (FormatRecord &record : records) {
            if (withPicture && (record.tag == 0x34 || record.tag == 0x44)) {
                std::int32_t id;
                std::memcpy(&id, record.data.data(), sizeof(id));
                id += 10;
                std::memcpy(record.data.data(), &id, sizeof(id));
            }
        }
        // Under an id the second project's own backgrounds leave free.
        auto read = ReadFormat(*second, fciBckFmt, second->GetCache()->NextIdOf(fciBckFmt), records,
                               false);
        ASSERT_TRUE(read);
        EXPECT_EQ(WrittenRecords(*read, row.version), records) << "rewritten byte for byte";
        if (withPicture) {
            CBckFmt *background = asBck(read.Get());
            ASSERT_NE(background->Picture(), nullptr);
            EXPECT_EQ(background->Picture()->m_text, "/bg/Marble.jpg");
            EXPECT_EQ(background->Picture()->GetFactory(), second.Get());
        }
        EXPECT_EQ(second->GetResult(), 0);
    }
}

TEST(PictureFormatBackground, ThePlacementOfABackgroundAsAnImageStyle)
{
    struct Row
    {
        const char *why;
        std::int32_t fitting;
        std::int32_t sizeMode;
        CDSize scale;
        CDRect rect;
        std::uint8_t keepAspect;
        std::uint8_t secondFlag;
    } rows[] = {
        {"a width and height", 0x18, ismAutoScale, {100, 100}, {0, 0, 2, 3}, 1, 1},
        {"a scale, stretched", 0x300, ismAutoFrame, {2, 3}, {0, 0, 20.0 / 72, 25.0 / 72}, 0, 1},
        {"the frame unlocked", 0x806, ismAutoScale, {100, 100}, {0, 0, 2, 3}, 1, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        CBackground background;
        background.SetType(bkPicture);
        background.m_fitting = row.fitting;
        background.m_sizeX = 2;
        background.m_sizeY = 3;
        auto style = ImageStyleFromBackground(background);
        EXPECT_EQ(style.m_members, CPictureFmt::Covered);
        EXPECT_EQ(style.m_sizeMode, row.sizeMode);
        EXPECT_DOUBLE_EQ(style.m_scale.cx, row.scale.cx);
        EXPECT_DOUBLE_EQ(style.m_scale.cy, row.scale.cy);
        EXPECT_DOUBLE_EQ(style.m_rect.right, row.rect.right);
        EXPECT_DOUBLE_EQ(style.m_rect.bottom, row.rect.bottom);
        EXPECT_EQ(style.m_keepAspect, row.keepAspect);
        EXPECT_EQ(style.m_secondFlag, row.secondFlag);
        EXPECT_EQ(style.m_alignment, row.fitting & 0xff);
    }
}

TEST(PictureFormatBackground, ReadingATypeGivesItsDefaults)
{
    HeapBalance balance;
    auto project = attachedProject();
    const std::uint8_t texture = bkTexture;
    // Under ids the new project's own backgrounds leave free.
    const int firstFree = project->GetCache()->NextIdOf(fciBckFmt);
    auto read = ReadFormat(*project, fciBckFmt, firstFree, {{0x10, {char(texture)}, 0}}, false);
    ASSERT_TRUE(read);
    CBckFmt *background = asBck(read.Get());
    EXPECT_EQ(background->m_color, 0xffffffu);
    EXPECT_EQ(background->Picture(), project->GetCache()->DefaultOf(fciPictureUrl));
    ASSERT_NE(background->Placement(), nullptr);
    EXPECT_EQ(background->Placement()->m_placement & CPictureFmt::modeMask,
              CPictureFmt::modeScale);
    EXPECT_EQ(background->Placement()->m_placement & CPictureFmt::alignmentMask, 0x1e);

    const std::uint8_t simple = bkSimple | 0x80;
    auto colour =
        ReadFormat(*project, fciBckFmt, firstFree + 1, {{0x10, {char(simple)}, 0}}, false);
    ASSERT_TRUE(colour);
    EXPECT_EQ(asBck(colour.Get())->m_typeByte, bkSimple) << "a simple colour has no flags";
}

TEST(PictureFormatBackground, ImageFiltersByBackgroundKind)
{
    HeapBalance balance;
    auto project = attachedProject();
    auto paper = pictureOf(*project, "/bg/paper.png");
    auto photo = pictureOf(*project, "/bg/photo.png");
    auto texture = boxWith([&](CBackground &b) {
        b.SetType(bkTexture);
        b.m_picture = paper;
    });
    auto picture = boxWith([&](CBackground &b) {
        b.SetType(bkPicture);
        b.m_picture = photo;
    });
    ASSERT_TRUE(InternFormat(*project, texture, fciBckFmt));
    ASSERT_TRUE(InternFormat(*project, picture, fciBckFmt));
    zt::IZtImage *paperImage = paper->GetImage();
    zt::IZtImage *photoImage = photo->GetImage();
    ASSERT_NE(paperImage, nullptr);
    ASSERT_NE(photoImage, nullptr);
    struct Row
    {
        int mode;
        bool paper;
        bool photo;
    } rows[] = {{0, true, true}, {2, true, false}, {3, false, true}, {1, false, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.mode);
        zt::IZtImgFilter *filter = paper->CreateImageFilter(row.mode, -1);
        ASSERT_NE(filter, nullptr);
        EXPECT_TRUE(filter->accept(nullptr));
        EXPECT_EQ(filter->accept(paperImage), row.paper);
        EXPECT_EQ(filter->accept(photoImage), row.photo);
        filter->release();
    }
}

// A background of a type this version does not know still equals itself (a format read with
// it is found again, not added once more), and a style holding it is never interned.
TEST(PictureFormatBackground, AnUnknownTypeStillEqualsItself)
{
    HeapBalance balance;
    auto project = attachedProject();
    for (const std::int32_t type : {5, 9, 63}) {
        SCOPED_TRACE(type);
        auto box = boxWith([type](CBackground &b) {
            b.m_type = type;
            b.m_color = 0x123456;
        });
        EXPECT_TRUE(box.m_background.IsEqual(box.m_background));
        auto other = boxWith([type](CBackground &b) {
            b.m_type = type;
            b.m_color = 0x654321;
        });
        EXPECT_FALSE(box.m_background.IsEqual(other.m_background));

        const auto typeByte = static_cast<std::uint8_t>(type);
        auto read =
            ReadFormat(*project, fciBckFmt, 40 + type, {{0x10, {char(typeByte)}, 0}}, false);
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->IsEqual(read.Get()));
        // The box style the read format fills is refused rather than interned as a new object.
        XPropAuto<CBoxStyleProp> filled(CBoxStyle::mBackground);
        XVariant target;
        target.SetObject(&filled);
        ASSERT_TRUE(asBck(read.Get())->GetValue(target));
        EXPECT_EQ(filled.m_background.m_type, type);
        EXPECT_TRUE(read->IsEqual(&filled));
        const std::size_t count = project->GetCache()->Count(fciBckFmt);
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(InternFormat(*project, filled, fciBckFmt));
        EXPECT_EQ(project->GetCache()->Count(fciBckFmt), count);
    }
}

// A texture or picture background always has a placement: a placement record that names no
// picture format of the project (none, -1, or an id nothing has) leaves the one its type gave,
// so the format equals itself, writes a placement that is there and reads back equal to it.
TEST(PictureFormatBackground, APlacementNamingNoPictureFormatLeavesTheTypesOwn)
{
    HeapBalance balance;
    auto project = attachedProject();
    int id = project->GetCache()->NextIdOf(fciBckFmt);
    for (const std::uint8_t type : {std::uint8_t(bkTexture), std::uint8_t(bkPicture)}) {
        auto plain = ReadFormat(*project, fciBckFmt, id++, {{0x10, {char(type)}, 0}}, false);
        ASSERT_TRUE(plain);
        CPictureFmt *own = asBck(plain.Get())->Placement();
        ASSERT_NE(own, nullptr);
        for (const std::int32_t named : {-1, 0, 12345}) {
            SCOPED_TRACE(testing::Message() << "type " << int(type) << ", placement " << named);
            ASSERT_EQ(project->GetCache()->Find(fciPictureFmt, named), nullptr);
            std::vector<char> placement(4);
            std::memcpy(placement.data(), &named, 4);
            auto read = ReadFormat(*project, fciBckFmt, id++,
                                   {{0x10, {char(type)}, 0}, {0x44, placement, 0}}, false);
            ASSERT_TRUE(read);
            EXPECT_EQ(asBck(read.Get())->Placement(), own);
            EXPECT_TRUE(read->IsEqual(read.Get()));
            EXPECT_TRUE(read->IsEqual(plain.Get()));
            auto again = ReadFormat(*project, fciBckFmt, id++, WrittenRecords(*read), false);
            ASSERT_TRUE(again);
            EXPECT_TRUE(again->IsEqual(read.Get()));
            EXPECT_TRUE(read->IsEqual(again.Get()));
        }
    }
}

// A gradient's word holds its style, flag and variant in its low 16 bits, all a background
// carries: a stored word with more is read as those bits, so the format equals itself and what
// it writes reads back equal to it.
TEST(PictureFormatBackground, AGradientWordIsReadAsTheBitsABackgroundHolds)
{
    HeapBalance balance;
    auto project = attachedProject();
    int id = project->GetCache()->NextIdOf(fciBckFmt);
    const struct
    {
        std::uint32_t stored;
        std::uint32_t read;
    } rows[] = {{0x00008a05u, 0x00008a05u}, {0xfefefe00u, 0x0000fe00u}, {0xffff0000u, 0u}};
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.stored);
        std::vector<char> word(4);
        std::memcpy(word.data(), &row.stored, 4);
        auto read = ReadFormat(*project, fciBckFmt, id++,
                               {{0x10, {char(bkGradient)}, 0}, {0x34, word, 0}}, false);
        ASSERT_TRUE(read);
        EXPECT_EQ(std::uint32_t(asBck(read.Get())->m_first.GetInt()), row.read);
        EXPECT_TRUE(read->IsEqual(read.Get()));
        XPropAuto<CBoxStyleProp> filled(CBoxStyle::mBackground);
        XVariant target;
        target.SetObject(&filled);
        ASSERT_TRUE(asBck(read.Get())->GetValue(target));
        EXPECT_EQ(std::uint32_t(filled.m_background.m_gradientStyle), row.read & 0x7f00u);
        EXPECT_EQ(std::uint32_t(filled.m_background.m_gradientFlags), row.read & 0x8000u);
        EXPECT_EQ(filled.m_background.m_gradientVariant, row.read & 0xffu);
        EXPECT_TRUE(read->IsEqual(&filled));
        auto again = ReadFormat(*project, fciBckFmt, id++, WrittenRecords(*read), false);
        ASSERT_TRUE(again);
        EXPECT_TRUE(again->IsEqual(read.Get()));
        EXPECT_TRUE(read->IsEqual(again.Get()));
    }
}

} // namespace kvx::test
