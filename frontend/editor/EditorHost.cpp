/*
 * Keeps the host lookup; editorHost gives nullptr until one is set.
 */
#include "editor/EditorHost.h"

namespace {
EditorHost* (*hostLookup)() = nullptr;
}

EditorHost* editorHost()
{
    return hostLookup ? hostLookup() : nullptr;
}

void setEditorHostLookup(EditorHost* (*lookup)())
{
    hostLookup = lookup;
}
