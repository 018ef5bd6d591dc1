#include "Stepmora/Pages/XProfileFmtPg.h"

#include "Stepmora/Sheets/PropSheetEntries.h"
#include "Stepmora/Texts/ProfileFormatTexts.h"
#include "Widgora/PropList/StdPropList.h"

#include <algorithm>

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>

namespace kvx {
namespace {

namespace pf = nmProfileFormatText;

constexpr int kDefaultNamePoints = 8;

/// Copies the values and presence bits of `list`'s property of kind `kind` into `into`.
template <class Style> void takeFrom(CStdPropList *list, EXProperty kind, Style &into)
{
    if (auto *held = list ? dynamic_cast<Style *>(list->Find(kind)) : nullptr)
        static_cast<Style &>(into) = *held;
}

} // namespace

CXProfileFmtPg::CXProfileFmtPg(CStdPropList *list)
    : CXBoxFmtPg(list ? list->Find(xpBoxStyle) : nullptr)
{
    setObjectName(QStringLiteral("profileFormatPage"));
    takeFrom<CTextStyle>(list, xpTextStyle, m_text);
    takeFrom<CProfileStyle>(list, xpProfileStyle, m_profile);
    // A profile that keeps no font for its names shows them in the application's font at 8
    // points (as the Profile panel draws them): the font sheet starts from that.
    if (m_text.m_font.lfFaceName[0] == 0) {
        const QString family = QApplication::font().family();
        const std::size_t size = std::min<std::size_t>(std::size_t(family.size()),
                                                       std::size(m_text.m_font.lfFaceName) - 1);
        for (std::size_t i = 0; i < size; ++i)
            m_text.m_font.lfFaceName[i] = char16_t(family.at(qsizetype(i)).unicode());
        m_text.m_font.lfFaceName[size] = 0;
        m_text.m_members |= CTextStyle::mFaceName;
    }
    if (m_text.m_font.lfHeight == 0) {
        m_text.m_font.lfHeight = kDefaultNamePoints;
        m_text.m_members |= CTextStyle::mHeight;
    }
}

CXProfileFmtPg::~CXProfileFmtPg() = default;

void CXProfileFmtPg::OnInitDialog()
{
    CXBoxFmtPg::OnInitDialog();
    auto *grid = dynamic_cast<QGridLayout *>(layout());
    m_showName = new QCheckBox(pf::profileFormatString(pf::kShowProfileName), this);
    m_showName->setObjectName(QString::number(idShowName));
    m_font = new QPushButton(pf::profileFormatString(pf::kFont), this);
    m_font->setObjectName(QString::number(idFont));
    m_font->setAutoDefault(false);
    if (grid) {
        const int row = grid->rowCount();
        grid->setRowStretch(row - 1, 0);
        grid->addWidget(m_showName, row, 0);
        grid->addWidget(m_font, row, 1, Qt::AlignLeft);
        grid->setRowStretch(row + 1, 1);
    }
    m_showName->setChecked(ShowsName());
    connect(m_showName, &QCheckBox::clicked, this, [this] { OnShowName(); });
    connect(m_font, &QPushButton::clicked, this, [this] { OnFont(); });
    UpdateFontButton();
}

void CXProfileFmtPg::UpdateFontButton()
{
    if (m_font)
        m_font->setEnabled(m_showName && m_showName->isChecked());
}

void CXProfileFmtPg::OnShowName()
{
    UpdateFontButton();
    if (m_showName && m_showName->isChecked())
        m_profile.m_options |= poShowName;
    else
        m_profile.m_options &= ~poShowName;
    setDirty(true);
}

void CXProfileFmtPg::OnFont()
{
    CStdPropList own(this);
    own.StoreDuplicateOf(&m_text);
    if (nmFormatSheets::DoXPropSheetModal(&own, this, 0, pf::kFontSheetCaption) ==
        nmFormatSheets::kOk)
        setDirty(true);
    own.Clear();
}

bool CXProfileFmtPg::ApplyPropList(CStdPropList *list)
{
    auto *text = list ? dynamic_cast<CTextStyle *>(list->Find(xpTextStyle)) : nullptr;
    if (!text)
        return false;
    m_text.CopyMemberValues(*text, text->m_members);
    m_text.m_members |= text->m_members;
    setDirty(true);
    return true;
}

bool CXProfileFmtPg::collectProperties(CStdPropList &list)
{
    if (XProperty *box = getXProperty())
        list.StoreDuplicateOf(box);
    list.StoreDuplicateOf(&m_text);
    list.StoreDuplicateOf(&m_profile);
    return true;
}

} // namespace kvx
