/*
 * The sample client's walk through the C interface of libMXSDK2, written
 * as an application would use it: check the library, create the root,
 * search, connect, choose the output probes, measure, read the values and
 * their status codes, print, disconnect.
 */
#include "sample_walk.h"

#include <MXSDK2.h>

#include <math.h>
#include <string.h>
#include <wchar.h>

/* The version of the SDK this client was written for. */
#define SAMPLE_SDK_MAJOR 2
#define SAMPLE_SDK_MINOR 0

/* Indexed by enum sample_link in the messages below, so the order must stay that of the enum's
   values. */
static const char* const link_names[] = {"USB", "RS-232C", "Ethernet", "Bluetooth"};

/* An SDK text on one line: its lines ("--Null pointer.\n--Check
 * program.") joined by blanks, without their leading dashes. */
static void print_text(FILE* to, const wchar_t* text)
{
    /* `line_start` is set until the first character of a line is printed; `blank` notes that a
       line break is still to be written as a space. The example above comes out as "Null pointer.
       Check program." */
    int line_start = 1, blank = 0;
    for (; *text != L'\0'; ++text) {
        if (*text == L'\n' || *text == L'\r') {
            line_start = 1;
            blank = 1;
            continue;
        }
        /* `line_start` stays set here, so both dashes of "--" go, while a dash later in the line
           is kept. */
        if (line_start && *text == L'-')
            continue;
        /* Written only once another character follows: a break at the end leaves no trailing
           space, and CR LF or several breaks in a row give one space. */
        if (blank)
            fputc(' ', to);
        line_start = blank = 0;
        /* The output is a byte stream, so a character outside ASCII becomes a question mark. */
        fputc(*text < 128 ? (char)*text : '?', to);
    }
}

static void report_error(FILE* err, const char* what, int code)
{
    wchar_t text[256];
    /* Counted in wide characters, not bytes: 256 here, whatever the size of wchar_t. */
    size_t length = sizeof text / sizeof text[0];
    fprintf(err, "mxsdk2-sample: %s failed: ", what);
    if (MXSDK2_GetLocalizedErrorMsgFromErrorCode(0, code, text, &length) == 0)
        print_text(err, text);
    else
        fputs("unknown error", err);
    fprintf(err, " (code %d)\n", code);
}

/* A value, or "----" when the measurement did not give it. */
static void print_value(FILE* out, const char* name, double value, int decimals, const char* unit)
{
    /* The dashes fill the same 12 columns as a number, so the units stay in line. */
    if (isinf(value) || isnan(value))
        fprintf(out, "  %-4s %12s", name, "----");
    else
        fprintf(out, "  %-4s %12.*f", name, decimals, value);
    /* The separating space depends on the unit, so a value without one leaves no space at the end
       of the line. */
    fprintf(out, "%s%s\n", *unit != '\0' ? " " : "", unit);
}

/* The first instrument on its own port that a search of `link` finds.
 * 0 found, 2 none, 1 the search failed. */
static int find_instrument(enum sample_link link, tagMXSDK2DeviceData* found, FILE* err)
{
    tagMXSDK2DeviceData* list = NULL;
    unsigned long count = 0, i;
    int rc;
    switch (link) {
        case SAMPLE_USB:
            rc = MXSDK2Discovery_SearchAllUSBDevices(&list, &count);
            break;
        case SAMPLE_RS232C:
            rc = MXSDK2Discovery_SearchAllRSDevices(&list, &count);
            break;
        case SAMPLE_ETHERNET:
            rc = MXSDK2Discovery_SearchAllIPDevices(&list, &count);
            break;
        default:
            rc = MXSDK2Discovery_SearchAllBTDevices(&list, &count);
            break;
    }
    if (rc != 0) {
        report_error(err, "the instrument search", rc);
        return 1;
    }
    /* From here rc is this function's own result: 2 until an entry with probe number 0 turns up,
       then 0. An empty list skips the loop and stays at 2. */
    rc = 2;
    for (i = 0; i < count; ++i) {
        /* Probes attached to a body are listed after it; connect the body. */
        if (list[i].probeNo == 0) {
            *found = list[i];
            rc = 0;
            break;
        }
    }
    /* Reached with or without a match, so the list is given back to the SDK in both cases. The
       caller works with the copy in *found. */
    if (list != NULL)
        MXSDK2Discovery_DestroyListOfDevices(&list);
    if (rc == 2)
        fprintf(err, "mxsdk2-sample: no instrument found on %s\n", link_names[link]);
    return rc;
}

/* Returns 0 connected, 1 an SDK error, 2 no instrument, having printed the reason for a failure.
   sample_walk passes the value on as its own status. */
static int connect_instrument(MXSDK2Mx3* root, enum sample_link link, const char* address, FILE* err)
{
    tagMXSDK2DeviceData device;
    int rc;
    memset(&device, 0, sizeof device);
    /* A given address is used as it stands, without a search; without one, Ethernet goes through
       find_instrument like the other links. */
    if (link == SAMPLE_ETHERNET && address != NULL) {
        rc = MXSDK2Mx3_SetEthernetSetting(root, 1, address);
        if (rc == 0)
            rc = MXSDK2Mx3_SetConfiguration(root, 1, "0", 1, 0, MXSDK2_INTERFACE_ETHERNET);
    } else {
        rc = find_instrument(link, &device, err);
        /* find_instrument has already written its message, so its status is passed on without a
           second one. */
        if (rc != 0)
            return rc;
        /* Ethernet and Bluetooth need the address from the search set on the root for instrument 1
           before SetConfiguration opens that number. The serial links pass the found device ID and
           interface type directly. */
        switch (link) {
            case SAMPLE_ETHERNET:
                rc = MXSDK2Mx3_SetEthernetSetting(root, 1, device.portName);
                if (rc == 0)
                    rc = MXSDK2Mx3_SetConfiguration(root, 1, "0", 1, 0, MXSDK2_INTERFACE_ETHERNET);
                break;
            case SAMPLE_BLUETOOTH:
                rc = MXSDK2Mx3_SetBluetoothSetting(root, 1, device.btAddress);
                if (rc == 0)
                    rc = MXSDK2Mx3_SetConfiguration(root, 1, "0", 1, 0, MXSDK2_INTERFACE_BLUETOOTH);
                break;
            default:
                rc = MXSDK2Mx3_SetConfiguration(root, 1, "0", device.deviceID, 38400, device.interfaceType);
                break;
        }
    }
    /* Tested before the general error, so that an unavailable port gives status 2 and not 1, also
       for an address the user gave. */
    if (rc == kMxPortUnavailable) {
        fprintf(err, "mxsdk2-sample: no instrument found on %s\n", link_names[link]);
        return 2;
    }
    if (rc != 0) {
        report_error(err, "connecting the instrument", rc);
        return 1;
    }
    return 0;
}

static void print_identity(MXSDK2Mx* mx, FILE* out)
{
    /* The results of these getters are not checked: the identity is for information and does not
       stop the measurement. A text that a failed call leaves untouched prints as empty. */
    char model[64] = "", version[64] = "", serial[64] = "", port[256] = "";
    unsigned long length;
    /* Set again before each call, because the call gets its address and may change it, and the
       buffers differ in size. */
    length = sizeof model;
    MXSDK2Mx_get_MXType(mx, model, &length);
    length = sizeof version;
    MXSDK2Mx_get_MXVersion(mx, version, &length);
    length = sizeof serial;
    MXSDK2Mx_get_SerialNO(mx, serial, &length);
    length = sizeof port;
    MXSDK2Mx_get_PortID(mx, port, &length);
    fprintf(out, "instrument 1: %s, serial %s, firmware %s, on %s\n", model, serial, version, port);
}

/* Reads and prints the values of one output probe. */
static int print_probe(MXSDK2Probe* probe, int unit, FILE* out, FILE* err)
{
    char id[32] = "";
    unsigned long length = sizeof id;
    int number = 0, code = -1, rc;
    double X, Y, Z, Lv, x, y, u, v, T, duv;
    MXSDK2Probe_get_ID(probe, id, &length);
    MXSDK2Probe_get_Number(probe, &number);
    /* From here each read runs only if the one before it succeeded, so rc keeps the first failure.
       The doubles have no initial value and are used only after the check below, so a failed read
       prints no part of the probe. */
    rc = MXSDK2Probe_get_RD(probe, &code);
    if (rc == 0)
        rc = MXSDK2Probe_get_X(probe, &X);
    if (rc == 0)
        rc = MXSDK2Probe_get_Y(probe, &Y);
    if (rc == 0)
        rc = MXSDK2Probe_get_Z(probe, &Z);
    if (rc == 0)
        rc = MXSDK2Probe_get_Lv(probe, &Lv);
    if (rc == 0)
        rc = MXSDK2Probe_get_sx(probe, &x);
    if (rc == 0)
        rc = MXSDK2Probe_get_sy(probe, &y);
    if (rc == 0)
        rc = MXSDK2Probe_get_ud(probe, &u);
    if (rc == 0)
        rc = MXSDK2Probe_get_vd(probe, &v);
    if (rc == 0)
        rc = MXSDK2Probe_get_T(probe, &T);
    if (rc == 0)
        rc = MXSDK2Probe_get_duv(probe, &duv);
    if (rc != 0) {
        report_error(err, "reading the probe's values", rc);
        return 1;
    }
    fprintf(out, "probe %s (number %d):\n", id, number);
    print_value(out, "X", X, 4, "");
    print_value(out, "Y", Y, 4, "");
    print_value(out, "Z", Z, 4, "");
    /* Unit 0 is labelled fL, any other value cd/m2; the number itself is printed as the SDK gave
       it. */
    print_value(out, "Lv", Lv, 4, unit == 0 ? "fL" : "cd/m2");
    print_value(out, "x", x, 4, "");
    print_value(out, "y", y, 4, "");
    print_value(out, "u'", u, 4, "");
    print_value(out, "v'", v, 4, "");
    /* No decimals: 6503.7 prints as 6504. */
    print_value(out, "T", T, 0, "K");
    print_value(out, "duv", duv, 4, "");
    {
        wchar_t text[256];
        size_t size = sizeof text / sizeof text[0];
        /* The number is printed before the text is looked up, so a code without a text still
           shows. */
        fprintf(out, "  code %d: ", code);
        if (MXSDK2_GetLocalizedErrorMsgFromMeasurementErrorCode(0, code, text, &size) == 0)
            print_text(out, text);
        fputc('\n', out);
    }
    return 0;
}

static int measure_and_print(MXSDK2Mx3* root, FILE* out, FILE* err)
{
    MXSDK2Mxs* set = NULL;
    MXSDK2Mx* mx = NULL;
    MXSDK2OutputProbes* outputs = NULL;
    /* `unit` starts at 1, so the label is cd/m2 if the unit cannot be read. */
    int rc, count = 0, unit = 1, i;
    rc = MXSDK2Mx3_get_Mxs(root, &set);
    /* Number 1 is the one connect_instrument configured and sample_walk disconnects; the three
       must agree. */
    if (rc == 0)
        rc = MXSDK2Mxs_get_ItemOfNumber(set, 1, &mx);
    if (rc != 0) {
        report_error(err, "finding the connected instrument", rc);
        return 1;
    }
    print_identity(mx, out);

    /* Measure with every probe. */
    rc = MXSDK2Mx_get_OutputProbes(mx, &outputs);
    if (rc == 0)
        rc = MXSDK2OutputProbes_AddAll(outputs);
    /* Counted after AddAll, so that the loop below covers the probes just added. */
    if (rc == 0)
        rc = MXSDK2OutputProbes_get_Count(outputs, &count);
    if (rc != 0) {
        report_error(err, "choosing the output probes", rc);
        return 1;
    }
    MXSDK2Mx_get_BrightnessUnit(mx, &unit);
    /* kMxErrMeasurementFailed: the instrument measured, but reported an
     * error code for some probe; the codes are printed with the values. */
    rc = MXSDK2Mx_Measure(mx);
    /* A failed probe does not end the walk here: the other probes may have values, and print_probe
       shows the code of each. */
    if (rc != kMxOk && rc != kMxErrMeasurementFailed) {
        report_error(err, "the measurement", rc);
        return 1;
    }
    /* Items are numbered from 1, so three probes are 1, 2 and 3; with a count of 0 nothing is
       printed and the result is still 0. */
    for (i = 1; i <= count; ++i) {
        MXSDK2Probe* probe = NULL;
        rc = MXSDK2OutputProbes_get_Item_ByNumber(outputs, i, &probe);
        if (rc != 0) {
            report_error(err, "finding an output probe", rc);
            return 1;
        }
        /* The first probe that cannot be read ends the walk; those printed before it stay in the
           output. */
        if (print_probe(probe, unit, out, err) != 0)
            return 1;
    }
    return 0;
}

int sample_walk(enum sample_link link, const char* address, FILE* out, FILE* err)
{
    MXSDK2Mx3 root;
    int v[4] = {0, 0, 0, 0};
    int status, rc;
    if (MXSDK2_GetVersion(&v[0], &v[1], &v[2], &v[3]) == 0)
        fprintf(out, "MXSDK2 %d.%d.%d.%d\n", v[0], v[1], v[2], v[3]);
    /* Nonzero means the library does not fit. Tested before the root is constructed, so this
       return has nothing to destroy. */
    if (MXSDK2_IsCompatibleDLL(SAMPLE_SDK_MAJOR, SAMPLE_SDK_MINOR, 0, 0) != 0) {
        fprintf(err, "mxsdk2-sample: this client needs MXSDK2 %d.%d\n", SAMPLE_SDK_MAJOR, SAMPLE_SDK_MINOR);
        return 1;
    }

    MXSDK2Mx3_Constructor(&root);
    status = connect_instrument(&root, link, address, err);
    /* Disconnecting follows a failed measurement too, but not a failed connection. The destructor
       below runs in all three cases. */
    if (status == 0) {
        status = measure_and_print(&root, out, err);
        rc = MXSDK2Mx3_Disconnect(&root, 1);
        if (rc != 0) {
            report_error(err, "disconnecting", rc);
            /* A failed disconnect turns a status of 0 into 1, although the values have been
               printed. */
            status = 1;
        }
    }
    MXSDK2Mx3_Destructor(&root);
    return status;
}
