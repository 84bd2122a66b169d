#include "data/PacjenciRejestr.h"

#include "data/Zapytanie.h"

namespace {

// Text fields sort in Polish order; the key breaks ties so that pages never overlap.
QString poleWPorzadku(const QString &pole, bool malejaco)
{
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
    return naglowki.value(pole);
}

bool PacjenciRejestr::ustawSortowanie(const QString &pole, bool malejaco)
{
    if (!PolaSiatki().contains(pole))
        return false;
    poleSortowania_ = pole;
    malejaco_ = malejaco;
    return true;
}

QString PacjenciRejestr::warunek(QVariantList &parametry) const
{
    QString sql = QStringLiteral("(1=1)");
    if (!filtr_.pesel.isEmpty()) {
        sql += QStringLiteral(" and pesel like ?");
        parametry << filtr_.pesel + QLatin1Char('%');
    }
    if (!filtr_.nazwisko.isEmpty()) {
        sql += QStringLiteral(" and nazwisko like ?");
        parametry << QLatin1Char('%') + filtr_.nazwisko + QLatin1Char('%');
    }
    if (!filtr_.dataUr.isEmpty()) {
        sql += QStringLiteral(" and data_ur like ?");
        parametry << QLatin1Char('%') + filtr_.dataUr + QLatin1Char('%');
    }
    return sql;
}

QString PacjenciRejestr::porzadek() const
{
    if (poleSortowania_.isEmpty())
        return QStringLiteral("nazwisko collate PL, imie collate PL, idp");
    return poleWPorzadku(poleSortowania_, malejaco_);
}

bool PacjenciRejestr::czytajStrone(Zapytanie &q, int od, int ile) const
{
    QVariantList parametry;
    const QString sql = QStringLiteral("select * from D_PACJENT where %1 order by %2 limit ? offset ?")
                            .arg(warunek(parametry), porzadek());
    parametry << ile << od;
    return q.wykonaj(sql, parametry);
}

bool PacjenciRejestr::odswiez()
{
    // No count of the matches: the first page, read in the index's order, is all a keystroke waits for.
    beginResetModel();
    otwarty_ = false;
    wiecej_ = false;
    wiersze_.clear();
    Zapytanie q(polaczenie_);
    otwarty_ = czytajStrone(q, 0, RozmiarStrony);
    if (otwarty_) {
        nazwy_.clear();
        kolumny_.clear();
        for (int i = 0; i < q.liczbaKolumn(); ++i) {
            nazwy_ << q.nazwaKolumny(i);
            kolumny_.insert(nazwy_.last().toLower(), i);
        }
        kolumnySiatki_.clear();
        for (const QString &pole : PolaSiatki())
            kolumnySiatki_ << kolumna(pole);
        wiersze_ = q.zabierzWiersze();
        wiecej_ = wiersze_.size() == RozmiarStrony;
        blad_.clear();
    } else {
        blad_ = q.blad();
    }
    endResetModel();
    return otwarty_;
}

void PacjenciRejestr::zamknij()
{
    beginResetModel();
    otwarty_ = false;
    wiecej_ = false;
    wiersze_.clear();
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
    while (w < 0 && canFetchMore(QModelIndex()) && wiersze_.size() < kNajwyzej) {
        const int przed = int(wiersze_.size());
        fetchMore(QModelIndex());
        if (wiersze_.size() == przed)
            break;
        for (int i = przed; i < wiersze_.size() && w < 0; ++i)
            if (idp(i) == id)
                w = i;
    }
    return w;
}

bool PacjenciRejestr::przejdzWszystkie(const std::function<bool(const Zapytanie &q)> &krok, QString *blad) const
{
    constexpr int kStronaEksportu = 5000;
    Zapytanie q(polaczenie_);
    for (int od = 0;; od += kStronaEksportu) {
        if (!czytajStrone(q, od, kStronaEksportu)) {
            if (blad)
                *blad = q.blad();
            return false;
        }
        if (q.isEmpty())
            return true;
        int wiersze = 0;
        for (; !q.eof(); q.next(), ++wiersze)
            if (!krok(q))
                return true;
        if (wiersze < kStronaEksportu)
            return true;
    }
}

int PacjenciRejestr::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(wiersze_.size());
}

int PacjenciRejestr::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !otwarty_ ? 0 : int(PolaSiatki().size());
}

QVariant PacjenciRejestr::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= wiersze_.size() || index.column() >= kolumnySiatki_.size())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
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
    return !parent.isValid() && otwarty_ && !pobiera_ && wiecej_;
}

void PacjenciRejestr::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    Zapytanie q(polaczenie_);
    if (!czytajStrone(q, int(wiersze_.size()), RozmiarStrony) || q.isEmpty()) {
        // The last page was full, or the file changed under the list: it ends here.
        wiecej_ = false;
        return;
    }
    QList<QVariantList> strona = q.zabierzWiersze();
    wiecej_ = strona.size() == RozmiarStrony;
    // Views may ask for more while the rows are announced; that page is read next time.
    pobiera_ = true;
    beginInsertRows(QModelIndex(), int(wiersze_.size()), int(wiersze_.size() + strona.size()) - 1);
    wiersze_ << strona;
    endInsertRows();
    pobiera_ = false;
}
