#pragma once

// The shared format classes as the engine knows them: every class is listed once, in
// FormatClasses.cpp, with its creator, the test of whether a property can give it a value,
// and the hash of such a property; and the interning of a property's value into an object.

#include "Corvalin/Model/ClassIds.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CDataCached;
class CDataHolder;
class XProperty;

/// Finds the format object of class `classId` whose value equals `property`, or makes and
/// attaches one. A property that cannot give the class a value (another style class, a
/// covered member missing) makes nothing: the project is told error -4 and the answer is null.
/// Null as well for a class the engine does not know or the project does not cache.
XPtr<CDataCached> InternFormat(CDataHolder &project, XProperty &property, int classId);
/// The same answering the object's id, -1 for none.
int InternFormatId(CDataHolder &project, XProperty &property, int classId);

} // namespace kvx
