// The main window pointer the program's windows share; the flags shared with
// the card editor are declared in editor/SharedFlags.h.
#pragma once

#include "editor/SharedFlags.h"

class MainWindow;

// The main window; set by Main, cleared when the main window closes.
extern MainWindow* MainForm;
