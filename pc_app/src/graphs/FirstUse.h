// A toolkit object (font, brush, drawing object) that is made on first use,
// once the toolkit runs, never while the program loads or its owner is made.
// A class static of this kind is released by its class's toolkit module
// before the toolkit shuts down; a later use makes it afresh.
#pragma once

#include <optional>

namespace Chroma {

template <class T>
class FirstUse {
public:
    using Factory = T (*)();

    explicit constexpr FirstUse(Factory factory) : m_factory(factory) {}
    FirstUse(const FirstUse&) = delete;
    FirstUse& operator=(const FirstUse&) = delete;

    T& get()
    {
        if (!m_value)
            m_value.emplace(m_factory());
        return *m_value;
    }
    T* operator->() { return &get(); }
    operator T&() { return get(); }
    FirstUse& operator=(const T& value)
    {
        get() = value;
        return *this;
    }

    bool IsMade() const { return m_value.has_value(); }
    void Release() { m_value.reset(); }

private:
    Factory m_factory;
    std::optional<T> m_value;
};

}  // namespace Chroma
