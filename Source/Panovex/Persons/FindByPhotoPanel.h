#pragma once
// CFindByPhotoPanel: the dockable "Find by Photo" panel (palette 106): the photos of the
// people of the active sub-chart, of the entire chart or of the selected boxes, as 72 x 72
// thumbnails on white captioned with the person's name, each person once (the first of their
// boxes walked) and with the first picture field of theirs that holds a photo. A click on a
// photo selects its box in the chart view that reported the selection (the selector). The
// panel follows the application's notices: a change refills it (once when it is shown again
// after changes while hidden), the selection emptied while "Selection" is chosen falls back to
// the active sub-chart, and the document it searches closing empties and disables it.

#include "Panovex/ChartView/XFindByPhoto.h"
#include "Panovex/Dialogs/HelpDlg.h"
#include "Panovex/Panels/ZTPalette.h"
#include "Smorvale/Model/XPtr.h"

#include <vector>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace kvx {

class XChartApp;
class XChPerson;
class XChPosition;
class XChSubChart;
class XChart;
class XProject;

class CFindByPhotoPanel final : public CHelpDlg, public CZTPalette, public CXFindByPhoto
{
public:
    static constexpr unsigned kPaletteId = 106;
    static constexpr unsigned int kTemplateId = 12897;
    static constexpr int kHelpId = 76;
    static constexpr int kThumbnail = 72;
    /// The search ranges.
    enum EScope : int { scSelection = -1, scSubChart = 0, scHierarchy = 1, scEntireChart = 2 };

    explicit CFindByPhotoPanel(IPaletteManager *manager);
    ~CFindByPhotoPanel() override;

    /// Makes the panel's controls inside `parent` and joins `app`'s observers.
    bool doCreate(XChartApp *app, QWidget *parent);

    /// The project and sub-chart searched: the controls enabled, a refill now when shown and
    /// pending otherwise.
    void ChangeData(XProject *project, XChSubChart *subChart);
    /// Forgets selector, project and sub-chart and empties the list.
    void ClearFind();
    void SetEnableState(bool enable);
    /// Lists the photos of the range again.
    void FillPhoto();
    bool HasPhotoFieldDef() const;
    bool HasSelectedBoxes() const;
    /// Chooses the range (a radio button's click) and refills when shown.
    void SetScope(int scope);
    int Scope() const { return m_scope; }
    /// The click on list item `row`: the selector selects its box.
    void OnPhotoClicked(int row);
    void HideFind();

    QListWidget *List() const { return m_list; }
    const std::vector<XPtr<XChPosition>> &FoundPositions() const { return m_found; }
    int FillCount() const { return m_fills; }
    XProject *Project() const { return m_project.Get(); }

    // ---- CXFindByPhoto ----
    void SetSelector(ISelectAction *selector) override { m_selector = selector; }
    ISelectAction *Selector() const { return m_selector; }
    void ShowFindDlg() override;

    // ---- CZTPalette ----
    unsigned GetID() const override { return kPaletteId; }
    QIcon GetIcon() const override { return {}; }
    QString GetCaption() const override;
    QWidget *GetPaletteWnd() override { return this; }
    bool IsAutoDeleted() const override { return true; }
    QSize GetPreferFloatingSize() const override;
    QSize GetMinFloatingSize() const override { return GetPreferFloatingSize(); }
    void OnAfterHideShow(bool shown) override;
    int GetHelpID() const override { return kHelpId; }

    // ---- INotifyElement ----
    void OnItemsChanged(XUpdator *updator) override;
    void OnSelectionChanged(ISelectionChange *change, CZTView *view) override;
    void OnDocumentClosed(XProject *project) override;

private:
    void checkPosition(XChPosition *position);
    bool isPersonAdded(XChPerson *person) const;
    bool visible() const { return HiddenState() == 0; }

    QListWidget *m_list = nullptr;
    QRadioButton *m_entireChart = nullptr;
    QRadioButton *m_subChart = nullptr;
    QRadioButton *m_selection = nullptr;
    QPushButton *m_close = nullptr;
    XPtr<XProject> m_project;
    XPtr<XChSubChart> m_subChartShown;
    XPtr<XChart> m_chart;
    std::vector<XPtr<XChPosition>> m_found;
    std::vector<XChPerson *> m_foundPersons;
    std::vector<XChPosition *> m_selectedBoxes;
    ISelectAction *m_selector = nullptr;
    int m_scope = scSubChart;
    int m_fills = 0;
    bool m_refillPending = false;
};

} // namespace kvx
