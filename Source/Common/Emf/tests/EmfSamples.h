#pragma once
// The metafiles the Emf tests write: each sample draws through EmfWriter what a chart's
// output uses (pens and brushes of every kind we write, paths, clips, text, pictures, link
// comments, large coordinates, more objects than the table holds). The peer-reader test
// opens every one with another program; the round-trip and player tests read them back.

#include <QtCore/QByteArray>

#include <vector>

namespace zt::emf {
class EmfWriter;
}

namespace kvx::test::EmfSamples {

struct CEmfSample
{
    const char *name;
    void (*draw)(zt::emf::EmfWriter &writer);
};

const std::vector<CEmfSample> &Samples();

/// The finished file of a sample.
QByteArray Write(const CEmfSample &sample);

} // namespace kvx::test::EmfSamples
