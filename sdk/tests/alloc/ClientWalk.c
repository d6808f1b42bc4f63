/*
 * Drives the C interface as one chain of calls in which each handle comes from the call before,
 * and keeps the name and code of the first call that fails. A failure skips the remaining steps,
 * but the destructor still runs.
 */
#include "ClientWalk.h"

#include <MXSDK2.h>

/* Records the first step that did not give 0; true when this one did. */
static int step(struct client_walk* w, const char* name, int rc)
{
    /* Only the pointer to the name is kept, so it must outlive the result, as string literals do. */
    if (rc != 0 && w->failed_step == 0) {
        w->failed_step = name;
        w->code = rc;
    }
    return rc == 0;
}

void client_walk_run(long long port, struct client_walk* w)
{
    MXSDK2Mx3 root;
    MXSDK2Mxs* set = 0;
    MXSDK2Mx* mx = 0;
    MXSDK2OutputProbes* outputs = 0;
    MXSDK2Probe* probe = 0;
    int connected;
    w->failed_step = 0;
    w->code = 0;
    w->disconnect = 0;
    w->Lv = 0.0;

    MXSDK2Mx3_Constructor(&root);
    connected = step(w, "connect", MXSDK2Mx3_SetConfiguration(&root, 1, "0", port, 38400, MXSDK2_INTERFACE_USB));
    if (connected && step(w, "get_Mxs", MXSDK2Mx3_get_Mxs(&root, &set)) &&
        step(w, "get_ItemOfNumber", MXSDK2Mxs_get_ItemOfNumber(set, 1, &mx)) &&
        step(w, "get_OutputProbes", MXSDK2Mx_get_OutputProbes(mx, &outputs)) &&
        step(w, "AddAll", MXSDK2OutputProbes_AddAll(outputs)) && step(w, "Measure", MXSDK2Mx_Measure(mx)) &&
        step(w, "get_Item_ByNumber", MXSDK2OutputProbes_get_Item_ByNumber(outputs, 1, &probe)))
        step(w, "get_Lv", MXSDK2Probe_get_Lv(probe, &w->Lv));
    /* Depends on connecting alone, so a failed Measure is still followed by a disconnect. */
    if (connected)
        w->disconnect = MXSDK2Mx3_Disconnect(&root, 1);
    MXSDK2Mx3_Destructor(&root);
}
