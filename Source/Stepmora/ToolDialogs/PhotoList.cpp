#include "Stepmora/ToolDialogs/PhotoList.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ProjectServices.h"
#include "ImageHelper/ZtImage.h"
#include "Panovex/Find/FindSelector.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChPosition.h"
#include "Stepmora/ToolDialogs/PhotoMgr.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyle>

namespace kvx::PhotoManager {
namespace {

constexpr int kBoxRole = Qt::UserRole + 1;
constexpr int kIconRole = Qt::UserRole + 2;
constexpr int kColumnWidth = 200;

QString definitionName(CDataUnknown *definition)
{
    XVariant text;
    if (definition)
        definition->GetDisplayName(text);
    return text.GetKind() == xvText ? text.GetText() : QString();
}

} // namespace

CPhotoList::CPhotoList(QWidget *parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("photoList"));
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    header()->setDefaultSectionSize(kColumnWidth);
}

void CPhotoList::Fill(XChart *chart, int level, bool rebuildColumns)
{
    m_level = level;
    m_chart = chart;
    XChPosition *remembered = nullptr;
    if (!rebuildColumns && currentItem())
        remembered = BoxOf(currentItem());
    clear();
    m_boxes.clear();
    CProjectServices *services =
        chart ? ProjectOf(static_cast<XObj *>(chart)->AsDataUnknown()) : nullptr;
    if (rebuildColumns) {
        m_fieldIds.clear();
        QStringList names;
        if (services)
            for (const XPtr<CDataUnknown> &each : services->Fields().FieldDefsInOrder()) {
                CFieldDef *definition = each ? each->AsFieldDefinition() : nullptr;
                if (!definition)
                    continue;
                m_fieldIds.push_back(static_cast<XChFieldDef *>(definition)->GetId());
                names << definitionName(each.Get());
            }
        setColumnCount(int(names.size()));
        setHeaderLabels(names);
    }
    AddRows(chart);
    expandAll();
    setCurrentItem(nullptr);
    if (remembered)
        for (QTreeWidgetItem *row : Rows())
            if (BoxOf(row) == remembered) {
                setCurrentItem(row);
                break;
            }
}

void CPhotoList::AddRows(XChart *chart)
{
    std::vector<QTreeWidgetItem *> parents;
    for (const SPhotoBox &box : CPhotoMgr::WalkBoxes(chart, unsigned(m_level))) {
        parents.resize(std::size_t(box.depth - 1));
        auto *row = parents.empty() ? new QTreeWidgetItem(this)
                                    : new QTreeWidgetItem(parents.back());
        m_boxes.push_back(box.box);
        row->setData(0, kBoxRole, QVariant::fromValue<void *>(box.box.Get()));
        row->setData(0, kIconRole, int(iconNone));
        for (std::size_t column = 0; column < m_fieldIds.size(); ++column) {
            XPtr<XChField> field = CPhotoMgr::FieldOf(box.box.Get(), m_fieldIds[column]);
            if (field && field->GetType() != kPhotoPictureType)
                row->setText(int(column), nsFind::EditFieldSelector::FieldText(field.Get()));
        }
        parents.push_back(row);
    }
}

int CPhotoList::ColumnOf(long fieldId) const
{
    for (std::size_t column = 0; column < m_fieldIds.size(); ++column)
        if (m_fieldIds[column] == fieldId)
            return int(column);
    return -1;
}

std::vector<QTreeWidgetItem *> CPhotoList::Rows() const
{
    std::vector<QTreeWidgetItem *> rows;
    for (QTreeWidgetItemIterator it(const_cast<CPhotoList *>(this)); *it; ++it)
        rows.push_back(*it);
    return rows;
}

XChPosition *CPhotoList::BoxOf(const QTreeWidgetItem *row)
{
    return row ? static_cast<XChPosition *>(row->data(0, kBoxRole).value<void *>()) : nullptr;
}

void CPhotoList::SetRowIcon(QTreeWidgetItem *row, int icon)
{
    if (!row)
        return;
    row->setData(0, kIconRole, icon);
    QStyle *look = style();
    switch (icon) {
    case iconFound:
        row->setIcon(0, look->standardIcon(QStyle::SP_DialogApplyButton));
        break;
    case iconFailed:
        row->setIcon(0, look->standardIcon(QStyle::SP_MessageBoxWarning));
        break;
    case iconArriving:
        row->setIcon(0, look->standardIcon(QStyle::SP_BrowserReload));
        break;
    default:
        row->setIcon(0, QIcon());
    }
}

int CPhotoList::RowIcon(const QTreeWidgetItem *row)
{
    return row ? row->data(0, kIconRole).toInt() : int(iconNone);
}

int CPhotoList::IconOf(zt::IZtImage *image)
{
    if (!image)
        return iconNone;
    QSizeF size;
    if (image->getSourceKind() != zt::eSourceUrl)
        image->getPhysicalSize(size); // a folder's picture is read when first asked
    switch (image->getState()) {
    case 0:
    case 4:
        return iconFound;
    case 1:
    case 2:
        return iconArriving;
    default:
        return iconFailed;
    }
}

CPhotoPreviewWnd::CPhotoPreviewWnd(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("photoPreview"));
    setMinimumSize(96, 120);
}

void CPhotoPreviewWnd::SetImage(zt::IZtImage *image)
{
    if (image == m_image)
        return;
    m_image = image;
    ++m_repaints;
    update();
}

void CPhotoPreviewWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!m_image)
        return;
    const QImage picture = m_image->getGdiImage();
    if (picture.isNull())
        return;
    const QSize fitted = picture.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                       fitted);
    painter.drawImage(target, picture);
}

} // namespace kvx::PhotoManager
