/*
 * Defines the shared editor flags; both booleans start cleared.
 */
#include "editor/SharedFlags.h"

bool DataChanged = false;
bool EditorUnloadAllowed = false;
CardAvailability CardAvailable;
