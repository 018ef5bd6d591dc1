#include "Widgora/DefineFields/FieldFormatDlg.h"

#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Widgora/FieldDefs/CmnFieldDef.h"
#include "Widgora/Texts/DefineFieldsTexts.h"
#include "Widgora/Texts/WidgoraTexts.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace kvx {

namespace text = nmDefineFieldsText;
using nmWidgoraText::widgoraString;

namespace {

/// The grouping of a number by thousands.
constexpr std::int16_t kByThousands = 3;
constexpr int kSymbolLength = 6;

/// A sample of negative form `code` of a number (0 to 4).
QString numberSample(int code)
{
    static const char *const samples[] = {"(1.1)", "-1.1", "- 1.1", "1.1-", "1.1 -"};
    return QString::fromLatin1(samples[std::clamp(code, 0, 4)]);
}

/// A sample of negative form `code` of money (0 to 15) with `symbol`.
QString moneySample(int code, const QString &symbol)
{
    static const char *const samples[] = {
        "($1.1)", "-$1.1",  "$-1.1",  "$1.1-",  "(1.1$)", "-1.1$",   "1.1-$",  "1.1$-",
        "-1.1 $", "-$ 1.1", "1.1 $-", "$ 1.1-", "$ -1.1", "1.1- $", "($ 1.1)", "(1.1 $)"};
    return QString::fromLatin1(samples[std::clamp(code, 0, 15)])
        .replace(QLatin1Char('$'), symbol);
}

/// The percentage forms: pattern and code per line, as the text of the table lists them.
std::vector<std::pair<QString, int>> percentForms()
{
    std::vector<std::pair<QString, int>> forms;
    for (const QString &line : widgoraString(text::kPercentPatterns).split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        bool ok = false;
        const int code = parts.size() == 2 ? parts[1].toInt(&ok) : 0;
        if (ok)
            forms.emplace_back(parts[0], code);
    }
    return forms;
}

QString symbolOf(const CMoneyStyle &money)
{
    const auto end = std::find(money.m_currencySymbol.begin(), money.m_currencySymbol.end(), u'\0');
    return QString::fromUtf16(money.m_currencySymbol.data(),
                              qsizetype(end - money.m_currencySymbol.begin()));
}

} // namespace

bool CFieldFormatDlg::KindOf(CCmnFieldDef &field, EKind &kind)
{
    switch ((field.getSchema() >> 8) & 0xFF) {
    case 0x09:
        kind = EKind::Number;
        return dynamic_cast<CAmountStyle *>(field.Props().Find(xpAmountStyle)) != nullptr;
    case 0x0A:
        kind = EKind::Money;
        return dynamic_cast<CMoneyStyle *>(field.Props().Find(xpMoneyStyle)) != nullptr;
    case 0x0B:
        kind = EKind::Percentage;
        return dynamic_cast<CMoneyStyle *>(field.Props().Find(xpMoneyStyle)) != nullptr;
    default:
        return false;
    }
}

CFieldFormatDlg::CFieldFormatDlg(CCmnFieldDef &field, QWidget *parent)
    : CZTDialog(0, parent)
    , m_field(field)
{
    KindOf(field, m_kind);
    if (m_kind == EKind::Number)
        m_amount = dynamic_cast<CAmountStyle *>(field.Props().Find(xpAmountStyle));
    else
        m_money = dynamic_cast<CMoneyStyle *>(field.Props().Find(xpMoneyStyle));
    setObjectName(QStringLiteral("FieldFormatDlg"));
    setWindowTitle(widgoraString(m_kind == EKind::Number  ? text::kNumberFormatCaption
                                 : m_kind == EKind::Money ? text::kMoneyFormatCaption
                                                          : text::kPercentFormatCaption));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_decimals = new QSpinBox(this);
    m_decimals->setObjectName(QStringLiteral("decimals"));
    m_decimals->setRange(0, kMaxDecimals);
    form->addRow(widgoraString(text::kDecimalsLabel), m_decimals);
    m_thousands = new QCheckBox(widgoraString(text::kThousandsLabel), this);
    m_thousands->setObjectName(QStringLiteral("thousands"));
    form->addRow(QString(), m_thousands);
    if (m_kind == EKind::Money) {
        m_symbol = new QLineEdit(this);
        m_symbol->setObjectName(QStringLiteral("symbol"));
        m_symbol->setMaxLength(kSymbolLength);
        form->addRow(widgoraString(text::kSymbolLabel), m_symbol);
    }
    m_negative = new QComboBox(this);
    m_negative->setObjectName(QStringLiteral("negative"));
    form->addRow(widgoraString(text::kNegativeLabel), m_negative);
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(Qt::Horizontal, this);
    QPushButton *ok = buttons->addButton(widgoraString(text::kOk), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("button1"));
    ok->setDefault(true);
    QPushButton *cancel =
        buttons->addButton(widgoraString(text::kCancel), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("button2"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The copy's own format.
    int negative = 0;
    if (m_amount) {
        m_decimals->setValue(m_amount->m_decimals);
        m_thousands->setChecked(m_amount->m_grouping != 0);
        negative = m_amount->m_negativeFormat;
    } else if (m_money) {
        m_decimals->setValue(m_money->m_decimals);
        m_thousands->setChecked(m_money->m_grouping != 0);
        negative = m_money->m_negativeFormat;
        if (m_symbol)
            m_symbol->setText(symbolOf(*m_money));
    }
    fillNegative();
    const auto at = std::find(m_codes.begin(), m_codes.end(), negative);
    m_negative->setCurrentIndex(at == m_codes.end() ? 0 : int(at - m_codes.begin()));
    if (m_symbol)
        connect(m_symbol, &QLineEdit::textChanged, this, [this] {
            const int chosen = m_negative->currentIndex();
            fillNegative();
            m_negative->setCurrentIndex(chosen);
        });
}

CFieldFormatDlg::~CFieldFormatDlg() = default;

void CFieldFormatDlg::fillNegative()
{
    m_negative->clear();
    m_codes.clear();
    switch (m_kind) {
    case EKind::Number:
        for (int code = 0; code <= 4; ++code) {
            m_codes.push_back(code);
            m_negative->addItem(numberSample(code));
        }
        break;
    case EKind::Money:
        for (int code = 0; code <= 15; ++code) {
            m_codes.push_back(code);
            m_negative->addItem(moneySample(code, m_symbol ? m_symbol->text() : QString()));
        }
        break;
    case EKind::Percentage:
        for (const auto &[pattern, code] : percentForms()) {
            m_codes.push_back(code);
            m_negative->addItem(pattern);
        }
        break;
    }
}

void CFieldFormatDlg::accept()
{
    const auto decimals = std::int16_t(m_decimals->value());
    const auto grouping = std::int16_t(m_thousands->isChecked() ? kByThousands : 0);
    const int at = m_negative->currentIndex();
    const auto negative = std::int16_t(at >= 0 && at < int(m_codes.size()) ? m_codes[std::size_t(at)] : 0);
    if (m_amount) {
        m_amount->m_decimals = decimals;
        m_amount->m_grouping = grouping;
        m_amount->m_negativeFormat = negative;
        m_amount->m_members |=
            CAmountStyle::mDecimals | CAmountStyle::mGrouping | CAmountStyle::mNegativeFormat;
    } else if (m_money) {
        m_money->m_decimals = decimals;
        m_money->m_grouping = grouping;
        m_money->m_negativeFormat = negative;
        m_money->m_members |=
            CMoneyStyle::mDecimals | CMoneyStyle::mGrouping | CMoneyStyle::mNegativeFormat;
        if (m_symbol) {
            const QString symbol = m_symbol->text().left(kSymbolLength);
            m_money->m_currencySymbol.fill(u'\0');
            std::copy_n(symbol.utf16(), symbol.size(), m_money->m_currencySymbol.begin());
            m_money->m_members |= CMoneyStyle::mCurrencySymbol;
        }
    }
    CZTDialog::accept();
}

} // namespace kvx
