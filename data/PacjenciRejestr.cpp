/*
 * A table model over D_PACJENT that shows the patient grid page by page, filtered by PESEL prefix,
 * surname and birth date and sorted by one grid field. The first page comes from odswiez and later
 * ones from fetchMore as views scroll; both go through czytajStrone, which takes a surname-only
 * search in the default order from the in-memory index indeks_ and everything else from SQL with
 * limit and offset. Column positions are learned from each query's result, so the grid, wartosc
 * and idp find fields by name rather than by position. przejdzWszystkie walks the whole filtered
 * list in larger pages of its own for export.
 */
#include "data/PacjenciRejestr.h"

#include "data/Zapytanie.h"

namespace {

// Text fields sort in Polish order; the key breaks ties so that pages never overlap.
QString poleWPorzadku(const QString &pole, bool malejaco)
{
    // Example: nazwisko descending gives "nazwisko collate PL desc, idp desc"; idp alone needs no
    // tie-breaker, being the key.
    const QString kierunek = malejaco ? QStringLiteral(" desc") : QStringLiteral(" asc");
    if (pole == QLatin1String("idp"))
        return QStringLiteral("idp") + kierunek;
    return pole + QStringLiteral(" collate PL") + kierunek + QStringLiteral(", idp") + kierunek;
}

} // namespace

PacjenciRejestr::PacjenciRejestr(const Polaczenie *polaczenie, QObject *parent)
    : QAbstractTableModel(parent)
    , polaczenie_(polaczenie)
{}

const QStringList &PacjenciRejestr::PolaSiatki()
{
    static const QStringList pola = {QStringLiteral("idp"),
                                     QStringLiteral("pesel"),
                                     QStringLiteral("nazwisko"),
                                     QStringLiteral("imie"),
                                     QStringLiteral("data_ur"),
                                     QStringLiteral("miejscowosc"),
                                     QStringLiteral("telefon"),
                                     QStringLiteral("oddzialNFZ")};
    return pola;
}

QString PacjenciRejestr::NaglowekPola(const QString &pole)
{
    static const QHash<QString, QString> naglowki = {{QStringLiteral("idp"), QStringLiteral("ID")},
                                                     {QStringLiteral("pesel"), QStringLiteral("PESEL")},
                                                     {QStringLiteral("nazwisko"), QStringLiteral("Nazwisko")},
                                                     {QStringLiteral("imie"), QStringLiteral("Imię")},
                                                     {QStringLiteral("data_ur"), QStringLiteral("Data ur.")},
                                                     {QStringLiteral("miejscowosc"), QStringLiteral("Miejscowość")},
                                                     {QStringLiteral("telefon"), QStringLiteral("Telefon")},
                                                     {QStringLiteral("oddzialNFZ"), QStringLiteral("Oddział NFZ")}};
    // A field outside the grid gets an empty header.
    return naglowki.value(pole);
}

bool PacjenciRejestr::ustawSortowanie(const QString &pole, bool malejaco)
{
    // Only grid fields are accepted, which also keeps any other text out of the order by clause
    // built from poleSortowania_.
    if (!PolaSiatki().contains(pole))
        return false;
    poleSortowania_ = pole;
    malejaco_ = malejaco;
    return true;
}

PacjenciRejestr::Wzorce PacjenciRejestr::wzorce() const
{
    // PESEL from its first digit, surname and birth date anywhere in the value.
    Wzorce w;
    // An empty filter gives an empty pattern, which warunek then leaves out of the query.
    if (!filtr_.pesel.isEmpty())
        w.pesel = (filtr_.pesel + QLatin1Char('%')).toUtf8();
    if (!filtr_.nazwisko.isEmpty())
        w.nazwisko = (QLatin1Char('%') + filtr_.nazwisko + QLatin1Char('%')).toUtf8();
    if (!filtr_.dataUr.isEmpty())
        w.dataUr = (QLatin1Char('%') + filtr_.dataUr + QLatin1Char('%')).toUtf8();
    return w;
}

QString PacjenciRejestr::warunek(QVariantList &parametry) const
{
    const Wzorce w = wzorce();
    // (1=1) lets each filter append its own "and" without checking whether one came before.
    QString sql = QStringLiteral("(1=1)");
    if (!w.pesel.isEmpty()) {
        sql += QStringLiteral(" and pesel like ?");
        parametry << QString::fromUtf8(w.pesel);
    }
    if (!w.nazwisko.isEmpty()) {
        sql += QStringLiteral(" and nazwisko like ?");
        parametry << QString::fromUtf8(w.nazwisko);
    }
    if (!w.dataUr.isEmpty()) {
        sql += QStringLiteral(" and data_ur like ?");
        parametry << QString::fromUtf8(w.dataUr);
    }
    return sql;
}

QString PacjenciRejestr::porzadek() const
{
    if (poleSortowania_.isEmpty())
        return QStringLiteral("nazwisko collate PL, imie collate PL, idp");
    return poleWPorzadku(poleSortowania_, malejaco_);
}

// od is the offset and ile the page size, appended after the filter values so the placeholders
// line up in order.
Rezultat<> PacjenciRejestr::czytajStrone(Zapytanie &q, int od, int ile) const
{
    QVariantList parametry;
    // Only the condition and order texts are joined in; the filter values and page bounds are
    // bound as parameters.
    const QString sql = QStringLiteral("select * from D_PACJENT where %1 order by %2 limit ? offset ?")
                            .arg(warunek(parametry), porzadek());
    parametry << ile << od;
    return q.wykonaj(sql, parametry);
}

bool PacjenciRejestr::zIndeksu() const
{
    // Without a filter the file's own index gives the first rows at once; other orders, and the
    // PESEL and birth-date filters, are left to the database.
    const Wzorce w = wzorce();
    // The index serves only a surname search in the default order; a chosen sort, no surname
    // pattern or any other filter takes the SQL path.
    return poleSortowania_.isEmpty() && !w.nazwisko.isEmpty() && w.pesel.isEmpty() && w.dataUr.isEmpty();
}

Rezultat<> PacjenciRejestr::czytajStroneZIndeksu(Zapytanie &q, int ile, QList<QVariantList> &strona)
{
    // The index is brought up to date first, so its version tells whether the file changed.
    if (Rezultat<> r = indeks_.aktualizuj(*polaczenie_); !r)
        return r;
    if (indeks_.wersja() != wersjaIndeksu_) {
        // The file changed since the list's last page: find where that page ended anew.
        wersjaIndeksu_ = indeks_.wersja();
        pozycjaIndeksu_ = 0;
        // The matches the list already holds are searched over again from the start, so the search
        // below continues after them.
        indeks_.szukaj(wzorce().nazwisko, pozycjaIndeksu_, int(wiersze_.size()));
    }
    const QList<qint64> idp = indeks_.szukaj(wzorce().nazwisko, pozycjaIndeksu_, ile);
    // Only the placeholders are joined to the fixed text; the keys are bound.
    QString znaki = QStringLiteral("?");
    // An empty result still needs one placeholder for a valid in (...), so -1 is bound as its key.
    QVariantList parametry{idp.isEmpty() ? QVariant(-1) : QVariant(idp.first())};
    for (qsizetype i = 1; i < idp.size(); ++i) {
        znaki += QStringLiteral(",?");
        parametry << idp.at(i);
    }
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select * from D_PACJENT where idp in (%1)").arg(znaki), parametry); !r)
        return r;
    zapamietajKolumny(q);
    // The in (...) query returns rows in no set order, so they are keyed by idp and laid out in
    // the index's order; an id whose row is gone is skipped.
    QHash<qint64, QVariantList> wiersze;
    for (QVariantList &w : q.zabierzWiersze())
        wiersze.insert(w.at(kolumna(QStringLiteral("idp"))).toLongLong(), std::move(w));
    strona.clear();
    for (qint64 id : idp)
        if (wiersze.contains(id))
            strona << wiersze.take(id);
    // More pages remain while the index position has not reached the index's end.
    wiecej_ = pozycjaIndeksu_ < indeks_.rozmiar();
    return {};
}

Rezultat<> PacjenciRejestr::czytajStrone(Zapytanie &q, QList<QVariantList> &strona)
{
    if (zIndeksu())
        return czytajStroneZIndeksu(q, RozmiarStrony, strona);
    if (Rezultat<> r = czytajStrone(q, int(wiersze_.size()), RozmiarStrony); !r)
        return r;
    zapamietajKolumny(q);
    strona = q.zabierzWiersze();
    // A short page means the query ran out of rows; a full one may be followed by an empty page.
    wiecej_ = strona.size() == RozmiarStrony;
    return {};
}

void PacjenciRejestr::zapamietajKolumny(const Zapytanie &q)
{
    nazwy_.clear();
    kolumny_.clear();
    for (int i = 0; i < q.liczbaKolumn(); ++i) {
        nazwy_ << q.nazwaKolumny(i);
        // Names are kept lower-cased, so kolumna finds a field whatever the case of the name it is
        // given.
        kolumny_.insert(nazwy_.last().toLower(), i);
    }
    kolumnySiatki_.clear();
    for (const QString &pole : PolaSiatki())
        kolumnySiatki_ << kolumna(pole);
}

Rezultat<> PacjenciRejestr::odswiez()
{
    // No count of the matches: the first page is all a keystroke waits for.
    beginResetModel();
    otwarty_ = false;
    wiecej_ = false;
    // The list is emptied before reading, so czytajStrone starts at offset 0 and the index path at
    // its beginning.
    wiersze_.clear();
    pozycjaIndeksu_ = 0;
    wersjaIndeksu_ = indeks_.wersja();
    Zapytanie q(polaczenie_);
    QList<QVariantList> strona;
    Rezultat<> wynik = czytajStrone(q, strona);
    // On failure the model stays closed: columnCount gives 0 and canFetchMore false, and the
    // caller gets the reason.
    otwarty_ = wynik.ok();
    if (otwarty_)
        wiersze_ = std::move(strona);
    else
        wiecej_ = false;
    endResetModel();
    return wynik;
}

void PacjenciRejestr::zamknij()
{
    beginResetModel();
    otwarty_ = false;
    wiecej_ = false;
    wiersze_.clear();
    // Unlike odswiez, this also empties the index.
    indeks_.wyczysc();
    endResetModel();
}

int PacjenciRejestr::kolumna(const QString &nazwa) const
{
    return kolumny_.value(nazwa.toLower(), -1);
}

QVariant PacjenciRejestr::wartosc(int wiersz, const QString &nazwa) const
{
    const int k = kolumna(nazwa);
    if (wiersz < 0 || wiersz >= wiersze_.size() || k < 0)
        return {};
    return wiersze_.at(wiersz).at(k);
}

QString PacjenciRejestr::tekst(int wiersz, const QString &nazwa) const
{
    return wartosc(wiersz, nazwa).toString();
}

int PacjenciRejestr::idp(int wiersz) const
{
    const QVariant v = wartosc(wiersz, QStringLiteral("idp"));
    // -1 marks a row out of range or a result without an idp column.
    return v.isValid() ? v.toInt() : -1;
}

int PacjenciRejestr::wierszPacjenta(int id) const
{
    for (int w = 0; w < wiersze_.size(); ++w)
        if (idp(w) == id)
            return w;
    return -1;
}

int PacjenciRejestr::doczytajDoPacjenta(int id)
{
    // A row far down is not worth reading the whole list for.
    constexpr int kNajwyzej = 16 * RozmiarStrony;
    int w = wierszPacjenta(id);
    // Reads on page by page until the patient appears, the list ends or kNajwyzej rows are held; a
    // fetch that adds nothing ends the loop so it cannot spin.
    while (w < 0 && canFetchMore(QModelIndex()) && wiersze_.size() < kNajwyzej) {
        const int przed = int(wiersze_.size());
        fetchMore(QModelIndex());
        if (wiersze_.size() == przed)
            break;
        // Only the rows just added are searched.
        for (int i = przed; i < wiersze_.size() && w < 0; ++i)
            if (idp(i) == id)
                w = i;
    }
    return w;
}

Rezultat<> PacjenciRejestr::przejdzWszystkie(const std::function<bool(const Zapytanie &q)> &krok) const
{
    constexpr int kStronaEksportu = 5000;
    Zapytanie q(polaczenie_);
    // Each round reads the next 5000 rows of the same filter and order; krok returning false ends
    // the walk with success.
    for (int od = 0;; od += kStronaEksportu) {
        if (Rezultat<> r = czytajStrone(q, od, kStronaEksportu); !r)
            return r;
        if (q.isEmpty())
            return {};
        int wiersze = 0;
        for (; !q.eof(); q.next(), ++wiersze)
            if (!krok(q))
                return {};
        // A short page is the last one, which saves one more query.
        if (wiersze < kStronaEksportu)
            return {};
    }
}

int PacjenciRejestr::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(wiersze_.size());
}

int PacjenciRejestr::columnCount(const QModelIndex &parent) const
{
    // A closed model shows no columns, so views draw no stale header.
    return parent.isValid() || !otwarty_ ? 0 : int(PolaSiatki().size());
}

QVariant PacjenciRejestr::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= wiersze_.size() || index.column() >= kolumnySiatki_.size())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // The grid column is mapped to the result's column through kolumnySiatki_.
    const int k = kolumnySiatki_.at(index.column());
    return k < 0 ? QVariant() : wiersze_.at(index.row()).at(k);
}

QVariant PacjenciRejestr::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0 && section < PolaSiatki().size())
        return NaglowekPola(PolaSiatki().at(section));
    if (orientation == Qt::Vertical)
        return {}; // the row indicator column carries no numbers
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool PacjenciRejestr::canFetchMore(const QModelIndex &parent) const
{
    // pobiera_ blocks a nested fetch while rows are being announced.
    return !parent.isValid() && otwarty_ && !pobiera_ && wiecej_;
}

void PacjenciRejestr::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    Zapytanie q(polaczenie_);
    QList<QVariantList> strona;
    const Rezultat<> wynik = czytajStrone(q, strona);
    if (!wynik || strona.isEmpty()) {
        // The last page was full, or the file changed under the list: it ends here.
        wiecej_ = false;
        if (!wynik)
            emit bladOdczytu(wynik.blad());
        return;
    }
    // Views may ask for more while the rows are announced; that page is read next time.
    pobiera_ = true;
    // Example: with 200 rows held and a page of 100, rows 200 to 299 are announced.
    beginInsertRows(QModelIndex(), int(wiersze_.size()), int(wiersze_.size() + strona.size()) - 1);
    wiersze_ << strona;
    endInsertRows();
    pobiera_ = false;
}
