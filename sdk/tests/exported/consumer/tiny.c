/* A program built against an installed SDK, as a client builds it: through
 * pkg-config or the CMake package. Compiled as C and as C++. Prints the
 * framework's version read from the installed tree and one colour
 * computation through the C interface. */
#include <MXSDK2.h>

#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    int v[4] = {0, 0, 0, 0};
    int rc = MXSDK2_GetVersion(&v[0], &v[1], &v[2], &v[3]);
    if (rc != 0) {
        fprintf(stderr, "MXSDK2_GetVersion: %d\n", rc);
        return 1;
    }
    printf("version %d.%d.%d.%d\n", v[0], v[1], v[2], v[3]);
    if (MXSDK2_IsCompatibleDLL(v[0], v[1], 0, 0) != 0)
        return 2;

    /* Illuminant D65 (Y = 100): x = 0.3127, y = 0.3290. */
    double out[17];
    rc = MXSDK2CalculateFunctions_CalculateColor(95.047, 100.0, 108.883, &out[0], &out[1], &out[2], &out[3], &out[4],
                                                 &out[5], &out[6], &out[7], &out[8], &out[9], &out[10], &out[11],
                                                 &out[12], &out[13], &out[14], &out[15], &out[16]);
    if (rc != 0)
        return 3;
    printf("x %.4f y %.4f\n", out[3], out[4]);

    /* The root lives in the client's own storage. */
    MXSDK2Mx3* root = (MXSDK2Mx3*)malloc(sizeof(MXSDK2Mx3));
    if (root == NULL)
        return 4;
    MXSDK2Mx3_Constructor(root);
    MXSDK2Mxs* set = NULL;
    rc = MXSDK2Mx3_get_Mxs(root, &set);
    MXSDK2Mx3_Destructor(root);
    printf("set before connecting: %d\n", rc);
    if (rc != 401 || set != NULL || MXSDK2Mx3_get_Mxs(root, &set) != 410)
        return 5;
    free(root);

    return 0;
}
