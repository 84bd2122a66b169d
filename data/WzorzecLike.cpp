#include "data/WzorzecLike.h"

#include "data/ZnakiUtf8.h"

#include <vector>

namespace {

// One character of a pattern segment: a letter folded to lower case, or "_".
struct Element {
    unsigned znak = 0;
    bool dowolny = false;
};
using Segment = std::vector<Element>;

std::vector<unsigned> znakiTekstu(const char *tekst, std::size_t dlugosc)
{
    std::vector<unsigned> znaki;
    znaki.reserve(dlugosc);
    auto p = reinterpret_cast<const unsigned char *>(tekst);
    const auto koniec = p + dlugosc;
    while (p < koniec)
        znaki.push_back(ZnakiUtf8::malaLitera(ZnakiUtf8::nastepnyZnak(p, koniec)));
    return znaki;
}

// The segments between the "%" of the pattern; one more than there are "%". An escape character
// at the very end stands for itself.
std::vector<Segment> segmenty(const char *wzorzec, std::size_t dlugosc, unsigned escape)
{
    std::vector<Segment> wynik(1);
    auto p = reinterpret_cast<const unsigned char *>(wzorzec);
    const auto koniec = p + dlugosc;
    while (p < koniec) {
        unsigned c = ZnakiUtf8::nastepnyZnak(p, koniec);
        if (c == '%') {
            wynik.emplace_back();
            continue;
        }
        if (c == '_') {
            wynik.back().push_back({0, true});
            continue;
        }
        if (escape != 0 && c == escape && p < koniec)
            c = ZnakiUtf8::nastepnyZnak(p, koniec);
        wynik.back().push_back({ZnakiUtf8::malaLitera(c), false});
    }
    return wynik;
}

class Dopasowanie
{
public:
    Dopasowanie(const std::vector<unsigned> &tekst, long long *kroki)
        : tekst_(tekst)
        , kroki_(kroki)
    {}

    // The segment matches the text at pozycja.
    bool w(const Segment &s, std::size_t pozycja) const
    {
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (kroki_)
                ++*kroki_;
            if (!s[i].dowolny && s[i].znak != tekst_[pozycja + i])
                return false;
        }
        return true;
    }

    // Leftmost place from od at which the segment ends no later than do_; -1 when none.
    long long znajdz(const Segment &s, std::size_t od, std::size_t do_) const
    {
        for (std::size_t p = od; p + s.size() <= do_; ++p)
            if (w(s, p))
                return static_cast<long long>(p);
        return -1;
    }

private:
    const std::vector<unsigned> &tekst_;
    long long *kroki_;
};

} // namespace

bool WzorzecLike::pasuje(const char *wzorzec, std::size_t dlugoscWzorca, const char *tekst, std::size_t dlugoscTekstu,
                         unsigned escape, long long *kroki)
{
    const std::vector<Segment> s = segmenty(wzorzec, dlugoscWzorca, escape);
    const std::vector<unsigned> t = znakiTekstu(tekst, dlugoscTekstu);
    const Dopasowanie d(t, kroki);
    const Segment &pierwszy = s.front();
    if (s.size() == 1)
        return t.size() == pierwszy.size() && d.w(pierwszy, 0);

    // The first segment at the start, the last at the end, without overlapping.
    const Segment &ostatni = s.back();
    if (t.size() < pierwszy.size() + ostatni.size() || !d.w(pierwszy, 0) || !d.w(ostatni, t.size() - ostatni.size()))
        return false;
    std::size_t pozycja = pierwszy.size();
    const std::size_t granica = t.size() - ostatni.size();
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        const long long znaleziony = d.znajdz(s[i], pozycja, granica);
        if (znaleziony < 0)
            return false;
        pozycja = static_cast<std::size_t>(znaleziony) + s[i].size();
    }
    return true;
}
