/*
 * Tests EdytorPieczatki on a bare QWidget built only from a text edit, tool buttons and line
 * edits, with no provider editor involved. SetUp creates the controls in one layout, tags them,
 * and hands them to the editor as the Pasek and Obrazy groups, then loads the text "abcd". The
 * tests click the controls and read back character formats, field texts and the button states.
 * Colours and file names come from answers scripted in DialogService before each click that opens
 * a dialog.
 */
#include "registers/forms/EdytorPieczatki.h"
#include "platform/widgets/DialogService.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"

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
    const TrybTestowyDialogow trybTestowy;

    void SetUp() override
    {
        // The layout is installed on okno, so every control added through it becomes a child of
        // okno and is deleted with it.
        auto *uklad = new QVBoxLayout(&okno);
        // The lambda returns the pointer with its own type, so each line can store the new widget
        // straight into its typed member.
        auto dodaj = [&uklad](auto *w) {
            uklad->addWidget(w);
            return w;
        };
        tekst = dodaj(new QTextEdit);
        // Each format button gets a Tag and a checkable flag. The three alignment buttons share
        // one tag and differ only by the member of p that holds them.
        p.pogrubienie = przycisk(dodaj(new QToolButton), 1, true);
        p.kursywa = przycisk(dodaj(new QToolButton), 2, true);
        p.podkreslenie = przycisk(dodaj(new QToolButton), 3, true);
        p.kolor = przycisk(dodaj(new QToolButton), 10, false);
        p.doLewej = przycisk(dodaj(new QToolButton), 5, true);
        p.doSrodka = przycisk(dodaj(new QToolButton), 5, true);
        p.doPrawej = przycisk(dodaj(new QToolButton), 5, true);
        p.czcionka = przycisk(dodaj(new QToolButton), 20, false);
        o.pieczatka = dodaj(new QLineEdit);
        o.wstawPieczatke = dodaj(new QPushButton);
        o.usunPieczatke = dodaj(new QPushButton);
        o.logo = dodaj(new QLineEdit);
        o.wstawLogo = dodaj(new QPushButton);
        o.usunLogo = dodaj(new QPushButton);
        skrot = dodaj(new QLineEdit);
        skrot->setProperty("Tag", 10);
        // Auto-exclusivity applies only among sibling buttons that set it, so checking one
        // alignment unchecks the other two and leaves the format buttons alone.
        for (QToolButton *b : {p.doLewej, p.doSrodka, p.doPrawej})
            b->setAutoExclusive(true);
        // The editor is created only after every control in p and o exists, and before any text is
        // loaded.
        new EdytorPieczatki(&okno, tekst, p, o);
        tekst->setHtml(QStringLiteral("abcd"));
        okno.show();
    }

    static QToolButton *przycisk(QToolButton *b, int tag, bool zaznaczalny)
    {
        b->setProperty("Tag", tag);
        b->setCheckable(zaznaczalny);
        return b;
    }

    void zaznaczPoczatek()
    {
        QTextCursor kursor = tekst->textCursor();
        // Anchor at 0 and position at 2 select "ab" of "abcd", leaving "cd" untouched.
        kursor.setPosition(0);
        kursor.setPosition(2, QTextCursor::KeepAnchor);
        tekst->setTextCursor(kursor);
    }

    // Once "ab" is formatted differently from "cd", the first fragment of the first block is
    // exactly "ab".
    QTextCharFormat formatPoczatku() const { return tekst->document()->begin().begin().fragment().charFormat(); }

    QWidget okno;
    QTextEdit *tekst = nullptr;
    EdytorPieczatki::Pasek p;
    EdytorPieczatki::Obrazy o;
    QLineEdit *skrot = nullptr;
};

} // namespace

TEST_F(EdytorPieczatkiOkno, FormatButtonsFormatTheWindowsOwnText)
{
    zaznaczPoczatek();
    QTest::mouseClick(p.pogrubienie, Qt::LeftButton);
    QTest::mouseClick(p.podkreslenie, Qt::LeftButton);
    // The colour is scripted before the click, because the click on the colour button consumes the
    // next scripted colour.
    DialogService::scriptColors({QColor(Qt::red)});
    QTest::mouseClick(p.kolor, Qt::LeftButton);
    QTest::mouseClick(p.doPrawej, Qt::LeftButton);
    const QTextCharFormat f = formatPoczatku();
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    EXPECT_TRUE(f.fontUnderline());
    EXPECT_FALSE(f.fontItalic());
    EXPECT_EQ(f.foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(tekst->document()->begin().blockFormat().alignment() & Qt::AlignRight);

    QTextCursor kursor = tekst->textCursor();
    // Position 3 takes the format of the character before it, 'c', which is unformatted, so bold
    // must be unchecked. Position 1 takes its format from 'a', so bold and right alignment must be
    // checked.
    kursor.setPosition(3);
    tekst->setTextCursor(kursor);
    EXPECT_FALSE(p.pogrubienie->isChecked());
    kursor.setPosition(1);
    tekst->setTextCursor(kursor);
    EXPECT_TRUE(p.pogrubienie->isChecked());
    EXPECT_TRUE(p.doPrawej->isChecked());
}

TEST_F(EdytorPieczatkiOkno, EachPickAndClearButtonServesItsOwnField)
{
    struct Przypadek {
        QPushButton *wstaw;
        QPushButton *usun;
        QLineEdit *pole;
        QLineEdit *inne;
    };
    for (const Przypadek &c : {Przypadek{o.wstawPieczatke, o.usunPieczatke, o.pieczatka, o.logo},
                               Przypadek{o.wstawLogo, o.usunLogo, o.logo, o.pieczatka}}) {
        // The other field is filled first, so the clear step can show that it touches only its own
        // field.
        c.inne->setText(QStringLiteral("/tmp/inne.png"));
        DialogService::scriptFileNames({QStringLiteral("/tmp/obraz.jpg")});
        QTest::mouseClick(c.wstaw, Qt::LeftButton);
        EXPECT_EQ(c.pole->text(), QStringLiteral("/tmp/obraz.jpg"));
        // An empty file name acts as a cancelled dialog, and the field must keep the earlier path.
        DialogService::scriptFileNames({QString()});
        QTest::mouseClick(c.wstaw, Qt::LeftButton);
        EXPECT_EQ(c.pole->text(), QStringLiteral("/tmp/obraz.jpg"));
        QTest::mouseClick(c.usun, Qt::LeftButton);
        EXPECT_TRUE(c.pole->text().isEmpty());
        EXPECT_EQ(c.inne->text(), QStringLiteral("/tmp/inne.png"));
    }
    // This expects FiltryZPowtorzonymWzorcem to return an empty list over every filter that the
    // file dialogs were given during both picks.
    EXPECT_EQ(TestSupport::FiltryZPowtorzonymWzorcem(DialogService::fileDialogFilters()), QStringList());
}

TEST_F(EdytorPieczatkiOkno, ShortcutsWrapTheSelectionOfATaggedLineOnly)
{
    QApplication::setActiveWindow(&okno);
    // The window is made active before the key clicks, so the Ctrl shortcuts reach the focused
    // field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno, TestSupport::kCzekanieMs));
    skrot->setText(QStringLiteral("abcdef"));
    skrot->setFocus();
    skrot->setSelection(0, 3);
    QTest::keyClick(skrot, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(skrot->text(), QStringLiteral("<b>abc</b>def"));
    // After the first wrap the text "<b>abc</b>def" is 13 characters long, so the selection from
    // 10 for 3 covers exactly "def".
    skrot->setSelection(10, 3);
    QTest::keyClick(skrot, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(skrot->text(), QStringLiteral("<b>abc</b><i>def</i>"));

    // The stamp field carries no Tag. It is made editable so that its unchanged text below cannot
    // be caused by a read-only field.
    o.pieczatka->setReadOnly(false);
    o.pieczatka->setText(QStringLiteral("xyz"));
    o.pieczatka->setFocus();
    o.pieczatka->selectAll();
    QTest::keyClick(o.pieczatka, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(o.pieczatka->text(), QStringLiteral("xyz"));
}
