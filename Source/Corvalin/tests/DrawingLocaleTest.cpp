// Numbers and dates that drawings show, written by the host's locale: the constants a table
// cell names, through a recording locale and through the Qt locale, and the date a date drawing
// shows in its date format, read back as a typed style with the other views a type carries;
// malformed cell records change nothing.

#include "AnnotationTestSupport.h"
#include "Corvalin/Annotations/Constant.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingTable.h"
#include "Corvalin/Drawings/DrawingTableItem.h"
#include "Corvalin/FieldDefs/QtLocaleInfo.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "HolderDoubles.h"
#include "SubChartTestSupport.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

namespace kvx::test::DrawingLocaleTest {

using sub_chart_test::SubChartProject;

struct CellCase
{
    const char *what;
    const char *text;
    const char *shown;
};

class DrawingLocale : public ::testing::Test
{
protected:
    DrawingLocale() { holder.locale = &locale; }

    CDrawing *NewDrawing(int id, std::int16_t type)
    {
        CDoingScope step(model.project.Get());
        XPtr<CDataUnknown> made =
            model.project->CreateObject(model.chart.Get(), ciDrawing, id, nullptr);
        auto *drawing = dynamic_cast<CDrawing *>(made.Get());
        if (drawing)
            drawing->SetFieldValue(CDrawing::tagType, &type, 0);
        return drawing;
    }
    /// The single cell of a new one-cell table, holding `text`.
    CDrawingTableItem *NewCell(int id, const QString &text)
    {
        CDrawing *drawing = NewDrawing(id, CDrawing::typeBox);
        if (!drawing)
            return nullptr;
        CDoingScope step(model.project.Get());
        const std::int16_t table = CDrawing::childTable;
        drawing->SetFieldValue(CDrawing::tagChildKind, &table, 0);
        auto *made = dynamic_cast<CDrawingTable *>(drawing->Child());
        CDrawingTableItem *cell = made ? made->CellAt(0, 0) : nullptr;
        if (cell)
            cell->SetFieldValue(CDrawingTableItem::tagText, text.utf16(),
                                static_cast<int>(text.size()));
        return cell;
    }
    void NewConstant(const QString &name, std::int32_t kind, const XVariant &value)
    {
        XPtr<XChConstant> made;
        model.project->Creation().NewConstant(&made, name);
        auto *constant = dynamic_cast<CConstant *>(made.Get());
        ASSERT_NE(constant, nullptr);
        CDoingScope step(model.project.Get());
        constant->SetFieldValue(CConstant::tagKind, &kind, 0);
        if (value.GetKind() != xvEmpty)
            constant->SetValue(value);
    }
    void AddConstants()
    {
        XVariant text;
        text.SetText(QStringLiteral("Acme"));
        NewConstant(QStringLiteral("Firm"), xvText, text);
        XVariant amount;
        amount.SetAmount(1234.5);
        NewConstant(QStringLiteral("Budget"), xvAmount, amount);
        XVariant date;
        date.SetDate(46000.5);
        NewConstant(QStringLiteral("Due"), xvDate, date);
        NewConstant(QStringLiteral("Blank"), xvEmpty, XVariant());
        NewConstant(QStringLiteral("Count"), xvInt, XVariant());
    }
    static QString Shown(CDrawingTableItem &cell, bool resolve = true)
    {
        XVariant out;
        cell.GetText(out, resolve);
        return out.GetKind() == xvText ? out.GetText() : QStringLiteral("<no text>");
    }

    /// Each case's text in a cell of a new table shows as the case says when resolved, and
    /// unchanged when not.
    void ExpectCells(std::initializer_list<CellCase> cases)
    {
        int id = 20;
        for (const CellCase &c : cases) {
            SCOPED_TRACE(c.what);
            CDrawingTableItem *cell = NewCell(id++, QString::fromUtf8(c.text));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(Shown(*cell), QString::fromUtf8(c.shown));
            EXPECT_EQ(Shown(*cell, false), QString::fromUtf8(c.text));
        }
    }

    LocaleDouble locale;
    HolderDouble holder;
    SubChartProject model{&holder};
};

TEST_F(DrawingLocale, CellsShowConstantsAsTheHostsLocaleWritesThem)
{
    AddConstants();
    ExpectCells({
        {"a text as it stands", "By [$Firm]", "By Acme"},
        {"a number as an amount without a style", "[$Budget] left", "amount0:1234.5 left"},
        {"a date in the short form", "Due [$Due]", "Due date[]:46000.5"},
        {"a constant without a value is no constant", "[$Blank]!", "[$Blank]!"},
        {"a value of another kind shows nothing", "n=[$Count].", "n=."},
        {"an empty text", "", ""},
        {"all at once", "[$Firm]/[$Budget]/[$Due]", "Acme/amount0:1234.5/date[]:46000.5"},
    });
}

TEST_F(DrawingLocale, CellsShowConstantsInTheQtLocalesForms)
{
    CQtLocaleInfo german(QLocale(QLocale::German, QLocale::Germany));
    holder.locale = &german;
    AddConstants();
    // The locale's own two decimals; 9 December 2025 in the German short form.
    ExpectCells({
        {"grouped digits and a decimal comma", "[$Budget] EUR", "1.234,50 EUR"},
        {"the short date", "[$Due]", "09.12.25"},
    });
}

TEST_F(DrawingLocale, AProjectWithoutAHostUsesTheUsersLocale)
{
    SubChartProject bare;
    XPtr<XChConstant> made;
    bare.project->Creation().NewConstant(&made, QStringLiteral("Budget"));
    auto *constant = dynamic_cast<CConstant *>(made.Get());
    ASSERT_NE(constant, nullptr);
    {
        CDoingScope step(bare.project.Get());
        const std::int32_t kind = xvAmount;
        constant->SetFieldValue(CConstant::tagKind, &kind, 0);
        XVariant amount;
        amount.SetAmount(-2.5);
        constant->SetValue(amount);
    }
    XPtr<CDataUnknown> drawingMade;
    {
        CDoingScope step(bare.project.Get());
        drawingMade = bare.project->CreateObject(bare.chart.Get(), ciDrawing, 5, nullptr);
        auto *drawing = dynamic_cast<CDrawing *>(drawingMade.Get());
        ASSERT_NE(drawing, nullptr);
        const std::int16_t type = CDrawing::typeBox;
        drawing->SetFieldValue(CDrawing::tagType, &type, 0);
        const std::int16_t table = CDrawing::childTable;
        drawing->SetFieldValue(CDrawing::tagChildKind, &table, 0);
    }
    auto *table =
        dynamic_cast<CDrawingTable *>(dynamic_cast<CDrawing *>(drawingMade.Get())->Child());
    ASSERT_NE(table, nullptr);
    CDrawingTableItem *cell = table->CellAt(0, 0);
    ASSERT_NE(cell, nullptr);
    {
        CDoingScope step(bare.project.Get());
        const QString text = QStringLiteral("[$Budget]");
        cell->SetFieldValue(CDrawingTableItem::tagText, text.utf16(),
                            static_cast<int>(text.size()));
    }
    QString expected;
    CQtLocaleInfo::UserDefault().FormatAmount(expected, -2.5, nullptr);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(Shown(*cell), expected);
}

TEST_F(DrawingLocale, ADateDrawingShowsTheProjectsDateOfItsKindInItsFormat)
{
    locale.date = 45000.5;
    double created = 0;
    ASSERT_TRUE(model.project->GetDate(0, created));
    {
        CDoingScope step(model.project.Get());
        model.project->SetDate1(44000.5);
    }
    const QString createdText = QString::number(created);
    struct Case
    {
        const char *what;
        std::int32_t kind;
        const char *format;
        QString shown;
    };
    const Case cases[] = {
        {"the creation date in the short form", 0, "", QStringLiteral("date[]:") + createdText},
        {"date 1 in its own format", 1, "%d.%m.%Y", QStringLiteral("date[%d.%m.%Y]:44000.5")},
        {"date 2 was never set: nothing", 2, "%x", QString()},
        {"any other kind is today", 7, "%X", QStringLiteral("date[%X]:45000.5")},
    };
    int id = 30;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CDrawing *drawing = NewDrawing(id++, CDrawing::typeDate);
        ASSERT_NE(drawing, nullptr);
        {
            CDoingScope step(model.project.Get());
            drawing->SetFieldValue(CDrawing::tagDateKind, &c.kind, 0);
            const QString format = QString::fromUtf8(c.format);
            if (!format.isEmpty())
                drawing->SetFieldValue(CDrawing::tagDateFormat, format.utf16(),
                                       static_cast<int>(format.size()));
        }
        XVariant plain;
        plain.SetText(QStringLiteral("stale"));
        EXPECT_TRUE(drawing->GetPlainText(plain, nullptr));
        EXPECT_EQ(plain.GetText(), c.shown);
    }
}

TEST_F(DrawingLocale, ADateDrawingsDateIsBuiltAsAPlainText)
{
    RichTextDouble richText;
    holder.richText = &richText;
    locale.date = 45000.5;
    CDrawing *drawing = NewDrawing(40, CDrawing::typeDate);
    ASSERT_NE(drawing, nullptr);
    {
        CDoingScope step(model.project.Get());
        const std::int32_t today = 9;
        drawing->SetFieldValue(CDrawing::tagDateKind, &today, 0);
    }
    XVariant rich;
    EXPECT_TRUE(drawing->GetRichText(rich, nullptr));
    EXPECT_EQ(rich.GetText(), QStringLiteral("<built>date[]:45000.5"));
    ASSERT_EQ(richText.given.size(), 1u);
    EXPECT_EQ(richText.given[0].text, QStringLiteral("date[]:45000.5"));
}

TEST_F(DrawingLocale, TypedViewsAnswerWhatTheTypeCarries)
{
    CDrawing *date = NewDrawing(60, CDrawing::typeDate);
    CDrawing *line = NewDrawing(61, CDrawing::typeLine);
    ASSERT_NE(date, nullptr);
    ASSERT_NE(line, nullptr);
    const QString format = QStringLiteral("%d %B");
    {
        CDoingScope step(model.project.Get());
        date->SetFieldValue(CDrawing::tagDateFormat, format.utf16(),
                            static_cast<int>(format.size()));
    }
    CDateTimeStyle dateStyle(CDateTimeStyle::mFormat);
    ASSERT_TRUE(date->GetDateTimeStyle(dateStyle));
    EXPECT_EQ(dateStyle.m_members, CDateTimeStyle::mFormat);
    EXPECT_EQ(dateStyle.m_format.GetText(), format);

    CDateTimeStyle none(CDateTimeStyle::mFormat);
    EXPECT_FALSE(line->GetDateTimeStyle(none));
    EXPECT_EQ(none.m_members, 0);
    CTextStyle text(CTextStyle::AllMembers);
    EXPECT_TRUE(date->GetTextStyle(text));
    EXPECT_NE(text.m_members, 0);
    EXPECT_FALSE(line->GetTextStyle(text));
    EXPECT_EQ(text.m_members, 0);
    CLineStyle lineStyle(0);
    EXPECT_TRUE(line->GetLineStyle(lineStyle));
    EXPECT_NE(lineStyle.m_members, 0);
    CBoxStyle box(CBoxStyle::mBackground);
    EXPECT_FALSE(line->GetBoxStyle(box));
    EXPECT_TRUE(date->GetBoxStyle(box));
    CZtImageStyle image(0);
    EXPECT_FALSE(date->GetImageStyle(image));

    EXPECT_EQ(date->GetChart(), static_cast<XChart *>(model.chart.Get()));
    XPtr<kvxpu::IPUPicture> picture;
    EXPECT_FALSE(date->GetPicture(picture));
    EXPECT_EQ(picture.Get(), nullptr);
    EXPECT_EQ(date->GetTable(), nullptr);
    CDrawingTableItem *cell = NewCell(62, QString());
    ASSERT_NE(cell, nullptr);
    auto *boxDrawing = dynamic_cast<CDrawing *>(cell->GetHolder()->GetHolder());
    ASSERT_NE(boxDrawing, nullptr);
    EXPECT_EQ(boxDrawing->GetTable(), dynamic_cast<XChDrawingTable *>(cell->GetHolder()));
    EXPECT_NE(boxDrawing->GetTable(), nullptr);
    EXPECT_EQ(boxDrawing->GetLegend(), nullptr);
}

TEST_F(DrawingLocale, MalformedCellRecordsChangeNothing)
{
    AddConstants();
    CDrawingTableItem *cell = NewCell(50, QStringLiteral("[$Firm]"));
    ASSERT_NE(cell, nullptr);
    const std::vector<FormatRecord> before = AnnotationRecords(*cell);
    const int tags[] = {CDrawingTableItem::tagType,       CDrawingTableItem::tagFieldDef,
                        CDrawingTableItem::tagFont,       CDrawingTableItem::tagTextFormat,
                        CDrawingTableItem::tagTextShadow, CDrawingTableItem::tagBackground};
    for (int tag : tags) {
        CDoingScope step(model.project.Get());
        cell->SetFieldValue(tag, nullptr, 4);
        EXPECT_EQ(AnnotationRecords(*cell), before) << tag;
    }
    EXPECT_EQ(Shown(*cell), QStringLiteral("Acme"));
}

} // namespace kvx::test::DrawingLocaleTest
