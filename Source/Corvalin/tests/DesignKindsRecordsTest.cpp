// How design items of each kind travel as records: texts, kinds without records, picture styles,
// closed kinds, the project word and switches by file version, layout records, small records,
// and every kind's records making the same item again.

#include "DesignKindsFixture.h"

#include <gtest/gtest.h>

namespace kvx::test::DesignKindsRecordsTest {

using namespace kvx::test::DesignKindsSupport;

TEST_F(DesignKindsFixture, ATextLedByWhatLooksLikeAByteOrderMarkReadsBackAsStored)
{
    // A stored text was read as UTF-16 that may carry a byte-order mark: a leading U+FFFE
    // turned the rest round, a leading U+FEFF was dropped.
    XPtr<CDesignItem> item = other->EnsureItem(xpLineLabelStyle);
    ASSERT_TRUE(item);
    for (const char16_t *stored : {u"\uFFFEab", u"\uFEFFab"}) {
        item->SetFieldValue(771, stored, 3);
        const QString text = dynamic_cast<const CLineLabelStyle &>(*item->HeldProp()).m_labelText;
        ASSERT_EQ(text.size(), 3) << int(stored[0]);
        EXPECT_EQ(text.front().unicode(), stored[0]);
        EXPECT_EQ(text.mid(1), QStringLiteral("ab"));
    }
}

// Kinds without records used to drop every edit; an edit now takes effect and is undone.
TEST_F(DesignKindsFixture, EditsOfKindsWithoutRecordsAreKeptAndUndone)
{
    struct Case
    {
        EXProperty kind;
        std::function<void(XProperty &)> change;
        std::function<bool(XProperty &)> changed;
    };
    const Case cases[] = {
        {xpDrawingStyle, [](XProperty &p) { dynamic_cast<CDrawingStyle &>(p).m_options2 = 99; },
         [](XProperty &p) { return dynamic_cast<CDrawingStyle &>(p).m_options2 == 99; }},
        {xpFieldDefStyle, [](XProperty &p) { dynamic_cast<CFieldDefStyle &>(p).m_owner = 2; },
         [](XProperty &p) { return dynamic_cast<CFieldDefStyle &>(p).m_owner == 2; }},
        {xpFormulaStyle, [](XProperty &p) { dynamic_cast<CFormulaStyle &>(p).m_upper = 9.0; },
         [](XProperty &p) { return dynamic_cast<CFormulaStyle &>(p).m_upper == 9.0; }},
        {xpFormula6, [](XProperty &p) { dynamic_cast<CFormula6 &>(p).m_upper = 4.0; },
         [](XProperty &p) { return dynamic_cast<CFormula6 &>(p).m_upper == 4.0; }},
        {xpIncrementStyle,
         [](XProperty &p) { dynamic_cast<CIncrementStyle &>(p).m_secondValue = 5; },
         [](XProperty &p) { return dynamic_cast<CIncrementStyle &>(p).m_secondValue == 5; }},
    };
    for (const Case &c : cases) {
        XPtr<CDesignItem> item = list->EnsureItem(c.kind);
        ASSERT_TRUE(item) << c.kind;
        XPtr<XProperty> change = edit(*item, item->HeldProp()->GetAllMembers());
        c.change(*change);
        inStep([&] { item->SetProp(change.Get()); });
        EXPECT_TRUE(c.changed(*item->OwnProp())) << c.kind;
        EXPECT_EQ(project->UndoRedo(-1), 0);
        EXPECT_FALSE(c.changed(*item->OwnProp())) << c.kind;
        EXPECT_EQ(project->UndoRedo(1), 0);
        EXPECT_TRUE(c.changed(*item->OwnProp())) << c.kind;
    }
}

// The values of these kinds are the session's: files keep their kind and mask only, and an item
// read back holds its kind's defaults.
TEST_F(DesignKindsFixture, KindsWithoutRecordsTravelAsKindAndMaskAndReadBackAsDefaults)
{
    for (EXProperty kind :
         {xpDrawingStyle, xpFieldDefStyle, xpFormulaStyle, xpFormula6, xpIncrementStyle}) {
        XPtr<CDesignItem> item = list->EnsureItem(kind);
        XPtr<CDesignItem> copy = other->EnsureItem(kind);
        ASSERT_TRUE(item && copy) << kind;
        XPtr<XProperty> defaults = edit(*copy, copy->HeldProp()->GetAllMembers());
        XPtr<XProperty> change = edit(*item, item->HeldProp()->GetAllMembers());
        if (auto *drawing = dynamic_cast<CDrawingStyle *>(change.Get()))
            drawing->m_options2 = 99;
        else if (auto *formula = dynamic_cast<CFormulaStyle *>(change.Get()))
            formula->m_upper = 9.0;
        else if (auto *formula6 = dynamic_cast<CFormula6 *>(change.Get()))
            formula6->m_upper = 4.0;
        else if (auto *increment = dynamic_cast<CIncrementStyle *>(change.Get()))
            increment->m_secondValue = 5;
        else if (auto *field = dynamic_cast<CFieldDefStyle *>(change.Get()))
            field->m_owner = 2;
        inStep([&] { item->SetProp(change.Get()); });
        ASSERT_FALSE(item->HeldProp()->IsEqual(*defaults)) << kind;

        VersionWriter written;
        item->WriteFields(written);
        ASSERT_EQ(written.records.size(), 2u) << kind;
        EXPECT_EQ(written.records[0].tag, CDesignItem::kindTag) << kind;
        EXPECT_EQ(written.records[1].tag, CDesignItem::membersTag) << kind;
        for (const Written &w : written.records)
            copy->SetFieldValue(w.tag, w.data.isEmpty() ? nullptr : w.data.constData(), w.count);
        EXPECT_TRUE(copy->HeldProp()->IsEqual(*defaults)) << kind;
    }
}

// A picture style is kept as the picture format of the same fitting and read back from it.
TEST_F(DesignKindsFixture, APictureStyleTravelsAsThePictureFormatOfItsFitting)
{
    XPtr<CDesignItem> item = list->EnsureItem(xpPictureStyle);
    XPtr<CDesignItem> copy = other->EnsureItem(xpPictureStyle);
    ASSERT_TRUE(item && copy);
    ASSERT_TRUE(item->HeldRef(0)) << "the defaults' fitting is held from the start";
    auto *held = style<CPictureStyle>(*item);
    const CPictureStyle before = *held;

    struct Case
    {
        const char *what;
        std::uint32_t word;
        double sizeX, sizeY;
    };
    const Case cases[] = {
        {"scaled, stretched, aligned 24",
         CPictureStyle::bitScaleMode | CPictureStyle::bitStretched | 24, 150.0, 50.0},
        {"a size of its own, proportions kept, centred", 30, 3.0, 2.0},
    };
    // A picture format of a size of its own does not tell its frame flag apart (formats that
    // differ only there are one), so the fitting is compared without it.
    constexpr std::uint32_t fitting = 0x7FF;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        XPtr<XProperty> change = edit(*item, CPictureStyle::AllMembers);
        auto *picture = dynamic_cast<CPictureStyle *>(change.Get());
        picture->m_picture = c.word;
        picture->m_sizeX = c.sizeX;
        picture->m_sizeY = c.sizeY;
        inStep([&] { item->SetProp(change.Get()); });
        EXPECT_EQ(held->m_picture & fitting, c.word);
        EXPECT_DOUBLE_EQ(held->m_sizeX, c.sizeX);
        EXPECT_DOUBLE_EQ(held->m_sizeY, c.sizeY);

        VersionWriter written;
        item->WriteFields(written);
        ASSERT_TRUE(written.Find(CDesignItem::refTags[0]));
        EXPECT_EQ(written.Int(CDesignItem::refTags[0]), item->HeldRef(0)->AsDataUnknown()->GetId());
        for (const Written &w : written.records)
            copy->SetFieldValue(w.tag, w.data.isEmpty() ? nullptr : w.data.constData(), w.count);
        EXPECT_EQ(copy->HeldRef(0), item->HeldRef(0)) << "one shared format per fitting";
        auto *read = style<CPictureStyle>(*copy);
        EXPECT_EQ(read->m_picture & fitting, c.word);
        EXPECT_DOUBLE_EQ(read->m_sizeX, c.sizeX);
        EXPECT_DOUBLE_EQ(read->m_sizeY, c.sizeY);
    }
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(held->m_picture & fitting, before.m_picture & fitting);
    EXPECT_DOUBLE_EQ(held->m_sizeX, before.m_sizeX);
}

TEST_F(DesignKindsFixture, ClosedKindsOfferNothingToChangeAndTravelAsKindAndMask)
{
    for (EXProperty kind : {xpReportStyle, xpSummaryItemStyle, xpSummaryStyle, xpExpGroupStyle}) {
        XPtr<CDesignItem> item = list->EnsureItem(kind);
        ASSERT_TRUE(item) << kind;
        EXPECT_EQ(item->HeldProp()->GetApplicableMembers(), 0) << kind;
        VersionWriter writer;
        item->WriteFields(writer);
        ASSERT_GE(writer.records.size(), 2u);
        EXPECT_EQ(writer.records[0].tag, CDesignItem::kindTag);
        EXPECT_EQ(writer.records[1].tag, CDesignItem::membersTag);
    }
}

TEST_F(DesignKindsFixture, TheProjectWordFollowsTheFileVersion)
{
    XPtr<CDesignItem> item = list->EnsureItem(xpProjectStyle);
    ASSERT_TRUE(item);
    auto *own = style<CProjectStyle>(*item);
    for (std::int32_t bit = 1; bit <= CProjectStyle::mFieldDefsLocked; bit <<= 1) {
        if (std::uint8_t *byte = own->ByteOf(bit))
            *byte = 0;
    }
    own->m_showGrid = 1;
    own->m_showSymbols = 1;
    VersionWriter older(0x600F2);
    item->WriteFields(older);
    EXPECT_EQ(older.Find(516), nullptr);
    EXPECT_EQ(older.Int(164), CProjectStyle::mShowSymbols);
    EXPECT_EQ(older.Find(867), nullptr);
    VersionWriter current;
    item->WriteFields(current);
    EXPECT_EQ(current.Int(516), CProjectStyle::mShowSymbols | CProjectStyle::mShowGrid);
    EXPECT_NE(current.Find(867), nullptr);

    // An older word equal in the older switches changes nothing; one that differs clears
    // the newer switches.
    std::int32_t word = CProjectStyle::mShowSymbols;
    item->SetFieldValue(164, &word, 0);
    EXPECT_EQ(own->m_showGrid, 1);
    word = CProjectStyle::mShowSymbols | CProjectStyle::mAutoRecalc;
    item->SetFieldValue(164, &word, 0);
    EXPECT_EQ(own->m_showGrid, 0);
    EXPECT_EQ(own->m_autoRecalc, 1);
    EXPECT_EQ(own->m_embeddedDrawingMode, -1);
}

// The project style raises its notices on the project, by the switches that changed.
TEST_F(DesignKindsFixture, TheProjectHearsOfTheSwitchesThatChanged)
{
    XPtr<CDesignItem> item = list->EnsureItem(xpProjectStyle);
    ASSERT_TRUE(item);
    auto *own = style<CProjectStyle>(*item);
    struct Case
    {
        std::int32_t toggled;
        int notice; // 0: none
    };
    const Case cases[] = {{CProjectStyle::mAutoRecalc, 0},
                          {CProjectStyle::mShowHiddenBoxes, 0x20000},
                          {CProjectStyle::mShowHiddenFields, 0x10000},
                          {CProjectStyle::mShowRuler, 2048},
                          {CProjectStyle::mSetting10, 0x200000}};
    for (const Case &c : cases) {
        std::int32_t word = c.toggled;
        for (std::int32_t bit = 1; bit <= CProjectStyle::mFieldDefsLocked; bit <<= 1) {
            if (const std::uint8_t *byte = own->ByteOf(bit); byte && *byte)
                word ^= bit;
        }
        if (own->m_embeddedDrawingMode == 1)
            word |= CProjectStyle::mEmbeddedDrawingMode;
        project->OpenStep(1, 2, true);
        item->SetFieldValue(516, &word, 0);
        XUpdator *update = project->FinishStep();
        ASSERT_NE(update, nullptr);
        const int flags = update->GetClassFlags(ciProject);
        EXPECT_EQ(flags & 0x270800, c.notice) << c.toggled;
        EXPECT_EQ(own->ByteOf(c.toggled) && *own->ByteOf(c.toggled) != 0, (word & c.toggled) != 0);
    }
}

TEST_F(DesignKindsFixture, AFieldValueModeChangeClearsTheOldValueInTheSameStep)
{
    XPtr<CDesignItem> item = list->EnsureItem(xpFieldValStyle);
    ASSERT_TRUE(item);
    auto *value = style<CFieldValStyle>(*item);
    EXPECT_EQ(value->m_mode, 4);
    // A project of version number below 25 decides an undecided mode from the value read.
    item->SetFieldValue(819, u"shown", 5);
    EXPECT_EQ(value->m_mode, 0);
    EXPECT_EQ(value->m_secondValue.GetText(), u"shown");

    inStep([&] {
        const std::int8_t picture = 2;
        item->SetFieldValue(896, &picture, 0);
    });
    EXPECT_EQ(value->m_mode, 2);
    EXPECT_TRUE(value->m_secondValue.GetText().isEmpty());
    EXPECT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(value->m_mode, 0);
    EXPECT_EQ(value->m_secondValue.GetText(), u"shown");

    // Older files know only the marker, written as an empty text.
    value->m_mode = 3;
    VersionWriter older(0x900F1);
    item->WriteFields(older);
    EXPECT_EQ(older.Find(896), nullptr);
    EXPECT_EQ(older.Find(880), nullptr);
    ASSERT_NE(older.Find(819), nullptr);
    VersionWriter current;
    item->WriteFields(current);
    EXPECT_NE(current.Find(896), nullptr);
    EXPECT_NE(current.Find(880), nullptr);
}

TEST_F(DesignKindsFixture, LayoutRecordsKeepOnlyTheDesignsSwitchesAndTheirVersions)
{
    XPtr<CDesignItem> item = list->EnsureItem(xpPosLayout);
    ASSERT_TRUE(item);
    auto *layout = style<CPosLayout>(*item);
    const std::int32_t given = static_cast<std::int32_t>(0x3001E00 | 0x100 | 0x4);
    item->SetFieldValue(260, &given, 0);
    EXPECT_EQ(layout->m_options, 0x3001E00u);

    VersionWriter before(0x710F1);
    item->WriteFields(before);
    EXPECT_EQ(before.Find(680), nullptr);
    EXPECT_NE(before.Find(281), nullptr);
    VersionWriter after(0x710F2);
    item->WriteFields(after);
    EXPECT_NE(after.Find(680), nullptr);

    XPtr<CDesignItem> partner = list->EnsureItem(xpL6PosStyle);
    ASSERT_TRUE(partner);
    const std::int32_t noRoot = 987654;
    auto *l6 = style<CL6PosStyle>(*partner);
    XPtr<kvxl6::ILSBoxLayout> first = l6->m_boxLayout;
    partner->SetFieldValue(474, &noRoot, 0);
    EXPECT_EQ(l6->m_boxLayout.Get(), first.Get());
    partner->SetFieldValue(490, &noRoot, 0);
    EXPECT_FALSE(l6->m_secondBoxLayout);
}

TEST_F(DesignKindsFixture, SmallRecordsFollowTheirOwnRules)
{
    // The auxiliary line: a file may carry mode 2, a design edit turns it into 0.
    XPtr<CDesignItem> aux = list->EnsureItem(xpAuxLineStyle);
    ASSERT_TRUE(aux);
    const std::uint8_t two = 2;
    aux->SetFieldValue(736, &two, 0);
    EXPECT_EQ(style<CAuxLineStyle>(*aux)->m_lineMode, 2);
    XPtr<XProperty> change = edit(*aux, CAuxLineStyle::mLineMode);
    dynamic_cast<CAuxLineStyle *>(change.Get())->m_lineMode = 1;
    aux->SetProp(change.Get());
    EXPECT_EQ(style<CAuxLineStyle>(*aux)->m_lineMode, 1);
    dynamic_cast<CAuxLineStyle *>(change.Get())->m_lineMode = 2;
    aux->SetProp(change.Get());
    EXPECT_EQ(style<CAuxLineStyle>(*aux)->m_lineMode, 0);

    // Line labels: a longer text replaces its first character; an equal one records nothing.
    XPtr<CDesignItem> label = list->EnsureItem(xpLineLabelStyle);
    ASSERT_TRUE(label);
    label->SetFieldValue(771, u"a", 1);
    label->SetFieldValue(771, u"ab", 2);
    EXPECT_EQ(style<CLineLabelStyle>(*label)->m_labelText, "ab");
    const long steps = UndoSteps(*project);
    inStep([&] { label->SetFieldValue(771, u"ab", 2); });
    EXPECT_EQ(UndoSteps(*project), steps);

    // Profiles: ids that name no profile of the project do not enter the set.
    XPtr<CDesignItem> profile = list->EnsureItem(xpProfileStyle);
    ASSERT_TRUE(profile);
    auto &set = style<CProfileStyle>(*profile)->m_idSet;
    set.insert(7);
    const std::int32_t ids[] = {4242, 4343};
    profile->SetFieldValue(661, ids, 2);
    EXPECT_TRUE(set.empty());
}

// Every kind's records, written and applied to a fresh item, make it write the same again (an
// item of a plain list keeps every member defined, whatever member mask it reads).
TEST_F(DesignKindsFixture, EveryKindsRecordsMakeTheSameItemAgain)
{
    for (int kind = 0; kind < propKindCount; ++kind) {
        if (!CDesignKinds::Find(static_cast<EXProperty>(kind)))
            continue;
        XPtr<CDesignItem> item = list->EnsureItem(static_cast<EXProperty>(kind));
        XPtr<CDesignItem> copy = other->EnsureItem(static_cast<EXProperty>(kind));
        ASSERT_TRUE(item && copy) << kind;
        VersionWriter first;
        item->WriteFields(first);
        for (const Written &w : first.records)
            copy->SetFieldValue(w.tag, w.data.isEmpty() ? nullptr : w.data.constData(), w.count);
        VersionWriter second;
        copy->WriteFields(second);
        ASSERT_EQ(first.records.size(), second.records.size()) << kind;
        for (std::size_t i = 0; i < first.records.size(); ++i) {
            EXPECT_EQ(first.records[i].tag, second.records[i].tag) << kind;
            if (first.records[i].tag == CDesignItem::membersTag)
                continue;
            EXPECT_EQ(first.records[i].data, second.records[i].data) << kind;
        }
    }
}

} // namespace kvx::test::DesignKindsRecordsTest
