/*
 * Fills a prescription or referral document template from one request's parsed fields and from the
 * raw key=value request. wypelnij is the single entry point: it stores the document number, then
 * runs the section steps in a fixed order. Each step inserts either plain values or ready markup
 * fragments, some of them named template pieces, under placeholder names. Fragments inserted early
 * can carry @@name@@ placeholders that later value steps fill, so the order of the steps matters.
 * Only the compounded-drug step can fail, and its error stops the fill before the patient, dosage
 * and cancellation data go in; the ingredient list it builds is kept on the object in
 * m_listaSkladnikow.
 */
#include "sender/WypelniaczRecepty.h"

#include "common/NameValueList.h"
#include "common/PlikiWymiany.h"
#include "common/Przytnij.h"
#include "sender/OpisLeku.h"
#include "sender/SlownikDanych.h"
#include "sender/Szablony.h"

#include <QStringList>

namespace {

// The two identifier roots a payer element can carry. The first goes with the patient's branch
// code and the second with the payer code taken from refundacja_powod; either
// czyRefundacjaInnegoPlatnika or the NFZ/KP check picks one.
const QString kRootNfz = QStringLiteral("2.16.840.1.113883.3.4424.3.1");
const QString kRootInnyPlatnik = QStringLiteral("2.16.840.1.113883.3.4424.11.1.49");

// Request values that this file concatenates into markup by hand go through this escape first.
// Values inserted with wstawWartosc are passed as they stand.
QString eRec(const QString &value)
{
    return TekstDokumentu::escape(value);
}

// Looks up a named template piece through Szablony, by a file name such as "MemoPM.xml", and
// returns its text for insertion as a fragment.
QString kawalek(const char *name)
{
    return Szablony::tekst(QLatin1String(name));
}

// Text before the first "-" and up to `max` characters after it ("LEK-Lekarz" gives "LEK", "Lekarz").
QPair<QString, QString> podzielKod(const QString &text, int max)
{
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    // With no dash the whole text is the code and the name is empty, so "LEK" gives "LEK" and "".
    // The max limit applies only to the part after the dash.
    if (dash < 0) {
        return {text, QString()};
    }
    return {text.left(dash), text.mid(dash + 1, max)};
}

QString elementUnitId(const QString &value)
{
    // An empty unit number yields an empty fragment, so no empty unitID element is written.
    return value.isEmpty() ? QString() : QStringLiteral("<unitID>") + eRec(value) + QStringLiteral("</unitID>");
}

QString elementId(const QString &extension, const QString &root)
{
    return QStringLiteral("<id extension=\"") + eRec(extension) + QStringLiteral("\" root=\"") + eRec(root)
           + QStringLiteral("\" displayable=\"true\"/>");
}

QString elementImion(const QString &imie1, const QString &imie2, const QString &nazwisko)
{
    // The first given name and the family name are always written, even when empty; a second given
    // element appears only when imie2 has text.
    QString out = QStringLiteral("<given>") + eRec(imie1) + QStringLiteral("</given>");
    if (!imie2.isEmpty()) {
        out += QStringLiteral("<given>") + eRec(imie2) + QStringLiteral("</given>");
    }
    return out + QStringLiteral("<family>") + eRec(nazwisko) + QStringLiteral("</family>");
}

// The package's size and unit. A size without a unit is a count: the unit is left out, so it reads
// as the schema's default "1", as the national guide's own example writes a package of 60.
QString elementPojemnosci(const QString &wielkosc, const QString &jednostka)
{
    // Both the size and the unit are trimmed, so a unit of spaces only counts as missing. For
    // example, size " 60 " with no unit gives value="60" and no unit attribute.
    const QString unit = Teksty::Przytnij(jednostka);
    return QStringLiteral("<pharm:capacityQuantity value=\"") + eRec(Teksty::Przytnij(wielkosc)) + QLatin1Char('"')
           + (unit.isEmpty() ? QString() : QStringLiteral(" unit=\"") + eRec(unit) + QLatin1Char('"'))
           + QStringLiteral("/>");
}

QString zPunktem(QString text)
{
    // Turns a decimal comma into a point for quantity attributes, e.g. "2,5" gives "2.5". Every
    // comma is replaced, not just the first.
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

} // namespace

// fields carries the parsed request. request and prefix are read only by materialRecepturowy,
// which looks each ingredient key up as prefix + key name.
WypelniaczRecepty::WypelniaczRecepty(const RequestFields &fields, const NameValueList &request, const QString &prefix)
    : m_f(fields)
    , m_request(request)
    , m_prefix(prefix)
{}

bool WypelniaczRecepty::czyRefundacja() const
{
    // Only the exact text "Tak" counts. Any other casing, or added spaces, means a non-refunded
    // prescription.
    return m_f.refundacjaRecepty == QLatin1String("Tak");
}

bool WypelniaczRecepty::czyRefundacjaInnegoPlatnika() const
{
    // For a prescription the refundacjaRecepty text decides. A referral counts only through its
    // refundacja flag. Any payer other than "NFZ" and "KP", an empty refundacja_powod included,
    // then counts as another payer.
    const bool refundowane = czyRefundacja() || (m_f.skierowanie && m_f.refundacja);
    return refundowane && m_f.refundacja_powod != QLatin1String("NFZ") && m_f.refundacja_powod != QLatin1String("KP");
}

QString WypelniaczRecepty::rdzenLekarza() const
{
    const QString kod = podzielKod(m_f.zawodMedyczny, 100).first;
    QString cyfra = QStringLiteral("1");
    if (kod == QLatin1String("PIEL")) {
        cyfra = QStringLiteral("2");
    } else if (kod == QLatin1String("POL")) {
        cyfra = QStringLiteral("3");
    }
    return QStringLiteral("2.16.840.1.113883.3.4424.2.10.") + cyfra + QLatin1Char('.') + m_f.idPracownikaExt;
}

Rezultat<> WypelniaczRecepty::wypelnij(TekstDokumentu &doc, const QString &numer)
{
    // Stored first because sekcjaUbezpieczenia, reached later through dawkaIUprawnienia, writes
    // m_numer into its own fragment.
    m_numer = numer;
    // Cleared so that a filler reused for a non-compounded drug does not keep the ingredient list
    // of the previous document.
    m_listaSkladnikow.clear();

    // These steps insert fragments that still hold @@numer_recepty@@ and @@id_lokalne_podmiotu@@
    // placeholders. They run before the id_lokalne_podmiotu and numer_recepty values below are
    // inserted, so those values reach the fragments too.
    organizacja(doc);
    refundacjaAutora(doc);
    odplatnosc(doc);
    identyfikatoryDokumentu(doc);

    doc.wstawWartosc(QStringLiteral("id_lokalne_podmiotu"), m_f.idLokalnePodmiotu);
    doc.wstawWartosc(QStringLiteral("id_podmiotu"), m_f.idPodmiotuExt);
    doc.wstawWartosc(QStringLiteral("id_pracownika_ext"), m_f.idPracownikaExt);
    doc.wstawWartosc(QStringLiteral("id_pracownika_root"), m_f.idPracownikaRoot);

    autor(doc);
    podmiotIPraktyka(doc);

    doc.wstawWartosc(QStringLiteral("numer_recepty"), m_numer);
    doc.wstawWartosc(QStringLiteral("data_wystawienia"), m_f.data_wystawienia);
    doc.wstawWartosc(QStringLiteral("data_realizacji"), m_f.data_realizacji);

    // The only step that can fail. On failure the patient, dosage and cancellation placeholders
    // are left unfilled, and the error goes back to the caller unchanged.
    if (Rezultat<> lek = lekIOpakowanie(doc); !lek) {
        return lek;
    }
    pacjent(doc);
    dawkaIUprawnienia(doc);
    anulowanie(doc);
    return {};
}

void WypelniaczRecepty::organizacja(TekstDokumentu &doc) const
{
    QString fragment;
    const QString &typ = m_f.TypWystawcyDokumentu;
    // A referral always picks its organization piece by issuer type. A prescription picks one only
    // when it is not pro auctore/pro familia. An unknown type, or a PA/PF prescription, inserts an
    // empty fragment. Type "1" uses different pieces for a referral and for a prescription.
    if (m_f.skierowanie || !proAuctoreProFamilia()) {
        if (typ == QLatin1String("2")) {
            fragment = kawalek("MemoJP.xml");
        } else if (typ == QLatin1String("3")) {
            fragment = kawalek("MemoJP_Komorka.xml");
        } else if (typ == QLatin1String("1")) {
            fragment = kawalek(m_f.skierowanie ? "MemoJPSkierowanie.xml" : "MemoPM.xml");
        }
    }
    doc.wstawKawalek(QStringLiteral("representedOrganization"), fragment);
}

void WypelniaczRecepty::refundacjaAutora(TekstDokumentu &doc) const
{
    // wstawka extends the author element's opening tag with the extPL type. umowaNA is the null
    // contract id used when no contract number applies.
    const QString wstawka = QStringLiteral(" xsi:type=\"extPL:AssignedAuthor\"");
    const QString umowaNA = QStringLiteral("<extPL:id nullFlavor=\"NA\"/>");
    // There are three cases: a refunded prescription (whose contract is always the null id), a
    // refunded referral (with a contract id only when a contract number is given), and anything
    // else.
    if (czyRefundacja()) {
        doc.wstawKawalek(QStringLiteral("typ_recepty_refundacja_or_not"), QStringLiteral("1.26"));
        doc.wstawKawalek(QStringLiteral("refundacja_autor_root"),
                         QStringLiteral("2.16.840.1.113883.3.4424.13.10.2.79"));
        doc.wstawKawalek(QStringLiteral("refundacja_autor_assignedAuthor_wstawka"), wstawka);
        doc.wstawKawalek(QStringLiteral("refundacja_autor_assignedAuthor_dane"),
                         kawalek("MemoRefundacjaAutorDane.xml"));
        doc.wstawKawalek(QStringLiteral("refundacja_numer_umowy"), umowaNA);
        doc.wstawWartosc(QStringLiteral("refundacja_autor_kod_platnika_autora"), kodPlatnikaAutora());
    } else if (m_f.skierowanie && m_f.refundacja) {
        doc.wstawKawalek(QStringLiteral("refundacja_autor_assignedAuthor_dane"),
                         kawalek("MemoRefundacjaAutorDane.xml"));
        doc.wstawKawalek(QStringLiteral("refundacja_autor_assignedAuthor_wstawka"), wstawka);
        doc.wstawWartosc(QStringLiteral("refundacja_autor_kod_platnika_autora"), kodPlatnikaAutora());
        if (m_f.refundacja_umowa_skierowanie.isEmpty()) {
            doc.wstawKawalek(QStringLiteral("refundacja_numer_umowy"), umowaNA);
        } else {
            // "07" gives the branch number 7; a code that is no number is used as it stands.
            bool ok = false;
            const int numer = kodPlatnikaAutora().toInt(&ok, 10);
            const QString galaz = ok ? QString::number(numer) : kodPlatnikaAutora();
            // The contract number becomes the extension and the payer branch is appended to the
            // root. For example, code "07" with contract "ABC" gives extension "ABC" and a root
            // ending ".1.7".
            doc.wstawKawalek(QStringLiteral("refundacja_numer_umowy"),
                             QStringLiteral("<extPL:id extension=\"") + eRec(m_f.refundacja_umowa_skierowanie)
                                 + QStringLiteral("\" root=\"2.16.840.1.113883.3.4424.8.6.1.") + eRec(galaz)
                                 + QStringLiteral("\"/>"));
        }
    } else {
        // Not refunded: the type-extension and author-data placeholders are emptied; the contract
        // and payer-code placeholders are not touched here.
        doc.wstawKawalek(QStringLiteral("typ_recepty_refundacja_or_not"), QStringLiteral("1.3"));
        doc.wstawKawalek(QStringLiteral("refundacja_autor_root"),
                         QStringLiteral("2.16.840.1.113883.3.4424.13.10.2.82"));
        doc.wstawKawalek(QStringLiteral("refundacja_autor_assignedAuthor_wstawka"), QString());
        doc.wstawKawalek(QStringLiteral("refundacja_autor_assignedAuthor_dane"), QString());
    }
}

void WypelniaczRecepty::odplatnosc(TekstDokumentu &doc) const
{
    // The payment fragment is always inserted. Its level code and name are filled only for the
    // five listed levels, and any other lek_odplatnosc leaves them unfilled here.
    doc.wstawKawalek(QStringLiteral("recepta_dane_odplatnosc"), kawalek("MemoRefundacjaOdplatnosc.xml"));
    static const QStringList poziomy = {
        QStringLiteral("B"), QStringLiteral("R"), QStringLiteral("30%"), QStringLiteral("50%"), QStringLiteral("100%")};
    if (poziomy.contains(m_f.lek_odplatnosc)) {
        doc.wstawWartosc(QStringLiteral("refundacja_odplatnosc"), m_f.lek_odplatnosc);
        // The display name is looked up in SlownikDanych with the level code itself as the key.
        doc.wstawWartosc(QStringLiteral("refundacja_odplatnosc_nazwa"), SlownikDanych::wartosc(m_f.lek_odplatnosc));
    }
    // Another payer's code goes under the other-payer root; in every other case, non-refunded
    // documents included, the patient's branch goes under the first root.
    doc.wstawKawalek(QStringLiteral("refundacja_kod_platnika"),
                     czyRefundacjaInnegoPlatnika() ? elementId(m_f.refundacja_powod, kRootInnyPlatnik)
                                                   : elementId(m_f.pacjent_oddzial_nfz, kRootNfz));
}

void WypelniaczRecepty::identyfikatoryDokumentu(TekstDokumentu &doc) const
{
    // The extension and root keep @@…@@ placeholders. wypelnij fills them later, when it inserts
    // numer_recepty and id_lokalne_podmiotu.
    const auto id = [](const QString &rootMarkup) {
        return QStringLiteral("<id extension=\"@@numer_recepty@@\" root=\"") + rootMarkup
               + QStringLiteral("\" displayable=\"true\"/>");
    };
    const auto setId = [](const QString &rootMarkup) {
        // The set id's extension is one fixed text for every document. anulowanie writes the same
        // text as the version extension of a cancelled document.
        return QStringLiteral("<setId extension=\"432231\" root=\"") + rootMarkup + QStringLiteral("\"/>");
    };
    // Referral: its ids hang under the unit's local root with ".4.1" and ".4.2", and no author
    // address is written.
    if (m_f.skierowanie) {
        doc.wstawKawalek(QStringLiteral("recepta_proacure"), id(QStringLiteral("@@id_lokalne_podmiotu@@.4.1")));
        doc.wstawKawalek(QStringLiteral("recepta_proacure2"), setId(QStringLiteral("@@id_lokalne_podmiotu@@.4.2")));
        doc.wstawKawalek(QStringLiteral("recepta_autor_adres_proacure"), QString());
        return;
    }
    if (proAuctoreProFamilia()) {
        // receptaZWPAPF "1" selects PA (pro auctore); any other value, empty included, selects PF
        // (pro familia).
        const bool pa = m_f.receptaZWPAPF == QLatin1String("1");
        TekstDokumentu rodzaj(kawalek("MemoReceptaRodzajReceptyProFProAcure.xml"));
        rodzaj.wstawKawalek(QStringLiteral("rodzaj_recepty_elektronicznej"),
                            pa ? QStringLiteral("PA") : QStringLiteral("PF"));
        rodzaj.wstawKawalek(QStringLiteral("rodzaj_recepty_elektronicznej_nazwa"),
                            pa ? QStringLiteral("pro auctore") : QStringLiteral("pro familia"));
        doc.wstawKawalek(QStringLiteral("rodzaj_recepty_elektronicznej"), rodzaj.tekst());
        // The root is escaped here because it goes straight into id markup, and rdzenLekarza
        // appends idPracownikaExt from the request. The id uses ".2.1" and the set id ".2.2".
        const QString root = eRec(rdzenLekarza());
        doc.wstawKawalek(QStringLiteral("recepta_proacure"), id(root + QStringLiteral(".2.1")));
        doc.wstawKawalek(QStringLiteral("recepta_proacure2"), setId(root + QStringLiteral(".2.2")));

        // The author's home address is built as lines joined with CRLF, its child elements
        // indented by nine spaces.
        const QString wciecie(9, QLatin1Char(' '));
        QStringList adres;
        adres << QStringLiteral("<addr>")
              << wciecie + QStringLiteral("<postalCode>") + eRec(m_f.kod_pocztowy_zamieszkania_wystawcy)
                     + QStringLiteral("</postalCode>")
              << wciecie + QStringLiteral("<city>") + eRec(m_f.miasto_zamieszkania_wystawcy) + QStringLiteral("</city>")
              << wciecie + QStringLiteral("<streetName>") + eRec(m_f.ulica_zamieszkania_wystawcy)
                     + QStringLiteral("</streetName>")
              << wciecie + QStringLiteral("<houseNumber>") + eRec(m_f.numerDomu_zamieszkania_wystawcy)
                     + QStringLiteral("</houseNumber>");
        // The unit line appears only with a unit number. Postal code, city, street, house number
        // and telephone are always written; the telephone becomes a "tel:" value even when empty.
        if (!m_f.numerLokalu_zamieszkania_wystawcy.isEmpty()) {
            adres << wciecie + QStringLiteral("<unitID>") + eRec(m_f.numerLokalu_zamieszkania_wystawcy)
                         + QStringLiteral("</unitID>");
        }
        adres << QStringLiteral("</addr>")
              << QStringLiteral("<telecom value=\"tel:") + eRec(m_f.numerTelefonu_zamieszkania_wystawcy)
                     + QStringLiteral("\"/>");
        doc.wstawKawalek(QStringLiteral("recepta_autor_adres_proacure"), adres.join(QStringLiteral("\r\n")));
        return;
    }
    // Ordinary prescription: no PA/PF kind markup, ids under the unit's local root with ".2.1" and
    // ".2.2", and no author address.
    doc.wstawKawalek(QStringLiteral("rodzaj_recepty_elektronicznej"), QString());
    doc.wstawKawalek(QStringLiteral("recepta_proacure"), id(QStringLiteral("@@id_lokalne_podmiotu@@.2.1")));
    doc.wstawKawalek(QStringLiteral("recepta_proacure2"), setId(QStringLiteral("@@id_lokalne_podmiotu@@.2.2")));
    doc.wstawKawalek(QStringLiteral("recepta_autor_adres_proacure"), QString());
}

void WypelniaczRecepty::autor(TekstDokumentu &doc) const
{
    doc.wstawKawalek(QStringLiteral("name_pracownik"),
                     elementImion(m_f.imie1Pracownik, m_f.imie2Pracownik, m_f.nazwiskoPracownik));
    // Profession and issue mode are each split at their first dash into a code and a display name,
    // the name capped at 100 characters.
    const auto zawod = podzielKod(m_f.zawodMedyczny, 100);
    doc.wstawWartosc(QStringLiteral("zawodMedyczny_kod"), zawod.first);
    doc.wstawWartosc(QStringLiteral("zawodMedyczny_name"), zawod.second);
    const auto tryb = podzielKod(m_f.trybWystawieniaEtykieta, 100);
    doc.wstawWartosc(QStringLiteral("trrec_kod"), tryb.first);
    doc.wstawWartosc(QStringLiteral("trrec_name"), tryb.second);

    static const QStringList rodzaje = {
        QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("S"), QStringLiteral("W")};
    // Only kinds R, G, S and W get a code and a name. The name is looked up as "Lek" plus the
    // kind, so "G" gives the key "LekG"; any other kind leaves rl_kod and rl_name unfilled.
    // kdl_kod is always written from receptaTyp.
    if (rodzaje.contains(m_f.receptaRodzaj)) {
        doc.wstawWartosc(QStringLiteral("rl_kod"), m_f.receptaRodzaj);
        doc.wstawWartosc(QStringLiteral("rl_name"), SlownikDanych::wartosc(QStringLiteral("Lek") + m_f.receptaRodzaj));
    }
    doc.wstawWartosc(QStringLiteral("kdl_kod"), m_f.receptaTyp);
}

void WypelniaczRecepty::podmiotIPraktyka(TekstDokumentu &doc) const
{
    doc.wstawWartosc(QStringLiteral("nazwa_podmiotu"), m_f.nazwa_podmiotu);
    doc.wstawWartosc(QStringLiteral("tel_podmiotu"), m_f.tel_podmiotu);
    doc.wstawWartosc(QStringLiteral("nazwa_podmiotu_jednostka"), m_f.nazwa_podmiotu_jedn_komorka);
    doc.wstawWartosc(QStringLiteral("kod_podmiotu"), m_f.kod_pocztowy_podmiotu);
    doc.wstawWartosc(QStringLiteral("miasto_podmiotu"), m_f.miasto_podmiotu);
    doc.wstawWartosc(QStringLiteral("ulica_podmiotu"), m_f.ulica_podmiotu);
    doc.wstawWartosc(QStringLiteral("numerDomu_podmiotu"), m_f.numerDomu_podmiotu);
    doc.wstawKawalek(QStringLiteral("unitID_podmiotu"), elementUnitId(m_f.numerLokalu_podmiotu));
    doc.wstawWartosc(QStringLiteral("regon14"), m_f.regon14_podmiotu);

    // The practice counts as a doctor's practice when izbaPrefiks begins with "2.4". Any other
    // prefix, an empty one included, takes the nursing name and the code "P".
    const bool lekarska = m_f.izbaPrefiks.left(3) == QLatin1String("2.4");
    doc.wstawWartosc(QStringLiteral("rodzaj_praktyki_nazwa"),
                     SlownikDanych::wartosc(lekarska ? QStringLiteral("PrakLek") : QStringLiteral("PrakPiel")));
    doc.wstawWartosc(QStringLiteral("rodzaj_praktyki_kod"), lekarska ? QStringLiteral("L") : QStringLiteral("P"));

    // With no specialization code the element is removed. Otherwise kilkaSpecjalizacji picks which
    // of the two code systems the code belongs to, and the names go in as displayName.
    if (m_f.specjalizacjaKod.isEmpty()) {
        doc.wstawKawalek(QStringLiteral("specjalnosci_lekarskie"), QString());
    } else {
        const QString system = m_f.kilkaSpecjalizacji ? QStringLiteral("2.16.840.1.113883.3.4424.11.3.3.1")
                                                      : QStringLiteral("2.16.840.1.113883.3.4424.11.3.3");
        doc.wstawKawalek(QStringLiteral("specjalnosci_lekarskie"),
                         QStringLiteral("<code code=\"") + eRec(m_f.specjalizacjaKod) + QStringLiteral("\" codeSystem=\"")
                             + system + QStringLiteral("\" displayName=\"") + eRec(m_f.specjalizacjaNazwy)
                             + QStringLiteral("\"/>"));
    }

    // The practice values are copied as they are. Only the unit numbers go through elementUnitId,
    // so an empty one drops its element.
    doc.wstawWartosc(QStringLiteral("numer_miejsce"), m_f.nrKsiegiRejestrowejNumer);
    doc.wstawWartosc(QStringLiteral("numerWpisu_praktyki"), m_f.numerWpisu_praktyki);
    doc.wstawWartosc(QStringLiteral("numerRegon_praktyki"), m_f.numerRegon_praktyki);
    doc.wstawWartosc(QStringLiteral("nazwa_praktyki"), m_f.nazwa_praktyki);
    doc.wstawWartosc(QStringLiteral("tel_praktyki"), m_f.tel_praktyki);
    doc.wstawWartosc(QStringLiteral("izba_praktyki"), m_f.izbaPrefiks);
    doc.wstawWartosc(QStringLiteral("panstwo_praktykiMSC"), m_f.panstwo_praktyki_miejsce_pracy);
    doc.wstawWartosc(QStringLiteral("kod_praktykiMSC"), m_f.kod_pocztowy_praktyki_miejsce_pracy);
    doc.wstawWartosc(QStringLiteral("miasto_praktykiMSC"), m_f.miasto_praktyki_miejsce_pracy);
    doc.wstawWartosc(QStringLiteral("ulica_praktykiMSC"), m_f.ulica_praktyki_miejsce_pracy);
    doc.wstawWartosc(QStringLiteral("numerDomu_praktykiMSC"), m_f.numerDomu_praktyki_miejsce_pracy);
    doc.wstawKawalek(QStringLiteral("unitID_praktykiMSC"), elementUnitId(m_f.numerLokalu_praktyki_miejsce_pracy));
    doc.wstawWartosc(QStringLiteral("panstwo_praktyki"), m_f.panstwo_praktyki);
    doc.wstawWartosc(QStringLiteral("kod_praktyki"), m_f.kod_pocztowy_praktyki);
    doc.wstawWartosc(QStringLiteral("miasto_praktyki"), m_f.miasto_praktyki);
    doc.wstawWartosc(QStringLiteral("ulica_praktyki"), m_f.ulica_praktyki);
    doc.wstawWartosc(QStringLiteral("numerDomu_praktyki"), m_f.numerDomu_praktyki);
    doc.wstawKawalek(QStringLiteral("unitID_praktyki"), elementUnitId(m_f.numerLokalu_praktyki));
}

Rezultat<> WypelniaczRecepty::lekIOpakowanie(TekstDokumentu &doc)
{
    const QString &rodzaj = m_f.receptaRodzaj;
    // The kind decides which parts are built: G and S are ready-made (product data and a material
    // coded by EAN or idrl), R is compounded (a quantity and ingredients), and W only gets a
    // package capacity. Any other kind gets none of the parts below except the payer.
    const bool gotowy = rodzaj == QLatin1String("G") || rodzaj == QLatin1String("S");
    const bool recepturowy = rodzaj == QLatin1String("R");
    const QString nazwa = OpisLeku::nazwaWyswietlana(m_f);

    // C
    if (gotowy) {
        doc.wstawKawalek(QStringLiteral("recepta_rodzaj_leku_template_id"),
                         QStringLiteral("<templateId root=\"2.16.840.1.113883.3.4424.13.10.4.3\"/>"));
    } else if (recepturowy) {
        doc.wstawKawalek(QStringLiteral("recepta_rodzaj_leku_template_id"),
                         QStringLiteral("<templateId root=\"2.16.840.1.113883.3.4424.13.10.4.48\"/>"));
    }
    // D
    if (gotowy) {
        TekstDokumentu produkt(kawalek("MemoDaneProduktu.xml"));
        produkt.wstawWartosc(QStringLiteral("lek_display_name"), nazwa);
        // The reader has already turned a decimal comma into a point: a comma is no valid quantity.
        produkt.wstawWartosc(QStringLiteral("lek_liczba"), m_f.lek_liczba);
        produkt.wstawWartosc(QStringLiteral("lek_ean_rl"), Teksty::Przytnij(m_f.lek_ean));
        produkt.wstawKawalek(QStringLiteral("lek_wg_ean_or_rl"),
                             QStringLiteral("codeSystem=\"1.3.160\" codeSystemName=\"GS1\""));
        doc.wstawKawalek(QStringLiteral("recepta_dane_produktu"), produkt.tekst());
    }
    // E
    if (rodzaj == QLatin1String("W")) {
        doc.wstawKawalek(QStringLiteral("lek_capacityQuantity"),
                         elementPojemnosci(m_f.lek_opakowanieWielkosc, m_f.lek_opakowanieWielkoscJednostka));
    }
    // F
    QString platnik;
    // The payer participant appears for a refunded prescription that is not being cancelled, or
    // whenever the refundacja flag is set. Otherwise its placeholder is emptied. NFZ and KP use
    // the patient's branch, and any other payer uses its own code.
    if ((czyRefundacja() && !m_f.anulowanieRecepty) || m_f.refundacja) {
        const bool nfz = m_f.refundacja_powod == QLatin1String("NFZ") || m_f.refundacja_powod == QLatin1String("KP");
        platnik =
            QStringLiteral("<participant typeCode=\"IND\"><templateId root=\"2.16.840.1.113883.3.4424.13.10.2.19\"/>"
                           "<associatedEntity classCode=\"UNDWRT\">")
            + (nfz ? elementId(m_f.pacjent_oddzial_nfz, kRootNfz) : elementId(m_f.refundacja_powod, kRootInnyPlatnik))
            + QStringLiteral("</associatedEntity></participant>");
    }
    doc.wstawKawalek(QStringLiteral("dane_platnika_publicznego"), platnik);
    // G
    if (recepturowy) {
        // The compounded quantity shares the recepta_dane_produktu placeholder with the ready-made
        // product; the kinds exclude each other, so only one of them is inserted.
        doc.wstawKawalek(QStringLiteral("recepta_dane_produktu"),
                         QStringLiteral("<quantity value=\"") + eRec(zPunktem(m_f.lek_receptura_opakowanie_ilosc))
                             + QStringLiteral("\"/>"));
    }
    // H
    if (gotowy) {
        // A ready-made material is coded by idrl when one is given, and by EAN otherwise. The EAN
        // always codes the package. This text's own placeholders are filled on it before it goes
        // into the document.
        const bool poEan = Teksty::Przytnij(m_f.lek_idrl).isEmpty();
        TekstDokumentu material(
            QStringLiteral("<manufacturedMaterial><templateId root=\"1.3.6.1.4.1.19376.1.9.1.3.1\"/>"
                           "<templateId root=\"2.16.840.1.113883.3.4424.13.10.4.54\"/>")
            + (poEan ? QStringLiteral("<code code=\"@@lek_ean@@\" codeSystem=\"1.3.160\" codeSystemName=\"GS1\" "
                                      "displayName=\"@@lek_display_name@@\"/>")
                     : QStringLiteral("<code code=\"@@lek_idrl@@\" codeSystem=\"2.16.840.1.113883.3.4424.6.1\" "
                                      "displayName=\"@@lek_display_name@@\"/>"))
            + QStringLiteral("<name>@@lek_display_name@@</name><pharm:asContent classCode=\"CONT\">"
                             "<pharm:containerPackagedMedicine classCode=\"CONT\" determinerCode=\"INSTANCE\">"
                             "<pharm:code code=\"@@lek_ean@@\" codeSystem=\"1.3.160\" codeSystemName=\"GS1\"/>"
                             "<pharm:name>@@lek_display_name@@</pharm:name>")
            + elementPojemnosci(m_f.lek_opakowanieWielkosc, m_f.lek_opakowanieWielkoscJednostka)
            + QStringLiteral("</pharm:containerPackagedMedicine></pharm:asContent></manufacturedMaterial>"));
        material.wstawWartosc(QStringLiteral("lek_ean"), Teksty::Przytnij(m_f.lek_ean));
        material.wstawWartosc(QStringLiteral("lek_idrl"), Teksty::Przytnij(m_f.lek_idrl));
        material.wstawWartosc(QStringLiteral("lek_display_name"), nazwa);
        doc.wstawKawalek(QStringLiteral("recepta_dane_manufacturedMaterial"), material.tekst());
    } else if (recepturowy) {
        // A bad ingredient count ends the fill, and its message becomes the error of the whole
        // fill.
        const Rezultat<QString> material = materialRecepturowy();
        if (!material) {
            return Rezultat<>::Blad(material.blad());
        }
        doc.wstawKawalek(QStringLiteral("recepta_dane_manufacturedMaterial"), *material);
    }
    return {};
}

Rezultat<QString> WypelniaczRecepty::materialRecepturowy()
{
    // Ingredient data is read from the raw request, each key prefixed with m_prefix.
    const auto klucz = [this](const QString &name) { return m_request.value(m_prefix + name); };
    bool ok = false;
    // The trimmed count must parse as a base-10 integer, so an empty value or "abc" fails with a
    // message quoting the untrimmed value. Zero or a negative count passes and gives an empty list
    // with no ingredients.
    const int count = Teksty::Przytnij(klucz(PlikiWymiany::Dokument::lek_receptura_liczba)).toInt(&ok, 10);
    if (!ok) {
        return Rezultat<QString>::Blad(QStringLiteral("Nieprawidłowa liczba składników leku recepturowego: \"%1\"")
                                           .arg(klucz(PlikiWymiany::Dokument::lek_receptura_liczba)));
    }
    QStringList lines;
    lines << QStringLiteral("<manufacturedMaterial>")
          << QStringLiteral("<templateId root=\"2.16.840.1.113883.3.4424.13.10.4.70\"/>")
          << QStringLiteral("<templateId root=\"1.3.6.1.4.1.19376.1.9.1.3.1\"/>")
          << QStringLiteral("<code nullFlavor=\"NA\"/>")
          << QStringLiteral("<name>") + eRec(m_f.lek_nazwa) + QStringLiteral("</name>")
          << QStringLiteral("<pharm:asContent classCode=\"CONT\">")
          << QStringLiteral("<pharm:containerPackagedMedicine classCode=\"CONT\" determinerCode=\"INSTANCE\">")
          << QStringLiteral("<pharm:name>") + eRec(m_f.lek_receptura_opakowanie) + QStringLiteral("</pharm:name>")
          << QStringLiteral("<pharm:capacityQuantity value=\"") + eRec(m_f.lek_receptura_ilosc)
                 + QStringLiteral("\" unit=\"") + eRec(m_f.lek_receptura_jednostka) + QStringLiteral("\"/>")
          << QStringLiteral("</pharm:containerPackagedMedicine>") << QStringLiteral("</pharm:asContent>");

    // Two outputs grow together here: lines, the material markup that is returned, and
    // m_listaSkladnikow, the narrative ingredient list kept on the object.
    const QString wciecie(3, QLatin1Char(' '));
    m_listaSkladnikow = QStringLiteral("<list ID=\"SBADM_1\" styleCode=\"Disc\" listType=\"unordered\">");
    for (int j = 1; j <= count; ++j) {
        namespace D = PlikiWymiany::Dokument;
        const auto pole = [&](QLatin1String nazwa) { return klucz(D::kluczSkladnika(j, nazwa)); };
        const QString id = pole(D::Skladnik::id);
        const QString nazwaPelna = pole(D::Skladnik::nazwa);
        const QString ilosc = zPunktem(pole(D::Skladnik::ilosc));
        const QString jednostka = pole(D::Skladnik::jednostka);
        const QString uwaga = Teksty::Przytnij(pole(D::Skladnik::uwaga));
        const QString iloscTekst = Teksty::Przytnij(ilosc + QLatin1Char(' ') + jednostka);

        // Example: "Aqua - purificata" gives "Aqua" for display and "purificata" for the name.
        // "Aqua - x" has a second part shorter than two characters, so both become "Aqua". "- abc"
        // has an empty first part, so both stay "- abc".
        QString pierwsza = Teksty::Przytnij(nazwaPelna);
        QString druga = pierwsza;
        const qsizetype dash = nazwaPelna.indexOf(QLatin1Char('-'));
        if (dash >= 0) {
            QString przed = Teksty::Przytnij(nazwaPelna.left(dash));
            QString po = Teksty::Przytnij(nazwaPelna.mid(dash + 1));
            if (po.size() < 2) {
                po = przed;
            }
            if (!przed.isEmpty() && !po.isEmpty()) {
                pierwsza = przed;
                druga = po;
            }
        }

        // Every ingredient is listed, even without an id. The remark content is written even when
        // empty, and the quantity line only when the quantity and unit together are not blank.
        m_listaSkladnikow += QStringLiteral("\r\n<item>\r\n") + wciecie
                             + QStringLiteral("<content ID=\"p1_skladnikReceptury_") + QString::number(j)
                             + QStringLiteral("\">") + eRec(pierwsza) + QStringLiteral("</content>\r\n") + wciecie
                             + QStringLiteral("<content ID=\"p1_edytuj_skladnik_") + QString::number(j)
                             + QStringLiteral("\">") + eRec(uwaga) + QStringLiteral("</content>");
        if (!iloscTekst.isEmpty()) {
            m_listaSkladnikow += QStringLiteral("\r\n") + wciecie
                                 + QStringLiteral("<content ID=\"p1_iloscSkladnikaReceptury_") + QString::number(j)
                                 + QStringLiteral("\">") + eRec(iloscTekst) + QStringLiteral("</content>");
        }
        m_listaSkladnikow += QStringLiteral("\r\n</item>");

        // An ingredient without an id appears only in the narrative list, not in the structured
        // material.
        if (id.isEmpty()) {
            continue;
        }
        lines << QStringLiteral("<pharm:ingredient classCode=\"ACTI\">")
              << QStringLiteral("<templateId root=\"2.16.840.1.113883.3.4424.13.10.4.71\"/>");
        // The numerator uses the quantity after comma-to-point but untrimmed, and the denominator
        // is always 1. For example, "2,5" with "g" gives value "2.5" and unit "g".
        if (!iloscTekst.isEmpty()) {
            lines << QStringLiteral("<pharm:quantity>")
                  << QStringLiteral("<numerator xsi:type=\"PQ\" value=\"") + eRec(ilosc) + QStringLiteral("\" unit=\"")
                         + eRec(jednostka) + QStringLiteral("\"/>")
                  << QStringLiteral("<denominator xsi:type=\"PQ\" value=\"1\"/>")
                  << QStringLiteral("</pharm:quantity>");
        }
        lines << QStringLiteral("<pharm:ingredient classCode=\"MMAT\" determinerCode=\"KIND\">")
              << QStringLiteral("<pharm:code code=\"") + eRec(id)
                     + QStringLiteral("\" codeSystem=\"2.16.840.1.113883.3.4424.6.3\" displayName=\"") + eRec(pierwsza)
                     + QStringLiteral("\"/>")
              << QStringLiteral("<pharm:name>") + eRec(druga) + QStringLiteral("</pharm:name>")
              << QStringLiteral("</pharm:ingredient>") << QStringLiteral("</pharm:ingredient>");
    }
    m_listaSkladnikow += QStringLiteral("\r\n</list>");
    // The summary paragraph is added whenever the value is non-empty. The value is not trimmed, so
    // spaces alone still produce a paragraph.
    const QString podsumuj = klucz(PlikiWymiany::Dokument::lek_receptura_podsumuj);
    if (!podsumuj.isEmpty()) {
        m_listaSkladnikow += QStringLiteral("\r\n<paragraph>\r\n") + wciecie
                             + QStringLiteral("<content ID=\"p1_edytuj_podsumujRecepture\">") + eRec(podsumuj)
                             + QStringLiteral("</content>\r\n</paragraph>");
    }
    lines << QStringLiteral("</manufacturedMaterial>");
    return lines.join(QStringLiteral("\r\n"));
}

void WypelniaczRecepty::pacjent(TekstDokumentu &doc) const
{
    QString identyfikator;
    // A PESEL takes precedence. Otherwise the other-document type "1" to "5" picks a root with the
    // country code appended, and an unknown type writes no identifier element.
    if (!m_f.peselPacjenta.isEmpty()) {
        identyfikator = elementId(m_f.peselPacjenta, QStringLiteral("2.16.840.1.113883.3.4424.1.1.616"));
    } else {
        const QString &typ = m_f.pacjent_inny_dokument_typ;
        const QString &kraj = m_f.pacjent_panstwo_kod;
        // The country name is trimmed and upper-cased before comparison, and only type "1" looks
        // at it; the two names listed get roots of their own.
        const QString panstwo = Teksty::Przytnij(m_f.pacjent_inny_dokument_panstwo).toUpper();
        QString root;
        if (typ == QLatin1String("1")) {
            root = panstwo == QLatin1String("HOLANDIA")   ? QStringLiteral("2.16.840.1.113883.2.4.6.3")
                   : panstwo == QLatin1String("NORWEGIA") ? QStringLiteral("2.16.578.1.12.4.1.4.1")
                                                          : QStringLiteral("2.16.840.1.113883.3.4424.1.1.") + kraj;
        } else if (typ == QLatin1String("2")) {
            root = QStringLiteral("2.16.840.1.113883.3.4424.1.2.") + kraj;
        } else if (typ == QLatin1String("3")) {
            root = QStringLiteral("2.16.840.1.113883.3.4424.1.3.") + kraj;
        } else if (typ == QLatin1String("4")) {
            root = QStringLiteral("2.16.840.1.113883.3.4424.1.5.") + kraj;
        } else if (typ == QLatin1String("5")) {
            root = QStringLiteral("2.16.840.1.113883.4.330.") + kraj;
        }
        if (!root.isEmpty()) {
            identyfikator = elementId(m_f.pacjent_inny_dokument_numer, root);
        }
    }
    doc.wstawKawalek(QStringLiteral("identyfikator_pacjenta"), identyfikator);
    // The remaining patient values are inserted unchanged.
    doc.wstawWartosc(QStringLiteral("id_pacjenta"), m_f.idPacjenta);

    doc.wstawKawalek(QStringLiteral("name_pacjenta"),
                     elementImion(m_f.imie1Pacjenta, m_f.imie2Pacjenta, m_f.nazwiskoPacjenta));
    doc.wstawWartosc(QStringLiteral("administrativeGenderCode_pacjenta"), m_f.plecPacjent);
    doc.wstawWartosc(QStringLiteral("birthTime_pacjenta"), m_f.birthPacjent);
    doc.wstawWartosc(QStringLiteral("country_pacjenta"), m_f.adrPanstwoPacjent);
    doc.wstawWartosc(QStringLiteral("postalCode_pacjenta"), m_f.adrKodPacjent);
    doc.wstawWartosc(QStringLiteral("postCity_pacjenta"), m_f.adrPocztaPacjent);
    doc.wstawWartosc(QStringLiteral("city_pacjenta"), m_f.adrMscPacjent);
    doc.wstawWartosc(QStringLiteral("streetName_pacjenta"), m_f.adrUlicaPacjent);
    doc.wstawWartosc(QStringLiteral("houseNumber_pacjenta"), m_f.adrUlicaNumerPacjent);
    doc.wstawWartosc(QStringLiteral("unitID_pacjenta"), m_f.adrNumerMieszkaniaPacjent);
    doc.wstawWartosc(QStringLiteral("censusTract_pacjenta"), m_f.etykietaTeryt);
    // The referral's telephone element (type 52) carries this placeholder; no other step fills it.
    doc.wstawWartosc(QStringLiteral("tel_pacjenta"), m_f.telPacjent);
}

void WypelniaczRecepty::dawkaIUprawnienia(TekstDokumentu &doc) const
{
    // I
    doc.wstawWartosc(QStringLiteral("lek_ean"), Teksty::Przytnij(m_f.lek_ean));
    doc.wstawWartosc(QStringLiteral("lek_idrl"), Teksty::Przytnij(m_f.lek_idrl));
    doc.wstawWartosc(QStringLiteral("lek_display_name"), OpisLeku::nazwaWyswietlana(m_f));
    doc.wstawWartosc(QStringLiteral("lek_liczba"), zPunktem(m_f.lek_liczba));
    // J
    QString rpw;
    // The controlled-substance fragment appears only when lekKontrolowany is set, with its amount
    // converted comma-to-point.
    if (m_f.lekKontrolowany) {
        TekstDokumentu fragment(kawalek("MemoRpwSubstancjaCzynna.xml"));
        fragment.wstawWartosc(QStringLiteral("rpw_substancja_ilosc"), zPunktem(m_f.receptaRpwISC));
        fragment.wstawWartosc(QStringLiteral("rpw_substancja_jednostka"), m_f.receptaRpwJednostka);
        rpw = fragment.tekst();
    }
    doc.wstawKawalek(QStringLiteral("rpw_SubstanceTotalDoseConfirmation"), rpw);
    // K
    QString dni365;
    // The extended-validity fragment is inserted only when data_realizacji_do has text; otherwise
    // its placeholder is emptied.
    if (!m_f.data_realizacji_do.isEmpty()) {
        TekstDokumentu fragment(kawalek("MemoRecepta365.xml"));
        fragment.wstawWartosc(QStringLiteral("data_realizacji_od"), m_f.data_realizacji_do);
        dni365 = fragment.tekst();
    }
    doc.wstawKawalek(QStringLiteral("recepta_365"), dni365);
    // L
    doc.wstawKawalek(QStringLiteral("informacja_dla_osoby_wydajacej"),
                     m_f.lek_informacja_dla_osoby_wydajacej.isEmpty() ? QString()
                                                                      : kawalek("MemoInformacjaDlaOsobyWydajacej.xml"));
    doc.wstawKawalek(QStringLiteral("informacja_stosowanie"),
                     m_f.lek_dawkowanie.isEmpty() ? QString() : kawalek("MemoStosowanie.xml"));
    doc.wstawKawalek(QStringLiteral("informacja_nie_zamieniac"),
                     m_f.lek_NZ == QLatin1String("T") ? kawalek("MemoNieZamieniac.xml") : QString());
    // M, N
    doc.wstawKawalek(QStringLiteral("refundacja_uprawnienia_dodatkowe"), sekcjaUbezpieczenia());
}

QString WypelniaczRecepty::sekcjaUbezpieczenia() const
{
    // Uses the same refunded test as refundacjaAutora; a document that is not refunded gets no
    // insurance section.
    if (!czyRefundacja() && !(m_f.skierowanie && m_f.refundacja)) {
        return {};
    }
    const QString &powod = m_f.refundacja_powod;
    const QString &uprawnienia = m_f.refundacja_uprawnienia;
    const QString &dokument = m_f.refundacja_dokument;
    TekstDokumentu fragment;
    // An NFZ payer with an entitlement code other than empty or "X" gets the
    // additional-entitlements piece. The document text goes in when given, and a null text when it
    // is not.
    if (powod == QLatin1String("NFZ") && !uprawnienia.isEmpty() && uprawnienia != QLatin1String("X")) {
        fragment = TekstDokumentu(kawalek("MemoRefundacjaUprawnieniaDodatkowe.xml"));
        fragment.wstawWartosc(QStringLiteral("refundacja_kod_platnika"), m_f.pacjent_oddzial_nfz);
        fragment.wstawWartosc(QStringLiteral("refundacja_pacjent_uprawnienia"), uprawnienia);
        if (dokument.isEmpty()) {
            fragment.wstawKawalek(QStringLiteral("refundacja_pacjent_uprawnienia_dokument_display"), QString());
            fragment.wstawKawalek(QStringLiteral("refundacja_pacjent_uprawnienia_dokument"),
                                  QStringLiteral("<text nullFlavor=\"NA\"/>"));
        } else {
            fragment.wstawWartosc(QStringLiteral("refundacja_pacjent_uprawnienia_dokument_display"), dokument);
            fragment.wstawKawalek(QStringLiteral("refundacja_pacjent_uprawnienia_dokument"),
                                  QStringLiteral("<text>") + eRec(dokument) + QStringLiteral("</text>"));
        }
    } else if (powod == QLatin1String("NFZ")) {
        fragment = TekstDokumentu(kawalek("MemoRefundacjaTylkoUbezieczenie.xml"));
        fragment.wstawWartosc(QStringLiteral("refundacja_kod_platnika"), m_f.pacjent_oddzial_nfz);
    } else if (powod == QLatin1String("KP") || czyRefundacjaInnegoPlatnika()) {
        fragment = TekstDokumentu(kawalek("MemoRefundacjaUprawnieniaUEiKP.xml"));
        const auto dokumentUprawnien = [&fragment, &dokument](const QString &root, const QString &kod) {
            fragment.wstawKawalek(QStringLiteral("refundacja_pacjent_typ_dokument"),
                                  QStringLiteral("<id extension=\"") + eRec(dokument) + QStringLiteral("\" root=\"") + root
                                      + QStringLiteral("\"/>"));
            fragment.wstawKawalek(QStringLiteral("refundacja_pacjent_kod_dokument"),
                                  QStringLiteral("<code code=\"") + kod
                                      + QStringLiteral("\" codeSystem=\"2.16.840.1.113883.3.4424.11.1.40\"/>"));
        };
        // KP uses the patient's branch under the first root and the fixed KPOL document code, and
        // empties the second root placeholder.
        if (powod == QLatin1String("KP")) {
            fragment.wstawKawalek(QStringLiteral("refundacja_root_platnika_platnik"), QString());
            fragment.wstawWartosc(QStringLiteral("typ_platnika"), SlownikDanych::wartosc(QStringLiteral("OdzialNFZ")));
            fragment.wstawWartosc(QStringLiteral("refundacja_kod_platnika"), m_f.pacjent_oddzial_nfz);
            fragment.wstawKawalek(QStringLiteral("refundacja_root_platnika"), kRootNfz);
            dokumentUprawnien(QStringLiteral("2.16.840.1.113883.3.4424.8.7"), QStringLiteral("KPOL"));
            fragment.wstawWartosc(QStringLiteral("refundacja_pacjent_uprawnienia_dokument_label"),
                                  QStringLiteral("Karta Polaka: "));
        } else {
            fragment.wstawWartosc(QStringLiteral("typ_platnika"), SlownikDanych::wartosc(QStringLiteral("Platnik")));
            fragment.wstawWartosc(QStringLiteral("refundacja_kod_platnika"), powod);
            fragment.wstawKawalek(QStringLiteral("refundacja_root_platnika"), kRootInnyPlatnik);
            fragment.wstawKawalek(QStringLiteral("refundacja_root_platnika_platnik"),
                                  kRootInnyPlatnik + QLatin1Char(' '));
            const QString &typ = m_f.refundacja_dokument_typ;
            // For other payers, document type "0", "1" or "2" picks the document root, code and
            // label. Any other type empties the document id and code placeholders.
            if (typ == QLatin1String("0")) {
                dokumentUprawnien(QStringLiteral("2.16.840.1.113883.3.4424.8.3"), QStringLiteral("EKUZ"));
                fragment.wstawWartosc(QStringLiteral("refundacja_pacjent_uprawnienia_dokument_label"),
                                      QStringLiteral("Karta EKUZ: "));
            } else if (typ == QLatin1String("1")) {
                dokumentUprawnien(QStringLiteral("2.16.840.1.113883.3.4424.8.5"), QStringLiteral("CERT"));
                fragment.wstawWartosc(QStringLiteral("refundacja_pacjent_uprawnienia_dokument_label"),
                                      SlownikDanych::wartosc(QStringLiteral("CertyfikatZasEkuz"), true));
            } else if (typ == QLatin1String("2")) {
                dokumentUprawnien(QStringLiteral("2.16.840.1.113883.3.4424.8.2"), QStringLiteral("PNFZ"));
                fragment.wstawWartosc(QStringLiteral("refundacja_pacjent_uprawnienia_dokument_label"),
                                      SlownikDanych::wartosc(QStringLiteral("PoswiadczenieNFZ"), true));
            } else {
                fragment.wstawKawalek(QStringLiteral("refundacja_pacjent_typ_dokument"), QString());
                fragment.wstawKawalek(QStringLiteral("refundacja_pacjent_kod_dokument"), QString());
            }
        }
        // The entitlement document number is filled for both KP and other payers.
        fragment.wstawWartosc(QStringLiteral("refundacja_pacjent_uprawnienia_dokument"), dokument);
    } else {
        return {};
    }
    // Filled on the fragment itself, because the document's own values were inserted before this
    // fragment is placed.
    fragment.wstawWartosc(QStringLiteral("id_lokalne_podmiotu"), m_f.idLokalnePodmiotu);
    fragment.wstawWartosc(QStringLiteral("numer_recepty"), m_numer);
    return fragment.tekst();
}

void WypelniaczRecepty::anulowanie(TekstDokumentu &doc) const
{
    if (m_f.anulowanieRecepty) {
        // The cancellation root is the doctor's root for PA/PF and the local unit id otherwise.
        // The version root appends ".2.2", the same suffix the set id used for that case, and the
        // version number is always "1".
        const QString root = proAuctoreProFamilia() ? rdzenLekarza() : m_f.idLokalnePodmiotu;
        doc.wstawWartosc(QStringLiteral("rootDocumentAnulowania"), root);
        doc.wstawWartosc(QStringLiteral("numer_wersji_dokumentu_anulowania_i_recepty_root"),
                         root + QStringLiteral(".2.2"));
        doc.wstawWartosc(QStringLiteral("numer_wersji_dokumentu_anulowania_i_recepty_ext"), QStringLiteral("432231"));
        doc.wstawWartosc(QStringLiteral("numer_wersji_recepty"), QStringLiteral("1"));
        doc.wstawWartosc(QStringLiteral("numer_recepty_ext"), m_f.anulowanaReceptaNumer);
        doc.wstawWartosc(QStringLiteral("data_dokumentu_alunowanego_display"), m_f.anulowanaReceptaDataDisplay);
        doc.wstawWartosc(QStringLiteral("identyfikator_dokumentu_alunowanego"), m_f.anulowanaReceptaNumer);
    }
    if (m_f.skierowanieAnulowanie) {
        // A referral cancellation reads its number from anulowanaReceptaNumer too. When both flags
        // are set, both blocks write the shared display and identifier placeholders with the same
        // values.
        doc.wstawWartosc(QStringLiteral("numer_skierowania_ext"), m_f.anulowanaReceptaNumer);
        doc.wstawWartosc(QStringLiteral("data_dokumentu_alunowanego_display"), m_f.anulowanaReceptaDataDisplay);
        doc.wstawWartosc(QStringLiteral("identyfikator_dokumentu_alunowanego"), m_f.anulowanaReceptaNumer);
    }
}
