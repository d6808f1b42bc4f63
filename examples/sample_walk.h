/*
 * The walk of the sample client: connect one instrument, measure colour
 * once with every probe, print the values, disconnect.
 */
#ifndef SAMPLE_WALK_H
#define SAMPLE_WALK_H

#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

enum sample_link { SAMPLE_USB, SAMPLE_RS232C, SAMPLE_ETHERNET, SAMPLE_BLUETOOTH };

/*
 * Runs the walk on the first instrument found on `link` (for Ethernet,
 * the instrument at `address` when it is not null; otherwise a network
 * search). Writes the results to `out` and messages to `err`. Returns the
 * exit status of the sample: 0 measured (also when the instrument reported
 * an error code for a probe, which is printed), 1 an SDK call failed, 2 no
 * instrument found.
 */
int sample_walk(enum sample_link link, const char* address, FILE* out, FILE* err);

#ifdef __cplusplus
}
#endif

#endif
