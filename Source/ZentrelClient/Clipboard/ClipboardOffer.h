#pragma once
// CClipboardOffer: what the application's clipboard offers now, kept between its changes so
// that the commands' enabling (asked at every refresh of the menus and the ribbon) never
// reads the clipboard's data: the toolkit's change signal of the clipboard renews it.

#include <QtCore/QObject>

namespace kvx {

class CClipboardOffer : public QObject
{
public:
    /// The one offer of the application (made on the first request, over the application's
    /// clipboard); none without an application.
    static CClipboardOffer *Instance();

    /// The clipboard holds a chart (the chart format).
    bool OffersChart() const { return m_chart; }
    /// The clipboard's chart says in its header that it holds boxes.
    bool OffersChartBoxes() const { return m_chartBoxes; }
    /// The clipboard's chart says in its header that it holds floating objects and no boxes.
    bool OffersChartDrawingsOnly() const { return m_chartDrawingsOnly; }
    /// The clipboard holds a box's look (Copy Format) or its contents (Copy Contents).
    bool OffersBoxFormat() const { return m_setup; }
    bool OffersBoxContents() const { return m_content; }
    /// The clipboard holds a person copied with the move-person tool.
    bool OffersPerson() const { return m_person; }
    /// The clipboard holds text or a picture of other programs.
    bool OffersText() const { return m_text; }
    bool OffersPicture() const { return m_picture; }
    /// The clipboard holds a date of a box's date field (the date format).
    bool OffersDate() const { return m_date; }
    /// Reads the clipboard's formats again.
    void Renew();

private:
    explicit CClipboardOffer(QObject *parent);

    bool m_chart = false;
    bool m_chartBoxes = false;
    bool m_chartDrawingsOnly = false;
    bool m_setup = false;
    bool m_content = false;
    bool m_person = false;
    bool m_text = false;
    bool m_picture = false;
    bool m_date = false;
};

} // namespace kvx
