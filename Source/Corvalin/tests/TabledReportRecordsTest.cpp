// Report and profile items that keep their stored form in record tables: each reads back what
// it writes, a damaged record from outside is refused, and a value slot filled by a record of
// the other kind of field is written as none.

#include "Corvalin/Annotations/RepGroupItem.h"
#include "Corvalin/Annotations/RepSelItem.h"
#include "Corvalin/Annotations/RepSortItem.h"
#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Profiles/ProfileItem.h"
#include "Smorvale/Model/XChReport.h"
#include "TabledRecordsFixture.h"

namespace kvx::test::TabledReportRecordsTest {

using tabled_records::TabledRecords;
using tabled_records::ExpectReadsBack;
using stored_records::asRead;
using stored_records::bytesOf;
using stored_records::DamagedRecords;
using stored_records::ExpectRefused;

TEST_F(TabledRecords, ReportItemsReadBackAndRefuseADamagedRecord)
{
    XPtr<XChReport> made;
    ASSERT_NE(Project().NewReport(&made), -1);
    auto *report = dynamic_cast<CReport *>(static_cast<XObj *>(made.Get())->AsDataUnknown());
    ASSERT_TRUE(report);
    const auto idOf = [&](int field) {
        return generator->Fields().Fields().at(field)->CDataTNamed::GetId();
    };
    CDataUnknown *column = report->AddItem(ciRepSelItem, idOf(COrgFields::surnameField), nullptr);
    CDataUnknown *sort = report->AddItem(ciRepSortItem, idOf(COrgFields::salaryField), nullptr);
    CDataUnknown *group =
        report->AddItem(ciRepGroupItem, idOf(COrgFields::departmentField), nullptr);
    ASSERT_TRUE(column && sort && group);
    {
        // A width of the column's own, a descending sort and a grouping of type 2 with options.
        CDoingScope step(&Project());
        const std::int32_t width = 180, type = 2, options = 5;
        column->SetFieldValue(CRepSelItem::tagWidth, &width, 0);
        const std::uint8_t descending = 1;
        sort->SetFieldValue(CRepSortItem::tagDescending, &descending, 1);
        group->SetFieldValue(CRepGroupItem::tagType, &type, 0);
        group->SetFieldValue(CRepGroupItem::tagOptions, &options, 0);
        group->SetFieldValue(CRepGroupItem::tagWidth, &width, 0);
    }
    ASSERT_EQ(dynamic_cast<CRepSelItem *>(column)->Width(), 180);
    ASSERT_TRUE(dynamic_cast<CRepSortItem *>(sort)->IsDescending());
    for (CDataUnknown *item : {column, sort, group}) {
        SCOPED_TRACE(item->GetClassId());
        ExpectReadsBack(Project(), *item, {fileVersion5, fileVersion7, fileVersion9});
    }
    // The font and text format come before the width, and name the objects the item shows.
    const auto written = fuzz_support::WrittenRecords(*column);
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0].tag, CRepSelItem::tagFont);
    EXPECT_EQ(written[2].data, bytesOf(std::int32_t(180)));

    ExpectRefused(Project(),
                  {{column,
                    {{CRepSelItem::tagFont, 0, written[0].data}, {CRepSelItem::tagWidth, 0, {}}},
                    CRepSelItem::tagWidth,
                    1,
                    ERecordFault::NoData,
                    "a width without its bytes"},
                   {sort,
                    {{CRepSortItem::tagDescending, 1, {}}},
                    CRepSortItem::tagDescending,
                    0,
                    ERecordFault::NoData,
                    "a sort order without its byte"},
                   {group,
                    {{CRepGroupItem::tagType, 0, bytesOf(std::int32_t(1))},
                     {CRepGroupItem::tagTextFormat, 0, {}}},
                    CRepGroupItem::tagTextFormat,
                    1,
                    ERecordFault::NoData,
                    "a text format reference without its id"}});
}

TEST_F(TabledRecords, ProfileItemsOfTextAndPictureFieldsReadBackAndRefuseADamagedRecord)
{
    XPtr<XChProfile> profile;
    ASSERT_NE(Project().NewProfile(&profile), -1);
    CFieldDef *picture = newField(0x105);
    ASSERT_TRUE(picture);
    std::vector<CProfileItem *> items;
    for (CFieldDef *field : {generator->Fields().Fields().at(COrgFields::surnameField), picture}) {
        XPtr<XChProfileItem> added;
        ASSERT_TRUE(profile->AddItem(&added, field->CDataTNamed::GetId(), nullptr));
        auto *item =
            dynamic_cast<CProfileItem *>(static_cast<XObj *>(added.Get())->AsDataUnknown());
        ASSERT_TRUE(item);
        items.push_back(item);
    }
    CProfileItem &text = *items.front();
    {
        CDoingScope step(&Project());
        text.SetFieldValue(CProfileItem::tagCaptionText, u"Name", 0);
        text.SetFieldValue(CProfileItem::tagSecondText, u"and more", 0);
        const std::int32_t number = 3;
        text.SetFieldValue(CProfileItem::tagNumber, &number, 0);
    }
    for (CProfileItem *item : items) {
        SCOPED_TRACE(item->IsPicture());
        ExpectReadsBack(Project(), *item,
                        {fileVersion5, fileVersion6, fileVersion7, fileVersion71Beta, fileVersion71,
                         fileVersion9});
    }
    const auto tagsAt = [](CProfileItem &item, int version) {
        std::vector<int> tags;
        for (const auto &written : fuzz_support::WrittenRecords(item, version))
            tags.push_back(written.tag);
        return tags;
    };
    const auto has = [](const std::vector<int> &tags, int tag) {
        return std::find(tags.begin(), tags.end(), tag) != tags.end();
    };
    // The looks come with version 7, the second text with 7.1; a text item writes no picture
    // records and a picture item no value font.
    EXPECT_FALSE(has(tagsAt(text, fileVersion6), CProfileItem::tagValueShadow));
    EXPECT_TRUE(has(tagsAt(text, fileVersion7), CProfileItem::tagValueShadow));
    EXPECT_TRUE(has(tagsAt(text, fileVersion7), CProfileItem::tagFirstIconShadow));
    EXPECT_FALSE(has(tagsAt(text, fileVersion71Beta), CProfileItem::tagSecondText));
    EXPECT_TRUE(has(tagsAt(text, fileVersion71), CProfileItem::tagSecondText));
    const auto now = tagsAt(text, currentFileVersion);
    EXPECT_FALSE(has(now, CProfileItem::tagPictureBoxFormat));
    EXPECT_TRUE(has(now, CProfileItem::tagFirstIconField)) << "no source is a field's -1";
    ASSERT_TRUE(items.back()->IsPicture());
    const auto pictureTags = tagsAt(*items.back(), currentFileVersion);
    EXPECT_TRUE(has(pictureTags, CProfileItem::tagPictureBoxFormat));
    EXPECT_FALSE(has(pictureTags, CProfileItem::tagValueFont));

    ExpectRefused(Project(), {{&text,
                               {{CProfileItem::tagNumber, 0, bytesOf(std::int32_t(1))},
                                {CProfileItem::tagCaptionFont, 0, {}}},
                               CProfileItem::tagCaptionFont,
                               1,
                               ERecordFault::NoData,
                               "a caption font reference without its id"},
                              {&text,
                               {{CProfileItem::tagCaptionText, -3, QByteArray(2, '\0')}},
                               CProfileItem::tagCaptionText,
                               0,
                               ERecordFault::BadCount,
                               "a caption of a negative count"},
                              {items.back(),
                               {{CProfileItem::tagFirstIconPicture, 0, {}}},
                               CProfileItem::tagFirstIconPicture,
                               0,
                               ERecordFault::NoData,
                               "an icon source without its id"}});
}

TEST_F(TabledRecords, ATextProfileItemsValueSlotFilledByAPictureRecordIsWrittenAsNone)
{
    // The two forms of an item share the value slots: a picture item's background record on a
    // text item put a background format where the text item keeps its font, which was written
    // under the font's record and read back as no font.
    XPtr<XChProfile> profile;
    ASSERT_NE(Project().NewProfile(&profile), -1);
    const int surname =
        generator->Fields().Fields().at(COrgFields::surnameField)->CDataTNamed::GetId();
    XPtr<XChProfileItem> added;
    ASSERT_TRUE(profile->AddItem(&added, surname, nullptr));
    auto *item = dynamic_cast<CProfileItem *>(static_cast<XObj *>(added.Get())->AsDataUnknown());
    ASSERT_TRUE(item && !item->IsPicture());
    CDataUnknown *background = item->Slot(CProfileItem::slFirstBackground);
    ASSERT_TRUE(background);
    {
        CDoingScope step(&Project());
        const std::int32_t id = background->GetId();
        item->SetFieldValue(CProfileItem::tagPictureBackground, &id, 0);
    }
    ASSERT_EQ(item->Slot(CProfileItem::slValue1), background);
    const auto written = fuzz_support::WrittenRecords(*item);
    const auto font = std::find_if(written.begin(), written.end(), [](const auto &record) {
        return record.tag == CProfileItem::tagValueFont;
    });
    ASSERT_NE(font, written.end());
    EXPECT_EQ(font->data, bytesOf(std::int32_t(-1)));
    ExpectReadsBack(Project(), *item, {fileVersion7});
}

} // namespace kvx::test::TabledReportRecordsTest
