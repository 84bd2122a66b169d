/*
 * Builds one CDA document. kindFor picks the kind from the request switches, and build takes
 * either the matching template or the referral text from TFormSkierowanie. It then sets the
 * document number, lets WypelniaczRecepty fill the placeholders and inserts the drug narrative.
 * The text is refused if any @@…@@ placeholder is left or it is not well-formed XML. Every failure
 * after the template step goes through blad, so its text names the document.
 */
#include "sender/DocumentBuilder.h"

#include "common/NameValueList.h"
#include "sender/NumerDokumentu.h"
#include "sender/OpisLeku.h"
#include "sender/Szablony.h"
#include "sender/TFormSkierowanie.h"
#include "sender/WypelniaczRecepty.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

QString nazwaDokumentu(DocumentKind kind, const QString &prefix)
{
    switch (kind) {
    case DocumentKind::AnulowanieRecepty:
        return QStringLiteral("dokument anulujący receptę");
    case DocumentKind::Skierowanie:
        return QStringLiteral("skierowanie");
    case DocumentKind::AnulowanieSkierowania:
        return QStringLiteral("dokument anulujący skierowanie");
    default:
        // For a prescription, the prefix with its underscores removed serves as the number in the
        // message: prefix "2_" gives "recepta nr 2".
        return QStringLiteral("recepta nr ") + QString(prefix).remove(QLatin1Char('_'));
    }
}

QString blad(DocumentKind kind, const QString &prefix, const QString &opis)
{
    return QStringLiteral("Nie można zbudować dokumentu (%1): %2").arg(nazwaDokumentu(kind, prefix), opis);
}

// Fails with the parser's complaint and its line when the text is not well-formed XML.
Rezultat<> sprawdzXml(const QString &text)
{
    QXmlStreamReader reader(text);
    // Reading to the end finds an error anywhere in the text; lineNumber then points at the line
    // where the reader stopped.
    while (!reader.atEnd()) {
        reader.readNext();
    }
    if (!reader.hasError()) {
        return {};
    }
    return Rezultat<>::Blad(
        QStringLiteral("błąd XML w wierszu %1: %2").arg(reader.lineNumber()).arg(reader.errorString()));
}

} // namespace

DocumentBuilder::DocumentBuilder(NumberGenerator generator)
    : m_generator(generator ? std::move(generator) : NumberGenerator(&NumerDokumentu::nowy))
{}

DocumentKind DocumentBuilder::kindFor(const RequestFields &fields)
{
    // Referral cancellation is tested before referral, so a request with both switches set is a
    // cancellation. Either referral switch wins over anulowanieRecepty.
    if (fields.skierowanieAnulowanie) {
        return DocumentKind::AnulowanieSkierowania;
    }
    if (fields.skierowanie) {
        return DocumentKind::Skierowanie;
    }
    if (fields.anulowanieRecepty) {
        return DocumentKind::AnulowanieRecepty;
    }
    // Any receptaRodzaj other than exactly "W", an empty one included, gives the GRS template.
    return fields.receptaRodzaj == QLatin1String("W") ? DocumentKind::ReceptaW : DocumentKind::ReceptaGRS;
}

Rezultat<DokumentZbudowany> DocumentBuilder::build(const RequestFields &fields, const NameValueList &request,
                                                   const QString &prefix) const
{
    const DocumentKind kind = kindFor(fields);
    DokumentZbudowany result;

    TekstDokumentu doc;
    switch (kind) {
    case DocumentKind::Skierowanie:
    case DocumentKind::AnulowanieSkierowania: {
        Vesperin::TFormSkierowanie skierowanie(fields.skierowanieDane);
        const Rezultat<QString> tekst = skierowanie.BudujSkierowanie(kind == DocumentKind::AnulowanieSkierowania);
        if (!tekst) {
            return Rezultat<DokumentZbudowany>::Blad(tekst.blad());
        }
        doc = TekstDokumentu(*tekst);
        break;
    }
    case DocumentKind::AnulowanieRecepty:
        doc = TekstDokumentu(Szablony::tekst(QStringLiteral("MemoReceptaAnulacjaPFPA.xml")));
        break;
    case DocumentKind::ReceptaW:
        doc = TekstDokumentu(Szablony::tekst(QStringLiteral("MemoReceptaW.xml")));
        break;
    case DocumentKind::ReceptaGRS:
        doc = TekstDokumentu(Szablony::tekst(QStringLiteral("MemoReceptaGRS.xml")));
        break;
    }

    // A preview uses the number given in the request, or a draft label when there is none, and
    // never calls the generator.
    if (fields.GenerowaniePodglad) {
        result.numer =
            fields.numerDokumentu.isEmpty() ? QStringLiteral("brak numeru - szkic dokumentu") : fields.numerDokumentu;
    } else {
        result.numer = m_generator();
    }

    WypelniaczRecepty filler(fields, request, prefix);
    if (const Rezultat<> wypelniony = filler.wypelnij(doc, result.numer); !wypelniony) {
        return Rezultat<DokumentZbudowany>::Blad(blad(kind, prefix, wypelniony.blad()));
    }
    // The narrative is built from the fields and the ingredient list the filler read, and goes in
    // after the placeholders are filled.
    doc.wstawKawalek(QStringLiteral("lek_dane"), OpisLeku::zbuduj(fields, filler.listaSkladnikow()));

    // Any @@name@@ left (no @ or whitespace inside) is a field nothing filled; only the first one
    // found is named in the error.
    static const QRegularExpression placeholder(QStringLiteral("@@[^@\\s]*@@"));
    const QRegularExpressionMatch left = placeholder.match(doc.tekst());
    if (left.hasMatch()) {
        return Rezultat<DokumentZbudowany>::Blad(
            blad(kind, prefix, QStringLiteral("niewypełnione pole ") + left.captured()));
    }
    // The well-formedness check runs on the final text, after filling and narrative insertion, so
    // inserted values are checked too.
    if (const Rezultat<> xml = sprawdzXml(doc.tekst()); !xml) {
        return Rezultat<DokumentZbudowany>::Blad(blad(kind, prefix, xml.blad()));
    }
    result.xml = doc.tekst().toUtf8();
    return result;
}
