// Field values a box inherits from another: which field definitions take part (the inherit
// flag and the situation's flags), one box or the whole branch below it (hidden boxes and
// the sub-charts boxes lead to included), the value style's text of link fields, undo, and
// whether a paste is a move inside one chart, read from the clipboard's block only within
// its length.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Copy/FieldValInheritor.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVersion.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace kvx::test::FieldValInheritorTest {

using kvxutils::Field::FieldValInheritor;

class FieldValInheritance : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        m_org = std::make_unique<COrgGenerator>(Project(), 40);
        ASSERT_EQ(m_org->Build(), COrgGenerator::EBuild::Built);
        Project().ClearHistory(true, true);
    }
    void TearDown() override
    {
        m_org.reset();
        ProjectTeardownFixture::TearDown();
    }

    CFieldDef *Field(int index) const
    {
        return m_org->Fields().Fields()[static_cast<std::size_t>(index)];
    }
    int FieldId(int index) const { return Field(index)->CDataTNamed::GetId(); }
    CPosition *Top() const { return m_org->Boxes().front(); }
    const std::vector<CPosition *> &Boxes() const { return m_org->Boxes(); }
    CChart &Chart() const { return *dynamic_cast<CChart *>(m_org->Charts().front()); }

    /// Gives the field definition the option flags `flags` (of the four inheritance looks at)
    /// as the field dialog does: one property command.
    void SetOptions(int index, std::int32_t flags)
    {
        XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mLink | CFieldDefStyle::mFlag0100 |
                                            CFieldDefStyle::mFlag0400 | CFieldDefStyle::mFlag0800);
        style.m_flags = flags;
        ASSERT_EQ(Project().ExecuteCommand(XCommand::ForValue(AsObj(Field(index)), &style)), 0);
    }

    XPtr<XChFieldVal> ValueObject(CPosition *box, int index) const
    {
        XPtr<XObj> found;
        XPtr<XChField> field;
        XPtr<XChFieldVal> value;
        if (box->FindField(FieldId(index), &found) && QueryFrom(found.Get(), &field) && field)
            field->GetFieldVal(&value);
        return value;
    }
    QString Text(CPosition *box, int index) const
    {
        XPtr<XChFieldVal> value = ValueObject(box, index);
        XVariant held;
        if (value)
            value->AsDataUnknown()->GetValue(held);
        return held.GetKind() == xvText ? held.GetText() : QString();
    }
    void SetText(CPosition *box, int index, const QString &text)
    {
        XPtr<XChFieldVal> value = ValueObject(box, index);
        ASSERT_TRUE(value);
        ASSERT_EQ(Project().ExecuteCommand(XCommand::ForText(AsObj(value->AsDataUnknown()), text)),
                  0);
    }
    static XObj *AsObj(CDataUnknown *object) { return static_cast<XDataUnknown *>(object); }

    /// The boxes of the source's whole tree below the top box, the top box excluded.
    std::vector<CPosition *> BoxesBelowTop() const
    {
        return std::vector<CPosition *>(Boxes().begin() + 1, Boxes().end());
    }

    std::unique_ptr<COrgGenerator> m_org;
};

constexpr int surname = COrgFields::surnameField;

TEST_F(FieldValInheritance, OnlyDefinitionsWithTheInheritFlagAndTheSituationsFlagsTakePart)
{
    struct Case
    {
        std::int32_t definition;
        std::int32_t situation;
        bool copied;
    };
    const Case cases[] = {
        {0x400, 0x400, false},          // no inherit flag: never, whatever the situation says
        {0x100 | 0x400, 0x400, true},   // pasted as a copy
        {0x100 | 0x400, 0x800, false},  // moved, but the definition inherits on copies only
        {0x100 | 0x800, 0x800, true},   // moved inside one chart
        {0x100, 0, true},               // the situation asks for nothing more
        {0x100 | 0x400 | 0x800, 0xC00, true},
    };
    CPosition *source = Top();
    CPosition *target = Boxes()[1];
    for (const Case &row : cases) {
        SCOPED_TRACE(testing::Message() << "definition " << row.definition << " situation "
                                        << row.situation);
        SetOptions(surname, row.definition);
        SetText(source, surname, QStringLiteral("Source"));
        SetText(target, surname, QStringLiteral("Before"));
        FieldValInheritor inheritor(source, kvxutils::Field::npPasted, target,
                                    static_cast<kvxutils::Field::EFieldDefFlags>(row.situation));
        inheritor.DoCopy(false);
        EXPECT_EQ(Text(target, surname), row.copied ? u"Source" : u"Before");
    }
}

TEST_F(FieldValInheritance, OneBoxOrTheWholeBranchHiddenBoxesAndSubChartsIncludedAsOneUndoStep)
{
    SetOptions(surname, 0x100 | 0x400);
    CPosition *top = Top();
    // A hidden box and a branch continued on its own sub-chart, both below the top box.
    CPosition *hidden = Boxes()[2];
    CPosition *leading = Boxes()[1];
    ASSERT_FALSE(leading->Children().empty());
    {
        CDoingScope step(&Project());
        XPtr<XChSubChart> made;
        ASSERT_TRUE(leading->CreateSubChart(&made, true));
    }
    {
        CDoingScope step(&Project());
        Chart().SetBoxGrouping(hidden, 0x10);
    }
    ASSERT_TRUE(leading->Flags() & CPosition::pfOwnSubChart);
    ASSERT_TRUE(hidden->GetFlags(false) & 0x10);
    SetText(top, surname, QStringLiteral("Everyone"));
    std::vector<QString> before;
    for (CPosition *box : BoxesBelowTop())
        before.push_back(Text(box, surname));

    FieldValInheritor one(top, kvxutils::Field::npPasted, leading, kvxutils::Field::fdfOnCopy);
    {
        CDoingScope step(&Project());
        one.DoCopy(false);
    }
    EXPECT_EQ(Text(leading, surname), u"Everyone");
    EXPECT_EQ(Text(leading->Children().back().Get(), surname) == u"Everyone",
              before[1] == u"Everyone")
        << "a plain copy changes the target alone";
    {
        CDoingScope step(&Project());
        EXPECT_EQ(Project().UndoRedo(-1), 0);
    }
    EXPECT_EQ(Text(leading, surname), before[0]);

    FieldValInheritor branch(top, kvxutils::Field::npPasted, top, kvxutils::Field::fdfOnCopy);
    {
        CDoingScope step(&Project());
        branch.DoCopy(true);
    }
    for (CPosition *box : BoxesBelowTop())
        EXPECT_EQ(Text(box, surname), u"Everyone") << "box " << box->GetId();
    {
        CDoingScope step(&Project());
        EXPECT_EQ(Project().UndoRedo(-1), 0);
    }
    std::vector<QString> after;
    for (CPosition *box : BoxesBelowTop())
        after.push_back(Text(box, surname));
    EXPECT_EQ(after, before) << "the whole copy is undone in one step";
}

TEST_F(FieldValInheritance, LinkFieldsCopyTheirValueStylesTextWithTheirValue)
{
    CPosition *source = Top();
    CPosition *target = Boxes()[1];
    constexpr int title = 2;
    SetOptions(surname, 0x100 | 0x400 | 0x8);
    SetOptions(title, 0x100 | 0x400);
    auto setLink = [this](CPosition *box, const QString &text) {
        XPropAuto<CFieldValStyleProp> style(CFieldValStyle::mLink);
        style.m_link.SetText(text);
        XPtr<XChFieldVal> value = ValueObject(box, surname);
        ASSERT_TRUE(value);
        ASSERT_EQ(
            Project().ExecuteCommand(XCommand::ForValue(AsObj(value->AsDataUnknown()), &style)), 0);
    };
    auto link = [this](CPosition *box, int index) {
        XPropAuto<CFieldValStyleProp> read(CFieldValStyle::mLink);
        ValueObject(box, index)->AsDataUnknown()->GetProp(&read, false);
        return (read.GetApplicableMembers() & CFieldValStyle::mLink) ? read.m_link.GetText()
                                                                      : QString();
    };
    setLink(source, QStringLiteral("https://example.org/source"));
    setLink(target, QStringLiteral("https://example.org/target"));
    SetText(source, title, QStringLiteral("Chief"));
    ASSERT_EQ(link(target, surname), u"https://example.org/target");

    FieldValInheritor(source, kvxutils::Field::npPasted, target, kvxutils::Field::fdfOnCopy)
        .DoCopy(false);
    EXPECT_EQ(Text(target, surname), Text(source, surname));
    EXPECT_EQ(link(target, surname), u"https://example.org/source");
    EXPECT_EQ(Text(target, title), u"Chief");
    EXPECT_EQ(link(target, title), QString()) << "a plain field takes its value alone";
}

TEST_F(FieldValInheritance, APasteIsAMoveOnlyForACutFromTheSameChart)
{
    QUuid identity;
    ASSERT_TRUE(Project().GetVersion()->GetIdentity(identity));
    const QByteArray own = identity.toRfc4122();
    const QByteArray other = QUuid::createUuid().toRfc4122();
    auto record = [](const QByteArray &chart, std::int32_t mode, int size) {
        QByteArray bytes(4, '\x07');
        bytes += chart;
        bytes.append(reinterpret_cast<const char *>(&mode), sizeof mode);
        bytes.resize(size, '\0');
        XVariant value;
        value.SetBytes(static_cast<std::uint32_t>(bytes.size()), bytes.constData());
        return value;
    };
    XVariant text;
    text.SetText(u"not a record");
    struct Case
    {
        const char *what;
        XVariant block;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"a cut from this chart", record(own, 2, 24), 0x800},
        {"longer than its three members", record(own, 2, 40), 0x800},
        {"a copy from this chart", record(own, 1, 24), 0x400},
        {"a cut from another chart", record(other, 2, 24), 0x400},
        {"a block of another kind", text, 0x400},
        {"cut off before the mode", record(own, 2, 23), 0x400},
        {"only the chart", record(own, 2, 20), 0x400},
        {"empty", record(own, 2, 0), 0x400},
    };
    CPosition *pasted = Boxes()[1];
    EXPECT_EQ(FieldValInheritor::GetCutPasteFlags(pasted, Top()), 0x400) << "no block at all";
    EXPECT_EQ(FieldValInheritor::GetCutPasteFlags(nullptr, Top()), 0x400);
    for (const Case &row : cases) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(Project().Parameters().SetParamValue(FieldValInheritor::cutPasteBlock, 0,
                                                         row.block));
        EXPECT_EQ(FieldValInheritor::GetCutPasteFlags(pasted, Top()), row.expected);
    }
    EXPECT_EQ(FieldValInheritor::GetCutPasteFlags(pasted, nullptr), 0x400)
        << "no target: no chart to compare with";
}

} // namespace kvx::test::FieldValInheritorTest
