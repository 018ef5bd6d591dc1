#include "Stepmora/Formulas/XOptionsDlg.h"

#include "Corvalin/Styles/ConstantStyles.h"
#include "Platform/Prompter/Prompter.h"
#include "Stepmora/Formulas/FormulaGroups.h"
#include "Stepmora/Formulas/SignDblEd.h"
#include "Stepmora/Formulas/XFormulasPropSheet.h"
#include "Stepmora/Texts/FormulaTexts.h"
#include "Widgora/FieldDefs/CmnPropFormulaFmt.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <limits>

namespace kvx {

namespace text = nmFormulaText;
using text::formulaString;
using nmFormulaGroups::among;

namespace {

constexpr double kLowest = std::numeric_limits<double>::lowest();
constexpr double kHighest = std::numeric_limits<double>::max();
constexpr double kShownBound = 1e16;

/// The digits text as a whole number; 0 for a text that is not one.
int digitsOf(const QLineEdit *edit)
{
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

CXOptionsDlg::CXOptionsDlg(CXFormulasPropSheet &sheet)
    : CExtPropertyPage(kTemplateId, formulaString(text::kOptionsPage))
    , m_lower(sheet.Formula().m_lower)
    , m_upper(sheet.Formula().m_upper)
{
    SetTemplate(QSize(330, 190), formulaString(text::kOptionsPage));
    m_pSheet = &sheet;
}

CXOptionsDlg::~CXOptionsDlg() = default;

std::int32_t CXOptionsDlg::Function() const
{
    return m_pSheet->Formula().m_function;
}

void CXOptionsDlg::OnInitDialog()
{
    CExtPropertyPage::OnInitDialog();
    CCmnPropFormulaFmt &formula = m_pSheet->Formula();
    auto *grid = new QGridLayout(this);
    auto named = [this](QWidget *widget, unsigned id) {
        widget->setObjectName(QString::number(id));
        return widget;
    };
    auto label = [this, grid](std::uint32_t textId, QWidget *buddy, int row) {
        auto *shown = new QLabel(formulaString(textId), this);
        shown->setBuddy(buddy);
        grid->addWidget(shown, row, 0);
        grid->addWidget(buddy, row, 1);
    };
    m_min = new CSignDblEd(this);
    label(text::kMin, named(m_min, 4630), 0);
    m_max = new CSignDblEd(this);
    label(text::kMax, named(m_max, 4631), 1);
    m_round = new QComboBox(this);
    label(text::kRound, named(m_round, 4739), 2);
    m_digits = new QLineEdit(this);
    label(text::kDigits, named(m_digits, 4685), 3);
    m_digits->installEventFilter(this);
    m_digitsKeys = m_digits;
    m_hideZero = new QCheckBox(formulaString(text::kHideZero), this);
    grid->addWidget(named(m_hideZero, 4780), 4, 0, 1, 2);
    m_ignoreGroup = new QCheckBox(formulaString(text::kIgnoreGroup), this);
    grid->addWidget(named(m_ignoreGroup, 4689), 5, 0, 1, 2);
    m_excludeZero = new QCheckBox(formulaString(text::kExcludeZero), this);
    grid->addWidget(named(m_excludeZero, 4612), 6, 0, 1, 2);
    m_excludeEmpty = new QCheckBox(formulaString(text::kExcludeEmpty), this);
    grid->addWidget(named(m_excludeEmpty, 4586), 7, 0, 1, 2);
    auto radios = [&](std::uint32_t heading, std::array<std::pair<std::uint32_t, unsigned>, 3> each,
                      int column) {
        auto *group = new QButtonGroup(this);
        auto *box = new QVBoxLayout;
        box->addWidget(new QLabel(formulaString(heading), this));
        auto *line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        box->addWidget(line);
        for (int mode = 0; mode < 3; ++mode) {
            auto *radio = new QRadioButton(formulaString(each[std::size_t(mode)].first), this);
            named(radio, each[std::size_t(mode)].second);
            group->addButton(radio, mode);
            box->addWidget(radio);
        }
        box->addStretch(1);
        grid->addLayout(box, 0, column, 8, 1);
        return group;
    };
    m_assistants = radios(text::kAssistants,
                          {{{text::kInclude, 4677}, {text::kExclude, 4678}, {text::kOnly, 4679}}}, 2);
    m_duplicates = radios(
        text::kDuplicates,
        {{{text::kDupInclude, 4681}, {text::kDupExclude, 4680}, {text::kAllocate, 4682}}}, 3);

    // Which boxes stay enabled comes from the function; what they show from the copy.
    ApplyFunctionStates(formula.m_function);
    m_excludeEmpty->setChecked(formula.m_option4 != 0);
    m_excludeZero->setChecked(formula.m_option5 != 0);
    m_hideZero->setChecked((m_pSheet->Style().m_flags & kHideZeroFlag) != 0);
    if (formula.m_option5)
        m_excludeEmpty->setEnabled(false);
    m_duplicatesMode = formula.m_option1;
    m_assistantsMode = formula.m_option2;
    m_round->addItem(QStringLiteral("  "), 0);
    m_round->addItem(formulaString(text::kRoundUp), 1);
    m_round->addItem(formulaString(text::kRoundDown), 2);
    m_round->setCurrentIndex(std::max(m_round->findData(formula.m_extraSelector), 0));
    if (QAbstractButton *radio = m_duplicates->button(m_duplicatesMode))
        radio->setChecked(true);
    if (QAbstractButton *radio = m_assistants->button(m_assistantsMode))
        radio->setChecked(true);
    EnableForFunction(formula.m_function);
    m_ignoreGroup->setChecked(formula.m_option3 != 0);
    if (m_lower > -kShownBound && m_lower < kShownBound)
        m_min->SetValue(m_lower);
    if (m_upper > -kShownBound && m_upper < kShownBound)
        m_max->SetValue(m_upper);
    if (formula.GetMembers() & CFormula6::mExtra) {
        m_listening = false;
        m_digits->setText(QString::number(formula.m_extraValue));
        m_listening = true;
    }

    connect(m_excludeZero, &QCheckBox::clicked, this, [this] { OnExcludeZero(); });
    connect(m_excludeEmpty, &QCheckBox::clicked, this, [this](bool on) {
        m_pSheet->Formula().m_members |= CFormula6::mOption4;
        m_pSheet->Formula().m_option4 = on ? 1 : 0;
    });
    connect(m_ignoreGroup, &QCheckBox::clicked, this, [this](bool on) {
        m_pSheet->Formula().m_members |= CFormula6::mOption3;
        m_pSheet->Formula().m_option3 = on ? 1 : 0;
    });
    connect(m_hideZero, &QCheckBox::clicked, this, [this](bool on) {
        CFieldDefStyleProp &style = m_pSheet->Style();
        style.m_members |= kHideZeroMember;
        style.m_flags = on ? (style.m_flags | kHideZeroFlag) : (style.m_flags & ~kHideZeroFlag);
    });
    connect(m_round, &QComboBox::currentIndexChanged, this, [this] {
        CCmnPropFormulaFmt &copy = m_pSheet->Formula();
        copy.m_members |= CFormula6::mExtra;
        copy.m_extraSelector = m_round->currentData().toInt();
        const bool on = m_round->isEnabled() && copy.m_extraSelector != 0;
        m_digits->setEnabled(on);
    });
    connect(m_digits, &QLineEdit::textChanged, this, [this] { OnDigitsChanged(); });
}

void CXOptionsDlg::EnableForFunction(std::int32_t function)
{
    if (!m_min)
        return;
    const bool bounds = !among(function, "alc", "cnt", "ocr", "ref", "slv", "ulv");
    m_min->setEnabled(bounds);
    m_max->setEnabled(bounds);
    const bool rounding = !among(function, "ocr", "slv", "ulv");
    m_round->setEnabled(rounding);
    m_digits->setEnabled(rounding && m_round->currentData().toInt() != 0);
}

void CXOptionsDlg::ApplyFunctionStates(std::int32_t function)
{
    if (!m_excludeZero || m_pSheet->Formula().m_option5)
        return;
    auto set = [](QCheckBox *box, bool enabled, int check) {
        box->setEnabled(enabled);
        if (check >= 0)
            box->setChecked(check != 0);
    };
    if (among(function, "cmp")) {
        set(m_excludeZero, false, 0);
        set(m_excludeEmpty, true, -1);
    } else if (among(function, "cnt", "ref")) {
        set(m_excludeZero, false, 0);
        set(m_excludeEmpty, false, 0);
    } else if (among(function, "fot", "max", "min", "prd", "sum")) {
        set(m_excludeZero, true, -1);
        set(m_excludeEmpty, false, 1);
    } else {
        set(m_excludeZero, true, -1);
        set(m_excludeEmpty, true, -1);
    }
    const bool hides = among(function, "avg", "cnt", "day", "eqs", "fot", "len", "max", "min",
                             "mon", "prd", "ref", "slv", "std", "sum", "var", "yer");
    set(m_hideZero, hides, hides ? -1 : 0);
    m_pSheet->Style().m_members |= kHideZeroMember;
}

void CXOptionsDlg::OnExcludeZero()
{
    CCmnPropFormulaFmt &formula = m_pSheet->Formula();
    formula.m_members |= CFormula6::mOption5;
    formula.m_option5 = m_excludeZero->isChecked() ? 1 : 0;
    if (formula.m_option5) {
        m_excludeEmpty->setEnabled(false);
        m_excludeEmpty->setChecked(true);
        return;
    }
    const std::int32_t function = Function();
    if (among(function, "cmp")) {
        m_excludeZero->setEnabled(false);
        m_excludeZero->setChecked(false);
        m_excludeEmpty->setEnabled(true);
    } else if (among(function, "cnt", "ref")) {
        for (QCheckBox *box : {m_excludeZero.data(), m_excludeEmpty.data()}) {
            box->setEnabled(false);
            box->setChecked(false);
        }
    } else if (among(function, "fot", "max", "min", "prd", "sum")) {
        m_excludeZero->setEnabled(true);
        m_excludeEmpty->setEnabled(false);
        m_excludeEmpty->setChecked(true);
    } else {
        m_excludeZero->setEnabled(true);
        m_excludeEmpty->setEnabled(true);
    }
}

void CXOptionsDlg::OnDigitsChanged()
{
    if (!m_listening)
        return;
    m_pSheet->Formula().m_members |= CFormula6::mExtra;
    if (digitsOf(m_digits) > kMaxDigits) {
        m_listening = false;
        m_digits->setText(QString::number(kMaxDigits));
        m_listening = true;
    }
}

void CXOptionsDlg::StepDigits(int step)
{
    const int value = std::min(digitsOf(m_digits) + step, kMaxDigits);
    m_listening = false;
    m_digits->setText(QString::number(value));
    m_listening = true;
    m_pSheet->Formula().m_members |= CFormula6::mExtra;
}

bool CXOptionsDlg::eventFilter(QObject *watched, QEvent *event)
{
    // The digits' up-down keys.
    if (watched == m_digitsKeys && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            StepDigits(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return CExtPropertyPage::eventFilter(watched, event);
}

bool CXOptionsDlg::ApplyChanges()
{
    if (!m_min)
        return true;
    double lower = m_min->text().trimmed().isEmpty() ? kLowest : m_min->GetValue();
    double upper = m_max->text().trimmed().isEmpty() ? kHighest : m_max->GetValue();
    if (lower < -kShownBound)
        lower = kLowest;
    if (upper > kShownBound)
        upper = kHighest;
    if (upper < lower) {
        zt::platform::prompter().Message(this, formulaString(text::kMaxBelowMin), QString(),
                                         zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
        m_pSheet->SetActivePage(this);
        m_min->clear();
        m_min->setFocus();
        return false;
    }
    CCmnPropFormulaFmt &formula = m_pSheet->Formula();
    if (const int mode = m_duplicates->checkedId(); mode >= 0 && mode != m_duplicatesMode) {
        formula.m_option1 = mode;
        formula.m_members |= CFormula6::mOption1;
    }
    if (const int mode = m_assistants->checkedId(); mode >= 0 && mode != m_assistantsMode) {
        formula.m_option2 = mode;
        formula.m_members |= CFormula6::mOption2;
    }
    formula.m_option5 = m_excludeZero->isChecked() ? 1 : 0;
    formula.m_option4 = m_excludeEmpty->isChecked() ? 1 : 0;
    formula.m_lower = lower;
    formula.m_upper = upper;
    formula.m_members |= CFormula6::mRange;
    formula.m_extraValue = digitsOf(m_digits);
    CFieldDefStyleProp &style = m_pSheet->Style();
    style.m_flags = m_hideZero->isChecked() ? (style.m_flags | kHideZeroFlag)
                                            : (style.m_flags & ~kHideZeroFlag);
    return true;
}

} // namespace kvx
