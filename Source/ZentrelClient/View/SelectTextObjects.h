#pragma once
// CSelectTextObjects: the chart view's select tool's header and footer fields and the date format of free
// texts. A header or footer field (the Insert tab's Auto Text) becomes a new free text holding
// the field, a little right of and below the view's top-left corner, fitted to its text and
// made the active element, one step "Insert autotext element"; offered while the chart may be
// changed and the field has a value for the sub-chart shown. Format Date takes the date format
// of the active free text's first date field to the date-format dialog; on OK every selected
// free text's date fields take the format chosen, one step "Change date format"; offered while
// the chart may be changed and the active element is a free text holding a date field. A
// cancelled dialog or a refusal of the model leaves no step. Made for one command, it keeps
// nothing.

#include <cstdint>

class QString;

namespace kvx {

class CZentrelView;
class CZTElement;
class CZTModel;
class XObj;

class CSelectTextObjects
{
public:
    explicit CSelectTextObjects(CZentrelView &view);

    bool CanInsertAutoText(int field) const;
    /// The new free text of `field`; false, and no step, when it is not offered or the model
    /// refused.
    bool InsertAutoText(int field);

    bool CanFormatDate() const;
    /// False, and no step, when not offered, cancelled or refused.
    bool FormatDate();

private:
    CZTModel *Model() const;
    /// Whether the chart of the view may be changed now.
    bool TakesChanges() const;
    /// The drawing of `element` when it is a free text holding a date field; its text in
    /// `rtf`.
    static XObj *DateText(CZTElement *element, QString &rtf);

    CZentrelView &m_view;
};

} // namespace kvx
