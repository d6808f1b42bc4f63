// Makes and destroys public handles the way the SDK's mirrors do, for the
// tests of handles without an implementation; a client cannot (the
// constructors and destructors are the SDK's own).
#ifndef MXSDK2_TESTS_HANDLE_TEST_PEER_H
#define MXSDK2_TESTS_HANDLE_TEST_PEER_H

#include <memory>

struct MXSDK2HandleTestPeer {
    template <class Handle>
    static void Destroy(Handle* handle)
    {
        delete handle;
    }
    template <class Handle>
    using Owned = std::unique_ptr<Handle, void (*)(Handle*)>;
    // A handle without implementation, as after a failed allocation.
    template <class Handle>
    static Owned<Handle> WithoutImplementation()
    {
        return Owned<Handle>(new Handle(nullptr), &Destroy<Handle>);
    }
};

#endif
