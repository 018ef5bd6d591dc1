#pragma once
// CZTOptions: the user's program-wide settings, a base of the application object. They live
// in section "Options" of the application profile (value names as stored: "PreventOpenDocument",
// "RecentListCount", "ZTUIStyle", "SmtpData", "LabelFont", ...; ZTOptionsStore.cpp holds the
// table with the defaults). LoadOptions reads them, every missing value or one of the wrong
// type taking its default; SaveOptions writes them all and tells the other running instances
// to read them again. Setters marked "saves" write at once, unless saving is held
// (HoldSaving), in which case the first save after the hold writes everything once.
//
// The mail settings (CSmtpProp) are stored as "SmtpData" without the password; the password
// is kept in the desktop's keyring or sealed under the user's key (CSmtpPasswordKeeper).
// The office add-in switches are read from their registration (COfficeAddins).

#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XPtr.h"
#include "ZentrelClient/App/SmtpPasswordKeeper.h"
#include "ZentrelClient/App/SmtpProp.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <cstdint>

namespace kvx {

class CZTOptions
{
public:
    static constexpr const char *kSection = "Options";
    static constexpr int kOfficeApps = 4;
    static constexpr int kMaxRecentListCount = 9;
    static constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;
    /// The label font a profile without one gives.
    static constexpr const char *kDefaultLabelFace = "Verdana";
    static constexpr int kDefaultLabelHeight = -8;
    static constexpr int kDefaultLabelWeight = 400;
    static constexpr int kDefaultLabelAlignment = 30;
    /// The longest time span the period may have, in days either way.
    static constexpr double kMaxPeriodDays = 3615897.0;

    CZTOptions();
    virtual ~CZTOptions();

    // ---- the two operations the application refines ----
    /// Stores and saves.
    virtual void SetOptimizeLayoutMode(bool on);
    /// Stores and saves.
    virtual void SetLocalResources(bool on);

    void LoadOptions();
    void SaveOptions();
    /// Holds (true) or releases (false) saving; holds nest, so that a page holding around
    /// its batch inside the sheet's hold leaves the sheet's in place. A release without a
    /// hold does nothing.
    void HoldSaving(bool hold) { m_nHoldSaving = hold ? m_nHoldSaving + 1 : qMax(0, m_nHoldSaving - 1); }
    bool IsSavingHeld() const { return m_nHoldSaving > 0; }
    /// Writes the kind as "ChartPropType" and the name as "TemplateName" at once.
    void SetDefaultTemplate(const QString &name, int kind);
    void GetDefaultTemplate(QString &name, int &kind) const;

    // ---- setters that save ----
    void SetTemplateName(const QString &name);
    void SetChartPropType(int kind);
    void SetGoToSelectOnInsert(bool on);
    void SetLaunchAnotherProcess(bool on);
    void SetFieldDragDropInSelectMode(bool on);
    void SetFieldDragDropInFieldsMode(bool on);
    void SetOpenLastProjectOnStart(bool on);
    void SetRecentListCount(int count);
    /// Saves only when the style changes.
    void SetArrowStyle(int style);
    /// Stores when it changes; saves in any case.
    void SetUIStyle(int style);
    void SetCreatePersonsAutomatically(bool on, bool save);

    // ---- setters that only store ----
    void SetPreventOpenDocument(bool on) { m_bPreventOpenDocument = on; }
    void SetPeersAndAbove(bool on) { m_bPeersAndAbove = on; }
    void SetUseBoxColor(bool on) { m_bUseBoxColor = on; }
    void SetArrowFillColor(std::uint32_t color) { m_nArrowFillColor = color; }
    void SetArrowBorderColor(std::uint32_t color) { m_nArrowBorderColor = color; }
    void SetAddLabel(bool on) { m_bAddLabel = on; }
    void SetPosRight(bool on) { m_bPosRight = on; }
    void SetLabelType(int type) { m_nLabelType = type; }
    void SetLabelBase(int base) { m_nLabelBase = base; }
    void SetLabelIncrement(int step) { m_nLabelIncrement = step; }
    void SetCntrlMSOrgChart(bool on) { m_bCntrlMSOrgChart = on; }
    void SetFixedWidths(bool on) { m_bFixedWidths = on; }
    void SetOfficeAddin(int app, bool on);
    void SetZoomWheel(bool on) { m_bZoomWheel = on; }

    // ---- the mail settings (none of them saves) ----
    bool GetMailSenderName(QString *out) const;
    bool SetMailSenderName(const QString *value);
    bool GetMailAddress(QString *out) const;
    bool SetMailAddress(const QString *value);
    bool GetMailServer(QString *out) const;
    bool SetMailServer(const QString *value);
    bool GetMailUserName(QString *out) const;
    bool SetMailUserName(const QString *value);
    bool GetMailPassword(QString *out) const;
    bool SetMailPassword(const QString *value);
    int GetMailPort() const { return m_smtp.m_nPort; }
    void SetMailPort(int port) { m_smtp.m_nPort = port; }
    int GetMaxRecipients() const { return m_smtp.m_nMaxRecipients; }
    void SetMaxRecipients(int count) { m_smtp.m_nMaxRecipients = count; }
    bool GetRememberPassword() const { return m_smtp.m_bRememberPassword; }
    void SetRememberPassword(bool on) { m_smtp.m_bRememberPassword = on; }
    const CSmtpProp &SmtpSettings() const { return m_smtp; }
    CSmtpProp &SmtpSettings() { return m_smtp; }
    /// Where the password is kept and what the last load or save met (for the user).
    const CSmtpPasswordKeeper &PasswordKeeper() const { return m_passwords; }
    CSmtpPasswordKeeper &PasswordKeeper() { return m_passwords; }

    // ---- getters ----
    bool IsPreventOpenDocument() const { return m_bPreventOpenDocument; }
    bool IsOpenLastProjectOnStart() const { return !m_bPreventOpenDocument; }
    bool GetOptimizeLayoutMode() const { return m_bOptimizeLayoutMode; }
    bool GetCreatePersonsAutomatically() const { return m_bCreatePersonsAutomatically; }
    bool GetPeersAndAbove() const { return m_bPeersAndAbove; }
    bool GetFieldDragDropInSelectMode() const { return m_bFieldDragDropInSelectMode; }
    bool GetFieldDragDropInFieldsMode() const { return m_bFieldDragDropInFieldsMode; }
    int GetChartPropType() const { return m_nChartPropType; }
    const QString &GetTemplateName() const { return m_strTemplateName; }
    int GetRecentListCount() const { return m_nRecentListCount; }
    int GetUIStyle() const { return m_nUIStyle; }
    bool GetLocalResources() const { return m_bLocalResources; }
    bool GetGoToSelectOnInsert() const { return m_bGoToSelectOnInsert; }
    bool GetLaunchAnotherProcess() const { return m_bLaunchAnotherProcess; }
    /// The refresh period, in days.
    double GetRefreshObsolescencePeriod() const { return m_dRefreshPeriod; }
    void SetRefreshObsolescencePeriod(double days) { m_dRefreshPeriod = days; }
    bool GetZoomWheel() const { return m_bZoomWheel; }
    bool GetSMTPLastState() const { return m_bSMTPLastState; }
    void SetSMTPLastState(bool on) { m_bSMTPLastState = on; }
    bool GetCntrlMSOrgChart() const { return m_bCntrlMSOrgChart; }
    bool GetFixedWidths() const { return m_bFixedWidths; }
    bool GetOfficeAddin(int app) const;
    int GetArrowStyle() const { return m_nArrowStyle; }
    bool GetUseBoxColor() const { return m_bUseBoxColor; }
    /// Opaque black while box colours are on, else the stored colour.
    std::uint32_t GetArrowFillColor() const;
    std::uint32_t GetArrowBorderColor() const;
    bool GetAddLabel() const { return m_bAddLabel; }
    bool GetPosRight() const { return m_bPosRight; }
    int GetLabelType() const { return m_nLabelType; }
    int GetLabelBase() const { return m_nLabelBase; }
    int GetLabelIncrement() const { return m_nLabelIncrement; }
    /// The label font property (never null after construction).
    CTextStyleProp *GetLabelFont() const { return m_pLabelFont.Get(); }
    /// The recent-file count the menus show (the user-interface kit's count).
    static int RecentFileMenuItemCount() { return s_nRecentFileMenuItemCount; }

    /// What the last load met that the user should hear of (a damaged mail record, a
    /// password that could not be read); empty when all was well.
    const QStringList &LoadNotes() const { return m_loadNotes; }

protected:
    /// Tells the other running instances that the options changed (after each save).
    virtual void NotifyOtherInstances() {}

private:
    friend class CZTOptionsStore;

    bool m_bPreventOpenDocument = true;
    bool m_bOptimizeLayoutMode = true;
    bool m_bCreatePersonsAutomatically = true;
    bool m_bPeersAndAbove = false;
    bool m_bFieldDragDropInSelectMode = false;
    bool m_bFieldDragDropInFieldsMode = true;
    int m_nChartPropType = 0;
    QString m_strTemplateName;
    int m_nRecentListCount = 4;
    int m_nUIStyle = 0;
    bool m_bLocalResources = true;
    bool m_bGoToSelectOnInsert = true;
    bool m_bLaunchAnotherProcess = false;
    double m_dRefreshPeriod = 0.0;
    bool m_bZoomWheel = true;
    bool m_bSMTPLastState = false;
    bool m_bCntrlMSOrgChart = true;
    bool m_bFixedWidths = false;
    std::array<bool, kOfficeApps> m_officeAddins{true, true, true, true};
    int m_nArrowStyle = 0;
    bool m_bUseBoxColor = true;
    std::uint32_t m_nArrowBorderColor = kOpaqueBlack;
    std::uint32_t m_nArrowFillColor = kOpaqueBlack;
    bool m_bAddLabel = false;
    bool m_bPosRight = false;
    int m_nLabelType = 0;
    int m_nLabelBase = 1;
    int m_nLabelIncrement = 1;
    XPtr<CTextStyleProp> m_pLabelFont;
    CSmtpProp m_smtp;
    CSmtpPasswordKeeper m_passwords;
    int m_nHoldSaving = 0;
    QStringList m_loadNotes;

    static inline int s_nRecentFileMenuItemCount = 4;
};

} // namespace kvx
