// File > Open: choosing a card file and reading it into the card editor.
#pragma once

// The Open dialog and its "Directory" setting, reading the chosen file into
// the card editor's grids and showing the editor maximised; the menus and the
// editor follow the reading's outcome.
void OpenCardFile();
