#include "platform/widgets/DialogService.h"
#include "registers/forms/EdytorPieczatki.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Any window with the stamp controls gets the editor's behaviour; no provider editor needed.
class EdytorPieczatkiOkno : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DialogService::setTestMode(true);
        DialogService::reset();
        auto *uklad = new QVBoxLayout(&okno);
        auto dodaj = [&uklad](auto *w) {
            uklad->addWidget(w);
            return w;
        };
        k.tekst = dodaj(new QTextEdit);
        k.pogrubienie = przycisk(dodaj(new QToolButton), 1, true);
        k.kursywa = przycisk(dodaj(new QToolButton), 2, true);
        k.podkreslenie = przycisk(dodaj(new QToolButton), 3, true);
        k.kolor = przycisk(dodaj(new QToolButton), 10, false);
        k.doLewej = przycisk(dodaj(new QToolButton), 5, true);
        k.doSrodka = przycisk(dodaj(new QToolButton), 5, true);
        k.doPrawej = przycisk(dodaj(new QToolButton), 5, true);
        k.czcionka = przycisk(dodaj(new QToolButton), 20, false);
        k.pieczatka = dodaj(new QLineEdit);
        k.wstawPieczatke = dodaj(new QPushButton);
        k.usunPieczatke = dodaj(new QPushButton);
        k.logo = dodaj(new QLineEdit);
        k.wstawLogo = dodaj(new QPushButton);
        k.usunLogo = dodaj(new QPushButton);
        skrot = dodaj(new QLineEdit);
        skrot->setProperty("Tag", 10);
        for (QToolButton *b : {k.doLewej, k.doSrodka, k.doPrawej})
            b->setAutoExclusive(true);
        new EdytorPieczatki(&okno, k);
        k.tekst->setHtml(QStringLiteral("abcd"));
        okno.show();
    }

    void TearDown() override { DialogService::reset(); }

    static QToolButton *przycisk(QToolButton *b, int tag, bool zaznaczalny)
    {
        b->setProperty("Tag", tag);
        b->setCheckable(zaznaczalny);
        return b;
    }

    void zaznaczPoczatek()
    {
        QTextCursor kursor = k.tekst->textCursor();
        kursor.setPosition(0);
        kursor.setPosition(2, QTextCursor::KeepAnchor);
        k.tekst->setTextCursor(kursor);
    }

    QTextCharFormat formatPoczatku() const { return k.tekst->document()->begin().begin().fragment().charFormat(); }

    QWidget okno;
    EdytorPieczatki::Kontrolki k;
    QLineEdit *skrot = nullptr;
};

} // namespace

TEST_F(EdytorPieczatkiOkno, FormatButtonsFormatTheWindowsOwnText)
{
    zaznaczPoczatek();
    QTest::mouseClick(k.pogrubienie, Qt::LeftButton);
    QTest::mouseClick(k.podkreslenie, Qt::LeftButton);
    DialogService::scriptColors({QColor(Qt::red)});
    QTest::mouseClick(k.kolor, Qt::LeftButton);
    QTest::mouseClick(k.doPrawej, Qt::LeftButton);
    const QTextCharFormat f = formatPoczatku();
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    EXPECT_TRUE(f.fontUnderline());
    EXPECT_FALSE(f.fontItalic());
    EXPECT_EQ(f.foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(k.tekst->document()->begin().blockFormat().alignment() & Qt::AlignRight);

    QTextCursor kursor = k.tekst->textCursor();
    kursor.setPosition(3);
    k.tekst->setTextCursor(kursor);
    EXPECT_FALSE(k.pogrubienie->isChecked());
    kursor.setPosition(1);
    k.tekst->setTextCursor(kursor);
    EXPECT_TRUE(k.pogrubienie->isChecked());
    EXPECT_TRUE(k.doPrawej->isChecked());
}

TEST_F(EdytorPieczatkiOkno, EachPickAndClearButtonServesItsOwnField)
{
    struct Przypadek {
        QPushButton *wstaw;
        QPushButton *usun;
        QLineEdit *pole;
        QLineEdit *inne;
    };
    for (const Przypadek &p : {Przypadek{k.wstawPieczatke, k.usunPieczatke, k.pieczatka, k.logo},
                               Przypadek{k.wstawLogo, k.usunLogo, k.logo, k.pieczatka}}) {
        p.inne->setText(QStringLiteral("/tmp/inne.png"));
        DialogService::scriptFileNames({QStringLiteral("/tmp/obraz.jpg")});
        QTest::mouseClick(p.wstaw, Qt::LeftButton);
        EXPECT_EQ(p.pole->text(), QStringLiteral("/tmp/obraz.jpg"));
        DialogService::scriptFileNames({QString()});
        QTest::mouseClick(p.wstaw, Qt::LeftButton);
        EXPECT_EQ(p.pole->text(), QStringLiteral("/tmp/obraz.jpg"));
        QTest::mouseClick(p.usun, Qt::LeftButton);
        EXPECT_TRUE(p.pole->text().isEmpty());
        EXPECT_EQ(p.inne->text(), QStringLiteral("/tmp/inne.png"));
    }
}

TEST_F(EdytorPieczatkiOkno, ShortcutsWrapTheSelectionOfATaggedLineOnly)
{
    QApplication::setActiveWindow(&okno);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
    skrot->setText(QStringLiteral("abcdef"));
    skrot->setFocus();
    skrot->setSelection(0, 3);
    QTest::keyClick(skrot, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(skrot->text(), QStringLiteral("<b>abc</b>def"));
    skrot->setSelection(10, 3);
    QTest::keyClick(skrot, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(skrot->text(), QStringLiteral("<b>abc</b><i>def</i>"));

    k.pieczatka->setReadOnly(false);
    k.pieczatka->setText(QStringLiteral("xyz"));
    k.pieczatka->setFocus();
    k.pieczatka->selectAll();
    QTest::keyClick(k.pieczatka, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(k.pieczatka->text(), QStringLiteral("xyz"));
}
