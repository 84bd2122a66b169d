#include "data/BazaLekowSzukaj.h"

#include "data/Polaczenie.h"
#include "data/Zapytanie.h"
#include "data/ZnakiUtf8.h"

#include <QDateTime>
#include <QFileInfo>

#include <sqlcipher/sqlite3.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// A text as the database's LIKE sees it: code points folded to lower case.
std::u32string Zlozony(const QString &tekst)
{
    const QByteArray utf8 = tekst.toUtf8();
    auto p = reinterpret_cast<const unsigned char *>(utf8.constData());
    const auto koniec = p + utf8.size();
    std::u32string wynik;
    wynik.reserve(size_t(utf8.size()));
    while (p < koniec) {
        wynik.push_back(char32_t(ZnakiUtf8::malaLitera(ZnakiUtf8::nastepnyZnak(p, koniec))));
    }
    return wynik;
}

// A LIKE pattern cut at its "%" into segments, "_" kept as a mark for any one character; it
// matches as the database's LIKE does: the first segment at the start of the text, the last at
// its end, each one between at its leftmost place after the one before.
class Wzorzec
{
public:
    explicit Wzorzec(const QString &wzorzec)
    {
        segmenty_.emplace_back();
        for (char32_t c : Zlozony(wzorzec)) {
            if (c == U'%') {
                segmenty_.emplace_back();
            } else {
                segmenty_.back().push_back(c == U'_' ? kDowolny : c);
            }
        }
    }

    bool Pasuje(std::u32string_view t) const
    {
        const std::u32string &pierwszy = segmenty_.front();
        if (segmenty_.size() == 1) {
            return t.size() == pierwszy.size() && W(pierwszy, t, 0);
        }
        const std::u32string &ostatni = segmenty_.back();
        if (t.size() < pierwszy.size() + ostatni.size() || !W(pierwszy, t, 0)
            || !W(ostatni, t, t.size() - ostatni.size())) {
            return false;
        }
        size_t pozycja = pierwszy.size();
        const size_t granica = t.size() - ostatni.size();
        for (size_t i = 1; i + 1 < segmenty_.size(); ++i) {
            const size_t znaleziony = Znajdz(segmenty_[i], t.substr(0, granica), pozycja);
            if (znaleziony == std::u32string_view::npos) {
                return false;
            }
            pozycja = znaleziony + segmenty_[i].size();
        }
        return true;
    }

private:
    static constexpr char32_t kDowolny = 0xFFFFFFFF;

    static bool W(const std::u32string &s, std::u32string_view t, size_t pozycja)
    {
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] != kDowolny && s[i] != t[pozycja + i]) {
                return false;
            }
        }
        return true;
    }

    static size_t Znajdz(const std::u32string &s, std::u32string_view t, size_t od)
    {
        if (s.find(kDowolny) == std::u32string::npos) {
            return t.find(s, od);
        }
        for (size_t p = od; p + s.size() <= t.size(); ++p) {
            if (W(s, t, p)) {
                return p;
            }
        }
        return std::u32string_view::npos;
    }

    std::vector<std::u32string> segmenty_;
};

// One condition: the row matches when any of its (column, pattern) pairs matches.
struct Alternatywa {
    std::vector<std::pair<int, QString>> pary;
};

// The search of one table: the searched columns (fixed names), the conditions (all must hold)
// and the order of the result.
struct Wyszukiwanie {
    const char *tabela;
    std::vector<const char *> kolumny;
    std::vector<Alternatywa> warunki;
    const char *porzadek;
};

QString WhereSql(const Wyszukiwanie &w, QVariantList &parametry)
{
    QString sql = QStringLiteral(" 1=1 ");
    for (const Alternatywa &a : w.warunki) {
        QStringList czesci;
        for (const auto &[kolumna, wzorzec] : a.pary) {
            czesci << QLatin1String(w.kolumny[kolumna]) + QStringLiteral(" like ?");
            parametry << wzorzec;
        }
        sql += QStringLiteral(" and (") + czesci.join(QStringLiteral(" or ")) + QStringLiteral(")");
    }
    return sql;
}

Rezultat<> WykonajSql(const Polaczenie &baza, const Wyszukiwanie &w, int limit, Zapytanie &q)
{
    q.ustawPolaczenie(&baza);
    QVariantList parametry;
    QString sql = QStringLiteral("select * from ") + QLatin1String(w.tabela) + QStringLiteral(" where ")
                  + WhereSql(w, parametry) + QStringLiteral(" order by ") + QLatin1String(w.porzadek);
    if (limit >= 0) {
        sql += QStringLiteral(" limit ?");
        parametry << limit;
    }
    return q.wykonaj(sql, parametry);
}

// The searched columns of a whole table in the order of the statement: plain data, never changed
// once built, so a copy made on another thread is handed over whole.
class Kopia
{
public:
    // Reads the copy through q's connection; fails with the reason, or when przerwij is set
    // meanwhile.
    Rezultat<> Czytaj(const Polaczenie &baza, const Wyszukiwanie &w, Zapytanie &q,
                      const std::atomic<bool> *przerwij = nullptr)
    {
        q.ustawPolaczenie(&baza);
        QString kolumny;
        for (const char *k : w.kolumny) {
            kolumny += QStringLiteral(", ") + QLatin1String(k);
        }
        if (Rezultat<> r =
                q.wykonaj(QStringLiteral("select rowid as kardelo_rowid") + kolumny + QStringLiteral(" from ")
                          + QLatin1String(w.tabela) + QStringLiteral(" order by ") + QLatin1String(w.porzadek));
            !r) {
            return r;
        }
        for (; !q.eof(); q.next()) {
            if (przerwij && przerwij->load(std::memory_order_relaxed)) {
                return Rezultat<>::Blad(QStringLiteral("przerwano"));
            }
            // Columns by their place in the statement: the row id, then the searched columns in order.
            Wiersz wiersz{q.wartosc(0).toLongLong(), {}};
            for (int k = 1; k <= int(w.kolumny.size()); ++k) {
                const QVariant pole = q.wartosc(k);
                wiersz.pola.push_back(pole.isNull() ? Pole{} : Pole{Zlozony(pole.toString()), true});
            }
            wiersze_.push_back(std::move(wiersz));
        }
        q.zamknij();
        return {};
    }

    // Row ids of the first rows (at most limit) that meet every condition, in order.
    std::vector<qint64> Szukaj(const Wyszukiwanie &w, int limit) const
    {
        std::vector<std::vector<std::pair<int, Wzorzec>>> warunki;
        for (const Alternatywa &a : w.warunki) {
            std::vector<std::pair<int, Wzorzec>> pary;
            for (const auto &[kolumna, wzorzec] : a.pary) {
                pary.emplace_back(kolumna, Wzorzec(wzorzec));
            }
            warunki.push_back(std::move(pary));
        }
        std::vector<qint64> wynik;
        for (const Wiersz &wiersz : wiersze_) {
            if (int(wynik.size()) >= limit) {
                break;
            }
            if (Spelnia(wiersz, warunki)) {
                wynik.push_back(wiersz.rowid);
            }
        }
        return wynik;
    }

private:
    struct Pole {
        std::u32string tekst;
        bool jest = false; // false for NULL, which LIKE never matches
    };
    struct Wiersz {
        qint64 rowid;
        std::vector<Pole> pola;
    };

    static bool Spelnia(const Wiersz &wiersz, const std::vector<std::vector<std::pair<int, Wzorzec>>> &warunki)
    {
        for (const auto &pary : warunki) {
            bool jakas = false;
            for (const auto &[kolumna, wzorzec] : pary) {
                const Pole &pole = wiersz.pola[kolumna];
                if (pole.jest && wzorzec.Pasuje(pole.tekst)) {
                    jakas = true;
                    break;
                }
            }
            if (!jakas) {
                return false;
            }
        }
        return true;
    }

    std::vector<Wiersz> wiersze_;
};

using KopiaWspolna = std::shared_ptr<const Kopia>;

// The file as it stands on disk: a file replaced under the same name counts as another.
QString StanPliku(const QString &plik)
{
    const QFileInfo info(plik);
    return plik + QLatin1Char('|') + QString::number(info.size()) + QLatin1Char('|')
           + QString::number(info.lastModified().toMSecsSinceEpoch());
}

// Reads the copy on the calling (background) thread through a connection of its own, so the program's
// connection is never shared between threads. Nothing when the file changed meanwhile or the build was
// given up.
KopiaWspolna CzytajWTle(const QString &plik, const QString &stan, const Wyszukiwanie &w,
                        std::shared_ptr<std::atomic<bool>> przerwij)
{
    Polaczenie wlasne;
    if (!wlasne.otworz(plik, QString(), true)) {
        return {};
    }
    // Ends the sort of a build given up without waiting for its first row.
    sqlite3_progress_handler(
        wlasne.uchwyt(),
        10000,
        [](void *flaga) { return static_cast<std::atomic<bool> *>(flaga)->load(std::memory_order_relaxed) ? 1 : 0; },
        przerwij.get());
    auto kopia = std::make_shared<Kopia>();
    Zapytanie q;
    const bool ok = kopia->Czytaj(wlasne, w, q, przerwij.get()).ok();
    sqlite3_progress_handler(wlasne.uchwyt(), 0, nullptr, nullptr);
    if (!ok || StanPliku(plik) != stan) {
        return {};
    }
    return kopia;
}

// The copy of one table for the connection in use. It is built in the background when a base is
// connected; a search that comes earlier waits for that build, and one that finds no build for its
// connection (or a failed one) builds the copy itself, so that a failure is reported with its reason.
class Indeks
{
public:
    explicit Indeks(Wyszukiwanie ksztalt)
        : ksztalt_(std::move(ksztalt))
    {}

    ~Indeks() { Porzuc(); }

    // Gives up the build in progress, waiting for its thread, and forgets the copy.
    void Porzuc()
    {
        const std::lock_guard<std::mutex> blokada(mutex_);
        PorzucPodBlokada();
    }

    void ZbudujWTle(const Polaczenie &baza)
    {
        const std::lock_guard<std::mutex> blokada(mutex_);
        const QString klucz = Klucz(baza);
        if (klucz == klucz_ && (kopia_ || budowa_.valid())) {
            return;
        }
        PorzucPodBlokada();
        przerwij_ = std::make_shared<std::atomic<bool>>(false);
        try {
            budowa_ =
                std::async(std::launch::async, CzytajWTle, baza.plik(), StanPliku(baza.plik()), ksztalt_, przerwij_)
                    .share();
            klucz_ = klucz;
        } catch (const std::system_error &) {
            // No thread to be had: the first search builds the copy itself.
        }
    }

    Rezultat<KopiaWspolna> Pobierz(const Polaczenie &baza, Zapytanie &q)
    {
        const QString klucz = Klucz(baza);
        std::shared_future<KopiaWspolna> budowa;
        {
            const std::lock_guard<std::mutex> blokada(mutex_);
            if (klucz_ == klucz && kopia_) {
                return kopia_;
            }
            if (klucz_ == klucz) {
                budowa = budowa_;
            }
        }
        KopiaWspolna kopia = budowa.valid() ? budowa.get() : KopiaWspolna();
        if (!kopia) {
            auto zbudowana = std::make_shared<Kopia>();
            if (Rezultat<> r = zbudowana->Czytaj(baza, ksztalt_, q); !r) {
                return Rezultat<KopiaWspolna>::Blad(r.blad());
            }
            kopia = std::move(zbudowana);
        }
        const std::lock_guard<std::mutex> blokada(mutex_);
        // A build for any other key is of a connection or a file no longer in use.
        if (klucz_ != klucz) {
            PorzucPodBlokada();
        }
        klucz_ = klucz;
        kopia_ = kopia;
        budowa_ = {};
        return kopia;
    }

private:
    // Gives up the build in progress (it ends at its next step) and forgets the copy; under the mutex. Where this
    // held the build's last reference, it waits for the build's thread.
    void PorzucPodBlokada()
    {
        if (przerwij_) {
            przerwij_->store(true);
        }
        budowa_ = {};
        kopia_.reset();
        klucz_.clear();
    }

    // The connection and the file it holds.
    static QString Klucz(const Polaczenie &baza)
    {
        return QString::number(quintptr(baza.uchwyt())) + QLatin1Char('|') + StanPliku(baza.plik());
    }

    const Wyszukiwanie ksztalt_;
    std::mutex mutex_;
    QString klucz_;
    KopiaWspolna kopia_;
    std::shared_future<KopiaWspolna> budowa_;
    std::shared_ptr<std::atomic<bool>> przerwij_;
};

Rezultat<> WykonajZIndeksu(Indeks &indeks, const Polaczenie &baza, const Wyszukiwanie &w, int limit, Zapytanie &q)
{
    if (!baza.polaczona()) {
        // Reports the missing connection as every query does.
        q.ustawPolaczenie(&baza);
        return q.wykonaj(QStringLiteral("select 1"));
    }
    const Rezultat<KopiaWspolna> pobrana = indeks.Pobierz(baza, q);
    if (!pobrana) {
        return Rezultat<>::Blad(pobrana.blad());
    }
    const KopiaWspolna &kopia = *pobrana;
    // The rows found, read by row id in the order of the search.
    const std::vector<qint64> idy = kopia->Szukaj(w, limit);
    q.ustawPolaczenie(&baza);
    if (idy.empty()) {
        return q.wykonaj(QStringLiteral("select * from ") + QLatin1String(w.tabela) + QStringLiteral(" where 0"));
    }
    QStringList lista;
    for (qint64 id : idy) {
        lista << QString::number(id);
    }
    // The ids travel as one bound list "id,id,…," that a recursive step takes apart in order.
    return q.wykonaj(QStringLiteral("with recursive kolejnosc(k, id, reszta) as (select 0, null, ? union all "
                                    "select k + 1, cast(substr(reszta, 1, instr(reszta, ',') - 1) as integer), "
                                    "substr(reszta, instr(reszta, ',') + 1) from kolejnosc where reszta <> '') "
                                    "select t.* from kolejnosc cross join ")
                         + QLatin1String(w.tabela)
                         + QStringLiteral(" t on t.rowid = kolejnosc.id order by kolejnosc.k"),
                     {lista.join(QLatin1Char(',')) + QLatin1Char(',')});
}

int LiczbaSlow(const QStringList &slowa)
{
    return int(qMin<qsizetype>(slowa.size(), BazaLekowSzukaj::MaksSlow));
}

Wyszukiwanie SzukanieRejestru(const QStringList &slowa)
{
    Wyszukiwanie w{"rejestrlekow", {"calosc"}, {}, "nazwa collate PL, postac collate PL, moc collate PL, rowid"};
    for (int i = 0; i < LiczbaSlow(slowa); ++i) {
        w.warunki.push_back({{{0, (i == 0 ? QString() : QStringLiteral("%")) + slowa.at(i) + QStringLiteral("%")}}});
    }
    return w;
}

Wyszukiwanie SzukanieRefundacji(const QStringList &slowa, const QString &typ, const QString &poziom)
{
    enum { Nazwa, Sc, Odplatnosc, Typ, Zakres };
    Wyszukiwanie w{"A1", {"nazwa", "sc", "odplatnosc", "typ", "zakres"}, {}, "nazwa collate PL, rowid"};
    if (!typ.isEmpty()) {
        w.warunki.push_back({{{Typ, typ}}});
    }
    for (int i = 0; i < LiczbaSlow(slowa); ++i) {
        const QString &slowo = slowa.at(i);
        const QString poczatek = slowo + QStringLiteral("%");
        w.warunki.push_back(
            {{{Nazwa, i == 0 ? poczatek : QStringLiteral("%") + poczatek}, {Sc, poczatek}, {Odplatnosc, poczatek}}});
    }
    if (poziom == QLatin1String("Senior") || poziom == QString::fromUtf8("Ciężarna")) {
        w.warunki.push_back({{{Zakres, poziom + QStringLiteral("%")}}});
    } else if (!poziom.isEmpty()) {
        w.warunki.push_back({{{Odplatnosc, poziom + QStringLiteral("%")}}});
    }
    return w;
}

Indeks &IndeksRejestru()
{
    static Indeks indeks(SzukanieRejestru({}));
    return indeks;
}

Indeks &IndeksRefundacji()
{
    static Indeks indeks(SzukanieRefundacji({}, QString(), QString()));
    return indeks;
}

} // namespace

namespace BazaLekowSzukaj {

void PrzygotujRejestr(const Polaczenie &baza)
{
    IndeksRejestru().ZbudujWTle(baza);
}

void PrzygotujRefundacje(const Polaczenie &baza)
{
    IndeksRefundacji().ZbudujWTle(baza);
}

void Porzuc()
{
    IndeksRejestru().Porzuc();
    IndeksRefundacji().Porzuc();
}

Rezultat<> Rejestr(const Polaczenie &baza, const QStringList &slowa, int limit, Zapytanie &q)
{
    return WykonajZIndeksu(IndeksRejestru(), baza, SzukanieRejestru(slowa), limit, q);
}

Rezultat<> RejestrSql(const Polaczenie &baza, const QStringList &slowa, int limit, Zapytanie &q)
{
    return WykonajSql(baza, SzukanieRejestru(slowa), limit, q);
}

Rezultat<> Refundacja(const Polaczenie &baza, const QStringList &slowa, const QString &typ, const QString &poziom,
                      int limit, Zapytanie &q)
{
    return WykonajZIndeksu(IndeksRefundacji(), baza, SzukanieRefundacji(slowa, typ, poziom), limit, q);
}

Rezultat<> RefundacjaSql(const Polaczenie &baza, const QStringList &slowa, const QString &typ, const QString &poziom,
                         int limit, Zapytanie &q)
{
    return WykonajSql(baza, SzukanieRefundacji(slowa, typ, poziom), limit, q);
}

Rezultat<> Wlasna(const Polaczenie &baza, const QStringList &slowa, const QString &grupa, Zapytanie &q)
{
    enum { Nazwa, Dawka, Grupa, Postac, Ilosc };
    Wyszukiwanie w{
        "D_LEKI_BAZA", {"nazwa", "Dawka", "grupa", "Postac", "IloscWOpakowaniu"}, {}, "nazwa collate PL, idbl"};
    for (int i = 0; i < LiczbaSlow(slowa); ++i) {
        const QString poczatek = slowa.at(i) + QStringLiteral("%");
        w.warunki.push_back({{{Nazwa, i == 0 ? poczatek : QStringLiteral("%") + poczatek},
                              {Dawka, poczatek},
                              {Grupa, poczatek},
                              {Postac, poczatek},
                              {Ilosc, poczatek}}});
    }
    if (!grupa.isEmpty()) {
        w.warunki.push_back({{{Grupa, grupa + QStringLiteral("%")}}});
    }
    return WykonajSql(baza, w, -1, q);
}

bool PelnaBaza(const Polaczenie &baza, const QString &tabela)
{
    // Only these fixed texts reach the statement.
    static const struct {
        const char *tabela;
        const char *kolumny;
    } kBazy[] = {
        {"rejestrlekow",
         "calosc, ean, nazwa, postac, moc, substancja, wielkosc, jednostkawielkosci, opakowanie, dostepnosc"},
        {"A1", "typ, ean, nazwa, sc, opakowanie, odplatnosc, doplata, grupa, zakres"},
    };
    for (const auto &b : kBazy) {
        if (tabela.compare(QLatin1String(b.tabela), Qt::CaseInsensitive) != 0) {
            continue;
        }
        Zapytanie q(&baza);
        return q.wykonaj(QStringLiteral("select ") + QLatin1String(b.kolumny) + QStringLiteral(" from ")
                         + QLatin1String(b.tabela) + QStringLiteral(" limit 1"))
               && !q.isEmpty();
    }
    return false;
}

bool JestBazaZTabela(const QString &plik, const QString &tabela)
{
    Polaczenie baza;
    return baza.otworz(plik, QString(), true) && PelnaBaza(baza, tabela);
}

} // namespace BazaLekowSzukaj
