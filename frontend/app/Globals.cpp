#include "app/Globals.h"

MainWindow* MainForm = nullptr;
bool DataChanged = false;
bool EditorUnloadAllowed = false;
CardAvailability CardAvailable;
