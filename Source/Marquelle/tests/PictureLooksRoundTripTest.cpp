// The look of a picture a box shows in a picture field, given by the engine's command (the
// picture stretched or keeping its aspect, placed left, centred or right), comes back from the
// chart document on the same box; the boxes whose picture keeps the look its chart gives it
// gain no look of their own.
#include "OrganisationSupport.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/ProjectPictures.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Marquelle/Writer/FieldValueAccess.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace PictureLooksRoundTripTest {

using namespace ZTML::test;

/// What the document carries of a picture's look: whether it keeps its aspect, and where it
/// stands across its place.
constexpr std::int32_t carried = kvx::CZtImageStyle::mKeepAspect | kvx::CZtImageStyle::mAlignment;

/// A picture's place: its size, aspect, alignment and second flag.
constexpr std::int32_t placeMembers = kvx::CZtImageStyle::mSize | carried | kvx::CZtImageStyle::mSecondFlag;

kvx::XPtr<kvx::XChField> fieldOf(kvx::CPosition &box, int definition)
{
    kvx::XPtr<kvx::XObj> found;
    kvx::XPtr<kvx::XChField> field;
    if (box.FindField(definition, &found))
        kvx::QueryFrom(found.Get(), &field);
    return field;
}

/// The look of the box's picture field as far as the field has one (a member the field does
/// not answer shows as "-"): whether it keeps its aspect, and its place across.
std::string lookOf(kvx::CPosition &box, int definition)
{
    const kvx::XPtr<kvx::XChField> field = fieldOf(box, definition);
    kvx::CZtImageStyle style(kvx::CZtImageStyle::AllMembers);
    if (!field || !field->GetPictureStyle(style, true))
        return "none";
    const bool aspect = (style.m_members & kvx::CZtImageStyle::mKeepAspect) != 0;
    const bool across = (style.m_members & kvx::CZtImageStyle::mAlignment) != 0;
    return std::string("aspect ") + (aspect ? std::to_string(int(style.m_keepAspect != 0)) : "-") +
           " across " + (across ? std::to_string(int(style.m_alignment & kvx::alignHorzMask)) : "-");
}

QByteArray bmpBytes()
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(qRgb(200, 40, 10));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

TEST(PictureLooksRoundTrip, APictureFieldsLookGivenByCommandComesBackOnItsBox)
{
    Organisation org(90, COrgGenerator::EShape::Organisation);
    ASSERT_TRUE(org.built);
    // A photo field, as the field list makes one.
    kvx::XPtr<kvx::XChFieldDef> photo;
    ASSERT_NE(org.project->NewFieldDef(&photo, -1), -1);
    ASSERT_TRUE(photo);
    kvx::XPropAuto<kvx::CFieldDefStyleProp> schema(kvx::CFieldDefStyle::mSchema);
    schema.m_schema = 0xC05; // a picture
    ASSERT_EQ(org.project->ExecuteCommand(kvx::XCommand(static_cast<kvx::XObj *>(photo.Get()), &schema)), 0);
    ASSERT_TRUE(ZT4::IsPictureField(photo.Get()));
    ASSERT_EQ(org.project->ExecuteCommand(kvx::XCommand::ForText(static_cast<kvx::XObj *>(photo.Get()),
                                                                 QStringLiteral("Portrait"))),
              0);
    const int definition = int(photo->GetId());
    const QByteArray bmp = bmpBytes();
    kvx::XPtr<kvxpu::IPUPicture> picture;
    ASSERT_TRUE(org.project->Pictures().GetPictureForData(&picture, 1, std::uint32_t(bmp.size()),
                                                          bmp.constData(), QString()));
    struct Look
    {
        std::uint8_t keepAspect;
        std::uint8_t across;
    };
    // Left and keeping its aspect is how the document writes a picture without a look of its
    // own: a box given just that look reads back without one, as the boxes left alone.
    const Look looks[] = {
        {0, 0}, {0, kvx::alignRight}, {0, kvx::alignCentre}, {1, kvx::alignCentre}, {1, kvx::alignRight},
    };
    std::vector<kvx::CPosition *> boxes = DocumentBoxesOf(*org.project);
    ASSERT_GT(boxes.size(), 60u);
    int shown = 0;
    int styled = 0;
    for (std::size_t at = 0; at < boxes.size(); ++at) {
        if (at % 3 != 1)
            continue;
        auto *target = kvx::box_field_value::ValueOf(boxes[at], photo.Get());
        ASSERT_NE(target, nullptr) << at;
        kvx::XVariant value;
        value.SetObject(static_cast<kvx::XObj *>(picture.Get()));
        ASSERT_EQ(org.project->ExecuteCommand(kvx::XCommand::ForVariant(static_cast<kvx::XObj *>(target), value)), 0);
        ++shown;
        if (at % 2 != 0)
            continue;
        const Look &look = looks[(at / 6) % std::size(looks)];
        const kvx::XPtr<kvx::XChField> field = fieldOf(*boxes[at], definition);
        ASSERT_TRUE(field) << at;
        // The picture's place as a whole (its size, aspect, alignment and second flag), as
        // the picture settings give it: the look the box draws, changed in aspect and place.
        kvx::XPropAuto<kvx::CImageStyleProp> style(kvx::CZtImageStyle::AllMembers);
        ASSERT_TRUE(field->GetPictureStyle(style, true));
        if (!(style.m_members & kvx::CZtImageStyle::mSize)) {
            style.m_sizeMode = kvx::ismAutoScale;
            style.m_rect = kvx::CDRect(0.0, 0.0, 20.0 / 72.0, 25.0 / 72.0);
        }
        if (!(style.m_members & kvx::CZtImageStyle::mSecondFlag))
            style.m_secondFlag = 1;
        style.m_members = placeMembers;
        style.m_keepAspect = look.keepAspect;
        style.m_alignment = look.across;
        ASSERT_EQ(org.project->ExecuteCommand(kvx::XCommand::ForValue(static_cast<kvx::XObj *>(field.Get()), &style)), 0)
            << at;
        ++styled;
    }
    org.project->ClearHistory(true, true);
    ASSERT_GT(styled, 10);
    int result = -1;
    const QByteArray bytes = WrittenDocument(*org.project, &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(bytes.count("<ztml:fieldPhotoValue "), qsizetype(boxes.size()));
    ReadBack back;
    ASSERT_EQ(ReadInto(*back.project, bytes), 0);
    std::vector<kvx::CPosition *> read = DocumentBoxesOf(*back.project);
    ASSERT_EQ(read.size(), boxes.size());
    // The read project numbers its field definitions as the document lists them.
    kvx::XPtr<kvx::XChFieldDef> readField;
    kvx::XPtr<kvx::XIterator> definitions;
    back.project->GetFieldDefs(&definitions);
    kvx::XPtr<kvx::XObj> each;
    while (definitions && definitions->Next(each)) {
        kvx::XPtr<kvx::XChFieldDef> candidate;
        kvx::QueryFrom(each.Get(), &candidate);
        if (candidate && ZT4::IsPictureField(candidate.Get()))
            readField = candidate;
    }
    ASSERT_TRUE(readField);
    kvx::XPropAuto<kvx::CImageStyleProp> defined(kvx::CZtImageStyle::AllMembers);
    ASSERT_TRUE(readField->AsDataUnknown()->GetProp(&defined, true));
    const std::string definitionLook =
        "aspect " + std::to_string(int(defined.m_keepAspect != 0)) + " across " +
        std::to_string(int(defined.m_alignment & kvx::alignHorzMask));
    std::string wrong;
    int wrongCount = 0;
    for (std::size_t at = 0; at < boxes.size(); ++at) {
        const bool styled = at % 6 == 4;
        const std::string was = lookOf(*boxes[at], definition);
        const std::string is = lookOf(*read[at], int(readField->GetId()));
        if (styled && was != is && ++wrongCount <= 10)
            wrong += "box " + std::to_string(at) + ": " + was + " / " + is + "\n";
        // A box left alone gains no look of its own: it shows its definition's, which a picture
        // field's definition reads back with (the document's default photo look).
        if (!styled && is != definitionLook && ++wrongCount <= 10)
            wrong += "box " + std::to_string(at) + " left alone: " + is + " / " + definitionLook + "\n";
    }
    EXPECT_EQ(wrongCount, 0) << wrong;
    // Written again, every look given comes back as a photo record (the boxes left alone
    // are then written with their definition's look).
    const QByteArray again = WrittenDocument(*back.project);
    for (const char *record : {"align=\"left\" retainAspectRatio=\"false\"",
                               "align=\"right\" retainAspectRatio=\"false\"",
                               "align=\"center\" retainAspectRatio=\"false\"",
                               "align=\"center\" retainAspectRatio=\"true\"",
                               "align=\"right\" retainAspectRatio=\"true\""}) {
        EXPECT_EQ(bytes.count(record), 1) << record;
        EXPECT_GE(again.count(record), 1) << record;
    }
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
}

} // namespace PictureLooksRoundTripTest
