// The flags the program's windows share, declared in this one place. They sit
// with the card editor, the lowest window that reads them; the main window and
// the start page above it set them too.
#pragma once

#include "cardfile/CardGrids.h"

// Set by every edit in the card editor; asked about when the editor closes
// on screen, and cleared when it has closed: the edits go with the project.
extern bool DataChanged;

// The card editor really closes only while this is set (Close, Exit and the
// closing of the main window set it; each activation of the editor clears it).
extern bool EditorUnloadAllowed;

// Which record sets the card editor offers.
extern CardAvailability CardAvailable;
