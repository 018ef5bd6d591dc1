#pragma once

// CZTIFHolderFake: the chart library's host services, the four faces a holder hands out to
// the projects it serves: locale information (dates, money, amounts, texts, names, pictures,
// the link colours and the two-digit year window, the process's start-up), user information,
// backing services (box-layout conversion, previews, the saved-file parameters) and
// notifications. It is complete for locale work and neutral for what only the full
// application knows (no user, no templates folder, no status bar, no panels); the
// application's own services derive from it and override that. Its rich-text builder is the
// library's CRichTextImpl, which the holder hands out as the host's rich text.
//
// initInstance and exitInstance count the process's start-up of the drawing service and rich
// text under one mutex (CHostStartup); the formatting and reading operations keep no state and
// may run on any thread.

#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Tessarin/RichText/RichTextImpl.h"

#include <cstdint>

namespace kvx {

class CHostStartup;

class CZTIFHolderFake : public XLocaleInfo, public XUserInfo, public XBacking, public XNotify
{
public:
    /// What ConvertLayouts did.
    enum EBoxLayoutConversion : int {
        blcConverted = 0,
        /// Nothing was converted: a layout is missing, or this build has no conversion
        /// between the two layout generations.
        blcNotConverted = 1,
    };

    /// `holder` is the holder served (never owned); a null holder is allowed.
    explicit CZTIFHolderFake(XIFHolder *holder);
    CZTIFHolderFake(const CZTIFHolderFake &other);
    CZTIFHolderFake &operator=(const CZTIFHolderFake &other);
    virtual ~CZTIFHolderFake();

    operator XIFHolder *() const { return m_holder; }
    /// The rich-text builder the holder hands out.
    XRichText *GetRichText() { return &m_richText; }

    /// The process's start-up state of the host services.
    static CHostStartup &ProcessStartup();

    // ---- XLocaleInfo ----
    std::uint32_t GetURLLinkColor() const override;
    std::uint32_t GetURLLinkVisitedColor() const override;
    bool LocaleInfo(QString &out, std::uint32_t item) const override;
    void FormatDate(QString &out, double date, const QString &format, bool drawing) const override;
    void FormatText(QString &out, const QString &text, int kind) const override;
    void FormatName(QString &out, const QString &name, int format) const override;
    void FormatMoney(QString &out, std::int64_t amount, CMoneyStyle *style) const override;
    void FormatAmount(QString &out, double value, CAmountStyle *style) const override;
    int CompareNames(const QString &first, const QString &second) const override;
    void FormatMoneyForExport(QString &out, std::int64_t amount, CMoneyStyle *style) const override;
    int ParsePicture(const QString &text, QString &out) const override;
    bool ParsePercent(const QString &text, std::int64_t &out) const override;
    bool ParseAmount(const QString &text, double &out, CAmountStyle *style) const override;
    bool ParseMoney(const QString &text, std::int64_t &out, CMoneyStyle *style) const override;
    bool ParseDate(const QString &text, double &out) const override;
    double CurrentDate() const override;
    bool initInstance(void *module, bool newerRichEdit) override;
    void exitInstance() override;

    // ---- XUserInfo: no user ----
    void CurrentUser(QString &out) override { out.clear(); }
    void DefaultUserEmail(QString &out) override { out.clear(); }

    // ---- XBacking ----
    int GetHostKind() const override { return 2; }
    bool GetTemplatesPath(int templateType, QString &out) const override;
    bool IsAutoDeletePerson() const override { return false; }
    bool IsAutoCreatePerson() const override { return true; }
    void ConvertBoxLayout(kvxls::ILSBoxLayout *layout5, kvxl6::ILSBoxLayout *layout6,
                          bool toVersion6) override;
    int GetPreview(void *buffer, long &length, int &width, int &height,
                   XObj *subject) const override;
    /// Set 1 (the parameters a project keeps about the file it was saved to): 40 pairs.
    void GetParamList(int kind, std::vector<std::pair<int, int>> &out) const override;
    /// The reports an older chart file kept in one block become reports of `project`.
    void ConvertReports(XProject *project, XVariant &value) override;
    /// `project`'s reports as the block of a chart written in the version 4.1 layout.
    void ConvertReports(XProject *project, XVariant &value,
                        expression::IFieldMap *fieldMap) override;

    // ---- XNotify: no main window to enable ----
    void EnableMainWindow(bool enable) override { (void)enable; }

    /// The conversion ConvertBoxLayout makes, with what it did.
    EBoxLayoutConversion ConvertLayouts(kvxls::ILSBoxLayout *layout5,
                                        kvxl6::ILSBoxLayout *layout6, bool toVersion6);

    /// `relative` joined to the folder of the running program into `out`.
    bool GetRelPathToZTFolder(const QString &relative, QString &out) const;

protected:
    static bool Startup(void *module, bool newerRichEdit);
    static void Shutdown();

private:
    CRichTextImpl m_richText;
    XIFHolder *m_holder;
};

} // namespace kvx
