#pragma once
// Report::CSelectedItem: one column of a report: over the report's selection item, or held
// (a predefined report's column: its field, title and text style).

#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Reports/ReportItemBase.h"

#include <QtCore/QString>

namespace kvx {
class CRepSelItem;
}

namespace Report {

class CSelectedItem final : public CItemBase
{
public:
    explicit CSelectedItem(kvx::CRepSelItem *item);
    CSelectedItem(FieldDefPtr field, const QString &name, const kvx::CTextStyle &style);

    /// Over the model: the item's field id; `out` receives a field over the item's
    /// definition, or, without one, the item's own id-only field (made once). Held: the held
    /// field's id and field, except that a relationship column (-2) leaves `out` as it was.
    long GetFieldDef(FieldDefPtr *out) override;
    /// The item's text style, or the held one (true).
    bool GetTextStyle(kvx::CTextStyle &style) const override;
    /// The item's object name (the column's heading), or the held name.
    void GetName(QString &out) const;
    /// The model item; null for a held column.
    kvx::CRepSelItem *GetItem() const { return m_item; }

private:
    kvx::CRepSelItem *m_item = nullptr;
    QString m_name;
    kvx::CTextStyle m_style{0};
    FieldDefPtr m_field;
};

using SelectedItemPtr = std::shared_ptr<CSelectedItem>;

} // namespace Report
