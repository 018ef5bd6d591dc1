#include "Corvalin/Designs/DesignKindRecords.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/StoredText.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx::design_records {

namespace design_records_impl {

/// A working copy of `values` offering the members of `word` (all of them for keepWord, so
/// that a narrowed design still names its formats by the values it holds).
XPtr<XProperty> offered(const XProperty &values, std::int32_t word)
{
    XProperty *copied = nullptr;
    XPtr<XProperty> copy;
    if (!values.Duplicate(&copied))
        return copy;
    copy.Attach(copied);
    copy->SetMembers(word == keepWord ? copy->GetAllMembers() : word);
    return copy;
}

XPtr<XObj> findFormat(CDesignItem &item, int classId, std::int32_t id)
{
    XPtr<XObj> found;
    if (id >= 0)
        item.FindCachedObject(classId, id, &found);
    return found;
}

CDataUnknown *dataOf(XObj *object)
{
    return object ? object->AsDataUnknown() : nullptr;
}

/// The code units of a text; an empty text gives its terminator, never null.
const void *unitsOf(const QString &text)
{
    return text.isEmpty() ? static_cast<const void *>(u"")
                          : static_cast<const void *>(text.utf16());
}

} // namespace design_records_impl

CDataFactory *factoryOf(CDesignItem &item)
{
    return model_services::FactoryOf(&item);
}

std::int32_t idOf(XObj *object)
{
    CDataUnknown *data = design_records_impl::dataOf(object);
    return data ? data->GetId() : -1;
}

std::int32_t localPictureId(CDesignItem &item, XObj *object)
{
    CDataUnknown *picture = design_records_impl::dataOf(object);
    if (!picture || picture->GetClassId() != fciPictureUrl)
        return -1;
    if (picture->GetFactory() == item.GetFactory())
        return picture->GetId();
    CProjectServices *project = ProjectOf(&item);
    XPtr<CDataUnknown> local =
        project ? project->Factory().GetCached(picture, fciPictureUrl) : nullptr;
    return local ? local->GetId() : -1;
}

std::int32_t internId(CDesignItem &item, const XProperty &values, int classId, std::int32_t word)
{
    CProjectServices *project = ProjectOf(&item);
    XPtr<XProperty> copy = design_records_impl::offered(values, word);
    if (!project || !copy)
        return -1;
    return InternFormatId(project->Factory(), *copy, classId);
}

std::int32_t internBackgroundId(CDesignItem &item, const CBackground &background)
{
    XPtr<CBoxStyleProp> box(new CBoxStyleProp());
    box->m_background = background;
    box->SetMembers(CBoxStyle::mBackground);
    CProjectServices *project = ProjectOf(&item);
    return project ? InternFormatId(project->Factory(), *box, fciBckFmt) : -1;
}

void initRef(CDesignItem &item, int index, int classId, std::int32_t word)
{
    const XProperty *prop = item.HeldProp();
    const std::int32_t id = prop ? internId(item, *prop, classId, word) : -1;
    item.HoldRef(index, design_records_impl::findFormat(item, classId, id).Get());
}

void initRef(CDesignItem &item, int index, const XProperty &values, int classId)
{
    const std::int32_t id = internId(item, values, classId);
    item.HoldRef(index, design_records_impl::findFormat(item, classId, id).Get());
}

void initBackgroundRef(CDesignItem &item, int index, const CBackground &background)
{
    const std::int32_t id = internBackgroundId(item, background);
    item.HoldRef(index, design_records_impl::findFormat(item, fciBckFmt, id).Get());
}

void feedRef(CDesignItem &item, int index, const XProperty &given, int classId, std::int32_t word)
{
    const std::int32_t id = internId(item, given, classId, word);
    feedRecord(item, CDesignItem::refTags[index], &id);
}

void writeRef(CDesignItem &item, XAction &writer, int index)
{
    writeValue(writer, CDesignItem::refTags[index], idOf(item.HeldRef(index)));
}

int readRef(CDesignItem &item, int index, int classId, const void *data, std::int32_t fillWord)
{
    if (!data || !item.HeldProp())
        return 0;
    XPtr<XObj> found = design_records_impl::findFormat(item, classId, scalarOf<std::int32_t>(data));
    XObj *held = item.HeldRef(index);
    if (found.Get() == held)
        return 0;
    if (CDataFactory *factory = factoryOf(item))
        factory->RecordChangeShort(&item, CDesignItem::refTags[index],
                                   design_records_impl::dataOf(held),
                                   design_records_impl::dataOf(found.Get()));
    item.HoldRef(index, found.Get());
    if (CDataUnknown *format = design_records_impl::dataOf(found.Get())) {
        XProperty *prop = item.OwnProp();
        const std::int32_t members = prop->GetMembers();
        const std::int32_t applicable = prop->GetApplicableMembers();
        if (fillWord != keepWord)
            prop->SetMembers(fillWord);
        XVariant carrier;
        carrier.SetObject(prop);
        format->GetValue(carrier);
        prop->SetMembers(members);
        prop->SetApplicableMembers(applicable);
    }
    return changedMask;
}

void recordChange(CDesignItem &item, int tag, const void *oldData, const void *newData,
                  int oldCount, int newCount)
{
    if (CDataFactory *factory = factoryOf(item))
        factory->RecordChange(&item, tag, oldData, newData, oldCount, newCount);
}

void feedRecord(CDesignItem &item, int tag, const void *data)
{
    item.SetFieldValue(tag, data, 0);
}

void feedText(CDesignItem &item, int tag, const QString &text)
{
    item.SetFieldValue(tag, design_records_impl::unitsOf(text), static_cast<int>(text.size()));
}

void writeText(XAction &writer, int tag, const QString &text)
{
    writer.OnField(tag, design_records_impl::unitsOf(text), static_cast<int>(text.size()));
}

QString textOf(const void *data, int count)
{
    return fieldtable::StoredText(data, count);
}

QString textIn(const XVariant &value)
{
    return value.GetKind() == xvText ? value.GetText() : QString();
}

int readText(CDesignItem &item, int tag, QString &member, const void *data, int count)
{
    const QString given = textOf(data, count);
    if (given == member)
        return 0;
    recordChange(item, tag, design_records_impl::unitsOf(member),
                 design_records_impl::unitsOf(given), static_cast<int>(member.size()),
                 static_cast<int>(given.size()));
    member = given;
    return changedMask;
}

int readText(CDesignItem &item, int tag, XVariant &member, const void *data, int count)
{
    QString text = textIn(member);
    const bool heldText = member.GetKind() == xvText;
    const int answer = readText(item, tag, text, data, count);
    if (answer != 0 || !heldText)
        member.SetText(text);
    return answer;
}

} // namespace kvx::design_records
