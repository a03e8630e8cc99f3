#pragma once

// Finishing a QSaveFile so that a file is replaced only by a whole new one.

#include <QString>

class QSaveFile;

namespace kt36::platform {

// Puts what was written to an open QSaveFile in place of its file, only when
// every byte of it reached the disk. QSaveFile keeps the last bytes written in
// its buffer until it closes, and puts the file in place even when writing
// them then failed (the disk filled up), a short file replacing the old one.
// Here the buffer is written out and the file flushed to the disk first; on
// any failure the new file is dropped, whatever the path named stays as it
// was, and false comes back with the system's reason (empty where the system
// gave none).
bool commitSaveFile(QSaveFile &file, QString *reason = nullptr);

} // namespace kt36::platform
