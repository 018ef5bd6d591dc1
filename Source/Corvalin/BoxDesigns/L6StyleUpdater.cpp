// The designs' updater of position styles (kind 51) built on the version 6 layouts: a field
// definition that comes is placed into copies of the layouts, one that goes, and a profile or
// criteria that goes, is taken out of them.

#include "Corvalin/BoxDesigns/ConditionalStyleUpdate.h"
#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"

namespace kvx {

namespace {

class CL6StyleUpdater final : public IConditionalStyleUpdater
{
public:
    int Update(XProperty &style, CDataUnknown *object, bool deleted, int *fieldId) override
    {
        if (fieldId)
            *fieldId = -1;
        auto *value = l6records::StyleOf<CL6PosStyle>(&style);
        if (!value || !object)
            return 0;
        int placed = -1;
        int placedInSubBox = -1;
        const int changed = UpdatePositionLayouts(*value, static_cast<XObject *>(object), !deleted,
                                                  &placed, &placedInSubBox);
        if (fieldId && object->GetClassId() == ciFieldDef && (placed != -1 || placedInSubBox != -1))
            *fieldId = object->GetId();
        return changed;
    }

    int MapFieldId(const XProperty &style, int fieldId) override
    {
        auto *value = l6records::StyleOf<CL6PosStyle>(const_cast<XProperty *>(&style));
        auto *root = value ? ExactCast<CL6Root>(value->m_boxLayout.Get()) : nullptr;
        XPtr<kvxl6::ILSItem> item;
        if (!root || !root->GetItemByKey(fieldId, &item) || !item)
            return -1;
        auto *own = ExactCast<CL6Item>(item.Get());
        CL6Cell *cell = own ? own->Cell() : nullptr;
        // A field placed under another takes the look of the field above it.
        return cell ? root->FindFieldAbove(cell->GetId()) : -1;
    }
};

CL6StyleUpdater g_l6StyleUpdater;
const bool g_l6StyleUpdaterInstalled = (InstallConditionalStyleUpdater(&g_l6StyleUpdater), true);

} // namespace

} // namespace kvx
