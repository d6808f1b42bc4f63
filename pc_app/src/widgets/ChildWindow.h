// Destroying a window's parts from its destructor: each part goes at most
// once, and its pointer is forgotten, so that nothing later reaches it.
#pragma once

namespace Chroma {

template <class Window>
void DestroyChild(Window*& child)
{
    if (child == nullptr)
        return;
    child->Destroy();
    child = nullptr;
}

}  // namespace Chroma
