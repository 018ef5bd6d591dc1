#pragma once
// nsFind::CriteriaMaker: keeps the criteria of one chart's Advanced Find page current: after
// every change of a row's comparison, And/Or, field or contents, and of the match-case and
// whole-word options, it builds the criteria from the rows anew and sets it (rows joined
// strictly left to right up to the first empty And/Or; none when the first row gives none).
// A contents text is read as the row's field reads its values: money by the field's money
// format, else as a plain amount of the user's locale; numbers by the field's amount format;
// dates in the user's locale (dots read as slashes, the date part alone); a text that does not
// read gives an empty constant.

#include "Panovex/Find/BaseDelegate.h"
#include "Panovex/Find/FindEnums.h"

#include <QtCore/QString>

#include <array>
#include <memory>

#include "Smorvale/Model/XPtr.h"

class CExpression;

namespace expression {
class CExprConstNode;
class IExprNode;
} // namespace expression

namespace zt {
struct ZTStyleFormat;
}

namespace nsFind {

class CAdvFindExpression;
class FindInfoSettings;

class CriteriaMaker
{
public:
    using Target = nsProp::Property<kvx::XPtr<CExpression>>;

    CriteriaMaker(Target *target, FindInfoSettings *settings, nsProp::Property<int> *matchCase,
                  nsProp::Property<int> *wholeWord);
    ~CriteriaMaker();
    CriteriaMaker(const CriteriaMaker &) = delete;
    CriteriaMaker &operator=(const CriteriaMaker &) = delete;

    /// Builds the criteria and sets it into the target.
    void Rebuild();
    /// The criteria of the rows, without the options; none when the first row gives none.
    kvx::XPtr<CExpression> BuildExpression() const;
    /// The condition of one row; none for no row or a row without a comparison.
    static kvx::XPtr<expression::IExprNode> BuildRowNode(const CAdvFindExpression *row);
    /// The constant that `text` reads as in a field of value kind `kind` (3 text, 6 money,
    /// 7 number, 8 date), by the field's number format `style` (none: the user's locale).
    static kvx::XPtr<expression::CExprConstNode> MakeConstant(const QString &text, int kind,
                                                              const zt::ZTStyleFormat *style);

    /// The watchers of one row.
    class ExpressionWatcher
    {
    public:
        template <typename T> class PropChangeWatcher final : public Utils::BaseDelegate<T>
        {
        public:
            PropChangeWatcher(nsProp::Property<T> *property, CriteriaMaker *maker)
                : Utils::BaseDelegate<T>(property)
                , m_maker(maker)
            {}
            bool OnChanged(const T &, const T &) override
            {
                if (m_maker)
                    m_maker->Rebuild();
                return true;
            }

        private:
            CriteriaMaker *m_maker;
        };

        ExpressionWatcher(CAdvFindExpression *row, CriteriaMaker *maker);

    private:
        std::shared_ptr<PropChangeWatcher<ECondition>> m_condition;
        std::shared_ptr<PropChangeWatcher<EAdvOperation>> m_operation;
        std::shared_ptr<PropChangeWatcher<kvx::XChFieldDef *>> m_field;
        std::shared_ptr<PropChangeWatcher<QString>> m_value;
    };
    using MainSettingsWatcher = ExpressionWatcher::PropChangeWatcher<int>;

private:
    Target *m_target;
    nsProp::Property<int> *m_matchCase;
    nsProp::Property<int> *m_wholeWord;
    FindInfoSettings *m_settings;
    std::array<std::shared_ptr<ExpressionWatcher>, 4> m_rowWatchers;
    std::array<std::shared_ptr<MainSettingsWatcher>, 2> m_optionWatchers;
};

} // namespace nsFind
