/*
 * measure-once: connects the first instrument found on USB, measures once
 * and prints x, y and Lv of its first probe. Exit status: 0 measured, 2 no
 * instrument found, 1 any other SDK error (its code, MXSDK2ResultCodes.h,
 * on stderr).
 */
#include <MXSDK2.h>

#include <stdio.h>

int main(void)
{
    MXSDK2Mx3 root;
    MXSDK2Mx* mx = NULL;
    MXSDK2OutputProbes* outputs = NULL;
    MXSDK2Probe* probe = NULL;
    double x = 0, y = 0, lv = 0;

    MXSDK2Mx3_Constructor(&root);
    int rc = MXSDK2Mx3_AutoConnect(&root);
    const int connected = rc == kMxOk;
    if (rc == kMxOk)
        rc = MXSDK2Mx3_get_SingleMx(&root, &mx);
    if (rc == kMxOk)
        rc = MXSDK2Mx_get_OutputProbes(mx, &outputs);
    if (rc == kMxOk)
        rc = MXSDK2OutputProbes_AddAll(outputs);
    if (rc == kMxOk)
        rc = MXSDK2Mx_Measure(mx);
    if (rc == kMxOk)
        rc = MXSDK2Mx_get_SingleProbe(mx, &probe);
    if (rc == kMxOk)
        rc = MXSDK2Probe_get_sx(probe, &x);
    if (rc == kMxOk)
        rc = MXSDK2Probe_get_sy(probe, &y);
    if (rc == kMxOk)
        rc = MXSDK2Probe_get_Lv(probe, &lv);

    if (rc == kMxOk)
        printf("x %.4f y %.4f Lv %.4f\n", x, y, lv);
    else if (rc == kMxErrNothingFound || rc == kMxPortUnavailable)
        fprintf(stderr, "measure-once: no instrument found on USB (code %d)\n", rc);
    else
        fprintf(stderr, "measure-once: failed with code %d\n", rc);
    if (connected)
        MXSDK2Mx3_AutoDisconnect(&root);
    MXSDK2Mx3_Destructor(&root);
    return rc == kMxOk ? 0 : (rc == kMxErrNothingFound || rc == kMxPortUnavailable) ? 2 : 1;
}
