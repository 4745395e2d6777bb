// The card editor's five grids as the card-file reader and writer take them,
// and File > Save's writing of the editor's project.
#pragma once

#include "cardfile/CardGrids.h"

class QString;

// The card editor's grids; asking for a grid loads the editor on first use.
CardGrids& editorGrids();

// Validates the card editor's grids and writes them as the card file
// `fileName`; the outcome as SaveFile(CardGrids&, fileName) gives it.
int SaveFile(const QString& fileName);
