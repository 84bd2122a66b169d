/*
 * Fixed choice lists for the profile form's drop-downs, each built once into a function-local
 * static and returned by reference, so the reference stays valid for the rest of the program.
 * Lista picks a list by the control's name and falls back to a shared empty list. Specjalizacje
 * and Izby are assembled by zKodami as code, hyphen, text; Izby then replaces entries named
 * otherwise and appends generated nurses' chambers. The other lists are written out literally.
 */
#include "registers/ListyProfilu.h"

#include <utility>

namespace ListyProfilu {

namespace {

// Joins code, a plain hyphen without spaces, the prefix and the name: {"0701", "anestezjologia i
// intensywna terapia"} with no prefix gives "0701-anestezjologia i intensywna terapia"; an empty
// name leaves code, hyphen and prefix.
QStringList zKodami(const QList<std::pair<const char *, const char *>> &pozycje, const QString &przedNazwa)
{
    QStringList lista;
    for (const auto &[kod, nazwa] : pozycje)
        lista << QString::fromUtf8(kod) + QStringLiteral("-") + przedNazwa + QString::fromUtf8(nazwa);
    return lista;
}

} // namespace

const QStringList &Platnicy()
{
    // Written out with " - " around the code, unlike the lists built by zKodami; the last item
    // carries a letter instead of a number.
    static const QStringList lista = {
        QStringLiteral("01 - Dolnośląski"),
        QStringLiteral("02 - Kujawsko-Pomorski"),
        QStringLiteral("03 - Lubelski"),
        QStringLiteral("04 - Lubuski"),
        QStringLiteral("05 - Łodzki"),
        QStringLiteral("06 - Małopolski"),
        QStringLiteral("07 - Mazowiecki"),
        QStringLiteral("08 - Opolski"),
        QStringLiteral("09 - Podkarpacki"),
        QStringLiteral("10 - Podlaski"),
        QStringLiteral("11 - Pomorski"),
        QStringLiteral("12 - Śląski"),
        QStringLiteral("13 - Świętokrzyski"),
        QStringLiteral("14 - Warmińsko-Mazurski"),
        QStringLiteral("15 - Wielkopolski"),
        QStringLiteral("16 - Zachodniopomorski"),
        QStringLiteral("93 - Minister Sprawiedliwości"),
        QStringLiteral("94 - minister właściwy do spraw wewnętrznych"),
        QStringLiteral("97 - Minister Obrony Narodowej"),
        QStringLiteral("98 - minister właściwy do spraw zdrowia"),
        QStringLiteral("X - brak refundacji (wszystkie recepty nierefundowane)"),
    };
    return lista;
}

const QStringList &Specjalizacje()
{
    // Built on the first call; items keep the order given here, and the empty prefix makes each
    // read code-name.
    static const QStringList lista = zKodami(
        {
            {"0701", "anestezjologia i intensywna terapia"},
            {"0702", "chirurgia dziecięca"},
            {"0703", "chirurgia ogólna"},
            {"0704", "chirurgia szczękowo-twarzowa"},
            {"0704", "chirurgia szczękowo-twarzowa"},
            {"0705", "choroby wewnętrzne"},
            {"0706", "choroby zakaźne"},
            {"0707", "dermatologia i wenerologia"},
            {"0708", "diagnostyka laboratoryjna"},
            {"0709", "genetyka kliniczna"},
            {"0710", "epidemiologia"},
            {"0710", "epidemiologia"},
            {"0711", "medycyna pracy"},
            {"0712", "medycyna ratunkowa"},
            {"0713", "medycyna rodzinna"},
            {"0714", "medycyna sądowa"},
            {"0716", "mikrobiologia lekarska"},
            {"0717", "neurochirurgia"},
            {"0718", "neurologia"},
            {"0719", "okulistyka"},
            {"0720", "ortopedia i traumatologia narządu ruchu"},
            {"0721", "otorynolaryngologia"},
            {"0722", "patomorfologia"},
            {"0723", "pediatria"},
            {"0724", "położnictwo i ginekologia"},
            {"0725", "psychiatria"},
            {"0726", "radiologia i diagnostyka obrazowa"},
            {"0727", "radioterapia onkologiczna"},
            {"0728", "rehabilitacja medyczna"},
            {"0729", "urologia"},
            {"0730", "zdrowie publiczne"},
            {"0731", "alergologia"},
            {"0732", "angiologia"},
            {"0733", "audiologia i foniatria"},
            {"0734", "balneologia i medycyna fizykalna"},
            {"0735", "chirurgia klatki piersiowej"},
            {"0736", "chirurgia naczyniowa"},
            {"0737", "chirurgia onkologiczna"},
            {"0738", "chirurgia plastyczna"},
            {"0739", "choroby płuc"},
            {"0740", "diabetologia"},
            {"0741", "endokrynologia"},
            {"0742", "farmakologia kliniczna"},
            {"0743", "gastroenterologia"},
            {"0744", "geriatria"},
            {"0745", "hematologia"},
            {"0746", "immunologia kliniczna"},
            {"0747", "kardiochirurgia"},
            {"0748", "kardiologia"},
            {"0749", "medycyna nuklearna"},
            {"0750", "medycyna paliatywna"},
            {"0751", "medycyna sportowa"},
            {"0752", "nefrologia"},
            {"0753", "neonatologia"},
            {"0754", "onkologia kliniczna"},
            {"0755", "onkologia i hematologia dziecięca"},
            {"0756", "psychiatria dzieci i młodzieży"},
            {"0757", "reumatologia"},
            {"0758", "seksuologia"},
            {"0759", "toksykologia kliniczna"},
            {"0760", "transfuzjologia kliniczna"},
            {"0761", "transplantologia kliniczna"},
            {"0762", "kardiologia dziecięca"},
            {"0763", "neurologia dziecięca"},
            {"0781", "chirurgia stomatologiczna"},
            {"0782", "ortodoncja"},
            {"0783", "periodontologia"},
            {"0784", "protetyka stomatologiczna"},
            {"0785", "stomatologia dziecięca"},
            {"0786", "stomatologia zachowawcza z endodoncją"},
            {"0787", "ginekologia onkologiczna"},
            {"0788", "hipertensjologia"},
            {"0789", "neuropatologia"},
            {"0790", "otorynolaryngologia dziecięca"},
            {"0791", "urologia dziecięca"},
            {"0792", "choroby płuc dzieci"},
            {"0793", "medycyna lotnicza"},
            {"0794", "medycyna morska i tropikalna"},
            {"0795", "pediatria metaboliczna"},
            {"0796", "endokrynologia i diabetologia dziecięca"},
            {"0797", "gastroenterologia dziecięca"},
            {"0798", "nefrologia dziecięca"},
            {"0799", "endokrynologia ginekologiczna i rozrodczość"},
            {"0800", "perinatologia"},
            {"0801", "intensywna terapia"},
        },
        QString());
    return lista;
}

const QStringList &Izby()
{
    // The lambda runs once, on the first call, and its result initialises the static.
    static const QStringList lista = [] {
        const QString okregowa = QStringLiteral("Numery wpisów Okręgowej Izby Lekarskiej w ");
        // An entry with an empty name gets only the prefix, ending in "Lekarskiej w "; the loop
        // below replaces it whole.
        QStringList izby = zKodami(
            {
                {"2.4.50", "Białymstoku"},
                {"2.4.51", ""},
                {"2.4.52", ""},
                {"2.4.53", "Gdańsku"},
                {"2.4.54", "Gorzowie Wielkopolskim"},
                {"2.4.55", "Katowicach"},
                {"2.4.56", ""},
                {"2.4.57", "Krakowie"},
                {"2.4.58", "Lublinie"},
                {"2.4.59", "Łodzi"},
                {"2.4.60", ""},
                {"2.4.61", "Opolu"},
                {"2.4.62", "Płocku"},
                {"2.4.63", ""},
                {"2.4.64", "Rzeszowie"},
                {"2.4.65", "Szczecinie"},
                {"2.4.66", "Tarnowie"},
                {"2.4.67", ""},
                {"2.4.68", "Warszawie"},
                {"2.4.69", ""},
                {"2.4.70", "Zielonej Górze"},
                {"2.4.72", ""},
                {"2.4.74", "Koszalinie"},
                {"2.4.75", "Częstochowie"},
            },
            okregowa);
        // Chambers whose register is named otherwise.
        const QList<std::pair<int, QString>> inne = {
            {1, QStringLiteral("2.4.51-Numery wpisów Beskidzkiej Okręgowej Izby Lekarskiej w Bielsku-Białej")},
            {2, QStringLiteral("2.4.52-Numery wpisów Bydgoskiej Izby Lekarskiej w Bydgoszczy")},
            {6, QStringLiteral("2.4.56-Numery wpisów Świętokrzyskiej Izby Lekarskiej w Kielcach")},
            {10, QStringLiteral("2.4.60-Numery wpisów Warmińsko-Mazurskiej Izby Lekarskiej w Olsztynie")},
            {13, QStringLiteral("2.4.63-Numery wpisów Wielkopolskiej Izby Lekarskiej w Poznaniu")},
            {17, QStringLiteral("2.4.67-Numery wpisów Kujawsko-Pomorskiej Okręgowej Izby Lekarskiej w Toruniu")},
            {19, QStringLiteral("2.4.69-Numery wpisów Dolnośląskiej Izby Lekarskiej we Wrocławiu")},
            {21, QStringLiteral("2.4.72-Numery wpisów Wojskowej Izby Lekarskiej")},
        };
        // Indices count positions in the list above: 1 is 2.4.51 and 21 is 2.4.72, because 2.4.71
        // and 2.4.73 are not listed. All eight land on entries with an empty name, so adding or
        // removing an entry above shifts them.
        for (const auto &[i, tekst] : inne)
            izby[i] = tekst;
        // Nurses' chambers are numbered by their position in this list, so inserting a town
        // renumbers every one after it.
        const QStringList miasta = {
            QStringLiteral("Białej Podlaskiej"),
            QStringLiteral("Białymstoku"),
            QStringLiteral("Bielsku-Białej"),
            QStringLiteral("Bygdoszczy"),
            QStringLiteral("Chełmie"),
            QStringLiteral("Ciechanowie"),
            QStringLiteral("Częstochowie"),
            QStringLiteral("Elblągu"),
            QStringLiteral("Gdańsku"),
            QStringLiteral("Gorzowie Wielkopolskim"),
            QStringLiteral("Jeleniej Górze"),
            QStringLiteral("Kaliszu"),
            QStringLiteral("Katowicach"),
            QStringLiteral("Kielcach"),
            QStringLiteral("Koninie"),
            QStringLiteral("Koszalinie"),
            QStringLiteral("Krakowie"),
            QStringLiteral("Krośnie"),
            QStringLiteral("Lesznie"),
            QStringLiteral("Lublinie"),
            QStringLiteral("Łomży"),
            QStringLiteral("Łodzi"),
            QStringLiteral("Olsztynie"),
            QStringLiteral("Opolu"),
            QStringLiteral("Ostrołęce"),
            QStringLiteral("Pile"),
            QStringLiteral("Płocku"),
            QStringLiteral("Poznaniu"),
            QStringLiteral("Przeworsku"),
            QStringLiteral("Radomiu"),
            QStringLiteral("Rzeszowie"),
            QStringLiteral("Siedlcach"),
            QStringLiteral("Sieradzu"),
            QStringLiteral("Słupsku"),
            QStringLiteral("Suwałkach"),
            QStringLiteral("Szczecinie"),
            QStringLiteral("Nowym Sączu"),
            QStringLiteral("Tarnowie"),
            QStringLiteral("Toruniu"),
            QStringLiteral("Wałbrzychu"),
            QStringLiteral("Warszawie"),
            QStringLiteral("Włocławku"),
            QStringLiteral("Wrocławiu"),
            QStringLiteral("Zamościu"),
            QStringLiteral("Zielonej Górze"),
        };
        for (int i = 0; i < miasta.size(); ++i) {
            const QString &miasto = miasta.at(i);
            // "we" only before towns starting with "Wł" or "Wr": Włocławku and Wrocławiu get it,
            // Warszawie and Wałbrzychu keep "w".
            const bool we = miasto.startsWith(QStringLiteral("Wł")) || miasto.startsWith(QStringLiteral("Wr"));
            // The first arg fills %1, the two-argument arg fills %2 and %3. Index 0 gives
            // "2.5.1-Numery wpisów Okręgowej Izby Pielęgniarek i Położnych w Białej Podlaskiej",
            // index 42 "2.5.43-… we Wrocławiu"; after the 24 doctors' entries come 45 of these, 69
            // in all.
            izby << QStringLiteral("2.5.%1-Numery wpisów Okręgowej Izby Pielęgniarek i Położnych %2 %3")
                        .arg(i + 1)
                        .arg(we ? QStringLiteral("we") : QStringLiteral("w"), miasto);
        }
        return izby;
    }();
    return lista;
}

const QStringList &RoleBiznesowe()
{
    static const QStringList lista = {QStringLiteral("LEKARZ_LEK_DENTYSTA_FELCZER"),
                                      QStringLiteral("PIELEGNIARKA_POLOZNA")};
    return lista;
}

const QStringList &ZawodyMedyczne()
{
    // Each item reads code-hyphen-name like the zKodami lists, but is written out.
    static const QStringList lista = {QStringLiteral("FEL-Felczer"),
                                      QStringLiteral("LEKD-Lekarz dentysta"),
                                      QStringLiteral("LEK-Lekarz"),
                                      QStringLiteral("PIEL-Pielęgniarka"),
                                      QStringLiteral("POL-Położna")};
    return lista;
}

const QStringList &TypyWystawcy()
{
    // Plain names with no code part, unlike ZawodyMedyczne.
    static const QStringList lista = {QStringLiteral("Praktyka lekarska"),
                                      QStringLiteral("Jednostka podmiotu wykonującego działalność leczniczą"),
                                      QStringLiteral("Komórka podmiotu wykonującego działalność leczniczą")};
    return lista;
}

const QStringList &ZestawyWymiarow()
{
    static const QStringList lista = {
        QStringLiteral("Zestaw 1"), QStringLiteral("Zestaw 2"), QStringLiteral("Zestaw 3")};
    return lista;
}

const QStringList &Lista(const QString &kontrolka)
{
    // Shared by every control without a list; static so the returned reference outlives the call.
    static const QStringList brak;
    if (kontrolka == QLatin1String("AdvComboBoxAutorRefundacja"))
        return Platnicy();
    // A prefix match: every control whose name starts with specjalizacja_ gets the same list,
    // whatever follows.
    if (kontrolka.startsWith(QLatin1String("specjalizacja_")))
        return Specjalizacje();
    if (kontrolka == QLatin1String("izba_praktyki"))
        return Izby();
    if (kontrolka == QLatin1String("idRolaBiznesowa"))
        return RoleBiznesowe();
    if (kontrolka == QLatin1String("zawodMedyczny"))
        return ZawodyMedyczne();
    // Any other name, empty included, gets the empty list.
    return brak;
}

} // namespace ListyProfilu
