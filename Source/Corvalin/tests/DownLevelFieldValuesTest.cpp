// The formatting of a box's field values in the down-level body: a link field's link text
// follows its value as link records; a value whose box holds a look of its own for the field
// carries that look as its attribute list, and the older readers give the box that look back;
// values without a look or link of their own are written as before.

#include "ChartFileFixture.h"
#include "ChartRecordSink.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/ChartDownLevel/DownLevelWriter.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/Model/IPictureSources.h"
#include "Corvalin/Project/Project.h"
#include "OrgGenerator.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Platform/CompoundFile/CompoundFile.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XLayout5.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kvx::test::DownLevelFieldValuesTest {

using namespace chart_file;

/// Puts `field` in `layout` (a version-5 layout the project just made for a conversion) and
/// flags its item (item style member B, bit 0x4000), as a conversion that builds the layout
/// before it is sealed.
void flagFieldItem(kvxls::ILSBoxLayout &layout, XChFieldDef &field)
{
    auto *own = dynamic_cast<CBoxLayout *>(&layout);
    ASSERT_NE(own, nullptr);
    own->Detach();
    struct CSealAgain
    {
        CBoxLayout *layout;
        ~CSealAgain() { layout->Seal(); }
    } sealAgain{own};
    layout.AddField(&field);
    CLSBoxLayoutStyle grid(CLSBoxLayoutStyle::AllMembers);
    ASSERT_TRUE(layout.GetStyle(grid));
    for (int row = 0; row < grid.m_rows; ++row) {
        for (int column = 0; column < grid.m_columns; ++column) {
            XPtr<kvxls::ILSCell> cell;
            if (!layout.GetCell(row, column, &cell) || !cell)
                continue;
            for (int r = 0; r < cell->GetRowCount(); ++r) {
                XPtr<kvxls::ILSRow> any;
                auto *items = cell->GetRow(r, &any) && any
                                  ? dynamic_cast<kvxls::ILSItemsRow *>(any.Get())
                                  : nullptr;
                for (int i = 0; items && i < items->GetItemCount(); ++i) {
                    XPtr<kvxls::ILSItem> item;
                    auto *shown = items->GetItem(i, &item) && item
                                      ? dynamic_cast<kvxls::ILSField *>(item.Get())
                                      : nullptr;
                    XPtr<XChFieldDef> def;
                    if (!shown || (shown->GetFieldDef(&def), def.Get() != &field))
                        continue;
                    XPropAuto<CLSItemStyleProp> flag(CLSItemStyle::mOptionB);
                    flag.m_options = lioOptionB;
                    item->AsDataUnknown()->SetProp(&flag);
                    CLSItemStyle check(CLSItemStyle::AllMembers);
                    EXPECT_TRUE(item->GetItemStyle(check));
                    EXPECT_TRUE((check.m_members & CLSItemStyle::mOptionB) &&
                                (check.m_options & lioOptionB))
                        << "the item is flagged: " << check.m_members << " " << check.m_options;
                    return;
                }
            }
        }
    }
    FAIL() << "the layout shows the field";
}

std::uint16_t word(const QByteArray &bytes, int at)
{
    return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
}

/// The records of a body with the inside of the font groups left out (a new look may add a
/// font) and the attribute lists inside the boxes' field groups counted and left out.
std::vector<CWalked> comparable(const QByteArray &bytes, int &lists)
{
    std::vector<CWalked> out;
    std::vector<std::uint16_t> open;
    lists = 0;
    int skipping = 0;
    for (const CWalked &record : walk(bytes)) {
        const bool marker = record.data.isEmpty() && record.tag >= 0x4000;
        if (skipping > 0) {
            if (marker)
                skipping += record.tag < 0x6000 ? 1 : -1;
            continue;
        }
        const bool inFields = !open.empty() && (open.back() == 0x4008 || open.back() == 0x4017);
        const bool inFonts = !open.empty() && (open.back() == 0x400B || open.back() == 0x4019);
        if (marker && record.tag == 0x4010 && inFields) {
            ++lists;
            skipping = 1;
            continue;
        }
        if (marker && record.tag >= 0x6000 && !open.empty())
            open.pop_back();
        else if (marker)
            open.push_back(record.tag);
        if (!inFonts)
            out.push_back(record);
    }
    return out;
}

/// The attribute records (id, value, run position) of the first list among `records`.
std::vector<std::vector<std::uint32_t>> attributesOf(const std::vector<CWalked> &records)
{
    std::vector<std::vector<std::uint32_t>> out;
    bool inside = false;
    for (const CWalked &record : records) {
        if (record.tag == 0x4010) {
            inside = true;
        } else if (record.tag == 0x6010) {
            break;
        } else if (inside && record.tag == 0x61 && record.data.size() >= 8) {
            out.push_back({word(record.data, 0), longAt(record.data, 2), word(record.data, 6)});
        }
    }
    return out;
}

/// A shadow's offsets as they show: negated by its direction.
double signedX(const CShadowStyle &shadow)
{
    const bool negated = shadow.m_direction == sdHorzNegated || shadow.m_direction == sdBothNegated;
    return negated ? -shadow.m_offsetX : shadow.m_offsetX;
}
double signedY(const CShadowStyle &shadow)
{
    const bool negated = shadow.m_direction == sdVertNegated || shadow.m_direction == sdBothNegated;
    return negated ? -shadow.m_offsetY : shadow.m_offsetY;
}

/// The kinds of the boxes below `position`, nested by branch.
std::string shapeOf(XChPosition *position)
{
    auto *box = dynamic_cast<CPosition *>(position);
    std::string text;
    for (std::size_t i = 0; box && i < box->Children().size(); ++i) {
        CPosition *child = box->Children()[i].Get();
        text += (i ? " " : "") + std::to_string(child->GetKind()) + "(" + shapeOf(child) + ")";
    }
    return text;
}

/// The child indexes from `from` down to `to`; false when `to` is not in `from`'s branch.
bool pathTo(CPosition *from, CPosition *to, std::vector<std::size_t> &path)
{
    if (!from)
        return false;
    if (from == to)
        return true;
    for (std::size_t i = 0; i < from->Children().size(); ++i) {
        path.push_back(i);
        if (pathTo(from->Children()[i].Get(), to, path))
            return true;
        path.pop_back();
    }
    return false;
}

class DownLevelFieldValues : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XProject *made = nullptr;
        ASSERT_EQ(XCreateProject(&made, &host.app, true, nullptr), 0);
        project.Attach(made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr);
        ASSERT_TRUE(project);
        // Boxes bound to persons, so that they show values.
        generator = std::make_unique<COrgGenerator>(*project, 6);
        generator->SetWithPersons(true);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        auto *chart =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        XPtr<XChSubChart> main;
        ASSERT_TRUE(chart && chart->GetChartSubChart(&main));
        subChart = dynamic_cast<CSubChart *>(main.Get());
        ASSERT_NE(subChart, nullptr);
        box = generator->Boxes().front();
    }
    void TearDown() override
    {
        if (project)
            project->ClearHistory(true, true);
    }

    /// The body of the generated chart; `index` gets the field-list entry of `field`.
    QByteArray body(XObj *field = nullptr, int *index = nullptr)
    {
        XPtr<KeepingFilter> sink = NewFilter();
        ZTX::CRecordStream records(sink.Get());
        ZTX::CDownLevelWriter writer(records, *project, *subChart);
        writer.WriteDownLevelBody();
        EXPECT_TRUE(records.Holds());
        if (field && index)
            *index = writer.GetFieldIndex(field);
        return sink->bytes;
    }
    /// The records after field number `index` in the box's field group, up to the next.
    std::vector<CWalked> entryOf(const QByteArray &bytes, int index)
    {
        const std::vector<CWalked> walked = walk(bytes);
        std::size_t at = 0;
        while (at < walked.size() && !(walked[at].tag == 0x50 && word(walked[at].data, 0) == 1))
            ++at;
        while (at < walked.size() && walked[at].tag != 0x4008)
            ++at;
        while (at < walked.size() &&
               !(walked[at].tag == 0x11 && word(walked[at].data, 0) == index))
            ++at;
        std::vector<CWalked> out;
        for (++at; at < walked.size() && walked[at].tag != 0x11 && walked[at].tag != 0x6008;
             ++at)
            out.push_back(walked[at]);
        return out;
    }

    /// The first field of the written list whose value the box shows as a text.
    XChFieldDef *textField()
    {
        XPtr<XIterator> all;
        project->GetFieldDefs(&all);
        XPtr<XObj> next;
        while (all && all->Next(next)) {
            auto *field = dynamic_cast<XChFieldDef *>(next.Get());
            XVariant scratch;
            const XVariant *stored =
                field ? box_field_value::StoredValueOf(box, field, scratch) : nullptr;
            if (stored && stored->GetKind() == xvText && !stored->GetText().isEmpty())
                return field;
        }
        return nullptr;
    }
    /// `box`'s format of `field`: a stand-in while it keeps the design's look.
    CFieldFmt *formatOf(CPosition &of, XChFieldDef &field)
    {
        held.Release();
        if (!of.FindField(int(field.GetId()), &held) || !held)
            return nullptr;
        return dynamic_cast<CFieldFmt *>(held->AsDataUnknown());
    }

    /// A new field definition of `schema` (its low byte the field type).
    XChFieldDef *newField(std::int32_t schema)
    {
        XPtr<XChFieldDef> made;
        if (project->NewFieldDef(&made, -1) == -1 || !made)
            return nullptr;
        XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mSchema);
        style.m_schema = schema;
        project->ExecuteCommand(XCommand(static_cast<XObj *>(made.Get()), &style));
        return made.Get(); // held by the project
    }
    /// The box's value of `field` set to `value` by the value command.
    void setValue(CPosition &of, XChFieldDef &field, const XVariant &value)
    {
        CFieldVal *target = box_field_value::ValueOf(&of, &field);
        ASSERT_NE(target, nullptr);
        project->ExecuteCommand(XCommand::ForVariant(static_cast<XObj *>(target), value));
    }

    Host host;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    CSubChart *subChart = nullptr;
    CPosition *box = nullptr;
    XPtr<XObj> held;
};

TEST_F(DownLevelFieldValues, ValuesWithoutALookOrLinkOfTheirOwnAreWrittenAsBefore)
{
    // The generated boxes keep their design's looks: no entry gains a list or link records,
    // and a second body is the same record for record.
    int lists = 0;
    const QByteArray first = body();
    const std::vector<CWalked> plain = comparable(first, lists);
    EXPECT_EQ(lists, 0);
    int links = 0;
    for (const CWalked &record : plain)
        links += record.tag == 0x9D || record.tag == 0x9E;
    EXPECT_EQ(links, 0);
    EXPECT_EQ(body(), first);
}

TEST_F(DownLevelFieldValues, ALinkFieldsLinkTextFollowsItsValue)
{
    XPtr<XChFieldDef> made;
    ASSERT_NE(project->NewFieldDef(&made, -1), -1);
    auto *field = dynamic_cast<CFieldDef *>(made.Get());
    ASSERT_NE(field, nullptr);
    XPropAuto<CFieldDefStyleProp> schema(CFieldDefStyle::mSchema);
    schema.m_schema = 0x101;
    project->ExecuteCommand(XCommand(static_cast<XObj *>(made.Get()), &schema));
    XPropAuto<CFieldDefStyleProp> link(CFieldDefStyle::mLink);
    link.m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mLink);
    project->ExecuteCommand(XCommand(static_cast<XObj *>(made.Get()), &link));
    ASSERT_TRUE(field->Flags() & 0x8);
    CFieldVal *value = box_field_value::ValueOf(box, made.Get());
    ASSERT_NE(value, nullptr);
    XPropAuto<CFieldValStyleProp> target(CFieldValStyle::mLink);
    target.m_link.SetText(QStringLiteral("http://intranet/people/1\r\nsecond"));
    project->ExecuteCommand(XCommand::ForValue(static_cast<XObj *>(value), &target));
    ASSERT_NE(value->Link(), nullptr);

    int index = -1;
    const QByteArray bytes = body(static_cast<XObj *>(made.Get()), &index);
    ASSERT_GE(index, 0);
    const std::vector<CWalked> entry = entryOf(bytes, index);
    std::size_t at = 0;
    while (at < entry.size() && entry[at].tag != 0x9E)
        ++at;
    ASSERT_LT(at + 1, entry.size());
    const QByteArray expected("http://intranet/people/1\r\nsecond\0", 33);
    EXPECT_EQ(longAt(entry[at].data, 0), std::uint32_t(expected.size()));
    EXPECT_EQ(entry[at + 1].tag, 0x9D);
    EXPECT_EQ(entry[at + 1].data, expected) << "line breaks kept, with its NUL";
}

TEST_F(DownLevelFieldValues, ABoxsOwnLookOfAValueIsItsAttributeListAndReadsBack)
{
    XChFieldDef *field = textField();
    ASSERT_NE(field, nullptr);
    CFieldFmt *standIn = formatOf(*box, *field);
    ASSERT_NE(standIn, nullptr);
    ASSERT_TRUE(standIn->IsStandIn()) << "a generated box keeps the design's look";
    // The format command on the box's value: the stand-in becomes the box's own format. The
    // look is given whole, as the format sheets give it: a field whose design holds no font
    // of its own has nothing to take the members left open from, and refuses a part.
    XPropAuto<CTextStyleProp> look(CTextStyle::AllMembers);
    look.SetFaceName(QStringLiteral("Courier New"));
    look.m_font.lfCharSet = 0;
    look.m_font.lfHeight = -17;
    look.m_font.lfWeight = 700;
    look.m_font.lfItalic = 1;
    look.m_font.lfUnderline = 1;
    look.m_color = 0x0000FF;
    look.m_alignment = CTextStyle::alignCenter;
    look.m_wordWrap = 1;
    project->ExecuteCommand(XCommand::ForValue(static_cast<XObj *>(standIn), &look));
    XPropAuto<CTextShadowProp> shade(CShadowStyle::AllMembers);
    shade.m_style = ssDrop;
    shade.m_offsetX = 0.25;
    shade.m_offsetY = 0.125;
    shade.m_direction = sdBothNegated;
    shade.m_color = 0x000000;
    shade.m_highlight = 0xFFFFFF;
    CFieldFmt *own = formatOf(*box, *field);
    ASSERT_NE(own, nullptr);
    ASSERT_FALSE(own->IsStandIn()) << "the box holds a look of its own for the field";
    project->ExecuteCommand(XCommand::ForValue(static_cast<XObj *>(own), &shade));
    // A second box takes the look without a shadow: its list says "no shadow" alone.
    ASSERT_GE(generator->Boxes().size(), 2u);
    CPosition *plainBox = generator->Boxes()[1];
    CFieldFmt *plainStandIn = formatOf(*plainBox, *field);
    ASSERT_NE(plainStandIn, nullptr);
    project->ExecuteCommand(XCommand::ForValue(static_cast<XObj *>(plainStandIn), &look));
    ASSERT_FALSE(formatOf(*plainBox, *field)->IsStandIn());

    // The box is given a layout, which the host converts into one whose item of the field is
    // flagged.
    XPtr<CDataUnknown> made = project->Creation().MakeTopLevel(ciBoxLayout6, -1);
    ASSERT_TRUE(made);
    XPropAuto<CL6PosStyleProp> layout(CL6PosStyle::mBoxLayout);
    layout.m_boxLayout =
        XPtr<kvxl6::ILSBoxLayout>(static_cast<XObj *>(static_cast<XObject *>(made.Get())));
    project->ExecuteCommand(XCommand::ForValue(static_cast<XObj *>(box), &layout));
    host.backing.convert = [field](kvxls::ILSBoxLayout *layout5, kvxl6::ILSBoxLayout *,
                                   bool toVersion6) {
        if (!toVersion6 && layout5)
            flagFieldItem(*layout5, *field);
    };
    int index = -1;
    const QByteArray bytes = body(static_cast<XObj *>(field), &index);
    host.backing.convert = nullptr;
    ASSERT_GE(index, 0);
    const std::vector<std::vector<std::uint32_t>> list = attributesOf(entryOf(bytes, index));
    ASSERT_FALSE(list.empty()) << "the value carries an attribute list";
    std::map<std::uint32_t, std::uint32_t> byId;
    std::vector<std::uint32_t> order;
    for (const auto &attribute : list) {
        byId[attribute[0]] = attribute[1];
        order.push_back(attribute[0]);
        EXPECT_EQ(attribute[2], 0u) << "no run positions in a value's look";
    }
    EXPECT_EQ(order, (std::vector<std::uint32_t>{5, 6, 7, 2, 9, 1, 3, 14, 13, 12, 11, 10}));
    EXPECT_EQ(byId[5], 1u) << "the layout the box shows has the field in a flagged item";
    EXPECT_EQ(byId[6], 1u) << "word wrap";
    EXPECT_EQ(byId[7], 1u) << "centred";
    EXPECT_EQ(byId[9], 17u) << "the height";
    EXPECT_EQ(byId[1], 0x1u | 0x2u | 0x4u) << "bold, italic, underlined";
    EXPECT_EQ(byId[3], 0x0000FFu);
    EXPECT_EQ(byId[14], 1u) << "a drop shadow";
    EXPECT_EQ(byId[13], std::uint32_t(-36)) << "horizontal offset, negated by direction";
    EXPECT_EQ(byId[12], std::uint32_t(-18)) << "vertical offset, negated by direction";
    // The other boxes keep the design's look and write no list.
    int lists = 0;
    comparable(bytes, lists);
    EXPECT_EQ(lists, 2);

    // Saved down-level and read by the older readers, the box gets its look back.
    project->ExchAttr(-68, static_cast<CDataUnknown *>(subChart), ciSubChart);
    const QByteArray file = saved(*project, 1);
    XPtr<CProject> reopened = emptyProject(host);
    ASSERT_TRUE(reopened);
    ASSERT_EQ(readInto(host, *reopened, file), prOk);
    auto *readChart = dynamic_cast<CSubChart *>(reopened->Document().OwnSubChart());
    ASSERT_NE(readChart, nullptr);
    XPtr<XChPosition> readTop;
    ASSERT_TRUE(readChart->GetTopPosition(&readTop));
    XPtr<XChPosition> sourceTop;
    ASSERT_TRUE(subChart->GetTopPosition(&sourceTop));
    // The boxes stand at the same places of the tree read back, the whole tree with them.
    EXPECT_EQ(shapeOf(readTop.Get()), shapeOf(sourceTop.Get()));
    XChFieldDef *readField = nullptr;
    ASSERT_TRUE(reopened->GetFieldDef(index, &readField));
    XPtr<XChFieldDef> heldField;
    heldField.Attach(readField);
    XPtr<XObj> readHeld;
    const auto readFormatOf = [&](CPosition *source) -> CFieldFmt * {
        std::vector<std::size_t> path;
        if (!pathTo(dynamic_cast<CPosition *>(sourceTop.Get()), source, path))
            return nullptr;
        auto *readBox = dynamic_cast<CPosition *>(readTop.Get());
        for (std::size_t step : path) {
            if (!readBox || step >= readBox->Children().size())
                return nullptr;
            readBox = readBox->Children()[step].Get();
        }
        readHeld.Release();
        if (!readBox || !readBox->FindField(int(readField->GetId()), &readHeld) || !readHeld)
            return nullptr;
        return dynamic_cast<CFieldFmt *>(readHeld->AsDataUnknown());
    };
    CFieldFmt *plainFormat = readFormatOf(plainBox);
    ASSERT_NE(plainFormat, nullptr);
    EXPECT_FALSE(plainFormat->IsStandIn());
    CTextStyle plainLook(CTextStyle::AllMembers);
    ASSERT_TRUE(plainFormat->GetTextStyle(plainLook, true));
    EXPECT_EQ(plainLook.FaceName(), QStringLiteral("Courier New"));
    CShadowStyle noShade(CShadowStyle::AllMembers);
    plainFormat->GetShadowStyle(noShade, true);
    EXPECT_EQ(noShade.m_style, ssNone);
    CFieldFmt *readFormat = readFormatOf(box);
    ASSERT_NE(readFormat, nullptr);
    EXPECT_FALSE(readFormat->IsStandIn());
    CTextStyle readLook(CTextStyle::AllMembers);
    ASSERT_TRUE(readFormat->GetTextStyle(readLook, true));
    EXPECT_EQ(readLook.FaceName(), QStringLiteral("Courier New"));
    EXPECT_EQ(std::abs(readLook.m_font.lfHeight), 17);
    EXPECT_GE(readLook.m_font.lfWeight, 550);
    EXPECT_TRUE(readLook.m_font.lfItalic);
    EXPECT_TRUE(readLook.m_font.lfUnderline);
    EXPECT_EQ(readLook.m_color, 0x0000FFu);
    EXPECT_EQ(readLook.m_alignment & CTextStyle::alignHorzMask, CTextStyle::alignCenter);
    EXPECT_TRUE(readLook.m_wordWrap);
    CShadowStyle readShade(CShadowStyle::AllMembers);
    ASSERT_TRUE(readFormat->GetShadowStyle(readShade, true));
    EXPECT_EQ(readShade.m_style, ssDrop);
    // The reader keeps the offsets as stored, signed by the direction they were written in.
    EXPECT_NEAR(signedX(readShade), -0.25, 1e-9);
    EXPECT_NEAR(signedY(readShade), -0.125, 1e-9);
    reopened->ClearHistory(true, true);
}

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

TEST_F(DownLevelFieldValues, APersonNameIsWrittenInItsNameFormatWhichItsListNames)
{
    XChFieldDef *name = newField(0x702);
    ASSERT_NE(name, nullptr);
    XPropAuto<CNameStyleProp> format(CNameStyle::mNameFormat);
    format.m_nameFormat = 5;
    project->ExecuteCommand(XCommand(static_cast<XObj *>(name), &format));
    XVariant text;
    text.SetText(QStringLiteral("  Ann \t Smith  "));
    setValue(*box, *name, text);
    CFieldFmt *standIn = formatOf(*box, *name);
    ASSERT_NE(standIn, nullptr);
    XPropAuto<CTextStyleProp> look(CTextStyle::AllMembers);
    look.SetFaceName(QStringLiteral("Courier New"));
    look.m_font.lfHeight = -12;
    project->ExecuteCommand(XCommand::ForValue(static_cast<XObj *>(standIn), &look));

    int index = -1;
    const QByteArray bytes = body(static_cast<XObj *>(name), &index);
    ASSERT_GE(index, 0);
    const std::vector<CWalked> entry = entryOf(bytes, index);
    ASSERT_FALSE(entry.empty());
    EXPECT_EQ(entry.front().tag, 0x60);
    EXPECT_EQ(entry.front().data, QByteArray("Ann Smith\0", 10)) << "the name as its format gives it";
    const std::vector<std::vector<std::uint32_t>> list = attributesOf(entry);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front(), (std::vector<std::uint32_t>{8, 5, 0})) << "the name format first";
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

} // namespace kvx::test::DownLevelFieldValuesTest
