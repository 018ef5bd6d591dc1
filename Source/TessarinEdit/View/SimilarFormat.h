#pragma once

// CZTSimilarFormat: what "formatted like this box" means to the Select command: the looks a
// box is drawn with, read as the painting reads them (its box and shadow style, conditional
// formats and the design's defaults applied), its line style, the parts of its position
// layout that change how it shows, and its content: the same fields and labels in the same
// order, each with the same text or picture look and shadow. The model box's looks are read
// once; each tested box stops at its first difference.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/ShadowStyle.h"

#include <vector>

namespace kvx {

class CZTBox;

class CZTSimilarFormat
{
public:
    /// The looks of `model` (none: nothing is similar).
    explicit CZTSimilarFormat(CZTBox *model);
    ~CZTSimilarFormat();
    CZTSimilarFormat(const CZTSimilarFormat &) = delete;
    CZTSimilarFormat &operator=(const CZTSimilarFormat &) = delete;

    /// Whether `box` is drawn like the model box; the model box is like itself.
    bool IsSimilar(CZTBox *box) const;

    struct SLooks;

private:
    CZTBox *m_model;
    std::vector<SLooks> m_content;
    CBoxStyle m_box{0};
    CShadowStyle m_shadow{0};
    CLineStyle m_line{0};
    CPosLayout m_layout{0};
};

} // namespace kvx
