#pragma once

#include <QString>

#include <functional>

class QProgressBar;
class QWidget;

// Accepts or refuses a downloaded file before it replaces the target (the drug bases are opened
// as databases and checked for their table); the argument is the temporary file.
using SprawdzeniePobranegoPliku = std::function<bool(const QString &plikTymczasowy)>;

// Downloads one file from the maker's server after asking "Tak/Nie/Anuluj" with the question.
// Only on "Tak": the file is fetched over HTTPS into a temporary file beside the target, checked
// with sprawdz (when given) and only then renamed over the target; a failed or refused download
// leaves the old target untouched. Shows "Plik [name] został pobrany." on success,
// "Brak pliku [name] na serwerze." after a 404 and otherwise offers a retry, the reason (a network
// failure, an HTTP status, a local write such as a full disk) under the fixed text; a failure on the
// server's side also names where the server is set (Serwer in [Aktualizacja] of the settings file,
// which a fresh install has not filled in). The progress bar
// (may be null) is shown during the transfer and hidden at the end; the transfer runs behind the modal
// busy window, so no other window takes input meanwhile. True when the file was saved.
bool PobierzPlik(QWidget *okno, QProgressBar *pasek, const QString &adres, const QString &plikDocelowy,
                 const QString &pytanie, const QString &nazwa, const SprawdzeniePobranegoPliku &sprawdz = {});
