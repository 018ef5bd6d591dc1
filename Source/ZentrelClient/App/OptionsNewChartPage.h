#pragma once
// COptionsNewChartPropPage: the "New Projects" page of the options sheet: where a new chart
// takes its properties ("&Default", "Take from &Current Chart", "Apply &Template" with the
// templates of the user's templates folder and a preview of the one selected) and how its
// sub-chart arrows look (style, box colours or two colours of their own, a label with its
// kind, font, side, first number and step). OK writes them into the options; Cancel puts back
// the label font that "F&ont..." changed.
//
// The font is edited with the desktop's font dialog and the colours with its colour dialog:
// the format sheet of the shared libraries is not there yet.

#include "Corvalin/Styles/StyleKinds.h"
#include "Panovex/Dialogs/ExtPropertyPage.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <array>
#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kvx {

class CTemplatePreview;
class CZTOptions;
class XChartApp;

class COptionsNewChartPropPage : public CExtPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 1077;
    static constexpr unsigned kKindDefaultId = 1133;
    static constexpr unsigned kKindCurrentId = 1079;
    static constexpr unsigned kKindTemplateId = 1134;
    static constexpr unsigned kTemplateLabelId = 1135;
    static constexpr unsigned kTemplateComboId = 1136;
    static constexpr unsigned kPreviewId = 1138;
    static constexpr unsigned kArrowStyleFirstId = 1269; ///< to 1273
    static constexpr unsigned kUseBoxColorsId = 4689;
    static constexpr unsigned kFillColorId = 4736;
    static constexpr unsigned kBorderColorId = 4758;
    static constexpr unsigned kShowLabelId = 4780;
    static constexpr unsigned kLabelTypeId = 4739;
    static constexpr unsigned kFontId = 4773;
    static constexpr unsigned kLeftId = 4781;
    static constexpr unsigned kRightId = 4782;
    static constexpr unsigned kAdvancedId = 1313;
    static constexpr const char *kTemplateExtension = ".ztxt";

    /// `app` reads the previews (may be null: no preview).
    COptionsNewChartPropPage(CZTOptions &options, XChartApp *app);
    ~COptionsNewChartPropPage() override;

    /// The templates folder (ending in "/"); the user's own when not set.
    void SetTemplatesFolder(const QString &folder) { m_folder = folder; }
    const QString &TemplatesFolder() const { return m_folder; }
    /// The fill and border colours the page shows.
    std::uint32_t FillColor() const { return m_fill; }
    std::uint32_t BorderColor() const { return m_border; }
    void SetFillColor(std::uint32_t color);
    void SetBorderColor(std::uint32_t color);
    /// The label's first number and step ("&Advanced..." edits them).
    void SetLabelNumbers(int base, int increment);

    int OnApply() override;
    void OnReset() override;

protected:
    void OnInitDialog() override;

private:
    void UpdateTemplateControls();
    void RefreshPreview();
    void UpdateLabelControls();
    void UpdateColorButtons();
    void EditFont();
    void EditNumbers();
    void PickColor(bool fill);
    int Kind() const;

    CZTOptions &m_options;
    XChartApp *m_app;
    QString m_folder;
    int m_nKind;
    int m_nLabelBase = 1;
    int m_nLabelIncrement = 1;
    std::uint32_t m_fill = 0xFFFFFF;
    std::uint32_t m_border = 0;
    XPtr<CTextStyleProp> m_pFont;
    QByteArray m_backupRecord; ///< the label font as it was when the page opened
    QButtonGroup *m_kinds = nullptr;
    QComboBox *m_templates = nullptr;
    QLabel *m_templateLabel = nullptr;
    CTemplatePreview *m_preview = nullptr;
    QButtonGroup *m_styles = nullptr;
    QCheckBox *m_useBox = nullptr;
    QPushButton *m_fillButton = nullptr;
    QPushButton *m_borderButton = nullptr;
    QCheckBox *m_showLabel = nullptr;
    QComboBox *m_labelType = nullptr;
    QPushButton *m_font = nullptr;
    QRadioButton *m_left = nullptr;
    QRadioButton *m_right = nullptr;
};

} // namespace kvx
