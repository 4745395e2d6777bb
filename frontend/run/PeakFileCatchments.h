// Whether a run of a card file can reach a peak-file catchment (print/output
// option 3 on card C), the only thing that makes the engine create the peak
// file. The run window asks about an existing peak file only then: a question
// about a file the run would not touch would be a nuisance.
#pragma once

#include <QString>
#include <QStringList>

// Follows the cards in the order the engine reads them, by the engine's field
// rules: card A (end cards where it is due are skipped), the storm list up to
// its separator line (B1 cards for rainfall option 1, B2 cards for 2), then per
// catchment card C, card D and, when card D's column 61 asks for it, card D1,
// up to the end card; then the next project, unless the project had interface
// catchments (options 7-9), whose file ends the run. True at the first card C
// whose option is 3. False where the engine would end the run first: the end
// of the file, a rainfall option other than 1 or 2, or a number it cannot read
// in the fields followed. Other stops are not foreseen: the question may come
// for a run that stops before its peak-file catchment.
bool cardLinesAskForPeakFile(const QStringList& lines);

// The same for the card file `path`. False when there is no such file or it
// is not a regular file (the engine then runs nothing; a named pipe is never
// opened, as its reading would wait for a writer); true when the file exists
// but cannot be read, so that the question is asked rather than skipped.
bool cardFileAsksForPeakFile(const QString& path);
