#pragma once
// XSummaryItem: the edit copy of one row of a summary: a field row (labelled by default with
// the field's name) or a text row, with its row style (its text and merge setting) and its two
// text formats. A new row takes its formats from the last row that has each kind (its text
// emptied), or, for the first row and for text rows, from the project's values and the item
// defaults with the face "Verdana" and no alignment. Save finds or makes the model row of its
// key, moves it last and, when modified, writes its formats and its name; the row then keys on
// the model row it was written to.

#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"
#include "Widgora/PropList/StdPropList.h"

#include <QtCore/QString>

#include <vector>

namespace kvx {

class XChFieldDef;
class XChSummary;
class XProject;
class XSummaryItem;

using SummaryItemsVector = std::vector<XPtr<XSummaryItem>>;

class XSummaryItem final : public CObj, public IXPropSelector
{
public:
    /// The key of a text row never saved.
    static constexpr int kNoKey = -1;

    /// A deep copy: every property duplicated.
    XSummaryItem(const XSummaryItem &other);
    /// The copy of a model row (a row of the model summary); not modified.
    explicit XSummaryItem(CDataUnknown *row);
    /// A new row (modified) of `field` (null: a text row) of `project`, its formats from
    /// `existing` (the summary's current rows).
    XSummaryItem(XChFieldDef *field, XProject *project, const SummaryItemsVector &existing);

    /// Writes the row into `summary`; false when the summary gives no row for it.
    bool Save(XProject *project, XChSummary *summary);

    void SetModified() { m_bModified = true; }
    bool IsModified() const { return m_bModified; }
    int FieldId() const { return m_nFieldId; }
    const QString &Label() const { return m_strLabel; }
    void SetLabel(const QString &label) { m_strLabel = label; }
    const QString &Text() const { return m_strText; }
    void SetText(const QString &text) { m_strText = text; }
    const QString &FieldName() const { return m_strFieldName; }
    CStdPropList &Props() { return m_props; }
    const CStdPropList &Props() const { return m_props; }

    // IXPropSelector: every kind is wanted, every property offered is kept.
    bool preAnalyze(XProperty *property) override;
    bool hasPropId(EXProperty id) override;

private:
    ~XSummaryItem() override;

    CStdPropList m_props;
    QString m_strLabel;
    QString m_strFieldName;
    QString m_strText;
    int m_nFieldId = kNoKey;
    bool m_bModified = false;
};

} // namespace kvx
