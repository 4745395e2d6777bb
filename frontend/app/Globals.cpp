#include "app/Globals.h"

MDIfrmMero2000* MainForm = nullptr;
bool DataChanged = false;
bool EditorUnloadAllowed = false;
CardAvailability CardAvailable;
