// The texts of drawings through the host's rich-text service: built as plain or rich text,
// a rich text's first character giving the stored font (never its paragraph settings), and
// labels written for older files without the auto-text tags those files do not know.

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/fuzz/StoredRecordWriter.h"
#include "HolderDoubles.h"
#include "MarkupRichText.h"
#include "SubChartTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kvx::test::DrawingTextTest {

using markup_rich_text::MarkupRichText;
using sub_chart_test::SubChartProject;

class DrawingText : public ::testing::Test
{
protected:
    DrawingText() { holder.richText = &richText; }

    CDrawing *NewDrawing(int id, std::int16_t type)
    {
        model.project->OpenStep(0, 0, true);
        XPtr<CDataUnknown> made =
            model.project->CreateObject(model.chart.Get(), ciDrawing, id, nullptr);
        auto *drawing = dynamic_cast<CDrawing *>(made.Get());
        if (drawing)
            drawing->SetFieldValue(CDrawing::tagType, &type, 0);
        model.project->CloseStep(0, false);
        return drawing;
    }
    void SetText(CDrawing &drawing, const QString &text)
    {
        model.project->OpenStep(0, 0, true);
        drawing.SetFieldValue(CDrawing::tagText, text.utf16(), static_cast<int>(text.size()));
        model.project->CloseStep(0, false);
    }
    static QString WrittenText(CDrawing &drawing, std::int32_t version)
    {
        fuzz_support::StoredRecordWriter writer;
        writer.version = version;
        drawing.WriteFields(writer);
        for (const auto &record : writer.records) {
            if (record.tag == CDrawing::tagText)
                return QString::fromUtf16(
                    reinterpret_cast<const char16_t *>(record.data.constData()), record.count);
        }
        return {};
    }

    MarkupRichText richText;
    HolderDouble holder;
    SubChartProject model{&holder};
};

TEST_F(DrawingText, ABoldLabelMakesTheStoredFontBoldButNeverItsWordWrapAndUndoesBack)
{
    CDrawing *label = NewDrawing(5, CDrawing::typeLabel);
    ASSERT_TRUE(label);
    XPropAuto<CTextStyleProp> before(CTextStyle::AllMembers);
    ASSERT_TRUE(label->GetBaseTextStyle(before));
    ASSERT_NE(before.m_font.lfWeight, 700);

    SetText(*label, QStringLiteral("<b>Board"));
    XPropAuto<CTextStyleProp> after(CTextStyle::AllMembers);
    ASSERT_TRUE(label->GetBaseTextStyle(after));
    EXPECT_EQ(after.m_font.lfWeight, 700);
    EXPECT_EQ(after.m_wordWrap, before.m_wordWrap);

    ASSERT_EQ(model.project->UndoRedo(-1), 0);
    XPropAuto<CTextStyleProp> undone(CTextStyle::AllMembers);
    ASSERT_TRUE(label->GetBaseTextStyle(undone));
    EXPECT_EQ(undone.m_font.lfWeight, before.m_font.lfWeight) << "the text's step takes the font";
}

TEST_F(DrawingText, TextsAreBuiltPlainOrRichByType)
{
    struct Case
    {
        const char *what;
        std::int16_t type;
        const char *text;
        bool answers;
        const char *plain;
        const char *rich;
    };
    const Case cases[] = {
        {"a label", CDrawing::typeLabel, "<b>Board", true, "Board", "<b>Board"},
        {"a comment", CDrawing::typeComment, "Note", true, "Note", "Note"},
        {"a free text", CDrawing::typeFreeText, "Plain", true, "Plain", "Plain"},
        {"an empty free text leaves the answer as it is", CDrawing::typeFreeText, "", true, "", ""},
        {"a box has no text", CDrawing::typeBox, "", false, "", ""},
    };
    int id = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CDrawing *drawing = NewDrawing(id++, c.type);
        ASSERT_TRUE(drawing);
        if (*c.text)
            SetText(*drawing, QString::fromUtf8(c.text));
        XVariant plain;
        XVariant rich;
        EXPECT_EQ(drawing->GetPlainText(plain, nullptr), c.answers);
        EXPECT_EQ(drawing->GetRichText(rich, nullptr), c.answers);
        EXPECT_EQ(plain.GetKind() == xvText ? plain.GetText() : QString(),
                  QString::fromUtf8(c.plain));
        EXPECT_EQ(rich.GetKind() == xvText ? rich.GetText() : QString(), QString::fromUtf8(c.rich));
    }
}

TEST_F(DrawingText, LabelsForOlderFilesLoseTheAutoTextTagsTheyCannotKeep)
{
    CDrawing *label = NewDrawing(5, CDrawing::typeLabel);
    CDrawing *freeText = NewDrawing(6, CDrawing::typeFreeText);
    ASSERT_TRUE(label && freeText);
    const QString text = QStringLiteral("Page {15} of {16}");
    SetText(*label, text);
    SetText(*freeText, text);
    struct Row
    {
        std::int32_t version;
        const char *written;
    };
    const Row rows[] = {
        {CDrawing::versionPageTags - 1, "Page P of D"},
        {CDrawing::versionPageTags, "Page {15} of D"},
        {CDrawing::versionDateTag - 1, "Page {15} of D"},
        {CDrawing::versionDateTag, "Page {15} of {16}"},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(WrittenText(*label, row.version), QString::fromUtf8(row.written)) << row.version;
        EXPECT_EQ(WrittenText(*freeText, row.version), text) << "only labels lose their tags";
    }
    XVariant kept;
    label->GetValue(kept);
    EXPECT_EQ(kept.GetText(), text) << "the label keeps its text";
}

} // namespace kvx::test::DrawingTextTest
