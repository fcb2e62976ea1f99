/*
 * Keeps one unowned cursor host pointer and forwards shape changes to it, answering arrow when
 * none is installed.
 */
#include "common/cursor.h"

namespace vantrel {

namespace {
CursorHost* installed_host = nullptr;
} // namespace

CursorHost* cursor_host()
{
    return installed_host;
}

void set_cursor_host(CursorHost* host)
{
    installed_host = host;
}

CursorShape set_cursor(CursorShape shape)
{
    return installed_host ? installed_host->set_cursor(shape) : CursorShape::arrow;
}

} // namespace vantrel
