/*
 * A dialog choosing a printer, a paper size and an orientation, seeded from the settings passed
 * in. Picking a printer refills the paper list and sets the orientation: the passed settings for
 * the printer they name, the backend's defaults for any other. rozmiary_ runs parallel to the
 * paper drop-down's entries, so Papier reads the size at the drop-down's current index. The three
 * getters read the choices straight from the widgets.
 */
#include "platform/widgets/OknoDrukarki.h"

#include "platform/DrukarkiBackend.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

OknoDrukarki::OknoDrukarki(const UstawieniaDrukarki &biezaca, QWidget *parent)
    : QDialog(parent)
    , biezaca_(biezaca)
    , drukarki_(new QComboBox(this))
    , papiery_(new QComboBox(this))
    , pionowa_(new QRadioButton(QStringLiteral("Pionowa"), this))
    , pozioma_(new QRadioButton(QStringLiteral("Pozioma"), this))
{
    setObjectName(QStringLiteral("DialogDrukarki"));
    setWindowTitle(QStringLiteral("Ustawienia wydruku"));
    drukarki_->setObjectName(QStringLiteral("Drukarka"));
    papiery_->setObjectName(QStringLiteral("Papier"));
    pionowa_->setObjectName(QStringLiteral("Pionowa"));
    pozioma_->setObjectName(QStringLiteral("Pozioma"));
    drukarki_->addItems(DrukarkiBackend::Biezacy().Drukarki());

    auto *orientacja = new QHBoxLayout;
    orientacja->addWidget(pionowa_);
    orientacja->addWidget(pozioma_);
    auto *pola = new QFormLayout;
    pola->addRow(QStringLiteral("Drukarka:"), drukarki_);
    pola->addRow(QStringLiteral("Papier:"), papiery_);
    pola->addRow(QStringLiteral("Orientacja:"), orientacja);
    auto *przyciski = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    przyciski->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    przyciski->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(pola);
    uklad->addWidget(przyciski);

    // A printer name the list lacks falls back to the first entry, since findText's -1 is raised
    // to 0.
    drukarki_->setCurrentIndex(qMax(0, drukarki_->findText(biezaca_.nazwa)));
    const auto wybrano = [this](const QString &nazwa) {
        // Going back to the printer the dialog opened with restores the settings passed in, not
        // that printer's defaults.
        pokaz(nazwa == biezaca_.nazwa ? biezaca_ : DrukarkiBackend::Biezacy().Domyslne(nazwa));
    };
    // Called directly because the index was set before the connection, so no signal has filled the
    // papers yet.
    wybrano(drukarki_->currentText());
    connect(drukarki_, &QComboBox::currentTextChanged, this, wybrano);
    connect(przyciski, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(przyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString OknoDrukarki::Drukarka() const
{
    return drukarki_->currentText();
}

QPageSize OknoDrukarki::Papier() const
{
    // QList::value gives A4 for an index outside rozmiary_.
    return rozmiary_.value(papiery_->currentIndex(), QPageSize(QPageSize::A4));
}

QPageLayout::Orientation OknoDrukarki::Orientacja() const
{
    // After pokaz, exactly one of the pair is checked: radio buttons with the same parent exclude
    // each other.
    return pionowa_->isChecked() ? QPageLayout::Portrait : QPageLayout::Landscape;
}

void OknoDrukarki::pokaz(const UstawieniaDrukarki &u)
{
    // Rebuilt for each printer, so a paper prepended for one printer does not stay for the next.
    rozmiary_.clear();
    for (QPageSize::PageSizeId id :
         {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B5, QPageSize::Letter, QPageSize::Legal}) {
        rozmiary_ << QPageSize(id);
    }
    // A paper of the printer's own that is none of the common sizes heads the list.
    int wybrany = 0;
    // isEquivalentTo compares sizes, so a printer's paper under another name still matches a
    // common entry.
    while (wybrany < rozmiary_.size() && !rozmiary_.at(wybrany).isEquivalentTo(u.papier)) {
        ++wybrany;
    }
    // E.g. a 100×150 mm paper matches none of the six, becomes entry 0 and is chosen, and A4 moves
    // to index 2.
    if (wybrany == rozmiary_.size()) {
        rozmiary_.prepend(u.papier);
        wybrany = 0;
    }
    papiery_->clear();
    for (const QPageSize &rozmiar : rozmiary_) {
        papiery_->addItem(rozmiar.name());
    }
    // Needed because refilling leaves the first entry current, which may not be the printer's
    // paper.
    papiery_->setCurrentIndex(wybrany);
    (u.orientacja == QPageLayout::Portrait ? pionowa_ : pozioma_)->setChecked(true);
}
