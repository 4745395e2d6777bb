#include "stops.h"

namespace mero {

void tableStop(const char* table, long index, long places)
{
    std::string message = std::string("place ") + std::to_string(index) + " of the table of " + table +
                          " lies outside its " + std::to_string(places) + " places";
    throw InputError(message, " *** THE EXECUTION IS STOPPED: " + message);
}

} // namespace mero
