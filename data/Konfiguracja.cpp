/*
 * Defines the program's one settings instance, maps an overprint index to its set, and resets
 * settings from a fresh default-built object.
 */
#include "data/Konfiguracja.h"

#include <QDir>

Konfiguracja gKonfiguracja;

_ReceptyWymiary &Konfiguracja::Zestaw(int indeks)
{
    switch (indeks) {
    case 1:
        return ReceptyWymiary2;
    case 2:
        return ReceptyWymiary3;
    default:
        return ReceptyWymiary1;
    }
}

const _ReceptyWymiary &Konfiguracja::Zestaw(int indeks) const
{
    // Reuses the non-const overload; the cast only selects a set and changes nothing.
    return const_cast<Konfiguracja *>(this)->Zestaw(indeks);
}

void Konfiguracja::UstawDomyslne()
{
    // Copied section by section, so Foldery and the three overprint sets stay as they are.
    const Konfiguracja domyslna;
    BazaDanych = domyslna.BazaDanych;
    Ustawienia = domyslna.Ustawienia;
    Poczta = domyslna.Poczta;
    Recepta = domyslna.Recepta;
    Wydruk = domyslna.Wydruk;
    Aktualizacja = domyslna.Aktualizacja;
    ReceptyFiltr = domyslna.ReceptyFiltr;
}

QString Konfiguracja::GdzieSerwerProducenta() const
{
    return QStringLiteral("Adres serwera producenta jest ustawiony w kluczu Serwer w sekcji [Aktualizacja] pliku [%1].")
        .arg(QDir::toNativeSeparators(Foldery.PlikUstawien));
}
