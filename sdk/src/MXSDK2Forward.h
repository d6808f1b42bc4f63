// Definitions of the public handles' forwarding methods and their C
// functions. A forwarding method checks its handle's implementation and
// calls the implementation's operation with the same arguments, returning
// its result unchanged; its C function runs that method on the handle that
// it takes first, and gives the same code for a null handle as the method
// does for a handle without implementation. Internal to libMXSDK2.
//
// Each handle class keeps its implementation in m_pImpl. `params` is the
// parenthesised parameter list, `args` the parenthesised argument list
// (the same for the implementation's operation and for the method; where
// the method adds fixed arguments, MXSDK2_MEMBER and MXSDK2_C_FUNCTION are
// used apart).
#ifndef MXSDK2_FORWARD_H
#define MXSDK2_FORWARD_H

#include "MXSDK2ResultCodes.h"

#define MXSDK2_UNPAREN(...) __VA_ARGS__

// The member only (methods without C function).
#define MXSDK2_MEMBER(Class, method, implMethod, nullCode, params, args) \
    int Class::method params { return m_pImpl != nullptr ? m_pImpl->implMethod args : (nullCode); }

// The C function of a member defined elsewhere.
#define MXSDK2_C_FUNCTION(Class, method, cname, nullCode, params, args)   \
    extern "C" MXSDK2_API int cname(Class* handle, MXSDK2_UNPAREN params) \
    {                                                                     \
        return handle != nullptr ? handle->method args : (nullCode);      \
    }
#define MXSDK2_C_FUNCTION0(Class, method, cname, nullCode) \
    extern "C" MXSDK2_API int cname(Class* handle) { return handle != nullptr ? handle->method() : (nullCode); }

// Member and C function of an operation with another name in the
// implementation.
#define MXSDK2_FORWARD_TO(Class, method, implMethod, cname, nullCode, params, args) \
    MXSDK2_MEMBER(Class, method, implMethod, nullCode, params, args)                \
    MXSDK2_C_FUNCTION(Class, method, cname, nullCode, params, args)

// Member and C function of an operation of the same name.
#define MXSDK2_FORWARD(Class, method, cname, nullCode, params, args) \
    MXSDK2_FORWARD_TO(Class, method, method, cname, nullCode, params, args)

// The same for operations without arguments.
#define MXSDK2_FORWARD0(Class, method, cname, nullCode)    \
    MXSDK2_MEMBER(Class, method, method, nullCode, (), ()) \
    MXSDK2_C_FUNCTION0(Class, method, cname, nullCode)

// The destructor of a handle: its mirror goes with everything the mirror
// owns; the implementation is left alone.
template <class Impl, class Data>
void MXSDK2ReleaseHandle(Impl*& impl, Data*& data)
{
    delete data;
    data = nullptr;
    impl = nullptr;
}

// Points a handle and its mirror at an implementation (null: none), then
// refreshes the mirror.
template <class Impl, class Data>
void MXSDK2RebindHandle(Impl*& handleImpl, Data* data, Impl* impl)
{
    handleImpl = impl;
    if (data == nullptr)
        return;
    data->SetImpl(impl);
    data->update();
}

// A handle getter of a collection: 410 for a null out pointer or a
// collection without implementation (nothing changed); else the result of the
// implementation's look-up, which gives the item, and the handle that the
// collection's mirror keeps for that item. An item found without a handle
// (its allocation failed) gives 404 and a null handle, never success.
template <class Impl, class Data, class Key, class Item, class Handle>
int MXSDK2ItemHandle(Impl* impl, Data* data, int (Impl::*lookup)(Key, Item**), Key key, Handle** out,
                     Handle* (Data::*find)(Item*) const)
{
    if (out == nullptr || impl == nullptr)
        return kMxErrNullPointer;
    *out = nullptr;
    Item* item = nullptr;
    const int result = (impl->*lookup)(key, &item);
    if (item != nullptr && data != nullptr)
        *out = (data->*find)(item);
    if (result == 0 && item != nullptr && *out == nullptr)
        return kMxErrInternal;
    return result;
}

#endif
