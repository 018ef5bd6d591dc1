#pragma once

// A real organisation and version 6 layouts built for its boxes, for the tests of the layout a
// box is drawn with: editable layouts are shaped and filled item by item, then made into the
// project's read-only layouts as a box holds them.

#include "Corvalin/Annotations/Criteria.h"
#include "Corvalin/BoxLayouts/BoxLayoutCopy.h"
#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/BoxLayouts/LayoutItemWalker.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "FieldTestSupport.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace kvx::test {

/// A condition that holds for the boxes whose record stands at `level`.
inline XPtr<CExpression> RecordLevelCondition(double level)
{
    XVariant constant;
    constant.SetAmount(level);
    expression::IExprNodePtr variable(
        new expression::CExprVarNode(u"ABSLEVEL", expression::rvNumber));
    expression::IExprNodePtr number(new expression::CExprConstNode(constant, false));
    expression::IExprNodePtr equal(
        new expression::CExprBinaryNode(variable.Get(), number.Get(), expression::boEqual));
    return XPtr<CExpression>(new CExpression(equal.Get(), nullptr));
}

/// Its stored form.
inline QByteArray RecordLevelIs(double level)
{
    return RecordLevelCondition(level)->ToBytes();
}

class LayoutPrepBoard : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        ASSERT_TRUE(field_test_support::HoldFormulaRecalculation(Project()));
        generator = std::make_unique<COrgGenerator>(Project(), 30);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        top = generator->Boxes().front();
        for (CPosition *box : generator->Boxes()) {
            if (box->ParentBox() == top && box->GetKind() == CPosition::pkSubordinate) {
                child = box;
                break;
            }
        }
        ASSERT_TRUE(top && child);
    }
    void TearDown() override
    {
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }

    /// A field definition whose values the boxes keep, of `schema`; hidden when zero on ask.
    CFieldDef *BoxField(std::int32_t schema, bool hideZero)
    {
        CFieldDef *field = field_test_support::NewFieldDef(Project(), schema);
        if (!field)
            return nullptr;
        CDoingScope step(&Project());
        const std::int16_t owner = CFieldDef::formulaOwner;
        field->SetFieldValue(CFieldDef::tagOwner, &owner, 0);
        if (hideZero) {
            XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mFlag0080);
            style.m_flags = 0x80;
            field->SetProp(&style);
        }
        return field;
    }
    void SetValue(CPosition *box, CFieldDef *field, const XVariant &value)
    {
        CFieldVal *held = box_field_value::ValueOf(box, field);
        ASSERT_TRUE(held);
        CDoingScope step(&Project());
        held->SetValue(value);
    }
    static XVariant Amount(double value)
    {
        XVariant made;
        made.SetAmount(value);
        return made;
    }
    void SetAllFieldsMode(bool on)
    {
        CDoingScope step(&Project());
        XPropAuto<CProjectStyleProp> style(CProjectStyle::mShowHiddenFields);
        style.m_showHiddenFields = on ? 1 : 0;
        Project().SetProp(&style);
    }
    CCriteria *Criteria(const QByteArray &condition)
    {
        XPtr<XChCriteria> made;
        const int id = Project().NewCriteria(&made, -1);
        auto *criteria = dynamic_cast<CCriteria *>(made.Get());
        EXPECT_TRUE(criteria) << id;
        if (criteria) {
            CDoingScope step(&Project());
            criteria->SetFieldValue(CCriteria::tagExpression, condition.constData(),
                                    static_cast<int>(condition.size()));
        }
        return criteria;
    }

    /// A new editable layout of the project (not attached), of the shape given.
    XPtr<CL6Root> NewRoot(int above, int below, int rows, int columns)
    {
        XPtr<CDataUnknown> made;
        EXPECT_TRUE(CDataHolder::CreateByClass(&Project(), ciBoxLayout6,
                                               std::max(Project().NextId(ciBoxLayout6), 1),
                                               &made));
        XPtr<CL6Root> root(dynamic_cast<CL6Root *>(made.Get()));
        if (!root)
            return root;
        XPropAuto<CL6BoxLayoutStyleProp> style(0xF0);
        style.m_firstExtraRows = above;
        style.m_secondExtraRows = below;
        style.m_rowCount = rows;
        style.m_columnCount = columns;
        root->SetProp(&style);
        return root;
    }
    /// Puts the field item of `field` (null: a new label) at the end of the cell; answers it.
    static kvxl6::ILSItem *Put(CL6Root &root, int row, int column, CFieldDef *field)
    {
        XPtr<kvxl6::ILSItem> entry;
        root.GetItemByKey(field ? static_cast<int>(field->CDataTNamed::GetId()) : -1, &entry);
        CL6Cell *cell = root.CellAt(row, column);
        XPtr<kvxl6::ILSItem> placed;
        if (!entry || !cell || !cell->InsertItem(static_cast<int>(cell->Items().size()),
                                                 entry.Get(), &placed))
            return nullptr;
        return placed.Get();
    }
    /// Makes the item shown only while `criteria`'s condition does not hold for the box.
    static void HideWhen(kvxl6::ILSItem *item, CCriteria *criteria)
    {
        XPropAuto<CL6ItemStyleProp> style(CL6ItemStyle::mCriteria);
        style.m_criteria = XPtr<XObj>(static_cast<XObj *>(static_cast<XChCriteria *>(criteria)));
        item->SetStyle(&style);
    }
    /// The project's read-only copy of `root`, as boxes hold their layouts.
    XPtr<kvxl6::ILSBoxLayout> Stored(CL6Root &root)
    {
        CDoingScope step(&Project());
        return box_layout_copy::NewCopy(Project(), &root, nullptr);
    }
    /// The field items' definitions and the labels (null) of a layout in walk order.
    static std::vector<CDataUnknown *> Shown(kvxl6::ILSBoxLayout *layout)
    {
        std::vector<CDataUnknown *> shown;
        kvxutils::CLayoutItemWalker walker(layout);
        while (kvxl6::ILSItem *item = walker.Next()) {
            auto *own = CL6Item::Of(static_cast<XObj *>(item));
            shown.push_back(own && own->GetType() == 0 ? own->FieldDefObject() : nullptr);
        }
        return shown;
    }
    static unsigned long References(XObj *object)
    {
        object->AddRef();
        return object->Release();
    }

    std::unique_ptr<COrgGenerator> generator;
    CPosition *top = nullptr;
    CPosition *child = nullptr;
};

} // namespace kvx::test
