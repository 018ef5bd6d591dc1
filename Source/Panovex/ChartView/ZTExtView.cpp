#include "Panovex/ChartView/ZTExtView.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Panovex/ChartView/CalloutDlg.h"
#include "Panovex/Find/FindCallback.h"
#include "Panovex/ChartView/XFindByPhoto.h"
#include "Panovex/ChartView/ZTBaseTooltip.h"
#include "Panovex/ChartView/ZTTooltipManager.h"
#include "Panovex/Find/FindHolder.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Panovex/Tabs/ZTTabPageContainer.h"
#include "Panovex/Utilities/InternationalOption.h"
#include "Platform/StringTable/StringTable.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Boxes/BoxSupport.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxDottedRing.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/RichText/RichHelper.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>

#include <cmath>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration
    extViewTexts("Panovex", {{CZTExtView::kFindTitle, "Find"},
                             {CZTExtView::kFindReplaceTitle, "Find and Replace"}});

/// A coordinate made a whole pixel: + 0.5, cut toward zero.
int extViewPixel(double value)
{
    return int(value + 0.5);
}

} // namespace

/// Puts the filter that hands the viewport's mouse events to the tooltips on `view`'s
/// viewport (ZTExtViewTooltips.cpp).
void InstallTooltipRelay(CZTExtView &view, QObject *&relay);

int CZTExtView::m_iStUnitInch = -1;

CZTExtView::CZTExtView(QWidget *parent)
    : CZTView(parent)
    , m_pTooltipManager(new CZTTooltipManager)
{
    InstallTooltipRelay(*this, m_pTooltipRelay);
}

CZTExtView::~CZTExtView()
{
    // The relay goes first: the drawing area, destroyed after this view's own part, still
    // hears the pointer leave it.
    delete m_pTooltipRelay;
    m_pTooltipRelay = nullptr;
    if (m_pTooltipManager) {
        if (m_pTooltipManager->HasWindow())
            m_pTooltipManager->DestroyWindow(); // the manager goes with its window
        else
            delete m_pTooltipManager;
        m_pTooltipManager = nullptr;
    }
    ClearUniformList();
    ClearCopyList();
}

CZTExtView *CZTExtView::CreateObject(QWidget *parent)
{
    return new CZTExtView(parent);
}

XChartApp *CZTExtView::getXChartApp() const
{
    if (!GetTessarin())
        return nullptr;
    XProject *project = getXProject();
    XIFHolder *holder = project ? project->GetHolder() : nullptr;
    return holder ? holder->getApp() : nullptr;
}

QWidget *CZTExtView::myAfxGetMainWnd() const
{
    if (XChartApp *app = getXChartApp())
        if (void *main = app->getMainWnd())
            return static_cast<QWidget *>(main);
    return QApplication::activeWindow();
}

nmZTUI::View::CZTTabPageContainer *CZTExtView::GetParentZTTabWnd(const QWidget *window)
{
    for (QWidget *parent = window ? window->parentWidget() : nullptr; parent;
         parent = parent->parentWidget())
        if (auto *container = dynamic_cast<nmZTUI::View::CZTTabPageContainer *>(parent))
            return container;
    return nullptr;
}

bool CZTExtView::IsInchUnit() const
{
    if (m_iStUnitInch == -1)
        m_iStUnitInch = InternationalOption(QStringLiteral("iMeasure")).toInt() != 0 ? 1 : 0;
    return m_iStUnitInch != 0;
}

// ---- the added operations ----

void CZTExtView::ClearTooltip()
{
    if (!m_pTooltipManager || !m_pTooltipManager->HasWindow())
        return;
    m_pTooltipManager->ClearTooltip();
    m_pTooltipManager->DestroyWindow(); // frees the manager
    m_pTooltipManager = new CZTTooltipManager;
}

void CZTExtView::HideTooltip()
{
    if (m_pTooltipManager)
        m_pTooltipManager->HideTooltip();
}

std::intptr_t CZTExtView::OnUmSelectField(std::uintptr_t, std::intptr_t)
{
    return 0;
}

std::intptr_t CZTExtView::OnRefreshState(std::uintptr_t, std::intptr_t)
{
    return 0;
}

std::shared_ptr<nsFind::IFindCallback> CZTExtView::GenerateFindCallback()
{
    return {};
}

bool CZTExtView::DoPreparePrinting(CPrintInfo *)
{
    return false;
}

// ---- initialisation ----

void CZTExtView::DoInit()
{
    CZTView::DoInit();
    if (!m_findCallback)
        m_findCallback = GenerateFindCallback();
    XChartApp *app = getXChartApp();
    if (app && app->isFindByFaceRegister() && IsSelectorAllowed())
        if (auto *panel = dynamic_cast<CXFindByPhoto *>(app->getFindByFace()))
            panel->SetSelector(static_cast<ISelectAction *>(this));
}

// ---- find ----

nsFind::IFindHolder *CZTExtView::findHolder() const
{
    if (!getXProject())
        return nullptr;
    XChartApp *app = getXChartApp();
    return app ? app->getFindHolder() : nullptr;
}

void CZTExtView::ShowFindDialog(bool withReplaceTitle)
{
    nsFind::IFindHolder *holder = findHolder();
    if (!holder || !GetXSubChart())
        return;
    holder->UiFlagsProp().Set(withReplaceTitle ? 7u : 5u);
    holder->TitleProp().Set(panovexString(withReplaceTitle ? kFindReplaceTitle : kFindTitle));
    holder->ShowUIProp().Set(true);
    holder->RaiseUI(); // a window open already comes to the front
    const int mode = holder->FindModeProp().Value();
    holder->FindModeProp().Set(mode == 1 || mode == 4 ? mode : 1);
}

void CZTExtView::ShowReplaceDialog()
{
    nsFind::IFindHolder *holder = findHolder();
    if (!holder || !GetXSubChart())
        return;
    holder->UiFlagsProp().Set(7u);
    holder->TitleProp().Set(panovexString(kFindReplaceTitle));
    holder->ShowUIProp().Set(true);
    holder->RaiseUI();
    holder->FindModeProp().Set(2);
}

void CZTExtView::ShowFindByFace()
{
    if (!findHolder() || !GetXSubChart())
        return;
    if (auto *panel = dynamic_cast<CXFindByPhoto *>(getXChartApp()->getFindByFace()))
        panel->ShowFindDlg();
}

void CZTExtView::FindNext()
{
    if (nsFind::IFindHolder *holder = findHolder())
        holder->DoFind(nsFind::IFindHolder::eFindNext);
}

void CZTExtView::FindPrev()
{
    if (nsFind::IFindHolder *holder = findHolder())
        holder->DoFind(nsFind::IFindHolder::eFindPrevious);
}

bool CZTExtView::isEnableNext()
{
    nsFind::IFindHolder *holder = findHolder();
    return holder && holder->DoFind(nsFind::IFindHolder::eHasNext);
}

bool CZTExtView::isEnablePrev()
{
    nsFind::IFindHolder *holder = findHolder();
    return holder && holder->DoFind(nsFind::IFindHolder::eHasPrevious);
}

// ---- keys ----

void CZTExtView::keyPressEvent(QKeyEvent *event)
{
    CZTView::keyPressEvent(event);
    if (IsPanning() || !event->modifiers().testFlag(Qt::ControlModifier))
        return;
    switch (event->key()) {
    case Qt::Key_E:
        ShowFindByFace();
        break;
    case Qt::Key_F:
        ShowFindDialog(false);
        break;
    case Qt::Key_G:
        if (event->modifiers().testFlag(Qt::ShiftModifier))
            FindPrev();
        else
            FindNext();
        break;
    default:
        return;
    }
    event->accept();
}

// ---- tooltips ----

void CZTExtView::ClearRenderObjects()
{
    if (m_pTooltipManager) {
        m_pTooltipManager->SetTessarin(nullptr);
        m_pTooltipManager->SetEnabled(false);
    }
    CZTView::ClearRenderObjects();
}

bool CZTExtView::ActivateCommentTooltip(CZTBox *box)
{
    if (!box || !m_pTooltipManager)
        return false;
    CDrawing *comment = PositionComment(box->GetRecord());
    if (!comment)
        return false;
    // A balloon the chart shows needs no tooltip.
    CZTComment *balloon = box->HasComment() ? box->GetComment() : nullptr;
    if (balloon && GetTessarin() && CZTBaseTooltip::IsCommentShownOnChart(*balloon, *GetTessarin()))
        return false;
    XVariant value;
    if (!comment->GetValue(value) || value.GetKind() != xvText)
        return false;
    QString text = value.GetText();
    CRichHelper::ConvertRTFToText(text);
    if (text.trimmed().isEmpty())
        return false;
    CViewInfo info(*this);
    CDRect rect = box->Rects().GetCommentRect(&info);
    ABStoDP(rect);
    const QPoint topLeft =
        viewport()->mapToGlobal(QPoint(extViewPixel(rect.left), extViewPixel(rect.top)));
    const QPoint bottomRight =
        viewport()->mapToGlobal(QPoint(extViewPixel(rect.right), extViewPixel(rect.bottom)));
    const QRect screen(topLeft,
                       QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
    m_pTooltipManager->SetTessarin(GetTessarin());
    m_pTooltipManager->SetEnabled(true);
    if (!m_pTooltipManager->Init(CZTTooltipManager::ttComment, this, box, screen, true, text))
        return false;
    m_pTooltipManager->SetTopLeftPoint(QPoint(bottomRight.x(), topLeft.y() - 10));
    return true;
}

// ---- the callout ----

int CZTExtView::GetCalloutOrder(CZTBox *box)
{
    if (!box)
        return -1;
    QStringList names;
    CZTBoxDottedRing(*box).GetAllDottedPositions(names);
    CCalloutDlg callout(this, box, names, nullptr);
    return callout.DoModal();
}

} // namespace kvx
