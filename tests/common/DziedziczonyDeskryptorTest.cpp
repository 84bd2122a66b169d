#include "common/DziedziczonyDeskryptor.h"

#include "common/BladSystemu.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A descriptor number this process has not open.
constexpr int kZamkniety = 1000;

// A program that writes down whether its descriptor kZamkniety is open.
QString programDeskryptora(const QTemporaryDir &katalog, const QString &plikStanu)
{
    const QString program = katalog.filePath(QStringLiteral("program"));
    EXPECT_TRUE(TestSupport::writeAll(
        program,
        QStringLiteral("#!/bin/sh\nif [ -e /proc/$$/fd/%1 ]; then echo otwarty; else echo zamkniety; fi > '%2'\n")
            .arg(kZamkniety)
            .arg(plikStanu)
            .toUtf8()));
    EXPECT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    return program;
}

} // namespace

// The program started runs holding the descriptor, though it is opened close-on-exec as every descriptor of this
// program. One that cannot be kept open (here it is not open at all) runs nothing: the child ends before the program
// runs, and the start is told as failed, with the system's reason.
TEST(DziedziczonyDeskryptor, TheProgramRunsHoldingTheDescriptorOrDoesNotRunAtAll)
{
    QTemporaryDir katalog;
    ASSERT_TRUE(katalog.isValid());
    const QString stan = katalog.filePath(QStringLiteral("stan"));
    const QString program = programDeskryptora(katalog, stan);
    ASSERT_EQ(::fcntl(kZamkniety, F_GETFD), -1);
    for (const bool otwarty : {true, false}) {
        SCOPED_TRACE(otwarty ? "an open descriptor" : "a closed one");
        QFile::remove(stan);
        if (otwarty) {
            const int plik = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            ASSERT_GE(plik, 0);
            ASSERT_EQ(::dup3(plik, kZamkniety, O_CLOEXEC), kZamkniety);
            ::close(plik);
        }
        QProcess proces;
        proces.setProgram(program);
        DziedziczonyDeskryptor deskryptor(proces, kZamkniety);
        proces.start();
        ASSERT_TRUE(proces.waitForStarted(TestSupport::kCzekanieMs));
        const Rezultat<> przekazany = deskryptor.Przekazany();
        EXPECT_TRUE(proces.waitForFinished(TestSupport::kCzekanieMs));
        if (otwarty) {
            EXPECT_TRUE(przekazany) << przekazany.blad().toStdString();
            EXPECT_EQ(TestSupport::readAll(stan), QByteArray("otwarty\n"));
            ::close(kZamkniety);
        } else {
            ASSERT_FALSE(przekazany);
            EXPECT_EQ(przekazany.blad(), BladSystemu::opis(EBADF));
            EXPECT_FALSE(QFile::exists(stan)) << "the program ran";
        }
    }
}
