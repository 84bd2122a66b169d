#pragma once

#include "sender/Certyfikat.h"

#include "common/Rezultat.h"

#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// One PKCS#12 file loading in a background thread, so its key derivation overlaps other work. Whoever
// comes first does the work: a caller that asks before the thread has begun (a busy machine) loads the
// file itself instead of waiting for the thread to be scheduled.
class CertyfikatWTle
{
public:
    CertyfikatWTle(const QString &sciezka, const QString &haslo);
    // Ends its thread: a load in progress is waited for, and a thread that has not begun finds nothing
    // to do. No thread outlives its owner, so none is left running, holding OpenSSL's per-thread state,
    // as the program ends.
    ~CertyfikatWTle();
    CertyfikatWTle(const CertyfikatWTle &) = delete;
    CertyfikatWTle &operator=(const CertyfikatWTle &) = delete;

    bool dotyczy(const QString &sciezka, const QString &haslo) const;
    // The loaded certificate, or why it could not be loaded; once.
    Rezultat<std::unique_ptr<Certyfikat>> wez();
    // The same load, done at once on the calling thread.
    static Rezultat<std::unique_ptr<Certyfikat>> wczytajPlik(const QString &sciezka, const QString &haslo);

private:
    void wczytaj();

    const QString m_sciezka;
    const QString m_haslo;
    std::once_flag m_raz;
    std::optional<Rezultat<std::unique_ptr<Certyfikat>>> m_cert;
    // Last: it starts once the state it reads is there.
    std::thread m_watek;
};
