#pragma once
// COptionsMainPropPage: the "Preferences" page of the options sheet: whether the last chart
// opens at start-up, whether new sub-charts are laid out afresh, the length of the
// recent-file list (1 to 9), the colour scheme, the user name of the application services,
// and the office switches (kept hidden, as the page always has: they are filled and read back
// all the same). OK writes them into the options.

#include "Panovex/Dialogs/ExtPropertyPage.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace kvx {

class CZTOptions;
class XChartApp;

class COptionsMainPropPage : public CExtPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 1076;
    static constexpr unsigned kOpenLastId = 1122;
    static constexpr unsigned kOptimizeId = 1128;
    static constexpr unsigned kRecentId = 1158;
    static constexpr unsigned kSchemeId = 1309;
    static constexpr unsigned kUserNameId = 1349;
    static constexpr unsigned kWordId = 1234; ///< to 1237: Word, Excel, PowerPoint, Visio
    static constexpr unsigned kOrgChartId = 1285;
    static constexpr unsigned kFixedWidthsId = 1283;
    static constexpr int kMaxUserName = 256;

    /// `app` gives the user name (may be null).
    COptionsMainPropPage(CZTOptions &options, XChartApp *app);

    /// The count in the recent-file text, brought into 1 to 9.
    static int ClampRecentCount(const QString &text);

    int OnApply() override;

protected:
    void OnInitDialog() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// The recent-file text, clamped and written back.
    int TidyRecentCount();

    CZTOptions &m_options;
    XChartApp *m_app;
    bool m_bOpenLast;
    bool m_bOptimize;
    bool m_bLaunchAnother;
    QCheckBox *m_openLast = nullptr;
    QCheckBox *m_optimize = nullptr;
    QComboBox *m_recent = nullptr;
    QComboBox *m_scheme = nullptr;
    QLineEdit *m_userName = nullptr;
    std::array<QCheckBox *, 4> m_office{};
    QCheckBox *m_orgChart = nullptr;
    QCheckBox *m_fixedWidths = nullptr;
};

} // namespace kvx
