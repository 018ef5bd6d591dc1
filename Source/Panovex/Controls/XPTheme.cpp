#include "Panovex/Controls/XPTheme.h"

namespace kvx {

// Every forwarding operation first makes the one load attempt (as a first use would) and
// then, with no visual-styles library on this platform, answers its fixed failure.

bool CXPTheme::Load()
{
    // The platform has no visual-styles library to load: the attempt fails and is not
    // retried.
    m_bLoaded = true;
    return m_hThemeDll;
}

void CXPTheme::Attach(ThemeHandle theme)
{
    Close();
    m_hTheme = theme;
}

ThemeHandle CXPTheme::Detach()
{
    const ThemeHandle theme = m_hTheme;
    m_hTheme = nullptr;
    return theme;
}

bool CXPTheme::Open(QWidget *, const QString &)
{
    Close();
    Load();
    m_hTheme = nullptr; // the theme system opens nothing
    return m_hTheme != nullptr;
}

void CXPTheme::Close()
{
    if (m_hTheme == nullptr)
        return;
    Load();
    // Closing answers a failure without the theme system (ignored); the handle is given up.
    ++m_closedHandles;
    m_hTheme = nullptr;
}

bool CXPTheme::IsAvailable()
{
    if (!m_bLoaded)
        Load();
    return m_hThemeDll;
}

void CXPTheme::Release()
{
    if (!m_hThemeDll)
        return;
    m_hThemeDll = false;
    m_bLoaded = false;
}

ThemeResult CXPTheme::DrawBackground(QPainter *, int, int, const Rect *, const Rect *) const
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::DrawTextW(QPainter *, int, int, QStringView, int, std::uint32_t,
                                std::uint32_t, const Rect *) const
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::GetBackgroundContentRect(QPainter *, int, int, const Rect *,
                                               Rect *) const
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::GetBackgroundExtent(QPainter *, int, int, const Rect *, Rect *) const
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::GetPartSize(QPainter *, int, int, Rect *, ThemeSize, Size *) const
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::GetTextExtent(QPainter *, int, int, QStringView, int, std::uint32_t,
                                    const Rect *, Rect *) const
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::GetTextMetricsW(QPainter *, int, int, ThemeTextMetrics *) const
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::GetBackgroundRegion(QPainter *, int, int, const Rect *, QRegion *) const
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::HitTestBackground(QPainter *, int, int, std::uint32_t, const Rect *,
                                        const QRegion *, Point, std::uint16_t *) const
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::DrawEdge(QPainter *, int, int, const Rect *, std::uint32_t,
                               std::uint32_t, Rect *) const
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::DrawIcon(QPainter *, int, int, const Rect *, int, int) const
{
    Load();
    return kThemeFail;
}

bool CXPTheme::IsPartDefined(int, int) const
{
    Load();
    return false;
}

bool CXPTheme::IsBackgroundPartiallyTransparent(int, int) const
{
    Load();
    return false;
}

ThemeResult CXPTheme::GetColor(int, int, int, std::uint32_t *) const
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::GetMetric(QPainter *, int, int, int, int *) const
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::GetString(int, int, int, QString *, int) const
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::GetBool(int, int, int, bool *) const
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::GetInt(int, int, int, int *) const
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::GetEnumValue(int, int, int, int *) const
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::GetPosition(int, int, int, Point *) const
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::GetFont(QPainter *, int, int, int, zt::platform::LogFontW *) const
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::GetRect(int, int, int, Rect *) const
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::GetMargins(QPainter *, int, int, int, Rect *, ThemeMargins *) const
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::GetIntList(int, int, int, std::vector<int> *) const
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::GetPropertyOrigin(int, int, int, ThemePropertyOrigin *) const
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::GetFilename(int, int, int, QString *, int) const
{
    Load();
    return kThemeFail;
}

std::uint32_t CXPTheme::GetSysColor(int) const
{
    Load();
    return kThemeWhite;
}

const QBrush *CXPTheme::GetSysColorBrush(int) const
{
    Load();
    return nullptr;
}

bool CXPTheme::GetSysBool(int) const
{
    Load();
    return false;
}

int CXPTheme::GetSysSize(int) const
{
    Load();
    return 0;
}

ThemeResult CXPTheme::GetSysFont(int, zt::platform::LogFontW *) const
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::GetSysString(int, QString *, int) const
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::GetSysInt(int, int *) const
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::SetWindowTheme(QWidget *, const QString &, const QString &)
{
    Load();
    return kThemeFail;
}

bool CXPTheme::IsActive()
{
    Load();
    return false;
}

bool CXPTheme::IsAppThemed()
{
    Load();
    return false;
}

ThemeHandle CXPTheme::GetWindowTheme(QWidget *)
{
    Load();
    return nullptr;
}

ThemeResult CXPTheme::EnableDialogTexture(QWidget *, std::uint32_t)
{
    Load();
    return kThemeFail;
}

bool CXPTheme::IsDialogTextureEnabled(QWidget *)
{
    Load();
    return false;
}

std::uint32_t CXPTheme::GetAppProperties()
{
    Load();
    return 0;
}

void CXPTheme::SetAppProperties(std::uint32_t)
{
    Load();
}

ThemeResult CXPTheme::GetCurrentName(QString *, int, QString *, int, QString *, int)
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::GetDocumentationProperty(const QString &, const QString &, QString *,
                                               int)
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::DrawParentBackground(QWidget *, QPainter *, Rect *)
{
    Load();
    return kThemeFail;
}

ThemeResult CXPTheme::EnableTheming(bool)
{
    Load();
    return kThemeFail;
}

} // namespace kvx
