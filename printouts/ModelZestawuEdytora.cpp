/*
 * Backs the layout-set editor's grid with a flat list of rows built from one set. Wypelnij walks
 * the item positions in a fixed editor order, inserts a header row whenever the group text
 * changes, and stores each item's cell texts and colour. Views read and edit rows through the Qt
 * model overrides. Callers use the row-index accessors, which treat group rows and out-of-range
 * rows as empty. Group rows carry only their group text; item rows also keep their set name,
 * position, barcode flag and colour.
 */
#include "printouts/ModelZestawuEdytora.h"

#include "data/PozycjeZestawu.h"
#include "printouts/LiczbyEdytora.h"
#include "printouts/RysowanieElementow.h"

#include <QFont>

namespace {

// Column headers in Kolumna order; the first column has none.
const char *const kNaglowki[ModelZestawuEdytora::LiczbaKolumn] = {
    "", "Grupa", "Nazwa", "Czcionka", "Rozmiar", "Bold", "Italic", "Kolor", "Wyr.", "X", "Y", "H"};

// The background of group header rows (the tooltip colour).
const QColor kTloGrupy(0xFF, 0xFF, 0xE1);

QString LiteraWyrownania(int align)
{
    switch (align) {
    case 0:
        return QStringLiteral("L");
    case 1:
        return QStringLiteral("S");
    case 2:
        return QStringLiteral("P");
    default:
        return QString();
    }
}

} // namespace

ModelZestawuEdytora::ModelZestawuEdytora(QObject *parent)
    : QAbstractTableModel(parent)
{}

// Built once on first use: positions 0–3, then 5, 6, 7, 4, then 8 through 36, then the thirteen
// listed ones. That writes 8 + 29 + 13 = 50 entries in all.
const std::array<int, LiczbaPozycjiZestawu> &ModelZestawuEdytora::KolejnoscPozycji()
{
    static const std::array<int, LiczbaPozycjiZestawu> kolejnosc = [] {
        std::array<int, LiczbaPozycjiZestawu> k{0, 1, 2, 3, 5, 6, 7, 4};
        int i = 8;
        for (int p = 8; p <= 36; ++p)
            k[i++] = p;
        for (int p : {41, 42, 43, 44, 49, 46, 47, 48, 45, 39, 40, 37, 38})
            k[i++] = p;
        return k;
    }();
    return kolejnosc;
}

QString ModelZestawuEdytora::HtmlKoloru(const QColor &kolor, int wiersz)
{
    // Each channel becomes two upper-case hex digits; for example, red 255, green 0, blue 16 gives
    // FF0010.
    const QString hex = QStringLiteral("%1%2%3")
                            .arg(kolor.red(), 2, 16, QLatin1Char('0'))
                            .arg(kolor.green(), 2, 16, QLatin1Char('0'))
                            .arg(kolor.blue(), 2, 16, QLatin1Char('0'))
                            .toUpper();
    // The link target is the row index, so the text depends on where the row sits in the grid.
    return QStringLiteral("<FONT color=\"#%1\">kolor</FONT> <a href=\"%2\">...</a>").arg(hex).arg(wiersz);
}

ModelZestawuEdytora::Wiersz ModelZestawuEdytora::WierszPozycji(const _ReceptaParamSet &zestaw, int pozycja)
{
    const _ReceptaParamItem &item = zestaw[pozycja];
    Wiersz w;
    w.zestaw = zestaw.Name;
    w.pozycja = pozycja;
    w.kod = item.BarCode;
    w.kolor = KolorGdiPlus(item.FontColor);
    w.teksty[KolGrupa] = GrupaPozycji(pozycja);
    w.teksty[KolNazwa] = EtykietaPozycji(pozycja);
    // Barcode items leave the font cells empty and show the height; text items show the font cells
    // and leave H empty.
    if (!item.BarCode) {
        w.teksty[KolCzcionka] = item.FontName;
        w.teksty[KolRozmiar] = LiczbaWyswietlana(item.FontSize);
        w.teksty[KolBold] = item.Bold ? QStringLiteral("T") : QString();
        w.teksty[KolItalic] = item.Italic ? QStringLiteral("T") : QString();
    } else {
        w.teksty[KolH] = LiczbaWyswietlana(item.Height);
    }
    w.teksty[KolWyr] = LiteraWyrownania(item.Align);
    w.teksty[KolX] = LiczbaWyswietlana(item.MarginX);
    w.teksty[KolY] = LiczbaWyswietlana(item.MarginY);
    return w;
}

void ModelZestawuEdytora::Wypelnij(const _ReceptaParamSet *zestaw)
{
    beginResetModel();
    wiersze.clear();
    if (zestaw) {
        QString grupa;
        for (int pozycja : KolejnoscPozycji()) {
            Wiersz w = WierszPozycji(*zestaw, pozycja);
            // A header is added whenever the group text differs from the previous item's, so a
            // group that the order splits in two gets a second header.
            if (w.teksty[KolGrupa] != grupa) {
                grupa = w.teksty[KolGrupa];
                Wiersz naglowek;
                naglowek.grupa = true;
                naglowek.teksty[KolGrupa] = grupa;
                wiersze.append(naglowek);
            }
            wiersze.append(w);
        }
        // The colour HTML embeds row indexes, which are final only after every header row is in
        // place.
        for (int r = 0; r < wiersze.size(); ++r) {
            if (!wiersze[r].grupa)
                wiersze[r].teksty[KolKolor] = HtmlKoloru(wiersze[r].kolor, r);
        }
    }
    endResetModel();
}

int ModelZestawuEdytora::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(wiersze.size());
}

int ModelZestawuEdytora::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : LiczbaKolumn;
}

// Grey marks cells that do not apply to the row: the font cells on a barcode item, and H on a text
// item.
bool ModelZestawuEdytora::Srebrna(int wiersz, int kolumna) const
{
    const Wiersz &w = wiersze[wiersz];
    if (w.grupa)
        return false;
    if (kolumna >= KolCzcionka && kolumna <= KolItalic)
        return w.kod;
    return kolumna == KolH && !w.kod;
}

// Item rows allow edits in the cells that fit their kind, plus Wyr., X, Y and the unnamed first
// column. Group rows, and the group, name and colour cells, never allow edits.
bool ModelZestawuEdytora::Edytowalna(int wiersz, int kolumna) const
{
    const Wiersz &w = wiersze[wiersz];
    if (w.grupa)
        return false;
    switch (kolumna) {
    case KolGrupa:
    case KolNazwa:
    case KolKolor:
        return false;
    case KolCzcionka:
    case KolRozmiar:
    case KolBold:
    case KolItalic:
        return !w.kod;
    case KolH:
        return w.kod;
    default:
        return true;
    }
}

QVariant ModelZestawuEdytora::data(const QModelIndex &index, int role) const
{
    if (!(index.isValid() && checkIndex(index)))
        return {};
    const Wiersz &w = wiersze[index.row()];
    const int k = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // A group row is merged across the grid from its first cell, which carries the group.
        if (w.grupa)
            return k == KolPusta || k == KolGrupa ? w.teksty[KolGrupa] : QString();
        return w.teksty[k];
    case Qt::TextAlignmentRole:
        if (k == KolRozmiar || k == KolX || k == KolY || k == KolH)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (k == KolBold || k == KolItalic || k == KolWyr)
            return QVariant::fromValue(Qt::AlignCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (w.grupa)
            return kTloGrupy;
        if (Srebrna(index.row(), k))
            return QColor(Qt::lightGray);
        return {};
    case Qt::FontRole:
        if (w.grupa) {
            QFont f;
            f.setUnderline(true);
            return f;
        }
        return {};
    case Qt::ForegroundRole:
        // The colour cell paints its text in the item's own colour; RolaKoloru returns the same
        // QColor for that cell.
        if (!w.grupa && k == KolKolor)
            return w.kolor;
        return {};
    case RolaKoloru:
        if (!w.grupa && k == KolKolor)
            return w.kolor;
        return {};
    default:
        return {};
    }
}

QVariant ModelZestawuEdytora::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= LiczbaKolumn)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(kNaglowki[section]);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    if (role == Qt::FontRole) {
        QFont f;
        f.setBold(true);
        return f;
    }
    return {};
}

Qt::ItemFlags ModelZestawuEdytora::flags(const QModelIndex &index) const
{
    if (!(index.isValid() && checkIndex(index)))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (Edytowalna(index.row(), index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool ModelZestawuEdytora::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only EditRole writes to cells that Edytowalna allows are accepted; the text is stored as
    // typed, without parsing.
    if (role != Qt::EditRole || !(index.isValid() && checkIndex(index)) || !Edytowalna(index.row(), index.column()))
        return false;
    wiersze[index.row()].teksty[index.column()] = value.toString();
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    // Emitted after dataChanged, so listeners already see the new text.
    emit EdycjaZakonczona(index.row());
    return true;
}

bool ModelZestawuEdytora::CzyPozycja(int wiersz) const
{
    // Every accessor below goes through this check, so group or out-of-range rows read as empty
    // and ignore writes.
    return wiersz >= 0 && wiersz < wiersze.size() && !wiersze[wiersz].grupa;
}

bool ModelZestawuEdytora::CzyGrupa(int wiersz) const
{
    return wiersz >= 0 && wiersz < wiersze.size() && wiersze[wiersz].grupa;
}

QString ModelZestawuEdytora::NazwaZestawu(int wiersz) const
{
    return CzyPozycja(wiersz) ? wiersze[wiersz].zestaw : QString();
}

int ModelZestawuEdytora::Pozycja(int wiersz) const
{
    return CzyPozycja(wiersz) ? wiersze[wiersz].pozycja : -1;
}

bool ModelZestawuEdytora::KodKreskowy(int wiersz) const
{
    return CzyPozycja(wiersz) && wiersze[wiersz].kod;
}

QString ModelZestawuEdytora::Tekst(int wiersz, int kolumna) const
{
    if (!CzyPozycja(wiersz) || kolumna < 0 || kolumna >= LiczbaKolumn)
        return QString();
    return wiersze[wiersz].teksty[kolumna];
}

void ModelZestawuEdytora::UstawTekst(int wiersz, int kolumna, const QString &tekst)
{
    if (!CzyPozycja(wiersz) || kolumna < 0 || kolumna >= LiczbaKolumn)
        return;
    wiersze[wiersz].teksty[kolumna] = tekst;
    // Unlike setData, this does not emit EdycjaZakonczona.
    emit dataChanged(index(wiersz, kolumna), index(wiersz, kolumna));
}

QColor ModelZestawuEdytora::Kolor(int wiersz) const
{
    return CzyPozycja(wiersz) ? wiersze[wiersz].kolor : QColor();
}

void ModelZestawuEdytora::UstawKolor(int wiersz, const QColor &kolor)
{
    if (!CzyPozycja(wiersz))
        return;
    wiersze[wiersz].kolor = kolor;
    // The link is rebuilt with the row index passed in.
    wiersze[wiersz].teksty[KolKolor] = HtmlKoloru(kolor, wiersz);
    emit dataChanged(index(wiersz, KolKolor), index(wiersz, KolKolor));
}
