#include "Widgora/EditCopies/XSummaryItem.h"

#include "Corvalin/Annotations/Summary.h"
#include "Corvalin/Boundary/PropIdLists.h"
#include "Corvalin/FieldDefs/ItemDefaultStyle.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/SummaryStyles.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XProped.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "Widgora/Texts/EditCopyTexts.h"

namespace kvx {

namespace {

constexpr int kTextRowType = 1;
constexpr const char *kRowFace = "Verdana";

bool rowCommandDone(int code)
{
    return code >= 0 && code <= 9;
}

QString rowNameOf(XObj *object)
{
    auto *data = object ? dynamic_cast<XDataUnknown *>(object) : nullptr;
    XVariant name;
    return data && data->GetValue(name) ? name.GetText() : QString();
}

QString fieldNameOf(XChFieldDef *field)
{
    auto *object = field ? dynamic_cast<XObject *>(static_cast<XObj *>(field)) : nullptr;
    if (!object)
        return {};
    XVariant name;
    object->GetDisplayName(name);
    return name.GetText();
}

XPtr<XChFieldDef> rowFieldOf(XProject *project, long id)
{
    XChFieldDef *found = nullptr;
    XPtr<XChFieldDef> held;
    if (project && id >= 0 && project->GetFieldDef(id, &found) && found)
        held.Attach(found);
    return held;
}

XProject *rowProjectOf(XObj *row)
{
    auto *object = row ? dynamic_cast<XObject *>(row) : nullptr;
    return object ? object->GetProject() : nullptr;
}

} // namespace

XSummaryItem::XSummaryItem(const XSummaryItem &other)
    : XObj(other)
    , CObj(other)
    , IXPropSelector(other)
    , m_props(other.m_props.GetEvent())
    , m_strLabel(other.m_strLabel)
    , m_strFieldName(other.m_strFieldName)
    , m_strText(other.m_strText)
    , m_nFieldId(other.m_nFieldId)
    , m_bModified(other.m_bModified)
{
    m_props.StoreDuplicatesOf(other.m_props);
}

XSummaryItem::XSummaryItem(CDataUnknown *row)
{
    if (!row)
        return;
    auto *object = static_cast<XObj *>(static_cast<XDataUnknown *>(row));
    m_nFieldId = row->GetId();
    m_strLabel = rowNameOf(object);
    if (auto *proped = dynamic_cast<XProped *>(object))
        proped->EnumProps(false, nullptr, this, nullptr);
    if (const XPtr<XChFieldDef> field = rowFieldOf(rowProjectOf(object), m_nFieldId)) {
        m_strFieldName = fieldNameOf(field.Get());
        return;
    }
    m_strFieldName = m_strLabel;
    if (auto *style = dynamic_cast<CSummaryItemStyle *>(m_props.Find(xpSummaryItemStyle)))
        m_strText = style->m_caption.GetText();
}

XSummaryItem::XSummaryItem(XChFieldDef *field, XProject *project,
                           const SummaryItemsVector &existing)
    : m_bModified(true)
{
    if (!project)
        return;
    if (field) {
        m_strLabel = fieldNameOf(field);
        m_nFieldId = int(field->GetId());
    } else {
        m_strLabel = nmEditCopyText::editCopyString(nmEditCopyText::kTextEntry);
        m_strText = m_strLabel;
    }
    m_strFieldName = m_strLabel;
    const int *ids = nullptr;
    const int count = XGetSummaryItemPropIds(&ids, field ? field->FieldType() : kTextRowType);
    for (int i = 0; ids && i < count; ++i) {
        XPtr<XProperty> made;
        if (!XCreateProp(&made, EXProperty(ids[i])) || !made)
            continue;
        XProperty *hit = nullptr;
        if (field)
            for (auto row = existing.rbegin(); row != existing.rend() && !hit; ++row)
                if (*row)
                    hit = (*row)->m_props.Find(EXProperty(ids[i]));
        if (hit) {
            made->CopyFrom(*hit);
            if (auto *style = dynamic_cast<CSummaryItemStyle *>(made.Get()))
                style->m_caption = XVariant();
        } else {
            CStdPropList::ReadFrom(static_cast<XObj *>(project), *made);
            XGetItemDefaultStyle(made.Get(), ids[i], field);
            if (auto *text = dynamic_cast<CTextStyle *>(made.Get())) {
                text->SetFaceName(QString::fromLatin1(kRowFace));
                text->m_alignment = 0;
                text->m_members |= CTextStyle::mAlignment | CTextStyle::mFaceName;
            }
        }
        m_props.StoreProperty(made.Get());
    }
}

XSummaryItem::~XSummaryItem() = default;

bool XSummaryItem::preAnalyze(XProperty *property)
{
    if (!property)
        return false;
    m_props.StoreDuplicateOf(property);
    return true;
}

bool XSummaryItem::hasPropId(EXProperty id)
{
    (void)id;
    return true;
}

bool XSummaryItem::Save(XProject *project, XChSummary *summary)
{
    CSummary *model = summary ? ExactCast<CSummary>(static_cast<XObj *>(summary)) : nullptr;
    if (!project || !model)
        return false;
    CZTEditStep step(project, EZTEditAction::EditSummary);
    CDataUnknown *row = model->AddItem(m_nFieldId < 0 ? kNoKey : m_nFieldId, nullptr);
    if (!row)
        return false;
    // The row keys on the model row it was written to: saved again, it finds the same one.
    m_nFieldId = row->GetId();
    if (!m_bModified)
        return true;
    auto *target = static_cast<XObj *>(static_cast<XDataUnknown *>(row));
    QString name = m_strLabel;
    if (!rowFieldOf(project, m_nFieldId)) {
        if (auto *style = dynamic_cast<CSummaryItemStyle *>(m_props.Find(xpSummaryItemStyle))) {
            style->m_caption.SetText(m_strText);
            style->m_members |= CSummaryItemStyle::mCaption;
        }
    } else if (m_strLabel == m_strFieldName) {
        name.clear(); // the row follows the field's own name
    }
    m_props.xiRestart();
    if (!rowCommandDone(step.Execute(XCommand(ckSetProperty, &m_props, target))) ||
        !rowCommandDone(step.Execute(XCommand::ForText(target, name))))
        return true; // still modified: the next save tries again
    m_bModified = false;
    return true;
}

} // namespace kvx
