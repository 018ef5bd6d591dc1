// The profile grid's entries: a typed value read by its field's type into the field's working
// copy and written through the application's person editing, or refused with the reason; and
// on paper a picture row's picture.

#include "Panovex/Profile/ProfileCtl.h"

#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Position/Position.h"
#include "Panovex/Panels/IPersonEdit.h"
#include "Panovex/Profile/ProfilePictureCell.h"
#include "Panovex/Profile/ProfileTexts.h"
#include "Panovex/Profile/XFieldVal.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>

namespace kvx {
namespace {

/// The field types a cell's typed text is read by.
constexpr int kTextType = 1;
constexpr int kMoneyType = 3;
constexpr int kAmountType = 4;
constexpr int kPictureType = 5;
constexpr int kDateType = 6;

} // namespace

CProfileCtl::ECommit CProfileCtl::commit(const CProfileRow &row, const QString &text,
                                         QString &message)
{
    IPersonEdit *edit = personEdit();
    const XPtr<XChPerson> person = personOf(row.Position());
    if (!edit || !person || !documentEditable()) {
        message = profileString(nmProfileText::kNotWritten).arg(row.Caption());
        return ECommit::NotWritten;
    }
    XPtr<XChFieldDef> definition;
    if (m_project)
        m_project->GetFieldDef(row.FieldId(), &definition);
    // The typed text read into a working copy of the field's value by the field's type; an
    // empty money, amount or date text clears the field.
    XIFHolder *host = m_project ? m_project->GetHolder() : nullptr;
    XChartApp *app = m_app ? m_app : dynamic_cast<XChartApp *>(host);
    const int type = row.FieldType();
    const bool typed = type == kMoneyType || type == kAmountType || type == kDateType;
    if (!definition || type < kTextType || type > kDateType || type == kPictureType) {
        message = profileString(nmProfileText::kNotWritten).arg(row.Caption());
        return ECommit::NotWritten;
    }
    CXFieldVal entered(definition.Get());
    if (typed && text.trimmed().isEmpty()) {
        entered.changeValue(XVariant());
    } else if (!CXFieldVal::IsValid(app, definition.Get(), entered, text)) {
        const std::uint32_t reason = type == kMoneyType    ? nmProfileText::kNotMoney
                                     : type == kAmountType ? nmProfileText::kNotAmount
                                                           : nmProfileText::kNotDate;
        message = profileString(reason).arg(text, row.Caption());
        return ECommit::Refused;
    }
    const XVariant &value = entered.getValue();
    if (!edit->ChangePerson(person.Get(), row.FieldId(), value)) {
        message = profileString(nmProfileText::kNotWritten).arg(row.Caption());
        return ECommit::NotWritten;
    }
    return ECommit::Written;
}

void CProfileCtl::OnGbwPaintPrintedCell(QPainter &painter, const QRect &rect, long column,
                                        long row) const
{
    const CProfilePictureCell::SRecord *record = m_pictureCell->RecordOf(static_cast<int>(row));
    if (record && record->column == column)
        m_pictureCell->Draw(painter, static_cast<int>(row), rect);
}

void CProfileCtl::OnCellInputComplete(CTextChanges *changes)
{
    if (!changes || changes->row < 0 || changes->row >= static_cast<long>(m_rows.size()))
        return;
    if (changes->newText == changes->initialText) {
        m_lastCommit = ECommit::None;
        return;
    }
    // A copy: the write tells the panel, which builds the rows again.
    const CProfileRow row = m_rows[static_cast<std::size_t>(changes->row)];
    const long column = changes->column;
    const long line = changes->row;
    QString message;
    m_lastCommit = commit(row, changes->newText, message);
    if (m_lastCommit == ECommit::Written) {
        // The box's value as the model now holds it, in its field's format.
        Refresh();
        tell(QString());
        return;
    }
    // Nothing changed: the cell shows the value it had.
    CTextChanges back{changes->newText, changes->initialText, column, line};
    CZTPanelGridWnd::OnCellInputComplete(&back);
    tell(message);
}

} // namespace kvx
