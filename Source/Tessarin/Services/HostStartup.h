#pragma once

// CHostStartup: the counted start-up of the services a host hands out (the drawing service
// and rich text) and the hyperlink colours read with the first start-up. Only the first
// Startup starts the services and reads the colours (from the current user's
// "Software\Microsoft\Internet Explorer\Settings", values "Anchor Color" and "Anchor Color
// Visited": "red,green,blue"); only the Shutdown that brings the count back to 0 stops them.
// A failure of the first start-up is kept for the life of the state (bits 0x1 the drawing
// service, 0x2 rich text), so every later Startup answers false as well. The count, the
// failure bits and the colours are guarded by one mutex; Startup and Shutdown may be called
// from any thread.
//
// The host services keep one process-wide state over the library's drawing and rich-text
// services (CZTIFHolderFake); the services a state starts are handed in.

#include <QtCore/QString>

#include <cstdint>
#include <mutex>

namespace kvx {

class CHostStartup
{
public:
    /// What a start-up starts and stops.
    struct Services
    {
        bool (*startDrawing)() = nullptr;
        void (*stopDrawing)() = nullptr;
        bool (*startRichText)(void *module, bool newerRichEdit) = nullptr;
        void (*stopRichText)() = nullptr;
        /// Releases the calling thread's hidden rich-edit control (every Shutdown).
        void (*releaseThreadRichEdit)() = nullptr;
    };
    enum : std::uint32_t { DrawingFailed = 0x1, RichTextFailed = 0x2 };
    /// The colours before any are read (0xBBGGRR): blue and purple.
    static constexpr std::uint32_t DefaultLinkColor = 0xFF0000;
    static constexpr std::uint32_t DefaultVisitedLinkColor = 0x800080;

    explicit CHostStartup(const Services &services);
    CHostStartup(const CHostStartup &) = delete;
    CHostStartup &operator=(const CHostStartup &) = delete;

    /// Counts one start-up; the first starts the services and reads the colours. True when
    /// no failure bit is set.
    bool Startup(void *module, bool newerRichEdit);
    /// Releases the calling thread's rich-edit control, then counts one start-up less; the
    /// one that reaches 0 stops rich text and then the drawing service.
    void Shutdown();

    int Count() const;
    std::uint32_t FailureBits() const;
    bool IsDrawingStarted() const;
    std::uint32_t LinkColor() const;
    std::uint32_t VisitedLinkColor() const;

    /// A colour text "red,green,blue" as 0xBBGGRR (each number cut to its low 8 bits); -1 when
    /// a comma is missing, the first two numbers convert to -1, or nothing follows the second
    /// comma.
    static std::int64_t ParseColorText(const QString &text);

private:
    void ReadLinkColors();

    Services m_services;
    mutable std::mutex m_mutex;
    int m_count = 0;
    std::uint32_t m_failures = 0;
    bool m_drawingStarted = false;
    std::uint32_t m_linkColor = DefaultLinkColor;
    std::uint32_t m_visitedLinkColor = DefaultVisitedLinkColor;
};

} // namespace kvx
