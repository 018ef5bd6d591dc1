#include "Corvalin/BoxDesigns/EasyDesign.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/BoxDesigns/ConditionalStyleUpdate.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Styles/PropCreate.h"

namespace kvx {

namespace easy_design_impl {

const TClassCreator<CEasyDesign> g_easyDesignCreator(ciEasyDesign, "CEasyDesign");

// Easy designs are held by the project; they hear of what their position styles may refer to.
const int g_easyDesignNoticeClasses[] = {ciEasyDesign};
const NoticePath g_easyDesignNoticePath{1, g_easyDesignNoticeClasses};
const bool g_easyDesignNoticesRegistered =
    (CDataFactory::RegisterDeletionNotice(ciFieldDef, &g_easyDesignNoticePath),
     CDataFactory::RegisterDeletionNotice(ciProfile, &g_easyDesignNoticePath),
     CDataFactory::RegisterDeletionNotice(ciRefGroup, &g_easyDesignNoticePath), true);

constexpr int tagReferenceChanged = -52;

bool isReferenceClass(int classId)
{
    return classId == ciCriteria || classId == ciFieldDef || classId == ciProfile;
}

} // namespace easy_design_impl

CEasyDesign::CEasyDesign(CDataUnknown *holder, int id)
    : CDesignItem(holder, id)
{}

CEasyDesign::~CEasyDesign() = default;

int CEasyDesign::GetClassId()
{
    return ciEasyDesign;
}

int CEasyDesign::GetDesignId()
{
    return GetId();
}

std::int64_t CEasyDesign::GetKey64()
{
    return annot::KeyOf(ciEasyDesign, GetId());
}

void CEasyDesign::OnObjectDeleted(XDataUnknown *subject)
{
    CDataUnknown *object = subject ? subject->AsDataUnknown() : nullptr;
    if (object && easy_design_impl::isReferenceClass(object->GetClassId()))
        SetFieldValue(easy_design_impl::tagReferenceChanged, object, 1);
}

int CEasyDesign::ExchAttr(int tag, const void *data, int count)
{
    // Every stored record is the item's own; the item checks each record's size itself.
    if (tag != easy_design_impl::tagReferenceChanged)
        return CDesignItem::ExchAttr(tag, data, count);
    // No stored record: the data is the object that changed.
    auto *object = static_cast<CDataUnknown *>(const_cast<void *>(data));
    if (object && HeldKind() == xpL6PosStyle &&
        easy_design_impl::isReferenceClass(object->GetClassId()))
        followReferenceChange(object, count == 1);
    return 0;
}

void CEasyDesign::followReferenceChange(CDataUnknown *object, bool deleted)
{
    IConditionalStyleUpdater *updater = ConditionalStyleUpdater();
    XPtr<XProperty> style;
    if (!updater || !XCreateProp(&style, xpL6PosStyle) || !GetProp(style.Get(), false))
        return;
    int fieldId = -1;
    const int changed = updater->Update(*style, object, deleted, &fieldId);
    if (changed != 0) {
        style->SetMembers(changed);
        SetProp(style.Get());
    }
}

} // namespace kvx
