#include "Panovex/Find/FindSelector.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Panovex/Find/FindCallback.h"
#include "Panovex/Find/FindTexts.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "TessarinEdit/Validators/ZTEditFormat.h"

namespace nsFind {

using namespace kvx;

EditFieldSelector::EditFieldSelector(XChPosition *position, XChField *field, int start,
                                     int length)
    : m_position(position)
    , m_field(field)
    , m_start(start)
    , m_length(length)
{}

QString EditFieldSelector::FieldText(XChField *field)
{
    XPtr<XChFieldVal> value;
    XPtr<XChFieldDef> definition;
    if (!field || !field->GetFieldVal(&value) || !value || !field->GetFieldDef(&definition) ||
        !definition)
        return {};
    XIFHolder *host = nullptr;
    if (auto *object = dynamic_cast<XObject *>(field))
        if (XProject *project = object->GetProject())
            host = project->GetHolder();
    return ValueText(value.Get(), definition.Get(), host);
}

QString EditFieldSelector::ValueText(XChFieldVal *value, XChFieldDef *definition, XIFHolder *host)
{
    CDataUnknown *data = value ? value->AsDataUnknown() : nullptr;
    auto *own = definition ? ExactCast<CFieldDef>(definition->AsDataUnknown()) : nullptr;
    XVariant shown;
    if (!data || !own || !data->GetValue(shown))
        return {};
    // Money and numbers are searched in the form the user types them when editing, not as
    // they are shown (no currency symbol added, every significant decimal).
    const int type = definition->FieldType();
    if (type == CFieldValueText::ftMoney) {
        CMoneyStyle format(CMoneyStyle::AllMembers);
        if (!own->GetMoneyStyle(format))
            format.m_members = 0;
        QString edited;
        FormatEditMoney(shown, format, edited, host);
        return edited;
    }
    if (type == CFieldValueText::ftAmount) {
        CAmountStyle format(CAmountStyle::AllMembers);
        if (!own->GetAmountStyle(format))
            format.m_members = 0;
        QString edited;
        FormatEditAmount(shown, format, edited, host);
        return edited;
    }
    own->FormatValue(shown);
    return shown.GetKind() == xvText ? shown.GetText() : QString();
}

int EditFieldSelector::FieldType(XChField *field)
{
    XPtr<XChFieldDef> definition;
    if (!field || !field->GetFieldDef(&definition) || !definition)
        return 0;
    return definition->FieldType();
}

int EditFieldSelector::FieldTypeOf(XChFieldDef *definition)
{
    return definition ? definition->FieldType() : 0;
}

void EditFieldSelector::Select(IFindCallback *callback, int searchType) const
{
    if (!callback)
        return;
    if (!m_field) {
        // A hit that is a whole box (Advanced Find's criteria hold for it).
        if (searchType == 0)
            callback->AddToGroupSelection(m_position.Get());
        else if (searchType == 1 && m_position)
            callback->SelectPosition(m_position.Get());
        return;
    }
    if (searchType == 0)
        callback->AddToGroupSelection(m_position.Get());
    else if (searchType == 1)
        callback->SelectField(m_field.Get(), m_start, m_length);
}

bool EditFieldSelector::Replace(IFindCallback *callback, XProject *project, const QString &found,
                                const QString &with, bool matchCase) const
{
    XPtr<XChFieldVal> value;
    if (!callback || !m_field || !m_field->GetFieldVal(&value) || !value)
        return false;
    QString text = FieldText(m_field.Get());
    const Qt::CaseSensitivity sensitivity = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (m_start < 0 || m_start + m_length > text.size() ||
        QStringView(text).mid(m_start, m_length).compare(found, sensitivity) != 0)
        return false; // the characters there are no longer the ones found
    text.replace(m_start, m_length, with);
    callback->BeginTransaction(FindTexts::Text(FindTexts::kReplace));
    CZTEditStep step(project, EZTEditAction::FindReplace, callback);
    const int result = step.Execute(XCommand::ForText(value.Get(), text));
    step.End();
    callback->EndTransaction();
    return result == 0;
}

} // namespace nsFind
