#pragma once
// CAppTemplateDrops: the application's answer to a chart view about a template dragged from
// the Templates panel (ITemplateDrops): the path comes from the panel of the main window, the
// template is applied to the view's chart through CViewTemplateScope.

#include "ZentrelClient/View/TemplateDrop.h"

#include <functional>

namespace kvx {

class CMainFrameBase;

class CAppTemplateDrops final : public ITemplateDrops
{
public:
    /// `frame` answers the main window holding the panels (none: null).
    explicit CAppTemplateDrops(std::function<CMainFrameBase *()> frame)
        : m_frame(std::move(frame))
    {}

    QString DraggedTemplate(const QMimeData *data) override;
    bool ApplyTemplate(CZentrelView &view, const QString &path, int mode) override;

private:
    std::function<CMainFrameBase *()> m_frame;
};

} // namespace kvx
