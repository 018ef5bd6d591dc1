#pragma once

// Forward declarations of the engine's model types and the smart-pointer aliases that most
// engine headers need. Include this where a pointer or reference serves; include the type's
// own header where its members are used.

namespace kvxl6 {
class ILSItem;
class ILSField;
class ILSBoxLayout;
} // namespace kvxl6

namespace kvx {

class XObj;
class CObj;
template <class T> class XPtr;

class XIterator;
template <class K> class XMapIterator;
template <class T> class XIter;
class CStdListIterator;
class CAutoStdListIterator;
class CFakeIterator;

class XVariant;

class CDataUnknown;
class XChFieldDef;
class XProperty;
class XProject;

using XObjPtr = XPtr<XObj>;
using XIteratorPtr = XPtr<XIterator>;

} // namespace kvx
