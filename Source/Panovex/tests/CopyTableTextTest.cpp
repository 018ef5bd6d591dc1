// The table text of an export: the header and the reporting columns (the "ReportsTo" column or
// generated row numbers, reserved names leaving fields of those names out only with a header),
// a cell for every column (empty where a box lacks the field), dates of 0 and money without a
// money style empty, link fields with their addresses, the cells a file of separated values
// quotes (inner quotes doubled) and the column records of the header and first row alone.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "ExtViewTestSupport.h"
#include "Panovex/TableExport/CopyTableInfo.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Services/Comparer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kvx::test::CopyTableTextTest {

class CopyTableText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(shown.view);
        {
            CDoingScope step(shown.project.Get());
            reportsTo = newField(1, "ReportsTo");
            documents = newField(1, "Documents");
            allowance = newField(3, "Allowance");
        }
        XPropAuto<CFieldDefStyleProp> linked(CFieldDefStyle::mLink);
        linked.m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mLink);
        ASSERT_EQ(shown.project->ExecuteCommand(XCommand(static_cast<XObj *>(documents), &linked)), 0);
    }
    XChFieldDef *newField(std::int32_t schema, const char *name)
    {
        XPtr<XChFieldDef> made;
        shown.project->NewFieldDef(&made, -1);
        auto *field = dynamic_cast<CFieldDef *>(made.Get());
        if (!field)
            return nullptr;
        field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
        XVariant text;
        text.SetText(QString::fromLatin1(name));
        field->SetValue(text);
        return made.Get();
    }
    CPosition *box(int index) const { return shown.generator->Boxes()[std::size_t(index)]; }
    /// Sets the box's value of `field` as an edit does.
    void set(int index, XChFieldDef *field, const XVariant &value)
    {
        CFieldVal *own = box_field_value::ValueOf(box(index), field);
        ASSERT_NE(own, nullptr);
        ASSERT_EQ(shown.project->ExecuteCommand(XCommand::ForVariant(static_cast<XObj *>(own), value)), 0);
    }
    void setText(int index, XChFieldDef *field, const QString &text)
    {
        XVariant value;
        value.SetText(text);
        set(index, field, value);
    }
    void setLink(int index, const QString &link)
    {
        CFieldVal *own = box_field_value::ValueOf(box(index), documents);
        ASSERT_NE(own, nullptr);
        XPropAuto<CFieldValStyleProp> target(CFieldValStyle::mLink);
        target.m_link.SetText(link);
        ASSERT_EQ(shown.project->ExecuteCommand(XCommand::ForValue(static_cast<XObj *>(own), &target)), 0);
    }
    /// The first `count` boxes in the order they were made.
    std::unique_ptr<CXPositionList> firstBoxes(int count) const
    {
        auto list = std::make_unique<CXPositionList>();
        for (int i = 0; i < count; ++i)
            list->AddItemRef(box(i));
        return list;
    }
    static std::vector<QStringList> rowsOf(const QString &text)
    {
        std::vector<QStringList> rows;
        QStringList lines = text.split(QStringLiteral("\r\n"));
        EXPECT_TRUE(lines.back().isEmpty()) << "every row ends with CR LF";
        lines.removeLast();
        for (const QString &line : lines)
            rows.push_back(line.split(QLatin1Char('\t')));
        return rows;
    }

    CExtViewChart shown{12};
    XChFieldDef *reportsTo = nullptr;
    XChFieldDef *documents = nullptr;
    XChFieldDef *allowance = nullptr;
};

TEST_F(CopyTableText, ReservedNamesLeaveFieldsOutOnlyWithAHeader)
{
    setText(1, reportsTo, QStringLiteral("typed by hand"));
    const struct
    {
        bool headers;
        std::int32_t kind;
        const char *basedOn;
        QStringList header;   ///< empty: no header row
        int columns;          ///< the cells of a data row
        int reportsToColumn;  ///< where the field "ReportsTo" stands; -1 not exported
    } cases[] = {
        {false, CCopyTableInfo::reportsToValue, "Surname", {}, 4, 1},
        {false, CCopyTableInfo::reportsToValue, "", {}, 3, 1},
        {true, CCopyTableInfo::reportsToValue, "Surname",
         {QStringLiteral("Surname"), QStringLiteral("Title"), QStringLiteral("ReportsTo")}, 3, -1},
        {true, CCopyTableInfo::reportsToRowNumbers, "Surname",
         {QStringLiteral("ZT_Position_ID"), QStringLiteral("ZT_Reports_To"), QStringLiteral("Surname"),
          QStringLiteral("ReportsTo"), QStringLiteral("Title")},
         5, 3},
        {true, CCopyTableInfo::reportsToValue, "",
         {QStringLiteral("Surname"), QStringLiteral("ReportsTo"), QStringLiteral("Title")}, 3, 1},
    };
    for (const auto &c : cases) {
        CCopyTableInfo info(shown.project.Get());
        info.m_headers = c.headers;
        info.m_reportingKind = c.kind;
        info.m_basedOn = QString::fromUtf8(c.basedOn);
        info.m_fields = {QStringLiteral("Surname"), QStringLiteral("ReportsTo"), QString(),
                         QStringLiteral("Title")};
        QString text;
        info.CopyTable(text, firstBoxes(3).get(), nullptr);
        std::vector<QStringList> rows = rowsOf(text);
        ASSERT_EQ(rows.size(), std::size_t(c.headers ? 4 : 3)) << c.headers << c.kind;
        if (c.headers) {
            EXPECT_EQ(rows.front(), c.header) << c.kind << c.basedOn;
            rows.erase(rows.begin());
        }
        for (const QStringList &row : rows)
            EXPECT_EQ(row.size(), c.columns) << c.headers << c.kind << c.basedOn;
        if (c.reportsToColumn >= 0) {
            EXPECT_EQ(rows[1][c.reportsToColumn], QStringLiteral("typed by hand"));
        }
    }
}

TEST_F(CopyTableText, TheReportingColumnsNameTheManagerOrItsRow)
{
    CCopyTableInfo info(shown.project.Get());
    info.m_basedOn = QStringLiteral("Surname");
    info.m_fields = {QStringLiteral("Surname")};
    info.m_headers = false;
    // The second box and the first ones below the top box: the top box is their manager.
    auto list = std::make_unique<CXPositionList>();
    for (int i : {1, 0, 2})
        list->AddItemRef(box(i));
    QString text;
    info.m_reportingKind = CCopyTableInfo::reportsToRowNumbers;
    info.CopyTable(text, list.get(), nullptr);
    std::vector<QStringList> rows = rowsOf(text);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], QStringLiteral("1"));
    EXPECT_EQ(rows[0][1], QStringLiteral("2")) << "the top box is the list's second entry";
    EXPECT_EQ(rows[1][1], QString()) << "the top box has no manager";
    EXPECT_EQ(rows[2][1], QStringLiteral("2"));

    // The manager not exported: -1.
    text.clear();
    info.CopyTable(text, firstBoxes(3).get(), nullptr);
    text.clear();
    auto without = std::make_unique<CXPositionList>();
    without->AddItemRef(box(2));
    info.CopyTable(text, without.get(), nullptr);
    rows = rowsOf(text);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], QStringLiteral("-1"));

    // The manager's value of the based-on field.
    text.clear();
    info.m_reportingKind = CCopyTableInfo::reportsToValue;
    info.CopyTable(text, firstBoxes(3).get(), nullptr);
    rows = rowsOf(text);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].back(), QString());
    EXPECT_EQ(rows[1].back(), rows[0].front()) << "the top box's surname";
    EXPECT_EQ(rows[2].back(), rows[0].front());
}

TEST_F(CopyTableText, CellsOfDatesMoneyLinksAndSeparators)
{
    XVariant none;
    none.SetDate(0.0);
    XVariant money;
    money.SetMoney(1234500);
    set(1, allowance, money);
    setText(1, documents, QStringLiteral("Plan"));
    setLink(1, QStringLiteral("/plans/a.pdf"));
    setLink(2, QStringLiteral("/plans/b.pdf"));
    setText(3, documents, QStringLiteral("/plans/c.pdf"));
    setLink(3, QStringLiteral("/plans/c.pdf"));
    setText(4, documents, QStringLiteral("Adler, \"Anna\" line\r\nnext"));
    const QString date = QStringLiteral("Start date");
    CCopyTableInfo info(shown.project.Get());
    info.m_headers = false;
    info.m_fields = {QStringLiteral("Allowance"), QStringLiteral("Documents")};
    QString text;
    info.CopyTable(text, firstBoxes(5).get(), nullptr);
    const std::vector<QStringList> rows = rowsOf(text);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1][0], QString()) << "money without a money style";
    EXPECT_EQ(rows[1][1], QStringLiteral("Plan:/plans/a.pdf"));
    EXPECT_EQ(rows[2][1], QStringLiteral("/plans/b.pdf")) << "the address alone";
    EXPECT_EQ(rows[3][1], QStringLiteral("/plans/c.pdf")) << "the address is the text";
    const QString mark(QChar(CCopyTableInfo::kCellMark));
    EXPECT_EQ(rows[4][1], mark + QStringLiteral("Adler, \"Anna\" line next") + mark);

    QString csv = text;
    CCopyTableInfo::PrepareExportBuffer(csv, CCopyTableInfo::TARGET_CSV);
    EXPECT_TRUE(csv.contains(QStringLiteral("\t\"Adler, \"\"Anna\"\" line next\"\r\n")));
    QString clipboard = text;
    CCopyTableInfo::PrepareExportBuffer(clipboard, CCopyTableInfo::TARGET_CLIPBOARD);
    EXPECT_TRUE(clipboard.contains(QStringLiteral("\tAdler, \"Anna\" line next\r\n")));
    EXPECT_FALSE(clipboard.contains(mark));
    QString file = text;
    CCopyTableInfo::PrepareExportBuffer(file, CCopyTableInfo::TARGET_FILE);
    EXPECT_EQ(file, text);

    // A date of 0 gives an empty cell, another date its text.
    XChFieldDef *started = shown.generator->Fields().Fields()[8];
    XVariant someDay;
    someDay.SetDate(45000.0);
    set(1, started, none);
    set(2, started, someDay);
    info.m_fields = {date};
    text.clear();
    info.CopyTable(text, firstBoxes(3).get(), nullptr);
    const std::vector<QStringList> dates = rowsOf(text);
    ASSERT_EQ(dates.size(), 3u);
    EXPECT_EQ(dates[1][0], QString()) << "a row for every box, also one of empty cells";
    EXPECT_FALSE(dates[2][0].isEmpty());
}

TEST_F(CopyTableText, OnlyTheHeaderAndTheFirstRowGiveColumnRecords)
{
    CCopyTableInfo info(shown.project.Get());
    info.m_basedOn = QStringLiteral("Surname");
    info.m_reportingKind = CCopyTableInfo::reportsToRowNumbers;
    info.m_fields = {QStringLiteral("Surname"), QStringLiteral("Start date")};
    std::list<CAdvExportExcelInfo> columns{{5, 5, 5}};
    QString text;
    info.CopyTable(text, firstBoxes(6).get(), &columns);
    const std::list<CAdvExportExcelInfo> expected{
        {0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {0, 3, 1}, // the header
        {-1, 0, 0}, {-1, 1, 0}, {-1, 2, 1}, {-1, 3, 6}, // the first row: numbers, text, date
    };
    EXPECT_EQ(columns, expected);
    EXPECT_EQ(rowsOf(text).size(), 7u);
    QString untouched = QStringLiteral("kept");
    info.CopyTable(untouched, nullptr, &columns);
    EXPECT_EQ(untouched, QStringLiteral("kept"));
    EXPECT_TRUE(columns.empty());
}

TEST_F(CopyTableText, EveryCellIsTheTextOfTheFieldTheBoxShowsOfThatName)
{
    XVariant money;
    money.SetMoney(1234500);
    set(1, allowance, money);
    setText(2, documents, QStringLiteral("Plan"));
    setLink(2, QStringLiteral("/plans/a.pdf"));
    setText(3, reportsTo, QStringLiteral("Board"));
    CCopyTableInfo info(shown.project.Get());
    info.m_headers = false;
    for (CFieldDef *field : shown.generator->Fields().Fields()) {
        XVariant name;
        field->GetDisplayName(name);
        info.m_fields << name.GetText();
    }
    info.m_fields << QStringLiteral("Allowance") << QStringLiteral("Documents")
                  << QStringLiteral("ReportsTo") << QStringLiteral("No such field");
    // The boxes, and the root box above them, which is no record box and has no fields.
    auto list = std::make_unique<CXPositionList>();
    list->AddItemRef(COrgGenerator::RootOf(shown.generator->Charts().front()));
    for (CPosition *box : shown.generator->Boxes())
        list->AddItemRef(box);
    QString text;
    std::list<CAdvExportExcelInfo> columns;
    info.CopyTable(text, list.get(), &columns);
    const std::vector<QStringList> rows = rowsOf(text);
    ASSERT_EQ(rows.size(), std::size_t(list->GetCount()));
    const QString mark(QChar(CCopyTableInfo::kCellMark));
    std::size_t row = 0;
    int filled = 0;
    for (XChPosition *box : *list) {
        ASSERT_EQ(rows[row].size(), info.m_fields.size()) << row;
        for (qsizetype column = 0; column < info.m_fields.size(); ++column) {
            XChField *field = nullptr;
            QString expected;
            int kind = 0;
            if (CComparer::GetFieldByName(&field, box, info.m_fields[column])) {
                expected = CCopyTableInfo::FieldCellText(field);
                kind = field->GetType();
                field->Release();
            }
            QString cell = rows[row][column];
            if (cell.startsWith(mark) && cell.endsWith(mark) && cell.size() >= 2)
                cell = cell.mid(1, cell.size() - 2);
            EXPECT_EQ(cell.toStdString(), expected.toStdString())
                << "box " << row << ", " << info.m_fields[column].toStdString();
            filled += cell.isEmpty() ? 0 : 1;
            if (row == 0) {
                const auto record =
                    std::find_if(columns.begin(), columns.end(), [&](const CAdvExportExcelInfo &c) {
                        return c.row == -1 && c.column == column;
                    });
                ASSERT_NE(record, columns.end());
                EXPECT_EQ(record->kind, kind) << info.m_fields[column].toStdString();
            }
        }
        ++row;
    }
    EXPECT_GT(filled, 12 * 10);
}

} // namespace kvx::test::CopyTableTextTest
