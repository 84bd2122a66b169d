/*
 * Maps errno values to fixed Polish texts through one switch whose cases each return at once, so
 * the order of the cases has no effect on the result. AtomicFile and BlokadaPliku put these texts
 * after their own headings, so a failure reads the same whatever locale the program runs under.
 */
#include "common/BladSystemu.h"

#include <cerrno>

namespace BladSystemu {

QString opis(int numer)
{
    switch (numer) {
    // ENOSPC, EDQUOT and EFBIG are the reasons a write or sync in AtomicFile gives when the file
    // cannot grow.
    case ENOSPC:
        return QStringLiteral("Brak wolnego miejsca na urządzeniu");
    case EDQUOT:
        return QStringLiteral("Przekroczony limit dyskowy");
    case EFBIG:
        return QStringLiteral("Plik zbyt duży");
    case EACCES:
        return QStringLiteral("Brak dostępu");
    case EPERM:
        return QStringLiteral("Operacja niedozwolona");
    case EROFS:
        return QStringLiteral("System plików wyłącznie do odczytu");
    case EIO:
        return QStringLiteral("Błąd wejścia/wyjścia");
    case ENOENT:
        return QStringLiteral("Nie ma takiego pliku ani katalogu");
    case ENOTDIR:
        return QStringLiteral("Nie jest katalogiem");
    case EISDIR:
        return QStringLiteral("Jest katalogiem");
    case ENOTEMPTY:
        return QStringLiteral("Katalog nie jest pusty");
    case ENAMETOOLONG:
        return QStringLiteral("Za długa nazwa pliku");
    case ELOOP:
        return QStringLiteral("Za duże zagnieżdżenie dowiązań symbolicznych");
    case EEXIST:
        return QStringLiteral("Plik istnieje");
    case EBUSY:
        return QStringLiteral("Urządzenie lub zasoby zajęte");
    case ETXTBSY:
        return QStringLiteral("Plik wykonywalny zajęty");
    case EXDEV:
        return QStringLiteral("Błędne dowiązanie między urządzeniami");
    case EMFILE:
        return QStringLiteral("Za dużo otwartych plików");
    case ENFILE:
        return QStringLiteral("Za dużo otwartych plików w systemie");
    case ENOMEM:
        return QStringLiteral("Nie można przydzielić pamięci");
    case ESTALE:
        return QStringLiteral("Nieaktualny uchwyt pliku");
    case ENOTCONN:
        return QStringLiteral("Drugi koniec nie jest połączony");
    // AtomicFile's sync counts EINVAL and EROFS from fsync as done, so these texts come only from
    // other calls.
    case EINVAL:
        return QStringLiteral("Zły argument");
    case ENOLCK:
        return QStringLiteral("Brak dostępnych blokad");
    case EDEADLK:
        return QStringLiteral("Uniknięto zakleszczenia zasobów");
    // writeAll retries on EINTR and TemporaryFile::close counts it as success, so this text comes
    // only from other calls.
    case EINTR:
        return QStringLiteral("Przerwane wywołanie systemowe");
    case EAGAIN:
        return QStringLiteral("Zasoby chwilowo niedostępne");
    case EBADF:
        return QStringLiteral("Błędny deskryptor pliku");
    case EMLINK:
        return QStringLiteral("Za dużo dowiązań");
    case ENOSYS:
        return QStringLiteral("Nie zaimplementowana funkcja");
    case EOPNOTSUPP:
        return QStringLiteral("Operacja nie obsługiwana");
    // Any value not listed still gives Polish text with its decimal number, e.g. 1234 gives "Błąd
    // systemu nr 1234".
    default:
        return QStringLiteral("Błąd systemu nr %1").arg(numer);
    }
}

} // namespace BladSystemu
