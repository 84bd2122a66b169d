/*
 * Reads the sender's settings from the "P1" and "Deweloper" sections of an INI file, and chooses
 * where that file is looked for.
 */
#include "sender/UstawieniaNadawcy.h"

#include "common/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

Rezultat<UstawieniaNadawcy> UstawieniaNadawcy::wczytaj(const QString &sciezka)
{
    UstawieniaNadawcy u;
    // An empty path skips reading altogether and returns the built-in defaults.
    if (sciezka.isEmpty()) {
        return u;
    }
    IniFile ini(sciezka);
    if (const Rezultat<> wczytany = ini.load(); !wczytany) {
        return Rezultat<UstawieniaNadawcy>::Blad(wczytany.blad());
    }
    const QString p1 = QStringLiteral("P1");
    u.hostTestowy = ini.readString(p1, QStringLiteral("HostTestowy"), u.hostTestowy).trimmed();
    u.hostProdukcyjny = ini.readString(p1, QStringLiteral("HostProdukcyjny"), u.hostProdukcyjny).trimmed();
    u.plikCA = ini.readString(p1, QStringLiteral("PlikCA")).trimmed();
    // Limits below 1 are raised to 1, so a configured 0 or -5 becomes 1 second.
    u.limitPolaczeniaSek = qMax(1, ini.readInteger(p1, QStringLiteral("LimitPolaczeniaSek"), u.limitPolaczeniaSek));
    u.limitCalkowitySek = qMax(1, ini.readInteger(p1, QStringLiteral("LimitCalkowitySek"), u.limitCalkowitySek));
    u.kodDewelopera = ini.readString(QStringLiteral("Deweloper"), QStringLiteral("KodDostepu")).trimmed();
    return u;
}

QString UstawieniaNadawcy::domyslnaSciezka()
{
    // A file beside the executable wins; otherwise the path in the user's config folder is
    // returned, whether or not a file exists there.
    const QString obok = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Vesperin.ini"));
    if (QFileInfo::exists(obok)) {
        return obok;
    }
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("Vesperin.ini"));
}
