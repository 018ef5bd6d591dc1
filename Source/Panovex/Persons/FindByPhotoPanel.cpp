#include "Panovex/Persons/FindByPhotoPanel.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PUPicture.h"
#include "ImageHelper/ImgPainter.h"
#include "ImageHelper/ZtImage.h"
#include "Panovex/Persons/PersonsTexts.h"
#include "Panovex/Resources/DialogUnits.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtGui/QIcon>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace kvx {
namespace {

namespace pt = nmPersonsText;

constexpr int kPhotoFieldType = 5;
/// Kinds of boxes that show no person of their own (a sub-chart's heading clone, a group).
constexpr int kPhotoSkippedKinds[] = {5, 6};
constexpr std::uint32_t kPhotoWhite = 0xFFFFFF;

XChPerson *photoPersonOf(XChPosition *position)
{
    CPosition *box = CPosition::Of(position);
    XPtr<XChPerson> person;
    return box && box->Record() && box->Record()->GetPerson(&person) ? person.Get() : nullptr;
}

bool photoIsGone(XObj *object)
{
    auto *element = dynamic_cast<XObject *>(object);
    return !element || element->IsDeleted();
}

/// The thumbnail of the picture a person keeps for `fieldId`; null when it keeps none.
QImage photoThumbnail(XChPerson *person, int fieldId, int size)
{
    CDataUnknown *data = person ? person->AsDataUnknown() : nullptr;
    CPerson *own = data ? data->AsPerson() : nullptr;
    XPtr<XObj> held;
    if (!own || !own->KeepsValueOf(fieldId) || !own->GetFieldValue(fieldId, &held) || !held)
        return {};
    XVariant value;
    if (CDataUnknown *valueData = held->AsDataUnknown())
        valueData->GetValue(value);
    auto *picture = value.GetKind() == xvObject
                        ? dynamic_cast<kvxpu::IPUPicture *>(value.GetObject())
                        : nullptr;
    zt::IZtImage *image = picture ? picture->GetImage() : nullptr;
    if (!image)
        return {};
    return zt::CZtImgPainter(*image).makeThumbnailBitmap(size, size, true, kPhotoWhite);
}

} // namespace

CFindByPhotoPanel::CFindByPhotoPanel(IPaletteManager *manager)
    : CHelpDlg(kTemplateId, nullptr)
    , CZTPalette(manager)
{
    setObjectName(QStringLiteral("FindByPhotoPanel"));
    setWindowFlags(Qt::Widget);
}

CFindByPhotoPanel::~CFindByPhotoPanel()
{
    Detach();
}

QString CFindByPhotoPanel::GetCaption() const
{
    return personsString(pt::kFindByPhotoCaption);
}

QSize CFindByPhotoPanel::GetPreferFloatingSize() const
{
    return QSize(450, mapDialogRect(QRect(0, 0, 248, 162), font()).height() + 10);
}

bool CFindByPhotoPanel::doCreate(XChartApp *app, QWidget *parent)
{
    if (parent)
        setParent(parent, Qt::Widget);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    auto *prompt = new QLabel(personsString(pt::kPhotoPrompt), this);
    layout->addWidget(prompt);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("12910"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(kThumbnail, kThumbnail));
    m_list->setResizeMode(QListView::Adjust);
    m_list->setMovement(QListView::Static);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setWordWrap(true);
    m_list->setGridSize(QSize(kThumbnail + 28, kThumbnail + 36));
    layout->addWidget(m_list, 1);
    auto *where = new QLabel(personsString(pt::kPhotoSearchWhere), this);
    layout->addWidget(where);
    auto *row = new QHBoxLayout;
    m_entireChart = new QRadioButton(personsString(pt::kPhotoEntireChart), this);
    m_entireChart->setObjectName(QStringLiteral("12904"));
    m_subChart = new QRadioButton(personsString(pt::kPhotoActiveSubChart), this);
    m_subChart->setObjectName(QStringLiteral("12905"));
    m_selection = new QRadioButton(personsString(pt::kPhotoSelection), this);
    m_selection->setObjectName(QStringLiteral("12902"));
    m_close = new QPushButton(personsString(pt::kPhotoClose), this);
    m_close->setObjectName(QStringLiteral("2"));
    m_close->hide(); // shown only while the panel floats by itself
    for (QWidget *control : {static_cast<QWidget *>(m_entireChart),
                             static_cast<QWidget *>(m_subChart),
                             static_cast<QWidget *>(m_selection)})
        row->addWidget(control);
    row->addStretch(1);
    row->addWidget(m_close);
    layout->addLayout(row);
    m_subChart->setChecked(true);
    m_selection->setEnabled(false);
    QObject::connect(m_entireChart, &QRadioButton::clicked, this,
                     [this] { SetScope(scEntireChart); });
    QObject::connect(m_subChart, &QRadioButton::clicked, this, [this] { SetScope(scSubChart); });
    QObject::connect(m_selection, &QRadioButton::clicked, this, [this] { SetScope(scSelection); });
    QObject::connect(m_close, &QPushButton::clicked, this, [this] { HideFind(); });
    QObject::connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        OnPhotoClicked(m_list->row(item));
    });
    QObject::connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        OnPhotoClicked(m_list->row(item));
    });
    if (app)
        Attach(app);
    SetEnableState(false);
    return true;
}

void CFindByPhotoPanel::SetEnableState(bool enable)
{
    for (QWidget *control : {static_cast<QWidget *>(m_list), static_cast<QWidget *>(m_entireChart),
                             static_cast<QWidget *>(m_subChart), static_cast<QWidget *>(m_close)})
        if (control)
            control->setEnabled(enable);
}

void CFindByPhotoPanel::ShowFindDlg()
{
    activateWindow();
    if (XChartApp *app = AttachedApp())
        app->ShowDockableFindByFace(true);
}

void CFindByPhotoPanel::HideFind()
{
    if (XChartApp *app = AttachedApp())
        app->ShowDockableFindByFace(false);
}

void CFindByPhotoPanel::ChangeData(XProject *project, XChSubChart *subChart)
{
    m_project = project;
    m_subChartShown = subChart;
    SetEnableState(project != nullptr);
    m_refillPending = true;
    if (project && subChart && visible()) {
        FillPhoto();
        m_refillPending = false;
    }
}

void CFindByPhotoPanel::ClearFind()
{
    m_selector = nullptr;
    m_project.Release();
    m_subChartShown.Release();
    m_chart.Release();
    m_found.clear();
    m_foundPersons.clear();
    m_selectedBoxes.clear();
    if (m_list)
        m_list->clear();
    m_refillPending = false;
    SetEnableState(false);
}

bool CFindByPhotoPanel::HasPhotoFieldDef() const
{
    auto *project = dynamic_cast<XChProject *>(m_project.Get());
    if (!m_subChartShown || !project)
        return false;
    XPtr<XIterator> definitions;
    project->GetFieldDefs(&definitions);
    if (definitions)
        definitions->xiRestart();
    for (XPtr<XObj> each; definitions && definitions->Next(each);)
        if (XChFieldDef *definition = each ? each->AsFieldDef() : nullptr;
            definition && definition->FieldType() == kPhotoFieldType)
            return true;
    return false;
}

bool CFindByPhotoPanel::HasSelectedBoxes() const
{
    return !m_selectedBoxes.empty();
}

void CFindByPhotoPanel::SetScope(int scope)
{
    if (scope == scSelection && !HasSelectedBoxes())
        scope = scSubChart;
    // The current hierarchy has no button of its own (it walks the whole chart, as the
    // entire chart does): the buttons stay as they are.
    if (scope != scHierarchy)
        (scope == scEntireChart ? m_entireChart
                                : scope == scSelection ? m_selection : m_subChart)
            ->setChecked(true);
    if (scope == m_scope && scope != scSelection)
        return;
    m_scope = scope;
    if (visible()) {
        FillPhoto();
        m_refillPending = false;
    } else {
        m_refillPending = true;
    }
}

bool CFindByPhotoPanel::isPersonAdded(XChPerson *person) const
{
    return person &&
           std::find(m_foundPersons.begin(), m_foundPersons.end(), person) != m_foundPersons.end();
}

void CFindByPhotoPanel::checkPosition(XChPosition *position)
{
    if (!position || std::find(std::begin(kPhotoSkippedKinds), std::end(kPhotoSkippedKinds),
                               position->GetKind()) != std::end(kPhotoSkippedKinds))
        return;
    if (m_scope == scSelection &&
        std::find(m_selectedBoxes.begin(), m_selectedBoxes.end(), position) ==
            m_selectedBoxes.end())
        return;
    XChPerson *person = photoPersonOf(position);
    if (!person || isPersonAdded(person))
        return;
    auto *project = dynamic_cast<XChProject *>(m_project.Get());
    XPtr<XIterator> definitions;
    if (project)
        project->GetFieldDefs(&definitions);
    if (definitions)
        definitions->xiRestart();
    // The first picture field of the person that holds a photo, in the project's order.
    for (XPtr<XObj> each; definitions && definitions->Next(each);) {
        XChFieldDef *definition = each ? each->AsFieldDef() : nullptr;
        if (!definition || definition->FieldType() != kPhotoFieldType)
            continue;
        const QImage thumbnail = photoThumbnail(person, int(definition->GetId()), kThumbnail);
        if (thumbnail.isNull())
            continue;
        XVariant name;
        if (auto *named = dynamic_cast<XObject *>(static_cast<XObj *>(person)))
            named->GetDisplayName(name);
        auto *item = new QListWidgetItem(QIcon(QPixmap::fromImage(thumbnail)),
                                         name.GetKind() == xvText ? name.GetText() : QString());
        m_list->addItem(item);
        m_found.emplace_back(position);
        m_foundPersons.push_back(person);
        return;
    }
}

void CFindByPhotoPanel::FillPhoto()
{
    ++m_fills;
    m_list->clear();
    m_found.clear();
    m_foundPersons.clear();
    if (!HasPhotoFieldDef())
        return;
    if (m_scope == scSubChart) {
        XPtr<XChPosition> top;
        if (m_subChartShown->GetTopPosition(&top) && top)
            CChartTree::ForEachBox(
                CPosition::Of(top.Get()),
                [&](CPosition &box) {
                    XPtr<XObj> own;
                    if (box.GetSubChart(&own) &&
                        own.Get() == static_cast<XObj *>(m_subChartShown.Get()))
                        checkPosition(static_cast<XChPosition *>(&box));
                },
                false, false, false);
    } else if (CChart *chart = CChart::Of(m_chart.Get())) {
        chart->ForEachOwnBox(
            [](CPosition &each, void *panel) {
                static_cast<CFindByPhotoPanel *>(panel)->checkPosition(
                    static_cast<XChPosition *>(&each));
            },
            this, false, false);
    }
}

void CFindByPhotoPanel::OnPhotoClicked(int row)
{
    if (row < 0 || row >= static_cast<int>(m_found.size()) || !m_selector ||
        photoIsGone(m_found[std::size_t(row)].Get()))
        return;
    m_selector->doSelectAction(m_found[std::size_t(row)].Get());
}

void CFindByPhotoPanel::OnAfterHideShow(bool shown)
{
    // Shown before any view reported a selection: the active view's chart is searched.
    XChartApp *app = AttachedApp();
    if (shown && !m_project && app)
        if (auto *view = static_cast<CZTView *>(app->getActiveZTView()); view && view->getXProject()) {
            m_selector = static_cast<ISelectAction *>(view);
            m_chart = view->GetXChart();
            ChangeData(view->getXProject(), view->GetXSubChart());
        }
    if (shown && m_refillPending && m_project && m_subChartShown) {
        FillPhoto();
        m_refillPending = false;
    }
}

void CFindByPhotoPanel::OnItemsChanged(XUpdator *updator)
{
    (void)updator;
    if (m_project)
        ChangeData(m_project.Get(), m_subChartShown.Get());
}

void CFindByPhotoPanel::OnSelectionChanged(ISelectionChange *change, CZTView *view)
{
    (void)change;
    if (!view)
        return;
    m_selector = static_cast<ISelectAction *>(view);
    m_selectedBoxes.clear();
    if (CZTSelection *selection = view->GetSelection())
        for (CZTElement *element : selection->GetSelectionList())
            if (auto *position = element ? dynamic_cast<XChPosition *>(element->GetXObj())
                                         : nullptr)
                m_selectedBoxes.push_back(position);
    m_selection->setEnabled(HasSelectedBoxes());
    if (!HasSelectedBoxes() && m_scope == scSelection) {
        // The range falls back to the active sub-chart, refilled.
        m_subChart->setChecked(true);
        m_scope = scSubChart;
        if (view->getXProject() == m_project.Get() && view->GetXSubChart() == m_subChartShown.Get()) {
            if (visible())
                FillPhoto();
            else
                m_refillPending = true;
        }
    } else if (m_scope == scSelection && visible()) {
        FillPhoto();
    }
    m_chart = view->GetXChart();
    if (view->getXProject() != m_project.Get() || view->GetXSubChart() != m_subChartShown.Get())
        ChangeData(view->getXProject(), view->GetXSubChart());
}

void CFindByPhotoPanel::OnDocumentClosed(XProject *project)
{
    if (project && project == m_project.Get())
        ClearFind();
}

} // namespace kvx
