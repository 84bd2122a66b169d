/*
 * Supplies the exam-template names by group, reads a user's own list and builds new templates.
 * Grupy's items line up with ListaDomyslna's cases. "wybierz" (0) and "Własna lista" (6) have no
 * defaults, so they get an empty list. Wpisy splits the memo text of a custom list into entries.
 * NowySzablon turns one entry into an active template with pictures, and adds extra fields for the
 * three endoscopy names.
 */
#include "registers/SzablonyBadan.h"

namespace {

// These names match NowySzablon's special cases exactly. Renaming one here drops its extra fields.
const QStringList kEndoskopia = {
    QStringLiteral("Gastroskopia"), QStringLiteral("Kolonoskopia"), QStringLiteral("Sigmoidoskopia")};

// Group 2. ListaDomyslna returns a copy in this order.
const QStringList kTomografia = {
    QStringLiteral("Angio TK głowy"),
    QStringLiteral("Kardio TK"),
    QStringLiteral("TK głowy"),
    QStringLiteral("TK jamy brzusznej"),
    QStringLiteral("TK klatki piersiowej"),
    QStringLiteral("TK kości"),
    QStringLiteral("TK kości skroniowej"),
    QStringLiteral("TK kręgosłupa"),
    QStringLiteral("TK kręgosłupa szyjnego"),
    QStringLiteral("TK krtani"),
    QStringLiteral("TK miednicy mniejszej"),
    QStringLiteral("TK naczyń wieńcowych"),
    QStringLiteral("TK oczodołów"),
    QStringLiteral("TK specj. jamy brzusznej i miednicy mniejszej"),
    QStringLiteral("TK stawu barkowego"),
    QStringLiteral("TK łokciowego"),
    QStringLiteral("TK kolanowego"),
    QStringLiteral("TK skokowego"),
    QStringLiteral("TK biodrowego"),
    QStringLiteral("TK nadgarstka"),
    QStringLiteral("TK szyi"),
    QStringLiteral("TK twarzoczaszki"),
    QStringLiteral("TK zatok"),
};

// Group 3, returned as a copy in this order.
const QStringList kRezonans = {
    QStringLiteral("Angio MR głowy"),
    QStringLiteral("Mammografia MR"),
    QStringLiteral("MR całego kręgosłupa - 3 odcinki"),
    QStringLiteral("MR głowy"),
    QStringLiteral("MR jamy brzusznej"),
    QStringLiteral("MR kości ramienia"),
    QStringLiteral("MR przedramienia"),
    QStringLiteral("MR uda"),
    QStringLiteral("MR podudzia"),
    QStringLiteral("MR kręgosłupa - 2 odcinki"),
    QStringLiteral("MR kręgosłupa 1 odcinek: szyjny"),
    QStringLiteral("MR kręgosłupa 1 odcinek: piersiowy"),
    QStringLiteral("MR kręgosłupa 1 odcinek: lędźwiowy"),
    QStringLiteral("MR stawu skokowego"),
    QStringLiteral("MR stawu łokciowego"),
    QStringLiteral("MR stawów skroniowo-żuchwowych"),
    QStringLiteral("MR stawu nadgarstka"),
    QStringLiteral("MR stawów dłoni"),
    QStringLiteral("MR stawów stopy"),
    QStringLiteral("MR miednicy mniejszej"),
    QStringLiteral("MR oczodołów"),
    QStringLiteral("MR przysadki"),
    QStringLiteral("MR stawu kolanowego"),
    QStringLiteral("MR stawu barkowego"),
    QStringLiteral("MR stawów biodrowych"),
    QStringLiteral("MR szyi"),
    QStringLiteral("MR krtani"),
    QStringLiteral("MR śródpiersia"),
    QStringLiteral("MR tkanek miękkich"),
    QStringLiteral("MR twarzoczaszki"),
    QStringLiteral("MR zatok"),
    QStringLiteral("Urografia MR"),
};

// Group 4, returned as a copy in this order.
const QStringList kUsg = {
    QStringLiteral("USG bioderek"),
    QStringLiteral("USG ciąży"),
    QStringLiteral("USG dłoni i nadgarstka"),
    QStringLiteral("USG Doppler brzuszny-aorta"),
    QStringLiteral("USG Doppler naczyń wątroby"),
    QStringLiteral("USG Doppler narządu rodnego"),
    QStringLiteral("USG Doppler tętnic"),
    QStringLiteral("USG Doppler tętnic i żył"),
    QStringLiteral("USG Doppler tętnic i żył podobojczykowych"),
    QStringLiteral("USG Doppler tętnic i żył szyjnych"),
    QStringLiteral("USG Doppler żył"),
    QStringLiteral("USG Doppler żył podobojczykowych"),
    QStringLiteral("USG Doppler żył szyjnych"),
    QStringLiteral("USG Doppler tętnic nerkowych"),
    QStringLiteral("USG echo serca płodu"),
    QStringLiteral("USG grupy węzłów chłonnych"),
    QStringLiteral("USG jamy brzusznej"),
    QStringLiteral("USG jamy brzusznej i ukł. moczowego"),
    QStringLiteral("USG jąder"),
    QStringLiteral("USG klatki piersiowej"),
    QStringLiteral("USG jam opłucnych"),
    QStringLiteral("USG miednicy mniejszej"),
    QStringLiteral("USG mięśni i tkanek miekkich"),
    QStringLiteral("USG narządów rodnych transwaginalne"),
    QStringLiteral("USG aorty"),
    QStringLiteral("USG piersi"),
    QStringLiteral("USG płodu"),
    QStringLiteral("USG prostaty przez powłoki brzuszne"),
    QStringLiteral("USG Prostaty transrektalne"),
    QStringLiteral("USG przezciemiączkowe mózgu"),
    QStringLiteral("USG serca"),
    QStringLiteral("USG staw barkowy"),
    QStringLiteral("USG staw biodrowy"),
    QStringLiteral("USG staw kolanowy"),
    QStringLiteral("USG staw łokciowy"),
    QStringLiteral("USG staw skokowy"),
    QStringLiteral("USG sutków"),
    QStringLiteral("USG ścięgna Achillesa"),
    QStringLiteral("USG ślinianek"),
    QStringLiteral("USG tarczycy"),
    QStringLiteral("USG tkanek miękkich"),
    QStringLiteral("USG układu moczowego"),
};

// Four names stand twice in a row.
const QStringList kRtg = {
    QStringLiteral("RTG przewodu pokarmowego"),
    QStringLiteral("Urografia"),
    QStringLiteral("RTG czaszki"),
    QStringLiteral("RTG jamy brzusznej"),
    QStringLiteral("RTG kanału nerwu wzrokowego"),
    QStringLiteral("RTG klatki piersiowej"),
    QStringLiteral("RTG kości krzyżowej"),
    QStringLiteral("RTG kości miednicy"),
    QStringLiteral("RTG kości nosa"),
    QStringLiteral("RTG kości ogonowej"),
    QStringLiteral("RTG kości piętowej"),
    QStringLiteral("RTG kości ramiennej"),
    QStringLiteral("RTG kości udowej"),
    QStringLiteral("RTG kręgosłupa lędźwiowego"),
    QStringLiteral("RTG kręgosłupa piersiowego"),
    QStringLiteral("RTG kręgosłupa piersiowo-lędźwiowego"),
    QStringLiteral("RTG kręgosłupa szyjnego"),
    QStringLiteral("RTG kręgów C1-C2"),
    QStringLiteral("RTG krtani"),
    QStringLiteral("RTG łopatki"),
    QStringLiteral("RTG mostka"),
    QStringLiteral("RTG nadgarstka"),
    QStringLiteral("RTG nosogardła"),
    QStringLiteral("RTG obojczyka"),
    QStringLiteral("RTG obojczyków"),
    QStringLiteral("RTG oczodołów"),
    QStringLiteral("RTG oczodołów"),
    QStringLiteral("RTG palca ręki"),
    QStringLiteral("RTG palca stopy"),
    QStringLiteral("RTG podstawy czaszki"),
    QStringLiteral("RTG podudzi"),
    QStringLiteral("RTG potylicy"),
    QStringLiteral("RTG przedramienia"),
    QStringLiteral("RTG rąk"),
    QStringLiteral("RTG ręki"),
    QStringLiteral("RTG ręki"),
    QStringLiteral("RTG rzepek"),
    QStringLiteral("RTG rzepki"),
    QStringLiteral("RTG stawów barkowych"),
    QStringLiteral("RTG stawów biodrowych"),
    QStringLiteral("RTG stawów kolanowych"),
    QStringLiteral("RTG stawów kolanowych"),
    QStringLiteral("RTG stawów krzyżowo-biodrowych"),
    QStringLiteral("RTG stawów łokciowych"),
    QStringLiteral("RTG stawów mostkowo-obojczykowych"),
    QStringLiteral("RTG stawów skroniowo - żuchwowych"),
    QStringLiteral("RTG stawów skokowych"),
    QStringLiteral("RTG stawu barkowego"),
    QStringLiteral("RTG stawu biodrowego"),
    QStringLiteral("RTG stawu kolanowego"),
    QStringLiteral("RTG stawu łokciowego"),
    QStringLiteral("RTG stawu skokowego"),
    QStringLiteral("RTG stawu skokowego"),
    QStringLiteral("RTG stopy"),
    QStringLiteral("RTG stóp"),
    QStringLiteral("RTG tarczycy"),
    QStringLiteral("RTG twarzoczaszki"),
    QStringLiteral("RTG uszu"),
    QStringLiteral("RTG zatok obocznych nosa"),
    QStringLiteral("RTG żeber"),
    QStringLiteral("RTG żuchwy"),
};

// The biopsy field text shared by the endoscopy templates: second for Gastroskopia, first for the
// other two.
const QString kWycinek = QStringLiteral("Wycinek do badania hist-pat.");

} // namespace

const QStringList &SzablonyBadan::Grupy()
{
    // Built on the first call and kept for the program's life. An item's index is the group number
    // ListaDomyslna takes.
    static const QStringList grupy = {QStringLiteral("wybierz"),
                                      QStringLiteral("Badania endoskopowe"),
                                      QStringLiteral("Tomografia komputerowa"),
                                      QStringLiteral("Rezonans magnetyczny"),
                                      QStringLiteral("USG"),
                                      QStringLiteral("RTG"),
                                      QStringLiteral("Własna lista")};
    return grupy;
}

QStringList SzablonyBadan::ListaDomyslna(int grupa)
{
    // Any number outside 1..5, including 0 "wybierz" and 6 "Własna lista", gives an empty list.
    switch (grupa) {
    case 1:
        return kEndoskopia;
    case 2:
        return kTomografia;
    case 3:
        return kRezonans;
    case 4:
        return kUsg;
    case 5:
        return kRtg;
    default:
        return {};
    }
}

QStringList SzablonyBadan::Wpisy(const QString &tekstMemo)
{
    QStringList wpisy;
    // Trimming first removes blank lines at both ends, and text of spaces only gives no entries.
    const QString tekst = tekstMemo.trimmed();
    if (tekst.isEmpty())
        return wpisy;
    // The text is split on LF, and a trailing CR is cut, so CR LF text works too. Inner spaces
    // stay and blank lines are skipped. For example, "  A\r\n\r\n B \r\n" trims to "A\r\n\r\n B",
    // splits into "A\r", "\r" and " B", and gives ["A", " B"].
    for (const QString &linia : tekst.split(QLatin1Char('\n'))) {
        QString wpis = linia;
        if (wpis.endsWith(QLatin1Char('\r')))
            wpis.chop(1);
        if (!wpis.trimmed().isEmpty())
            wpisy << wpis;
    }
    return wpisy;
}

QString SzablonyBadan::PytanieOGrupe(int liczba, const QString &grupa)
{
    // For example, 3 and "RTG" give "Czy chcesz dodać szablony[3] z wybranej grupy [RTG]?".
    return QStringLiteral("Czy chcesz dodać szablony[") + QString::number(liczba)
           + QStringLiteral("] z wybranej grupy [") + grupa + QStringLiteral("]?");
}

_BadaniaTyp SzablonyBadan::NowySzablon(const QString &wpis)
{
    _BadaniaTyp s;
    // The short name is trimmed, and the full name starts as the same text.
    s.nazwaSkrot = wpis.trimmed();
    s.nazwa = s.nazwaSkrot;
    // The match is exact and case-sensitive, so "gastroskopia" gets no extra fields.
    if (s.nazwaSkrot == QLatin1String("Gastroskopia")) {
        s.nazwa = QStringLiteral("GASTROSKOPIA");
        s.pole1 = QStringLiteral("Test urazowy na Helicobacter pylori");
        s.pole2 = kWycinek;
    } else if (s.nazwaSkrot == QLatin1String("Kolonoskopia")) {
        s.nazwa = QStringLiteral("KOLONOSKOPIA");
        s.pole1 = kWycinek;
    } else if (s.nazwaSkrot == QLatin1String("Sigmoidoskopia")) {
        s.nazwa = QStringLiteral("SIGMOIDOSKOPIA");
        s.pole1 = kWycinek;
    }
    // Every new template takes pictures and starts active.
    s.zdjecia = true;
    s.aktywne = true;
    return s;
}
