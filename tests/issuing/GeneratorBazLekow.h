/*
 * Generates seeded random rows for three drug tables and writes each list to a SQLite file through
 * the sqlcipher header. Row builders take a seed and draw every random value from one generator,
 * so a seed fixes the rows. Names come from Nazwa and codes from Ean. Each Zapisz* function pairs
 * a create and an insert statement with a lambda that turns a row into text values in placeholder
 * order. The shared Zapisz template runs them in one transaction. An optional podmiot column
 * switches between two schemas for the register and the refund list.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <sqlcipher/sqlite3.h>

#include <random>

// Writes drug bases for tests and benchmarks: the register (rejestrlekow), the refund list (A1)
// and an own base (D_LEKI_BAZA), with synthetic names holding Polish letters.
namespace GeneratorBazLekow {

// One register package row; the fields follow the rejestrlekow column order, except calosc, which
// ZapiszRejestr derives.
struct WierszRejestru {
    QString ean, nazwa, postac, moc, substancja, wielkosc, jednostka, opakowanie, dostepnosc, podmiot;
};

// One A1 refund row; ZapiszRefundacje writes podmiot last, after zakres, not in this field order.
struct WierszRefundacji {
    QString typ, ean, nazwa, sc, opakowanie, odplatnosc, podmiot, doplata, grupa, zakres;
};

// One own-base row; idbl is written as given, so a repeated id makes the insert fail on the
// primary key.
struct WierszWlasny {
    int idbl;
    QString nazwa, grupa, postac, dawka, iloscWOpakowaniu, dawkowanie, ilosc, tresc, odplatnosc, ean;
    bool receptura = false;
};

// Joins two to four random syllables of two or three characters each, so names have 4 to 12
// characters, then capitalises the first one; 'ła' then 'per' gives 'Łaper'.
inline QString Nazwa(std::mt19937 &gen)
{
    static const QStringList sylaby = {"ła",  "zó", "per", "mi",  "dal", "ść", "ko",  "rę", "sal", "fen",
                                       "ami", "ńo", "tra", "żel", "bu",  "xa", "quo", "le", "vi",  "ąs"};
    QString nazwa;
    const int n = std::uniform_int_distribution<int>(2, 4)(gen);
    for (int i = 0; i < n; ++i) {
        nazwa += sylaby.at(std::uniform_int_distribution<int>(0, int(sylaby.size()) - 1)(gen));
    }
    nazwa[0] = nazwa.at(0).toUpper();
    return nazwa;
}

// '590' followed by a number from 1000000000 to 9999999999, always ten digits, so every code has
// 13 characters; codes are drawn independently and may repeat.
inline QString Ean(std::mt19937 &gen)
{
    return QStringLiteral("590") + QString::number(std::uniform_int_distribution<qint64>(1000000000, 9999999999)(gen));
}

// n package rows, about four per product.
inline QList<WierszRejestru> LosowyRejestr(int n, unsigned ziarno = 1)
{
    static const QStringList postacie = {"tabl. powl.", "kaps. twarde", "syrop", "maść", "roztwór do wstrzykiwań"};
    static const QStringList opakowania = {"30 szt.", "60 szt.", "1 butelka 100 ml", "blister 10", "tabl."};
    std::mt19937 gen(ziarno);
    QList<WierszRejestru> wiersze;
    // Each product draws 1 to 7 packages sharing name, substance, form and a strength of 25 to 500
    // mg in steps of 25. The inner loop stops at n, so the last product may be cut short.
    while (wiersze.size() < n) {
        const QString nazwa = Nazwa(gen);
        const QString substancja = Nazwa(gen).toLower() + QStringLiteral("um");
        const QString postac = postacie.at(std::uniform_int_distribution<int>(0, 4)(gen));
        const QString moc = QString::number(std::uniform_int_distribution<int>(1, 20)(gen) * 25) + " mg";
        const int paczki = std::uniform_int_distribution<int>(1, 7)(gen);
        for (int p = 0; p < paczki && wiersze.size() < n; ++p) {
            const QString opakowanie = opakowania.at(std::uniform_int_distribution<int>(0, 4)(gen));
            wiersze.append({Ean(gen),
                            nazwa,
                            postac,
                            moc,
                            substancja,
                            opakowanie.section(' ', 0, 0),
                            opakowanie.section(' ', 1),
                            opakowanie,
                            p % 5 == 4 ? "Rpw" : "Rp",
                            QStringLiteral("Zakłady Farmaceutyczne ") + Nazwa(gen)});
        }
    }
    return wiersze;
}

// n refund rows of the three kinds (drugs, foods, devices) with payment levels and ranges.
inline QList<WierszRefundacji> LosowaRefundacja(int n, unsigned ziarno = 2)
{
    static const QStringList typy = {"RL", "RL", "RL", "RS", "RW"};
    static const QStringList poziomy = {"B", "R", "30%", "50%", "100%"};
    static const QStringList zakresy = {"", "Senior", "Ciężarna", "Senior, Ciężarna"};
    std::mt19937 gen(ziarno);
    QList<WierszRefundacji> wiersze;
    for (int i = 0; i < n; ++i) {
        // The type follows the row index, so three of every five rows are RL, then one RS and one
        // RW.
        const QString typ = typy.at(i % typy.size());
        const QString nazwa = Nazwa(gen) + QStringLiteral(", tabl., ")
                              + QString::number(std::uniform_int_distribution<int>(1, 40)(gen) * 5) + " mg";
        wiersze.append({typ,
                        Ean(gen),
                        nazwa,
                        Nazwa(gen).toLower() + "um",
                        "30 szt.",
                        poziomy.at(std::uniform_int_distribution<int>(0, 4)(gen)),
                        QStringLiteral("Podmiot ") + Nazwa(gen),
                        QString::number(std::uniform_int_distribution<int>(0, 5000)(gen) / 100.0, 'f', 2),
                        QString::number(1000 + i % 300),
                        zakresy.at(std::uniform_int_distribution<int>(0, 3)(gen))});
    }
    return wiersze;
}

inline bool Wykonaj(sqlite3 *db, const char *sql)
{
    // True only for SQLITE_OK; any error message is discarded.
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Runs one insert per row, values bound in order.
template <typename Wiersz, typename Wartosci>
bool Zapisz(const QString &plik, const char *tworz, const char *wstaw, const QList<Wiersz> &wiersze, Wartosci wartosci)
{
    // The steps run as create, begin, prepare, rows and commit. ok short-circuits, so the first
    // failure skips the rest and false is returned. A file that already holds the table fails at
    // create, since the statement has no 'if not exists'.
    sqlite3 *db = nullptr;
    // sqlite3_open can hand back a handle even on failure, so it is closed before returning.
    if (sqlite3_open(plik.toUtf8().constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    bool ok = Wykonaj(db, tworz) && Wykonaj(db, "begin");
    sqlite3_stmt *stmt = nullptr;
    ok = ok && sqlite3_prepare_v2(db, wstaw, -1, &stmt, nullptr) == SQLITE_OK;
    for (const Wiersz &w : wiersze) {
        if (!ok) {
            break;
        }
        const QStringList pola = wartosci(w);
        for (int i = 0; i < pola.size(); ++i) {
            const QByteArray tekst = pola.at(i).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because tekst is
            // destroyed at the end of this iteration.
            sqlite3_bind_text(stmt, i + 1, tekst.constData(), int(tekst.size()), SQLITE_TRANSIENT);
        }
        // A row that does not end in SQLITE_DONE, such as a duplicate key, sets ok to false, and
        // the next iteration breaks out.
        ok = sqlite3_step(stmt) == SQLITE_DONE;
        // Reset lets the prepared statement run again for the next row, whose values are all bound
        // afresh.
        sqlite3_reset(stmt);
    }
    // Finalizing a null statement is a no-op in SQLite, so this line is also reached after a
    // failed prepare.
    sqlite3_finalize(stmt);
    ok = ok && Wykonaj(db, "commit");
    sqlite3_close(db);
    return ok;
}

inline bool ZapiszRejestr(const QString &plik, const QList<WierszRejestru> &wiersze, bool zPodmiotem = true)
{
    // Values come in placeholder order; calosc joins name, substance, strength and form with
    // spaces, e.g. 'Łaper salum 50 mg syrop'.
    auto wartosci = [zPodmiotem](const WierszRejestru &w) {
        QStringList pola = {w.ean,
                            w.nazwa,
                            w.postac,
                            w.moc,
                            w.substancja,
                            w.wielkosc,
                            w.jednostka,
                            w.opakowanie,
                            w.dostepnosc,
                            w.nazwa + " " + w.substancja + " " + w.moc + " " + w.postac};
        if (zPodmiotem) {
            pola << w.podmiot;
        }
        return pola;
    };
    // zPodmiotem picks either the schema and insert with 11 placeholders or the one without
    // podmiot with 10, matching the count the lambda yields.
    return zPodmiotem
               ? Zapisz(plik,
                        "create table rejestrlekow (idrl integer primary key, ean text, nazwa text, postac text, moc "
                        "text, substancja text, wielkosc text, jednostkawielkosci text, opakowanie text, dostepnosc "
                        "text, calosc text, podmiot text)",
                        "insert into rejestrlekow (ean, nazwa, postac, moc, substancja, wielkosc, jednostkawielkosci, "
                        "opakowanie, dostepnosc, calosc, podmiot) values (?,?,?,?,?,?,?,?,?,?,?)",
                        wiersze,
                        wartosci)
               : Zapisz(plik,
                        "create table rejestrlekow (idrl integer primary key, ean text, nazwa text, postac text, moc "
                        "text, substancja text, wielkosc text, jednostkawielkosci text, opakowanie text, dostepnosc "
                        "text, calosc text)",
                        "insert into rejestrlekow (ean, nazwa, postac, moc, substancja, wielkosc, jednostkawielkosci, "
                        "opakowanie, dostepnosc, calosc) values (?,?,?,?,?,?,?,?,?,?)",
                        wiersze,
                        wartosci);
}

inline bool ZapiszRefundacje(const QString &plik, const QList<WierszRefundacji> &wiersze, bool zPodmiotem = true)
{
    // Values follow the insert's column order, with podmiot appended last only when zPodmiotem is
    // set, giving 10 or 9 values.
    auto wartosci = [zPodmiotem](const WierszRefundacji &w) {
        QStringList pola = {w.typ, w.ean, w.nazwa, w.sc, w.opakowanie, w.odplatnosc, w.doplata, w.grupa, w.zakres};
        if (zPodmiotem) {
            pola << w.podmiot;
        }
        return pola;
    };
    return zPodmiotem ? Zapisz(plik,
                               "create table A1 (typ text, ean text, nazwa text, sc text, opakowanie text, odplatnosc "
                               "text, doplata text, grupa text, zakres text, podmiot text)",
                               "insert into A1 (typ, ean, nazwa, sc, opakowanie, odplatnosc, doplata, grupa, zakres, "
                               "podmiot) values (?,?,?,?,?,?,?,?,?,?)",
                               wiersze,
                               wartosci)
                      : Zapisz(plik,
                               "create table A1 (typ text, ean text, nazwa text, sc text, opakowanie text, odplatnosc "
                               "text, doplata text, grupa text, zakres text)",
                               "insert into A1 (typ, ean, nazwa, sc, opakowanie, odplatnosc, doplata, grupa, zakres) "
                               "values (?,?,?,?,?,?,?,?,?)",
                               wiersze,
                               wartosci);
}

inline bool ZapiszWlasna(const QString &plik, const QList<WierszWlasny> &wiersze)
{
    return Zapisz(plik,
                  "create table D_LEKI_BAZA (idbl integer primary key, grupa text, nazwa text, receptura integer, "
                  "Dawakowanie text, Postac text, Dawka text, IloscWOpakowaniu text, JednostkaMiary text, Ilosc text, "
                  "Tresc text, odplatnosc text, ean text)",
                  "insert into D_LEKI_BAZA (idbl, grupa, nazwa, receptura, Dawakowanie, Postac, Dawka, "
                  "IloscWOpakowaniu, Ilosc, Tresc, odplatnosc, ean) values (?,?,?,?,?,?,?,?,?,?,?,?)",
                  wiersze,
                  [](const WierszWlasny &w) {
                      // idbl is bound explicitly, and receptura goes in as the text '1' or '0',
                      // which the integer column's affinity stores as a number.
                      return QStringList{QString::number(w.idbl),
                                         w.grupa,
                                         w.nazwa,
                                         w.receptura ? "1" : "0",
                                         w.dawkowanie,
                                         w.postac,
                                         w.dawka,
                                         w.iloscWOpakowaniu,
                                         w.ilosc,
                                         w.tresc,
                                         w.odplatnosc,
                                         w.ean};
                  });
}

} // namespace GeneratorBazLekow
