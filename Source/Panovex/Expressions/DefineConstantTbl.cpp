#include "Panovex/Expressions/DefineConstantTbl.h"

#include "Corvalin/Annotations/Constant.h"
#include "Panovex/App/ExpressionWalk.h"
#include "Panovex/Expressions/ExpressionsTexts.h"
#include "Panovex/Expressions/ExpressionsWarning.h"
#include "Panovex/Grid/GridComboCell.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Platform/DateTime/OleDate.h"
#include "ImageHelper/ResLoader.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/ConstantStyle.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"
#include "TessarinEdit/View/ConstantEdit.h"

#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QHeaderView>

namespace kvx {
namespace {

using T = ExpressionsTexts;

struct STypeItem
{
    int type;
    std::uint32_t text;
};
constexpr STypeItem kTypes[] = {{CDefineConstantTbl::kText, T::kTextType},
                                {CDefineConstantTbl::kDate, T::kDateType},
                                {CDefineConstantTbl::kNumber, T::kNumberType},
                                {CDefineConstantTbl::kPercentage, T::kPercentageType}};

/// The text with every "%s" replaced in turn by the next of `values`.
QString formatted(QString text, std::initializer_list<QString> values)
{
    for (const QString &value : values) {
        const qsizetype at = text.indexOf(QStringLiteral("%s"));
        if (at < 0)
            break;
        text.replace(at, 2, value);
    }
    return text;
}

/// A percentage's text cut before its last "%" (unless that is its first character).
QString withoutPercent(const QString &text)
{
    const qsizetype at = text.lastIndexOf(u'%');
    return at > 0 ? text.left(at) : text;
}

struct SUsage
{
    XChConstant *constant;
    std::vector<QString> *lines;
};

int collectUsage(CExpression *expression, EExpLocation location, const QString *ownerName,
                 void *context)
{
    auto &usage = *static_cast<SUsage *>(context);
    XPtr<XIterator> used;
    expression->GetConstants(&used);
    if (!used)
        return 0;
    QString names;
    used->Reset();
    XPtr<XObj> object;
    while (used->Next(object)) {
        auto *constant = dynamic_cast<XChConstant *>(object.Get());
        if (constant != usage.constant)
            continue;
        CConstantStyle style(CConstantStyle::maskName);
        constant->GetConstantStyle(style);
        names += u'"' + style.m_name.GetText() + u'"';
    }
    if (names.isEmpty())
        return 0;
    const QString owner = ownerName ? *ownerName : QString();
    QString where;
    switch (location) {
    case elGroup:
        where = formatted(T::Text(T::kGroup), {owner});
        break;
    case elReport:
        where = formatted(T::Text(T::kReport), {owner});
        break;
    case elFormatting:
        where = formatted(T::Text(T::kFormattingGroup), {owner});
        break;
    case elChartRule:
        where = formatted(T::Text(T::kChartRule), {owner});
        break;
    case elSubcharting:
        where = T::Text(T::kSubcharting);
        break;
    case elFormulaField:
        where = formatted(T::Text(T::kFormulaField), {owner});
        break;
    }
    usage.lines->push_back(formatted(T::Text(T::kWillBeDeletedFrom), {names, where}));
    return 0;
}

} // namespace

CDefineConstantTbl::CDefineConstantTbl(IConstantEdit *edit, XProject *project, QWidget *parent)
    : CZTGridWnd(parent)
    , m_edit(edit)
    , m_project(project)
{
    m_combo = new CGridComboDelegate(*this);
    setItemDelegate(m_combo);
    m_combo->SetOnChosen([this](long row, long column, int index) {
        if (column == colType)
            OnTypeChosen(row, index);
    });
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
}

int CDefineConstantTbl::IconOf(int type)
{
    switch (type) {
    case kText:
        return 5;
    case kDate:
        return 6;
    case kNumber:
        return 1;
    case kPercentage:
        return 7;
    default:
        return 0;
    }
}

QString CDefineConstantTbl::Shown(const CConstantDesc &row)
{
    return row.type == kPercentage ? row.value + u'%' : row.value;
}

bool CDefineConstantTbl::IsFixedRow(long row) const
{
    // The chart's built-in date (first in the list) is never changed nor deleted.
    if (row < 0 || row >= static_cast<long>(m_rows.size()))
        return false;
    const XPtr<XChConstant> &constant = m_rows[static_cast<std::size_t>(row)].constant;
    return constant && constant->GetId() == CConstant::todayId;
}

void CDefineConstantTbl::Load()
{
    m_rows.clear();
    XPtr<XIterator> constants;
    if (m_edit)
        m_edit->getConstants(&constants);
    if (constants) {
        constants->Reset();
        XPtr<XObj> object;
        while (constants->Next(object)) {
            auto *constant = dynamic_cast<XChConstant *>(object.Get());
            if (!constant)
                continue;
            CConstantStyle style(CConstantStyle::maskName | CConstantStyle::maskKind);
            constant->GetConstantStyle(style);
            XVariant value;
            if (auto *data = dynamic_cast<XDataUnknown *>(constant))
                data->GetValue(value);
            if (style.m_kindWord == kPercentage && value.GetKind() == xvAmount)
                value.SetAmount(value.GetDouble() * 100.0);
            if (!value.IsEmpty() && !m_edit->cvtValue(value, xvText, xvText))
                value.Clear();
            CConstantDesc row;
            row.name = style.m_name.GetKind() == xvText ? style.m_name.GetText() : QString();
            row.type = style.m_kindWord;
            row.value = value.GetKind() == xvText ? value.GetText() : QString();
            row.constant = XPtr<XChConstant>(constant);
            m_rows.push_back(std::move(row));
        }
    }
    SetColCount(4);
    // The type icons: a strip of 16 x 16 pictures.
    QImage strip;
    if (loadPanovexPicture(zt::ResName(kIconsBitmap), zt::ResName(kPanovexBitmapType), strip)) {
        std::vector<QIcon> icons;
        for (int left = 0; left + 16 <= strip.width(); left += 16)
            icons.emplace_back(QPixmap::fromImage(strip.copy(left, 0, 16, 16)));
        SetImageList(icons, 0);
    }
    Model().EnsureHeaderRow(20);
    SetHeaderText(colIcon, QString());
    SetHeaderText(colName, T::Text(T::kNameColumn));
    SetHeaderText(colType, T::Text(T::kTypeColumn));
    SetHeaderText(colValue, T::Text(T::kValueColumn));
    const int rest = std::max(0, viewport()->width() - 20);
    SetColWidth(colIcon, colIcon, 20);
    SetColWidth(colName, colName, rest / 2);
    SetColWidth(colType, colType, (rest - rest / 2) / 2);
    SetColWidth(colValue, colValue, rest - rest / 2 - (rest - rest / 2) / 2);
    for (long row = 0; row < static_cast<long>(m_rows.size()); ++row)
        FillRow(row);
    if (!m_rows.empty())
        SetCurrentCell(0, colIcon, 0);
}

void CDefineConstantTbl::FillRow(long row)
{
    if (row < 0 || row >= static_cast<long>(m_rows.size()))
        return;
    if (GetRowCount() <= row)
        SetRowCount(row + 1);
    CConstantDesc &desc = m_rows[static_cast<std::size_t>(row)];
    SetInnerText(colIcon, row, QString());
    SetCellIcon(row, colIcon, IconOf(desc.type));
    SetInnerText(colName, row, desc.name);
    std::vector<CGridComboDelegate::SItem> items;
    int selected = -1;
    for (const STypeItem &type : kTypes) {
        if (type.type == desc.type)
            selected = static_cast<int>(items.size());
        items.push_back({T::Text(type.text), type.type, true});
    }
    m_combo->SetComboCell(row, colType, std::move(items), selected);
    if (desc.value.isEmpty() && desc.type != kText && m_edit) {
        XVariant fallback;
        if (desc.type == kDate)
            fallback.SetDate(zt::platform::oleDateNow());
        else
            fallback.SetAmount(0.0);
        if (m_edit->cvtValue(fallback, xvText, xvText))
            desc.value = fallback.GetText();
    }
    SetInnerText(colValue, row, Shown(desc));
    const bool fixed = IsFixedRow(row);
    for (long column = colIcon; column <= colValue; ++column)
        SetCellEditable(column, row, !fixed && column != colIcon);
}

void CDefineConstantTbl::AddRow()
{
    const QString base = T::Text(T::kUnnamedConstant);
    QString name = base;
    const auto taken = [this](const QString &candidate) {
        for (const CConstantDesc &row : m_rows)
            if (row.name == candidate)
                return true;
        return false;
    };
    for (int counter = 1; taken(name); ++counter)
        name = base + QString::number(counter);
    CConstantDesc row;
    row.name = name;
    m_rows.push_back(row);
    const long at = static_cast<long>(m_rows.size()) - 1;
    FillRow(at);
    setFocus();
    SetCurrentCell(at, colName, 0);
    edit(Model().index(static_cast<int>(at), colName));
}

bool CDefineConstantTbl::usageLines(XChConstant *constant, std::vector<QString> &lines) const
{
    SUsage usage{constant, &lines};
    return m_project && ForEachExpression(m_project, &collectUsage, &usage) == 0;
}

bool CDefineConstantTbl::DeleteRow(long row)
{
    if (row < 0 || row >= static_cast<long>(m_rows.size()) || IsFixedRow(row))
        return false;
    const CConstantDesc desc = m_rows[static_cast<std::size_t>(row)];
    bool confirmed = false;
    if (desc.constant) {
        std::vector<QString> lines;
        if (usageLines(desc.constant.Get(), lines) && !lines.empty()) {
            std::vector<CExpressionsWarning::CheckResult> shown;
            for (const QString &line : lines)
                shown.push_back({line});
            if (CExpressionsWarning::ShowLines(shown, this) != CExpressionsWarning::erConfirmed)
                return false;
            confirmed = true;
        }
    }
    if (!confirmed &&
        zt::platform::prompter().Message(this, T::Text(T::kDeleteConstant),
                                         T::Text(T::kDefineConstants), zt::platform::MB_YESNO,
                                         zt::platform::MB_ICONQUESTION) != zt::platform::IDYES)
        return false;
    if (desc.constant)
        m_deleted.push_back(desc.constant);
    long column = colName;
    long focusedRow = row;
    GetCurrentCell(focusedRow, column, false);
    m_rows.erase(m_rows.begin() + row);
    Model().RemoveRowsAt(static_cast<int>(row), 1);
    m_combo->RemoveRow(row);
    const long count = static_cast<long>(m_rows.size());
    if (count > 0)
        SetCurrentCell(std::min(row, count - 1), column, 0);
    return true;
}

QString CDefineConstantTbl::ValidateCell(long row, long column, const QString &text) const
{
    if (row < 0 || row >= static_cast<long>(m_rows.size()))
        return QString();
    const CConstantDesc &desc = m_rows[static_cast<std::size_t>(row)];
    if (column == colName) {
        if (text.isEmpty())
            return T::Text(T::kConstantNameEmpty);
        if (text.contains(u']'))
            return T::Text(T::kCorrectName);
        for (long other = 0; other < static_cast<long>(m_rows.size()); ++other)
            if (other != row && m_rows[static_cast<std::size_t>(other)].name == text)
                return T::Text(T::kUniqueName);
        return QString();
    }
    if (column != colValue || !m_edit)
        return QString();
    const int kind = desc.type & 15;
    XVariant value;
    value.SetText(desc.type == kPercentage ? withoutPercent(text) : text);
    if (m_edit->cvtValue(value, kind, kind))
        return QString();
    if (kind == xvAmount)
        return T::Text(T::kInvalidNumber);
    if (kind == xvDate)
        return T::Text(T::kInvalidDate);
    return QString();
}

CDefineConstantTbl::SFailure CDefineConstantTbl::ValidateAll() const
{
    for (long row = 0; row < static_cast<long>(m_rows.size()); ++row) {
        const CConstantDesc &desc = m_rows[static_cast<std::size_t>(row)];
        for (const auto &[column, text] : {std::pair{long(colName), desc.name},
                                           std::pair{long(colValue), desc.value}}) {
            const QString failure = ValidateCell(row, column, text);
            if (!failure.isEmpty())
                return {row, column, failure};
        }
    }
    return {};
}

bool CDefineConstantTbl::Apply(const QString &label)
{
    if (!m_edit)
        return false;
    CConstantEditStep *step = m_edit->beginEdit(label);
    if (!step)
        return false;
    for (const CConstantDesc &row : m_rows) {
        const int kind = row.type & 15;
        XVariant value;
        value.SetText(row.value);
        m_edit->cvtValue(value, kind, kind);
        if (row.type == kPercentage && value.GetKind() == xvAmount)
            value.SetAmount(value.GetDouble() / 100.0);
        m_edit->setConstant(row.constant.Get(), &row.name, value, row.type);
    }
    for (const XPtr<XChConstant> &constant : m_deleted)
        m_edit->setConstant(constant.Get(), nullptr, XVariant(), 0);
    m_edit->endEdit(step);
    return true;
}

void CDefineConstantTbl::OnTypeChosen(long row, int index)
{
    if (row < 0 || row >= static_cast<long>(m_rows.size()) || index < 0 ||
        index >= static_cast<int>(std::size(kTypes)))
        return;
    CConstantDesc &desc = m_rows[static_cast<std::size_t>(row)];
    desc.type = kTypes[index].type;
    if (!desc.value.isEmpty()) {
        XVariant value;
        value.SetText(desc.value);
        if (m_edit && m_edit->cvtValue(value, desc.type & 15, xvText) &&
            m_edit->cvtValue(value, xvText, xvText))
            desc.value = value.GetText();
        else
            desc.value.clear();
    }
    FillRow(row);
}

void CDefineConstantTbl::OnCellInputComplete(CTextChanges *changes)
{
    const long row = changes->row;
    const long column = changes->column;
    if (row < 0 || row >= static_cast<long>(m_rows.size()))
        return;
    m_lastRow = row;
    m_lastColumn = column;
    CConstantDesc &desc = m_rows[static_cast<std::size_t>(row)];
    QString text = changes->newText;
    if (column == colName)
        desc.name = text;
    else if (column == colValue)
        desc.value = desc.type == kPercentage ? withoutPercent(text) : text;
    m_lastFailure = ValidateCell(row, column, text);
    if (m_lastFailure.isEmpty()) {
        if (column == colValue && desc.type == kPercentage && !text.contains(u'%'))
            text += u'%';
        changes->newText = text;
        CZTGridWnd::OnCellInputComplete(changes);
        return;
    }
    CZTGridWnd::OnCellInputComplete(changes);
    SetCurrentCell(row, column, 0);
    zt::platform::prompter().Message(this, m_lastFailure, T::Text(T::kDefineConstants),
                                     zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
    edit(Model().index(static_cast<int>(row), static_cast<int>(column)));
}

} // namespace kvx
