/*
 * Builds the text of a stop's report line and throws it as an InputError.
 */
#include "stops.h"

namespace mero {

void stopWithLine(const std::string& line)
{
    size_t first = line.find_first_not_of(' ');
    size_t last = line.find_last_not_of(' ');
    // A line of only blanks gives an empty message; otherwise the message keeps the characters
    // from first to last inclusive, hence the length last - first + 1.
    throw InputError(first == std::string::npos ? std::string() : line.substr(first, last - first + 1), line);
}

void tableStop(const char* table, long index, long places)
{
    stopWithLine(std::string(" *** THE EXECUTION IS STOPPED BECAUSE PLACE ") + std::to_string(index) +
                 " LIES OUTSIDE THE " + std::to_string(places) + " PLACES OF THE TABLE " + table);
}

} // namespace mero
