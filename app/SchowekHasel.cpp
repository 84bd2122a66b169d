/*
 * Keeps passwords by name in memory and, where a system keyring is available, in that keyring.
 * Odczytaj looks in memory first, then in the keyring, and caches what it finds. Zapisz always
 * updates memory and writes to the keyring only when the keyring is not already known to hold that
 * value. These routines share static state: the memory cache, a record of what this run knows the
 * keyring holds, the no-service flag, and the keyring routines. TylkoPamiec and UstawKeyring reset
 * the last three.
 */
#include "app/SchowekHasel.h"

#include <QHash>

#ifdef KARDELO_HAVE_KEYCHAIN
#include <QEventLoop>
#include <qt6keychain/keychain.h>
#endif

namespace {

QHash<QString, QString> &pamiec()
{
    static QHash<QString, QString> hasla;
    return hasla;
}

// What the keyring holds, by name, as far as this run has read or written it ("" for no entry).
QHash<QString, QString> &wKeyringu()
{
    // Zapisz uses this map to skip a keyring write when the same value is already stored there.
    static QHash<QString, QString> hasla;
    return hasla;
}

// Set when the desktop has no keyring service: the program then runs as without a keyring.
bool &brakUslugi()
{
    static bool brak = false;
    return brak;
}

#ifdef KARDELO_HAVE_KEYCHAIN
const QString kUsluga = QStringLiteral("Kardelo");

// Runs a keyring job to its end; the keyring answers asynchronously.
void wykonaj(QKeychain::Job &job)
{
    // The job lives on the caller's stack, so it must not delete itself. The local event loop
    // blocks until the job's finished signal arrives.
    job.setAutoDelete(false);
    QEventLoop petla;
    QObject::connect(&job, &QKeychain::Job::finished, &petla, &QEventLoop::quit);
    job.start();
    petla.exec();
    // One answer of "no backend" switches the program to memory only until TylkoPamiec or
    // UstawKeyring clears the flag.
    if (job.error() == QKeychain::NoBackendAvailable) {
        brakUslugi() = true;
    }
}

SchowekHasel::Keyring keyringSystemu()
{
    SchowekHasel::Keyring k;
    k.odczytaj = [](const QString &nazwa) -> std::optional<QString> {
        QKeychain::ReadPasswordJob job(kUsluga);
        job.setKey(nazwa);
        wykonaj(job);
        if (job.error() == QKeychain::EntryNotFound) {
            // A missing entry reads as "", which Odczytaj then caches. Other errors give nullopt
            // and are not cached, so the next read asks the keyring again.
            return QString();
        }
        if (job.error() != QKeychain::NoError) {
            return std::nullopt;
        }
        return job.textData();
    };
    k.zapisz = [](const QString &nazwa, const QString &haslo) {
        QKeychain::WritePasswordJob job(kUsluga);
        job.setKey(nazwa);
        job.setTextData(haslo);
        wykonaj(job);
        return job.error() == QKeychain::NoError;
    };
    k.usun = [](const QString &nazwa) {
        QKeychain::DeletePasswordJob job(kUsluga);
        job.setKey(nazwa);
        wykonaj(job);
        // Deleting an entry that does not exist counts as success.
        return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
    };
    return k;
}
#endif

std::optional<SchowekHasel::Keyring> domyslny()
{
#ifdef KARDELO_HAVE_KEYCHAIN
    return keyringSystemu();
#else
    return std::nullopt;
#endif
}

std::optional<SchowekHasel::Keyring> &keyring()
{
    // Made on the first call, so the keyring routines are chosen the first time any password
    // routine runs.
    static std::optional<SchowekHasel::Keyring> k = domyslny();
    return k;
}

} // namespace

QString SchowekHasel::Odczytaj(const QString &nazwa)
{
    auto it = pamiec().constFind(nazwa);
    if (it != pamiec().constEnd()) {
        return it.value();
    }
    if (KeyringDostepny()) {
        // A failed read falls through to an empty result, with nothing cached.
        if (const auto haslo = keyring()->odczytaj(nazwa)) {
            pamiec().insert(nazwa, *haslo);
            wKeyringu().insert(nazwa, *haslo);
            return *haslo;
        }
    }
    return QString();
}

SchowekHasel::Zapis SchowekHasel::Zapisz(const QString &nazwa, const QString &haslo)
{
    pamiec().insert(nazwa, haslo);
    const auto znane = wKeyringu().constFind(nazwa);
    if (znane != wKeyringu().constEnd() && znane.value() == haslo) {
        return Zapis::WKeyringu;
    }
    // No password was given and none was ever read: there is nothing to store and nothing known to delete.
    if (znane == wKeyringu().constEnd() && haslo.isEmpty()) {
        return Zapis::NicDoZapisu;
    }
    if (!KeyringDostepny()) {
        return Zapis::TylkoPamiec;
    }
    const bool zrobione = haslo.isEmpty() ? keyring()->usun(nazwa) : keyring()->zapisz(nazwa, haslo);
    if (zrobione) {
        wKeyringu().insert(nazwa, haslo);
        return Zapis::WKeyringu;
    }
    // A failed job may have set the no-service flag in wykonaj, so availability is checked again
    // to tell "memory only" apart from a real failure.
    return KeyringDostepny() ? Zapis::Nieudany : Zapis::TylkoPamiec;
}

bool SchowekHasel::KeyringDostepny()
{
    return keyring().has_value() && !brakUslugi();
}

void SchowekHasel::TylkoPamiec(bool wlacz)
{
    brakUslugi() = false;
    wKeyringu().clear();
    if (wlacz) {
        // Memory-only mode drops the keyring routines and also forgets every password held so far.
        keyring().reset();
        pamiec().clear();
    } else {
        keyring() = domyslny();
    }
}

void SchowekHasel::UstawKeyring(const Keyring &k)
{
    brakUslugi() = false;
    // A newly set keyring starts with empty caches, so nothing read through the old one is used
    // again.
    keyring() = k;
    pamiec().clear();
    wKeyringu().clear();
}
