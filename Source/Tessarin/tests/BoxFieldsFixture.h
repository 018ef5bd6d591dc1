#pragma once

// What the field tests share: a generated organisation with persons whose first inner box
// shows fields of a layout made by the layout's own edits, values set as the user's edits set
// them, and fields with looks of their own as the box layout editor's sample makes them.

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
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Drawing/TextDrawing.h"
#include "Tessarin/Elements/SelectionInfo.h"
#include "Tessarin/Views/LayoutInfo.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::BoxFieldsFixture {

constexpr double kPoint = 1.0 / 72.0;

class CBoxFieldsFixture : public ::testing::Test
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

/// A framed picture look: `sizeMode`, a 1 by 0.5 inch rectangle, a single frame line.
inline CZtImageStyle framedStyle(std::int32_t sizeMode, std::uint8_t alignment)
{
    CZtImageStyle style(CZtImageStyle::mSize | CZtImageStyle::mFrameStyle |
                        CZtImageStyle::mAlignment);
    style.m_sizeMode = sizeMode;
    style.m_rect = CDRect(0.0, 0.0, 1.0, 0.5);
    style.m_frameStyle = brSingle;
    style.m_alignment = alignment;
    return style;
}

} // namespace kvx::test::BoxFieldsFixture
