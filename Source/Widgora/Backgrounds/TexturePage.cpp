#include "Widgora/Backgrounds/TexturePage.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Platform/Paths/AppPaths.h"
#include "Widgora/Backgrounds/BackgroundSheet.h"
#include "Widgora/Backgrounds/ImageListBox.h"
#include "Widgora/Texts/FillEffectsTexts.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace kvx {

namespace ft = nmFillText;

CTexturePage::CTexturePage(CBackgroundSheet &sheet)
    : CXBaseBkPage(sheet, kTemplateId, ft::fillString(ft::kTexturePage))
{
    setObjectName(QStringLiteral("texturePage"));
    SetTemplate(QSize(250, 215), ft::fillString(ft::kTexturePage));
    CBackground &value = getValue();
    if (value.m_type == bkTexture) {
        markCurrent();
        m_picture = value.m_picture;
        nameFromValue(value);
    }
}

CTexturePage::~CTexturePage() = default;

QString CTexturePage::texturesFolder()
{
    return zt::platform::dataFolder() + QStringLiteral("Textures");
}

QWidget *CTexturePage::getOwnerWindow()
{
    return &getSheet();
}

void CTexturePage::OnInitDialog()
{
    CXBaseBkPage::OnInitDialog();
    auto *grid = new QGridLayout(this);
    const bool holds = canHoldPicture(getValue());
    if (!holds) {
        auto *notice = new QLabel(ft::fillString(ft::kNoPictureHolder), this);
        notice->setObjectName(QString::number(idNotice));
        notice->setWordWrap(true);
        grid->addWidget(notice, 0, 0, 1, 2);
    }
    m_list = new CImageListBox(this);
    m_list->setObjectName(QString::number(idList));
    grid->addWidget(m_list, 1, 0, 1, 2);
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QString::number(idName));
    m_nameEdit->setReadOnly(true);
    m_nameEdit->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_nameEdit, 2, 0);
    auto *other = new QPushButton(ft::fillString(ft::kOtherTexture), this);
    other->setObjectName(QString::number(idOther));
    other->setAutoDefault(false);
    grid->addWidget(other, 2, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    if (holds) {
        m_list->setSelectionHandler([this] { onSelectionChanged(); });
        m_list->setActivationHandler([this] { getSheet().accept(); });
        m_folderCount = m_list->fill(texturesFolder(), QStringLiteral("*.*"), QSize(50, 50));
        connect(other, &QPushButton::clicked, this, [this] { onOtherTexture(); });
    } else {
        m_list->setEnabled(false);
        other->setEnabled(false);
    }
    onFirstUpdate();
    setInitialised();
}

void CTexturePage::storeKind()
{
    CBackground &value = getValue();
    value.m_type = bkTexture;
    if (m_picture)
        value.m_picture = m_picture;
}

void CTexturePage::prepareControls()
{
    if (m_list)
        m_list->selectEntry(m_list->findExact(getName()));
}

void CTexturePage::refreshPage()
{
    if (m_nameEdit)
        m_nameEdit->setText(fileTitle(getName()));
    getSheet().updateSample();
}

void CTexturePage::applyPage(bool)
{
    if (!isCurrent())
        return;
    CBackground &value = getValue();
    value.m_flags = CBackground::flagAligned;
    commitPicture(value, getName(), getSheet());
}

int CTexturePage::OnKillActive()
{
    return CXBaseBkPage::OnKillActive();
}

void CTexturePage::onSelectionChanged()
{
    markCurrent();
    CBackground &value = getValue();
    value.m_type = bkTexture;
    const int index = m_list->selectedIndex();
    if (index < 0)
        return;
    // Folder textures are embedded in the chart.
    setLink(false);
    const QString text = m_list->entryText(index);
    syncPicture(value, &text);
    applyPage(false);
    refreshPage();
}

void CTexturePage::onOtherTexture()
{
    browse(getValue(), getSheet());
}

void CTexturePage::afterBrowse()
{
    markCurrent();
    CBackground &value = getValue();
    syncPicture(value, nullptr);
    if (!getName().isEmpty() && m_list && m_list->findExact(getName()) < 0) {
        while (m_list->count() > m_folderCount)
            m_list->deleteEntry(m_list->count() - 1);
        m_list->addEntry(getName());
    }
    if (m_list)
        m_list->selectEntry(m_list->findExact(getName()));
    applyPage(false);
    refreshPage();
}

} // namespace kvx
