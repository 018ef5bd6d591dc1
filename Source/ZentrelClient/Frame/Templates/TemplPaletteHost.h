#pragma once
// ITemplPaletteHost: what the Templates panel asks of the main window it docks in: the folders
// of the template kinds, whether a chart window is active and what is selected in it, the
// application of a template file to a part of that chart, and the active document's Identify
// Fields and view-template settings. CFrameTemplPaletteHost is the main window's answer.

#include <QtCore/QString>

class QWidget;

namespace kvx {

class XChartApp;

class ITemplPaletteHost
{
public:
    /// The folder of template kind `kind` (0 the templates folder, 1 "Box", 2 "Branch", 3
    /// "View"), ending in "/", made first with `create`; false when it is no folder.
    virtual bool TemplatesFolder(int kind, QString &folder, bool create) = 0;
    /// Whether a chart window is active.
    virtual bool HasActiveChartView() = 0;
    /// Whether a box is among the elements selected in the active chart window.
    virtual bool IsBoxSelected() = 0;
    /// Whether sub-charts are ticked (or chosen) in the Sub-charts panel.
    virtual bool HasSelectedSubCharts() = 0;
    /// The template file applied to the active chart window's chart by `mode` (0 the
    /// selected boxes, 6 the active sub-chart, 7 the ticked sub-charts, 8 the whole chart);
    /// true when it took it.
    virtual bool ApplyTemplate(const QString &path, int mode) = 0;
    /// Whether the active window is a main chart window with a document.
    virtual bool HasActiveChartDocument() = 0;
    /// The active document's Identify Fields.
    virtual void IdentifyFields() = 0;
    /// The settings of view templates in their dialog.
    virtual void EditTemplateSettings() = 0;
    /// The application's services: thumbnails are drawn and files browsed with them; may be
    /// null (no thumbnails).
    virtual XChartApp *AppServices() = 0;

    virtual ~ITemplPaletteHost() = default;
};

} // namespace kvx
