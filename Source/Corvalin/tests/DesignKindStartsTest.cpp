// A new design item of a kind takes the start its project keeps of the kind: the same
// property, references and records as the kind's Init gives, and never a start the project's
// formats no longer answer.

#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignKindStarts.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Formats/LogFont.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Actions/FontReplacer.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/TextStyle.h"
#include "DrawingDesignMapFixture.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XAction.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::DesignKindStartsTest {

namespace {

/// Everything an item writes to a current file, records and references in turn.
class RecordsOf final : public XAction
{
public:
    void OnReference(XObj *object) override { references.push_back(object); }
    void OnField(int tag, const void *data, int count) override
    {
        const int type = AttrTypeOf(tag);
        const int size = data ? AttrElementSize(type) * (AttrIsCounted(type) ? count : 1) : 0;
        records.push_back({tag, count, QByteArray(static_cast<const char *>(data), size)});
    }
    void OnLazyValue(XOnDmnd *part) override { part->Deliver(*this); }
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return m_version; }

    struct Record
    {
        int tag;
        int count;
        QByteArray data;
        bool operator==(const Record &) const = default;
    };
    std::vector<Record> records;
    std::vector<XObj *> references;

private:
    int m_version[1] = {currentFileVersion};
};

class FixedFace final : public IFontReplacer
{
public:
    bool ReplaceFaceName(const QString &, QString &out) override
    {
        out = QStringLiteral("Verdana");
        return true;
    }
    bool ReplaceRichTextFonts(const QString &, QString &) override { return false; }
};

class DesignKindStartsFixture : public design_map::DrawingDesignMapFixture
{
protected:
    /// Makes the project's cache drop what it keeps: a font made in a step, unused once the
    /// step is undone, leaves when the history is cleared.
    void dropKeptStarts()
    {
        XPtr<CDesignList> list = map->EnsureList(40);
        ASSERT_TRUE(list);
        XPtr<CDesignItem> item = list->EnsureItem(xpTextStyle);
        ASSERT_TRUE(item);
        {
            CDoingScope step(project.Get());
            XProperty *made = nullptr;
            ASSERT_TRUE(item->HeldProp()->Duplicate(&made));
            XPtr<XProperty> face;
            face.Attach(made);
            auto *text = dynamic_cast<CTextStyle *>(face.Get());
            text->SetFaceName(QStringLiteral("A face no other font has"));
            face->SetMembers(CTextStyle::mFaceName);
            item->SetProp(face.Get());
        }
        ASSERT_EQ(project->UndoRedo(-1), 0);
        ASSERT_GT(CDesignKindStarts::KeptCount(*item), 0);
        project->ClearHistory(true, true);
        ASSERT_EQ(CDesignKindStarts::KeptCount(*item), 0);
    }
};

} // namespace

// For every kind whose start is kept, the first item after the cache dropped its starts runs
// Init and the next one takes the kept start: both are the same to the last record.
TEST_F(DesignKindStartsFixture, AKeptStartIsWhatInitGives)
{
    const EXProperty kinds[] = {xpBoxStyle,     xpBoxShadow,     xpLineShadow,   xpTextShadow,
                                xpPictureShadow, xpProjectShadow, xpLineStyle,    xpTextStyle,
                                xpTextStyle2,    xpReportText1,   xpReportText4,  xpImageStyle,
                                xpSubChartStyle, xpAmountStyle,   xpMoneyStyle,   xpSpacingStyle,
                                xpReportStyle,   xpIndexItemStyle, xpIndexStyle,  xpSummaryItemStyle,
                                xpFieldValStyle};
    XPtr<CDesignList> first = map->EnsureList(41);
    XPtr<CDesignList> second = map->EnsureList(42);
    ASSERT_TRUE(first && second);
    dropKeptStarts();
    int kept = 0;
    for (EXProperty kind : kinds) {
        SCOPED_TRACE(kind);
        XPtr<CDesignItem> initialised = first->EnsureItem(kind);
        ASSERT_TRUE(initialised);
        EXPECT_EQ(CDesignKindStarts::KeptCount(*initialised), ++kept)
            << "Init ran and its start was kept";
        XPtr<CDesignItem> given = second->EnsureItem(kind);
        ASSERT_TRUE(given);
        EXPECT_EQ(CDesignKindStarts::KeptCount(*given), kept) << "the kept start was given";
        ASSERT_NE(given->HeldProp(), initialised->HeldProp()) << "a copy of its own";
        EXPECT_TRUE(given->HeldProp()->IsEqual(*initialised->HeldProp()));
        EXPECT_EQ(given->HeldMembers(), initialised->HeldMembers());
        EXPECT_EQ(given->HeldProp()->GetApplicableMembers(),
                  initialised->HeldProp()->GetApplicableMembers());
        for (int i = 0; i < CDesignItem::refCount; ++i)
            EXPECT_EQ(given->HeldRef(i), initialised->HeldRef(i)) << "reference " << i;
        RecordsOf one;
        RecordsOf other;
        initialised->WriteFields(one);
        given->WriteFields(other);
        EXPECT_TRUE(one.records == other.records);
        EXPECT_TRUE(one.references == other.references);
    }
}

// A shared font changed in place no longer answers the registry's default face: a new text
// item gets a font of that face, as Init would give it, not the changed one.
TEST_F(DesignKindStartsFixture, AStartIsNotGivenOnceItsFormatChanged)
{
    XPtr<CDesignList> list = map->EnsureList(43);
    ASSERT_TRUE(list);
    XPtr<CDesignItem> before = list->EnsureItem(xpTextStyle);
    ASSERT_TRUE(before);
    ASSERT_GT(CDesignKindStarts::KeptCount(*before), 0);
    auto *font = dynamic_cast<CLogFont *>(before->HeldRef(0));
    ASSERT_TRUE(font);
    const QString face = font->m_face;
    ASSERT_NE(face, QStringLiteral("Verdana"));

    FixedFace replacer;
    kvxutils::ReplaceFontsToWebSafe(project.Get(), &replacer);
    ASSERT_EQ(font->m_face, QStringLiteral("Verdana")) << "changed in place";

    XPtr<CDesignList> later = map->EnsureList(44);
    XPtr<CDesignItem> after = later ? later->EnsureItem(xpTextStyle) : XPtr<CDesignItem>();
    ASSERT_TRUE(after);
    auto *taken = dynamic_cast<CLogFont *>(after->HeldRef(0));
    ASSERT_TRUE(taken);
    EXPECT_NE(taken, font);
    EXPECT_EQ(taken->m_face, face);
    EXPECT_EQ(dynamic_cast<const CTextStyle *>(after->HeldProp())->FaceName(), face);
}

} // namespace kvx::test::DesignKindStartsTest
