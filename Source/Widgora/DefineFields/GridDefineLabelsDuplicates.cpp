// "Define Fields" as the data side of the duplicate-records settings (IApplyDottedLine): the
// key list, the alternate managers' display and fields, over the dialog's edit copies.

#include "Widgora/DefineFields/GridDefineLabels.h"

#include "Widgora/PropList/StdPropList.h"
#include "Widgora/Texts/DefineFieldsTexts.h"
#include "Widgora/Texts/WidgoraTexts.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

namespace kvx {

using EState = CCmnFieldDef::EState;

bool CGridDefineLabels::fillCmbFields(QComboBox *keys, QCheckBox *identify, QCheckBox *autoUpdate)
{
    if (!keys || !identify || !autoUpdate)
        return false;
    identify->setEnabled(!m_list.Items().empty());
    autoUpdate->setChecked(m_autoUpdate);
    keys->clear();
    if (m_alternateReporting) {
        identify->setChecked(true);
        identify->setEnabled(false);
        autoUpdate->setEnabled(false);
        keys->addItem(nmWidgoraText::widgoraString(nmDefineFieldsText::kAltReportsTo), -1);
        keys->setCurrentIndex(0);
        keys->setEnabled(false);
        return true;
    }
    const CCmnFieldDef *key = m_list.getFieldDefByID(m_keyFieldId);
    const bool identified = m_keyFieldId != -1 && key && key->GetState() != EState::Deleted;
    identify->setChecked(identified);
    autoUpdate->setEnabled(identified);
    keys->setEnabled(identified);
    int selected = 0;
    for (const auto &copy : m_list.Items()) {
        if (copy->GetState() == EState::Deleted || copy->isFormula() || copy->isMap())
            continue;
        if (copy->getID() == m_keyFieldId)
            selected = keys->count();
        keys->addItem(copy->GetName(), qlonglong(copy->getID()));
    }
    if (keys->count() > 0)
        keys->setCurrentIndex(selected);
    return false;
}

void CGridDefineLabels::doApplyDottedLineField(long keyId, bool autoUpdate, int mode,
                                               int firstFieldId, int secondFieldId)
{
    m_keyFieldId = keyId;
    m_autoUpdate = autoUpdate;
    m_list.m_nChartFieldId1 = firstFieldId;
    m_list.m_nChartFieldId2 = secondFieldId;
    m_list.m_nDottedLineSetting = mode;
}

bool CGridDefineLabels::isKeyField(long /*fieldId*/) const
{
    return true;
}

int CGridDefineLabels::fillCmbDottedFields(QComboBox *fields, bool optional)
{
    if (!fields)
        return m_list.m_nDottedLineSetting;
    fields->clear();
    if (optional) {
        fields->addItem(QString(), -1);
        fields->setCurrentIndex(0);
    }
    const long wanted = optional ? m_list.m_nChartFieldId2 : m_list.m_nChartFieldId1;
    int found = -1;
    int personName = -1;
    for (const auto &copy : m_list.Items()) {
        if (copy->GetState() == EState::Deleted || (copy->getSchema() & 0xFF) == 5)
            continue;
        if (copy->getID() == wanted)
            found = fields->count();
        if (personName < 0 && (copy->getSchema() & 0xFFFF) == 0x0702)
            personName = fields->count();
        fields->addItem(copy->GetName(), qlonglong(copy->getID()));
    }
    if (found < 0 && !optional)
        found = personName;
    if (fields->count() > 0)
        fields->setCurrentIndex(found < 0 ? 0 : found);
    return m_list.m_nDottedLineSetting;
}

void CGridDefineLabels::fillPropList(CStdPropList &list)
{
    for (const XPtr<XProperty> &look : {m_list.m_textStyle28, m_list.m_style56})
        if (look)
            list.AddProperty(look.Get());
}

} // namespace kvx
