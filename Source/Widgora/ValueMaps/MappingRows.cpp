// The value-mapping dialog's rows: the key field's values found in the chart, the order of the
// rows, the checks of their keys, and OK's conversion into a new value map.

#include "Widgora/ValueMaps/MappingDlg.h"

#include "Corvalin/Boundary/ItemNames.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/FieldDefs/ValueMapPair.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/FieldDefs/CmnMapRow.h"
#include "Widgora/ValueMaps/ChartFieldValues.h"
#include "Widgora/ValueMaps/MapRowLess.h"
#include "Widgora/ValueMaps/MapTable.h"
#include "Widgora/ValueMaps/MappingOwner.h"
#include "Widgora/ValueMaps/ValueMapTexts.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

#include <algorithm>

namespace kvx {

namespace vt = nmValueMapText;
namespace pf = zt::platform;

namespace {

using EState = CCmnFieldDef::EState;

const QString kRowLineBreak = QStringLiteral("\r\n");
const QString kRowShownLineBreak = QStringLiteral("\\n");
constexpr std::int32_t kMapRowsFunction = ThreeLetterCode("map");
constexpr std::int32_t kMapRowsRange = ThreeLetterCode("slf");

XLocaleInfo *mappingLocale(XProject *project)
{
    XIFHolder *holder = project ? project->GetHolder() : nullptr;
    return holder ? holder->getLocaleInfo() : nullptr;
}

/// "Cannot format %s as %s" with the text and the display name of `schema` (computed bit
/// aside).
QString cannotFormat(const QString &text, std::int32_t schema)
{
    QString message = vt::valueMapString(vt::kCannotFormat);
    const char16_t *name = XGetFieldSchemaName(int(schema & ~CCmnFieldDef::kFormulaBit), false);
    message.replace(message.indexOf(QStringLiteral("%s")), 2, text);
    message.replace(message.indexOf(QStringLiteral("%s")), 2,
                    name ? QString::fromUtf16(name) : QString());
    return message;
}

} // namespace

XProject *CMappingDlg::project() const
{
    CCmnFieldDefList *list = m_owner.getFieldDefList();
    return list ? list->GetXProject() : nullptr;
}

QString CMappingDlg::ComparisonKey(const QString &text) const
{
    return IsMatchCase() ? text : text.toUpper();
}

void CMappingDlg::RefreshKeyValues(bool sort)
{
    m_keyValues.clear();
    CCmnFieldDef *key = KeyField();
    if (key && key->GetState() != EState::Waiting) {
        if (key->GetState() != EState::New) {
            const int type = key->GetFieldType(nullptr);
            const EXProperty kind = type == 2   ? xpNameStyle
                                    : type == 3 ? xpMoneyStyle
                                    : type == 4 ? xpAmountStyle
                                                : xpNone;
            m_keyFormat = kind != xpNone ? XPtr<XProperty>(key->Props().Find(kind)) : nullptr;
            if (m_owner.getFieldDefList() && key->GetField()) {
                m_keyFieldId = key->getID();
                collectKeyValues(*key);
            }
        } else if (key->isMap()) {
            collectMappedValues(*key);
        }
    }
    if (sort && key) {
        const int type = key->GetFieldType(nullptr);
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         CMapRowLess(type, IsMatchCase(),
                                     dynamic_cast<const CMoneyStyle *>(
                                         type == 3 ? key->Props().Find(xpMoneyStyle) : nullptr)));
    }
}

void CMappingDlg::collectKeyValues(CCmnFieldDef &keyField)
{
    XLocaleInfo *locale = mappingLocale(project());
    const int type = keyField.GetFieldType(nullptr);
    auto *money = dynamic_cast<CMoneyStyle *>(keyField.Props().Find(xpMoneyStyle));
    auto *amount = dynamic_cast<CAmountStyle *>(keyField.Props().Find(xpAmountStyle));
    nmChartFieldValues::ForEachValue(project(), m_keyFieldId, [&](const XVariant &value) {
        QString text;
        if (type == 3 && value.GetKind() == xvMoney) {
            if (locale)
                locale->FormatMoney(text, value.GetMoney(), money);
        } else if (type == 4 && value.GetKind() == xvAmount) {
            if (locale)
                locale->FormatAmount(text, value.GetDouble(), amount);
        } else if ((type == 1 || type == 2) && value.GetKind() == xvText) {
            text = value.GetText();
            text.replace(kRowLineBreak, kRowShownLineBreak);
        }
        m_keyValues.try_emplace(ComparisonKey(text), text);
    });
}

void CMappingDlg::collectMappedValues(CCmnFieldDef &keyField)
{
    CMapsTo6 *map = keyField.getMapsTo();
    if (!map)
        return;
    XLocaleInfo *locale = mappingLocale(project());
    for (CMapsTo6Pair pair(map); pair; ++pair) {
        const XVariant &value = pair.Val();
        XProperty *format = value.GetKind() == xvMoney    ? keyField.Props().Find(xpMoneyStyle)
                            : value.GetKind() == xvAmount ? keyField.Props().Find(xpAmountStyle)
                                                          : nullptr;
        const QString text = CCmnFieldDef::getVarText(value, locale, format, keyField.getSchema());
        m_keyValues.try_emplace(map->IsMatchCase() ? text : text.toUpper(), text);
    }
}

bool CMappingDlg::IsDuplicateKey(const QString &text, long except) const
{
    const Qt::CaseSensitivity sensitivity = IsMatchCase() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (long at = 0; at < long(m_rows.size()); ++at)
        if (at != except && m_rows[std::size_t(at)]->getKey(true).compare(text, sensitivity) == 0)
            return true;
    return false;
}

bool CMappingDlg::ValidateRows()
{
    for (long row = 0; row < m_grid->GetRowCount(); ++row) {
        QString key;
        m_grid->GetInnerText(CMapTable::kKeyColumn, row, key);
        std::uint32_t problem = 0;
        if (key.isEmpty())
            problem = vt::kValueEmpty;
        else if (IsDuplicateKey(key, row))
            problem = vt::kValueUnique;
        if (!problem)
            continue;
        pf::prompter().Message(this, vt::valueMapString(problem), windowTitle(), pf::MB_OK,
                               pf::MB_ICONWARNING);
        focusCell(row, CMapTable::kKeyColumn, true);
        return false;
    }
    return true;
}

long CMappingDlg::convertedIndex(const CMapRow *row) const
{
    if (!m_converting || !row)
        return -1;
    for (long at = 0; at < long(m_converting->size()); ++at)
        if ((*m_converting)[std::size_t(at)].get() == row)
            return at;
    return -1;
}

void CMappingDlg::OnOK()
{
    if (!ValidateRows())
        return;
    m_mayClose = true;
    CCmnFieldDef *key = KeyField();
    // The rows are converted as copies into a new map: the field changes only once every row
    // converts, so that a row that does not leaves it as it was.
    MapRows converted;
    for (const auto &row : m_rows) {
        auto copy = std::make_shared<CMapRow>(*row);
        QString edited = copy->getKey(true);
        edited.replace(kRowShownLineBreak, kRowLineBreak);
        copy->setKey(edited, true);
        copy->commitEdits();
        converted.push_back(std::move(copy));
    }
    CCmnFieldDef scratch(m_field);
    scratch.ReplaceMappedList(&converted);
    scratch.doSetMappedFD(key);
    scratch.doSetMacthCase(IsMatchCase());
    XPtr<CMapsTo6> map(new CMapsTo6(project()));
    m_converting = &converted;
    const bool made = key && scratch.ConvertToCMapsTo6(map.Get(), converted, this);
    m_converting = nullptr;
    scratch.ReplaceMappedList(nullptr);
    if (!made && key)
        m_mayClose = false;
    if (!m_mayClose)
        return;

    for (std::size_t at = 0; at < m_rows.size(); ++at) {
        CMapRow &row = *m_rows[at];
        const CMapRow &done = *converted[at];
        row.setKey(done.getKey(false), false);
        row.setValue(done.getValue(false), false);
        if (done.hasPathOptions())
            row.setPathOptions(done.isUrl(), done.isLinked());
        row.setPicturePath(done.isPicturePath());
        row.setStoredValue(done.getStoredValue());
    }
    m_field.doSetMappedFD(key);
    m_field.doSetMacthCase(IsMatchCase());
    m_field.ReplaceMappedList(&m_rows);
    CMapRow *newDefault = nullptr;
    for (const auto &row : m_rows)
        if (row->isDefault() && !newDefault)
            newDefault = row.get();
    for (const auto &row : m_deleted)
        row->setDefault(false);
    m_field.doSetDefault(nullptr);
    m_field.doSetDefault(newDefault);
    if (key) {
        m_field.doSetMapsTo(map.Get());
        CCmnFieldDef::SFormula formula;
        formula.function = kMapRowsFunction;
        formula.range = kMapRowsRange;
        formula.uses.push_back({1, key->getID()});
        m_field.SetFormula(formula);
    }
    m_deleted.clear();
    m_added.clear();
    m_lineBreakKeys.clear();
    m_field.setRefillMapRow(false);
    m_field.SetChangedFlag();
    CZTDialog::accept();
}

bool CMappingDlg::keyError(CMapRow *row)
{
    const long at = convertedIndex(row);
    m_mayClose = false;
    CCmnFieldDef *key = KeyField();
    if (at < 0 || !key)
        return true;
    const int answer = pf::prompter().Message(
        this, cannotFormat(row->getKey(false), key->getSchema()), windowTitle(), pf::MB_OKCANCEL,
        pf::MB_ICONWARNING);
    focusCell(at, CMapTable::kKeyColumn, false);
    return answer == pf::IDOK;
}

bool CMappingDlg::valueError(CMapRow *row)
{
    const long at = convertedIndex(row);
    m_mayClose = false;
    if (at < 0)
        return true;
    const QString message = row->isPicturePath() || m_field.GetFieldType(nullptr) == 5
                                ? vt::valueMapString(vt::kInvalidPicture)
                                : cannotFormat(row->getValue(false), m_field.getSchema());
    const int answer = pf::prompter().Message(this, message, windowTitle(), pf::MB_OKCANCEL,
                                              pf::MB_ICONWARNING);
    focusCell(at, CMapTable::kMapsToColumn, false);
    return answer == pf::IDOK;
}

} // namespace kvx
