#pragma once
// The few file-system calls Qt does not offer, kept in one place: flushing a file and a
// folder to the disk, the mode a new file gets, whether a process still runs, the user.
// Everything else about files goes through Qt.

#include <QFileDevice>
#include <QString>

namespace velmira::platforma {

// Writes the file's data to the disk (fsync); false when it cannot be opened or flushed.
bool utrwalPlik(const QString& sciezka, QString* blad = nullptr);

// Writes a folder's entries (a rename done in it) to the disk. No-op where the system
// does not flush folders by themselves (Windows); false when the folder cannot be opened.
bool utrwalKatalog(const QString& katalog);

// The mode an ordinary new file gets: read and write for all, less the process's umask.
QFileDevice::Permissions uprawnieniaNowegoPliku();

// True while a process of that id exists.
bool procesDziala(qint64 pid);

// The id of the user running this process, comparable with QFileInfo::ownerId().
uint uzytkownik();

}  // namespace velmira::platforma
