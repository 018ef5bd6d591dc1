#include "Corvalin/Annotations/RepSortItem.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Annotations/RepItemSupport.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

class CRepSortItem::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(ciRepSortItem, sizeof(CRepSortItem), "CRepSortItem")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new CRepSortItem(holder, id), out);
    }
};

namespace {
CRepSortItem::Creator g_repSortItemCreator;
}

CRepSortItem::CRepSortItem(CDataUnknown *holder, int id)
    : CDataHolded(holder, id)
{}

CRepSortItem::~CRepSortItem() = default;

int CRepSortItem::GetClassId()
{
    return ciRepSortItem;
}

bool CRepSortItem::IsDescending()
{
    XVariant value;
    GetValue(value);
    return value.GetKind() == xvBool && value.GetBool();
}

bool CRepSortItem::GetValue(XVariant &out)
{
    out.SetBool(m_descending != 0);
    return true;
}

void CRepSortItem::SetValue(const XVariant &value)
{
    bool descending = false;
    switch (value.GetKind()) {
    case xvInt:
        descending = value.GetInt() != 0;
        break;
    case xvBool:
        descending = value.GetBool();
        break;
    case xvEmpty:
        break;
    default:
        ReportStatus(wrongValueError);
        break;
    }
    const std::uint8_t flag = descending ? 1 : 0;
    SetFieldValue(tagDescending, &flag, 1);
}

void CRepSortItem::GetDisplayName(XVariant &out)
{
    out.SetText(QStringLiteral("--RepSortItem--"));
}

int CRepSortItem::ExchAttr(int tag, const void *data, int count)
{
    if (tag != tagDescending) {
        if (CDataHolded::ExchAttr(tag, data, count) != 0)
            repitem::ReportChange(this, 4);
        return 0;
    }
    const std::uint8_t flag = data ? *static_cast<const std::uint8_t *>(data) : 0;
    if (flag == m_descending)
        return 0;
    if (CDataFactory *factory = annot::RecordingFactory(this))
        factory->RecordChange(this, tagDescending, &m_descending, &flag, 1, 1);
    m_descending = flag;
    repitem::ReportChange(this, 4);
    return 0;
}

bool CRepSortItem::Attach()
{
    if (!annot::InUndoRedo(this))
        m_descending = 0;
    return CDataHolded::Attach();
}

void CRepSortItem::Detach()
{
    repitem::MoveToEndOfReport(this, ciRepSortItem);
    CDataHolded::Detach();
}

void CRepSortItem::WriteHeader(XAction &action)
{
    repitem::AnnounceFieldDef(this, action);
    CDataHolded::WriteHeader(action);
}

void CRepSortItem::WriteOwnFields(XAction &action)
{
    action.OnField(tagDescending, &m_descending, 1);
    CDataHolded::WriteOwnFields(action);
}

} // namespace kvx
