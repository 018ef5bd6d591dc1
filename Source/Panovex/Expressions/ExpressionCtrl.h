#pragma once
// CExpressionCtrl: the criteria editor that dialogs and panels embed. A criterion is edited as
// up to four rows of field, comparison and contents joined left to right by "and" or "or",
// with Match Case and Match Whole Word; the full form adds a limit to box levels and the text
// form of the criterion, read by the criteria text parser. The editor shows the expression it
// is given and, on request, builds a new one from what the user entered; any edit drops the
// shown expression, so that while one is shown it is handed out unchanged.

#include "Panovex/Parsing/FieldFinder.h"
#include "Smorvale/Expression/ExprNode.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XPtr.h"

#include <QtWidgets/QWidget>

#include <array>
#include <cstdint>
#include <vector>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace expression {
class INamed;
}

namespace kvx {

class CCriteriaEdit;
class CZTComboBox;
class IConstantEdit;
class ISearchPanelHost;
class XProject;

enum EExprCtrlMode : int {
    emSingle = 0, ///< one row
    emList = 1,   ///< four rows and the two options
    emFull = 2,   ///< four rows, the options, the level limit and the text form
};

class CExpressionCtrl : public QWidget, public IFieldFinder
{
    Q_OBJECT

public:
    /// The comparison codes beyond the engine's nine comparison operators.
    enum EComparison : int {
        cmpIsHidden = 9,
        cmpIsNotHidden = 10,
        cmpIsEmpty = 11,
        cmpIsNotEmpty = 12,
    };
    /// Flag bits.
    static constexpr std::uint8_t flagGroup = 1;      ///< criteria that define groups
    static constexpr std::uint8_t flagSmartFields = 2; ///< offer smart fields
    /// The largest level number a level text may hold.
    static constexpr int kMaxLevel = 0x40000000;

    CExpressionCtrl(XProject *project, EExprCtrlMode mode, CExpression *criteria,
                    std::uint8_t flags = 0, IConstantEdit *constantEdit = nullptr,
                    QWidget *parent = nullptr);
    /// An editor whose rows choose among `namedItems` (a list ended by null, kept by the host
    /// while the editor lives) in place of the chart's fields: items that stand in for fields
    /// being edited, each with its name, id and kinds.
    CExpressionCtrl(XProject *project, EExprCtrlMode mode, CExpression *criteria,
                    std::uint8_t flags, IConstantEdit *constantEdit,
                    expression::INamed **namedItems, QWidget *parent = nullptr);
    ~CExpressionCtrl() override;

    static int LineCount(EExprCtrlMode mode) { return mode == emSingle ? 1 : 4; }
    int LineCount() const { return LineCount(m_mode); }
    EExprCtrlMode Mode() const { return m_mode; }

    /// Makes `criteria` the shown one and shows it in the current form (a full-form editor
    /// whose rows cannot show it exactly asks, unless `silent`, whether to translate it).
    void setExpression(CExpression *criteria, bool silent);
    /// The shown criteria, built from the controls when none is shown; false (and `out` left
    /// empty) when building fails, the fault named while messages are on.
    bool getExpression(XPtr<CExpression> &out, bool showMessages);
    /// Builds the shown criteria from the controls.
    bool getExpression();
    XProject *getXProject() const { return m_project.Get(); }
    /// Replaces the project, refills the field boxes and drops the shown criteria.
    void ChangeData(XProject *project);
    IConstantEdit *GetIConstEdit() const { return m_constantEdit; }
    void RestoreShowMsg() { m_showMessages = true; }
    void setSearchPanel(ISearchPanelHost *host) { m_searchPanel = host; }
    /// Whether a right-click on the editor (outside its boxes) asks the hosting search panel
    /// to show its result grid's menu; off at first.
    void setCallContextMenu(bool on) { m_contextMenu = on; }
    /// Marks an editor its host made for itself: closing its window deletes it (later, from
    /// the event loop), so the host that closes it does not delete it as well.
    void setDynamicallyCreate(bool on) { setAttribute(Qt::WA_DeleteOnClose, on); }
    /// Hides the constants button and the level limit (before the first show).
    void hideConstant() { m_showConstants = false; }
    void hideLevel() { m_showLevel = false; }
    /// Turns scrolling off: an editor made smaller than its form's template lays the form out
    /// for its size instead of scrolling it (the full form never scrolls).
    void setNoNeedScroll();
    bool scrolls() const { return m_scrolling && m_mode != emFull; }
    /// The size the form takes when made, below which a scrolling editor scrolls it.
    QSize templateSize() const { return m_templateSize; }
    QScrollArea *scrollArea() const { return m_scroller; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool isWizard() const { return m_wizard; }
    /// The help id of the host: of the option sheet whose page holds the editor, else of the
    /// dialog that holds it; 0 for any other host.
    int GetHelpID() const;

    /// Refills the value suggestions of a row from the chart's positions.
    void FillCriteriaEdit(int row);
    void DisableAllControls(bool reset);
    void EnableFirstRow();
    bool isFocusInExpression(QWidget *widget) const;

    // IFieldFinder: the named item of that name, without named items the project's field
    // definition (case ignored, first one).
    XObj *FindField(const QString &name) override;
    bool HasNamedItems() const { return m_hasNamed; }

    // The boxes, as hosts and tests reach them.
    CZTComboBox *fieldBox(int row) const { return m_rows[row].field; }
    CZTComboBox *comparisonBox(int row) const { return m_rows[row].comparison; }
    CCriteriaEdit *contentsBox(int row) const { return m_rows[row].contents; }
    /// The and/or box before row `row` (1 to 3).
    CZTComboBox *andOrBox(int row) const { return m_andOr[row - 1]; }
    QCheckBox *matchCase() const { return m_matchCase; }
    QCheckBox *matchWholeWord() const { return m_wholeWord; }
    QRadioButton *wizardButton() const { return m_byWizard; }
    QRadioButton *manualButton() const { return m_manually; }
    QLineEdit *manualText() const { return m_manualText; }
    QCheckBox *limitTo() const { return m_limitTo; }
    CZTComboBox *levelType() const { return m_levelType; }
    QLineEdit *levelEdit() const { return m_levelEdit; }
    QPushButton *constantsButton() const { return m_constants; }

    // Building (CExpressionCtrlBuild.cpp).
    XPtr<expression::IExprNode> GetSubExpression(int row);
    XPtr<expression::IExprNode> ReadField(int row, const QString &name, int valueKind,
                                          expression::EBinaryOper op);
    XPtr<expression::IExprNode> ReadConst(int row, const QString &text, int valueKind);
    bool GetLevelNode(XPtr<expression::IExprNode> &out);
    /// One item of a level text from `cursor` (moved past it); null when it is not one.
    static XPtr<expression::IExprNode> ParseLevelItem(const QString &text, int &cursor,
                                                       const QString &variable);

    // Reading into rows (CExpressionCtrlFill.cpp): true when the rows show it exactly.
    bool FillByExpression();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    struct Row
    {
        CZTComboBox *field = nullptr;
        CZTComboBox *comparison = nullptr;
        CCriteriaEdit *contents = nullptr;
        int lastComparison = -1;
    };
    /// The value kinds of rows (the tagged values' kinds).
    enum EValueKind : int { vkNone = 0, vkText = 3, vkMoney = 6, vkNumber = 7, vkDate = 8,
                            vkPicture = 100 };

    /// The form built, filled (Initialize) and its size taken as the template.
    void buildForm();
    void applyScrolling();
    void Initialize();
    void dropCriteria() { m_criteria = nullptr; }
    void FillLabelName(int row);
    void RefillOperators(int row);
    void enableRows(int from);
    bool rowEnabled(int row) const;
    void onFieldChosen(int row);
    void onComparisonChosen(int row);
    void onWizardClicked();
    void onManualClicked();
    /// The row of radio buttons' switch to the wizard's rows or the typed text: the criteria
    /// read from the mode left (a criteria that does not read keeps the mode).
    void switchMode(bool toWizard);
    void onLimitToggled();
    void onConstants();
    void SwitchControls();
    bool FillMode(bool wizard, bool silent);
    bool buildFromText();
    void message(std::uint32_t id, unsigned icon, QWidget *focus);
    /// The named item with that id, without named items the project's field definition.
    XObj *GetFieldDef(int id) const;
    /// The id of a field definition or named item; 0 for anything else.
    static int GetId(XObj *field);
    /// The name of a field definition or named item.
    static QString NameOf(XObj *field);
    expression::INamed *DoFindField(const QString &name) const;
    /// The project's field definition the row's field stands for: the field itself, or the
    /// one named as the named item is; null for none.
    XObj *ChartFieldOf(int id) const;
    int fieldIdOf(int row) const;
    int comparisonOf(int row) const;
    static int ValueKindOfField(XObj *field);
    void startSearch();
    /// Searches when Enter in an open list of the first two rows asked for a search.
    void searchIfPending();

    bool FillByExpression(expression::IExprNode *node, int &row, bool right);
    bool FillField(expression::IExprNode *node, int row);
    bool FillCompAndData(expression::IExprNode *node, int row);
    bool FillByHidden(expression::IExprNode *node, int row);
    bool FillLevel(expression::IExprNode *node, XPtr<expression::IExprNode> &rest);

    XPtr<XProject> m_project;
    EExprCtrlMode m_mode;
    XPtr<CExpression> m_criteria;
    std::uint8_t m_flags;
    IConstantEdit *m_constantEdit;
    ISearchPanelHost *m_searchPanel = nullptr;
    std::vector<expression::INamed *> m_named;
    bool m_hasNamed = false;
    bool m_contextMenu = false;
    bool m_wizard = true;
    bool m_showMessages = true;
    bool m_refersToExcluded = false;
    bool m_busy = true;
    bool m_pendingSearch = false;
    bool m_showConstants = true;
    bool m_showLevel = true;
    bool m_switching = false;

    std::array<Row, 4> m_rows{};
    std::array<CZTComboBox *, 3> m_andOr{};
    QCheckBox *m_matchCase = nullptr;
    QCheckBox *m_wholeWord = nullptr;
    QRadioButton *m_byWizard = nullptr;
    QRadioButton *m_manually = nullptr;
    QLineEdit *m_manualText = nullptr;
    QLabel *m_manualLabel = nullptr;
    QCheckBox *m_limitTo = nullptr;
    CZTComboBox *m_levelType = nullptr;
    QLabel *m_levelLabel = nullptr;
    QLineEdit *m_levelEdit = nullptr;
    QLabel *m_levelHint = nullptr;
    QPushButton *m_constants = nullptr;
    QWidget *m_rowsPane = nullptr;
    QScrollArea *m_scroller = nullptr;
    QBoxLayout *m_optionsBeside = nullptr;
    QBoxLayout *m_optionsUnderLevel = nullptr;
    QWidget *m_form = nullptr;
    QSize m_templateSize;
    bool m_scrolling = true;
};

} // namespace kvx
