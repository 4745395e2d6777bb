/*
 * Defines the shared main window pointer, null until it is set.
 */
#include "app/Globals.h"

MainWindow* MainForm = nullptr;
