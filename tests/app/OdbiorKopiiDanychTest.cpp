#include "app/OdbiorKopiiDanych.h"

#include "support/TestSupport.h"
#include "support/ZmiennaSrodowiska.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

constexpr uid_t kInnyUzytkownik = 65534;

sockaddr_un adresGniazda(const QString &nazwa)
{
    sockaddr_un adres{};
    adres.sun_family = AF_UNIX;
    const QByteArray sciezka = QFile::encodeName(nazwa);
    std::memcpy(
        adres.sun_path, sciezka.constData(), size_t(qMin(sciezka.size(), qsizetype(sizeof adres.sun_path - 1))));
    return adres;
}

// A listener of another program on the name: a child binds and listens, as the given user, and then
// becomes "sleep", keeping the socket. Ready once the program is replaced.
class ObcyNasluch
{
public:
    ObcyNasluch(const QString &nazwa, uid_t uzytkownik)
    {
        const sockaddr_un adres = adresGniazda(nazwa);
        int potok[2];
        if (::pipe2(potok, O_CLOEXEC) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if ((uzytkownik != ::getuid()
                 && (::setgroups(0, nullptr) != 0 || ::setresgid(uzytkownik, uzytkownik, uzytkownik) != 0
                     || ::setresuid(uzytkownik, uzytkownik, uzytkownik) != 0))
                || ::bind(s, reinterpret_cast<const sockaddr *>(&adres), sizeof adres) != 0 || ::listen(s, 4) != 0) {
                (void)::write(potok[1], "x", 1);
                ::_exit(1);
            }
            ::execl("/bin/sleep", "sleep", "600", static_cast<char *>(nullptr));
            (void)::write(potok[1], "x", 1);
            ::_exit(1);
        }
        ::close(potok[1]);
        char znak = 0;
        // The end closes on exec: nothing read means "sleep" runs and listens.
        pollfd koniec{potok[0], POLLIN, 0};
        m_gotowy = m_pid > 0 && ::poll(&koniec, 1, TestSupport::kCzekanieMs) == 1 && ::read(potok[0], &znak, 1) == 0;
        ::close(potok[0]);
    }
    ~ObcyNasluch()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    bool gotowy() const { return m_gotowy; }

private:
    pid_t m_pid = -1;
    bool m_gotowy = false;
};

// Sends one message as this program does and waits for the connection to end.
void wyslij(const QString &nazwa, const QByteArray &dane)
{
    QLocalSocket gniazdo;
    gniazdo.connectToServer(nazwa);
    ASSERT_TRUE(gniazdo.waitForConnected(TestSupport::kCzekanieMs));
    gniazdo.write(dane);
    gniazdo.flush();
    const QDeadlineTimer koniec(TestSupport::kCzekanieMs);
    while (gniazdo.state() == QLocalSocket::ConnectedState && !koniec.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        gniazdo.waitForReadyRead(10);
    }
}

class OdbiorKopiiDanychTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(katalog.isValid()); }

    QTemporaryDir katalog;
    const TestSupport::ZmiennaSrodowiska m_runtime{"XDG_RUNTIME_DIR"};
};

} // namespace

// The default name lies in a folder "kardelo-<uid>" of the user's own, made (or put back) to 0700;
// a folder of that name owned by someone else gives no name at all.
TEST_F(OdbiorKopiiDanychTest, DefaultNameLiesInAFolderOfTheUsersOwn)
{
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(katalog.path()));
    const QString folder = katalog.filePath(QStringLiteral("kardelo-%1").arg(::getuid()));
    EXPECT_EQ(OdbiorKopiiDanych::DomyslnaNazwa(), folder + QStringLiteral("/kardelo"));
    EXPECT_EQ(TestSupport::mode(folder), 0700);

    ASSERT_TRUE(QFile::setPermissions(
        folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    OdbiorKopiiDanych odbior;
    ASSERT_TRUE(odbior.Uruchom());
    EXPECT_EQ(odbior.nazwaSerwera(), folder + QStringLiteral("/kardelo"));
    EXPECT_EQ(TestSupport::mode(folder), 0700);

    if (::getuid() != 0)
        GTEST_SKIP() << "only root can give the folder to another user";
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), kInnyUzytkownik, kInnyUzytkownik), 0);
    EXPECT_EQ(OdbiorKopiiDanych::DomyslnaNazwa(), QString());
    OdbiorKopiiDanych drugi;
    EXPECT_FALSE(drugi.Uruchom());
}

// A name held by a listener of another program or of another user is not taken for a running
// Kardelo: the program takes the name over and the data comes to it. A Kardelo of the same user
// keeps the name.
TEST_F(OdbiorKopiiDanychTest, NameTakenByAnotherKindOrUserIsNotTrusted)
{
    // Open to every user, as a shared temporary folder is.
    ASSERT_TRUE(QFile::setPermissions(katalog.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther));
    const QString wspolny = katalog.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(wspolny));
    ASSERT_TRUE(QFile::setPermissions(wspolny, QFile::Permissions(0x7777)));
    const struct {
        const char *nazwa;
        uid_t uzytkownik;
        const char *plik;
    } przypadki[] = {{"inny program", ::getuid(), "program"}, {"inny użytkownik", kInnyUzytkownik, "uzytkownik"}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        if (p.uzytkownik != ::getuid() && ::getuid() != 0)
            continue; // only root can listen as another user
        const QString nazwa = wspolny + QStringLiteral("/kardelo-") + QLatin1String(p.plik);
        ObcyNasluch obcy(nazwa, p.uzytkownik);
        ASSERT_TRUE(obcy.gotowy());
        OdbiorKopiiDanych odbior;
        QSignalSpy odebrane(&odbior, &OdbiorKopiiDanych::odebrano);
        ASSERT_TRUE(odbior.Uruchom(nazwa));
        wyslij(nazwa, "dane pacjenta\n");
        ASSERT_EQ(odebrane.size(), 1);
        EXPECT_EQ(odebrane.first().first().toByteArray(), QByteArray("dane pacjenta"));

        OdbiorKopiiDanych drugi;
        EXPECT_FALSE(drugi.Uruchom(nazwa)) << "a Kardelo of the same user holds the name";
    }
}

// A peer running as another user is cut off unread: it gets no answer and nothing is received.
TEST_F(OdbiorKopiiDanychTest, PeerOfAnotherUserIsCutOff)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "only root can connect as another user";
    const QString nazwa = katalog.filePath(QStringLiteral("kardelo"));
    OdbiorKopiiDanych odbior;
    QSignalSpy odebrane(&odbior, &OdbiorKopiiDanych::odebrano);
    ASSERT_TRUE(odbior.Uruchom(nazwa));
    const sockaddr_un adres = adresGniazda(nazwa);
    int potok[2];
    ASSERT_EQ(::pipe(potok), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Runs as the other user; the file system still lets it reach the socket, as a socket left
        // open to everyone would.
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        char odpowiedz[8] = {};
        if (::setresuid(-1, kInnyUzytkownik, -1) == 0) {
            ::setfsuid(0);
            if (::connect(s, reinterpret_cast<const sockaddr *>(&adres), sizeof adres) == 0
                && ::write(s, "dane pacjenta\n", 14) == 14)
                (void)::read(s, odpowiedz, sizeof odpowiedz - 1);
        }
        (void)::write(potok[1], odpowiedz, std::strlen(odpowiedz) + 1);
        ::_exit(0);
    }
    ::close(potok[1]);
    int stan = 0;
    // The receiver runs in this process's event loop; a peer it never cut off is killed, and its pipe ends.
    EXPECT_TRUE(TestSupport::ZaczekajNaPotomka(pid, stan, [] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    })) << "the peer was not cut off";
    char odpowiedz[8] = {};
    ASSERT_GT(::read(potok[0], odpowiedz, sizeof odpowiedz - 1), 0);
    ::close(potok[0]);
    EXPECT_STREQ(odpowiedz, "");
    EXPECT_EQ(odebrane.size(), 0);
}
