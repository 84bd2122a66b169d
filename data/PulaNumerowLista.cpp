/*
 * Works over one profile's pool list: it finds a pool by id, totals the free numbers, decides the
 * low-pool warning, and checks for or hands out the next number of a kind. Pools are tried in list
 * order. PobierzWolnyNumer and PobierzNumerZPuli advance the chosen pool in place, while
 * SprawdzWolnyNumerWPulach only looks. With bezNumerow set, the checking and giving functions
 * succeed at once, with nothing taken.
 */
#include "data/PulaNumerowLista.h"

#include <limits>

// Appended to each no-number message, sending the user to the profile editor to add pools.
static const QString kDodajPule = QStringLiteral("\nPrzejdź do edycji profilu i dodaj nowe pule numerów!");

static QString BrakPul()
{
    return QStringLiteral("Brak zdefiniowanych puli numerów dla danego Profilu!") + kDodajPule;
}

_PulaNumerow *ZnajdzPule(_PulaNumerowLista &pule, int idpuli)
{
    for (_PulaNumerow &pula : pule) {
        if (pula.idpuli == idpuli)
            return &pula;
    }
    return nullptr;
}

int LiczbaWolnychWPulach(const _PulaNumerowLista &pule)
{
    qint64 suma = 0;
    for (const _PulaNumerow &pula : pule) {
        // Inactive and used-up pools add nothing, and a "?" count fails toLongLong and is skipped.
        if (!pula.aktywna || pula.numerB == pula.numerO)
            continue;
        bool ok = false;
        const qint64 wolne = pula.LiczbaWolnych().toLongLong(&ok);
        if (ok)
            suma += wolne;
    }
    // Pools of absurd size must not wrap the total into a small or negative count.
    return int(qMin<qint64>(suma, std::numeric_limits<int>::max()));
}

const QStringList &ProgiWolnychNumerow()
{
    static const QStringList progi = {QStringLiteral("nie pokazuj komunikatu"),
                                      QStringLiteral("10"),
                                      QStringLiteral("20"),
                                      QStringLiteral("30"),
                                      QStringLiteral("40"),
                                      QStringLiteral("50"),
                                      QStringLiteral("100")};
    return progi;
}

bool SprawdzProgWolnychNumerow(int komunikat, int wolne, int &prog)
{
    if (komunikat == 0)
        return true;
    bool liczba = false;
    // value() gives an empty string for an index past the list, which falls back to 10. For
    // example, item 3 is "30", so 25 free gives prog 30, and 30 < 25 is false, so the warning is
    // due.
    const int wartosc = ProgiWolnychNumerow().value(komunikat).toInt(&liczba);
    prog = liczba ? wartosc : 10;
    // The threshold must be strictly below the free count: with threshold 10 and exactly 10 free,
    // the warning is due.
    return prog < wolne;
}

Rezultat<> SprawdzWolnyNumerWPulach(const _PulaNumerowLista &pule, const QString &typ, bool bezNumerow)
{
    if (bezNumerow)
        return {};
    if (pule.isEmpty())
        return Rezultat<>::Blad(BrakPul());
    for (const _PulaNumerow &pula : pule) {
        // A pool whose last given number is its last one is treated as used up.
        if (pula.aktywna && pula.numerB != pula.numerO && pula.PasujeTyp(typ))
            return {};
    }
    return Rezultat<>::Blad(QStringLiteral("W żadnej aktywnej puli numerów brak wolnych recept typu [") + typ
                            + QStringLiteral("]!") + kDodajPule);
}

Rezultat<WydanyNumer> PobierzWolnyNumer(_PulaNumerowLista &pule, const QString &typ, bool bezNumerow)
{
    if (bezNumerow)
        return WydanyNumer();
    if (pule.isEmpty())
        return Rezultat<WydanyNumer>::Blad(BrakPul());
    for (_PulaNumerow &pula : pule) {
        // NastepnyNumer both tests and takes. A pool where it fails is left as it was, and the
        // next pool is tried.
        if (pula.aktywna && pula.PasujeTyp(typ) && pula.NastepnyNumer())
            return WydanyNumer{pula.numerB, pula.idpuli};
    }
    return Rezultat<WydanyNumer>::Blad(QStringLiteral("W żadnej aktywnej puli numerów recept nie ma wolnego numeru!")
                                       + kDodajPule);
}

Rezultat<QString> PobierzNumerZPuli(_PulaNumerowLista &pule, int idPuli, bool bezNumerow)
{
    if (bezNumerow)
        return QString();
    for (_PulaNumerow &pula : pule) {
        // The pool is matched by id alone, whatever its kind or active flag.
        if (pula.idpuli == idPuli && pula.NastepnyNumer())
            return pula.numerB;
    }
    return Rezultat<QString>::Blad(QStringLiteral("Brak wolnego numeru w puli!"));
}
