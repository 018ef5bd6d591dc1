// Building a criterion from the editor's rows, its level limit or its text.

#include "Common/UtilityLib/ZTParserBase.h"
#include "Panovex/Expressions/CriteriaEdit.h"
#include "Panovex/Expressions/CriteriaNumbers.h"
#include "Panovex/Expressions/CriteriaTexts.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Parsing/ExprParser.h"
#include "Panovex/Parsing/ExprParserTexts.h"
#include "Platform/DateTime/OleDate.h"
#include "Platform/Prompter/Prompter.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/ConstantStyle.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QDate>
#include <QtCore/QLocale>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

#include <cmath>
#include <optional>

namespace kvx {
namespace {

using namespace expression;
using T = CriteriaTexts;

ERetValueType returnTypeOfKind(int kind)
{
    switch (kind) {
    case 6:
    case 7:
        return rvNumber;
    case 8:
        return rvDate;
    default:
        return rvText;
    }
}

/// Reads a date (date part only) in the user's locale, "." standing for "/".
bool readDate(QString text, double &out)
{
    text.replace(QLatin1Char('.'), QLatin1Char('/'));
    text = text.trimmed();
    QDate date = QLocale().toDate(text, QLocale::ShortFormat);
    for (const char *format : {"M/d/yyyy", "M/d/yy", "d/M/yyyy", "yyyy/M/d"}) {
        if (date.isValid())
            break;
        date = QDate::fromString(text, QString::fromLatin1(format));
    }
    if (!date.isValid())
        return false;
    out = zt::platform::oleDateOf(
        zt::platform::oleDayNumber(date.year(), date.month(), date.day()), 0.0);
    return true;
}

} // namespace

bool CExpressionCtrl::getExpression()
{
    XPtr<CExpression> built;
    return getExpression(built, m_showMessages);
}

bool CExpressionCtrl::getExpression(XPtr<CExpression> &out, bool showMessages)
{
    m_showMessages = showMessages;
    out = nullptr;
    if (m_criteria) {
        out = m_criteria;
        return true;
    }
    CountOptions options;
    if (m_mode != emSingle) {
        options.caseSensitive = m_matchCase->isChecked();
        options.wholeWord = m_wholeWord->isChecked();
    }
    if (m_mode == emFull && !m_wizard) {
        if (!buildFromText())
            return false;
        out = m_criteria;
        return true;
    }
    XPtr<IExprNode> tree = GetSubExpression(0);
    if (!tree)
        return false;
    for (int row = 1; row < LineCount(); ++row) {
        const int join = m_andOr[row - 1]->currentData().toInt();
        if (join < 0)
            break;
        XPtr<IExprNode> node = GetSubExpression(row);
        if (!node)
            return false;
        tree = new CExprLogNode(tree.Get(), node.Get(), EOrAndOper(join));
    }
    if (m_mode == emFull) {
        XPtr<IExprNode> level;
        if (!GetLevelNode(level))
            return false;
        if (level)
            tree = tree->IsEmpty() ? level : XPtr<IExprNode>(new CExprLogNode(
                                                 tree.Get(), level.Get(), oaAnd));
    }
    m_criteria = new CExpression(tree.Get(), &options);
    out = m_criteria;
    return true;
}

XPtr<IExprNode> CExpressionCtrl::GetSubExpression(int row)
{
    const Row &r = m_rows[row];
    const int id = fieldIdOf(row);
    const int code = comparisonOf(row);
    XObj *field = id == -1 ? nullptr : GetFieldDef(id);
    if (id != -1 && !field) {
        message(T::kInternalError, zt::platform::MB_ICONERROR, r.field);
        return nullptr;
    }
    if (code == cmpIsEmpty && !field) {
        XVariant empty;
        empty.SetText(QString());
        return XPtr<IExprNode>(new CExprBinaryNode(new CExprAnyFieldNode(),
                                                   new CExprConstNode(empty, false), boEqual));
    }
    if (code >= cmpIsHidden && code <= cmpIsNotEmpty) {
        if (!field) {
            message(T::kSelectExistingField, zt::platform::MB_ICONWARNING, r.field);
            return nullptr;
        }
        return XPtr<IExprNode>(
            new CExprIsHiddenNode(field, CExprIsHiddenNode::EOPerator(code - cmpIsHidden)));
    }
    int kind = ValueKindOfField(field);
    if (kind == vkPicture)
        kind = vkText;
    if (code >= boLike && code <= boContains && field && kind != vkText) {
        message(T::kTextFieldOnly, zt::platform::MB_ICONWARNING, r.field);
        return nullptr;
    }
    const QString text = r.contents->currentText();
    int at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    int start = at;
    if (at < text.size() && text.at(at) == QLatin1Char('=')) {
        ++at;
        while (at < text.size() && text.at(at).isSpace())
            ++at;
    }
    XPtr<IExprNode> right;
    const int close = text.indexOf(QLatin1Char(']'), at + 1);
    if (at < text.size() && text.at(at) == QLatin1Char('[') && close > at) {
        right = ReadField(row, text.mid(at + 1, close - at - 1), kind, EBinaryOper(code));
        if (!right)
            return nullptr;
    } else {
        (void)start;
        right = ReadConst(row, text, kind);
        if (!right)
            return nullptr;
    }
    IExprNode *left = field ? static_cast<IExprNode *>(new CExprValueNode(field))
                            : static_cast<IExprNode *>(new CExprAnyFieldNode());
    return XPtr<IExprNode>(new CExprBinaryNode(left, right.Get(), EBinaryOper(code)));
}

XPtr<IExprNode> CExpressionCtrl::ReadField(int row, const QString &name, int valueKind,
                                           EBinaryOper op)
{
    CCriteriaEdit *contents = m_rows[row].contents;
    XObj *found = FindField(name);
    if (!found && name.startsWith(QLatin1Char('$'))) {
        XPtr<XIterator> constants;
        if (auto *chart = dynamic_cast<XChProject *>(m_project.Get()))
            chart->GetConstants(&constants);
        if (constants) {
            constants->Reset();
            XPtr<XObj> object;
            while (constants->Next(object)) {
                auto *constant = dynamic_cast<XChConstant *>(object.Get());
                if (!constant)
                    continue;
                CConstantStyle style(CConstantStyle::maskName);
                constant->GetConstantStyle(style);
                if (style.m_name.GetKind() == xvText &&
                    QLatin1Char('$') + style.m_name.GetText() == name)
                    return XPtr<IExprNode>(new CExprVarNode(constant));
            }
        }
    }
    if (!found) {
        if (contents)
            contents->setFocus(Qt::OtherFocusReason);
        if (m_showMessages)
            zt::platform::prompter().Message(
                this, ExprParserTexts::Text(ExprParserTexts::kFieldNotFound),
                T::Text(T::kCaption), zt::platform::MB_OK, zt::platform::MB_ICONERROR);
        return nullptr;
    }
    int foundKind = ValueKindOfField(found);
    if (foundKind == vkPicture)
        foundKind = vkText;
    if (!CExprBinaryNode::AcceptableTypes(returnTypeOfKind(valueKind),
                                          returnTypeOfKind(foundKind), op)) {
        contents->setFocus(Qt::OtherFocusReason);
        if (m_showMessages)
            zt::platform::prompter().Message(
                this, ExprParserTexts::Text(ExprParserTexts::kTypeMismatch),
                T::Text(T::kCaption), zt::platform::MB_OK, zt::platform::MB_ICONERROR);
        return nullptr;
    }
    return XPtr<IExprNode>(new CExprValueNode(found));
}

XPtr<IExprNode> CExpressionCtrl::ReadConst(int row, const QString &text, int valueKind)
{
    CCriteriaEdit *contents = m_rows[row].contents;
    XVariant value;
    if (valueKind == vkMoney || valueKind == vkNumber) {
        // The field's own parsers: money by its money format (failing that, a number in the
        // user's locale), a number by its amount format.
        const std::optional<zt::ZTStyleFormat> format = criteria_numbers::FormatOf(GetFieldDef(fieldIdOf(row)));
        // A blank text is no number (the parsers read it as zero).
        const QString number = text.trimmed();
        if (!number.isEmpty())
            value = criteria_numbers::Read(number, valueKind == vkMoney,
                                           format ? &*format : nullptr);
        if (value.IsEmpty()) {
            message(T::kEnterNumber, zt::platform::MB_ICONWARNING, contents);
            return nullptr;
        }
    } else if (valueKind == vkDate) {
        double date = 0.0;
        if (!readDate(text, date)) {
            message(T::kEnterDate, zt::platform::MB_ICONWARNING, contents);
            return nullptr;
        }
        value.SetDate(date);
    } else {
        value.SetText(text);
    }
    return XPtr<IExprNode>(new CExprConstNode(value, false));
}

bool CExpressionCtrl::GetLevelNode(XPtr<IExprNode> &out)
{
    out = nullptr;
    if (!m_limitTo || !m_limitTo->isChecked())
        return true;
    const QString variable = m_levelType->currentIndex() != 0 ? QStringLiteral("RELLEVEL")
                                                              : QStringLiteral("ABSLEVEL");
    const QString text = m_levelEdit->text();
    int cursor = 0;
    XPtr<IExprNode> tree = ParseLevelItem(text, cursor, variable);
    while (tree && cursor < text.size()) {
        ++cursor; // the comma
        XPtr<IExprNode> item = ParseLevelItem(text, cursor, variable);
        if (!item) {
            tree = nullptr;
            break;
        }
        tree = new CExprLogNode(tree.Get(), item.Get(), oaOr);
    }
    if (!tree) {
        m_levelEdit->setFocus(Qt::OtherFocusReason);
        m_levelEdit->setCursorPosition(std::min(cursor, int(text.size())));
        if (m_showMessages)
            zt::platform::prompter().Message(this, T::Text(T::kEnterLevels),
                                             T::Text(T::kCaption), zt::platform::MB_OK,
                                             zt::platform::MB_ICONWARNING);
        return false;
    }
    out = tree;
    return true;
}

namespace {

void skipBlanks(const QString &text, int &cursor)
{
    while (cursor < text.size() && text.at(cursor).isSpace())
        ++cursor;
}

/// A level number at `cursor` (moved past its digits and the blanks after them): 1 to the
/// largest level; 0 when there is none or it is out of range.
int readLevelNumber(const QString &text, int &cursor)
{
    long long number = 0;
    const int from = cursor;
    while (cursor < text.size() && text.at(cursor).isDigit()) {
        if (number <= CExpressionCtrl::kMaxLevel)
            number = number * 10 + text.at(cursor).digitValue();
        ++cursor;
    }
    if (cursor == from || number < 1 || number > CExpressionCtrl::kMaxLevel)
        return 0;
    skipBlanks(text, cursor);
    return int(number);
}

bool atItemEnd(const QString &text, int cursor)
{
    return cursor >= text.size() || text.at(cursor) == QLatin1Char(',');
}

XPtr<IExprNode> levelCompare(const QString &variable, EBinaryOper op, int level)
{
    XVariant number;
    number.SetAmount(level);
    return XPtr<IExprNode>(new CExprBinaryNode(new CExprVarNode(variable, rvNumber),
                                               new CExprConstNode(number, false), op));
}

} // namespace

XPtr<IExprNode> CExpressionCtrl::ParseLevelItem(const QString &text, int &cursor,
                                                const QString &variable)
{
    skipBlanks(text, cursor);
    if (cursor < text.size() && text.at(cursor).isDigit()) {
        const int first = readLevelNumber(text, cursor);
        if (!first)
            return nullptr;
        if (cursor < text.size() && text.at(cursor) == QLatin1Char('-')) {
            ++cursor;
            skipBlanks(text, cursor);
            const int second = readLevelNumber(text, cursor);
            if (!second || !atItemEnd(text, cursor))
                return nullptr;
            XPtr<IExprNode> low = levelCompare(variable, boGreaterOrEqual, std::min(first, second));
            XPtr<IExprNode> high = levelCompare(variable, boLessOrEqual, std::max(first, second));
            return XPtr<IExprNode>(new CExprLogNode(low.Get(), high.Get(), oaAnd));
        }
        if (!atItemEnd(text, cursor))
            return nullptr;
        return levelCompare(variable, boEqual, first);
    }
    static const char *const operators[] = {"=", "<>", "<=", "<", ">=", ">"};
    for (int op = 0; op < 6; ++op) {
        const QLatin1StringView sign(operators[op]);
        if (QStringView(text).mid(cursor).startsWith(sign)) {
            cursor += int(sign.size());
            skipBlanks(text, cursor);
            const int level = readLevelNumber(text, cursor);
            if (!level || !atItemEnd(text, cursor))
                return nullptr;
            return levelCompare(variable, EBinaryOper(op), level);
        }
    }
    return nullptr;
}

bool CExpressionCtrl::buildFromText()
{
    const bool group = (m_flags & flagGroup) != 0;
    // With named items the parser finds names among them, and formula fields of the chart
    // are not checked for groups: the items are not the chart's fields.
    CExprParser parser(group && !m_hasNamed, m_hasNamed ? this : nullptr, group, true);
    XPtr<CExpression> read = parser.ReadExpression(m_manualText->text(), m_project.Get());
    if (!read) {
        m_manualText->setFocus(Qt::OtherFocusReason);
        const int from = std::clamp(parser.TokenStart(), 0, int(m_manualText->text().size()));
        m_manualText->setSelection(from, int(m_manualText->text().size()) - from);
        if (m_showMessages) {
            QString error = parser.GetLastError();
            if (error.isEmpty())
                error = ExprParserTexts::Text(ExprParserTexts::kWrongExpression);
            zt::platform::prompter().Message(this, error, T::Text(T::kCaption),
                                             zt::platform::MB_OK, zt::platform::MB_ICONERROR);
        }
        return false;
    }
    CountOptions options;
    options.caseSensitive = m_matchCase->isChecked();
    options.wholeWord = m_wholeWord->isChecked();
    m_criteria = new CExpression(read->Root(), &options);
    return true;
}

} // namespace kvx
