// CZTBoxLayoutInfo through a step that wrote values only: the elements of a box's content are
// made from its prepared layout, the position's field objects and the looks of their items,
// none of which a value changes while the prepared layout is the design's own (nothing hidden
// as zero, no item condition, no conditional format). Such elements are kept and measured
// again; the box's emptiness, which its texts decide, is read again.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Elements/ZTElement.h"

#include <algorithm>

namespace kvx {

namespace {

/// Whether `field` shows the field object the position holds now for its definition: the
/// position's own format, or a stand-in of the design's look where it holds none.
bool keepShowsFieldOf(CPosition &position, const CZTField &field)
{
    XChField *shown = field.GetXField();
    if (!shown || field.GetID() < 0)
        return false;
    XPtr<XObj> stored;
    if (position.FindChild(ciFieldFmt, int(field.GetID()), &stored) && stored)
        return CachedCast<XChField>(stored.Get()) == shown;
    const CFieldFmt *format = CFieldFmt::Of(shown);
    return format && format->IsStandIn() &&
           format->GetHolder() == static_cast<CDataUnknown *>(&position);
}

} // namespace

bool CZTBoxLayoutInfo::ElementsHoldAfterValues(const kvxl6::ILSBoxLayout *layout)
{
    auto *position = m_box ? ExactCast<CPosition>(m_box->GetRecord()) : nullptr;
    if (!position || !layout || m_layout.Get() != layout || !m_initialized || m_editItem ||
        m_isPeerColWidth || !m_peerColWidths.empty() || IsSubBoxLayoutInfo())
        return false;
    for (CZTBoxElement *element : m_elements) {
        // Labels, pictures and fields alone (a sub-box lays out a layout of its own).
        const int type = element ? element->GetType() : 0;
        if ((type != zteLabel && type != zteBoxPicture && type != zteField) ||
            element->GetEditMode())
            return false;
        if (type == zteField && !keepShowsFieldOf(*position, *static_cast<CZTField *>(element)))
            return false;
    }
    return true;
}

void CZTBoxLayoutInfo::noteKeptValues()
{
    std::fill(std::begin(m_zoneEdges), std::end(m_zoneEdges), 0.0);
    m_needWordWrap = false;
    if (!m_box || !m_layout)
        return;
    // As the making finds it: empty unless a field of a model field holds a text.
    auto *position = ExactCast<CPosition>(m_box->GetRecord());
    bool empty = true;
    for (CZTBoxElement *element : m_elements) {
        auto *field = CachedCast<CZTField>(element);
        if (!empty || !field || !field->GetXField() || !position)
            continue;
        XVariant value;
        empty = !(position->ReadOwnValue(int(field->GetID()), value) && !value.IsEmpty() &&
                  !value.GetText().isEmpty());
    }
    m_box->SetEmpty(empty);
}

} // namespace kvx
