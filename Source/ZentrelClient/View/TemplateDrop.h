#pragma once
// CTemplateDrop: a template dragged from the Templates panel's lists over a chart view. It is
// offered a copy over an editable chart that is not on its master page, and dropped it
// applies at the cursor: over a selected box to every selected box, over a box not selected to
// that box alone (which becomes the selection first), over empty paper to the whole chart;
// one step "Apply template" that one Undo takes back. Which template is dragged, and the
// application itself, are the application's (ITemplateDrops, found in the service context);
// without it, or when the drag is no running drag of a template list, nothing is offered.

#include <QtCore/QString>
#include <QtCore/Qt>

class QMimeData;
class QPoint;

namespace kvx {

class CZentrelView;
class CZentrelViewBase;

/// The application's side of template drags.
class ITemplateDrops
{
public:
    /// The path of the template a running drag of `data` carries; empty when it is none.
    virtual QString DraggedTemplate(const QMimeData *data) = 0;
    /// The template at `path` applied to the part of `view`'s chart `mode` names (0 the
    /// selected boxes, 8 the whole chart); true when the chart took it.
    virtual bool ApplyTemplate(CZentrelView &view, const QString &path, int mode) = 0;

protected:
    ~ITemplateDrops() = default;
};

class CTemplateDrop
{
public:
    explicit CTemplateDrop(CZentrelViewBase &view);

    /// Whether `data` is a template dragged from a template list (whatever the chart).
    bool Carries(const QMimeData *data) const;
    /// The effect at the client point: copy where it can be dropped, else none.
    Qt::DropAction Effect(const QMimeData *data) const;
    /// The drop at the client point; true when the chart took the template.
    bool Drop(const QMimeData *data, const QPoint &point);

private:
    ITemplateDrops *drops() const;
    /// Whether the chart takes a template now (editable, not on its master page).
    bool chartTakes() const;
    CZentrelView *chartView() const;

    CZentrelViewBase &m_view;
};

} // namespace kvx
