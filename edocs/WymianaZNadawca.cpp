#include "edocs/WymianaZNadawca.h"

#include "common/AtomicFile.h"
#include "common/BladSystemu.h"
#include "common/BlokadaZapytania.h"
#include "common/DziedziczonyDeskryptor.h"
#include "common/FlockPliku.h"
#include "common/IniFile.h"
#include "common/OdczytPliku.h"
#include "common/PlikiWymiany.h"
#include "common/Przytnij.h"
#include "common/ZPowodem.h"
#include "data/Globals.h"
#include "data/Walidatory.h"
#include "edocs/PlikiPrzebiegu.h"
#include "registers/TabelaPanstw.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUuid>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace Z = PlikiWymiany::Zapytanie;
namespace W = PlikiWymiany::Wynik;

const QString WymianaZNadawca::kEtykietaParametrowWysylki =
    QStringLiteral("Parametry wywołania funkcji: [bez haseł do certyfikatów]");
const QString WymianaZNadawca::kEtykietaParametrowAnulowania =
    QStringLiteral("Parametry wywolania funkcji: [bez haseł do certyfikatów]");
const QString WymianaZNadawca::kBrakNadawcy =
    QStringLiteral("Brak wszystkich komponentów programu.\r\n\r\nZainstaluj najnowszą wersję programu!");
const QString WymianaZNadawca::kBlokadaNiePrzekazana =
    QStringLiteral("Nie uruchomiono programu Vesperin: nie udało się przekazać mu blokady tej wysyłki, po której inne "
                   "programy korzystające z tej samej bazy danych poznają, że wysyłka trwa. Dokumentów nie wysłano do "
                   "systemu P1 - można je wysłać ponownie.");
const QString WymianaZNadawca::kBrakOdpowiedzi = QStringLiteral("Nie otrzymano odpowiedzi z systemu P1!");
const QString WymianaZNadawca::kNieUruchomiono =
    QStringLiteral("Nie uruchomiono programu Vesperin - jego proces zakończył się, zanim program wystartował.");
const QString WymianaZNadawca::kPrzerwany =
    QStringLiteral("Proces programu Vesperin został zakończony sygnałem nr %1, zanim program zapisał wynik.");
const QString WymianaZNadawca::kNicNieWyslano =
    QStringLiteral("Dokumentów nie wysłano do systemu P1 - można je wysłać ponownie.");
const QString WymianaZNadawca::kMogloPrzyjac =
    QStringLiteral("Wynik wysyłki nie jest znany - platforma mogła przyjąć dokumenty. Przed ponownym wysłaniem "
                   "sprawdź je w systemie P1.");
const QString WymianaZNadawca::kPrzerwanePoWyslaniu =
    QStringLiteral("Połączenie zostało przerwane po wysłaniu danych.");
const QString WymianaZNadawca::kWeryfikacjaNieznana =
    QStringLiteral("Wynik weryfikacji nie jest znany. Weryfikacja nie wystawia recepty w systemie P1 - można ją "
                   "powtórzyć.");
const QString WymianaZNadawca::kAnulowanieReceptyNieznane =
    QStringLiteral("Wynik anulowania nie jest znany - platforma mogła anulować receptę. Przed ponownym anulowaniem "
                   "sprawdź ją w systemie P1.");
const QString WymianaZNadawca::kAnulowanieSkierowaniaNieznane =
    QStringLiteral("Wynik anulowania nie jest znany - platforma mogła anulować skierowanie. Przed ponownym "
                   "anulowaniem sprawdź je w systemie P1.");
const QString WymianaZNadawca::kZachowanaOdpowiedz = QStringLiteral("Odpowiedź systemu P1 zachowano w pliku:\r\n%1");
const QString WymianaZNadawca::kOdpowiedzSkrocona =
    QStringLiteral("[...] Pokazano początek odpowiedzi - całość jest w pliku:\r\n%1");
const QString WymianaZNadawca::kNieUsunietoBlokady =
    QStringLiteral("Nie usunięto [%1] z folderu wymiany z programem Vesperin! Pod nazwą pliku blokady programu jest "
                   "folder, dowiązanie albo plik specjalny - usuń go ręcznie.");
const QString WymianaZNadawca::kKluczeBezPlikuWyniku =
    QStringLiteral("Nie udało się zapisać pliku wyniku wysyłki - klucze i kod dostępu odczytano z komunikatów "
                   "programu Vesperin.");
const QString WymianaZNadawca::kPytanieNiepewnej =
    QStringLiteral("Poprzednia wysyłka mogła zostać przyjęta przez platformę. Czy mimo to wysłać ponownie?");

const QString WymianaZNadawca::kWynikUrwany = QStringLiteral("Plik wyniku jest niepełny - urywa się w środku.");
const QString WymianaZNadawca::kDokumentSpozaZapytania =
    QStringLiteral("Plik wyniku zawiera dokument nr %1, którego nie było w zapytaniu.");
const QString WymianaZNadawca::kBrakDokumentuZapytania =
    QStringLiteral("Plik wyniku nie zawiera dokumentu nr %1 z zapytania.");
const QString WymianaZNadawca::kDokumentBezNumeru =
    QStringLiteral("Dokument nr %1 w pliku wyniku ma klucz, ale nie ma numeru.");
const QString WymianaZNadawca::kPowtorzonyNumer =
    QStringLiteral("Dokumenty nr %1 i %2 w pliku wyniku mają ten sam numer %3.");
const QString WymianaZNadawca::kObcyNumer =
    QStringLiteral("Numer dokumentu %1 w pliku wyniku nie jest numerem żadnego z dokumentów tej wysyłki.");

const QString WymianaZNadawca::kNiedokonczonyWynik =
    QStringLiteral("Program Vesperin został przerwany, zanim zapisał wynik wysyłki, ale jego niedokończony zapis "
                   "zawiera klucze nadane przez system P1. Zachowano go w pliku:\r\n%1");

const QString WymianaZNadawca::kNiedokonczonyNieczytelny =
    QStringLiteral("Program Vesperin został przerwany, zanim zapisał wynik wysyłki, a jego niedokończonego zapisu "
                   "nie można odczytać - nic z niego nie zapisano, a dokumenty tej wysyłki pozostają na liście "
                   "oznaczone jako niepewne. Zachowano go w pliku:\r\n%1");
const QString WymianaZNadawca::kNiewiarygodnyKlucz =
    QStringLiteral("Plik zawiera klucz, kod albo numer dokumentu, którego system P1 nie nadaje (za długi albo ze "
                   "znakami sterującymi).");
const QString WymianaZNadawca::kZapytanieBezZajecia =
    QStringLiteral("W folderze wymiany z programem Vesperin pozostało zapytanie [%1] bez pliku zapisu wysyłki, a obok "
                   "niego plik wyniku lub odpowiedź systemu P1. Program nie wie, których dokumentów dotyczą, dlatego "
                   "ich nie usunął - mogą zawierać klucze dokumentów wystawionych w systemie P1. Sprawdź je, a potem "
                   "usuń pliki ręcznie:");

std::function<void(bool)> WymianaZNadawca::OknoOczekiwania;

namespace {

const QLatin1String kHasla[] = {Z::CertTLSPass, Z::CertWSSPass, Z::CertUserPass};
// The status of the placeholder Vesperin writes before it sends anything: no final result.
const QString kStatusZastepczy = QStringLiteral("INIT");
constexpr qsizetype kMaksBledowNadawcy = 16384;

// Vesperin codes a line break inside a value as "#$#".
QString rozkodujPodzialy(QString tekst)
{
    return tekst.replace(QStringLiteral("#$#"), QStringLiteral("\r\n"));
}

// The raw answer is the server's text: UTF-8 when it decodes as such, else the 8-bit code page. At most
// `limit` bytes are read (-1: all of it, within the result's bound). Only a regular file, never through a
// link or from a FIFO, which would hold the window.
QString czytajOdpowiedz(const QString &sciezka, qint64 limit = -1)
{
    QFile plik;
    const int fd = ::open(QFile::encodeName(sciezka).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)
        || !plik.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0) {
            ::close(fd);
        }
        return QString();
    }
    const QByteArray dane = plik.read(limit < 0 ? WymianaZNadawca::kMaksRozmiarWyniku : limit);
    if (dane.startsWith("\xEF\xBB\xBF")) {
        return IniFile::decode(dane);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString tekst = utf8.decode(dane);
    return utf8.hasError() ? IniFile::decode(dane) : tekst;
}

// The error output's last bytes, from the first whole line among them.
class OgonBledow
{
public:
    explicit OgonBledow(qsizetype limit)
        : m_limit(limit)
    {}

    void dopisz(const QByteArray &dane)
    {
        m_dane += dane;
        if (m_dane.size() > m_limit) {
            m_dane = m_dane.right(m_limit);
            m_uciety = true;
        }
    }

    QString tekst() const
    {
        const qsizetype poczatek = m_uciety ? m_dane.indexOf('\n') + 1 : 0;
        QString t = Teksty::Przytnij(QString::fromLocal8Bit(m_dane.mid(poczatek)));
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    }

private:
    qsizetype m_limit;
    QByteArray m_dane;
    bool m_uciety = false;
};

// The request folder, made for its owner only; one made earlier is closed to others again, as the
// requests hold personal data.
Rezultat<> folderPrywatny(const QString &folder)
{
    if (Rezultat<> utworzony = AtomicFile::makePrivateFolder(folder); !utworzony) {
        return utworzony;
    }
    if (::chmod(QFile::encodeName(folder).constData(), S_IRWXU) != 0) {
        return Rezultat<>::Blad(
            QStringLiteral("Nie można ustawić uprawnień folderu %1: %2").arg(folder, BladSystemu::opis(errno)));
    }
    return {};
}

// The name of a request Wymien writes: the run's GUID in braces.
bool nazwaZapytania(const QString &nazwa)
{
    static const QRegularExpression kNazwa(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}\\.txt$"));
    return kNazwa.match(nazwa).hasMatch();
}

// Why a result does not match a request of `liczbaDokumentow` lines (0: one document; -1: a result that names
// none, and matches any); empty when it does.
// Vesperin writes one Answer_<i> section per document of the request, each with its number and key, and
// names the last document's number as DocumentNumer. It ends every line, so a file that stops in a line
// was cut short.
QString niezgodnosc(const IniFile &ini, const QByteArray &tresc, int liczbaDokumentow)
{
    if (!tresc.endsWith('\n') || !ini.valueExists(W::sekcja, W::Status)) {
        return WymianaZNadawca::kWynikUrwany;
    }
    // A sender refused its lock read no request, so its result names no document: it matches any.
    if (liczbaDokumentow < 0) {
        return QString();
    }
    const int dokumenty = qMax(liczbaDokumentow, 1);
    static const QRegularExpression sekcjaDokumentu(QStringLiteral("^Answer_(\\d+)$"),
                                                    QRegularExpression::CaseInsensitiveOption);
    for (const QString &sekcja : ini.sections()) {
        const QRegularExpressionMatch m = sekcjaDokumentu.match(sekcja);
        if (m.hasMatch() && (m.captured(1).toInt() < 1 || m.captured(1).toInt() > dokumenty)) {
            return WymianaZNadawca::kDokumentSpozaZapytania.arg(m.captured(1));
        }
    }
    QStringList numery;
    for (int i = 1; i <= dokumenty; ++i) {
        const QString sekcja = W::sekcjaDokumentu(i);
        if (!ini.sectionExists(sekcja)) {
            if (i <= liczbaDokumentow) {
                return WymianaZNadawca::kBrakDokumentuZapytania.arg(i);
            }
            continue;
        }
        if (!ini.valueExists(sekcja, W::NumerRecepty) || !ini.valueExists(sekcja, W::KluczRecepty)) {
            return WymianaZNadawca::kWynikUrwany;
        }
        const QString numer = ini.readString(sekcja, W::NumerRecepty);
        if (numer.isEmpty() && !ini.readString(sekcja, W::KluczRecepty).isEmpty()) {
            return WymianaZNadawca::kDokumentBezNumeru.arg(i);
        }
        if (const qsizetype wczesniejszy = numer.isEmpty() ? -1 : numery.indexOf(numer); wczesniejszy >= 0) {
            return WymianaZNadawca::kPowtorzonyNumer.arg(wczesniejszy + 1).arg(i).arg(numer);
        }
        numery << numer;
    }
    const QString numerDokumentu = ini.readString(W::sekcja, W::DocumentNumer);
    const bool saNumery = std::any_of(numery.cbegin(), numery.cend(), [](const QString &n) { return !n.isEmpty(); });
    if (!numerDokumentu.isEmpty() && saNumery && !numery.contains(numerDokumentu)) {
        return WymianaZNadawca::kObcyNumer.arg(numerDokumentu);
    }
    return QString();
}

// A failed clean-up told under the message it follows.
QString zDopiskiem(const QString &komunikat, const Rezultat<> &sprzatanie)
{
    return sprzatanie ? komunikat : ZPowodem(komunikat, sprzatanie.blad());
}

// The sender's temporaries of its result (PlikiWymiany::Nazwy).
QStringList tymczasoweWyniku(const QString &sciezkaZapytania)
{
    const QFileInfo wynik(PlikiPrzebiegu::SciezkaWyniku(sciezkaZapytania));
    QStringList sciezki;
    for (const QString &plik : wynik.dir().entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (PlikiWymiany::Nazwy::jestTymczasowym(plik, wynik.fileName()))
            sciezki << wynik.dir().filePath(plik);
    }
    return sciezki;
}

// What a kept result holds, to be written down: the package's key and access code, each document's number and key.
QString klucze(const WymianaZNadawca::Wynik &wynik)
{
    QString tekst = QStringLiteral("Klucz: ") + wynik.KluczPakietuRecept + QStringLiteral("\r\nKod dostępu: ")
                    + wynik.KodPakietuRecept;
    if (!wynik.DocumentNumer.isEmpty())
        tekst += QStringLiteral("\r\nNumer: ") + wynik.DocumentNumer;
    for (const WymianaZNadawca::WynikDokumentu &d : wynik.Dokumenty)
        tekst += QStringLiteral("\r\nNumer: ") + d.NumerRecepty + QStringLiteral(", klucz: ") + d.KluczRecepty;
    return tekst;
}

// A request left without its claim, named with the result and raw answer beside it; empty when there is neither.
QString zapytanieBezZajecia(const QString &zapytanie)
{
    QStringList pliki;
    for (const QString &plik :
         {PlikiPrzebiegu::SciezkaWyniku(zapytanie), PlikiPrzebiegu::SciezkaOdpowiedzi(zapytanie)}) {
        if (PlikiPrzebiegu::JestPodNazwa(plik))
            pliki << QDir::toNativeSeparators(plik);
    }
    if (pliki.isEmpty())
        return QString();
    return WymianaZNadawca::kZapytanieBezZajecia.arg(QDir::toNativeSeparators(zapytanie)) + QStringLiteral("\r\n")
           + pliki.join(QStringLiteral("\r\n"));
}

// A result the sender did not rename holds the platform's keys.
bool zKluczami(const Rezultat<WymianaZNadawca::Wynik> &wynik)
{
    return wynik && wynik->Status == QLatin1String("OK") && !wynik->KluczPakietuRecept.isEmpty();
}

// Why what a result holds cannot be the platform's keys and numbers: a value past any the platform gives, or one with
// a control character. Empty when none is.
QString niewiarygodneKlucze(const WymianaZNadawca::Wynik &wynik)
{
    QStringList wartosci{wynik.KluczPakietuRecept, wynik.KodPakietuRecept, wynik.DocumentNumer};
    for (const WymianaZNadawca::WynikDokumentu &d : wynik.Dokumenty)
        wartosci << d.NumerRecepty << d.KluczRecepty;
    for (const QString &w : std::as_const(wartosci)) {
        if (w.size() > WymianaZNadawca::kMaksKlucza
            || std::any_of(w.cbegin(), w.cend(), [](QChar c) { return c.category() == QChar::Other_Control; }))
            return WymianaZNadawca::kNiewiarygodnyKlucz;
    }
    return QString();
}

// A result the sender did not rename, kept in `sciezka`: told by its keys, or as unreadable, with why, when it
// cannot be read or contradicts its request.
QString opisNiedokonczonego(const QString &sciezka, const Rezultat<WymianaZNadawca::Wynik> &wynik)
{
    const QString plik = QDir::toNativeSeparators(sciezka);
    if (!zKluczami(wynik))
        return ZPowodem(WymianaZNadawca::kNiedokonczonyNieczytelny.arg(plik), wynik ? QString() : wynik.blad());
    const QString powod = wynik->Niezgodnosc.isEmpty() ? niewiarygodneKlucze(*wynik) : wynik->Niezgodnosc;
    if (!powod.isEmpty())
        return ZPowodem(WymianaZNadawca::kNiedokonczonyNieczytelny.arg(plik), powod);
    return WymianaZNadawca::kNiedokonczonyWynik.arg(plik) + QStringLiteral("\r\n") + klucze(*wynik);
}

} // namespace

WymianaZNadawca::WymianaZNadawca(const _PacjentInfo &pacjent, const _ReceptaWystawcaInfo &profil,
                                 const Konfiguracja::SekcjaFoldery &foldery)
    : m_pacjent(pacjent)
    , m_profil(profil)
    , m_foldery(foldery)
{}

NameValueList WymianaZNadawca::PoczatekZapytania() const
{
    const NameValueList ustawienia(m_profil.ereceptadane);
    NameValueList zapytanie;
    for (const QString &linia : ustawienia.lines()) {
        zapytanie.appendLine(linia);
    }
    return zapytanie;
}

bool WymianaZNadawca::DodajDanePacjenta(NameValueList &zapytanie, QStringList *komunikaty) const
{
    const _PacjentInfo &p = m_pacjent;
    auto odmowa = [komunikaty](const QString &tekst) {
        komunikaty->append(tekst);
        return false;
    };
    if (p.pesel.size() != 11 && !p.MaDokumentTozsamosci()) {
        return odmowa(
            QStringLiteral("Dla pacjenta nie podano prawidłowego numeru PESEL lub nie podano innego identyfikatora!"));
    }
    QString formatDaty;
    const QString dataUrodzenia = p.DataUrodzenia(&formatDaty);
    if (!formatDaty.isEmpty()) {
        komunikaty->append(formatDaty);
    }
    if (dataUrodzenia.isEmpty()) {
        return odmowa(QStringLiteral("Wypełnij datę urodzenia pacjenta!"));
    }
    if (p.Plec().isEmpty()) {
        return odmowa(QStringLiteral("Wypełnij poprawnie płeć pacjenta!"));
    }
    if (p.miejscowosc.isEmpty()) {
        return odmowa(QStringLiteral("Wypełnij Adres pacjenta [Miejscowość]!"));
    }
    if (!SprawdzKodNFZ(p.oddzialNFZ)) {
        return odmowa(QStringLiteral(
            "Dla pacjenta nie poddano prawidłowego oddziału NFZ] (popraw dane pacjenta)!\r\n\r\nUwaga! Dla "
            "obcokrajowców lub osób z UE wpisz oddział NFZ ze względu na adres przebywania"));
    }
    zapytanie.append(Z::pacjent_oddzial_nfz, Teksty::Przytnij(p.oddzialNFZ.left(2)));
    zapytanie.append(Z::peselPacjenta, p.pesel);
    zapytanie.append(Z::pacjent_inny_dokument_typ, QString::number(p.inny_dokument_typ));
    zapytanie.append(Z::pacjent_inny_dokument_panstwo, p.inny_dokument_panstwo);
    zapytanie.append(Z::pacjent_inny_dokument_numer, p.inny_dokument_numer);
    zapytanie.append(Z::pacjent_panstwo_kod, TabelaPanstw::KodPanstwa(p.inny_dokument_panstwo));
    zapytanie.append(Z::idPacjenta, QString::number(p.idp));
    zapytanie.append(Z::imie1Pacjenta, p.imie);
    zapytanie.append(Z::imie2Pacjenta, QString());
    zapytanie.append(Z::nazwiskoPacjenta, p.nazwisko);
    zapytanie.append(Z::plecPacjent, PlecDoZapytania());
    zapytanie.append(Z::birthPacjent, dataUrodzenia);
    zapytanie.append(Z::adrPanstwoPacjent, p.Panstwo());
    zapytanie.append(Z::adrKodPacjent, p.kod);
    zapytanie.append(Z::adrPocztaPacjent, p.poczta.isEmpty() ? p.miejscowosc : p.poczta);
    zapytanie.append(Z::adrMscPacjent, p.miejscowosc);
    zapytanie.append(Z::adrUlicaPacjent, p.ulica);
    zapytanie.append(Z::adrUlicaNumerPacjent, p.numerDomu);
    zapytanie.append(Z::adrNumerMieszkaniaPacjent, p.mumerMieszkania);
    return true;
}

// A PESEL of 11 characters decides by its 10th digit; where it decides nothing, the sex that the
// patient check accepted is written, so the document never goes without one.
QString WymianaZNadawca::PlecDoZapytania() const
{
    const QString &pesel = m_pacjent.pesel;
    if (pesel.size() > 10 && pesel.at(9).isDigit()) {
        return pesel.at(9).digitValue() % 2 == 0 ? QStringLiteral("F") : QStringLiteral("M");
    }
    return m_pacjent.Plec();
}

bool WymianaZNadawca::SprawdzProfil(const NameValueList &zapytanie, bool obie, QString *komunikat)
{
    if (obie && zapytanie.value(Z::nrKsiegiRejestrowejNumer).isEmpty()) {
        *komunikat = QStringLiteral("W ustawieniach profilu nie podanu numeru działalności w ramach wpisu do "
                                    "rejestru.\r\nPopraw dane w ustawieniach profilu!");
        return false;
    }
    if (zapytanie.value(Z::TypWystawcyDokumentu) != QLatin1String("1")
        && zapytanie.value(Z::nazwa_podmiotu_jedn_komorka).isEmpty()) {
        *komunikat = QStringLiteral("W ustawieniach profilu nie podanu nazwy jednostki lub komórki w ramach "
                                    "podmiotu.\r\nPopraw dane w ustawieniach profilu!");
        return false;
    }
    return true;
}

QString WymianaZNadawca::FolderZapytan(const Konfiguracja::SekcjaFoldery &foldery)
{
    return foldery.FolderDokumentow + QStringLiteral("pliki_erecepty/");
}

Rezultat<QString> WymianaZNadawca::ZapiszZapytanie(const NameValueList &zapytanie, BlokadaPliku *blokada)
{
    m_tekstZapytania = zapytanie.text();
    // The certificate passwords never reach the disk: they go to the sender's standard input.
    NameValueList doPliku = zapytanie;
    m_hasla.clear();
    for (QLatin1String klucz : kHasla) {
        m_hasla.append(klucz, zapytanie.value(klucz));
        while (doPliku.contains(klucz)) {
            doPliku.setValue(klucz, QString());
        }
    }
    const QString folder = FolderZapytan(m_foldery);
    const QString sciezka =
        folder + (m_przebieg.isEmpty() ? QUuid::createUuid().toString(QUuid::WithBraces).toUpper() : m_przebieg)
        + QStringLiteral(".txt");
    Rezultat<> zapisano = folderPrywatny(folder);
    if (zapisano && blokada) {
        const Rezultat<BlokadaPliku::Stan> stan = blokada->sprobuj(PlikiPrzebiegu::SciezkaBlokadyZapytania(sciezka));
        if (!stan)
            zapisano = stan.niepowodzenie();
        else if (*stan == BlokadaPliku::Stan::Cudza)
            zapisano =
                Rezultat<>::Blad(QStringLiteral("Nie można zablokować pliku [%1]!")
                                     .arg(QDir::toNativeSeparators(PlikiPrzebiegu::SciezkaBlokadyZapytania(sciezka))));
    }
    if (zapisano) {
        zapisano = AtomicFile::write(sciezka, IniFile::encode(doPliku.text()), AtomicFile::Mode::Private);
    }
    if (!zapisano) {
        return Rezultat<QString>::Blad(
            ZPowodem(QStringLiteral("Nie można zapisać pliku zapytania [%1]!").arg(QDir::toNativeSeparators(sciezka)),
                     zapisano.blad()));
    }
    return sciezka;
}

Rezultat<QString> WymianaZNadawca::SciezkaZapytaniaPrzebiegu() const
{
    const QString folder = FolderZapytan(m_foldery);
    if (Rezultat<> utworzony = folderPrywatny(folder); !utworzony) {
        return utworzony.niepowodzenie();
    }
    return folder + m_przebieg + QStringLiteral(".txt");
}

QByteArray WymianaZNadawca::HaslaDlaNadawcy() const
{
    return m_hasla.text().toUtf8();
}

QString WymianaZNadawca::SciezkaNadawcy(const Konfiguracja::SekcjaFoldery &foldery)
{
    return foldery.FolderProgramu + QStringLiteral("Vesperin");
}

Rezultat<> WymianaZNadawca::JestNadawca(const Konfiguracja::SekcjaFoldery &foldery)
{
    const QFileInfo nadawca(SciezkaNadawcy(foldery));
    if (nadawca.isFile() && nadawca.isExecutable()) {
        return {};
    }
    return Rezultat<>::Blad(kBrakNadawcy);
}

Rezultat<> WymianaZNadawca::UruchomNadawce(const QString &sciezkaZapytania)
{
    if (Rezultat<> jest = JestNadawca(m_foldery); !jest) {
        return Rezultat<>::Blad(zDopiskiem(jest.blad(), PlikiPrzebiegu::UsunPlik(sciezkaZapytania)));
    }
    m_bledyNadawcy.clear();
    m_koniecNadawcy.clear();
    QProcess proces;
    proces.setProgram(SciezkaNadawcy(m_foldery));
    proces.setArguments({QStringLiteral("client"), sciezkaZapytania});
    proces.setStandardOutputFile(QProcess::nullDevice());
    // The sender holds the run's lock beside the data file with this program; one that cannot hold it runs nothing.
    DziedziczonyDeskryptor blokadaPrzebiegu(proces, m_blokadaPrzebiegu);
    // Read as it comes, so a talkative sender neither blocks nor fills the memory.
    OgonBledow bledy(kMaksBledowNadawcy);
    QEventLoop petla;
    QObject::connect(&proces, &QProcess::readyReadStandardError, &petla, [&proces, &bledy] {
        bledy.dopisz(proces.readAllStandardError());
    });
    QObject::connect(&proces, &QProcess::finished, &petla, &QEventLoop::quit);
    if (OknoOczekiwania) {
        OknoOczekiwania(true);
    }
    proces.start();
    const bool uruchomiony = proces.waitForStarted(-1);
    const Rezultat<> przekazana = uruchomiony ? blokadaPrzebiegu.Przekazany() : Rezultat<>();
    if (uruchomiony && przekazana) {
        proces.write(HaslaDlaNadawcy());
        proces.closeWriteChannel();
        // No time limit: Vesperin's own time-outs end a hung exchange, and killing it after its POST
        // would lose what P1 has already issued. Windows repaint, user input waits.
        if (proces.state() != QProcess::NotRunning) {
            petla.exec(QEventLoop::ExcludeUserInputEvents);
        }
    } else if (uruchomiony) {
        // The child that could not hold the run's lock ended before it ran anything.
        proces.waitForFinished(-1);
    }
    if (OknoOczekiwania) {
        OknoOczekiwania(false);
    }
    bledy.dopisz(proces.readAllStandardError());
    m_bledyNadawcy = bledy.tekst();
    // A child that ran nothing ends so whether or not its report came (DziedziczonyDeskryptor), as does one the system
    // could not load the program into; a signal may have ended it before the program ran, or while it ran.
    if (proces.exitStatus() == QProcess::CrashExit)
        m_koniecNadawcy = kPrzerwany.arg(proces.exitCode());
    else if (proces.exitCode() == DziedziczonyDeskryptor::kBezUruchomienia)
        m_koniecNadawcy = kNieUruchomiono;
    const Rezultat<> usuniety = PlikiPrzebiegu::UsunPlik(sciezkaZapytania);
    if (!uruchomiony) {
        return Rezultat<>::Blad(zDopiskiem(kBrakNadawcy, usuniety));
    }
    // Its sender ran nothing: a start that failed, for a reason of its own.
    if (!przekazana) {
        return Rezultat<>::Blad(zDopiskiem(ZPowodem(kBlokadaNiePrzekazana, przekazana.blad()), usuniety));
    }
    // A request left behind keeps what the sender wrote beside it, as every clean-up stops at a request it cannot
    // remove (PlikiPrzebiegu): the result is read and settled as ever, and the clean-up that follows it tells the
    // failure. Dropped here so it is told once.
    static_cast<void>(usuniety);
    return {};
}

Rezultat<WymianaZNadawca::Wynik> WymianaZNadawca::Wymien(const NameValueList &zapytanie, QString *sciezkaZapytania,
                                                         int liczbaDokumentow, BlokadaPliku *blokada)
{
    m_mogloPrzyjac = false;
    m_zostawOdpowiedz = false;
    m_wynikZBledow.reset();
    m_wynikZastepczy.reset();
    BlokadaPliku wlasna;
    const Rezultat<QString> zapisane = ZapiszZapytanie(zapytanie, blokada ? blokada : &wlasna);
    if (!zapisane) {
        sciezkaZapytania->clear();
        return Rezultat<Wynik>::Blad(zapisane.blad());
    }
    *sciezkaZapytania = *zapisane;
    if (m_przedUruchomieniem) {
        if (const Rezultat<> krok = m_przedUruchomieniem(*sciezkaZapytania); !krok) {
            return Rezultat<Wynik>::Blad(zDopiskiem(krok.blad(), PlikiPrzebiegu::UsunPlik(*sciezkaZapytania)));
        }
    }
    if (const Rezultat<> uruchomiony = UruchomNadawce(*sciezkaZapytania); !uruchomiony) {
        return Rezultat<Wynik>::Blad(uruchomiony.blad());
    }
    const bool jestPlikWyniku = QFileInfo::exists(PlikiPrzebiegu::SciezkaWyniku(*sciezkaZapytania));
    Rezultat<Wynik> wynik = CzytajWynik(*sciezkaZapytania, liczbaDokumentow);
    if (wynik && wynik->Status != kStatusZastepczy) {
        return wynik;
    }
    // No final result. Vesperin marks its placeholder before it posts and never removes it after; a run
    // without the mark (or without a result file) stopped before its post. Keys on its error output come
    // from an answer it could not store; a result file that cannot be read may hide the mark.
    const std::optional<KluczeWysylki> klucze = KluczeWysylki::zWyjsciaBledow(m_bledyNadawcy);
    if (wynik) {
        m_wynikZastepczy = *wynik;
    }
    m_mogloPrzyjac = klucze.has_value() || (wynik ? wynik->Wysylanie : jestPlikWyniku);
    if (klucze) {
        m_wynikZBledow = WynikZKluczy(wynik ? *wynik : Wynik(), *klucze, liczbaDokumentow);
    }
    // A sender that wrote nothing and did not end as a run of it does is told as it ended: no answer was awaited.
    const QString brak = !jestPlikWyniku && !m_koniecNadawcy.isEmpty() ? m_koniecNadawcy
                         : wynik                                       ? kBrakOdpowiedzi
                                                                       : wynik.blad();
    QString komunikat = brak + QStringLiteral("\r\n") + LosZapytania(zapytanie, m_mogloPrzyjac);
    // Unless the keys came on the error output, the platform's answer may hold the only copy of them.
    const QString odpowiedz = PlikiPrzebiegu::SciezkaOdpowiedzi(*sciezkaZapytania);
    const bool zachowaj = m_mogloPrzyjac && !klucze && QFileInfo::exists(odpowiedz);
    m_zostawOdpowiedz = zachowaj;
    if (zachowaj) {
        komunikat += QStringLiteral("\r\n") + kZachowanaOdpowiedz.arg(QDir::toNativeSeparators(odpowiedz));
    }
    if (m_mogloPrzyjac && !klucze) {
        if (const QString niedokonczony =
                WymianaZNadawca::ZachowajNiedokonczonyWynik(*sciezkaZapytania, liczbaDokumentow);
            !niedokonczony.isEmpty()) {
            komunikat += QStringLiteral("\r\n") + niedokonczony;
        }
    }
    // Why the sender left no result is on its error output.
    komunikat = ZPowodem(komunikat, m_bledyNadawcy);
    // A run removes them itself once the data file holds what they carry.
    if (!m_przebieg.isEmpty()) {
        return Rezultat<Wynik>::Blad(komunikat);
    }
    return Rezultat<Wynik>::Blad(zDopiskiem(komunikat, SprzatajPozostawione(*sciezkaZapytania)));
}

Rezultat<> WymianaZNadawca::SprzatajPozostawione(const QString &sciezkaZapytania) const
{
    // No request was written: nothing was left.
    if (sciezkaZapytania.isEmpty()) {
        return {};
    }
    return m_zostawOdpowiedz ? PlikiPrzebiegu::SprzatajZostawiajacOdpowiedz(sciezkaZapytania)
                             : PlikiPrzebiegu::Sprzataj(sciezkaZapytania);
}

// The switches are read as the sender reads them: a referral first, then a cancellation, then a
// verification.
QString WymianaZNadawca::LosZapytania(const NameValueList &zapytanie, bool mogloPrzyjac)
{
    if (!mogloPrzyjac) {
        return kNicNieWyslano;
    }
    const auto wlaczony = [&zapytanie](QLatin1String klucz) { return zapytanie.value(klucz) == QLatin1String("Tak"); };
    if (wlaczony(Z::skierowanie)) {
        return wlaczony(Z::skierowanieAnulowanie) ? kAnulowanieSkierowaniaNieznane : kMogloPrzyjac;
    }
    if (wlaczony(Z::anulowanieRecepty)) {
        return kAnulowanieReceptyNieznane;
    }
    return wlaczony(Z::weryfikacja) ? kWeryfikacjaNieznana : kMogloPrzyjac;
}

WymianaZNadawca::Wynik WymianaZNadawca::WynikZKluczy(Wynik wynik, const KluczeWysylki &klucze, int liczbaDokumentow)
{
    wynik.KluczPakietuRecept = klucze.kluczPakietu;
    wynik.KodPakietuRecept = klucze.kodDostepu;
    wynik.Dokumenty.resize(liczbaDokumentow);
    for (int i = 0; i < liczbaDokumentow; ++i) {
        wynik.Dokumenty[i].KluczRecepty = klucze.kluczeRecept.value(i + 1);
    }
    return wynik;
}

Rezultat<WymianaZNadawca::Wynik> WymianaZNadawca::CzytajWynik(const QString &sciezkaZapytania, int liczbaDokumentow)
{
    return CzytajPlikWyniku(PlikiPrzebiegu::SciezkaWyniku(sciezkaZapytania), liczbaDokumentow);
}

Rezultat<WymianaZNadawca::Wynik> WymianaZNadawca::CzytajPlikWyniku(const QString &sciezkaWyniku, int liczbaDokumentow)
{
    IniFile ini(sciezkaWyniku);
    // Another program may write into the folder: a link, a FIFO or a file past the bound is refused unread.
    const Rezultat<std::optional<QByteArray>> tresc = OdczytPliku::CzytajZwykly(ini.path(), kMaksRozmiarWyniku);
    if (!tresc) {
        return Rezultat<Wynik>::Blad(ZPowodem(kBrakOdpowiedzi, tresc.blad()));
    }
    if (!tresc->has_value()) {
        return Rezultat<Wynik>::Blad(kBrakOdpowiedzi);
    }
    if (const Rezultat<> odczyt = ini.loadFrom(**tresc); !odczyt) {
        return Rezultat<Wynik>::Blad(ZPowodem(kBrakOdpowiedzi, odczyt.blad()));
    }
    Wynik wynik;
    wynik.Wersja = ini.readString(W::sekcja, W::Wersja);
    wynik.Status = ini.readString(W::sekcja, W::Status);
    wynik.StatusInfo = rozkodujPodzialy(ini.readString(W::sekcja, W::StatusInfo));
    wynik.Komunikat = rozkodujPodzialy(ini.readString(W::sekcja, W::Komunikat));
    const int liczba = ini.readInteger(W::sekcja, W::Informacje_num, 0);
    // A long rule list comes in thousands of slices: they are looked up in one pass over the section,
    // the first of a repeated key counting, as for every other key.
    QHash<QString, QString> wpisy;
    for (const auto &[klucz, wartosc] : ini.entries(W::sekcja)) {
        const QString nazwa = klucz.toLower();
        if (!wpisy.contains(nazwa)) {
            wpisy.insert(nazwa, wartosc);
        }
    }
    QString opis;
    for (int i = 1; i <= liczba; ++i) {
        const auto plaster = wpisy.constFind(W::informacje(i).toLower());
        if (plaster == wpisy.cend()) {
            break;
        }
        opis += *plaster;
    }
    wynik.Opis = rozkodujPodzialy(opis);
    wynik.KluczPakietuRecept = ini.readString(W::sekcja, W::KluczPakietuRecept);
    wynik.KodPakietuRecept = ini.readString(W::sekcja, W::KodPakietuRecept);
    wynik.DocumentNumer = ini.readString(W::sekcja, W::DocumentNumer);
    wynik.Wysylanie = ini.readString(W::sekcja, W::Wysylanie) == QLatin1String("Tak");
    for (int i = 1; i <= liczbaDokumentow; ++i) {
        const QString sekcja = W::sekcjaDokumentu(i);
        wynik.Dokumenty.append({ini.readString(sekcja, W::NumerRecepty),
                                ini.readString(sekcja, W::NumerReceptyWPakiecie),
                                ini.readString(sekcja, W::KluczRecepty)});
    }
    wynik.Niezgodnosc = niezgodnosc(ini, **tresc, BezBlokady(wynik) ? -1 : liczbaDokumentow);
    return wynik;
}

bool WymianaZNadawca::BezBlokady(const Wynik &wynik)
{
    const QString znacznik = PlikiWymiany::Wynik::bezBlokady();
    return wynik.Status == QLatin1String("ERROR") && !wynik.Wysylanie
           && (wynik.StatusInfo == znacznik || wynik.StatusInfo.startsWith(znacznik + QStringLiteral("\r\n")));
}

bool WymianaZNadawca::BezBlokady(const QString &sciezkaZapytania)
{
    const Rezultat<Wynik> wynik = CzytajWynik(sciezkaZapytania);
    return wynik && wynik->Niezgodnosc.isEmpty() && BezBlokady(*wynik);
}

// The sender's mark opens the description, alone or with the reason (an answer past the size cap) under it.
bool WymianaZNadawca::PrzerwanePoWyslaniu(const Wynik &wynik)
{
    const QString znacznik = PlikiWymiany::Wynik::przerwanePoWyslaniu();
    return wynik.Opis == znacznik || wynik.Opis.startsWith(znacznik + QStringLiteral("\r\n"));
}

bool WymianaZNadawca::ZostajeOdpowiedz(const QString &sciezkaZapytania, const Wynik &wynik)
{
    return PrzerwanePoWyslaniu(wynik) && QFileInfo::exists(PlikiPrzebiegu::SciezkaOdpowiedzi(sciezkaZapytania));
}

// The sender words an answer not taken after its post for a send; a verification or a cancellation is told
// by what it may have done instead. What arrived of the answer stays, named.
QString WymianaZNadawca::OpisBledu(const QString &sciezkaZapytania, const Wynik &wynik) const
{
    if (!PrzerwanePoWyslaniu(wynik)) {
        return wynik.Opis;
    }
    const QString los = LosZapytania(NameValueList(m_tekstZapytania), true);
    QString opis = los == kMogloPrzyjac ? wynik.Opis
                                        : kPrzerwanePoWyslaniu + QStringLiteral("\r\n") + los
                                              + wynik.Opis.mid(PlikiWymiany::Wynik::przerwanePoWyslaniu().size());
    if (ZostajeOdpowiedz(sciezkaZapytania, wynik)) {
        opis +=
            QStringLiteral("\r\n")
            + kZachowanaOdpowiedz.arg(QDir::toNativeSeparators(PlikiPrzebiegu::SciezkaOdpowiedzi(sciezkaZapytania)));
    }
    return opis;
}

// What arrived of an answer not taken may run to the sender's size cap, more than the window can lay out in
// good time: the file it stays in is named, and the window shows its start, where the keys are.
QString WymianaZNadawca::OdpowiedzDoOkna(const QString &sciezkaZapytania, const Wynik &wynik)
{
    const QString sciezka = PlikiPrzebiegu::SciezkaOdpowiedzi(sciezkaZapytania);
    if (!ZostajeOdpowiedz(sciezkaZapytania, wynik) || QFileInfo(sciezka).size() <= kMaksOdpowiedziWOknie) {
        return czytajOdpowiedz(sciezka);
    }
    return czytajOdpowiedz(sciezka, kMaksOdpowiedziWOknie) + QStringLiteral("\r\n")
           + kOdpowiedzSkrocona.arg(QDir::toNativeSeparators(sciezka));
}

QVector<WymianaZNadawca::Wiersz> WymianaZNadawca::WierszeBledu(const QString &sciezkaZapytania, const Wynik &wynik,
                                                               const QString &etykietaParametrow,
                                                               bool pustaLiniaPrzedParametrami) const
{
    NameValueList parametry(m_tekstZapytania);
    for (QLatin1String klucz : kHasla) {
        parametry.setValue(klucz, QStringLiteral("xxx"));
    }
    QString tekstParametrow = parametry.text();
    if (pustaLiniaPrzedParametrami) {
        tekstParametrow.prepend(QStringLiteral("\r\n"));
    }
    const QVector<Wiersz> wszystkie = {
        {QStringLiteral("Szczegóły"), wynik.StatusInfo},
        {QStringLiteral("Komunikat"), wynik.Komunikat},
        {QStringLiteral("Opis"), OpisBledu(sciezkaZapytania, wynik)},
        {QStringLiteral("Wersja programu e-Recepta"), m_foldery.WersjaProgramu},
        {QStringLiteral("Wersja modułu komunikacyjnego"), wynik.Wersja},
        {etykietaParametrow, tekstParametrow},
        {QStringLiteral("Odpowiedź od serwera P1"), OdpowiedzDoOkna(sciezkaZapytania, wynik)},
    };
    QVector<Wiersz> wiersze;
    for (const Wiersz &w : wszystkie) {
        if (!w.tekst.isEmpty()) {
            wiersze.append(w);
        }
    }
    return wiersze;
}

// Temporary files of requests, claims and kept results not stored (".<name>.<random>", written beside their name
// and renamed over it) that a kill left, the lock files of claims that are gone, the ".lock.rmlock" files earlier
// versions left beside the locks of requests and claims, the sender's room reserves (".<stem>.out.rezerwa") and the
// results that say nothing was sent of requests and claims that are gone. Each goes only once the lock of its file
// is taken: its writer holds that lock while it writes; a lock file goes as its lock is let go. What stands
// under a lock's name and is no regular file goes first, or is named in nieusuniete. Nothing but these names
// is touched.
void WymianaZNadawca::UsunPozostalosci(const QDir &folder,
                                       const std::function<QString(const QString &)> &sciezkaZajecia,
                                       QStringList &nieusuniete)
{
    static const QRegularExpression kPozostalosc(
        QStringLiteral("^\\.?(\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\})[._][^/]+$"));
    static const QRegularExpression kPrzyrostek(QStringLiteral("^[0-9a-z]{1,7}$"));
    // Removes doUsuniecia (when named) under the lock, if the lock is free, and the lock's file as it lets go.
    const auto usunPodBlokada = [&nieusuniete](const QString &blokada, const QString &doUsuniecia) {
        if (const Rezultat<bool> usunieta = UsunNiezwyklaBlokade(blokada); !usunieta) {
            nieusuniete << usunieta.blad();
            return;
        }
        BlokadaPliku lock;
        if (const Rezultat<BlokadaPliku::Stan> stan = lock.sprobuj(blokada);
            !stan || *stan != BlokadaPliku::Stan::Nasza)
            return;
        // Not told: a leftover that cannot go now is tried again at every pickup, as it was found.
        if (!doUsuniecia.isEmpty())
            static_cast<void>(::unlink(QFile::encodeName(doUsuniecia).constData()));
    };
    const QString kRmlock = QStringLiteral(".lock.rmlock");
    // A result whose request and claim are gone, and which says its run sent nothing: a sender whose request
    // a pickup removed before it read it wrote it, and nothing reads it any more.
    const auto bezPrzebiegu = [](const QString &zapytanie, const QString &zajecie) {
        if (QFileInfo::exists(zapytanie) || QFileInfo::exists(zajecie))
            return false;
        const Rezultat<Wynik> wynik = CzytajWynik(zapytanie);
        return wynik && wynik->Status == kStatusZastepczy && !wynik->Wysylanie;
    };
    // Folders too: one under a lock's name is no lock.
    const QStringList nazwy =
        folder.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &nazwa : nazwy) {
        const QRegularExpressionMatch m = kPozostalosc.match(nazwa);
        if (!m.hasMatch())
            continue;
        const QString zapytanie = folder.filePath(m.captured(1) + QStringLiteral(".txt"));
        const QString zajecie = sciezkaZajecia(zapytanie);
        const QString nazwaZajecia = QFileInfo(zajecie).fileName();
        const QString blokadaZajecia = PlikiPrzebiegu::SciezkaBlokadyZajecia(zajecie);
        const auto tymczasowyDla = [&nazwa](const QString &plik) {
            const QString poczatek = QStringLiteral(".") + plik + QStringLiteral(".");
            return nazwa.startsWith(poczatek) && kPrzyrostek.match(nazwa.mid(poczatek.size())).hasMatch();
        };
        if (tymczasowyDla(QFileInfo(zapytanie).fileName()))
            usunPodBlokada(PlikiPrzebiegu::SciezkaBlokadyZapytania(zapytanie), folder.filePath(nazwa));
        else if (tymczasowyDla(nazwaZajecia))
            usunPodBlokada(blokadaZajecia, folder.filePath(nazwa));
        // A result not stored is written by whoever holds its claim's lock: the run, or the pickup of its claim.
        else if (tymczasowyDla(QFileInfo(PlikiPrzebiegu::SciezkaNiezapisanegoWyniku(zapytanie)).fileName()))
            usunPodBlokada(blokadaZajecia, folder.filePath(nazwa));
        else if (nazwa == QFileInfo(blokadaZajecia).fileName() && !PlikiPrzebiegu::JestPodNazwa(zajecie))
            usunPodBlokada(blokadaZajecia, QString());
        else if (nazwa == nazwaZajecia + kRmlock || nazwa == QFileInfo(zapytanie).fileName() + kRmlock)
            usunPodBlokada(folder.filePath(nazwa), QString()); // the earlier version's own lock on it is free
        else if (nazwa == QFileInfo(PlikiWymiany::Nazwy::rezerwy(zapytanie)).fileName())
            usunPodBlokada(folder.filePath(nazwa), QString()); // a sender holds its room reserve locked while it lives
        else if (nazwa == QFileInfo(PlikiWymiany::Nazwy::wyniku(zapytanie)).fileName()
                 && bezPrzebiegu(zapytanie, zajecie))
            usunPodBlokada(PlikiPrzebiegu::SciezkaBlokadyZapytania(zapytanie), folder.filePath(nazwa));
    }
}

// The lock a killed run left beside a request that is gone: taken and let go, it goes. Without a claim it was a
// run that claims nothing, killed after its sender ended and before its clean-up (its result window was open):
// nothing in its result is to be stored, so the result and the raw answer go with it. Every clean-up removes the
// result last: without it, a raw answer is one the clean-up kept and named, and it stays.
void WymianaZNadawca::UsunBlokadyBezZapytan(const QDir &folder,
                                            const std::function<QString(const QString &)> &sciezkaZajecia,
                                            QStringList &nieusuniete)
{
    for (const QString &nazwa :
         folder.entryList({QStringLiteral("{*}.txt.lock")}, QDir::Files | QDir::Dirs | QDir::System, QDir::Name)) {
        const QString zapytanie = folder.filePath(nazwa.chopped(QStringLiteral(".lock").size()));
        if (!nazwaZapytania(QFileInfo(zapytanie).fileName()) || PlikiPrzebiegu::JestPodNazwa(zapytanie))
            continue;
        const Rezultat<bool> usunieta = UsunNiezwyklaBlokade(PlikiPrzebiegu::SciezkaBlokadyZapytania(zapytanie));
        if (!usunieta)
            nieusuniete << usunieta.blad();
        if (!usunieta || *usunieta)
            continue;
        // A lock held by a live program, or one that cannot be taken, stays as it is and is tried again at the
        // next pickup; a free one goes as it is let go.
        BlokadaPliku blokada;
        if (const Rezultat<BlokadaPliku::Stan> stan =
                blokada.sprobuj(PlikiPrzebiegu::SciezkaBlokadyZapytania(zapytanie));
            !stan || *stan != BlokadaPliku::Stan::Nasza)
            continue;
        if (PlikiPrzebiegu::JestPodNazwa(sciezkaZajecia(zapytanie))
            || !PlikiPrzebiegu::JestPodNazwa(PlikiPrzebiegu::SciezkaWyniku(zapytanie)))
            continue;
        if (const Rezultat<> usunieto = PlikiPrzebiegu::Sprzataj(zapytanie); !usunieto)
            nieusuniete << usunieto.blad();
    }
}

QStringList WymianaZNadawca::UsunPorzucone(const Konfiguracja::SekcjaFoldery &foldery,
                                           const std::function<QString(const QString &)> &sciezkaZajecia)
{
    const QDir folder(FolderZapytan(foldery));
    QStringList nieusuniete;
    for (const QString &nazwa : folder.entryList({QStringLiteral("{*}.txt")}, QDir::Files, QDir::Name)) {
        if (!nazwaZapytania(nazwa))
            continue;
        const QString zapytanie = folder.filePath(nazwa);
        if (QFileInfo::exists(sciezkaZajecia(zapytanie)))
            continue; // what a claim names is finished through it
        const Rezultat<bool> usunieta = UsunNiezwyklaBlokade(PlikiPrzebiegu::SciezkaBlokadyZapytania(zapytanie));
        if (!usunieta) {
            nieusuniete << usunieta.blad();
            continue;
        }
        // The lock file (or what stood under its name) is left by a run killed while it held it, before its clean-up.
        const bool zabity =
            *usunieta || PlikiPrzebiegu::JestPodNazwa(PlikiPrzebiegu::SciezkaBlokadyZapytania(zapytanie));
        BlokadaPliku blokada;
        if (const Rezultat<BlokadaPliku::Stan> stan =
                blokada.sprobuj(PlikiPrzebiegu::SciezkaBlokadyZapytania(zapytanie));
            !stan || *stan != BlokadaPliku::Stan::Nasza)
            continue;
        // Held while the files go: a sender that starts meanwhile finds its request gone. One that runs, or
        // a request that cannot be locked (a link, no regular file), stays.
        BlokadaZapytania nadawca;
        if (const Rezultat<BlokadaZapytania::Stan> stan = nadawca.sprobuj(zapytanie);
            !stan || *stan == BlokadaZapytania::Stan::Cudza)
            continue;
        // A run that was not killed removed its request before the rest: one left with what its sender wrote is a
        // claim's whose own clean-up stopped there (or an earlier version's), and may hold keys nothing else does.
        if (!zabity) {
            if (const QString pozostawione = zapytanieBezZajecia(zapytanie); !pozostawione.isEmpty()) {
                nieusuniete << pozostawione;
                continue;
            }
        }
        if (const Rezultat<> usunieto =
                zabity ? PlikiPrzebiegu::Sprzataj(zapytanie) : PlikiPrzebiegu::SprzatajZostawiajacOdpowiedz(zapytanie);
            !usunieto)
            nieusuniete << usunieto.blad();
    }
    UsunBlokadyBezZapytan(folder, sciezkaZajecia, nieusuniete);
    UsunPozostalosci(folder, sciezkaZajecia, nieusuniete);
    return nieusuniete;
}

Rezultat<bool> WymianaZNadawca::UsunNiezwyklaBlokade(const QString &sciezka)
{
    const QByteArray nazwa = QFile::encodeName(sciezka);
    struct stat st {};
    if (::lstat(nazwa.constData(), &st) != 0 || S_ISREG(st.st_mode)) {
        return Rezultat<bool>(false);
    }
    // unlink takes a link itself away, never what it points to; what a folder holds is not the program's.
    if ((S_ISDIR(st.st_mode) ? ::rmdir(nazwa.constData()) : ::unlink(nazwa.constData())) == 0) {
        return Rezultat<bool>(true);
    }
    const int blad = errno;
    if (blad == ENOENT) {
        return Rezultat<bool>(false);
    }
    return Rezultat<bool>::Blad(
        ZPowodem(kNieUsunietoBlokady.arg(QDir::toNativeSeparators(sciezka)), BladSystemu::opis(blad)));
}

Rezultat<> WymianaZNadawca::SprzatajPoSukcesie(const QString &sciezkaZapytania, const Wynik &wynik)
{
    return wynik.StatusInfo.isEmpty() ? PlikiPrzebiegu::Sprzataj(sciezkaZapytania)
                                      : PlikiPrzebiegu::SprzatajZostawiajacOdpowiedz(sciezkaZapytania);
}

Rezultat<> WymianaZNadawca::SprzatajPoBledzie(const QString &sciezkaZapytania, const Wynik &wynik)
{
    return ZostajeOdpowiedz(sciezkaZapytania, wynik) ? PlikiPrzebiegu::SprzatajZostawiajacOdpowiedz(sciezkaZapytania)
                                                     : PlikiPrzebiegu::Sprzataj(sciezkaZapytania);
}

QString WymianaZNadawca::ZachowajNiedokonczonyWynik(const QString &sciezkaZapytania, int liczbaDokumentow)
{
    const QString cel = PlikiPrzebiegu::SciezkaNiedokonczonegoWyniku(sciezkaZapytania);
    // Kept by a run or pickup killed before it told it: named as it would have been.
    if (PlikiPrzebiegu::JestPodNazwa(cel))
        return opisNiedokonczonego(cel, CzytajPlikWyniku(cel, liczbaDokumentow));
    for (const QString &tymczasowy : tymczasoweWyniku(sciezkaZapytania)) {
        // A live sender holds its temporary locked; one that cannot be locked is no killed sender's either.
        const Rezultat<FlockPliku::Zajecie> zajecie = FlockPliku::Zajmij(tymczasowy, {});
        if (!zajecie || zajecie->stan != FlockPliku::Stan::Wziety)
            continue;
        const Rezultat<Wynik> wynik = CzytajPlikWyniku(tymczasowy, liczbaDokumentow);
        QString tekst;
        if (zKluczami(wynik)) {
            const bool zachowany =
                ::rename(QFile::encodeName(tymczasowy).constData(), QFile::encodeName(cel).constData()) == 0;
            const int blad = errno;
            tekst = opisNiedokonczonego(zachowany ? cel : tymczasowy, wynik);
            if (!zachowany)
                tekst = ZPowodem(tekst, BladSystemu::opis(blad));
        }
        ::close(zajecie->plik);
        if (!tekst.isEmpty())
            return tekst;
    }
    return QString();
}
