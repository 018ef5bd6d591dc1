#pragma once
// CSimpleTextPrinter: what a window that prints its list or grid as plain pages of text keeps
// of the page: the margins in points (30, 30, 20, 20 at first, never negative), the
// application's printer's resolution, printable page and unprintable border in printer
// pixels, the screen's resolution, the orientation and a page-setup block of its own that the
// derived window hands to its print dialog. The derived window prints (DoPrint). The border
// is turned into screen pixels by the printer's resolution; a printer that tells none leaves
// the offsets to the point margins alone.

#include "Platform/Gdi/Geometry.h"

#include <QtCore/QString>

#include <memory>

class QPrinter;

namespace kvx {

struct CPrinterProfile;

/// The page-setup block a printing window hands to its print dialog: the orientation and the
/// paper it asks for.
struct SSimplePageSetup
{
    bool landscape = false;
    short paperId = 0;
};

class CSimpleTextPrinter
{
public:
    /// "Default printer is absent".
    static constexpr unsigned kNoPrinterMessageId = 12627;

    CSimpleTextPrinter();
    virtual ~CSimpleTextPrinter();
    /// Copies take the geometry; each keeps a page-setup block of its own.
    CSimpleTextPrinter(const CSimpleTextPrinter &other);
    CSimpleTextPrinter &operator=(const CSimpleTextPrinter &other);

    virtual bool DoPrint(const QString &documentName) = 0;
    /// Reads the printer's border (GetPrinterMargins) and answers true when the application
    /// has a printer; otherwise says "Default printer is absent" and answers false.
    virtual bool DoPrintPreview();
    virtual bool DoPrintSetup();

    static bool IsPrinter();
    void SetPrnMargins(int left, int top, int right, int bottom);
    int GetTopOffset() const;
    int GetBottomOffset() const;
    int GetLeftOffset() const;
    int GetRightOffset() const;

    /// Points as screen pixels, rounded as a multiplication then division to the nearest.
    static int LogToScreen(int points);
    /// Each of the four coordinates through `mulDiv`.
    static void MulDivRect(zt::platform::Rect &out, const zt::platform::Rect &in, int numerator,
                           int denominator);
    /// Whether two page setups ask for the same orientation (the paper is not compared).
    static bool CompareDM(SSimplePageSetup first, SSimplePageSetup second);
    /// The printer's unprintable border in printer pixels (left, top, right, bottom, as widths);
    /// `margins` unchanged without a printer that tells its page.
    void GetPrinterMargins(zt::platform::Rect &margins) const;
    /// Gives `printer` the application's printer's page in this object's orientation (the
    /// application's printer takes the orientation too); false without one.
    bool GetPrinterDC(QPrinter &printer) const;
    void CreateDevModeObject();
    void DeleteDevModeObject();
    SSimplePageSetup *DevMode() const { return m_devMode.get(); }
    void SetPrintPageOrientaion(bool landscape);

    double GetScreenPrintZoom() const { return m_zoom; }
    int GetPrnPageWidth() const { return m_pageWidth; }
    int GetPrnPageHeight() const { return m_pageHeight; }
    int GetDesctopResX() const { return m_screenResolution; }
    int GetPrnResX() const { return m_printerResolution; }
    bool IsLandscape() const { return m_landscape; }

protected:
    /// The border in printer pixels, as widths (left, top, right, bottom).
    zt::platform::Rect m_printerMargins;

private:
    static void showNoPrinter();
    int offset(int points, int printerPixels) const;
    /// Reads the application's printer's page; false without one that tells it.
    static bool readProfile(CPrinterProfile &profile);

    std::unique_ptr<SSimplePageSetup> m_devMode;
    int m_topMargin = 30;
    int m_bottomMargin = 30;
    int m_leftMargin = 20;
    int m_rightMargin = 20;
    double m_zoom = 1.0;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    int m_screenResolution = 96;
    int m_printerResolution = 0;
    bool m_landscape = false;
};

} // namespace kvx
