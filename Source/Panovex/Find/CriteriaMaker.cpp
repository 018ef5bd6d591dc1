#include "Panovex/Find/CriteriaMaker.h"

#include "Common/UtilityLib/ZTAmountParser.h"
#include "Common/UtilityLib/ZTMoneyParser.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/Styles/ValueStyleParsing.h"
#include "Panovex/Find/AdvFindExpression.h"
#include "Panovex/Find/FindInfoSettings.h"
#include "Platform/Locale/Locale.h"
#include "Platform/Variant/Variant.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XVariant.h"

#include <cmath>
#include <optional>

namespace nsFind {

using namespace expression;
using kvx::XChFieldDef;
using kvx::XPtr;
using kvx::XVariant;

namespace {

/// The operator of comparisons 0 to 6.
constexpr EBinaryOper kOperators[] = {boContains, boEqual,          boNotEqual,   boGreater,
                                      boLess,     boGreaterOrEqual, boLessOrEqual};

/// The value kind of a field's values: 3 text, 6 money, 7 number, 8 date.
int valueKindOf(XChFieldDef *field)
{
    switch (field ? field->FieldType() : 0) {
    case 3:
        return 6;
    case 4:
        return 7;
    case 6:
        return 8;
    default:
        return 3; // text, names, pictures and untyped fields
    }
}

/// The number format of a money or amount field; none for another field.
std::optional<zt::ZTStyleFormat> styleOf(XChFieldDef *field)
{
    kvx::CFieldDef *definition = field ? kvx::CFieldDef::Of(field) : nullptr;
    if (!definition)
        return std::nullopt;
    if (field->FieldType() == 3) {
        kvx::CMoneyStyle style(kvx::CMoneyStyle::AllMembers);
        if (definition->GetMoneyStyle(style))
            return kvx::ParserFormatOf(style);
    } else if (field->FieldType() == 4) {
        kvx::CAmountStyle style(kvx::CAmountStyle::AllMembers);
        if (definition->GetAmountStyle(style))
            return kvx::ParserFormatOf(style);
    }
    return std::nullopt;
}

} // namespace

CriteriaMaker::ExpressionWatcher::ExpressionWatcher(CAdvFindExpression *row, CriteriaMaker *maker)
    : m_condition(std::make_shared<PropChangeWatcher<ECondition>>(&row->Condition, maker))
    , m_operation(std::make_shared<PropChangeWatcher<EAdvOperation>>(&row->Operation, maker))
    , m_field(std::make_shared<PropChangeWatcher<XChFieldDef *>>(&row->Field, maker))
    , m_value(std::make_shared<PropChangeWatcher<QString>>(&row->Value, maker))
{}

CriteriaMaker::CriteriaMaker(Target *target, FindInfoSettings *settings,
                             nsProp::Property<int> *matchCase, nsProp::Property<int> *wholeWord)
    : m_target(target)
    , m_matchCase(matchCase)
    , m_wholeWord(wholeWord)
    , m_settings(settings)
{
    if (m_settings)
        for (int row = 0; row < 4; ++row)
            if (CAdvFindExpression *watched = m_settings->Expressions[row].get())
                m_rowWatchers[row] = std::make_shared<ExpressionWatcher>(watched, this);
    if (m_matchCase)
        m_optionWatchers[0] = std::make_shared<MainSettingsWatcher>(m_matchCase, this);
    if (m_wholeWord)
        m_optionWatchers[1] = std::make_shared<MainSettingsWatcher>(m_wholeWord, this);
    Rebuild();
}

CriteriaMaker::~CriteriaMaker()
{
    for (auto &watcher : m_optionWatchers)
        watcher.reset();
    for (auto &watcher : m_rowWatchers)
        watcher.reset();
}

void CriteriaMaker::Rebuild()
{
    XPtr<CExpression> criteria = BuildExpression();
    if (criteria) {
        CountOptions options;
        // Read through the watchers: an option whose settings went counts as off.
        const nsProp::Property<int> *matchCase =
            m_optionWatchers[0] ? m_optionWatchers[0]->GetProperty() : nullptr;
        const nsProp::Property<int> *wholeWord =
            m_optionWatchers[1] ? m_optionWatchers[1]->GetProperty() : nullptr;
        options.caseSensitive = matchCase && matchCase->Value() == 1;
        options.wholeWord = wholeWord && wholeWord->Value() == 1;
        criteria = XPtr<CExpression>(new CExpression(criteria->Root(), &options));
    }
    if (m_target)
        m_target->Set(criteria);
}

XPtr<CExpression> CriteriaMaker::BuildExpression() const
{
    if (!m_settings)
        return {};
    XPtr<IExprNode> tree = BuildRowNode(m_settings->Expressions[0].get());
    if (!tree)
        return {};
    for (int row = 1; row < 4; ++row) {
        const CAdvFindExpression *next = m_settings->Expressions[row].get();
        if (!next || next->Operation.Value() == eAdvNotUsed)
            break;
        XPtr<IExprNode> node = BuildRowNode(next);
        if (node)
            tree = XPtr<IExprNode>(new CExprLogNode(
                tree.Get(), node.Get(), next->Operation.Value() == eAdvAnd ? oaAnd : oaOr));
    }
    return XPtr<CExpression>(new CExpression(tree.Get(), nullptr));
}

XPtr<IExprNode> CriteriaMaker::BuildRowNode(const CAdvFindExpression *row)
{
    if (!row)
        return {};
    XChFieldDef *field = row->Field.Value();
    kvx::XObj *referent = field ? static_cast<kvx::XObj *>(field) : nullptr;
    const ECondition condition = row->Condition.Value();
    if (condition == eCondIsEmpty && !field) {
        XVariant empty;
        empty.SetText(QString());
        return XPtr<IExprNode>(new CExprBinaryNode(new CExprAnyFieldNode(),
                                                   new CExprConstNode(empty, false), boEqual));
    }
    switch (condition) {
    case eCondCalcExcluded:
        return XPtr<IExprNode>(new CExprIsCalculateExcludedNode(referent));
    case eCondCountExcluded:
        return XPtr<IExprNode>(new CExprIsCountExcludedNode(referent));
    case eCondIsHidden:
        return XPtr<IExprNode>(new CExprIsHiddenNode(referent, CExprIsHiddenNode::opHidden));
    case eCondIsEmpty:
        return XPtr<IExprNode>(new CExprIsHiddenNode(referent, CExprIsHiddenNode::opEmpty));
    case eCondIsNotEmpty:
        return XPtr<IExprNode>(new CExprIsHiddenNode(referent, CExprIsHiddenNode::opNotEmpty));
    default:
        break;
    }
    if (condition < eCondContains || condition > eCondLessOrEqual)
        return {};
    const int kind = valueKindOf(field);
    const std::optional<zt::ZTStyleFormat> style = styleOf(field);
    XPtr<CExprConstNode> constant =
        MakeConstant(row->Value.Value(), kind, style ? &*style : nullptr);
    IExprNode *left = field ? static_cast<IExprNode *>(new CExprValueNode(referent))
                            : static_cast<IExprNode *>(new CExprAnyFieldNode());
    return XPtr<IExprNode>(new CExprBinaryNode(left, constant.Get(), kOperators[condition]));
}

XPtr<CExprConstNode> CriteriaMaker::MakeConstant(const QString &text, int kind,
                                                 const zt::ZTStyleFormat *style)
{
    XVariant value;
    if (kind == 6) {
        zt::CZTMoneyParser money;
        if (style)
            money.SetStyleFormat(*style);
        else
            money.Init(zt::platform::LOCALE_USER_DEFAULT);
        std::int64_t cy = 0;
        if (zt::isParseSuccess(money.ParseCy(text, cy))) {
            value.SetMoney(cy);
        } else {
            zt::CZTAmountParser amount;
            amount.Init(zt::platform::userDefaultLCID());
            double number = 0.0;
            if (zt::isParseSuccess(amount.Parse(text, number)))
                value.SetAmount(number);
        }
    } else if (kind == 7) {
        zt::CZTAmountParser amount;
        if (style)
            amount.SetStyleFormat(*style);
        else
            amount.Init(zt::platform::LOCALE_USER_DEFAULT);
        double number = 0.0;
        if (zt::isParseSuccess(amount.Parse(text, number)))
            value.SetAmount(number);
    } else if (kind == 8) {
        QString slashed = text;
        slashed.replace(QLatin1Char('.'), QLatin1Char('/'));
        if (const std::optional<double> date =
                zt::platform::dateFromText(slashed, zt::platform::LOCALE_USER_DEFAULT))
            value.SetDate(std::trunc(*date)); // the date part alone
    } else {
        value.SetText(text);
    }
    return XPtr<CExprConstNode>(new CExprConstNode(value, false));
}

} // namespace nsFind
