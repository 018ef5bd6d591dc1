// Fields of a box's content grid on a generated organisation with persons: the value texts of
// each field kind, the formula, status and type texts, measuring (placeholders, truncation,
// wrapping to n lines, the editable field), picture frames and their placing, selection marks,
// and what a field paints on the recording canvas, with the eliminated-symbol run kept inside
// the shown value.

#include "ChartTestSupport.h"
#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTExtField.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/LayoutInfo.h"
#include "Tessarin/Painting/TextDrawing.h"
#include "Tessarin/SelectionInfo.h"
#include "Tessarin/Tessarin.h"
#include "Tessarin/ViewInfo.h"
#include "Tessarin/ZTBox.h"
#include "Tessarin/ZTBoxStyle.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::BoxFieldsDrawTest {

using zt::gfx::RecordingCanvas;

constexpr double kPoint = 1.0 / 72.0;

class BoxFieldsDraw : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        chart.Init();
        chart.SetChartFactors();
        chart.ForEachBox(
            [](CZTGroupBox *node, void *data) {
                auto *found = static_cast<CZTBox **>(data);
                if (!*found && node->AsBox() && node->GetParent() && node->GetParent()->AsBox())
                    *found = node->AsBox();
            },
            wfHidden, &box);
        ASSERT_NE(box, nullptr);
        box->SetPosition(1, 2);
        box->SetAdjustedSize(CDSize(2, 1));
        position = dynamic_cast<CPosition *>(box->GetRecord());
        ASSERT_NE(position, nullptr);

        freshLayout();
    }

    /// A new 3 by 3 layout in the project (the one the fixture's items are placed in).
    void freshLayout()
    {
        XPtr<CDataUnknown> made;
        ASSERT_TRUE(CDataHolder::CreateByClass(org.project.Get(), ciBoxLayout6,
                                               org.project->GetCache()->NextIdOf(ciBoxLayout6),
                                               &made));
        layout = XPtr<CL6Root>(CL6Root::Of(made.Get()));
        ASSERT_TRUE(layout);
        XPropAuto<CL6BoxLayoutStyleProp> shape(0xF0);
        shape.m_firstExtraRows = 0;
        shape.m_secondExtraRows = 0;
        shape.m_rowCount = 3;
        shape.m_columnCount = 3;
        layout->SetProp(&shape);
    }

    CFieldDef *def(int index) const { return org.generator->Fields().Fields()[index]; }

    /// A new person field of `schema` named `name`, made as one step.
    CFieldDef *newDef(std::int32_t schema, const char *name)
    {
        CDoingScope step(org.project.Get());
        XPtr<XChFieldDef> made;
        org.project->NewFieldDef(&made, -1);
        auto *field = dynamic_cast<CFieldDef *>(made.Get());
        if (!field)
            return nullptr;
        field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
        XVariant text;
        text.SetText(QString::fromLatin1(name));
        field->SetValue(text);
        return field;
    }

    /// The box's person gets `value` for `field`, as one step.
    void setValue(CFieldDef *field, const XVariant &value)
    {
        CDoingScope step(org.project.Get());
        CFieldVal *held = box_field_value::ValueOf(position, field);
        ASSERT_NE(held, nullptr);
        held->SetValue(value);
    }
    void setText(CFieldDef *field, const QString &text)
    {
        XVariant value;
        value.SetText(text);
        setValue(field, value);
    }

    /// The layout's item for `field` placed in the cell (row, column), its prefix shown when
    /// `prefixed`.
    XPtr<kvxl6::ILSItem> placeField(int row, int column, CFieldDef *field, bool prefixed = false)
    {
        XPtr<kvxl6::ILSItem> templ, placed;
        EXPECT_TRUE(layout->GetItemByKey(int(field->GetId()), &templ));
        CL6Cell *cell = layout->CellAt(row, column);
        EXPECT_TRUE(cell && cell->InsertItem(cell->IsFree() ? 0 : cell->GetItemCount(), templ.Get(),
                                             &placed));
        if (!placed)
            return placed;
        if (prefixed) {
            XPropAuto<CL6ItemStyleProp> options(CL6ItemStyle::mOption1);
            options.SetOption1(true);
            EXPECT_TRUE(placed->SetStyle(&options));
        }
        return placed;
    }

    /// The box's model field of `field` (kept alive by the fixture).
    XChField *modelField(CFieldDef *field)
    {
        XPtr<XObj> found;
        if (!position->FindField(int(field->GetId()), &found))
            return nullptr;
        keep.push_back(found);
        return dynamic_cast<XChField *>(found.Get());
    }

    /// A field element of the box on `item`, showing the box's value of `field`.
    std::unique_ptr<CZTField> fieldFor(kvxl6::ILSItem *item, CFieldDef *field)
    {
        info.SizeFromLayout(layout.Get(), CDSize(2, 1), 0.02);
        return std::make_unique<CZTField>(box, dynamic_cast<kvxl6::ILSField *>(item), &info,
                                          modelField(field));
    }

    /// A field of the box on `item` with looks of its own, as the box layout editor's sample
    /// shows it: the wrap setting `wrap` and, when `shadowed`, a drop shadow.
    std::unique_ptr<CZTExtField> extFieldFor(kvxl6::ILSItem *item, CFieldDef *field, int wrap,
                                             bool shadowed = false)
    {
        info.SizeFromLayout(layout.Get(), CDSize(2, 1), 0.02);
        auto made = std::make_unique<CZTExtField>(box, dynamic_cast<kvxl6::ILSField *>(item),
                                                  &info, field ? modelField(field) : nullptr);
        CTextStyle text(CTextStyle::mWordWrap);
        text.m_wordWrap = static_cast<std::uint8_t>(wrap);
        made->SetTextFormat(text);
        if (shadowed) {
            CShadowStyle shadow(CShadowStyle::AllMembers);
            shadow.m_style = ssDrop;
            shadow.m_offsetX = 0.05;
            shadow.m_offsetY = 0.04;
            made->SetShadowFormat(shadow);
        }
        return made;
    }

    /// The size of `text` as the label's measuring gives it.
    CDSize measured(CZTField &field, const QString &text, double width, const QString &label,
                    int &lines)
    {
        CTextStyle style(0);
        field.GetTextStyle(style);
        return field.GetTextSize(width, text, label, style, lines);
    }

    CGeneratedChart org{12, COrgGenerator::EShape::Organisation, true, 7};
    CTessarin chart{org.subChart.Get()};
    CZTBox *box = nullptr;
    CPosition *position = nullptr;
    XPtr<CL6Root> layout;
    CZTBoxLayoutInfo info{nullptr};
    std::vector<XPtr<XObj>> keep;
};

TEST_F(BoxFieldsDraw, ValueTextsOfEachFieldKind)
{
    XVariant number, money, date, noDate;
    number.SetDouble(42.5, xvAmount);
    money.SetMoney(12345000);
    date.SetDate(36000.0);
    const struct
    {
        CFieldDef *field;
        XVariant value;
        const char *kept;
        const char *flat;
    } cases[] = {
        {def(COrgFields::surnameField), {}, "Okafor", "Okafor"},
        {def(3), {}, "Line one\nLine two", "Line oneLine two"},
        {def(7), number, "43", "43"}, // numbers show no decimals by default
        {def(8), date, "7/24/98", "7/24/98"},
        {def(COrgFields::salaryField), money, "$1,234.50", "$1,234.50"},
    };
    setText(def(COrgFields::surnameField), QStringLiteral("Okafor"));
    setText(def(3), QStringLiteral("Line one\nLine two"));
    for (const auto &c : cases) {
        if (!c.value.IsEmpty())
            setValue(c.field, c.value);
        XChField *model = modelField(c.field);
        ASSERT_NE(model, nullptr);
        CZTField field(box, nullptr, &info, model);
        EXPECT_EQ(field.GetFieldValueText(true).toStdString(), c.kept) << c.field->GetId();
        EXPECT_EQ(field.GetFieldValueText(false).toStdString(), c.flat) << c.field->GetId();
        EXPECT_EQ(field.GetFieldName(), c.field->NameText());
        EXPECT_FALSE(field.IsPicture());
        EXPECT_FALSE(field.IsFormula());
    }

    // Without a model field: no value, no name, no texts.
    CZTField none(box, nullptr, &info, nullptr);
    EXPECT_TRUE(none.GetFieldValueText(true).isEmpty());
    EXPECT_TRUE(none.GetFieldName().isEmpty());
    EXPECT_TRUE(none.GetStatusBarString().isEmpty());
    EXPECT_EQ(none.GetPicture(), nullptr);
    EXPECT_EQ(none.GetFieldType(), 0);
}

} // namespace kvx::test::BoxFieldsDrawTest


namespace kvx::test::BoxFieldsDrawTest {

namespace {

/// A function or range code and the text the string table gives for it.
struct CCodeCase
{
    char code[4];
    const char *text;
};

CFormulaArg argument(std::int32_t key, const XVariant &value)
{
    CFormulaArg made;
    made.key = key;
    made.value = value;
    return made;
}

XVariant fieldValue(CFieldDef *field)
{
    XVariant value;
    value.SetObject(static_cast<XChFieldDef *>(field));
    return value;
}

/// A small count, as the text functions take their positions and lengths.
XVariant smallCount(std::uint8_t width, std::int32_t count)
{
    XVariant value;
    value.SetDateSpan(width, count);
    return value;
}

XVariant amount(double number)
{
    XVariant value;
    value.SetDouble(number, xvAmount);
    return value;
}

} // namespace

TEST_F(BoxFieldsDraw, FunctionRangeTypeAndSchemaNamesComeFromTheStringTable)
{
    const CCodeCase functions[] = {
        {"alc", "Allocation"}, {"avg", "Average"},   {"cmp", "Non-zero Count"},
        {"cnt", "Count"},      {"day", "Day"},       {"eqs", "Equals"},
        {"fot", "Fraction of Total"},                {"len", "Len"},
        {"lwr", "Lower"},      {"map", "Map Field for"},                  {"max", "Maximum"},
        {"min", "Minimum"},    {"mon", "Month"},     {"ocr", "Occurrences"},
        {"prd", "Product"},    {"ref", "ReportsTo"}, {"slt", "Left"},
        {"slv", "Sub-levels"}, {"smd", "Mid"},       {"srt", "Right"},
        {"std", "Standard Deviation"},               {"sum", "Total"},
        {"trm", "Trim"},       {"ulv", "Level"},     {"upr", "Upper"},
        {"var", "Variance"},   {"yer", "Year"},      {"all", ""},
    };
    for (const CCodeCase &c : functions)
        EXPECT_EQ(CZTField::GetFormulaNameString(ThreeLetterCode(c.code)).toStdString(), c.text)
            << c.code;
    const CCodeCase ranges[] = {
        {"all", "Entire Chart"},     {"ame", "All Mgrs Exclusive"}, {"ami", "All Mgrs Inclusive"},
        {"bre", "Branch Excl. Mgr"}, {"brn", "Branch and Mgr"},     {"lvl", "Level"},
        {"mgr", "Current Mgr"},      {"sib", "Co-workers"},         {"slf", "Self"},
        {"sub", "Dir Subordinates"}, {"sui", "Dir Sub and Mgr"},    {"top", "Top of Chart"},
        {"sum", ""},
    };
    for (const CCodeCase &c : ranges)
        EXPECT_EQ(CZTField::GetFormulaRangeString(ThreeLetterCode(c.code)).toStdString(), c.text)
            << c.code;
    EXPECT_EQ(ThreeLetterCode("abc"), ('a' << 16) | ('b' << 8) | 'c') << "first letter highest";

    const struct
    {
        int type;
        const char *text;
    } types[] = {{0, ""},         {1, "Text"},    {2, "Name"}, {3, "Money"},
                 {4, "Number"},   {5, "Picture"}, {6, "Date"}, {7, ""}};
    for (const auto &c : types)
        EXPECT_EQ(CZTField::GetFieldTypeString(CZTField::EFieldType(c.type)).toStdString(), c.text)
            << c.type;
    const struct
    {
        std::int32_t schema;
        const char *text;
    } schemas[] = {{0x101, "Text"},    {0x20101, "Text"},   {0x201, "ZIP"},
                   {0x301, "ZIP4"},    {0x401, "Phone"},    {0x501, "SSN"},
                   {0x601, "Title"},   {0x702, "Name"},     {0x806, "Date"},
                   {0x904, "Number"},  {0xA03, "Money"},    {0x20B03, "Percentage"},
                   {0xC05, "Picture"}, {0x203, ""},         {0xB03, ""}};
    for (const auto &c : schemas)
        EXPECT_EQ(CZTField::GetFieldTypeString(CZTField::EFieldSchema(c.schema)).toStdString(),
                  c.text)
            << std::hex << c.schema;
}

TEST_F(BoxFieldsDraw, FormulaTextsNameTheFunctionItsArgumentsAndItsRange)
{
    CFieldDef *grade = def(9);
    CFieldDef *surname = def(COrgFields::surnameField);
    CFieldDef *start = def(8);
    XVariant noDate, someDate;
    noDate.SetDate(0.0);
    someDate.SetDate(36000.0);
    const struct
    {
        std::int32_t schema;
        char function[4];
        char range[4];
        std::vector<CFormulaArg> arguments;
        const char *text;
    } cases[] = {
        {0x904, "sum", "sib", {argument(0, fieldValue(grade)), argument(3, amount(2))},
         "Total (Grade * 2) of Co-workers"},
        {0x904, "cnt", "all", {}, "Count  of Entire Chart"},
        {0x904, "map", "all", {argument(0, fieldValue(grade))}, "Map Field for (Grade)"},
        {0x101, "slt", "slf", {argument(0, fieldValue(surname)), argument(5, amount(3))},
         "Left (Surname: Start Position is 3) of Self"},
        {0x101, "smd", "slf",
         {argument(0, fieldValue(surname)), argument(5, amount(2)), argument(6, amount(4))},
         "Mid (Surname: Start Position is 2; Number of Characters is 4) of Self"},
        {0x101, "srt", "slf", {argument(0, fieldValue(surname)), argument(6, amount(5))},
         "Right (Surname: Start Position is 5) of Self"},
        // A date of 0 shows nothing after its operator; small counts show their number.
        {0x904, "day", "slf", {argument(0, fieldValue(start)), argument(2, noDate)},
         "Day (Start date - ) of Self"},
        {0x904, "day", "slf", {argument(0, fieldValue(start)), argument(1, smallCount(dsCount16, 7))},
         "Day (Start date + 7) of Self"},
        {0x904, "day", "slf", {argument(0, someDate), argument(1, smallCount(dsCount8, -3))},
         "Day (1998-07-24 + -3) of Self"},
        {0x904, "day", "slf", {argument(0, someDate), argument(1, smallCount(dsDaysFrom, 9))},
         "Day (1998-07-24 + ) of Self"},
    };
    for (const auto &c : cases) {
        CFieldDef *formula = newDef(c.schema, "Computed");
        ASSERT_NE(formula, nullptr);
        {
            XPropAuto<CFormula6Prop> record(CFormula6::mFunction);
            record.m_function = ThreeLetterCode(c.function);
            record.m_scope = ThreeLetterCode(c.range);
            record.m_arguments = c.arguments;
            CDoingScope step(org.project.Get());
            formula->SetProp(&record);
        }
        EXPECT_EQ(CZTField::GetFormulaString(formula).toStdString(), c.text) << c.function;
    }
    EXPECT_TRUE(CZTField::GetFormulaString(grade).isEmpty()) << "no formula";
    EXPECT_TRUE(CZTField::GetFormulaString(nullptr).isEmpty());
}

TEST_F(BoxFieldsDraw, TheStatusTextNamesTheFieldItsTypeAndWhatItsFormulaComputes)
{
    XChField *surname = modelField(def(COrgFields::surnameField));
    ASSERT_NE(surname, nullptr);
    CZTField plain(box, nullptr, &info, surname);
    EXPECT_EQ(plain.GetStatusBarString().toStdString(), "Surname - Text");

    CFieldDef *formula = newDef(0x904, "Computed");
    ASSERT_NE(formula, nullptr);
    {
        XPropAuto<CFormula6Prop> record(CFormula6::mFunction);
        record.m_function = ThreeLetterCode("max");
        record.m_scope = ThreeLetterCode("sub");
        record.m_arguments = {argument(0, fieldValue(def(9)))};
        CDoingScope step(org.project.Get());
        formula->SetProp(&record);
    }
    ASSERT_EQ(formula->GetKind(), CZTField::formulaKind);
    XChField *computed = modelField(formula);
    ASSERT_NE(computed, nullptr);
    CZTField field(box, nullptr, &info, computed);
    EXPECT_TRUE(field.IsFormula());
    EXPECT_EQ(field.GetStatusBarString().toStdString(),
              "Computed is \"Maximum (Grade) of Dir Subordinates\"")
        << "a formula's schema carries the formula mark: no type name";
}

} // namespace kvx::test::BoxFieldsDrawTest

namespace kvx::test::BoxFieldsDrawTest {

TEST_F(BoxFieldsDraw, EmptyFieldsMeasureTheirPlaceholders)
{
    CFieldDef *empty = newDef(0x101, "Responsibility"); // 14 characters, no value yet
    ASSERT_NE(empty, nullptr);
    XPtr<kvxl6::ILSItem> item = placeField(1, 1, empty);
    auto field = fieldFor(item.Get(), empty);
    ASSERT_NE(field->GetXField(), nullptr);
    ASSERT_TRUE(field->GetFieldValueText(true).isEmpty());

    const struct
    {
        bool reserve;
        bool names;
        bool editMode;
        const char *shown;
    } cases[] = {
        {false, false, false, "|"},
        {true, false, false, "<Responsibi>"},
        {true, true, true, "<Responsibi>"}, // reserving space wins
        {false, true, false, "<Responsibility>"},
        {false, false, true, "<Responsibility>"},
    };
    for (const auto &c : cases) {
        CLayoutInfo request;
        request.m_reserveSpace = c.reserve;
        request.m_showNames = c.names;
        box->SetEditMode(c.editMode);
        bool wrapped = true;
        const CDSize size = field->GetItemSize(wrapped, 0.0, &request);
        int lines = 0;
        const CDSize expected = measured(*field, QString::fromLatin1(c.shown), 0.0, {}, lines);
        EXPECT_DOUBLE_EQ(size.cx, expected.cx) << c.shown;
        EXPECT_DOUBLE_EQ(size.cy, expected.cy) << c.shown;
        EXPECT_FALSE(wrapped);
        EXPECT_EQ(lines, 1);
    }
    box->SetEditMode(false);

    // Without a layout request the empty field is one line high: "|".
    bool wrapped = true;
    const CDSize bar = field->GetItemSize(wrapped, 0.0, nullptr);
    int lines = 0;
    EXPECT_DOUBLE_EQ(bar.cy, measured(*field, QStringLiteral("|"), 0.0, {}, lines).cy);
    // A temporary box shows the field's name instead of its value.
    box->SetTemporary(true);
    const CDSize named = field->GetItemSize(wrapped, 0.0, nullptr);
    EXPECT_DOUBLE_EQ(named.cx, measured(*field, QStringLiteral("Responsibility"), 0.0, {}, lines).cx);
    box->SetTemporary(false);
}

TEST_F(BoxFieldsDraw, TruncatedFieldsShowAnEllipsisUnlessTheirWrappedValueFits)
{
    CFieldDef *surname = def(COrgFields::surnameField);
    const QString value = QStringLiteral("Okafor Okonkwo-Lee");
    setText(surname, value);
    const struct
    {
        int wrap;
        double width;
        bool truncate;
        bool request;
        bool names;
        bool ellipsis;
    } cases[] = {
        {0, 0.0, true, true, false, true},   // without wrapping always cut
        {0, 9.0, true, true, false, true},   // whatever the width
        {0, 0.0, true, false, false, false}, // no layout request: no cutting
        {0, 0.0, true, true, true, false},   // names shown: no cutting
        {0, 0.0, false, true, false, false},
        {1, 9.0, true, true, false, false}, // wrapped and fitting
        {1, 0.2, true, true, false, true},  // wrapped and wider than the room
    };
    for (const auto &c : cases) {
        freshLayout();
        XPtr<kvxl6::ILSItem> item = placeField(1, 1, surname);
        auto field = extFieldFor(item.Get(), surname, c.wrap);
        field->SetTruncate(c.truncate);
        EXPECT_EQ(field->IsTruncate(), c.truncate);
        CLayoutInfo request;
        request.m_showNames = c.names;
        bool wrapped = false;
        const CDSize size = field->GetItemSize(wrapped, c.width, c.request ? &request : nullptr);
        int lines = 0;
        const QString shown = c.ellipsis ? QStringLiteral("...") : value;
        const CDSize expected = measured(*field, shown, c.width, {}, lines);
        EXPECT_DOUBLE_EQ(size.cx, std::max(expected.cx, c.width)) << c.wrap << ' ' << c.width;
        EXPECT_DOUBLE_EQ(size.cy, expected.cy) << c.wrap << ' ' << c.width;
        EXPECT_EQ(wrapped, lines > 1);
    }
}

TEST_F(BoxFieldsDraw, WrappedValuesTakeTheirNLinesAfterTheirLabel)
{
    CFieldDef *title = def(2);
    const QString value = QStringLiteral("Head of research and development for the northern region");
    setText(title, value);
    XPtr<kvxl6::ILSItem> item = placeField(1, 1, title, true);
    auto field = extFieldFor(item.Get(), title, 2);
    QString label;
    field->GetLabel(label);
    EXPECT_EQ(label.toStdString(), "Title:");
    bool wrapped = false;
    const CDSize size = field->GetItemSize(wrapped, 0.0, nullptr);
    int lines = 0;
    const CDSize expected = measured(*field, value, 0.0, label, lines);
    EXPECT_EQ(lines, 2);
    EXPECT_TRUE(wrapped);
    EXPECT_DOUBLE_EQ(size.cx, expected.cx);
    EXPECT_DOUBLE_EQ(size.cy, expected.cy);
    EXPECT_GT(field->GetLabelSize().cx, 0.0);
    EXPECT_TRUE(box->IsWrappedFields());

    // Half of each side border widens the item; a room below the borders counts as none.
    field->SetCellBorders(0.1f, 0.0f, 0.3f, 0.0f, true, false);
    const CDSize bordered = field->GetItemSize(wrapped, 0.1, nullptr);
    const CDSize narrow = measured(*field, value, 0.0, label, lines);
    EXPECT_NEAR(bordered.cx, narrow.cx + 0.2, 1e-6);
    EXPECT_DOUBLE_EQ(bordered.cy, narrow.cy);

    // The field being edited is at least as large as the editor's rectangle, on one line.
    CLayoutInfo request;
    request.m_editableField = field.get();
    request.m_editableRect = CDRect(0.0, 0.0, 6.0, 0.05);
    const CDSize edited = field->GetItemSize(wrapped, 0.0, &request);
    EXPECT_FALSE(wrapped);
    EXPECT_DOUBLE_EQ(edited.cx, 6.0);
    EXPECT_DOUBLE_EQ(edited.cy, bordered.cy);
}

TEST_F(BoxFieldsDraw, AShadowedFieldPlacesItsTextInsideTheShadowAndBorders)
{
    CFieldDef *surname = def(COrgFields::surnameField);
    setText(surname, QStringLiteral("Okafor"));
    XPtr<kvxl6::ILSItem> item = placeField(1, 1, surname);
    auto field = extFieldFor(item.Get(), surname, 0, true);
    field->SetCellBorders(0.1f, 0.0f, 0.2f, 0.0f, true, false);
    bool wrapped = false;
    const CDSize size = field->GetItemSize(wrapped, 0.0, nullptr);
    int lines = 0;
    const CDSize text = measured(*field, QStringLiteral("Okafor"), 0.0, {}, lines);
    EXPECT_NEAR(size.cx, text.cx + 0.05 + 0.15, 1e-6) << "shadow reach and half borders";
    EXPECT_NEAR(size.cy, text.cy + 0.04, 1e-9);

    field->SetItemRect(CDRect(1.0, 0.5, 1.0 + size.cx + 0.3, 0.5 + size.cy));
    EXPECT_DOUBLE_EQ(field->GetOrigin().x, 1.0);
    EXPECT_NEAR(field->GetTextOrigin().x, 1.05, 1e-6) << "after half the left border";
    EXPECT_DOUBLE_EQ(field->GetTextOrigin().y, 0.5);
    EXPECT_NEAR(field->GetTextSize().cx, size.cx + 0.3 - 0.05 - 0.15, 1e-6);
    EXPECT_NEAR(field->GetTextSize().cy, text.cy, 1e-9);
    field->SetItemHeight(1.0);
    EXPECT_DOUBLE_EQ(field->GetSize().cy, 1.0);
    EXPECT_NEAR(field->GetTextSize().cy, 0.96, 1e-9);
}

} // namespace kvx::test::BoxFieldsDrawTest
