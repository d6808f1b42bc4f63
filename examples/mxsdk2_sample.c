/*
 * mxsdk2-sample: measures colour once with every probe of the first
 * instrument found and prints the values.
 *
 *   mxsdk2-sample                      the first instrument on USB
 *   mxsdk2-sample rs232c               ... behind a USB serial adapter
 *   mxsdk2-sample bluetooth            ... behind a Bluetooth serial adapter
 *   mxsdk2-sample ethernet [ADDRESS]   the instrument at ADDRESS, or the
 *                                      first one a network search finds
 *
 * Exit status: 0 measured, 1 an SDK error, 2 no instrument found, 64 bad
 * arguments.
 */
#include <stdio.h>
#include <string.h>

#include "sample_walk.h"

int main(int argc, char** argv)
{
    enum sample_link link = SAMPLE_USB;
    const char* address = NULL;
    if (argc >= 2) {
        if (strcmp(argv[1], "usb") == 0 && argc == 2) {
            link = SAMPLE_USB;
        } else if (strcmp(argv[1], "rs232c") == 0 && argc == 2) {
            link = SAMPLE_RS232C;
        } else if (strcmp(argv[1], "bluetooth") == 0 && argc == 2) {
            link = SAMPLE_BLUETOOTH;
        } else if (strcmp(argv[1], "ethernet") == 0 && argc <= 3) {
            link = SAMPLE_ETHERNET;
            address = argc == 3 ? argv[2] : NULL;
        } else {
            fprintf(stderr, "usage: %s [usb | rs232c | bluetooth | ethernet [ADDRESS]]\n", argv[0]);
            return 64;
        }
    }
    return sample_walk(link, address, stdout, stderr);
}
