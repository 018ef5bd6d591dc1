#pragma once
// What the section writers ask of a field's value: its display text (on one line when asked,
// as bytes in a code page), its link address, whether its definition is a link or a picture
// field, and the picture a box's field shows. Every answer the model cannot give is false or
// empty; exceptions of the model pass through unchanged.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QByteArray>

#include <cstdint>

namespace kvx {
class XChField;
class XChFieldDef;
class XChFieldVal;
class XVariant;
}

namespace kvxpu {
class IPUPicture;
}

namespace ZT4 {

/// A model element's value as GetObjectValueOf reads it; always true.
bool FetchObjectValueOf(kvx::XObj *object, kvx::XVariant &out);

/// The value in its definition's display form (its formats, the host's locale), with every
/// line break run after a character made one space and those at the start dropped when
/// `removeLineBreaks`; false when the value has no definition that formats it.
bool GetValueText(kvx::XChFieldVal *value, kvx::XVariant &out, bool removeLineBreaks);
/// The same as bytes in `codePage`; empty when the value has no text.
QByteArray GetValueTextBytes(kvx::XChFieldVal *value, bool removeLineBreaks, unsigned codePage);

/// The value's link address as bytes in `codePage`; empty when it has none.
QByteArray GetLinkAddressBytes(kvx::XChFieldVal *value, unsigned codePage);
/// Whether the definition's values are links (its link option is set).
bool IsLinkField(kvx::XChFieldDef *definition);
/// Whether the definition's values are pictures.
bool IsPictureField(kvx::XChFieldDef *definition);
/// Whether a field type word carries the computed bit (0x10000).
bool TestTypeBit16(std::int32_t typeWord);

/// The picture a box's field holds: true and the picture in `out` when the field's value is a
/// picture value that holds a picture source; otherwise false and `out` empty.
bool GetPictureOf(kvx::XChField *field, kvx::XPtr<kvxpu::IPUPicture> &out);

} // namespace ZT4
