#include "Panovex/Expressions/ExpressionCtrl.h"

#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Expressions/CriteriaEdit.h"
#include "Panovex/Expressions/CriteriaTexts.h"
#include "Panovex/Expressions/DefineConstantDlg.h"
#include "Panovex/Expressions/NotifyTypeChanged.h"
#include "Panovex/Expressions/SearchPanelHost.h"
#include "Panovex/Parsing/ExprParser.h"
#include "Panovex/Resources/DialogUnits.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace kvx {
namespace {

using T = CriteriaTexts;

/// The comparison's text in the short forms (modes 0 and 1) or the long one (mode 2).
QString comparisonText(int code, bool longForm)
{
    static const char *const shortForms[] = {"=", "!=", "<=", "<", ">=", ">"};
    static const std::uint32_t longForms[] = {T::kEqualTo,        T::kNotEqualTo,
                                              T::kLessOrEqual,    T::kLessThan,
                                              T::kGreaterOrEqual, T::kGreaterThan};
    static const std::uint32_t others[] = {T::kLike,     T::kNotLike,     T::kContains,
                                           T::kIsHidden, T::kIsNotHidden, T::kIsEmpty,
                                           T::kIsNotEmpty};
    if (code >= 0 && code <= 5)
        return longForm ? T::Text(longForms[code]) : QString::fromLatin1(shortForms[code]);
    return code >= 6 && code <= 12 ? T::Text(others[code - 6]) : QString();
}

} // namespace

CExpressionCtrl::CExpressionCtrl(XProject *project, EExprCtrlMode mode, CExpression *criteria,
                                 std::uint8_t flags, IConstantEdit *constantEdit,
                                 QWidget *parent)
    : QWidget(parent)
    , m_project(project)
    , m_mode(mode)
    , m_criteria(criteria)
    , m_flags(flags)
    , m_constantEdit(constantEdit)
{
    buildForm();
}

CExpressionCtrl::CExpressionCtrl(XProject *project, EExprCtrlMode mode, CExpression *criteria,
                                 std::uint8_t flags, IConstantEdit *constantEdit,
                                 expression::INamed **namedItems, QWidget *parent)
    : QWidget(parent)
    , m_project(project)
    , m_mode(mode)
    , m_criteria(criteria)
    , m_flags(flags)
    , m_constantEdit(constantEdit)
    , m_hasNamed(namedItems != nullptr)
{
    for (expression::INamed **item = namedItems; item && *item; ++item)
        m_named.push_back(*item);
    buildForm();
}

CExpressionCtrl::~CExpressionCtrl() = default;

void CExpressionCtrl::buildForm()
{
    // The form sits in a frameless scroll area of the editor's own, which scrolls it when the
    // editor is made smaller than the form's template (see applyScrolling).
    auto *shell = new QVBoxLayout(this);
    shell->setContentsMargins(0, 0, 0, 0);
    m_scroller = new QScrollArea(this);
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setWidgetResizable(true);
    m_form = new QWidget();
    auto *outer = new QVBoxLayout(m_form);
    outer->setContentsMargins(0, 0, 0, 0);
    // The gaps between the controls in dialog units, so that the form grows with its font.
    const QRect gaps = mapDialogRect(QRect(0, 0, 4, 3), font());
    outer->setSpacing(gaps.height());
    m_rowsPane = new QWidget(this);
    auto *grid = new QGridLayout(m_rowsPane);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(gaps.width());
    grid->setVerticalSpacing(gaps.height());
    // The field and comparison columns take a tenth of the growth each, the contents the rest.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 8);
    int line = 0;
    std::array<QLabel *, 4> headings{};
    if (m_mode == emFull) {
        const std::uint32_t texts[4] = {T::kAndOrLabel, T::kFieldLabel, T::kComparisonLabel,
                                        T::kContentsLabel};
        for (int column = 0; column < 4; ++column) {
            headings[std::size_t(column)] = new QLabel(T::Text(texts[column]), m_rowsPane);
            grid->addWidget(headings[std::size_t(column)], 0, column);
        }
        line = 1;
    }
    for (int row = 0; row < LineCount(); ++row) {
        Row &r = m_rows[row];
        if (row > 0) {
            auto *andOr = new CZTComboBox(m_rowsPane);
            andOr->setObjectName(QStringLiteral("andOr%1").arg(row));
            andOr->addItem(QString(9, QLatin1Char(' ')), -1);
            andOr->addItem(T::Text(T::kOr), 0);
            andOr->addItem(T::Text(T::kAnd), 1);
            m_andOr[row - 1] = andOr;
            grid->addWidget(andOr, line + row, 0);
            connect(andOr, &QComboBox::activated, this, [this, row] {
                enableRows(row);
                dropCriteria();
            });
        }
        r.field = new CZTComboBox(m_rowsPane);
        r.field->setObjectName(QStringLiteral("field%1").arg(row));
        r.comparison = new CZTComboBox(m_rowsPane);
        r.comparison->setObjectName(QStringLiteral("comparison%1").arg(row));
        r.contents = new CCriteriaEdit(m_rowsPane);
        r.contents->setObjectName(QStringLiteral("contents%1").arg(row));
        // The open lists are at least as wide as their longest entries: a field name of
        // twelve characters, the comparison "is not empty".
        r.field->view()->setMinimumWidth(
            r.field->fontMetrics().horizontalAdvance(QStringLiteral("123456789123")));
        r.comparison->view()->setMinimumWidth(
            r.comparison->fontMetrics().horizontalAdvance(T::Text(T::kIsNotEmpty)));
        grid->addWidget(r.field, line + row, 1);
        grid->addWidget(r.comparison, line + row, 2);
        grid->addWidget(r.contents, line + row, 3);
        connect(r.field, &QComboBox::activated, this, [this, row] { onFieldChosen(row); });
        connect(r.comparison, &QComboBox::activated, this,
                [this, row] { onComparisonChosen(row); });
        connect(r.contents, &QComboBox::editTextChanged, this, [this] { dropCriteria(); });
        connect(r.contents, &QComboBox::currentIndexChanged, this, [this] { dropCriteria(); });
        for (QWidget *box : {static_cast<QWidget *>(r.field), static_cast<QWidget *>(r.comparison),
                             static_cast<QWidget *>(r.contents)})
            box->installEventFilter(this);
        if (r.contents->lineEdit())
            r.contents->lineEdit()->installEventFilter(this);
        // Enter in the open list of a first two rows' box picks the item and, in a search
        // panel, searches (a value picked so searches as Enter in the contents does).
        if (row < 2) {
            for (QComboBox *box : {static_cast<QComboBox *>(r.field),
                                   static_cast<QComboBox *>(r.comparison),
                                   static_cast<QComboBox *>(r.contents)})
                box->view()->installEventFilter(this);
            connect(r.contents, &QComboBox::activated, this, [this] { searchIfPending(); });
        }
    }
    // Each heading's access key leads to its column's box of the first row (the and/or
    // column's to the second row's, the first row has none).
    if (headings[0]) {
        headings[0]->setBuddy(m_andOr[0]);
        headings[1]->setBuddy(m_rows[0].field);
        headings[2]->setBuddy(m_rows[0].comparison);
        headings[3]->setBuddy(m_rows[0].contents);
    }
    outer->addWidget(m_rowsPane);
    if (m_mode != emSingle) {
        // The two options side by side; the full form moves them (SwitchControls).
        m_optionsBeside = new QHBoxLayout();
        m_matchCase = new QCheckBox(T::Text(T::kMatchCase), this);
        m_wholeWord = new QCheckBox(T::Text(T::kMatchWholeWord), this);
        for (QCheckBox *box : {m_matchCase, m_wholeWord}) {
            connect(box, &QCheckBox::clicked, this, [this] { dropCriteria(); });
            box->installEventFilter(this);
            m_optionsBeside->addWidget(box);
        }
        m_optionsBeside->addStretch(1);
        if (m_mode != emFull)
            outer->addLayout(m_optionsBeside);
    }
    if (m_mode == emFull) {
        auto *level = new QGridLayout();
        level->setHorizontalSpacing(gaps.width());
        level->setVerticalSpacing(gaps.height());
        m_limitTo = new QCheckBox(T::Text(T::kLimitTo), this);
        m_levelType = new CZTComboBox(this);
        m_levelType->addItem(T::Text(T::kChart), 0);
        m_levelType->addItem(T::Text(T::kSubChart), 1);
        m_levelLabel = new QLabel(T::Text(T::kLevelLabel), this);
        m_levelEdit = new QLineEdit(this);
        m_levelLabel->setBuddy(m_levelEdit);
        level->addWidget(m_limitTo, 0, 0);
        level->addWidget(m_levelType, 0, 1);
        level->addWidget(m_levelLabel, 0, 2);
        level->addWidget(m_levelEdit, 0, 3);
        level->setColumnStretch(3, 1);
        // With the level shown in the rows' form, the options stand under the level edit,
        // one above the other.
        m_optionsUnderLevel = new QVBoxLayout();
        m_optionsUnderLevel->setSpacing(gaps.height());
        level->addLayout(m_optionsUnderLevel, 1, 3);
        outer->addLayout(level);
        m_levelHint = new QLabel(T::Text(T::kLevelHint), this);
        m_levelHint->setWordWrap(true);
        outer->addWidget(m_levelHint);
        connect(m_limitTo, &QCheckBox::clicked, this, [this] { onLimitToggled(); });
        connect(m_levelType, &QComboBox::currentIndexChanged, this, [this] { dropCriteria(); });
        connect(m_levelEdit, &QLineEdit::textChanged, this, [this] { dropCriteria(); });

        m_manualLabel = new QLabel(T::Text(T::kCriteriaLabel), this);
        m_manualText = new QLineEdit(this);
        m_manualLabel->setBuddy(m_manualText);
        outer->addWidget(m_manualLabel);
        outer->addWidget(m_manualText);
        outer->addLayout(m_optionsBeside);
        connect(m_manualText, &QLineEdit::textChanged, this, [this] { dropCriteria(); });

        auto *modes = new QHBoxLayout();
        m_byWizard = new QRadioButton(T::Text(T::kByWizard), this);
        m_manually = new QRadioButton(T::Text(T::kManually), this);
        auto *group = new QButtonGroup(this);
        group->addButton(m_byWizard);
        group->addButton(m_manually);
        modes->addWidget(m_byWizard);
        modes->addWidget(m_manually);
        modes->addStretch(1);
        m_constants = new QPushButton(T::Text(T::kConstants), this);
        modes->addWidget(m_constants);
        outer->addLayout(modes);
        connect(m_byWizard, &QRadioButton::clicked, this, [this] { onWizardClicked(); });
        connect(m_manually, &QRadioButton::clicked, this, [this] { onManualClicked(); });
        connect(m_constants, &QPushButton::clicked, this, [this] { onConstants(); });
    }
    outer->addStretch(1);
    m_scroller->setWidget(m_form);
    // The scroll area paints nothing of its own: the form shows its host's background.
    m_form->setAutoFillBackground(false);
    shell->addWidget(m_scroller);
    // Filled, the form's size is the template that scrolling compares the editor with.
    Initialize();
    m_templateSize = m_form->sizeHint();
    applyScrolling();
}

void CExpressionCtrl::Initialize()
{
    m_busy = true;
    for (CZTComboBox *andOr : m_andOr)
        if (andOr)
            andOr->setCurrentIndex(0);
    if (m_levelType)
        m_levelType->setCurrentIndex(0);
    for (int row = 0; row < LineCount(); ++row) {
        FillLabelName(row);
        RefillOperators(row);
    }
    if (m_mode != emSingle)
        enableRows(1);
    if (m_limitTo) {
        m_levelEdit->setEnabled(false);
        m_levelType->setEnabled(false);
    }
    FillMode(true, true);
    for (int row = 0; row < LineCount(); ++row)
        FillCriteriaEdit(row);
    m_busy = false;
}

void CExpressionCtrl::ChangeData(XProject *project)
{
    m_project = project;
    for (int row = 0; row < LineCount(); ++row) {
        FillLabelName(row);
        RefillOperators(row);
        FillCriteriaEdit(row);
    }
    dropCriteria();
}

int CExpressionCtrl::fieldIdOf(int row) const
{
    const QVariant data = m_rows[row].field->currentData();
    return data.isValid() ? data.toInt() : -1;
}

int CExpressionCtrl::comparisonOf(int row) const
{
    const QVariant data = m_rows[row].comparison->currentData();
    return data.isValid() ? data.toInt() : -1;
}

void CExpressionCtrl::RefillOperators(int row)
{
    Row &r = m_rows[row];
    const int before = comparisonOf(row);
    const int id = fieldIdOf(row);
    const int kind = id == -1 ? vkNone : ValueKindOfField(GetFieldDef(id));
    std::vector<int> codes;
    if (kind == vkNone)
        codes = {8, 0, 1, 5, 3, 4, 2, 6, 7, 11};
    else if (kind == vkText)
        codes = {8, 0, 1, 5, 3, 4, 2, 6, 7, 11, 12, 9, 10};
    else if (kind == vkPicture)
        codes = {11, 12, 9, 10};
    else
        codes = {0, 1, 5, 3, 4, 2, 11, 12, 9, 10};
    const QSignalBlocker quiet(r.comparison);
    r.comparison->clear();
    for (int code : codes)
        r.comparison->addItem(comparisonText(code, m_mode == emFull), code);
    int index = r.lastComparison >= 0 ? r.comparison->findData(r.lastComparison) : -1;
    if (index < 0 && before >= 0)
        index = r.comparison->findData(before);
    if (index < 0) {
        index = 0;
        if (r.lastComparison < 0)
            r.lastComparison = before;
    }
    r.comparison->setCurrentIndex(index);
    if (r.comparison->isEnabled()) {
        const int code = comparisonOf(row);
        r.contents->setEnabled(code < cmpIsHidden);
    }
}

bool CExpressionCtrl::rowEnabled(int row) const
{
    for (int n = 1; n <= row; ++n)
        if (m_andOr[n - 1]->currentData().toInt() < 0)
            return false;
    return true;
}

void CExpressionCtrl::enableRows(int from)
{
    for (int row = std::max(from, 1); row < LineCount(); ++row) {
        const bool on = rowEnabled(row);
        Row &r = m_rows[row];
        r.field->setEnabled(on);
        r.comparison->setEnabled(on);
        r.contents->setEnabled(on && comparisonOf(row) < cmpIsHidden);
        if (row < LineCount() - 1)
            m_andOr[row]->setEnabled(on);
    }
}

void CExpressionCtrl::onFieldChosen(int row)
{
    dropCriteria();
    RefillOperators(row);
    FillCriteriaEdit(row);
    if (row < 2)
        searchIfPending();
}

void CExpressionCtrl::onComparisonChosen(int row)
{
    Row &r = m_rows[row];
    r.contents->setEnabled(comparisonOf(row) < cmpIsHidden);
    dropCriteria();
    r.lastComparison = -1;
    if (row < 2)
        searchIfPending();
}

void CExpressionCtrl::searchIfPending()
{
    if (m_pendingSearch) {
        m_pendingSearch = false;
        startSearch();
    }
}

void CExpressionCtrl::onLimitToggled()
{
    const bool on = m_limitTo->isChecked();
    m_levelEdit->setEnabled(on);
    m_levelType->setEnabled(on && !(m_flags & flagGroup));
    dropCriteria();
}

void CExpressionCtrl::DisableAllControls(bool reset)
{
    if (m_manualText) {
        m_manualText->setEnabled(false);
        m_manualLabel->setEnabled(false);
    }
    for (int row = 0; row < LineCount(); ++row) {
        Row &r = m_rows[row];
        if (reset)
            r.field->setCurrentIndex(0);
        onFieldChosen(row);
        if (reset) {
            r.comparison->setCurrentIndex(0);
            r.contents->setEditText(QString());
        }
        r.field->setEnabled(false);
        r.contents->setEnabled(false);
        r.comparison->setEnabled(false);
        if (row > 0) {
            if (reset)
                m_andOr[row - 1]->setCurrentIndex(0);
            m_andOr[row - 1]->setEnabled(false);
        }
    }
    for (QWidget *w : {static_cast<QWidget *>(m_levelEdit), static_cast<QWidget *>(m_limitTo),
                       static_cast<QWidget *>(m_levelType), static_cast<QWidget *>(m_matchCase),
                       static_cast<QWidget *>(m_wholeWord), static_cast<QWidget *>(m_byWizard),
                       static_cast<QWidget *>(m_manually)})
        if (w)
            w->setEnabled(false);
}

void CExpressionCtrl::EnableFirstRow()
{
    for (QWidget *w :
         {static_cast<QWidget *>(m_rows[0].field), static_cast<QWidget *>(m_rows[0].contents),
          static_cast<QWidget *>(m_rows[0].comparison),
          static_cast<QWidget *>(m_andOr[0]), static_cast<QWidget *>(m_limitTo),
          static_cast<QWidget *>(m_matchCase), static_cast<QWidget *>(m_wholeWord),
          static_cast<QWidget *>(m_byWizard), static_cast<QWidget *>(m_manually),
          static_cast<QWidget *>(m_manualLabel), static_cast<QWidget *>(m_manualText)})
        if (w)
            w->setEnabled(true);
}

bool CExpressionCtrl::isFocusInExpression(QWidget *widget) const
{
    if (!widget)
        return false;
    for (int row = 0; row < LineCount(); ++row) {
        const Row &r = m_rows[row];
        if (widget == r.field || widget == r.contents || widget == r.contents->lineEdit())
            return true;
    }
    for (CZTComboBox *andOr : m_andOr)
        if (andOr && widget == andOr)
            return true;
    return widget && (widget == m_matchCase || widget == m_wholeWord);
}

void CExpressionCtrl::SwitchControls()
{
    if (m_mode != emFull)
        return;
    m_rowsPane->setVisible(m_wizard);
    for (QWidget *w : {static_cast<QWidget *>(m_limitTo), static_cast<QWidget *>(m_levelType),
                       static_cast<QWidget *>(m_levelLabel), static_cast<QWidget *>(m_levelEdit),
                       static_cast<QWidget *>(m_levelHint)})
        w->setVisible(m_wizard && m_showLevel);
    m_manualLabel->setVisible(!m_wizard);
    m_manualText->setVisible(!m_wizard);
    m_constants->setVisible(m_showConstants);
    // The options under the level edit while it is shown, else side by side below the text.
    const bool under = m_wizard && m_showLevel;
    for (QCheckBox *box : {m_matchCase, m_wholeWord}) {
        m_optionsBeside->removeWidget(box);
        m_optionsUnderLevel->removeWidget(box);
    }
    if (under) {
        // At their own widths: a click beside an option's text is no click on it.
        m_optionsUnderLevel->addWidget(m_matchCase, 0, Qt::AlignLeft);
        m_optionsUnderLevel->addWidget(m_wholeWord, 0, Qt::AlignLeft);
    } else {
        m_optionsBeside->insertWidget(0, m_matchCase);
        m_optionsBeside->insertWidget(1, m_wholeWord);
    }
}

void CExpressionCtrl::setExpression(CExpression *criteria, bool silent)
{
    m_criteria = criteria;
    if (!FillMode(m_wizard, silent))
        m_criteria = nullptr;
}

bool CExpressionCtrl::FillMode(bool wizard, bool silent)
{
    bool result = true;
    if (m_criteria && m_matchCase) {
        const expression::CountOptions &options = m_criteria->GetCountOptions();
        m_matchCase->setChecked(options.caseSensitive);
        m_wholeWord->setChecked(options.wholeWord);
    }
    if (m_criteria && m_criteria->IsEmpty())
        m_criteria = nullptr;
    // The rows' own filling is no edit of the user's: a criteria the rows show stays shown.
    const XPtr<CExpression> shown = m_criteria;
    if (m_mode != emFull) {
        const bool exact = FillByExpression();
        if (exact)
            m_criteria = shown;
        return exact;
    }
    if (wizard) {
        if (!FillByExpression()) {
            if (silent ||
                zt::platform::prompter().Message(this, T::Text(T::kTranslate),
                                                 T::Text(T::kCaption), zt::platform::MB_YESNO,
                                                 zt::platform::MB_ICONQUESTION) !=
                    zt::platform::IDYES) {
                wizard = false;
            } else {
                result = false;
            }
        }
    }
    m_wizard = wizard;
    if (!m_wizard) {
        const QSignalBlocker quiet(m_manualText);
        if (!shown)
            m_manualText->setText(QStringLiteral("TRUE"));
        else if (m_refersToExcluded)
            m_manualText->setText(QStringLiteral("FALSE"));
        else
            m_manualText->setText(shown->Stringize(nullptr));
        m_criteria = shown;
    }
    m_byWizard->setChecked(m_wizard);
    m_manually->setChecked(!m_wizard);
    SwitchControls();
    if (result)
        m_criteria = shown;
    return result;
}

void CExpressionCtrl::onWizardClicked()
{
    switchMode(true);
}

void CExpressionCtrl::onManualClicked()
{
    switchMode(false);
}

void CExpressionCtrl::switchMode(bool toWizard)
{
    QRadioButton *chosen = toWizard ? m_byWizard : m_manually;
    QRadioButton *other = toWizard ? m_manually : m_byWizard;
    // Already in that mode, or inside a switch: the button shows the mode as it is.
    if (m_switching || m_wizard == toWizard) {
        chosen->setChecked(m_wizard == toWizard);
        return;
    }
    m_switching = true;
    XPtr<CExpression> built;
    if (getExpression(built, true)) {
        m_criteria = built;
        FillMode(toWizard, !toWizard);
    } else {
        other->setChecked(true);
    }
    m_switching = false;
}

void CExpressionCtrl::onConstants()
{
    if (!m_constantEdit)
        return;
    XPtr<CExpression> current;
    if (!getExpression(current, true))
        return;
    // While the dialog runs, the criteria follows the types its constants are given.
    CNotifyTypeChanged retyping(m_project.Get(), current.Get());
    XIFHolder *holder = m_project ? m_project->GetHolder() : nullptr;
    if (XChartApp *app = holder ? holder->getApp() : nullptr)
        retyping.Attach(app, false);
    {
        CDefineConstantDlg dialog(m_constantEdit, parentWidget(), m_project.Get());
        zt::platform::prompter().RunModal(&dialog);
    }
    retyping.Detach();
    if (retyping.Changes() > 0)
        setExpression(current.Get(), false);
}

} // namespace kvx
