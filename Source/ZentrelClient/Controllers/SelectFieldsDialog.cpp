#include "ZentrelClient/Controllers/SelectFieldsDialog.h"

#include "Smorvale/Model/XChFieldDef.h"
#include "Widgora/FieldDefs/CmnFieldDef.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "ZentrelClient/Texts/FormatTexts.h"

#include <QtWidgets/QListWidget>

#include <algorithm>

namespace kvx {

CSelectFieldsDialog::CSelectFieldsDialog(CCmnFieldDefList *fieldDefs, std::vector<long> *fieldIds,
                                         QWidget *parent)
    : CCheckListDialog(parent)
    , m_pFieldDefs(fieldDefs)
    , m_pFieldIds(fieldIds)
{
    m_strTitle = formatString(nmFormatText::kSelectFieldsCaption);
}

CSelectFieldsDialog::~CSelectFieldsDialog() = default;

CCmnFieldDef *CSelectFieldsDialog::DefinitionAt(int row) const
{
    return row >= 0 && row < int(m_lines.size()) ? m_lines[std::size_t(row)] : nullptr;
}

void CSelectFieldsDialog::OnInitDialog()
{
    CCheckListDialog::OnInitDialog();
    m_lines.clear();
    if (!m_pFieldDefs)
        return;
    for (const std::unique_ptr<CCmnFieldDef> &definition : m_pFieldDefs->Items()) {
        if (!definition || definition->GetState() == CCmnFieldDef::EState::Deleted)
            continue;
        const int row = AddItem(definition->GetName());
        if (row < 0)
            continue;
        m_lines.push_back(definition.get());
        const long id = definition->getID();
        SetCheck(row, id >= 0 && m_pFieldIds &&
                          std::find(m_pFieldIds->begin(), m_pFieldIds->end(), id) !=
                              m_pFieldIds->end());
    }
}

void CSelectFieldsDialog::accept()
{
    if (m_pFieldIds && m_pFieldDefs) {
        m_pFieldIds->clear();
        for (int row = 0; row < int(m_lines.size()); ++row) {
            CCmnFieldDef *definition = m_lines[std::size_t(row)];
            if (GetCheck(row)) {
                if (definition->getID() >= 0)
                    m_pFieldIds->push_back(definition->getID());
                continue;
            }
            auto &items = m_pFieldDefs->Items();
            auto found = std::find_if(items.begin(), items.end(),
                                      [definition](const std::unique_ptr<CCmnFieldDef> &held) {
                                          return held.get() == definition;
                                      });
            if (found != items.end())
                items.erase(found);
        }
        m_lines.clear();
    }
    CCheckListDialog::accept();
}

} // namespace kvx
