#include "ZentrelClient/App/AppTemplateDrops.h"

#include "ZentrelClient/Document/ViewTemplateScope.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Templates/TemplPalette.h"

namespace kvx {

QString CAppTemplateDrops::DraggedTemplate(const QMimeData *data)
{
    auto *frame = m_frame ? dynamic_cast<CMainFrame *>(m_frame()) : nullptr;
    auto *panel = frame ? dynamic_cast<CTemplPalette *>(frame->GetPanel(CTemplPalette::kPaletteId))
                        : nullptr;
    return panel ? panel->GetDraggedTemplatePath(data) : QString();
}

bool CAppTemplateDrops::ApplyTemplate(CZentrelView &view, const QString &path, int mode)
{
    return CViewTemplateScope(view).Apply(path, mode);
}

} // namespace kvx
