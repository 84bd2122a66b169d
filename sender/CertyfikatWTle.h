#pragma once

#include "sender/Certyfikat.h"

#include <QString>

#include <memory>
#include <mutex>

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
    // The loaded certificate (see Certyfikat::wczytany and blad); once.
    std::unique_ptr<Certyfikat> wez();

private:
    struct Stan {
        QString sciezka;
        QString haslo;
        std::once_flag raz;
        std::unique_ptr<Certyfikat> cert;
    };
    static void wczytaj(Stan &stan);

    std::shared_ptr<Stan> m_stan;
};
