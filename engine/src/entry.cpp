// Placeholder entry point until the engine foundation lands: reports that the
// input file was not found when it is missing and does nothing else.
#include "mero/merof95.h"

#include <filesystem>
#include <string>

namespace {
std::string lastMessage;

std::string nameOf(const char* p, int32_t n)
{
    return (p && n > 0) ? std::string(p, static_cast<size_t>(n)) : std::string();
}
}

extern "C" int32_t MEROF95(const char* inputName, int32_t inputLen, const char*, int32_t, const char*,
                           int32_t, const char*, int32_t)
{
    lastMessage.clear();
    std::error_code ec;
    if (!std::filesystem::exists(nameOf(inputName, inputLen), ec))
        return MEROF95_NO_INPUT;
    return MEROF95_COMPLETED;
}

extern "C" const char* MEROF95_MESSAGE(void) { return lastMessage.c_str(); }
