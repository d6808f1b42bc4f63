// Every test process gets System V IPC of its own. The SDK's search lock is
// one semaphore for the whole machine and a search holds it through each
// port's settle time, so test programs running side by side would wait on
// each other's searches. A fork or a started program shares the process's
// namespace, so the lock's own tests between processes still hold. Without
// the right to make one (not root) the process keeps the machine's.
// MX_TEST_SHARED_IPC set: the machine's, as a user's program has it.
#include <sched.h>

#include <cstdlib>

namespace {

__attribute__((constructor)) void OwnIpcNamespace()
{
    if (std::getenv("MX_TEST_SHARED_IPC") == nullptr)
        (void)unshare(CLONE_NEWIPC);
}

}  // namespace
