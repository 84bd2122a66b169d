#pragma once

#include "sender/Certyfikat.h"

#include "common/Rezultat.h"

#include <QString>

#include <memory>
#include <mutex>
#include <optional>

// One PKCS#12 file loading in a background thread, so its key derivation overlaps other work. Whoever
// comes first does the work: a caller that asks before the thread has begun (a busy machine) loads the
// file itself instead of waiting for the thread to be scheduled.
class CertyfikatWTle
{
public:
    CertyfikatWTle(const QString &sciezka, const QString &haslo);
    // Waits only for a load in progress; a thread that has not begun will find nothing to do.
    ~CertyfikatWTle();
    CertyfikatWTle(const CertyfikatWTle &) = delete;
    CertyfikatWTle &operator=(const CertyfikatWTle &) = delete;

    bool dotyczy(const QString &sciezka, const QString &haslo) const;
    // The loaded certificate, or why it could not be loaded; once.
    Rezultat<std::unique_ptr<Certyfikat>> wez();
    // The same load, done at once on the calling thread.
    static Rezultat<std::unique_ptr<Certyfikat>> wczytajPlik(const QString &sciezka, const QString &haslo);

private:
    struct Stan {
        QString sciezka;
        QString haslo;
        std::once_flag raz;
        std::optional<Rezultat<std::unique_ptr<Certyfikat>>> cert;
    };
    static void wczytaj(Stan &stan);

    std::shared_ptr<Stan> m_stan;
};
