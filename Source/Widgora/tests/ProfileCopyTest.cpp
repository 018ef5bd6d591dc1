// The edit copy of a profile: its defaults, the composite lists with their shared widths,
// loading the widths a chart file stores (kept within 0 to 100 whatever the file says; the
// project pads a short block with zeros itself, so every member finds a stored width), and
// what each kind's save writes into an engine-built project.

#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Widgora/EditCopies/ICallCondFormat.h"
#include "Widgora/EditCopies/XProfile.h"
#include "Widgora/PropList/StdPropList.h"
#include "Widgora/tests/EditCopiesChart.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace kvx::test {
namespace {

/// A conditional-format dialog that records what it was asked and answers as told.
class CRecordingCondFormat final : public ICallCondFormat
{
public:
    bool PrepareProfile(XProfile &, const std::vector<std::int32_t> &ids) override
    {
        prepared.push_back(ids);
        return prepare;
    }
    int ShowDialog(QWidget *) override
    {
        ++shown;
        return answer;
    }
    void CommitChanges() override { ++committed; }

    bool prepare = true;
    int answer = 1;
    int shown = 0;
    int committed = 0;
    std::vector<std::vector<std::int32_t>> prepared;
};

class ProfileCopy : public EditCopiesChart
{
public:
    XPtr<XChProfile> MakeProfile(const QString &name)
    {
        XPtr<XChProfile> made;
        InStep([&] {
            EXPECT_NE(Project()->NewProfile(&made), -1);
            if (made)
                project->ExecuteCommand(XCommand::ForText(static_cast<XObj *>(made.Get()), name));
        });
        return made;
    }
    /// An engine composite profile over `members` (selected) and `tabs`, its data the widths
    /// given as a chart file would store them.
    XPtr<XChProfile> MakeComposite(const std::vector<XChProfile *> &members,
                                   const std::vector<XChProfile *> &tabs,
                                   const std::vector<std::int32_t> &widths)
    {
        XPtr<XChProfile> made = MakeProfile(QStringLiteral("Composite"));
        InStep([&] {
            XPropAuto<CProfileStyleProp> kind(CProfileStyle::mProfileType);
            kind.m_profileType = ptComposite;
            project->ExecuteCommand(XCommand::ForValue(static_cast<XObj *>(made.Get()), &kind));
            for (XChProfile *member : members)
                made->AddCompositeProfile(false, static_cast<XObj *>(member));
            for (XChProfile *tab : tabs)
                made->AddCompositeProfile(true, static_cast<XObj *>(tab));
            // The widths last, as the file stores them (the members' additions keep a block
            // of their own).
            XPropAuto<CProfileStyleProp> style(CProfileStyle::mProfileData);
            style.m_profileData.SetBytes(std::uint32_t(widths.size() * sizeof(std::int32_t)),
                                         widths.data());
            project->ExecuteCommand(XCommand::ForValue(static_cast<XObj *>(made.Get()), &style));
        });
        return made;
    }
    XPtr<XProfile> Load(XChProfile *profile)
    {
        XProfile *loaded = nullptr;
        XProfile::NewProfile(&loaded, profile, AsProject(), &condFormat);
        XPtr<XProfile> held;
        held.Attach(loaded);
        return held;
    }
    static std::vector<std::int32_t> Widths(const XProfile &profile, const std::vector<std::int32_t> &ids)
    {
        std::vector<std::int32_t> widths;
        for (std::int32_t id : ids)
            widths.push_back(profile.GetCompViewWidth(id));
        return widths;
    }
    static std::vector<std::int32_t> StoredWidths(XChProfile &profile)
    {
        CProfileStyle style(CProfileStyle::AllMembers);
        profile.GetStyle(style);
        std::vector<std::int32_t> widths(style.m_profileData.GetBytesLength() / sizeof(std::int32_t));
        if (!widths.empty())
            std::memcpy(widths.data(), style.m_profileData.GetBytes(), widths.size() * sizeof(std::int32_t));
        return widths;
    }
    static int ItemCount(XChProfile &profile)
    {
        XPtr<XIterator> items;
        profile.GetItems(&items);
        return items ? int(items->Count()) : 0;
    }
    static int Kind(XChProfile &profile) { return profile.GetProfileKind(); }
    bool SaveInStep(XProfile &profile)
    {
        bool saved = false;
        InStep([&] { saved = profile.Save(AsProject()); });
        return saved;
    }

    CRecordingCondFormat condFormat;
};

TEST_F(ProfileCopy, ANewProfileIsAStandardOneInRowsWithGridAndTopBoxAndOfferedInTheSelector)
{
    XPtr<XProfile> bare(new XProfile(QStringLiteral("P"), AsProject(), &condFormat, false));
    EXPECT_EQ(bare->GetEditProfileType(), XProfile::eStandard);
    EXPECT_EQ(bare->GetCompViewType(), XProfile::kRows);
    EXPECT_TRUE(bare->m_bShowGrid);
    EXPECT_TRUE(bare->m_bShowForTopBox);
    EXPECT_FALSE(bare->m_bExcludeFromSelector);
    EXPECT_TRUE(bare->IsModified());
    EXPECT_TRUE(bare->Items().empty());
    EXPECT_TRUE(bare->IsEmptyComposite());
    EXPECT_EQ(bare->m_shadowStyle.m_style, 1) << "the shadow switched on";
    EXPECT_EQ(bare->m_shadowStyle.m_color, 0xC0C0C0u);

    XPtr<XProfile> full(new XProfile(QStringLiteral("P"), AsProject(), &condFormat, true));
    EXPECT_EQ(full->Items().size(), Fields().size()) << "one entry per field of the project";
}

TEST_F(ProfileCopy, CompositeMembersShareTheWidthEquallyAsTheyComeAndGo)
{
    XPtr<XProfile> profile(new XProfile(QStringLiteral("C"), AsProject(), &condFormat, false));
    profile->SetEditProfileType(XProfile::eComposite);
    const struct
    {
        bool add;
        std::int32_t id;
        bool answer;
        std::vector<std::int32_t> ids;
        std::vector<std::int32_t> widths;
    } steps[] = {
        {true, 11, true, {11}, {100}},
        {true, 12, true, {11, 12}, {50, 50}},
        {true, 13, true, {11, 12, 13}, {33, 33, 33}},
        {true, 12, false, {11, 12, 13}, {33, 33, 33}}, // taken: refused, no width changes
        {false, 13, true, {11, 12}, {50, 50}},
        {false, 13, false, {11, 12}, {50, 50}}, // not listed
    };
    for (const auto &s : steps) {
        EXPECT_EQ(s.add ? profile->AddCompositeProfile(s.id, true)
                        : profile->RemoveCompositeProfile(s.id, true),
                  s.answer)
            << (s.add ? "add " : "remove ") << s.id;
        std::vector<std::int32_t> ids;
        profile->GetCompositeProfiles(ids, true);
        EXPECT_EQ(ids, s.ids);
        EXPECT_EQ(Widths(*profile, s.ids), s.widths);
    }
    EXPECT_EQ(profile->GetCompViewWidth(99), -1);
    std::vector<std::int32_t> tabs;
    EXPECT_TRUE(profile->GetCompositeProfiles(tabs, false));
    EXPECT_TRUE(tabs.empty());
    EXPECT_FALSE(profile->IsEmptyComposite());
}

TEST_F(ProfileCopy, APlaceOutsideTheListIsRefusedAndAPlaceInsideSwaps)
{
    XPtr<XProfile> profile(new XProfile(QStringLiteral("C"), AsProject(), &condFormat, false));
    for (std::int32_t id : {1, 2, 3})
        profile->AddCompositeProfile(id, true);
    const struct
    {
        std::int32_t id;
        int position;
        bool answer;
        std::vector<std::int32_t> order;
    } cases[] = {
        {3, 3, false, {1, 2, 3}},  // a place equal to the size
        {3, -1, false, {1, 2, 3}}, // a negative place
        {9, 0, false, {1, 2, 3}},  // an id the list does not hold
        {3, 0, true, {3, 2, 1}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(profile->SetCompositePlace(c.id, c.position, true), c.answer)
            << c.id << " at " << c.position;
        std::vector<std::int32_t> ids;
        profile->GetCompositeProfiles(ids, true);
        EXPECT_EQ(ids, c.order);
    }
}

TEST_F(ProfileCopy, StoredWidthsAreReadWithinZeroToHundred)
{
    XPtr<XChProfile> a = MakeProfile(QStringLiteral("A"));
    XPtr<XChProfile> b = MakeProfile(QStringLiteral("B"));
    XPtr<XChProfile> c = MakeProfile(QStringLiteral("C"));
    const std::int32_t huge = std::numeric_limits<std::int32_t>::max();
    const struct
    {
        std::vector<std::int32_t> stored;
        std::vector<std::int32_t> read;
    } cases[] = {
        {{20, 30, 50}, {20, 30, 50}},
        {{huge, huge, -5}, {100, 100, 0}}, // a damaged file
        {{0, 100, 0}, {0, 100, 0}},
    };
    for (const auto &k : cases) {
        XPtr<XChProfile> composite = MakeComposite({a.Get(), b.Get(), c.Get()}, {}, k.stored);
        XPtr<XProfile> loaded = Load(composite.Get());
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->GetEditProfileType(), XProfile::eComposite);
        std::vector<std::int32_t> ids;
        loaded->GetCompositeProfiles(ids, true);
        ASSERT_EQ(ids, (std::vector<std::int32_t>{a->GetId(), b->GetId(), c->GetId()}));
        EXPECT_EQ(Widths(*loaded, ids), k.read);
        EXPECT_FALSE(loaded->IsModified());
        // Shares worked out from such widths stay within 0 to 100.
        ASSERT_TRUE(loaded->RemoveCompositeProfile(c->GetId(), true));
        ASSERT_TRUE(loaded->AddCompositeProfile(c->GetId(), true));
        for (std::int32_t width : Widths(*loaded, ids)) {
            EXPECT_GE(width, 0);
            EXPECT_LE(width, 100);
        }
    }
}

TEST_F(ProfileCopy, EachKindWritesItsOwnDataAndClearsWhatTheFormerKindLeft)
{
    XPtr<XChProfile> a = MakeProfile(QStringLiteral("A"));
    XPtr<XChProfile> b = MakeProfile(QStringLiteral("B"));
    XPtr<XChProfile> tab = MakeProfile(QStringLiteral("T"));

    // A standard profile with an entry per field.
    XPtr<XProfile> profile(new XProfile(QStringLiteral("Staff"), AsProject(), &condFormat, true));
    ASSERT_TRUE(SaveInStep(*profile));
    XChProfile *engine = profile->GetOriginalProfile();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(Kind(*engine), ptStandard);
    EXPECT_EQ(ItemCount(*engine), int(Fields().size()));
    EXPECT_FALSE(profile->IsModified()) << "a standard profile is written once";
    EXPECT_EQ(NameOf(static_cast<XObj *>(engine)), QStringLiteral("Staff"));

    // Made composite: the items go, the members and the widths array come.
    XPtr<XProfile> composite = Load(engine);
    composite->SetEditProfileType(XProfile::eComposite);
    composite->AddCompositeProfile(a->GetId(), true);
    composite->AddCompositeProfile(tab->GetId(), false);
    composite->AddCompositeProfile(b->GetId(), true);
    composite->SetModified();
    ASSERT_TRUE(SaveInStep(*composite));
    EXPECT_EQ(Kind(*engine), ptComposite);
    EXPECT_EQ(ItemCount(*engine), 0);
    EXPECT_EQ(StoredWidths(*engine),
              (std::vector<std::int32_t>{composite->GetCompViewWidth(a->GetId()),
                                         composite->GetCompViewWidth(b->GetId())}))
        << "one width per selected profile, in order; none for the tab";
    EXPECT_TRUE(composite->IsModified()) << "a composite profile is written at every save";
    XPtr<XProfile> back = Load(engine);
    std::vector<std::int32_t> ids, tabs;
    back->GetCompositeProfiles(ids, true);
    back->GetCompositeProfiles(tabs, false);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{a->GetId(), b->GetId()}));
    EXPECT_EQ(tabs, std::vector<std::int32_t>{tab->GetId()});

    // Back to standard: the composite members go.
    XPtr<XProfile> standard = Load(engine);
    standard->SetEditProfileType(XProfile::eStandard);
    standard->Items().emplace_back(new XProfDirItem(Field(0), AsProject(), false, standard->Items()));
    standard->SetModified();
    ASSERT_TRUE(SaveInStep(*standard));
    EXPECT_EQ(Kind(*engine), ptStandard);
    XPtr<XProfile> plain = Load(engine);
    EXPECT_TRUE(plain->IsEmptyComposite());
    EXPECT_EQ(ItemCount(*engine), 1);

    // HTML: every item goes, the template is the data.
    XPtr<XProfile> html = Load(engine);
    html->SetEditProfileType(XProfile::eHtml);
    html->m_strHtml = QStringLiteral("<p>[Name]</p>");
    html->SetModified();
    ASSERT_TRUE(SaveInStep(*html));
    EXPECT_EQ(Kind(*engine), ptHtml);
    EXPECT_EQ(ItemCount(*engine), 0);
    EXPECT_EQ(Load(engine)->m_strHtml, QStringLiteral("<p>[Name]</p>"));
    EXPECT_TRUE(html->IsModified());
}

TEST_F(ProfileCopy, TheConditionalFormatsAreCommittedOnlyAfterOkAndTheSave)
{
    XPtr<XProfile> profile(new XProfile(QStringLiteral("C"), AsProject(), &condFormat, false));
    profile->SetEditProfileType(XProfile::eComposite);
    profile->AddCompositeProfile(5, true);
    profile->AddCompositeProfile(6, false);
    condFormat.answer = 0;
    profile->DoCallCondFormat(nullptr);
    ASSERT_EQ(condFormat.prepared.size(), 1U);
    EXPECT_EQ(condFormat.prepared[0], (std::vector<std::int32_t>{6, 5})) << "tabs first";
    condFormat.answer = 1;
    profile->DoCallCondFormat(nullptr);
    EXPECT_EQ(condFormat.shown, 2);
    EXPECT_EQ(condFormat.committed, 0);
    ASSERT_TRUE(SaveInStep(*profile));
    EXPECT_EQ(condFormat.committed, 1);
    ASSERT_TRUE(SaveInStep(*profile));
    EXPECT_EQ(condFormat.committed, 1) << "committed once";
}

TEST_F(ProfileCopy, AnAssignmentNeedsAnOriginalAndCopiesEntriesOrMembersByKind)
{
    XPtr<XProfile> source(new XProfile(QStringLiteral("Staff"), AsProject(), &condFormat, true));
    ASSERT_TRUE(SaveInStep(*source));
    XPtr<XProfile> loaded = Load(source->GetOriginalProfile());

    // Without an original on either side nothing is copied.
    XPtr<XProfile> fresh(new XProfile(QStringLiteral("A"), AsProject(), &condFormat, false));
    XPtr<XProfile> blank(new XProfile(QStringLiteral("B"), AsProject(), &condFormat, false));
    *blank = *fresh;
    EXPECT_EQ(blank->Name(), QStringLiteral("B"));

    // A standard source: the target takes its original and independent, modified entries.
    XPtr<XProfile> target(new XProfile(QStringLiteral("T"), AsProject(), &condFormat, false));
    *target = *loaded;
    EXPECT_EQ(target->GetOriginalProfile(), loaded->GetOriginalProfile());
    EXPECT_EQ(target->Name(), QStringLiteral("Staff"));
    ASSERT_EQ(target->Items().size(), loaded->Items().size());
    EXPECT_NE(target->Items().front().Get(), loaded->Items().front().Get());
    EXPECT_TRUE(target->Items().front()->IsModified());
    EXPECT_FALSE(loaded->Items().front()->IsModified());

    // A composite source: its members added with equal shares, the ids already there kept.
    loaded->SetEditProfileType(XProfile::eComposite);
    loaded->AddCompositeProfile(1, true);
    loaded->AddCompositeProfile(2, true);
    loaded->AddCompositeProfile(3, false);
    XPtr<XProfile> composite(new XProfile(QStringLiteral("C"), AsProject(), &condFormat, false));
    composite->AddCompositeProfile(2, true);
    *composite = *loaded;
    std::vector<std::int32_t> ids, tabs;
    composite->GetCompositeProfiles(ids, true);
    composite->GetCompositeProfiles(tabs, false);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(tabs, std::vector<std::int32_t>{3});
    EXPECT_EQ(Widths(*composite, {2, 1, 3}), (std::vector<std::int32_t>{33, 33, 33}));
}

TEST_F(ProfileCopy, TheCompositeOptionReachesThePropertyListOfTheSheet)
{
    XPtr<XProfile> profile(new XProfile(QStringLiteral("C"), AsProject(), &condFormat, false));
    EXPECT_FALSE(profile->AddProfilePropeties(nullptr));
    for (bool on : {false, true}) {
        if (on)
            profile->AddCompViewType(XProfile::kCompositeOption);
        CStdPropList list;
        ASSERT_TRUE(profile->AddProfilePropeties(&list));
        auto *style = dynamic_cast<CProfileStyle *>(list.Find(xpProfileStyle));
        ASSERT_NE(style, nullptr);
        EXPECT_NE(style->m_members & CProfileStyle::mShowName, 0);
        EXPECT_EQ((style->m_options & poShowName) != 0, on);
    }
}

} // namespace
} // namespace kvx::test
