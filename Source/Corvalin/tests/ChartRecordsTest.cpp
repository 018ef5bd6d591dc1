// The stored form of charts, hierarchies, scenarios, profiles and expression groups: each, set
// up as a user's edits set one up, writes the records and names the objects pinned here at every
// file version a writer may be asked for.

#include "Corvalin/Annotations/ExpGroup.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Profiles/Profile.h"
#include "Corvalin/Project/Actions/FontReplacer.h"
#include "Corvalin/Project/Actions/ProjectActions.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/fuzz/StoredRecordReader.h"
#include "Corvalin/fuzz/StoredRecordWriter.h"
#include "FormatRecords.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XChSummary.h"
#include "Smorvale/Model/XRecache.h"
#include "StoredRecordsSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kvx::test::ChartRecordsTest {

namespace {

using stored_records::asRead;
using stored_records::bytesOf;
using stored_records::DamagedRecords;
using stored_records::ExpectRefused;

/// Every file version some of these classes write differently from its neighbours.
constexpr std::int32_t pinnedVersions[] = {
    fileVersion5, fileVersion6, fileVersion7,  fileVersion71,
    fileVersion8, fileVersion9, fileVersion10, currentFileVersion,
};

/// The records an object writes and the objects it names, as one list: a named object is a
/// record of tag -3 holding its class and id, where the writer met it.
class PinnedWriter final : public XAction
{
public:
    explicit PinnedWriter(int version)
        : m_version(version)
    {}
    void OnReference(XObj *object) override
    {
        CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
        const std::int32_t named[2] = {data ? data->GetClassId() : 0, data ? data->GetId() : -1};
        FormatRecord record{-3, std::vector<char>(sizeof named), 2};
        std::memcpy(record.data.data(), named, sizeof named);
        records.push_back(std::move(record));
    }
    void OnField(int tag, const void *data, int count) override
    {
        if (tag == endOfAttributesTag)
            return;
        const int type = AttrTypeOf(tag);
        int size = AttrElementSize(type);
        if (AttrIsCounted(type))
            size *= count;
        const auto *bytes = static_cast<const char *>(data);
        records.push_back({tag, std::vector<char>(bytes, bytes + (data ? size : 0)), count});
    }
    void OnLazyValue(XOnDmnd *part) override { part->Deliver(*this); }
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return &m_version; }

    std::vector<FormatRecord> records;

private:
    int m_version;
};

using Golden = stored_records::GoldenDigest;

// Taken from the writers before their records were described by tables.
const std::vector<Golden> chartRecordsGolden = {
#include "ChartRecordsGolden.inc"
};

/// The records of an object's own table: the named base's name and key number left out.
std::vector<fuzz_support::StoredRecord> ownRecords(CDataUnknown &object)
{
    std::vector<fuzz_support::StoredRecord> own;
    for (const auto &record : fuzz_support::WrittenRecords(object)) {
        if (record.tag != CDataTNamed::nameTag && record.tag != CDataTNamed::keyNumberTag)
            own.push_back(record);
    }
    return own;
}

/// The objects an object names for a file version, in order.
class NamedObjects final : public XAction
{
public:
    explicit NamedObjects(int version)
        : m_version(version)
    {}
    void OnReference(XObj *object) override
    {
        named.push_back(object ? object->AsDataUnknown() : nullptr);
    }
    void OnField(int, const void *, int) override {}
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return &m_version; }

    std::vector<CDataUnknown *> named;

private:
    int m_version;
};

std::vector<CDataUnknown *> namedBy(CDataUnknown &object, int version)
{
    NamedObjects names(version);
    object.WriteFields(names);
    return names.named;
}

/// A mapper as a copy or a merge of formats hands one: one object stands for another.
class MapperOf final : public XRecache
{
public:
    MapperOf(CDataUnknown *from, CDataUnknown *to)
        : m_from(from)
        , m_to(to)
    {}
    XDataUnknown *Recache(XDataUnknown *cached) override
    {
        return cached == static_cast<XDataUnknown *>(m_from) ? m_to : cached;
    }

private:
    CDataUnknown *m_from;
    CDataUnknown *m_to;
};

/// Replaces one face by another, as the web-font replacement of a publishing target does.
class FaceReplacer final : public IFontReplacer
{
public:
    bool ReplaceFaceName(const QString &face, QString &out) override
    {
        if (face != QStringLiteral("Tahoma"))
            return false;
        out = QStringLiteral("Verdana");
        return true;
    }
    bool ReplaceRichTextFonts(const QString &, QString &) override { return false; }
};

class ChartRecords : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        generator = std::make_unique<COrgGenerator>(Project(), 20);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
    }
    void TearDown() override
    {
        pinned.clear();
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }

    CFieldDef *field(int which) { return generator->Fields().Fields().at(which); }

    /// The objects the digests are taken from, as a user's edits leave them: profiles of every
    /// kind (a composite of two others, with a width of a member), an expression group with
    /// field definitions, its mode and included flag, and charts holding a split value of
    /// every kind, the project's report, directory, summary, profile and group, and settings
    /// of their own.
    void buildPinnedObjects()
    {
        CProject &project = Project();
        // Profiles: a standard one with an item, an HTML one, a composite of both.
        XPtr<XChProfile> standard, html, composite;
        ASSERT_NE(project.NewProfile(&standard), -1);
        ASSERT_NE(project.NewProfile(&html), -1);
        ASSERT_NE(project.NewProfile(&composite), -1);
        XPtr<XChProfileItem> item;
        ASSERT_TRUE(standard->AddItem(&item, field(COrgFields::surnameField)->CDataTNamed::GetId(),
                                      nullptr));
        auto *htmlProfile = dynamic_cast<CProfile *>(static_cast<XObj *>(html.Get()));
        auto *compositeProfile = dynamic_cast<CProfile *>(static_cast<XObj *>(composite.Get()));
        ASSERT_TRUE(htmlProfile && compositeProfile);
        {
            CDoingScope step(&project);
            htmlProfile->SetFieldValue(CProfile::tagHtml, u"<p>[Name]</p>", 0);
            const std::uint8_t options = 0x86;
            htmlProfile->SetFieldValue(CProfile::tagHighFlags, &options, 0);
            const std::uint8_t low = 0x3;
            htmlProfile->SetFieldValue(CProfile::tagLowFlags, &low, 0);
        }
        EXPECT_TRUE(composite->AddCompositeProfile(false, static_cast<XObj *>(standard.Get())));
        EXPECT_TRUE(composite->AddCompositeProfile(false, static_cast<XObj *>(html.Get())));
        EXPECT_TRUE(composite->AddCompositeProfile(true, static_cast<XObj *>(standard.Get())));
        {
            CDoingScope step(&project);
            const std::int64_t width = CProfile::WidthRecord(
                static_cast<XObj *>(html.Get())->AsDataUnknown()->GetId(), 40);
            compositeProfile->SetFieldValue(CProfile::tagMemberWidth, &width, 0);
        }
        ASSERT_EQ(compositeProfile->Kind(), CProfile::pkComposite);
        ASSERT_EQ(htmlProfile->Kind(), CProfile::pkHtml);
        pinned.push_back(static_cast<XObj *>(standard.Get())->AsDataUnknown());
        pinned.push_back(htmlProfile);
        pinned.push_back(compositeProfile);
        profiles = {htmlProfile, compositeProfile};

        // An expression group: two field definitions chosen, a mode, shown among the groups.
        XPtr<CDataUnknown> madeGroup;
        ASSERT_NE(project.Creation().NewExpGroup(&madeGroup), -1);
        if (madeGroup && madeGroup->GetId() == CRefGroup::allBoxesId) {
            // The group of all boxes keeps nothing of its own: the next one does.
            pinned.push_back(madeGroup.Get());
            ASSERT_NE(project.Creation().NewExpGroup(&madeGroup), -1);
        }
        auto *expGroup = dynamic_cast<CExpGroup *>(madeGroup.Get());
        ASSERT_TRUE(expGroup);
        {
            CDoingScope step(&project);
            expGroup->SetFieldValue(CExpGroup::tagLink,
                                    static_cast<CDataUnknown *>(field(COrgFields::salaryField)), 0);
            expGroup->SetFieldValue(CExpGroup::tagLink,
                                    static_cast<CDataUnknown *>(field(COrgFields::surnameField)),
                                    0);
            const std::int32_t mode = 5;
            expGroup->SetFieldValue(CExpGroup::tagMode, &mode, 0);
            const std::int32_t included = CExpGroup::includedBit;
            expGroup->SetFieldValue(CExpGroup::tagFlags, &included, 0);
        }
        ASSERT_EQ(expGroup->FieldDefList().size(), 2u);
        pinned.push_back(expGroup);
        group = expGroup;

        XPtr<XChReport> report;
        ASSERT_NE(project.NewReport(&report), -1);
        XPtr<XChIndex> index;
        ASSERT_NE(project.NewIndex(&index), -1);
        XPtr<XChSummary> summary;
        ASSERT_NE(project.NewSummary(&summary), -1);
        const auto idOf = [](auto &object) {
            return static_cast<std::int32_t>(
                static_cast<XObj *>(object.Get())->AsDataUnknown()->GetId());
        };

        // Charts: the generated one and three more, one for each kind of split value.
        std::vector<CChart *> charts;
        charts.push_back(dynamic_cast<CChart *>(generator->Charts().at(0)));
        for (int i = 0; i < 3; ++i) {
            XPtr<XChart> made;
            ASSERT_NE(generator->Hierarchy()->CreateChart(&made), -1);
            charts.push_back(dynamic_cast<CChart *>(static_cast<XObj *>(made.Get())));
        }
        for (CChart *chart : charts)
            ASSERT_TRUE(chart);
        const auto put = [&](CChart &chart, int tag, auto value) {
            CDoingScope step(&project);
            chart.SetFieldValue(tag, &value, 0);
        };
        const auto split = [&](CChart &chart, std::int32_t kind, const XVariant &criterion) {
            XPropAuto<CSplitStyleProp> style(CSplitStyle::AllMembers);
            style.m_splitKind = kind;
            style.m_criterion = criterion;
            style.m_nameField = XPtr<XObj>(
                static_cast<XObj *>(static_cast<XDataUnknown *>(field(COrgFields::surnameField))));
            style.m_branchCount = 3;
            CDoingScope step(&project);
            chart.SetProp(&style);
        };
        XVariant criterion;
        criterion.SetInt(7);
        split(*charts[0], CChart::skNumber, criterion);
        criterion.SetText(u"1;3;5");
        split(*charts[1], CChart::skText, criterion);
        criterion.SetObject(
            static_cast<XObj *>(static_cast<XDataUnknown *>(field(COrgFields::departmentField))));
        split(*charts[2], CChart::skObject, criterion);
        XPtr<CExpression> formula(
            new CExpression(new expression::CExprValueNode(static_cast<XObj *>(
                                static_cast<XDataUnknown *>(field(COrgFields::salaryField)))),
                            nullptr));
        criterion.SetObject(formula.Get());
        split(*charts[3], CChart::skFormula, criterion);

        CChart &first = *charts[0];
        put(first, 74, idOf(report));
        put(first, 90, idOf(index));
        put(first, 554, idOf(summary));
        put(first, 58, std::int32_t(compositeProfile->GetId()));
        put(first, 26, std::int32_t(expGroup->GetId()));
        put(first, 100, std::uint32_t(first.GetChartFlags() | 0x10));
        put(first, 116, std::int32_t(3));
        put(first, 132, std::int32_t(9));
        put(first, 212, std::int32_t(2));
        put(first, 214, std::uint64_t(0x00112233'00445566ull));
        put(first, 288, std::uint8_t(4));
        put(first, 304, std::uint8_t(0x21));
        put(first, 352, std::uint8_t(1));
        put(first, 410, std::int32_t(field(COrgFields::departmentField)->GetId()));
        put(first, 426, std::int32_t(field(COrgFields::surnameField)->GetId()));
        put(first, 450, std::int16_t(6));
        put(first, 466, std::int16_t(2));
        put(first, 480, std::uint8_t(0));
        put(first, 496, std::uint8_t(0x41));
        put(first, 520, 1.5);
        put(first, 530, std::int16_t(12));
        put(first, 560, std::uint8_t(1));
        {
            const char block[] = {9, 8, 7, 0, 6};
            CDoingScope step(&project);
            first.SetFieldValue(577, block, sizeof block);
        }
        // The second chart shows the HTML profile, the third the standard one.
        put(*charts[1], 58, std::int32_t(htmlProfile->GetId()));
        put(*charts[2], 58, idOf(standard));
        for (CChart *chart : charts)
            pinned.push_back(chart);
        this->charts = charts;
        pinned.push_back(generator->Hierarchy());
        pinned.push_back(generator->Scenario());
    }

    /// Digest by class id for one file version, of the pinned objects.
    std::map<int, std::string> digestsAt(std::int32_t version)
    {
        std::map<int, std::vector<FormatRecord>> byClass;
        for (CDataUnknown *object : pinned) {
            PinnedWriter writer(version);
            object->WriteFields(writer);
            auto &records = byClass[object->GetClassId()];
            records.push_back(ValueRecord(-2, object->GetId()));
            records.insert(records.end(), writer.records.begin(), writer.records.end());
        }
        std::map<int, std::string> digests;
        for (const auto &[classId, records] : byClass)
            digests[classId] = RecordsDigest(records);
        return digests;
    }

    std::unique_ptr<COrgGenerator> generator;
    std::vector<CDataUnknown *> pinned;
    std::vector<CChart *> charts;     ///< a split value of each kind, in the order of the kinds
    std::vector<CProfile *> profiles; ///< the HTML one and the composite one
    CExpGroup *group = nullptr;
};

} // namespace

TEST_F(ChartRecords, EveryClassWritesThePinnedRecordsAtEveryVersion)
{
    buildPinnedObjects();
    ASSERT_FALSE(HasFatalFailure());
    stored_records::ExpectPinnedDigests(chartRecordsGolden, pinnedVersions,
                                        [&](std::int32_t version) { return digestsAt(version); });
}

TEST_F(ChartRecords, WhatEachWritesReadsBackIntoANewOneAtEveryVersion)
{
    buildPinnedObjects();
    ASSERT_FALSE(HasFatalFailure());
    // A new object of the class, made as a user makes one.
    const auto fresh = [&](CDataUnknown &like) -> CDataUnknown * {
        if (ExactCast<CChart>(&like)) {
            XPtr<XChart> made;
            generator->Hierarchy()->CreateChart(&made);
            return made ? static_cast<XObj *>(made.Get())->AsDataUnknown() : nullptr;
        }
        if (ExactCast<CProfile>(&like)) {
            XPtr<XChProfile> made;
            Project().NewProfile(&made);
            return made ? static_cast<XObj *>(made.Get())->AsDataUnknown() : nullptr;
        }
        XPtr<CDataUnknown> made;
        Project().Creation().NewExpGroup(&made);
        return made.Get();
    };
    std::vector<CDataUnknown *> objects(charts.begin(), charts.end());
    objects.insert(objects.end(), profiles.begin(), profiles.end());
    objects.push_back(group);
    for (CDataUnknown *object : objects) {
        SCOPED_TRACE(object->GetClassId());
        CDataUnknown *copy = fresh(*object);
        ASSERT_TRUE(copy);
        const auto written = fuzz_support::WrittenRecords(*object);
        EXPECT_EQ(fuzz_support::ApplyRecords(Project(), *copy, asRead(written)), std::nullopt);
        EXPECT_TRUE(ownRecords(*copy) == ownRecords(*object)) << "nothing lost, nothing added";
        // The same objects named, but for the group's own criteria and a built-in directory
        // of id -1, which a record cannot tell from none.
        const auto classesOf = [](const std::vector<CDataUnknown *> &named) {
            std::vector<std::pair<int, int>> classes;
            for (CDataUnknown *each : named) {
                if (each && each->GetId() != -1 && each->GetClassId() != ciCriteria)
                    classes.emplace_back(each->GetClassId(), each->GetId());
            }
            return classes;
        };
        EXPECT_EQ(classesOf(namedBy(*copy, currentFileVersion)),
                  classesOf(namedBy(*object, currentFileVersion)));
        for (std::int32_t version : pinnedVersions) {
            SCOPED_TRACE(version);
            CDataUnknown *older = fresh(*object);
            ASSERT_TRUE(older);
            EXPECT_EQ(
                fuzz_support::ApplyRecords(Project(), *older,
                                           asRead(fuzz_support::WrittenRecords(*object, version))),
                std::nullopt)
                << "what a class writes is never damaged";
        }
    }
}

TEST_F(ChartRecords, AChartNamesWhatItsRecordsReferToByVersion)
{
    buildPinnedObjects();
    ASSERT_FALSE(HasFatalFailure());
    CChart &first = *charts[0];
    const auto names = [](const std::vector<CDataUnknown *> &named, CDataUnknown *object) {
        return object && std::find(named.begin(), named.end(), object) != named.end();
    };
    const std::vector<CDataUnknown *> now = namedBy(first, currentFileVersion);
    const std::vector<CDataUnknown *> old = namedBy(first, fileVersion6);
    for (CDataUnknown *look : {first.TextFont(), first.TitleFormat(), first.Shadow()}) {
        EXPECT_TRUE(names(now, look));
        EXPECT_FALSE(names(old, look)) << "files before version 7 keep no looks of the chart";
    }
    EXPECT_TRUE(names(now, profiles[1]));
    EXPECT_FALSE(names(old, profiles[1])) << "older files know no composite profile";
    EXPECT_TRUE(names(old, first.SplitField()));
    EXPECT_FALSE(names(namedBy(first, fileVersion5), first.SplitField()));
    // The split formula names the field it uses; an object split names its field.
    EXPECT_TRUE(names(namedBy(*charts[3], currentFileVersion), field(COrgFields::salaryField)));
    EXPECT_TRUE(names(namedBy(*charts[2], currentFileVersion), field(COrgFields::departmentField)));
}

TEST_F(ChartRecords, EveryReferenceTakesTheMappersAnswer)
{
    buildPinnedObjects();
    ASSERT_FALSE(HasFatalFailure());
    CChart &first = *charts[0];
    CDataUnknown *textFont = first.TextFont();
    CDataUnknown *titleFont = first.TitleFont();
    ASSERT_TRUE(textFont && titleFont && textFont != titleFont);
    // A merge of formats that finds the title's font standing for the text's.
    MapperOf fonts(textFont, titleFont);
    first.RemapRefs(fonts);
    EXPECT_EQ(first.TextFont(), titleFont) << "no reference is left to the merged format";
    EXPECT_EQ(first.TitleFont(), titleFont);

    CProfile &composite = *profiles[1];
    CDataUnknown *background = composite.Format(CProfile::pfBackground);
    CDataUnknown *textShadow = composite.Format(CProfile::pfTextShadow);
    ASSERT_TRUE(background && textShadow);
    MapperOf shadows(textShadow, composite.Format(CProfile::pfShadow));
    composite.RemapRefs(shadows);
    EXPECT_EQ(composite.Format(CProfile::pfTextShadow), composite.Format(CProfile::pfShadow));
    EXPECT_EQ(composite.Format(CProfile::pfBackground), background);

    // A group whose first field stands for its second keeps the second once.
    CFieldDef *salary = field(COrgFields::salaryField);
    CFieldDef *surname = field(COrgFields::surnameField);
    MapperOf fields(salary, surname);
    group->RemapRefs(fields);
    ASSERT_EQ(group->FieldDefList().size(), 1u);
    EXPECT_EQ(group->FieldDefList().front().Get(), static_cast<CDataUnknown *>(surname));
}

TEST_F(ChartRecords, TheWebFontReplacementReachesTheChartsTitleFont)
{
    buildPinnedObjects();
    ASSERT_FALSE(HasFatalFailure());
    CTextStyle title(CTextStyle::AllMembers);
    ASSERT_TRUE(charts[0]->GetTitleTextStyle(title));
    ASSERT_EQ(title.FaceName(), QStringLiteral("Tahoma"));
    FaceReplacer replacer;
    ReplaceToWebFonts(Project(), &replacer);
    CTextStyle replaced(CTextStyle::AllMembers);
    ASSERT_TRUE(charts[0]->GetTitleTextStyle(replaced));
    EXPECT_EQ(replaced.FaceName(), QStringLiteral("Verdana"));
}

TEST_F(ChartRecords, ADamagedRecordIsAnsweredAndNothingOfTheObjectIsStored)
{
    buildPinnedObjects();
    ASSERT_FALSE(HasFatalFailure());
    const std::int32_t two = 2;
    const std::vector<DamagedRecords> cases = {
        {charts[0],
         {{CChart::tagStyleValue1, 0, bytesOf(two)}, {CChart::tagTextFont, 0, {}}},
         CChart::tagTextFont,
         1,
         ERecordFault::NoData,
         "a font reference without its id"},
        {charts[0],
         {{CChart::tagStyleReal, 0, {}}},
         CChart::tagStyleReal,
         0,
         ERecordFault::NoData,
         "a real without its bytes"},
        {charts[0],
         {{CChart::tagExtraData, -1, QByteArray(4, 'x')}},
         CChart::tagExtraData,
         0,
         ERecordFault::BadCount,
         "a byte block of negative length"},
        {charts[1],
         {{CChart::tagSplitText, -2, QByteArray(4, 'a')}},
         CChart::tagSplitText,
         0,
         ERecordFault::BadCount,
         "a split text of negative length"},
        {profiles[0],
         {{CProfile::tagHtml, -1, QByteArray(4, 'h')}},
         CProfile::tagHtml,
         0,
         ERecordFault::BadCount,
         "an HTML text of negative length"},
        {profiles[1],
         {{CProfile::tagLowFlags, 0, bytesOf(std::uint8_t(1))}, {CProfile::tagMemberWidth, 0, {}}},
         CProfile::tagMemberWidth,
         1,
         ERecordFault::NoData,
         "a member's width without its bytes"},
        {group,
         {{CExpGroup::tagMode, 0, bytesOf(two)}, {CExpGroup::tagFieldDef, 0, {}}},
         CExpGroup::tagFieldDef,
         1,
         ERecordFault::NoData,
         "a field definition without its id"},
    };
    ExpectRefused(Project(), cases);
}

} // namespace kvx::test::ChartRecordsTest
