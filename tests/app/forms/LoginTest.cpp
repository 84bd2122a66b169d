/*
 * Checks the profile password hashing and the login prompt. HasloProfilu turns a password into a
 * salted "pbkdf2-sha256$" value, matches a typed text against either such a value or a legacy
 * clear one, and tells the two apart. The LoginTest cases arrange the typing ahead of time with
 * poPokazaniu, then call ZalogujDoProfilu, and check its result, the window's state and what it
 * handed to the store callback.
 */
#include "registers/HasloProfilu.h"
#include "registers/forms/TFormLogin.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(HasloProfilu, HashIsSaltedAndMatchesOnlyItsPassword)
{
    const QString skrot = HasloProfilu::Skrot(QStringLiteral("Tajne-Hasło"));
    EXPECT_TRUE(skrot.startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_TRUE(HasloProfilu::JestSkrotem(skrot));
    // Two hashes of one password differ, so each carries its own salt.
    EXPECT_NE(skrot, HasloProfilu::Skrot(QStringLiteral("Tajne-Hasło")));
    EXPECT_TRUE(HasloProfilu::Zgodne(QStringLiteral("Tajne-Hasło"), skrot));
    EXPECT_FALSE(HasloProfilu::Zgodne(QStringLiteral("tajne-hasło"), skrot));
    EXPECT_FALSE(HasloProfilu::Zgodne(QString(), skrot));
    // The hash must not carry the password's text.
    EXPECT_FALSE(skrot.contains(QStringLiteral("Tajne")));
}

// Each row is a stored value and a typed text; zgodne is whether they match, skrot whether the
// stored value counts as a hash.
TEST(HasloProfilu, StoredValues)
{
    const struct {
        const char *zapis;
        const char *wpisane;
        bool zgodne;
        bool skrot;
    } przypadki[] = {
        {"abc", "abc", true, false}, // legacy clear value
        {"abc", "abcd", false, false},
        {"abc", "ABC", false, false},                                            // case counts
        {"", "", false, false},                                                  // no password: nothing to log in with
        {"pbkdf2-sha256$x$AAAA$AAAA", "pbkdf2-sha256$x$AAAA$AAAA", true, false}, // malformed: a clear text
        {"pbkdf2-sha256$99999999999$AAAA$AAAA", "x", false, false},
    };
    // A value that only looks like a hash is matched as clear text: the malformed row matches
    // itself, and the row with an oversized count matches nothing typed.
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.zapis);
        EXPECT_EQ(HasloProfilu::Zgodne(QString::fromUtf8(p.wpisane), QString::fromUtf8(p.zapis)), p.zgodne);
        EXPECT_EQ(HasloProfilu::JestSkrotem(QString::fromUtf8(p.zapis)), p.skrot);
    }
    EXPECT_FALSE(HasloProfilu::MaHaslo(QString()));
    EXPECT_TRUE(HasloProfilu::MaHaslo(QStringLiteral("abc")));
    // An empty password hashes to an empty value, never to a hash.
    EXPECT_EQ(HasloProfilu::Skrot(QString()), QString());
}

class LoginTest : public ::testing::Test
{
protected:
    // Types the password and presses "Zaloguj" (or closes the window) once the prompt is up.
    void poPokazaniu(const QString &haslo, bool zaloguj = true)
    {
        // The zero-delay timer belongs to m_okno, and the typing waits for the event loop.
        QTimer::singleShot(0, &m_okno, [this, haslo, zaloguj] {
            // The field's text is read before typing, so the test can see whether an old entry was
            // cleared.
            m_pusteNaStarcie = poleHasla()->text().isEmpty();
            poleHasla()->setText(haslo);
            if (zaloguj)
                QTest::mouseClick(przyciskZaloguj(), Qt::LeftButton);
            else
                m_okno.reject();
        });
    }

    QLineEdit *poleHasla() { return m_okno.findChild<QLineEdit *>(QStringLiteral("AdvEditHaslo")); }
    QPushButton *przyciskZaloguj() { return m_okno.findChild<QPushButton *>(QStringLiteral("ButtonZapisz")); }

    TFormLogin m_okno;
    bool m_pusteNaStarcie = false;
    QStringList m_zapisane;
    // The store callback; it only records what the window would have stored.
    std::function<void(const QString &)> zapisz = [this](const QString &s) { m_zapisane << s; };
};

TEST_F(LoginTest, ControlsAndCaptions)
{
    EXPECT_EQ(przyciskZaloguj()->text(), QStringLiteral("Zaloguj"));
    EXPECT_TRUE(przyciskZaloguj()->isDefault());
    poleHasla()->setText(QStringLiteral("ab"));
    // The field shows one "*" for each letter typed.
    EXPECT_EQ(poleHasla()->displayText(), QStringLiteral("**"));
    EXPECT_EQ(poleHasla()->placeholderText(), QStringLiteral("wpisz hasło"));
    EXPECT_EQ(poleHasla()->objectName(), QStringLiteral("AdvEditHaslo"));
}

TEST_F(LoginTest, RightPasswordOfAHashedProfile)
{
    const QString skrot = HasloProfilu::Skrot(QStringLiteral("lekarz1"));
    // A leftover entry that the prompt must clear before it shows; m_pusteNaStarcie checks this
    // below.
    poleHasla()->setText(QStringLiteral("left over"));
    poPokazaniu(QStringLiteral("lekarz1"));
    EXPECT_TRUE(m_okno.ZalogujDoProfilu(QStringLiteral("Gabinet <A>"), skrot, zapisz));
    EXPECT_TRUE(m_pusteNaStarcie);
    // The title shows the profile name, "<A>" included.
    EXPECT_EQ(m_okno.windowTitle(), QStringLiteral("Profil: Gabinet <A>"));
    EXPECT_TRUE(m_okno.findChild<QLabel *>(QStringLiteral("HTMLabel1"))->isHidden());
    EXPECT_EQ(m_okno.Haslo, QStringLiteral("lekarz1"));
    // A value that is already a hash is not stored again.
    EXPECT_TRUE(m_zapisane.isEmpty());
}

TEST_F(LoginTest, WrongPasswordOpensNothingAndStoresNothing)
{
    poPokazaniu(QStringLiteral("zle"));
    EXPECT_FALSE(m_okno.ZalogujDoProfilu(QStringLiteral("P"), QStringLiteral("dobre"), zapisz));
    EXPECT_TRUE(m_zapisane.isEmpty());
}

TEST_F(LoginTest, LegacyClearPasswordIsReplacedByItsHashAtFirstLogIn)
{
    poPokazaniu(QStringLiteral("stare"));
    EXPECT_TRUE(m_okno.ZalogujDoProfilu(QStringLiteral("P"), QStringLiteral("stare"), zapisz));
    // A matching clear value is replaced by exactly one new value, a hash of the same password.
    ASSERT_EQ(m_zapisane.size(), 1);
    EXPECT_TRUE(HasloProfilu::JestSkrotem(m_zapisane[0]));
    EXPECT_TRUE(HasloProfilu::Zgodne(QStringLiteral("stare"), m_zapisane[0]));
}

TEST_F(LoginTest, ClosedPromptKeepsThePreviousPassword)
{
    poPokazaniu(QStringLiteral("pierwsze"));
    // The result of this call is not checked. It only sets Haslo from the text typed.
    m_okno.ZalogujDoProfilu(QStringLiteral("P"), QStringLiteral("x"), zapisz);
    poPokazaniu(QStringLiteral("drugie"), false);
    EXPECT_FALSE(m_okno.ZalogujDoProfilu(QStringLiteral("P"), QStringLiteral("drugie"), zapisz));
    // A prompt closed without logging in leaves Haslo as the earlier call set it.
    EXPECT_EQ(m_okno.Haslo, QStringLiteral("pierwsze"));
}

TEST_F(LoginTest, EnterInThePasswordEditLogsIn)
{
    QTimer::singleShot(0, &m_okno, [this] {
        poleHasla()->setText(QStringLiteral("enter"));
        // No button is clicked, so Enter can only log in through the default button that
        // ControlsAndCaptions checks.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(poleHasla(), &enter);
    });
    EXPECT_TRUE(m_okno.ZalogujDoProfilu(QStringLiteral("P"), QStringLiteral("enter"), zapisz));
}

} // namespace
