#pragma once

// CQtLocaleInfo: the formatting of field values by a Qt locale (the user's, unless another is
// given): numbers and money through the platform's shared money and amount formatter with the
// settings of a number or money format where one is given,
// dates by strftime formats with the "#" flag in the locale's own names, and the US forms of ZIP codes, phone and social security numbers. Field
// definitions of a project without a host format their values through it.

#include "Smorvale/Model/XLocaleInfo.h"

#include <QLocale>

namespace kvx {

class CQtLocaleInfo final : public XLocaleInfo
{
public:
    explicit CQtLocaleInfo(const QLocale &locale = QLocale());
    ~CQtLocaleInfo() override;

    /// The formatter of the user's locale that hosts without a locale of their own share.
    static const CQtLocaleInfo &UserDefault();

    void FormatName(QString &out, const QString &name, int format) const override;
    void FormatMoney(QString &out, std::int64_t amount, CMoneyStyle *style) const override;
    void FormatText(QString &out, const QString &text, int category) const override;
    void FormatAmount(QString &out, double value, CAmountStyle *style) const override;
    void FormatDate(QString &out, double date, const QString &format, bool drawing) const override;

private:
    QLocale m_locale;
    std::uint32_t m_lcid; ///< the locale's id (en-US for the C locale)
};

} // namespace kvx
