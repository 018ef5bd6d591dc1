#pragma once
// CCriteriaEdit: the contents box of one criteria row: an editable combo box whose list holds
// the values the row's field already has in the chart, ordered and each once. The typed text
// is the row's own: refilling the list never changes it.

#include "Panovex/Controls/ZTComboBox.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QString>

#include <set>

namespace kvx {

/// One suggested value: as the field stores it, as the list shows it, and its schema code.
struct CCriteriaValue
{
    XVariant value;
    QString text;
    int schema = 0;
    QString note;
};

/// Orders suggestions by the kind of the first one: texts by their characters (case matters),
/// numbers, money and dates by value, anything else by the shown text.
struct CCriteriaValueLess
{
    bool operator()(const CCriteriaValue &left, const CCriteriaValue &right) const;
};

using CCriteriaValueSet = std::set<CCriteriaValue, CCriteriaValueLess>;

class CCriteriaEdit : public CZTComboBox
{
    Q_OBJECT

public:
    explicit CCriteriaEdit(QWidget *parent = nullptr);

    /// Replaces the suggestions by `values` and refills the list; answers 1.
    int SetValues(const CCriteriaValueSet &values);
    /// Empties the suggestions and the list; the typed text stays.
    void ClearValues();
    const CCriteriaValueSet &Values() const { return m_values; }

protected:
    /// Empties the list and adds each suggestion's text in order, keeping the typed text.
    void FillCombo();
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    CCriteriaValueSet m_values;
};

} // namespace kvx
