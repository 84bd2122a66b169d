#pragma once

#include <type_traits>
#include <utility>

namespace TestSupport {

// Keeps the value a global (a hook, a program-wide list) held when it was made and gives it back at
// its end, whatever the test did meanwhile (a failed assertion leaves the test through it).
template <typename T>
class ZachowanaWartosc
{
public:
    explicit ZachowanaWartosc(T &wartosc)
        : m_wartosc(wartosc)
        , m_poprzednia(wartosc)
    {}
    // Keeps the value found and sets the one the test needs.
    ZachowanaWartosc(T &wartosc, std::type_identity_t<T> nowa)
        : ZachowanaWartosc(wartosc)
    {
        m_wartosc = std::move(nowa);
    }
    ~ZachowanaWartosc() { m_wartosc = std::move(m_poprzednia); }
    ZachowanaWartosc(const ZachowanaWartosc &) = delete;
    ZachowanaWartosc &operator=(const ZachowanaWartosc &) = delete;

private:
    T &m_wartosc;
    T m_poprzednia;
};

} // namespace TestSupport
