#include "Stepmora/Pages/XTxtStgPg.h"

#include "Panovex/DialogParts/FontFaceItemDelegate.h"
#include "Panovex/DialogParts/FontFaceNameHelper.h"
#include "Panovex/WindowUtils/CommonAtoI.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Platform/Prompter/Prompter.h"
#include "Stepmora/Pages/XAlgnPg.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Stepmora/Texts/TextPageTexts.h"
#include "Tessarin/Drawing/TextDrawing.h"
#include "Tessarin/Services/FontEnumerator.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "Widgora/Pickers/ColorRef.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <cstdlib>

namespace kvx {
namespace {

namespace tt = nmTextPageText;

constexpr std::int32_t kStyleBits = CTextStyle::mWeight | CTextStyle::mItalic;
constexpr std::int32_t kSampleBits = CTextStyle::mFaceName | CTextStyle::mHeight | kStyleBits |
                                     CTextStyle::mColor;
constexpr const char *kSizes = "8\n9\n10\n11\n12\n14\n16\n18\n20\n22\n24\n28\n36\n48\n56\n72";

Qt::CheckState stateOf(bool present, std::uint8_t value)
{
    return !present ? Qt::PartiallyChecked : value ? Qt::Checked : Qt::Unchecked;
}

/// A whole number from 1 to the largest size, read quietly; 0 when it is none.
int sizeOf(const QString &text)
{
    int value = 0;
    return CommonAtoI(text.trimmed(), 1, CXTxtStgPg::kMaxSize, value, false) ? value : 0;
}

} // namespace

CXTxtStgPg::CXTxtStgPg(XProperty *property)
    : CXBasePropPage(kTemplateId, tt::textPageString(tt::kFontPage))
{
    setObjectName(QStringLiteral("textSettingsPage"));
    SetTemplate(QSize(246, 202), tt::textPageString(tt::kFontPage));
    resetFromProperty(property);
    (void)CFontEnumerator::GetFontEnumerator(); // the faces enumerated once
}

CXTxtStgPg::~CXTxtStgPg() = default;

bool CXTxtStgPg::Offered(std::int32_t bits) const
{
    return m_property && (m_property->GetApplicableMembers() & bits) == bits;
}

void CXTxtStgPg::resetFromProperty(XProperty *property)
{
    m_property = property;
    if (auto *style = dynamic_cast<CTextStyle *>(property))
        m_edit = *style;
    else
        m_edit = CTextStyle(0);
    if (!(m_edit.m_members & CTextStyle::mAlignment))
        m_edit.m_alignment = 0;
    if (!(m_edit.m_members & CTextStyle::mFaceName))
        m_edit.SetFaceName(QStringLiteral(" "));
    if (!(m_edit.m_members & CTextStyle::mColor))
        m_edit.m_color = nmZTUI::Popup::colorRefOf(QApplication::palette().color(QPalette::Button));
    if (m_face)
        LoadControls();
}

void CXTxtStgPg::setTextProperty(XProperty *property)
{
    m_sampleDrawable = true;
    resetFromProperty(property);
    if (m_face)
        LoadControls();
    if (m_alignment)
        m_alignment->updateFromTextStyle(&m_edit);
    RefreshChecks();
}

QComboBox *CXTxtStgPg::Combo(int id) const
{
    switch (id) {
    case idFace: return m_face;
    case idStyle: return m_style;
    case idSize: return m_size;
    default: return nullptr;
    }
}

QCheckBox *CXTxtStgPg::Check(int id) const
{
    return id == idUnderline ? m_underline : id == idStrikeOut ? m_strikeOut : nullptr;
}

int CXTxtStgPg::ExactItem(const QComboBox *combo, const QString &text)
{
    return combo ? combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) : -1;
}

void CXTxtStgPg::OnInitDialog()
{
    CXBasePropPage::OnInitDialog();
    auto *layout = new QGridLayout(this);
    const auto makeCombo = [this, layout](int column, std::uint32_t label, int id) {
        auto *combo = new QComboBox(this);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setObjectName(QString::number(id));
        auto *text = new QLabel(tt::textPageString(label), this);
        text->setObjectName(QString::number(id - 3));
        text->setBuddy(combo);
        layout->addWidget(text, 0, column);
        layout->addWidget(combo, 1, column);
        connect(combo, &QComboBox::activated, this, [this, id](int) { OnListChosen(id); });
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, id] { OnEdited(id); });
        return combo;
    };
    m_face = makeCombo(0, tt::kFaceLabel, idFace);
    m_style = makeCombo(1, tt::kStyleLabel, idStyle);
    m_size = makeCombo(2, tt::kSizeLabel, idSize);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);
    layout->setColumnStretch(2, 1);

    m_color = new CColorPicker(this);
    m_color->setControlId(idColor);
    m_color->setObjectName(QString::number(idColor));
    m_color->setAccessibleName(tt::textPageString(tt::kTextColor));
    m_color->SetNoTransparent(true);
    auto *colorLabel = new QLabel(tt::textPageString(tt::kColorLabel), this);
    colorLabel->setObjectName(QStringLiteral("4059"));
    colorLabel->setBuddy(m_color);
    layout->addWidget(colorLabel, 2, 0);
    layout->addWidget(m_color, 3, 0);
    connect(m_color, &CXBasePicker::selEndOk, this, [this](std::uintptr_t, int) { OnColor(); });

    m_underline = new QCheckBox(tt::textPageString(tt::kUnderline), this);
    m_strikeOut = new QCheckBox(tt::textPageString(tt::kStrikeOut), this);
    for (auto [box, id] : {std::pair{m_underline, int(idUnderline)}, std::pair{m_strikeOut, int(idStrikeOut)}}) {
        box->setTristate(true);
        box->setObjectName(QString::number(id));
        connect(box, &QCheckBox::clicked, this, [this, id = id] { OnCheck(id); });
    }
    layout->addWidget(m_underline, 2, 1, 1, 2);
    layout->addWidget(m_strikeOut, 3, 1, 1, 2);
    layout->setRowStretch(4, 1);

    m_face->clear();
    nmZTUI::CFontFaceNameHelper::FillComboBox(m_face);
    m_face->model()->sort(0);
    m_face->setItemDelegate(new nmZTUI::CFontFaceItemDelegate(m_face));
    m_style->addItems(tt::textPageString(tt::kFontStyles).split(QLatin1Char('\n')));
    m_size->addItems(QString::fromLatin1(kSizes).split(QLatin1Char('\n')));

    RefreshChecks();
    LoadControls();
    m_color->setEnabled(Offered(CTextStyle::mColor));
    m_underline->setEnabled(Offered(CTextStyle::mUnderline));
    m_strikeOut->setEnabled(Offered(CTextStyle::mStrikeOut));
    m_face->setEnabled(Offered(CTextStyle::mFaceName));
    m_style->setEnabled(Offered(kStyleBits));
    m_size->setEnabled(Offered(CTextStyle::mHeight));
    m_initialised = true;
}

void CXTxtStgPg::RefreshChecks()
{
    if (!m_underline)
        return;
    m_underline->setCheckState(stateOf(m_edit.m_members & CTextStyle::mUnderline,
                                       m_edit.m_font.lfUnderline));
    m_strikeOut->setCheckState(stateOf(m_edit.m_members & CTextStyle::mStrikeOut,
                                       m_edit.m_font.lfStrikeOut));
}

void CXTxtStgPg::LoadControls()
{
    if (!m_face)
        return;
    m_loading = true;
    if (m_edit.m_members & CTextStyle::mFaceName) {
        const QString face = m_edit.FaceName();
        int found = -1;
        for (int i = 0; i < m_face->count() && found < 0; ++i)
            if (m_face->itemText(i).startsWith(face, Qt::CaseInsensitive))
                found = i;
        m_face->setCurrentIndex(found);
        if (found < 0)
            m_face->setEditText(QString());
    } else {
        m_face->setCurrentIndex(-1);
        m_face->setEditText(QString());
    }
    if ((m_edit.m_members & kStyleBits) == kStyleBits) {
        m_style->setCurrentIndex((m_edit.m_font.lfWeight <= 400 ? 0 : 2) +
                                 (m_edit.m_font.lfItalic ? 1 : 0));
    } else {
        m_style->setCurrentIndex(-1);
        m_style->setEditText(QString());
    }
    if (m_edit.m_members & CTextStyle::mHeight) {
        const QString text = QString::number(std::labs(long(m_edit.m_font.lfHeight)));
        const int item = ExactItem(m_size, text);
        m_size->setCurrentIndex(item);
        m_size->setEditText(text);
    } else {
        m_size->setCurrentIndex(-1);
        m_size->setEditText(QString());
    }
    m_color->SetColor(m_edit.m_color);
    m_color->update();
    m_loading = false;
    AfterExchange();
}

bool CXTxtStgPg::StyleFromText(const QString &text)
{
    const int item = ExactItem(m_style, text);
    if (item < 0)
        return false;
    m_edit.m_font.lfWeight = item >= 2 ? 700 : 400;
    m_edit.m_font.lfItalic = (item & 1) ? 1 : 0;
    m_edit.m_members |= kStyleBits;
    return true;
}

void CXTxtStgPg::ReadControls()
{
    if (!m_face)
        return;
    const QString face = m_face->currentText().trimmed();
    const int faceItem = face.isEmpty() ? -1 : ExactItem(m_face, face);
    if (faceItem < 0) {
        m_edit.m_members &= ~(CTextStyle::mFaceName | CTextStyle::mCharSet);
    } else {
        m_edit.SetFaceName(face.left(32));
        m_edit.m_members |= CTextStyle::mFaceName;
        const CFontEnumerator &fonts = CFontEnumerator::GetFontEnumerator();
        const int index = m_face->itemData(faceItem, nmZTUI::CFontFaceNameHelper::kFontIndexRole).toInt();
        if (index >= 0 && index < fonts.GetFontInfoCount()) {
            m_edit.m_font.lfCharSet = fonts.GetFontInfo(index)->GetCharSet();
            m_edit.m_members |= CTextStyle::mCharSet;
        }
    }
    const QString style = m_style->currentText().trimmed();
    if (style.isEmpty())
        m_edit.m_members &= ~kStyleBits;
    else
        StyleFromText(style);
    const int size = sizeOf(m_size->currentText());
    if (size <= 0) {
        m_edit.m_members &= ~CTextStyle::mHeight;
    } else {
        m_edit.m_font.lfHeight = size;
        m_edit.m_members |= CTextStyle::mHeight;
    }
    m_edit.m_color = m_color->GetColor();
    AfterExchange();
}

void CXTxtStgPg::AfterExchange()
{
    m_sampleDrawable = (m_edit.m_members & kSampleBits) == kSampleBits;
    refreshSample();
}

void CXTxtStgPg::OnListChosen(int id)
{
    QComboBox *combo = Combo(id);
    if (!combo || m_loading)
        return;
    combo->setEditText(combo->currentText());
    m_edit.m_members |= id == idFace ? CTextStyle::mFaceName
                        : id == idStyle ? kStyleBits
                                        : CTextStyle::mHeight;
    ReadControls();
    if (m_initialised)
        setDirty(true);
}

void CXTxtStgPg::OnEdited(int id)
{
    QComboBox *combo = Combo(id);
    if (!combo || m_loading)
        return;
    setDirty(true);
    const QString text = combo->currentText().trimmed();
    bool taken = false;
    if (id == idFace && ExactItem(m_face, text) >= 0) {
        m_edit.SetFaceName(text);
        m_edit.m_members |= CTextStyle::mFaceName;
        taken = true;
    } else if (id == idStyle) {
        taken = StyleFromText(text);
    } else if (id == idSize) {
        if (const int size = sizeOf(text); size > 0) {
            m_edit.m_font.lfHeight = size;
            m_edit.m_members |= CTextStyle::mHeight;
            taken = true;
        }
    }
    // A face typed that is not listed leaves the face absent until a listed one is chosen.
    if (taken || id == idFace)
        ReadControls();
}

void CXTxtStgPg::OnCheck(int id)
{
    QCheckBox *box = Check(id);
    if (!box)
        return;
    const bool underline = id == idUnderline;
    const std::int32_t bit = underline ? CTextStyle::mUnderline : CTextStyle::mStrikeOut;
    std::uint8_t &value = underline ? m_edit.m_font.lfUnderline : m_edit.m_font.lfStrikeOut;
    // A click turns a determined box over; an undetermined one becomes unchecked.
    const bool checked = (m_edit.m_members & bit) ? value == 0 : false;
    m_edit.m_members |= bit;
    value = checked ? 1 : 0;
    RefreshChecks();
    ReadControls();
    setDirty(true);
}

void CXTxtStgPg::OnColor()
{
    m_edit.m_members |= CTextStyle::mColor;
    ReadControls();
    setDirty(true);
}

int CXTxtStgPg::OnKillActive()
{
    if (!m_face)
        return 0;
    const auto refuse = [this](QComboBox *combo, std::uint32_t message) {
        zt::platform::prompter().Message(this, tt::textPageString(message), windowTitle(),
                                         zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
        combo->setFocus();
        return 1;
    };
    const QString face = m_face->currentText().trimmed();
    if (!face.isEmpty() && ExactItem(m_face, face) < 0)
        return refuse(m_face, tt::kInvalidFace);
    const QString style = m_style->currentText().trimmed();
    if (!style.isEmpty() && ExactItem(m_style, style) < 0)
        return refuse(m_style, tt::kInvalidStyle);
    const QString size = m_size->currentText().trimmed();
    int value = 0;
    if (!size.isEmpty() && !CommonAtoI(size, 1, kMaxSize, value, true)) {
        m_size->setFocus();
        return 1;
    }
    return 0;
}

bool CXTxtStgPg::doApply()
{
    auto *style = dynamic_cast<CTextStyle *>(m_property.Get());
    if (!isDirty() || !style)
        return false;
    *style = m_edit;
    style->m_members = m_edit.m_members;
    if (getSheet())
        getSheet()->SetTextApplied();
    return true;
}

void CXTxtStgPg::drawSample(QPainter &painter, const QRect &rect)
{
    if (!m_sampleDrawable)
        return;
    const QRect grown = rect.adjusted(-2, -2, 2, 2);
    zt::gfx::QtCanvas canvas(painter);
    zt::gfx::GdiDc dc(canvas);
    zt::platform::Rect layout{grown.left(), grown.top(), grown.right() + 1, grown.bottom() + 1};
    CTextDrawing::DrawTextGdiplus(&dc, nullptr, tt::textPageString(tt::kSampleText), layout, m_edit,
                               nullptr, true, -1, false, false);
}

} // namespace kvx
