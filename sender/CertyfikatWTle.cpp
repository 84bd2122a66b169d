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
    std::call_once(stan.raz, [&stan] {
        stan.cert = std::make_unique<Certyfikat>();
        stan.cert->wczytajPfx(stan.sciezka, stan.haslo);
    });
}

bool CertyfikatWTle::dotyczy(const QString &sciezka, const QString &haslo) const
{
    return m_stan->sciezka == sciezka && m_stan->haslo == haslo;
}

std::unique_ptr<Certyfikat> CertyfikatWTle::wez()
{
    wczytaj(*m_stan);
    return std::move(m_stan->cert);
}
