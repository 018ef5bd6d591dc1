#pragma once

// Where the older chart layouts' readers put what they read: a property by command on a model
// object, as a project default, or as a default of the chart that owns the sub-chart being
// filled; the document mode switched for the commands that need it; the host's services,
// whose absence fails the read (137) instead of being counted on.

#include <cstdint>

class QString;

namespace kvx {
class CDataUnknown;
class XBacking;
class XChart;
class XProperty;
class XRichText;
} // namespace kvx

namespace ZTX {

class CReader;

/// One undo command that applies `property` to `target` (no change for a null target).
void LegacyApply(CReader &reader, kvx::CDataUnknown *target, kvx::XProperty *property);
/// One undo command that sets `target`'s text.
void LegacySetText(CReader &reader, kvx::CDataUnknown *target, const QString &text);
/// The property set as the project's default.
void LegacyProjectDefault(CReader &reader, kvx::XProperty *property);
/// The property set as a default of the chart owning the read's sub-chart (no change when
/// there is none).
void LegacyChartDefault(CReader &reader, kvx::XProperty *property, bool withDefaults);

/// The host's rich-text builder and backing; the read fails with 137 when the host has none.
kvx::XRichText &LegacyRichText(const CReader &reader);
kvx::XBacking &LegacyBacking(const CReader &reader);

/// The document mode set to `mode` while the scope lives, then back to the mode the read
/// started with.
class CLegacyModeScope
{
public:
    explicit CLegacyModeScope(CReader &reader, int mode = 2);
    ~CLegacyModeScope();
    CLegacyModeScope(const CLegacyModeScope &) = delete;
    CLegacyModeScope &operator=(const CLegacyModeScope &) = delete;

private:
    CReader &m_reader;
};

} // namespace ZTX
