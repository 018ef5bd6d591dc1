#pragma once

// CDownloadedPictures: tells the chart which of its pictures have just arrived from the web,
// so that the boxes and drawings showing them are drawn and measured again. Run on the thread
// that owns the project, once the finished downloads have been applied.

#include <set>

namespace zt {
class IZtImage;
}

namespace kvx {

class CDataUnknown;
class CProject;

class CDownloadedPictures
{
public:
    /// `arrived`: the images whose download state was just applied (kept as a copy).
    CDownloadedPictures(CProject &project, const std::set<zt::IZtImage *> &arrived);

    /// Marks every box whose picture field shows one of the pictures changed (its size
    /// follows the picture or only its look), the field's value with it, and refreshes every
    /// drawing that shows one. Runs as temporary work: nothing is recorded for undo.
    void Announce();

    int BoxesTold() const { return m_boxes; }
    int DrawingsTold() const { return m_drawings; }

private:
    void fieldFormat(CDataUnknown &box, CDataUnknown &format);
    void drawing(CDataUnknown &drawing);
    bool arrived(CDataUnknown *picture) const;

    CProject &m_project;
    std::set<zt::IZtImage *> m_arrived;
    int m_boxes = 0;
    int m_drawings = 0;
};

} // namespace kvx
