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

bool &keyringDostepny()
{
    static bool dostepny =
#ifdef KARDELO_HAVE_KEYCHAIN
        true;
#else
        false;
#endif
    return dostepny;
}

#ifdef KARDELO_HAVE_KEYCHAIN
const QString kUsluga = QStringLiteral("Kardelo");

// Runs a keyring job to its end; the keyring answers asynchronously.
bool wykonaj(QKeychain::Job &job)
{
    job.setAutoDelete(false);
    QEventLoop petla;
    QObject::connect(&job, &QKeychain::Job::finished, &petla, &QEventLoop::quit);
    job.start();
    petla.exec();
    if (job.error() == QKeychain::NoBackendAvailable || job.error() == QKeychain::OtherError
        || job.error() == QKeychain::AccessDeniedByUser || job.error() == QKeychain::AccessDenied) {
        keyringDostepny() = false;
    }
    return job.error() == QKeychain::NoError;
}
#endif

} // namespace

QString SchowekHasel::Odczytaj(const QString &nazwa)
{
    auto it = pamiec().constFind(nazwa);
    if (it != pamiec().constEnd()) {
        return it.value();
    }
#ifdef KARDELO_HAVE_KEYCHAIN
    if (keyringDostepny()) {
        QKeychain::ReadPasswordJob job(kUsluga);
        job.setKey(nazwa);
        if (wykonaj(job)) {
            pamiec().insert(nazwa, job.textData());
            return job.textData();
        }
    }
#endif
    return QString();
}

bool SchowekHasel::Zapisz(const QString &nazwa, const QString &haslo)
{
    pamiec().insert(nazwa, haslo);
#ifdef KARDELO_HAVE_KEYCHAIN
    if (keyringDostepny()) {
        if (haslo.isEmpty()) {
            QKeychain::DeletePasswordJob job(kUsluga);
            job.setKey(nazwa);
            return wykonaj(job) || job.error() == QKeychain::EntryNotFound;
        }
        QKeychain::WritePasswordJob job(kUsluga);
        job.setKey(nazwa);
        job.setTextData(haslo);
        return wykonaj(job);
    }
#endif
    return false;
}

bool SchowekHasel::KeyringDostepny()
{
    return keyringDostepny();
}

void SchowekHasel::TylkoPamiec(bool wlacz)
{
    if (wlacz) {
        keyringDostepny() = false;
        pamiec().clear();
    } else {
        keyringDostepny() =
#ifdef KARDELO_HAVE_KEYCHAIN
            true;
#else
            false;
#endif
    }
}
