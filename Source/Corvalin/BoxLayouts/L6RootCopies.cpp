// Copies of version 6 layouts: plain copies, the copy built around a sub-box, the grid copied
// into a layout of another project, and the update of a position's layouts when a field
// definition, profile or criteria comes or goes.

#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/BoxLayouts/L6Services.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Smorvale/Expression/ExprResolvers.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

namespace kvx {

namespace {

constexpr std::int32_t l6CopyHeadingOption = 0x20;

// A new root of the project of `like`, not attached: parentless, so in edit mode.
XPtr<CL6Root> l6CopyNewRoot(CDataUnknown &like)
{
    CDataHolder *factory = like.GetFactory();
    if (!factory)
        return {};
    XPtr<CDataUnknown> made;
    if (!CDataHolder::CreateByClass(factory->GetRoot(), ciBoxLayout6,
                                    std::max(factory->NextId(ciBoxLayout6), 1), &made) ||
        !made)
        return {};
    return XPtr<CL6Root>(CL6Root::Of(made.Get()));
}

bool l6CopyDeliver(const XPtr<CL6Root> &made, kvxl6::ILSBoxLayout **out)
{
    if (!made)
        return false;
    if (out) {
        made->AddRef();
        *out = made.Get();
    }
    return true;
}

// Maps field ids through an assigner; a field definition to the target project's of that id.
class CL6AssignerMapper final : public kvxl6::IL6KeyMapper
{
public:
    CL6AssignerMapper(IXFieldAssigner *assigner, XProject *target)
        : m_assigner(assigner)
        , m_target(target)
    {}
    int MapKey(int key) override
    {
        if (key < 0 || !m_assigner)
            return key;
        const long mapped = m_assigner->GetAssoc(key);
        return mapped < 0 || mapped > INT32_MAX ? -1 : static_cast<int>(mapped);
    }
    XObj *MapFieldDef(XObj *fieldDef) override
    {
        XChFieldDef *def = fieldDef ? fieldDef->AsFieldDef() : nullptr;
        if (!def || !m_target)
            return nullptr;
        const int id = MapKey(static_cast<int>(def->GetId()));
        XChFieldDef *found = nullptr;
        if (id < 0 || !m_target->GetFieldDef(id, &found) || !found)
            return nullptr;
        m_kept.emplace_back(static_cast<XObj *>(found));
        found->Release();
        return found;
    }

private:
    IXFieldAssigner *m_assigner;
    XProject *m_target;
    std::vector<XPtr<XObj>> m_kept;
};

int l6CopySchemaIndex(XObj *def)
{
    CFieldDef *field = CFieldDef::Of(def);
    return field ? (field->Schema() >> 8) & 0xFF : -1;
}

} // namespace

bool CL6Root::CloneSimple(kvxl6::ILSBoxLayout **out)
{
    if (out)
        *out = nullptr;
    XPtr<CL6Root> made = l6CopyNewRoot(*this);
    if (!made || !made->Assign(static_cast<XObject *>(this)))
        return false;
    return l6CopyDeliver(made, out);
}

bool CL6Root::Clone(kvxl6::ILSBoxLayout **out)
{
    if (out)
        *out = nullptr;
    if (!IsNested() && GetL6Type() == kvxl6::l6WithSubBox)
        return false;
    return CloneSimple(out);
}

bool CL6Root::MakeSubBoxCopy(kvxl6::ILSBoxLayout **out, bool keepOuter)
{
    if (out)
        *out = nullptr;
    if (IsNested())
        return false;
    if (GetL6Type() == kvxl6::l6WithSubBox)
        return CloneSimple(out);
    XPtr<CL6Root> made = l6CopyNewRoot(*this);
    if (!made)
        return false;
    XPtr<kvxl6::ILSItem> template_;
    if (!made->GetItemByKey(subBoxKey, &template_) || !template_)
        return false;
    const auto shape = [](CL6Root &root, int above, int below, int rows, int columns) {
        XPropAuto<CL6BoxLayoutStyleProp> style(
            CL6BoxLayoutStyle::mFirstExtraRows | CL6BoxLayoutStyle::mSecondExtraRows |
            CL6BoxLayoutStyle::mRowCount | CL6BoxLayoutStyle::mColumnCount);
        style.m_firstExtraRows = above;
        style.m_secondExtraRows = below;
        style.m_rowCount = rows;
        style.m_columnCount = columns;
        root.ApplyLayoutStyle(style);
    };
    if (keepOuter) {
        made->m_margins = m_margins;
        shape(*made, m_aboveRowCount, m_belowRowCount, 1, 1);
        made->m_mrbColumnCount = m_mrbColumnCount;
        for (const auto &[key, cell] : m_cells) {
            if (kvxl6::ColumnOfKey(key) >= 0)
                continue;
            if (CL6Cell *target = made->CellAt(key))
                target->Assign(static_cast<XObject *>(cell.Get()));
        }
        for (const L6Range &range : m_mergedRanges) {
            if (range.left < 0)
                made->m_mergedRanges.push_back(range);
        }
        XPtr<kvxl6::ILSItem> placed;
        CL6Cell *inner = made->CellAt(0, 0);
        if (!inner || !inner->InsertItem(0, template_.Get(), &placed))
            return false;
        auto *subBox = CL6Root::Of(placed.Get());
        if (!subBox)
            return false;
        subBox->m_margins = m_margins;
        shape(*subBox, 0, 0, m_rowCount, m_columnCount);
        for (const auto &[key, cell] : m_cells) {
            if (kvxl6::ColumnOfKey(key) < 0)
                continue;
            if (CL6Cell *target = subBox->CellAt(key))
                target->Assign(static_cast<XObject *>(cell.Get()));
        }
        for (const L6Range &range : m_mergedRanges) {
            if (range.left >= 0)
                subBox->m_mergedRanges.push_back(range);
        }
        subBox->m_columnWidthMode = m_columnWidthMode;
        subBox->m_columnWidths = m_columnWidths;
        subBox->m_mrbColumnCount = m_mrbColumnCount;
        return l6CopyDeliver(made, out);
    }
    // A default layout: the heading field over the sub-box, which shows the name field.
    const std::vector<XPtr<XObj>> defs = l6services::ProjectFieldDefs(*this);
    XObj *heading = nullptr;
    for (const XPtr<XObj> &def : defs) {
        if (def->AsFieldDef()->GetOptionWord() != -1 &&
            (def->AsFieldDef()->GetOptionWord() & l6CopyHeadingOption)) {
            heading = def.Get();
            break;
        }
    }
    for (const XPtr<XObj> &def : defs) {
        if (!heading && l6CopySchemaIndex(def.Get()) == 6)
            heading = def.Get();
    }
    XObj *name = nullptr;
    for (const XPtr<XObj> &def : defs) {
        if (def.Get() != heading && l6CopySchemaIndex(def.Get()) == 7) {
            name = def.Get();
            break;
        }
    }
    for (const XPtr<XObj> &def : defs) {
        if (!name && def.Get() != heading)
            name = def.Get();
    }
    shape(*made, 0, 0, heading ? 2 : 1, 1);
    int subBoxRow = 0;
    if (heading) {
        XPtr<kvxl6::ILSItem> item;
        XPtr<kvxl6::ILSItem> placed;
        CL6Cell *top = made->CellAt(0, 0);
        if (made->GetItemByKey(static_cast<int>(heading->AsFieldDef()->GetId()), &item) && item &&
            top && top->InsertItem(0, item.Get(), &placed) && placed) {
            XPropAuto<CBoxStyleProp> bottom(0x1C);
            bottom.m_borderStyle = 1;
            bottom.m_borderColor = 0;
            bottom.m_borderPattern = 0x12000;
            placed->SetBorder(4, bottom);
        }
        subBoxRow = 1;
    }
    XPtr<kvxl6::ILSItem> placed;
    CL6Cell *below = made->CellAt(subBoxRow, 0);
    if (!below || !below->InsertItem(0, template_.Get(), &placed))
        return false;
    if (auto *subBox = CL6Root::Of(placed.Get()); subBox && name) {
        shape(*subBox, 0, 0, 1, 1);
        XPtr<kvxl6::ILSItem> item;
        XPtr<kvxl6::ILSItem> inner;
        if (CL6Cell *cell = subBox->CellAt(0, 0);
            cell && made->GetItemByKey(static_cast<int>(name->AsFieldDef()->GetId()), &item) &&
            item)
            cell->InsertItem(0, item.Get(), &inner);
    }
    return l6CopyDeliver(made, out);
}

void CL6Root::CopyGridTo(kvxl6::ILSBoxLayout *target, kvxl6::IL6KeyMapper *mapper)
{
    auto *root = CL6Root::Of(target);
    if (!root || root == this)
        return;
    XPropAuto<CL6BoxLayoutStyleProp> style(CL6BoxLayoutStyle::AllMembers);
    ReadLayoutStyle(style);
    style.m_members = CL6BoxLayoutStyle::AllMembers;
    style.m_verticalAlign = CL6BoxLayoutStyle::defaultVerticalAlign;
    root->ApplyLayoutStyle(style);
    for (const auto &[key, cell] : m_cells) {
        if (CL6Cell *theirs = root->CellAt(key))
            theirs->CopyFrom(*cell, mapper);
    }
    root->m_mergedRanges = m_mergedRanges;
    root->m_verticalAlignment = m_verticalAlignment;
}

bool CL6Root::CopyInto(kvxl6::ILSBoxLayout *target, IXFieldAssigner *assigner)
{
    auto *root = CL6Root::Of(target);
    if (!root || root == this || root->IsNested())
        return false;
    // The target is filled as a reader fills it: in edit mode for the time of the copy.
    const bool wasEditable = root->m_editable;
    root->SetPalette(true);
    CL6AssignerMapper mapper(assigner, root->GetProject());
    CopyGridTo(root, &mapper);
    if (!wasEditable)
        root->SetPalette(false);
    return true;
}

int UpdatePositionLayouts(CL6PosStyle &value, XObj *object, bool add, int *key1, int *key2)
{
    if (key1)
        *key1 = -1;
    if (key2)
        *key2 = -1;
    if (!object)
        return 0;
    CDataUnknown *data = object->AsDataUnknown();
    const int classId = data ? data->GetClassId() : 0;
    const auto change = [object, add, classId](kvxl6::ILSBoxLayout &copy, int *key) {
        if (add)
            return copy.PlaceFieldDef(object, key);
        if (classId == ciFieldDef)
            return copy.RemoveFieldDefItems(object, false);
        if (classId == ciProfile)
            return copy.RemoveProfileRefs(object);
        if (classId == ciCriteria)
            return copy.RemoveCriteriaRefs(object);
        return false;
    };
    int changed = 0;
    if ((value.m_members & CL6PosStyle::mBoxLayout) && value.m_boxLayout) {
        XPtr<kvxl6::ILSBoxLayout> copy;
        if (value.m_boxLayout->Clone(&copy) && copy && change(*copy, key1)) {
            value.m_boxLayout = copy;
            changed |= CL6PosStyle::mBoxLayout;
        }
    }
    if ((value.m_members & CL6PosStyle::mSecondBoxLayout) && value.m_secondBoxLayout) {
        XPtr<kvxl6::ILSBoxLayout> copy;
        if (value.m_secondBoxLayout->MakeSubBoxCopy(&copy, false) && copy) {
            XPtr<kvxl6::ILSItem> subBox;
            kvxl6::ILSBoxLayout *where = copy.Get();
            if (add && copy->GetItemByKey(CL6Root::subBoxKey, &subBox) && subBox) {
                if (auto *nested = dynamic_cast<kvxl6::ILSBoxLayout *>(subBox.Get()))
                    where = nested;
            }
            if (change(*where, key2)) {
                value.m_secondBoxLayout = copy;
                changed |= CL6PosStyle::mSecondBoxLayout;
            }
        }
    }
    return changed;
}

} // namespace kvx
