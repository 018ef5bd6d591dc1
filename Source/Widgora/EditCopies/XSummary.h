#pragma once
// XSummary: the edit copy of one summary of the project (a named table of rows with one
// setting, grid lines shown). Save writes the setting, the name and every row in order, then
// removes the model rows no edit row claimed; a copy left without rows deletes the model
// summary. Everything runs as the project's commands inside the caller's open step.

#include "Smorvale/Model/XChSummary.h"
#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"
#include "Widgora/EditCopies/XSummaryItem.h"

#include <QtCore/QString>

namespace kvx {

class XProject;

class XSummary final : public CObj
{
public:
    /// A new summary named `name`: no rows, grid shown, modified.
    XSummary(const QString &name, XProject *project);
    /// Deep copies of the rows, no original.
    XSummary(const XSummary &other);
    /// Shares the rows, takes the original.
    XSummary &operator=(const XSummary &other);

    /// The copy of `summary` into `*out` (one reference the caller owns); nothing for a null
    /// argument.
    static void NewSummary(XSummary **out, XChSummary *summary);
    static XPtr<XSummary> Load(XChSummary *summary);

    /// Writes the copy back when it is modified; false when the project made no summary.
    bool Save(XProject *project);

    void SetModified() { m_bModified = true; }
    bool IsModified() const { return m_bModified; }
    XChSummary *GetOriginalSummary() const { return m_original.Get(); }
    bool getOriginal(XChSummary **out) const;
    /// Forgets the original and marks the copy and every row modified.
    void ResetOriginal();

    const QString &Name() const { return m_strName; }
    void SetName(const QString &name) { m_strName = name; }
    SummaryItemsVector &Items() { return m_items; }
    const SummaryItemsVector &Items() const { return m_items; }
    bool m_bShowGrid = true;

private:
    ~XSummary() override;

    QString m_strName;
    SummaryItemsVector m_items;
    bool m_bModified = true;
    XPtr<XChSummary> m_original;
};

} // namespace kvx
