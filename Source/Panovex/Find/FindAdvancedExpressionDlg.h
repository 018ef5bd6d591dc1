#pragma once
// CFindAdvancedExpressionDlg: one criteria row of the Advanced Find page: its And/Or (none on
// the first row), field ("Any Field" first), comparison and contents. It is bound to the row
// of its index of the current chart's settings: every control follows that row, and every
// choice of the user's sets it (the first row's contents are the text to find as well). While
// there are no current settings the row is bound to nothing and its controls change nothing.

#include "Panovex/Find/Binders.h"
#include "Panovex/Find/DataExchange.h"
#include "Panovex/Find/Property.h"

#include <QtWidgets/QWidget>

#include <memory>

class QComboBox;
class QLineEdit;

namespace nsFind {

class CAdvFindExpression;
class FindInfoSettings;

class CFindAdvancedExpressionDlg final : public QWidget, public Utils::IDataExchange
{
public:
    static constexpr unsigned kTemplateId = 13258;

    /// The row of `index`; `mirror` (the text to find, for the first row) takes its contents.
    CFindAdvancedExpressionDlg(int index, nsProp::Property<QString> *mirror, QWidget *parent);
    ~CFindAdvancedExpressionDlg() override;

    /// Binds the row to `settings`' row of its index (none: to nothing).
    void SetSettings(const std::shared_ptr<FindInfoSettings> &settings);
    bool UpdateData(bool save) override;
    void Unbind();

    QComboBox *AndOrCombo() const { return m_andOr; }
    QComboBox *FieldCombo() const { return m_field; }
    QComboBox *ConditionCombo() const { return m_condition; }
    QLineEdit *ContentsEdit() const { return m_contents; }

private:
    /// The row bound to; none.
    CAdvFindExpression *row() const;

    int m_index;
    nsProp::Property<QString> *m_mirror;
    std::weak_ptr<bool> m_mirrorLife;
    QComboBox *m_andOr;
    QComboBox *m_field;
    QComboBox *m_condition;
    QLineEdit *m_contents;
    QString m_contentsText;
    std::weak_ptr<FindInfoSettings> m_settings;
    const FindInfoSettings *m_bound = nullptr;
    Utils::Binders m_binders;
};

} // namespace nsFind
