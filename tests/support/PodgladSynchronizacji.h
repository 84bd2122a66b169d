#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// While it lives, every fsync() of the process is recorded with the path and size the file had at
// that moment (a folder's entries too), and answered with the given errno instead of syncing (0: the system's fsync runs);
// with tylkoFoldery only the syncs of folders are so answered.
// The system's fsync cannot be made to fail on purpose; this stands in for a disk that reports
// a failed write only when asked to sync.
class PodgladSynchronizacji
{
public:
    struct Plik {
        QString sciezka;
        qint64 rozmiar = 0;
        QStringList wpisy; // a folder's entries, hidden ones included
    };

    explicit PodgladSynchronizacji(int blad = 0, bool tylkoFoldery = false);
    ~PodgladSynchronizacji();
    PodgladSynchronizacji(const PodgladSynchronizacji &) = delete;
    PodgladSynchronizacji &operator=(const PodgladSynchronizacji &) = delete;

    QList<Plik> pliki() const;
};
