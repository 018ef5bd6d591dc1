#include "ZentrelClient/Clipboard/PersonPaste.h"

#include "Corvalin/Persons/Person.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Clipboard/BoxClipboard.h"
#include "ZentrelClient/Clipboard/ClipboardOffer.h"
#include "ZentrelClient/Clipboard/ScratchDocument.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/PasteTexts.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QWidget>

namespace kvx {

namespace {

/// The one person of the first scenario of `project`; none when it holds none or several.
XChPerson *personPasteOnlyPerson(XProject *project)
{
    XPtr<XIterator> scenarios;
    if (auto *chartProject = dynamic_cast<XChProject *>(project))
        chartProject->GetScenarios(&scenarios);
    XPtr<XObj> first;
    auto *scenario =
        scenarios && scenarios->Next(first) ? dynamic_cast<XChScenario *>(first.Get()) : nullptr;
    XPtr<XIterator> persons;
    if (scenario)
        scenario->GetPersons(&persons);
    XPtr<XObj> element;
    XChPerson *only = nullptr;
    while (persons && persons->Next(element)) {
        auto *person = dynamic_cast<XChPerson *>(element.Get());
        if (!person)
            continue;
        if (only)
            return nullptr;
        only = person; // the scratch chart's project keeps it
    }
    return only;
}

} // namespace

CPersonPaste::CPersonPaste(CZentrelViewBase *view, CZTModel *model)
    : m_pView(view)
    , m_pModel(model)
{}

bool CPersonPaste::Offers(const QMimeData *data)
{
    return data && !CZentrelDocBase::m_cfPersons.isEmpty() &&
           data->hasFormat(CZentrelDocBase::m_cfPersons);
}

bool CPersonPaste::TakesPaste() const
{
    return m_pView && m_pModel && m_pModel->GetProject() && !m_pModel->IsReadOnly() &&
           m_pView->GetTessarin() && !m_pView->GetMasterPageMode();
}

XChPosition *CPersonPaste::ActiveBox() const
{
    CZTSelection *selection = m_pView ? m_pView->GetSelection() : nullptr;
    CZTElement *active = selection ? selection->GetActiveElement() : nullptr;
    auto *box =
        active && active->GetType() == zteBox ? dynamic_cast<CZTGroupBox *>(active) : nullptr;
    return box ? box->GetRecord() : nullptr;
}

bool CPersonPaste::CanPaste(XChPosition *target) const
{
    CClipboardOffer *offer = CClipboardOffer::Instance();
    return target && offer && offer->OffersPerson() && TakesPaste();
}

CPersonPaste::EResult CPersonPaste::Paste(XChPosition *target)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    return PasteData(clipboard ? clipboard->mimeData() : nullptr, target);
}

CPersonPaste::EResult CPersonPaste::PasteData(const QMimeData *data, XChPosition *target)
{
    if (!Offers(data) || !target || !TakesPaste())
        return EResult::NotOffered;
    auto *window = dynamic_cast<QWidget *>(m_pView);
    std::unique_ptr<CScratchDocument> document =
        CBoxClipboard::ReadBox(data->data(CZentrelDocBase::m_cfPersons));
    XChPerson *person = document ? personPasteOnlyPerson(document->GetXProject()) : nullptr;
    if (!person) {
        zt::platform::prompter().Message(window, pasteText(nmPasteText::kDamagedPerson),
                                         QString(), zt::platform::MB_OK,
                                         zt::platform::MB_ICONWARNING);
        return EResult::Damaged;
    }
    XPtr<XChPosition> keep(target);
    const CZTModel::EPersonPaste done = m_pModel->PastePersonToBox(target, person, window);
    if (done == CZTModel::EPersonPaste::AlreadyThere)
        return EResult::NotOffered;
    if (done == CZTModel::EPersonPaste::Refused)
        return EResult::Refused;
    return done == CZTModel::EPersonPaste::Placed ? EResult::Placed : EResult::Copied;
}

} // namespace kvx
