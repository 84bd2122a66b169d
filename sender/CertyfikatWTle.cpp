/*
 * Loads one PKCS#12 file once, either on the thread started in the constructor or on the first
 * caller of wez, whichever claims the shared once_flag first. The outcome waits in m_cert until
 * wez moves it out.
 */
#include "sender/CertyfikatWTle.h"

#include <system_error>

CertyfikatWTle::CertyfikatWTle(const QString &sciezka, const QString &haslo)
    : m_sciezka(sciezka)
    , m_haslo(haslo)
{
    try {
        m_watek = std::thread([this] { wczytaj(); });
    } catch (const std::system_error &) {
        // No thread to be had: the first caller loads the file itself.
    }
}

CertyfikatWTle::~CertyfikatWTle()
{
    // Claiming the flag with an empty task makes a thread that has not yet run skip the load, and
    // blocks here while a load already running finishes.
    std::call_once(m_raz, [] {});
    if (m_watek.joinable()) {
        m_watek.join();
    }
}

void CertyfikatWTle::wczytaj()
{
    std::call_once(m_raz, [this] { m_cert = wczytajPlik(m_sciezka, m_haslo); });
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
    return m_sciezka == sciezka && m_haslo == haslo;
}

Rezultat<std::unique_ptr<Certyfikat>> CertyfikatWTle::wez()
{
    wczytaj();
    // After wczytaj, m_cert always holds a value, because call_once has run one of the two tasks.
    // The result is moved out, so it is handed over only once.
    return std::move(*m_cert);
}
