#pragma once
// CDblEd: an edit for a decimal number in the user's format (a length in a unit, or a plain
// number). Each typed character is checked: digits, the decimal separator's characters, "/",
// "-", a space and the editing keys (copy, backspace, paste, cut, undo) pass a first test, and
// the text they make must still read as a number (a negative one only where IsEnableMinus
// allows it); otherwise text and selection are put back and the beeper sounds. A decimal
// separator of several characters typed in part is completed. With the date-format flag "."
// passes too and a text that does not read stays; with the simple-edit flag nothing is
// checked. A character that reaches any of these edits while one of them checks a keystroke
// is dropped.
//
// Text that arrives by any other road (a paste from the context menu or the selection, a drop,
// an input method's commit) is checked as a whole by the edit's validator (CDblEdValidator):
// a text the edit does not allow is refused, the edit keeps its text and the beeper sounds.
//
// The number format (decimal separator, negative order, "-" as the sign, no grouping) is read
// from the user's default locale when the edit is made; a later change of the locale is not
// followed.

#include "Common/UtilityLib/ZTAmountParser.h"
#include "Panovex/Utilities/Unit.h"
#include "Panovex/ValueEntry/SpinEdit.h"

#include <QtCore/QString>

#include <functional>

namespace kvx {

class CDblEdValidator;

class CDblEd : public CSpinEdit
{
public:
    /// The sound of a refused keystroke; QApplication::beep unless one is set.
    using Beeper = std::function<void()>;

    /// The number format of the user's default locale.
    explicit CDblEd(QWidget *parent = nullptr);
    /// A given number format: its decimal separator (at most 3 characters are kept) and its
    /// negative order (0 "(1.1)" to 4 "1.1 -").
    CDblEd(const QString &decimalSeparator, int negativeOrder, QWidget *parent = nullptr);
    ~CDblEd() override;

    /// The text read leniently as a number (any sign placement); 0 when it is not one.
    double GetValue() const;
    /// The value rounded to the unit's precision (at most 8 digits), in the edit's format.
    void SetValue(const double &value);
    /// `text` with every "." written as the decimal separator.
    void SetText(const QString &text);

    void SetUnit(const CUnit &unit) { m_unit = unit; }
    CUnit &getUnit() { return m_unit; }
    void setUseSimpleEdit(bool on) { m_simpleEdit = on; }
    void setUseDateFormat(bool on) { m_dateFormat = on; }
    /// The child `id` (object name) of `parent`, when there is one, shows the unit's short text
    /// in square brackets.
    void setTxtUnit(QWidget *parent, unsigned id);

    /// Whether negative values may stay: 0 here; derived editors answer non-zero.
    virtual int IsEnableMinus() const { return 0; }

    const QString &DecimalSeparator() const { return m_decimalSeparator; }

    /// Whether `text` may stand in the edit: with the simple-edit flag any text; otherwise an
    /// empty text or one that reads as a number the edit allows (a decimal separator typed in
    /// part counts as the whole one); with the date-format flag also a text made only of the
    /// characters a keystroke may type.
    bool IsAllowedText(const QString &text) const;

    /// Sets the sound of refused keystrokes (an empty one: back to QApplication::beep) and
    /// answers the former one.
    static Beeper SetBeeper(Beeper beeper);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    /// Whether the text reads as an allowed number, completing a separator typed in part
    /// (the text and selection are then rewritten).
    bool CheckStringValid();

private:
    void SetUp(const QString &decimalSeparator, int negativeOrder);
    bool PassesFirstTest(QChar character) const;
    /// The first run of the separator's characters in `text`, when the separator has several
    /// and the run is shorter than it: its start and length; false when there is none.
    bool PartialSeparatorRun(const QString &text, int &runStart, int &runLength) const;
    /// `text` with a separator typed in part completed.
    QString CompletedText(const QString &text) const;
    /// Whether `text` (completed) reads as a number the edit allows.
    bool ReadsAsAllowedNumber(const QString &text) const;
    /// A text that another road than a keystroke put in was refused.
    void OnInputRejected();

    zt::CZTAmountParser m_parser;
    QString m_decimalSeparator;
    CUnit m_unit{CUnit::Inch};
    bool m_simpleEdit = false;
    bool m_dateFormat = false;
    CDblEdValidator *m_validator = nullptr;
    /// Set while the edit writes its own text (SetText, a keystroke put back).
    bool m_writing = false;

    /// Set while any of these edits checks a keystroke.
    static bool s_checking;
};

} // namespace kvx
