#pragma once
// CXPicture7Pg: the "Picture" page of the format sheets (page type 8): how a picture sits in
// its place, on an image style (property kind 6) edited in a working copy: the size of the
// frame, the picture's scale in it, how the two are tied (the size mode: Autoframe fits the
// frame to the picture, Autoscale the picture to the frame, Manual neither), the aspect locks,
// the horizontal and vertical alignment and, where the sheet's edit copy offers a source
// (IXImgPropHelper), the picture's source with Modify... to choose another. For a person's
// photo the page shows one lock, rows "Size" and "Scale", no mode buttons, and the mode follows
// the row last edited. Frame sizes show in millimetres, or in inches where the user's regional
// options measure in the US system; a control is enabled only for the attributes the property
// offers; an undetermined attribute leaves its radios unchecked, its check box in the third
// state, its edit empty. Only what the user gave goes out on apply.

#include "Corvalin/Styles/PictureStyle.h"
#include "Smorvale/Model/XPtr.h"
#include "Stepmora/Sheets/ImgPropHelper.h"
#include "Stepmora/Sheets/XBasePropPage.h"

#include <array>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kvx {

class CDblEd;
class CPageSetupSpin;

class CXPicture7Pg : public CXBasePropPage
{
public:
    static constexpr unsigned int kTemplateId = 5011;
    static constexpr unsigned int kPgType = 8;
    /// The four values, in the order of their edits.
    enum EValue : int { vFrameHeight = 0, vFrameWidth = 1, vPictureHeight = 2, vPictureWidth = 3 };
    enum : int {
        idFrameCaption = 4814,
        idFrameHeight = 4815,
        idFrameWidth = 4818,
        idPictureCaption = 4821,
        idPictureHeight = 4824,
        idPictureWidth = 4827,
        idFrameLock = 4780,
        idPictureLock = 4829,
        idAutoFrame = 4781,
        idAutoScale = 4782,
        idManual = 4708,
        idSizeGroup = 4813,
        idLeft = 4831,
        idCenter = 4832,
        idRight = 4833,
        idTop = 4835,
        idMiddle = 4836,
        idBottom = 4837,
        idSourceGroup = 4838,
        idSourceName = 4839,
        idModify = 4840,
        idFrameHeightUnit = 4842,
        idFrameWidthUnit = 4843,
    };
    /// The spin buttons of the four values.
    static constexpr std::array<int, 4> kSpinIds{4816, 4819, 4825, 4828};
    /// The attributes the sheet collects from the page and the page applies: the size, the
    /// lock, the second flag and the alignment.
    static constexpr std::int32_t kCollectedMembers =
        CZtImageStyle::mSize | CZtImageStyle::mKeepAspect | CZtImageStyle::mSecondFlag |
        CZtImageStyle::mAlignment;
    /// The alignment bits of the three horizontal (left, centre, right) and the three vertical
    /// (top, middle, bottom) buttons.
    static constexpr std::array<std::uint8_t, 3> kHorizontalBits{0, alignCentre, alignRight};
    static constexpr std::array<std::uint8_t, 3> kVerticalBits{0, alignMiddle, alignBottom};

    explicit CXPicture7Pg(XProperty *property);
    ~CXPicture7Pg() override;

    unsigned getPgType() const override { return kPgType; }
    int getXPropId() const override { return xpImageStyle; }
    XProperty *getXProperty() const override { return m_property.Get(); }
    bool collectProperties(CStdPropList &list) override;
    bool doApply() override;
    void drawSample(QPainter &painter, const QRect &rect) override;
    int OnSetActive() override;
    int OnKillActive() override;

    /// The working copy of the style (what the page shows).
    const CZtImageStyle &Working() const { return m_style; }
    bool IsPhoto() const { return m_photo; }
    bool InchUnits() const { return m_inches; }
    int SourceKind() const { return m_sourceKind; }

protected:
    void OnInitDialog() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    /// The page was made active and its edits commit when left.
    void Activated();

private:
    void BuildControls();
    void FindSource();
    void ShowSourceName();
    void LoadControls();
    void EnableForMode();
    void Link(int value, double entered);
    void Commit(int value);
    void OnSpin(int value, int delta);
    void OnPictureLock();
    void OnFrameLock();
    void OnMode(int mode);
    void OnAlignment(std::uint8_t mask, std::uint8_t bits);
    void OnModify();
    void MakeScalesEqual();
    void ShowValue(int value, double stored);
    double StoredValue(int value) const;
    bool Editable(std::int32_t bit) const;
    bool PictureLocked() const;
    bool FrameLocked() const;
    double ToShown(double inches) const;
    static double FrameWidth(const CZtImageStyle &style);
    static double FrameHeight(const CZtImageStyle &style);
    /// A locked frame without a picture is 1.25 times as high as wide.
    static constexpr double kFrameAspect = 1.25;
    static constexpr double kTinyLength = 1e-6;
    double ToInches(double shown) const;
    /// The picture's width over its height; 0 when it has no height.
    double Ratio() const { return m_naturalHeight != 0.0 ? m_naturalWidth / m_naturalHeight : 0.0; }

    IXImgPropHelper *m_helper = nullptr;
    XPtr<XProperty> m_property;
    CZtImageStyle m_style{0};
    bool m_photo = false;
    double m_naturalWidth = CZtImageStyle::baseWidth;
    double m_naturalHeight = CZtImageStyle::baseHeight;
    bool m_inches = false;
    bool m_sourceModifiable = false;
    bool m_active = false;
    bool m_picturePresent = false;
    int m_sourceKind = 0;
    SImageSource m_source;

    QLineEdit *m_sourceName = nullptr;
    QPushButton *m_modify = nullptr;
    QWidget *m_sourceGroup = nullptr;
    QCheckBox *m_frameLock = nullptr;
    QCheckBox *m_pictureLock = nullptr;
    QLabel *m_frameCaption = nullptr;
    QLabel *m_pictureCaption = nullptr;
    QWidget *m_sizeGroup = nullptr;
    std::array<CDblEd *, 4> m_edits{};
    std::array<CPageSetupSpin *, 4> m_spins{};
    QRadioButton *m_autoFrame = nullptr;
    QRadioButton *m_autoScale = nullptr;
    QRadioButton *m_manual = nullptr;
    std::array<QRadioButton *, 3> m_horizontal{}; ///< left, centre, right
    std::array<QRadioButton *, 3> m_vertical{};   ///< top, middle, bottom
};

} // namespace kvx
