/* The runoff engine's C entry points: the only symbols the MERO library exports. */
#ifndef MERO_MEROF95_H
#define MERO_MEROF95_H

#include <stdint.h>

#if defined(MERO_BUILDING_LIBRARY)
#define MERO_API __attribute__((visibility("default")))
#else
#define MERO_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Outcome of one call of MEROF95. */
enum {
    MEROF95_COMPLETED = 0,     /* the run reached its end */
    MEROF95_NO_INPUT = 1,      /* the input card file does not exist; nothing was run */
    MEROF95_INPUT_ERROR = 2,   /* stopped by an input error; its line ends the report */
    MEROF95_FILE_ERROR = 3     /* stopped by a file error (open, unreadable number, end of file, ...) */
};

/* Runs one whole computation. Each file name is given as the address of its
   UTF-8 bytes and their count (no terminator; a negative count is taken as 0):
   the input card file, the report, the interface hydrograph file and the peak
   file. Returns one of the outcomes above. Not re-entrant: one call at a time. */
MERO_API int32_t MEROF95(const char* inputName, int32_t inputLen,
                         const char* reportName, int32_t reportLen,
                         const char* interfaceName, int32_t interfaceLen,
                         const char* peakName, int32_t peakLen);

/* The message of the last call's stop, or the empty text when it had none.
   The message of an input stop (MEROF95_INPUT_ERROR) ends with where the card
   file was: " (card file line 12)", or " (card file line 12, catchment C-101)"
   when a catchment was being run, named by its identification on card C.
   Valid until the next call of MEROF95. */
MERO_API const char* MEROF95_MESSAGE(void);

#ifdef __cplusplus
}
#endif

#endif
