#pragma once
// CNewPictureController: the picture tool (22). Picking it asks at once for a picture (the
// picture dialog) and places it as a floating picture in one step "Insert picture": its own
// size (2 by 2 chart units when it tells none), centred in the visible part of the chart and
// never at negative coordinates. A picture from the Internet is waited for on a local event
// loop, so the window keeps painting, but for a limited time: a picture that does not arrive
// within it, one that fails to download and a file that cannot be read insert nothing and
// the user is told why. In every case the select tool returns.

#include "ZentrelClient/Controllers/NewShapeController.h"

namespace kvx {

class CNewPictureController final : public CNewShapeController
{
public:
    /// How long a picture's download is waited for by default, milliseconds.
    static constexpr int kDefaultDownloadLimitMs = 30000;
    /// The side of a picture without a size, chart units.
    static constexpr double kDefaultSide = 2.0;

    CONTROLLER_TYPE_ENUM GetType() const override { return CT_NEW_PICTURE; }
    int GetDrawingType() const override { return 6; }
    QString GetSheetTitle() const override;
    /// An accepted picture look keeps only the members a new picture takes.
    bool PreAnalyze(XProperty *property) override;
    void OnActivate() override;
    /// Asks for the picture and places it; `rect` is not used.
    bool Create(const zt::platform::Rect &rect) override;

    /// The limit of the download wait of every picture tool (at least 1 ms).
    static void SetDownloadLimit(int milliseconds);
    static int DownloadLimit();

private:
    /// Tells the user why nothing was inserted.
    void Tell(std::uint32_t textId, const QString &source) const;
};

} // namespace kvx
