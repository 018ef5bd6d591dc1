#include "Panovex/Preview/ZTPrintPreview.h"

#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Platform/StringTable/StringTable.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"
#include "TessarinEdit/View/ZTView.h"

namespace kvx {

namespace {

const zt::platform::StringTableRegistration printPreviewTexts(
    "Panovex", {{CZTPrintPreview::kPageTextFormat, "Page %u of %u\nPages %u-%u of %u"}});

/// The most characters of the page text.
constexpr int printPreviewPageTextLength = 80;

/// `format` with each "%u" replaced by the next of `numbers` (none left: left as it is).
QString printPreviewFormat(const QString &format, std::initializer_list<unsigned> numbers)
{
    QString out;
    auto next = numbers.begin();
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u'u' &&
            next != numbers.end()) {
            out += QString::number(*next++);
            ++i;
            continue;
        }
        out += format[i];
    }
    return out;
}

/// The display name of a model object; "--invalid name--" for one without a name of its own.
QString printPreviewNameOf(XObj *object, bool invalidWhenEmpty)
{
    XPtr<XObject> named(object);
    QString name;
    if (named) {
        XVariant value;
        named->GetDisplayName(value);
        if (value.GetKind() == xvText)
            name = value.GetText();
    }
    if (name.isEmpty() && invalidWhenEmpty)
        return QStringLiteral("--invalid name--");
    return name;
}

} // namespace

CZTPrintPreview::CZTPrintPreview(QWidget *parent)
    : CMFC6PreviewView(parent)
    , m_strPageDesc(panovexString(kPageTextFormat))
{
    m_bPageSetupAvailable = true;
}

CMFC6PreviewView *CZTPrintPreview::CreateObject(QWidget *parent)
{
    return new CZTPrintPreview(parent);
}

bool CZTPrintPreview::SetPrintView(IPreviewPrintView *printView)
{
    m_bPageSetupAvailable = printView && printView->IsPageSetupAvailable();
    return CMFC6PreviewView::SetPrintView(printView);
}

CZTView *CZTPrintPreview::GetZTView() const
{
    return GetPrintView() ? GetPrintView()->PreviewChartView() : nullptr;
}

int CZTPrintPreview::Update()
{
    if (!GetZTView())
        return 0;
    return PreparePages(true) ? 1 : 0;
}

void CZTPrintPreview::OnPageSetup()
{
    IPreviewPrintView *view = GetPrintView();
    if (!GetZTView() || !view)
        return;
    switch (view->DoFilePageSetup(false)) {
    case 1:
        Update();
        break;
    case 10:
        OnPreviewPrint();
        break;
    default:
        break;
    }
}

bool CZTPrintPreview::OnCommand(std::uint32_t command)
{
    if (command == nmCommand::kFilePageSetup) {
        if (m_bPageSetupAvailable)
            OnPageSetup();
        return true;
    }
    return CMFC6PreviewView::OnCommand(command);
}

QString CZTPrintPreview::PageText(unsigned page, unsigned pagesDisplayed) const
{
    const QStringList fields = m_strPageDesc.split(u'\n');
    const int field = pagesDisplayed == 1 ? 0 : 1;
    if (field >= fields.size() || fields[field].isEmpty())
        return {};
    const QString text =
        pagesDisplayed == 1
            ? printPreviewFormat(fields[field], {page, GetLastPage()})
            : printPreviewFormat(fields[field], {page, page + pagesDisplayed - 1, GetLastPage()});
    return text.left(printPreviewPageTextLength);
}

QString CZTPrintPreview::StatusText(unsigned page, unsigned pagesDisplayed) const
{
    const QString text = PageText(page, pagesDisplayed);
    CZTView *view = GetZTView();
    if (!view)
        return text;
    XChart *chart = view->GetXChart();
    if (!chart)
        return {};
    QString message = printPreviewNameOf(chart, false);
    if (!message.isEmpty())
        message += QStringLiteral(": ");
    message += printPreviewNameOf(view->GetXSubChart(), true);
    message += QStringLiteral(": ");
    return message + text;
}

void CZTPrintPreview::OnDisplayPageNumber(unsigned page, unsigned pagesDisplayed)
{
    if (PageText(page, pagesDisplayed).isEmpty())
        return;
    CZTView *view = GetZTView();
    if (view && !view->GetXChart())
        return;
    SendMessageString(StatusText(page, pagesDisplayed));
}

} // namespace kvx
