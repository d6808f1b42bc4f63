/*
 * Export marks of libMXSDK2. The library is built with hidden symbols by
 * default; only declarations carrying MXSDK2_API are visible to clients.
 */
#ifndef MXSDK2_EXPORT_H
#define MXSDK2_EXPORT_H

#if defined(__GNUC__) || defined(__clang__)
#define MXSDK2_API __attribute__((visibility("default")))
#else
#define MXSDK2_API
#endif

#ifdef __cplusplus
#define MXSDK2_BEGIN_C extern "C" {
#define MXSDK2_END_C }
#else
#define MXSDK2_BEGIN_C
#define MXSDK2_END_C
#endif

#endif
