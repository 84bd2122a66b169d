#include "sender/CertyfikatWTle.h"

#include <thread>

CertyfikatWTle::CertyfikatWTle(const QString &sciezka, const QString &haslo)
    : m_stan(std::make_shared<Stan>())
{
    m_stan->sciezka = sciezka;
    m_stan->haslo = haslo;
    // The thread shares the state, so it may end after this object without touching freed memory.
    std::thread([stan = m_stan] { wczytaj(*stan); }).detach();
}

CertyfikatWTle::~CertyfikatWTle()
{
    std::call_once(m_stan->raz, [] {});
}

void CertyfikatWTle::wczytaj(Stan &stan)
{
    std::call_once(stan.raz, [&stan] { stan.cert = wczytajPlik(stan.sciezka, stan.haslo); });
}

Rezultat<std::unique_ptr<Certyfikat>> CertyfikatWTle::wczytajPlik(const QString &sciezka, const QString &haslo)
{
    auto cert = std::make_unique<Certyfikat>();
    if (const Rezultat<> wczytany = cert->wczytajPfx(sciezka, haslo); !wczytany) {
        return Rezultat<std::unique_ptr<Certyfikat>>::Blad(wczytany.blad());
    }
    return cert;
}

bool CertyfikatWTle::dotyczy(const QString &sciezka, const QString &haslo) const
{
    return m_stan->sciezka == sciezka && m_stan->haslo == haslo;
}

Rezultat<std::unique_ptr<Certyfikat>> CertyfikatWTle::wez()
{
    wczytaj(*m_stan);
    return std::move(*m_stan->cert);
}
