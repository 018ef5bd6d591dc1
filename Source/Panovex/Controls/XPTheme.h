#pragma once
// CXPTheme: the controls' wrapper of the platform's visual-styles (theme) system, which a
// control asks before it draws: available and active -> Open (widget, class list) -> draw
// through the wrapper, or draw classically when Open fails. There is no visual-styles library
// on this platform, so the wrapper is its fallback: IsAvailable, IsActive and Open answer
// false and every forwarding operation answers its fixed failure (E_FAIL, false, white, 0 or
// none). Callers draw through QStyle, which follows the desktop's look by itself. One object
// holds one theme handle and owns it: the destructor, Attach and Open close the held handle
// first. The static state is shared by the process without locking (user-interface thread).

#include "Platform/Gdi/Geometry.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <cstdint>
#include <vector>

class QBrush;
class QPainter;
class QRegion;
class QWidget;

namespace zt::platform {
struct LogFontW;
}

namespace kvx {

/// An open theme's handle; null is none.
using ThemeHandle = const void *;
/// The theme system's result codes (HRESULT values).
using ThemeResult = std::int32_t;
constexpr ThemeResult kThemeOk = 0;
constexpr ThemeResult kThemeFail = static_cast<ThemeResult>(0x80004005u);
/// White as a 0x00BBGGRR colour, the answer of a missing system colour.
constexpr std::uint32_t kThemeWhite = 0x00FFFFFFu;

/// Which size of a part GetPartSize asks for.
enum class ThemeSize { Min, True, Draw };
/// Where a property's value came from.
enum class ThemePropertyOrigin { State, Part, Class, Global, NotFound };

struct ThemeMargins
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

struct ThemeTextMetrics
{
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int averageCharWidth = 0;
    int maxCharWidth = 0;
};

class CXPTheme
{
public:
    using Rect = zt::platform::Rect;
    using Point = zt::platform::Point;
    using Size = zt::platform::Size;

    CXPTheme() = default;
    explicit CXPTheme(ThemeHandle theme) : m_hTheme(theme) {}
    CXPTheme(QWidget *wnd, const QString &classList) { Open(wnd, classList); }
    ~CXPTheme() { Close(); }
    CXPTheme(const CXPTheme &) = delete;
    CXPTheme &operator=(const CXPTheme &) = delete;

    /// Closes the held handle, then takes `theme`.
    void Attach(ThemeHandle theme);
    /// Gives the handle away without closing it; the object then holds none.
    ThemeHandle Detach();
    explicit operator ThemeHandle() const { return m_hTheme; }
    bool operator!() const { return m_hTheme == nullptr; }

    /// Closes the held handle, then opens the theme of `classList` for `wnd`; whether a handle
    /// was had (never here).
    bool Open(QWidget *wnd, const QString &classList);
    /// Closes the held handle, when there is one; the object then holds none.
    void Close();

    /// Whether the visual-styles library could be loaded (tried once; never here).
    static bool IsAvailable();
    /// Frees a loaded library and forgets the attempt; after a failed load, changes nothing.
    static void Release();
    /// Whether a load of the library has been attempted.
    static bool IsLoadAttempted() { return m_bLoaded; }
    /// How many held handles the objects have closed, for diagnostics.
    static int ClosedHandleCount() { return m_closedHandles; }

    ThemeResult DrawBackground(QPainter *dc, int part, int state, const Rect *rect,
                               const Rect *clip) const;
    ThemeResult DrawTextW(QPainter *dc, int part, int state, QStringView text, int length,
                          std::uint32_t flags, std::uint32_t flags2, const Rect *rect) const;
    ThemeResult GetBackgroundContentRect(QPainter *dc, int part, int state, const Rect *bounds,
                                         Rect *content) const;
    ThemeResult GetBackgroundExtent(QPainter *dc, int part, int state, const Rect *content,
                                    Rect *extent) const;
    ThemeResult GetPartSize(QPainter *dc, int part, int state, Rect *rect, ThemeSize size,
                            Size *result) const;
    ThemeResult GetTextExtent(QPainter *dc, int part, int state, QStringView text, int length,
                              std::uint32_t flags, const Rect *bounds, Rect *extent) const;
    ThemeResult GetTextMetricsW(QPainter *dc, int part, int state,
                                ThemeTextMetrics *metrics) const;
    ThemeResult GetBackgroundRegion(QPainter *dc, int part, int state, const Rect *rect,
                                    QRegion *region) const;
    ThemeResult HitTestBackground(QPainter *dc, int part, int state, std::uint32_t options,
                                  const Rect *rect, const QRegion *region, Point test,
                                  std::uint16_t *hitCode) const;
    ThemeResult DrawEdge(QPainter *dc, int part, int state, const Rect *dest,
                         std::uint32_t edge, std::uint32_t flags, Rect *content) const;
    ThemeResult DrawIcon(QPainter *dc, int part, int state, const Rect *rect, int imageList,
                         int imageIndex) const;
    bool IsPartDefined(int part, int state) const;
    bool IsBackgroundPartiallyTransparent(int part, int state) const;
    ThemeResult GetColor(int part, int state, int property, std::uint32_t *color) const;
    ThemeResult GetMetric(QPainter *dc, int part, int state, int property, int *value) const;
    ThemeResult GetString(int part, int state, int property, QString *buffer,
                          int length) const;
    ThemeResult GetBool(int part, int state, int property, bool *value) const;
    ThemeResult GetInt(int part, int state, int property, int *value) const;
    ThemeResult GetEnumValue(int part, int state, int property, int *value) const;
    ThemeResult GetPosition(int part, int state, int property, Point *point) const;
    ThemeResult GetFont(QPainter *dc, int part, int state, int property,
                        zt::platform::LogFontW *font) const;
    ThemeResult GetRect(int part, int state, int property, Rect *rect) const;
    ThemeResult GetMargins(QPainter *dc, int part, int state, int property, Rect *rect,
                           ThemeMargins *margins) const;
    ThemeResult GetIntList(int part, int state, int property, std::vector<int> *list) const;
    ThemeResult GetPropertyOrigin(int part, int state, int property,
                                  ThemePropertyOrigin *origin) const;
    ThemeResult GetFilename(int part, int state, int property, QString *buffer,
                            int length) const;
    std::uint32_t GetSysColor(int colorId) const;
    /// The system colour's brush; none (null) without the theme system.
    const QBrush *GetSysColorBrush(int colorId) const;
    bool GetSysBool(int boolId) const;
    int GetSysSize(int sizeId) const;
    ThemeResult GetSysFont(int fontId, zt::platform::LogFontW *font) const;
    ThemeResult GetSysString(int stringId, QString *buffer, int length) const;
    ThemeResult GetSysInt(int intId, int *value) const;

    static ThemeResult SetWindowTheme(QWidget *wnd, const QString &subAppName,
                                      const QString &subIdList);
    static bool IsActive();
    static bool IsAppThemed();
    static ThemeHandle GetWindowTheme(QWidget *wnd);
    static ThemeResult EnableDialogTexture(QWidget *wnd, std::uint32_t flags);
    static bool IsDialogTextureEnabled(QWidget *wnd);
    static std::uint32_t GetAppProperties();
    static void SetAppProperties(std::uint32_t flags);
    static ThemeResult GetCurrentName(QString *fileName, int fileLength, QString *colorName,
                                      int colorLength, QString *sizeName, int sizeLength);
    static ThemeResult GetDocumentationProperty(const QString &themeName,
                                                const QString &propertyName, QString *buffer,
                                                int length);
    static ThemeResult DrawParentBackground(QWidget *wnd, QPainter *dc, Rect *rect);
    static ThemeResult EnableTheming(bool enable);

private:
    /// Attempts the load once; whether the library is there.
    static bool Load();

    ThemeHandle m_hTheme = nullptr;

    static inline bool m_bLoaded = false;
    static inline bool m_hThemeDll = false; // the library is loaded (never on this platform)
    static inline int m_closedHandles = 0;
};

} // namespace kvx
