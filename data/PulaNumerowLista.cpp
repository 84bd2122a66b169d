#include "data/PulaNumerowLista.h"

#include <limits>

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
    const int wartosc = ProgiWolnychNumerow().value(komunikat).toInt(&liczba);
    prog = liczba ? wartosc : 10;
    return prog < wolne;
}

bool SprawdzWolnyNumerWPulach(const _PulaNumerowLista &pule, const QString &typ, QString &komunikat, bool bezNumerow)
{
    if (bezNumerow)
        return true;
    if (pule.isEmpty()) {
        komunikat = BrakPul();
        return false;
    }
    for (const _PulaNumerow &pula : pule) {
        if (pula.aktywna && pula.numerB != pula.numerO && pula.PasujeTyp(typ))
            return true;
    }
    komunikat = QStringLiteral("W żadnej aktywnej puli numerów brak wolnych recept typu [") + typ + QStringLiteral("]!")
                + kDodajPule;
    return false;
}

bool PobierzWolnyNumer(_PulaNumerowLista &pule, const QString &typ, QString &numer, int &idPuli, QString &komunikat,
                       bool bezNumerow)
{
    if (bezNumerow) {
        numer.clear();
        return true;
    }
    if (pule.isEmpty()) {
        komunikat = BrakPul();
        return false;
    }
    for (_PulaNumerow &pula : pule) {
        if (pula.aktywna && pula.PasujeTyp(typ) && pula.NastepnyNumer()) {
            numer = pula.numerB;
            idPuli = pula.idpuli;
            return true;
        }
    }
    komunikat = QStringLiteral("W żadnej aktywnej puli numerów recept nie ma wolnego numeru!") + kDodajPule;
    return false;
}

bool PobierzNumerZPuli(_PulaNumerowLista &pule, int idPuli, QString &numer, QString &komunikat, bool bezNumerow)
{
    if (bezNumerow) {
        numer.clear();
        return true;
    }
    for (_PulaNumerow &pula : pule) {
        if (pula.idpuli == idPuli && pula.NastepnyNumer()) {
            numer = pula.numerB;
            return true;
        }
    }
    komunikat = QStringLiteral("Brak wolnego numeru w puli!");
    return false;
}
