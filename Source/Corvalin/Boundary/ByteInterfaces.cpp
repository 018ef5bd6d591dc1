// The base answers of the byte source and sink interfaces.

#include "Corvalin/Boundary/XReadBytes.h"
#include "Corvalin/Boundary/XSaveBytes.h"

#include "Platform/CompoundFile/CompoundFile.h"

bool XReadBytes::GetStorage(zt::platform::Storage *storage)
{
    if (storage)
        *storage = zt::platform::Storage();
    return false;
}

bool XSaveBytes::CreateStorage(zt::platform::Storage *storage)
{
    if (storage)
        *storage = zt::platform::Storage();
    return false;
}
