// The directory grid's links (opened through the link opener only) and its in-place editing
// (the start text, the application's active editor, the commit of a typed value).

#include "Panovex/Persons/IdxCtlNew.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Index.h"
#include "Corvalin/Persons/IndexItem.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/IndexStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "OfficeHelpers/Sheetrin/XlPaste.h"
#include "Panovex/Grid/GridCellProps.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Links/LinkOpen.h"
#include "Panovex/Panels/IDirectoryEdit.h"
#include "Panovex/Panels/IPersonEdit.h"
#include "Panovex/Persons/IdxCellDelegate.h"
#include "Panovex/Persons/IdxRowHeader.h"
#include "Panovex/Persons/PersonCfInfo.h"
#include "Panovex/Persons/PersonsTexts.h"
#include "Panovex/Profile/ProfileValueEntry.h"
#include "Panovex/Sorting/SortInfo.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/AutoText/ZTDateTimeFormats.h"
#include "TessarinEdit/Validators/ZTEditFieldValidator.h"
#include "TessarinEdit/Validators/ZTEditFormat.h"
#include "TessarinEdit/Validators/ZTMoneyValidator.h"

#include <QtCore/QMimeData>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QHeaderView>

#include <algorithm>
#include <cmath>

#include "Panovex/Persons/IdxCtlNew_p.h"

namespace kvx {

using namespace idx_detail;

namespace {

/// The money format a field's value is edited in (a percentage's symbol the per cent sign).
CMoneyStyle idxEditMoneyStyle(CFieldDef &definition)
{
    CMoneyStyle format(CMoneyStyle::AllMembers);
    if (!definition.GetMoneyStyle(format))
        format.m_members = 0;
    // A percentage is money whose symbol is the per cent sign.
    if (definition.TypeWord() == kIdxPercentSchema) {
        format.m_currencySymbol = {};
        format.m_currencySymbol[0] = u'%';
        format.m_members |= CMoneyStyle::mCurrencySymbol;
    }
    return format;
}

} // namespace

// ---- links ----

bool CIdxCtlNew::isLinkCell(long column, long row) const
{
    (void)row;
    const CColumnData *data = GetColumnData(column);
    return data && data->m_isLink;
}

bool CIdxCtlNew::isLink(long column, long row, QString &url) const
{
    if (!isLinkCell(column, row))
        return false;
    XPtr<XObj> held;
    XChFieldVal *value = valueOf(GetXChPerson(row), m_columns[std::size_t(column)].m_fieldId, held);
    if (!value)
        return false;
    XPropAuto<CFieldValStyleProp> style(CFieldValStyle::mLink);
    QString link;
    if (value->GetStyle(style) && (style.m_members & CFieldValStyle::mLink) &&
        style.m_link.GetKind() == xvText)
        link = style.m_link.GetText().trimmed();
    if (link.isEmpty()) {
        const XVariant text = idxRawValue(value);
        link = text.GetKind() == xvText ? text.GetText().trimmed() : QString();
    }
    url = link;
    return !url.isEmpty();
}

bool CIdxCtlNew::goUrl(const QString &url)
{
    if (url.trimmed().isEmpty())
        return false;
    // Only the link opener opens a link: web, mail and document links; a program, a script or
    // a desktop entry opens nothing and the user is told.
    if (OpenLinkThroughOpener(url, m_launcher)) {
        tell(QString());
        return true;
    }
    tell(personsString(nmPersonsText::kLinkRefused).arg(url));
    return false;
}

// ---- editing ----

bool CIdxCtlNew::IsMultiLineCell(long column) const
{
    const CColumnData *data = GetColumnData(column);
    return data && (data->m_fieldType == kIdxTextType || data->m_fieldType == kIdxNameType);
}

QString CIdxCtlNew::EditorStartText(long column, long row) const
{
    const CColumnData *data = GetColumnData(column);
    XChPerson *person = GetXChPerson(row);
    if (!data || !person || data->m_fieldType == kIdxPictureType)
        return {};
    if (IsMultiLineCell(column)) {
        // The value as it is, its line breaks kept for the multi-line editor; a person without
        // a value of the field starts from an empty text.
        const XVariant raw = storedValue(person, data->m_fieldId);
        return raw.GetKind() == xvText ? raw.GetText() : QString();
    }
    CFieldDef *engine = definitionOf(*data);
    const XVariant raw = storedValue(person, data->m_fieldId);
    if (!engine || raw.IsEmpty())
        return raw.IsEmpty() ? QString() : CellText(column, row);
    XIFHolder *host = m_project ? m_project->GetHolder() : nullptr;
    QString text;
    switch (data->m_fieldType) {
    case kIdxMoneyType:
        // Money in the form it is typed: every significant decimal, no grouping.
        FormatEditMoney(raw, idxEditMoneyStyle(*engine), text, host);
        return text;
    case kIdxAmountType: {
        CAmountStyle format(CAmountStyle::AllMembers);
        if (!engine->GetAmountStyle(format))
            format.m_members = 0;
        FormatEditAmount(raw, format, text, host);
        return text;
    }
    case kIdxDateType: {
        // A date shown without its year is edited with one, so that it reads back as the
        // same day.
        CDateTimeStyle style(CDateTimeStyle::AllMembers);
        QString pattern;
        if (engine->GetDateTimeStyle(style) && (style.m_members & CDateTimeStyle::mFormat) &&
            style.m_format.GetKind() == xvText)
            pattern = style.m_format.GetText();
        const CZTDateTimeFormats &formats = CZTDateTimeFormats::GetDateTimeFormats();
        if (formats.IsDateFormatContainsYear(pattern) || raw.GetKind() != xvDate)
            return CellText(column, row);
        QString withYear;
        formats.GetDateFormatWithYear(pattern, withYear);
        CZTEditFieldValidator::LocaleOf(host).FormatDate(text, raw.GetDouble(), withYear, false);
        return text;
    }
    default:
        return CellText(column, row);
    }
}


bool CIdxCtlNew::EditCell()
{
    const QModelIndex at = currentIndex();
    if (!at.isValid())
        return false;
    edit(at, AllEditTriggers, nullptr);
    return IsEditing();
}

void CIdxCtlNew::tell(const QString &message)
{
    if (m_sink)
        m_sink(message);
}

CIdxCtlNew::ECommit CIdxCtlNew::commit(long column, long row, const QString &text,
                                       QString &message)
{
    const CColumnData *data = GetColumnData(column);
    XChPerson *person = GetXChPerson(row);
    IPersonEdit *edit = m_app ? m_app->Services().Find<IPersonEdit>() : nullptr;
    if (!data || !person || !edit || !m_editable || data->m_fieldType == kIdxPictureType) {
        message = personsString(nmPersonsText::kNotWritten).arg(data ? data->m_caption : QString());
        return ECommit::NotWritten;
    }
    XPtr<XChFieldDef> definition;
    if (m_project && data->m_fieldId >= 0)
        m_project->GetFieldDef(data->m_fieldId, &definition);
    XIFHolder *host = m_project ? m_project->GetHolder() : nullptr;
    XVariant value;
    CFieldDef *engine = definitionOf(*data);
    if (engine && data->m_fieldType == kIdxMoneyType && engine->TypeWord() == kIdxPercentSchema &&
        !text.trimmed().isEmpty()) {
        // A percentage reads with the per cent sign it was edited with.
        std::int64_t money = 0;
        if (!CZTMoneyValidator::ParseMoney(text, idxEditMoneyStyle(*engine), money)) {
            message = personsString(nmPersonsText::kNotMoney).arg(text, data->m_caption);
            return ECommit::Refused;
        }
        value.SetMoney(money);
    } else
    switch (CProfileValueEntry::Read(text, data->m_fieldType, definition.Get(), host, value)) {
    case CProfileValueEntry::EEntry::Read:
        break;
    case CProfileValueEntry::EEntry::NotMoney:
        message = personsString(nmPersonsText::kNotMoney).arg(text, data->m_caption);
        return ECommit::Refused;
    case CProfileValueEntry::EEntry::NotAmount:
        message = personsString(nmPersonsText::kNotAmount).arg(text, data->m_caption);
        return ECommit::Refused;
    case CProfileValueEntry::EEntry::NotDate:
        message = personsString(nmPersonsText::kNotDate).arg(text, data->m_caption);
        return ECommit::Refused;
    case CProfileValueEntry::EEntry::NotWritten:
        message = personsString(nmPersonsText::kNotWritten).arg(data->m_caption);
        return ECommit::NotWritten;
    }
    if (!edit->ChangePerson(person, data->m_fieldId, value)) {
        message = personsString(nmPersonsText::kNotWritten).arg(data->m_caption);
        return ECommit::NotWritten;
    }
    return ECommit::Written;
}

void CIdxCtlNew::OnCellInputComplete(CTextChanges *changes)
{
    if (!changes || !GetXChPerson(changes->row) || !GetColumnData(changes->column))
        return;
    const long column = changes->column;
    const long row = changes->row;
    if (changes->newText == EditorStartText(column, row)) {
        m_lastCommit = ECommit::None;
        CTextChanges back{changes->newText, CellText(column, row), column, row};
        CZTPanelGridWnd::OnCellInputComplete(&back);
        return;
    }
    QString message;
    m_lastCommit = commit(column, row, changes->newText, message);
    // The cell shows the value the model holds: the new one, or the old one kept.
    CTextChanges shown{changes->newText, CellText(column, row), column, row};
    CZTPanelGridWnd::OnCellInputComplete(&shown);
    tell(m_lastCommit == ECommit::Written ? QString() : message);
}

} // namespace kvx
