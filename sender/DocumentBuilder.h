#pragma once

#include "sender/RequestFields.h"

#include "common/Rezultat.h"

#include <QByteArray>
#include <QString>

#include <functional>

class NameValueList;

// Which template a document is filled from.
enum class DocumentKind {
    ReceptaGRS,        // drug, compounded drug, special-purpose food
    ReceptaW,          // medical device
    AnulowanieRecepty, // cancellation of a prescription
    Skierowanie,       // e-referral
    AnulowanieSkierowania
};

struct DokumentZbudowany {
    QByteArray xml; // filled, unsigned UTF-8 document with the drug narrative in place
    QString numer;  // document number (NumerRecepty of the slot, DocumentNumer)
};

// Builds one CDA document of a request: picks the template, fills its placeholders from the request
// fields (every value XML-escaped), inserts the drug narrative and checks the result is well-formed
// and complete. Signing is the caller's job.
class DocumentBuilder
{
public:
    using NumberGenerator = std::function<QString()>;

    // Without a generator the UUID-based document number is used.
    explicit DocumentBuilder(NumberGenerator generator = {});

    static DocumentKind kindFor(const RequestFields &fields);

    // `fields` must have been read with `prefix` (RequestReader::czytajDane). `request` is the raw request
    // list, from which the compounded-recipe ingredient keys are read with the same prefix. A failure's
    // text names the document.
    Rezultat<DokumentZbudowany> build(const RequestFields &fields, const NameValueList &request,
                                      const QString &prefix) const;

private:
    NumberGenerator m_generator;
};
