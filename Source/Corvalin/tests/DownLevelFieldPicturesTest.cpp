// Picture values in the down-level body: a picture value is its picture and reads back whole,
// and a linked picture's link entry holds the picture's link text.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "DownLevelFieldValuesFixture.h"
#include "Platform/CompoundFile/CompoundFile.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvx::test::DownLevelFieldPicturesTest {

using namespace chart_file;
using namespace DownLevelFieldValuesFixture;

TEST_F(DownLevelFieldValues, APictureValueIsItsPictureAndReadsBackWhole)
{
    XChFieldDef *photo = newField(0x105);
    ASSERT_NE(photo, nullptr);
    QByteArray bytes(70000, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 11 + 3);
    bytes[0] = char(0xFF); // a raw picture
    XPtr<kvxpu::IPUPicture> image;
    ASSERT_TRUE(project->Services().Pictures().GetPictureForData(
        &image, 4, std::uint32_t(bytes.size()), bytes.constData(), QString()));
    ASSERT_TRUE(image);
    XVariant value;
    value.SetObject(static_cast<XObj *>(image.Get()));
    setValue(*box, *photo, value);

    int index = -1;
    const QByteArray body = this->body(static_cast<XObj *>(photo), &index);
    ASSERT_GE(index, 0);
    std::vector<std::uint16_t> tags;
    for (const CWalked &record : entryOf(body, index))
        tags.push_back(record.tag);
    EXPECT_EQ(tags, (std::vector<std::uint16_t>{0x85, 0x85, 0x80}))
        << "the chunks and the frame, no text and no attribute list";

    project->ExchAttr(-68, static_cast<CDataUnknown *>(subChart), ciSubChart);
    const QByteArray file = saved(*project, 1);
    XPtr<CProject> reopened = emptyProject(host);
    ASSERT_EQ(readInto(host, *reopened, file), prOk);
    auto *readChart = dynamic_cast<CSubChart *>(reopened->Document().OwnSubChart());
    ASSERT_NE(readChart, nullptr);
    XPtr<XChPosition> readTop;
    XPtr<XChPosition> sourceTop;
    ASSERT_TRUE(readChart->GetTopPosition(&readTop) && subChart->GetTopPosition(&sourceTop));
    std::vector<std::size_t> path;
    ASSERT_TRUE(pathTo(dynamic_cast<CPosition *>(sourceTop.Get()), box, path));
    auto *readBox = dynamic_cast<CPosition *>(readTop.Get());
    for (std::size_t step : path) {
        ASSERT_TRUE(readBox && step < readBox->Children().size());
        readBox = readBox->Children()[step].Get();
    }
    XChFieldDef *readPhoto = nullptr;
    ASSERT_TRUE(reopened->GetFieldDef(index, &readPhoto));
    XPtr<XChFieldDef> heldPhoto;
    heldPhoto.Attach(readPhoto);
    XVariant scratch;
    const XVariant *read = box_field_value::StoredValueOf(readBox, readPhoto, scratch);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetKind(), xvObject);
    auto *readImage = dynamic_cast<kvxpu::IPUPicture *>(read->GetObject());
    ASSERT_NE(readImage, nullptr);
    zt::platform::MemoryStream back;
    std::int32_t format = 0;
    ASSERT_TRUE(readImage->SaveToStream(&back, format));
    EXPECT_TRUE(back.bytes() == bytes) << "both chunks reach the box's value";
    reopened->ClearHistory(true, true);
}

TEST_F(DownLevelFieldValues, ALinkedPicturesLinkEntryHoldsThePicturesLinkText)
{
    XChFieldDef *photo = newField(0x105);
    ASSERT_NE(photo, nullptr);
    XPropAuto<CFieldDefStyleProp> linked(CFieldDefStyle::mLink);
    linked.m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mLink);
    project->ExecuteCommand(XCommand(static_cast<XObj *>(photo), &linked));
    CFieldVal *value = box_field_value::ValueOf(box, photo);
    ASSERT_NE(value, nullptr);
    XPropAuto<CFieldValStyleProp> target(CFieldValStyle::mLink);
    target.m_link.SetText(QStringLiteral("http://intranet/photos/\r\n1.jpg"));
    project->ExecuteCommand(XCommand::ForValue(static_cast<XObj *>(value), &target));
    ASSERT_NE(value->Link(), nullptr);

    int index = -1;
    const QByteArray bytes = body(static_cast<XObj *>(photo), &index);
    ASSERT_GE(index, 0);
    const std::vector<CWalked> entry = entryOf(bytes, index + 1);
    ASSERT_EQ(entry.size(), 1u) << "the link entry holds one text";
    EXPECT_EQ(entry.front().tag, 0x60);
    EXPECT_EQ(entry.front().data, QByteArray("http://intranet/photos/1.jpg\0", 29))
        << "the picture's link text, line breaks removed";
}

} // namespace kvx::test::DownLevelFieldPicturesTest
