/* A client's walk through the C interface of libMXSDK2, written in C as a
 * client writes it: connect the instrument on a USB port, choose every
 * probe as an output probe, measure, read probe 1's luminance, disconnect,
 * end the root. */
#ifndef ALLOC_CLIENT_WALK_H
#define ALLOC_CLIENT_WALK_H

#ifdef __cplusplus
extern "C" {
#endif

struct client_walk {
    const char* failed_step; /* the step that gave a code other than 0; null when none did */
    int code;                /* what it gave */
    int disconnect;          /* what the disconnect gave, once connected */
    double Lv;
};

void client_walk_run(long long port, struct client_walk* result);

#ifdef __cplusplus
}
#endif

#endif
