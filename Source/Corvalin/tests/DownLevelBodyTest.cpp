// The down-level chart file (writer type 1, the version 4.1 record layout): the file is the
// body alone; the field definitions with their numbers of both widths, the link entries of
// linked pictures and the number formats; the chart settings; a failed save that leaves the
// previous file; and a save reopened through the readers of the older layouts.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/ChartDownLevel/DownLevelWriter.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "Corvalin/Model/DoingScope.h"
#include "PlainRichText.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QStringList>

#include <sys/resource.h>

#include <cstdint>
#include <algorithm>
#include <csignal>
#include <limits>
#include <string>
#include <vector>

namespace kvx::test::DownLevelBodyTest {

using namespace chart_file;
using plain_rich_text::PlainRichText;

/// A record with the group it stands in (the innermost open one; 0 at the top), and whether
/// it stands in the field definitions group 0x4005 (boxes hold field groups of their own).
struct Placed
{
    const Record *record;
    std::uint16_t group;
    bool inFieldDefs = false;
};

std::vector<Placed> placed(const ChartFile &file)
{
    std::vector<Placed> out;
    std::vector<std::uint16_t> open;
    for (const Record &record : file.records) {
        const bool marker = record.data.isEmpty() && record.tag >= 0x4000;
        if (marker && record.tag >= 0x6000 && !open.empty()) {
            open.pop_back();
            continue;
        }
        const bool inFieldDefs = std::find(open.begin(), open.end(), 0x4005) != open.end();
        out.push_back({&record, open.empty() ? std::uint16_t(0) : open.back(), inFieldDefs});
        if (marker && record.tag < 0x6000)
            open.push_back(record.tag);
    }
    return out;
}

/// The field entries of group 0x4005 as the reader sees them: number record, type, name.
struct Entry
{
    std::uint16_t group;
    QByteArray number;
    int type = -1;
    QByteArray name;
    QByteArray format;
};

std::vector<Entry> entriesOf(const ChartFile &file)
{
    std::vector<Entry> entries;
    for (const Placed &at : placed(file)) {
        const Record &record = *at.record;
        if (!at.inFieldDefs || (at.group != 0x4008 && at.group != 0x4017))
            continue;
        if (record.tag == 0x0011)
            entries.push_back({at.group, record.data, -1, QByteArray(), QByteArray()});
        else if (entries.empty())
            continue;
        else if (record.tag == 0x0012)
            entries.back().type = wordAt(record.data, 0);
        else if (record.tag == 0x0060)
            entries.back().name = record.data;
        else if (record.tag == 0x0071)
            entries.back().format = record.data;
    }
    return entries;
}

class DownLevelBody : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = organisation(host, 12);
        ASSERT_TRUE(project);
    }
    void TearDown() override
    {
        if (project)
            project->ClearHistory(true, true);
    }

    CFieldDef *addField(std::int32_t schema, const QString &name, bool linked = false)
    {
        XPtr<XChFieldDef> made;
        project->NewFieldDef(&made, -1);
        auto *field = dynamic_cast<CFieldDef *>(made.Get());
        if (!field)
            return nullptr;
        {
            CDoingScope step(project.Get());
            field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
            XVariant text;
            text.SetText(name);
            field->SetValue(text);
        }
        if (linked) {
            XPtr<CFieldDefStyleProp> link(new CFieldDefStyleProp());
            link->m_members = CFieldDefStyle::mLink;
            link->m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mLink);
            project->ExecuteCommand(XCommand(static_cast<XChFieldDef *>(field), link.Get()));
        }
        return field;
    }

    int fieldCount()
    {
        XPtr<XIterator> all;
        project->GetFieldDefs(&all);
        int count = 0;
        XPtr<XObj> next;
        while (all && all->Next(next))
            ++count;
        return count;
    }

    CSubChart *subChart()
    {
        CDataUnknown *own = project->Document().OwnSubChart();
        return own ? dynamic_cast<CSubChart *>(own) : nullptr;
    }

    Host host;
    XPtr<CProject> project;
};

TEST_F(DownLevelBody, TheFileIsTheStampsAndTheBodyAlone)
{
    const ChartFile file(saved(*project, 1));
    EXPECT_TRUE(file.walk.checkAgrees);
    const std::vector<std::uint16_t> tags = file.Tags();
    ASSERT_GE(tags.size(), 6u);
    EXPECT_EQ(std::vector<std::uint16_t>(tags.begin(), tags.begin() + 5),
              (std::vector<std::uint16_t>{0x0003, 0x0002, 0x4001, 0x4002, 0x4005}))
        << "no file information record before the stamps";
    EXPECT_EQ(file.First(0x0004), nullptr);
    EXPECT_EQ(file.First(0x4023), nullptr) << "no embedded copy";
    EXPECT_EQ(file.description, descriptionOf(" Version 4.1.0."));

    // The chart group's order: settings, layouts, fonts, default text, titles, the
    // sub-chart's look, the root box, then the groups of the box part.
    std::vector<std::uint16_t> chart;
    for (const Placed &at : placed(file)) {
        if (at.group == 0x4003)
            chart.push_back(at.record->tag);
    }
    std::vector<std::uint16_t> expected = {0x0021, 0x0020, 0x0098, 0x009B, 0x0022, 0x400A,
                                           0x400B, 0x4010, 0x4009, 0x0095, 0x0096};
    const Record *settings = file.First(0x0020);
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->data.size(), 34);
    CBoxStyle box(CBoxStyle::mBackground);
    ASSERT_NE(subChart(), nullptr);
    ASSERT_TRUE(subChart()->GetBoxStyle(box));
    if (box.m_background.m_type != bkSimple) {
        // A background that is not solid: no colour, and the background's number follows.
        EXPECT_EQ(longAt(settings->data, 16), 0xFFFFFFFFu);
        EXPECT_EQ(wordAt(settings->data, 32), 0xFF);
        expected.push_back(0x00A2);
    } else {
        EXPECT_EQ(wordAt(settings->data, 32), 0);
    }
    for (std::uint16_t tag : {0x0024, 0x4006, 0x4012, 0x400E, 0x4016, 0x4022})
        expected.push_back(tag);
    EXPECT_EQ(chart, expected);
    const Record *pageSetup = file.First(0x0022);
    ASSERT_NE(pageSetup, nullptr);
    EXPECT_EQ(pageSetup->data.size(), 45);
    EXPECT_EQ(wordAt(pageSetup->data, 0), 44) << "the first word says 44, as every writer's";
    const Record *units = file.First(0x0021);
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->data, hex("08 00 00 00 90 00 64 00")) << "1/144 inch";
}

TEST_F(DownLevelBody, FieldNumbersPastThirtyAreThirtyTwoBitsAndLinkedPicturesGetTheirEntry)
{
    const int generated = fieldCount();
    // The layout holds 29 definitions at most (the save check refuses more); their two linked
    // pictures take an entry each besides, so that the list passes 30 entries.
    CFieldDef *photoField = addField(0x105, QStringLiteral("Photo"), true);
    ASSERT_NE(photoField, nullptr);
    ASSERT_NE(addField(0x606, QStringLiteral("Joined")), nullptr);
    ASSERT_NE(addField(0x903, QStringLiteral("Budget")), nullptr);
    CFieldDef *badgeField = addField(0x105, QStringLiteral("Badge"), true);
    ASSERT_NE(badgeField, nullptr);
    for (int i = 0; generated + 4 + i < 29; ++i)
        ASSERT_NE(addField(0x101, QStringLiteral("Extra %1").arg(i)), nullptr);
    const int definitions = fieldCount();
    ASSERT_EQ(definitions, 29);

    const ChartFile file(saved(*project, 1));
    const Record *count = file.First(0x0010);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(wordAt(count->data, 0), 30) << "the count says 30 at most";
    const std::vector<Entry> entries = entriesOf(file);
    ASSERT_EQ(int(entries.size()), definitions + 2) << "the link entries count as fields";
    for (int i = 0; i < int(entries.size()); ++i) {
        const Entry &entry = entries[std::size_t(i)];
        if (i < 30) {
            EXPECT_EQ(entry.group, 0x4008) << i;
            ASSERT_EQ(entry.number.size(), 2) << i;
            EXPECT_EQ(wordAt(entry.number, 0), i);
        } else {
            EXPECT_EQ(entry.group, 0x4017) << i;
            ASSERT_EQ(entry.number.size(), 4) << "32 bits, as the reader demands, entry " << i;
            EXPECT_EQ(longAt(entry.number, 0), std::uint32_t(i));
        }
    }
    const auto named = [&entries](const char *name) -> const Entry * {
        for (const Entry &entry : entries) {
            if (entry.name == QByteArray(name) + '\0')
                return &entry;
        }
        return nullptr;
    };
    const Entry *photo = named("Photo");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->type, 6) << "a linked field";
    EXPECT_EQ((photo + 1)->name, QByteArray("Photo.lnk") + '\0');
    EXPECT_EQ((photo + 1)->type, 6);
    const Entry *date = named("Joined");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->type, 2);
    EXPECT_TRUE(date->format.isEmpty());
    const Entry *budget = named("Budget");
    ASSERT_NE(budget, nullptr);
    EXPECT_EQ(budget->type, 3);
    ASSERT_EQ(budget->format.size(), 18);
    EXPECT_EQ(budget->format.mid(4, 4), QByteArray(4, '\0')) << "no currency: format code 9";
    EXPECT_EQ(wordAt(budget->format, 10), 0);
    EXPECT_EQ(wordAt(budget->format, 14), 1);
    EXPECT_EQ(wordAt(budget->format, 16) & ~0x8, 0x16);

    // The field settings close the group.
    const Record *settings = file.First(0x0FFD);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->data.size(), 34);
    EXPECT_EQ(wordAt(settings->data, 18), 29);
    EXPECT_EQ(wordAt(settings->data, 12), 0xFFFF);

    // The writer's own field map agrees with the file.
    CDataUnknown *own = project->Document().OwnSubChart();
    ASSERT_NE(own, nullptr);
    XPtr<KeepingFilter> sink = NewFilter();
    ZTX::CRecordStream stream(sink.Get());
    ZTX::CDownLevelWriter writer(stream, *project, *dynamic_cast<CSubChart *>(own));
    writer.WriteDownLevelBody();
    XPtr<XIterator> defs;
    project->GetFieldDefs(&defs);
    XPtr<XObj> next;
    int position = 0;
    while (defs && defs->Next(next)) {
        EXPECT_EQ(writer.GetFieldIndex(next.Get()), position);
        const bool linkedPicture = next->AsFieldDef() == static_cast<XChFieldDef *>(photoField) ||
                                   next->AsFieldDef() == static_cast<XChFieldDef *>(badgeField);
        position += linkedPicture ? 2 : 1;
    }
    EXPECT_EQ(writer.GetFieldIndex(nullptr), -1);

    // The down-level field types the formulas see.
    int type = -1;
    EXPECT_TRUE(writer.FindFieldType(static_cast<XChFieldDef *>(photoField), type));
    EXPECT_EQ(type, 1) << "a linked field";
    const std::vector<std::pair<std::int32_t, int>> types = {
        {0x101, 1}, {0x702, 2}, {0x903, 4}, {0x904, 4}, {0x105, 0}, {0x606, 1}};
    for (const auto &[schema, expected] : types) {
        (void)expected;
        CFieldDef *made = addField(schema, QStringLiteral("Typed"));
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(writer.FindFieldType(static_cast<XChFieldDef *>(made), type));
        EXPECT_EQ(type, 0) << "not in the list written: " << schema;
    }
    writer.WriteDownLevelBody(); // the list is taken again
    XPtr<XIterator> again;
    project->GetFieldDefs(&again);
    std::vector<XObj *> typed;
    while (again && again->Next(next))
        typed.push_back(next.Get());
    ASSERT_GE(typed.size(), types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        XObj *field = typed[typed.size() - types.size() + i];
        EXPECT_EQ(writer.GetFieldType(field), types[i].second) << types[i].first;
    }
    EXPECT_FALSE(writer.FindVariableKind(1, type));
}

TEST_F(DownLevelBody, TheChartRecordHoldsTheTitleBandsAndTheSpacing)
{
    ASSERT_NE(subChart(), nullptr);
    const std::pair<int, double> widths[] = {{3, -1.5}, {4, 0.5}, {6, 2.0}};
    for (auto [type, width] : widths) {
        XPtr<CSubTitle> title;
        ASSERT_TRUE(subChart()->GetSubTitle(type, &title) && title) << type;
        XPropAuto<CSubTitleStyleProp> band(CSubTitleStyle::mWidth);
        band.m_width = width;
        project->ExecuteCommand(XCommand(static_cast<XChSubTitle *>(title.Get()), &band));
    }
    XPropAuto<CSpacingStyleProp> spacing(CSpacingStyle::mGroupDistance);
    ASSERT_TRUE(subChart()->GetProp(&spacing, false));
    const ChartFile file(saved(*project, 1));
    const Record *chart = file.First(0x0020);
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->data.size(), 34);
    EXPECT_EQ(wordAt(chart->data, 0), 34);
    EXPECT_EQ(wordAt(chart->data, 2), 0) << "no box part counted boxes here";
    EXPECT_EQ(longAt(chart->data, 24), 216u) << "the header: the widest of titles 1 and 3";
    EXPECT_EQ(longAt(chart->data, 28), 288u) << "the footer: the widest of titles 4 and 6";
    EXPECT_EQ(longAt(chart->data, 20),
              std::uint32_t(ZTX::CDownLevelWriter::ToDownLevelUnits(spacing.m_groupDistance)));
    EXPECT_EQ(wordAt(chart->data, 14), 1);
}

TEST_F(DownLevelBody, AFailedSaveLeavesThePreviousFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString target = folder.filePath(QStringLiteral("old.ztx"));
    writeFile(target, "the good old content");
    // A project without a chart has no body to write: the save check refuses it.
    Host other;
    XPtr<CProject> empty = emptyProject(other);
    ASSERT_TRUE(empty);
    ASSERT_EQ(empty->Document().OwnSubChart(), nullptr);
    EXPECT_EQ(XSaveProjectFile(static_cast<XChProject *>(empty.Get()),
                               target.toStdWString().c_str(), 1, false),
              prStopped);
    EXPECT_EQ(contentOf(target), QByteArray("the good old content"));
    // A save that succeeds replaces it.
    EXPECT_EQ(XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                               target.toStdWString().c_str(), 1, false),
              prOk);
    const ChartFile written(contentOf(target));
    EXPECT_TRUE(written.walk.checkAgrees);
    EXPECT_NE(written.First(0x4005), nullptr);
    empty->ClearHistory(true, true);
}

TEST_F(DownLevelBody, ASaveThatFailsWhileWritingLeavesThePreviousFileAndNoTemporary)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString target = folder.filePath(QStringLiteral("old.ztx"));
    writeFile(target, "the good old content");
    // The disk fills up in the middle of the body: the file may not grow past 1 KiB, and the
    // write past that fails (the signal that would end the process is ignored meanwhile).
    constexpr rlim_t room = 1024;
    ASSERT_GT(saved(*project, 1).size(), qsizetype(room)) << "the body needs more room";
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit tight = before;
    tight.rlim_cur = room;
    void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const int result = XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                        target.toStdWString().c_str(), 1, false);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
    EXPECT_NE(result, prOk) << "a save that could not write its bytes fails";
    EXPECT_EQ(contentOf(target), QByteArray("the good old content"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("old.ztx")})
        << "the temporary is gone";
    // With room again the same save replaces the file.
    EXPECT_EQ(XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                               target.toStdWString().c_str(), 1, false),
              prOk);
    EXPECT_TRUE(ChartFile(contentOf(target)).walk.checkAgrees);
}

TEST_F(DownLevelBody, AProtectedProjectIsRefusedBeforeAnythingIsWritten)
{
    // The 4.1 layout holds no protection at all: a body would hand the project out in clear,
    // even for the one-line password the current format enciphers with.
    XPtr<KeepingFilter> open = NewFilter();
    XPtr<ZTX::CWriter> plain;
    plain.Assign(new ZTX::CWriter(open.Get(), 1));
    EXPECT_FALSE(plain->CheckBeforeSave(project.Get(), nullptr)) << "an open project passes";
    struct Case
    {
        const char *name;
        QString password;
        QString protectionText;
    };
    const Case cases[] = {
        {"a one-line password", QStringLiteral("s3cret"), {}},
        {"a protection text", {}, QStringLiteral("ann\rs3cret\rbob\rpw\r")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Host caseHost;
        XPtr<CProject> source = organisation(caseHost, 4);
        ASSERT_TRUE(source);
        if (!c.password.isEmpty())
            setPassword(*source, c.password);
        source->FileInfo().SetProtectionText(c.protectionText);
        XPtr<KeepingFilter> filter = NewFilter();
        XPtr<ZTX::CWriter> writer;
        writer.Assign(new ZTX::CWriter(filter.Get(), 1));
        XPtr<XIterator> errors;
        EXPECT_TRUE(writer->CheckBeforeSave(source.Get(), &errors));
        ASSERT_TRUE(errors);
        ASSERT_EQ(errors->Count(), 1);
        errors->Reset();
        XPtr<XObj> first;
        ASSERT_TRUE(errors->Next(first));
        auto *error = dynamic_cast<XSaveError *>(first.Get());
        ASSERT_TRUE(error);
        EXPECT_EQ(error->GetKind(), ZTX::CWriter::saveErrorProtectionNotHeld);
        writer->Begin(nullptr);
        EXPECT_EQ(writer->WriteProject(source.Get()), prWriteFailed);
        EXPECT_EQ(filter->bytes, QByteArray("UOCF"));
        source->ClearHistory(true, true);
    }
}

TEST_F(DownLevelBody, ASaveReopenedByTheOlderReadersShowsItsSettingsFieldsAndTitles)
{
    PlainRichText texts;
    host.app.richText = &texts;
    ASSERT_NE(addField(0x105, QStringLiteral("Photo"), true), nullptr);
    ASSERT_NE(addField(0xA03, QStringLiteral("Salary band")), nullptr);
    XPropAuto<CSubChartStyleProp> page(CSubChartStyle::mMargins | CSubChartStyle::mOrientation |
                                       CSubChartStyle::mCentreVert);
    page.m_margins = {0.5, 0.75, 1.0, 1.25};
    page.m_orientation = CSubChartStyle::orientLandscape;
    page.m_pageFlags = CSubChartStyle::pfCentreVert;
    ASSERT_NE(subChart(), nullptr);
    project->ExecuteCommand(XCommand(static_cast<XChSubChart *>(subChart()), &page));
    XPropAuto<CBoxStyleProp> border(CBoxStyle::mBorderStyle | CBoxStyle::mBorderColor |
                                    CBoxStyle::mBorderPattern);
    border.m_borderStyle = brDouble;
    border.m_borderPattern = lsDashed;
    border.m_borderColor = 0x000000;
    project->ExecuteCommand(XCommand(static_cast<XChSubChart *>(subChart()), &border));
    XPropAuto<CBoxShadowProp> shade(CShadowStyle::AllMembers);
    shade.m_style = ssDrop;
    shade.m_offsetX = 0.25;
    shade.m_offsetY = 0.5;
    shade.m_direction = sdBothNegated;
    shade.m_color = 0x000000;
    shade.m_highlight = 0xFFFFFF;
    project->ExecuteCommand(XCommand(static_cast<XChSubChart *>(subChart()), &shade));
    XPtr<CSubTitle> centre;
    ASSERT_TRUE(subChart()->GetSubTitle(2, &centre) && centre);
    XVariant title;
    title.SetText(QStringLiteral("Head office"));
    project->ExecuteCommand(XCommand::ForVariant(static_cast<XChSubTitle *>(centre.Get()), title));
    ASSERT_EQ(centre->Text(), QStringLiteral("Head office"));

    const QByteArray bytes = saved(*project, 1);
    Host reading;
    PlainRichText readTexts;
    reading.app.richText = &readTexts;
    XPtr<CProject> reopened = emptyProject(reading);
    ASSERT_TRUE(reopened);
    ASSERT_EQ(readInto(reading, *reopened, bytes), prOk);

    // Fields: by their numbers, with their names and kinds.
    XPtr<XIterator> defs;
    project->GetFieldDefs(&defs);
    XPtr<XObj> next;
    long number = 0;
    while (defs && defs->Next(next)) {
        auto *source = dynamic_cast<CFieldDef *>(next->AsDataUnknown());
        ASSERT_NE(source, nullptr);
        XChFieldDef *found = nullptr;
        ASSERT_TRUE(reopened->GetFieldDef(number, &found)) << number;
        XPtr<XChFieldDef> held;
        held.Attach(found);
        auto *read = dynamic_cast<CFieldDef *>(found);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->NameText(), source->NameText()) << number;
        const int type = source->FieldType();
        const bool linked = (source->Flags() & 0x8) != 0;
        const int expected = linked ? 1 : type == 2 ? 2 : type == 3 || type == 4 ? 3 : type == 5 ? 5 : 1;
        const int readType = read->FieldType();
        EXPECT_EQ(readType == 4 || readType == 3 ? 3 : readType, expected)
            << "field " << number << " of type " << type;
        EXPECT_EQ((read->Flags() & 0x8) != 0, linked) << number;
        if (source->TypeWord() == 0xA03) {
            EXPECT_EQ(read->TypeWord(), 0xA03) << "a currency format stays one";
        }
        number += linked && type == 5 ? 2 : 1;
        if (linked && type == 5) {
            XChFieldDef *link = nullptr;
            ASSERT_TRUE(reopened->GetFieldDef(number - 1, &link));
            XPtr<XChFieldDef> heldLink;
            heldLink.Attach(link);
            EXPECT_EQ(dynamic_cast<CFieldDef *>(link)->NameText(), source->NameText() + ".lnk");
        }
    }

    // Settings: the page as it was set.
    CDataUnknown *own = reopened->Document().OwnSubChart();
    auto *readChart = own ? dynamic_cast<CSubChart *>(own) : nullptr;
    ASSERT_NE(readChart, nullptr);
    CSubChartStyle readPage(CSubChartStyle::AllMembers);
    ASSERT_TRUE(readChart->GetSubChartStyle(readPage));
    EXPECT_EQ(readPage.m_orientation, CSubChartStyle::orientLandscape);
    EXPECT_TRUE(readPage.m_pageFlags & CSubChartStyle::pfCentreVert);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(readPage.m_margins[std::size_t(i)], page.m_margins[std::size_t(i)], 1e-9) << i;

    // The sub-chart's border and shadow.
    CBoxStyle readBorder(CBoxStyle::mBorderStyle | CBoxStyle::mBorderPattern);
    ASSERT_TRUE(readChart->GetBoxStyle(readBorder));
    EXPECT_EQ(readBorder.m_borderStyle, brDouble);
    EXPECT_EQ(readBorder.m_borderPattern, lsDashed);
    CShadowStyle readShade(CShadowStyle::AllMembers);
    ASSERT_TRUE(readChart->GetShadowStyle(readShade));
    EXPECT_EQ(readShade.m_style, ssDrop);
    EXPECT_NEAR(readShade.m_offsetX, 0.25, 1e-9);
    EXPECT_NEAR(readShade.m_offsetY, 0.5, 1e-9);
    EXPECT_EQ(readShade.m_direction, sdBothNegated);

    // Titles: the text of the centre header.
    XPtr<CSubTitle> readTitle;
    ASSERT_TRUE(readChart->GetSubTitle(2, &readTitle) && readTitle);
    // The older readers keep titles in the chart's design: they show in design mode.
    const int before = reopened->Creation().SetDocumentMode(2);
    XVariant readText;
    ASSERT_TRUE(readTitle->GetValue(readText));
    reopened->Creation().SetDocumentMode(before);
    EXPECT_EQ(readText.GetText(), QStringLiteral("Head office"));
    reopened->ClearHistory(true, true);
}

TEST_F(DownLevelBody, PageMarginsPastWhatTheOlderLayoutHoldsAreSavedAsItsNearestLengths)
{
    // The older layout holds a margin in 31 bits of 1/144 inch (its readers take it unsigned):
    // a longer one is written as the longest it holds, never wrapped round, and a negative one,
    // which those readers would take for millions of inches, as none.
    const double longest = double(std::numeric_limits<std::int32_t>::max()) / 144.0;
    XPropAuto<CSubChartStyleProp> page(CSubChartStyle::mMargins);
    page.m_margins = {1.0e8, -0.25, 0.5, 3.0e7};
    ASSERT_NE(subChart(), nullptr);
    project->ExecuteCommand(XCommand(static_cast<XChSubChart *>(subChart()), &page));
    CSubChartStyle set(CSubChartStyle::mMargins);
    ASSERT_TRUE(subChart()->GetSubChartStyle(set));
    ASSERT_EQ(set.m_margins[0], 1.0e8) << "the chart holds the margin as it was set";

    const QByteArray bytes = saved(*project, 1);
    Host reading;
    XPtr<CProject> reopened = emptyProject(reading);
    ASSERT_TRUE(reopened);
    ASSERT_EQ(readInto(reading, *reopened, bytes), prOk);
    auto *readChart = dynamic_cast<CSubChart *>(reopened->Document().OwnSubChart());
    ASSERT_NE(readChart, nullptr);
    CSubChartStyle readPage(CSubChartStyle::mMargins);
    ASSERT_TRUE(readChart->GetSubChartStyle(readPage));
    const double expected[4] = {longest, 0.0, 0.5, longest};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(readPage.m_margins[std::size_t(i)], expected[i], 1e-6) << i;
    reopened->ClearHistory(true, true);
}

} // namespace kvx::test::DownLevelBodyTest
